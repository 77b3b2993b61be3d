#include "config/APIs.h"

#include "config/IniText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class Descriptor {
  public:
    explicit Descriptor(int fd) : mFd(fd) {}
    ~Descriptor()
    {
        if (mFd >= 0)
            ::close(mFd); // also lets go of a lock held through it
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return mFd; }

  private:
    int mFd;
};

// Two copies of the game take turns on the file through a lock on its folder.
// The kernel lets go of it when its holder dies, however it dies.
enum class Lock { Taken, Busy, Impossible };

Lock LockFolder(const Descriptor& folder, std::chrono::milliseconds wait)
{
    if (folder.Get() < 0)
        return Lock::Impossible;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(folder.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return Lock::Impossible;
        if (std::chrono::steady_clock::now() >= deadline)
            return Lock::Busy;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return Lock::Taken;
}

// The file a path reaches: its own symlinks followed (a missing target
// included, which a write then creates), in a folder without symlinks. So
// every path to one file takes one lock and replaces the file itself.
fs::path ResolvedPath(const std::string& path)
{
    std::error_code error;
    fs::path file = fs::absolute(path, error);
    if (error)
        return {};
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code linkError;
        if (!fs::is_symlink(file, linkError))
            break;
        const fs::path target = fs::read_symlink(file, linkError);
        if (linkError)
            return {};
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    const fs::path folder = fs::weakly_canonical(file.parent_path(), error);
    if (error || file.filename().empty())
        return {};
    return folder / file.filename();
}

bool IsTemporaryName(const std::string& name, const std::string& fileName)
{
    if (name.size() != fileName.size() + 7 || !name.starts_with(fileName + "."))
        return false;
    for (std::size_t i = fileName.size() + 1; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// While the lock is held no other copy can be writing, so a temporary file
// found now was left by a copy killed in the middle of a save.
void RemoveLeftovers(const fs::path& file)
{
    std::error_code error;
    const std::string fileName = file.filename().string();
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), error)) {
        if (IsTemporaryName(entry.path().filename().string(), fileName) && entry.is_regular_file(error))
            fs::remove(entry.path(), error);
    }
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A temporary file beside the old one, named as QSaveFile names its own,
// then renamed over it: a reader sees the old file or the new, never half.
bool ReplaceFile(const fs::path& file, std::string_view bytes)
{
    struct stat old {};
    const bool existed = ::stat(file.c_str(), &old) == 0;
    std::minstd_rand random(static_cast<std::uint_fast32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^ static_cast<long>(::getpid())));
    constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = file.string() + ".";
        for (int i = 0; i < 6; ++i)
            temporary += kLetters[random() % kLetters.size()];
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    Descriptor out(fd);
    const bool written = (!existed || ::fchmod(fd, old.st_mode & 07777) == 0) && WriteAll(fd, bytes) &&
                         ::fsync(fd) == 0 && ::rename(temporary.c_str(), file.c_str()) == 0;
    if (!written)
        ::unlink(temporary.c_str());
    return written;
}

} // namespace

IniFileBytes ReadIniFile(const std::string& path)
{
    IniFileBytes file;
    // Non-blocking, so that opening a FIFO returns at once; the type is then
    // checked on what was opened, not on a name that could change meanwhile.
    const Descriptor in(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    if (in.Get() < 0) {
        // Nothing there (also when a folder on the way is a file).
        if (errno == ENOENT || errno == ENOTDIR)
            return file;
        file.Problem = std::string("no se puede abrir: ") + std::strerror(errno);
    } else if (::fstat(in.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        file.Problem = "no es un archivo normal";
    } else if (static_cast<std::uintmax_t>(info.st_size) > kMaxIniFileBytes) {
        file.Problem = "ocupa más de 4 MiB";
    } else {
        // Read to the end, which may lie past the size fstat saw.
        char chunk[65536];
        while (file.Bytes.size() <= kMaxIniFileBytes) {
            const ssize_t got = ::read(in.Get(), chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                if (got < 0)
                    file.Problem = std::string("no se puede leer: ") + std::strerror(errno);
                break;
            }
            file.Bytes.append(chunk, static_cast<std::size_t>(got));
        }
        if (file.Bytes.size() > kMaxIniFileBytes)
            file.Problem = "ocupa más de 4 MiB";
    }
    if (!file.Problem.empty()) {
        file.State = IniFileBytes::State::Unusable;
        file.Bytes.clear();
    } else {
        file.State = IniFileBytes::State::Read;
    }
    return file;
}

IniWrite UpdateIniFile(const std::string& path, const std::function<std::string(std::string_view)>& pEdit,
                       std::chrono::milliseconds lockWait)
{
    try {
        const fs::path file = ResolvedPath(path);
        if (file.empty())
            return IniWrite::Failed;
        // The per-user folder does not exist until the first setting is saved.
        std::error_code error;
        fs::create_directories(file.parent_path(), error);

        const Descriptor folder(::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        switch (LockFolder(folder, lockWait)) {
        case Lock::Taken:
            break;
        case Lock::Busy:
            return IniWrite::Busy;
        case Lock::Impossible:
            return IniWrite::Failed;
        }
        RemoveLeftovers(file);

        // Never replace a file whose contents we could not see.
        const IniFileBytes old = ReadIniFile(file.string());
        if (old.State == IniFileBytes::State::Unusable)
            return IniWrite::Failed;
        const std::string bytes = pEdit(old.Bytes);
        if (bytes == old.Bytes)
            return IniWrite::Saved;
        if (bytes.size() > kMaxIniFileBytes || !ReplaceFile(file, bytes))
            return IniWrite::Failed;
        return IniWrite::Saved;
    } catch (...) {
        // Saving settings is best effort; the game goes on without it.
        return IniWrite::Failed;
    }
}

std::string ReadIniValue(std::string_view section, std::string_view key, const std::string& path)
{
    try {
        return LookupIniValue(ReadIniFile(path).Bytes, section, key);
    } catch (...) {
        return {};
    }
}

void WriteIniValue(std::string_view section, std::string_view key, std::string_view value, const std::string& path)
{
    if (path.empty())
        return;
    UpdateIniFile(path, [&](std::string_view bytes) { return ReplaceIniValue(bytes, section, key, value); });
}
