#include "config/APIs.h"

#include "config/IniText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// Long enough to outlast another copy's write, short enough not to freeze the
// game when a lock is stuck.
constexpr int kLockWaitMs = 3000;

std::optional<QByteArray> ReadWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// Two copies of the game take turns on the file through a lock on its folder.
// The kernel lets go of it when its holder dies, however it dies; a lock file
// (QLockFile) can be left empty or half-made by a copy killed at the wrong
// moment, and is then honoured for half a minute, skipping every save.
class FolderLock {
  public:
    explicit FolderLock(const QString& folder)
        : mFd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~FolderLock()
    {
        if (mFd >= 0)
            ::close(mFd); // also releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool TryFor(int milliseconds)
    {
        if (mFd < 0)
            return false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (::flock(mFd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return false;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

  private:
    int mFd;
};

std::string_view View(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

std::string ReadIniValue(std::string_view section, std::string_view key, const std::string& path)
{
    try {
        const std::optional<QByteArray> bytes = ReadWholeFile(QString::fromStdString(path));
        return bytes ? LookupIniValue(View(*bytes), section, key) : std::string();
    } catch (...) {
        return {};
    }
}

void WriteIniValue(std::string_view section, std::string_view key, std::string_view value, const std::string& path)
{
    if (path.empty())
        return;
    try {
        const QString filePath = QString::fromStdString(path);
        const QFileInfo info(filePath);
        // The per-user folder does not exist until the first setting is saved.
        if (!QDir().mkpath(info.absolutePath()))
            return;

        FolderLock lock(info.absolutePath());
        if (!lock.TryFor(kLockWaitMs))
            return;

        QByteArray oldBytes;
        if (QFileInfo::exists(filePath)) {
            // Never replace a file whose contents we could not see.
            std::optional<QByteArray> read = ReadWholeFile(filePath);
            if (!read)
                return;
            oldBytes = std::move(*read);
        }

        const std::string newBytes = ReplaceIniValue(View(oldBytes), section, key, value);
        if (newBytes == View(oldBytes))
            return;

        QSaveFile out(filePath);
        if (!out.open(QIODevice::WriteOnly))
            return;
        const auto size = static_cast<qint64>(newBytes.size());
        if (out.write(newBytes.data(), size) != size) {
            out.cancelWriting();
            return;
        }
        out.commit();
    } catch (...) {
        // Saving settings is best effort; the game goes on without it.
    }
}
