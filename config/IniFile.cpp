#include "config/IniFile.h"

#include "config/AtomicReplace.h"
#include "config/Descriptor.h"
#include "config/PathWalk.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// Two copies of the game take turns on the file through a lock on its folder.
// The kernel lets go of it when its holder dies, however it dies.
enum class Lock { Taken, Busy, Impossible };

Lock LockFolder(const Descriptor& folder, std::chrono::milliseconds wait)
{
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

// The file at place, as ReadIniFile gives it; info is what fstat says of it.
IniFileBytes ReadAt(const Place& place, const std::string& path, struct stat& info)
{
    IniFileBytes file;
    const auto Problem = [&](IniProblemCode code, int error = 0) { file.Problem = {code, path, error}; };
    if (place.Problem.Code != IniProblemCode::None) {
        file.Problem = place.Problem;
    } else if (place.Error == ENOENT || place.Error == ENOTDIR) {
        // Nothing there (also when a folder on the way is a file).
        return file;
    } else if (place.Error != 0) {
        Problem(IniProblemCode::CannotOpen, place.Error);
    } else {
        // Non-blocking, so that opening a FIFO returns at once; the type is
        // then checked on what was opened, not on a name that could change.
        const Descriptor in(::openat(place.Folder.Get(), place.Name.c_str(),
                                     O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW));
        if (in.Get() < 0) {
            if (errno == ENOENT)
                return file;
            Problem(IniProblemCode::CannotOpen, errno);
        } else if (::fstat(in.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
            Problem(IniProblemCode::NotRegularFile);
        } else if (static_cast<std::uintmax_t>(info.st_size) > kMaxIniFileBytes) {
            Problem(IniProblemCode::TooLarge);
        } else {
            // Read to the end, which may lie past the size fstat saw.
            char chunk[65536];
            while (file.Bytes.size() <= kMaxIniFileBytes) {
                const ssize_t got = ::read(in.Get(), chunk, sizeof chunk);
                if (got < 0 && errno == EINTR)
                    continue;
                if (got <= 0) {
                    if (got < 0)
                        Problem(IniProblemCode::CannotRead, errno);
                    break;
                }
                file.Bytes.append(chunk, static_cast<std::size_t>(got));
            }
            if (file.Bytes.size() > kMaxIniFileBytes)
                Problem(IniProblemCode::TooLarge);
        }
    }
    if (file.Problem.Code != IniProblemCode::None) {
        file.State = IniFileBytes::State::Unusable;
        file.Bytes.clear();
    } else {
        file.State = IniFileBytes::State::Read;
    }
    return file;
}

IniSave Refused(IniProblem problem)
{
    return {IniSave::State::Refused, std::move(problem)};
}

} // namespace

IniFileBytes ReadIniFile(const std::string& path)
{
    struct stat info = {};
    return ReadAt(FindPlace(path, false), path, info);
}

IniSave UpdateIniFile(const std::string& path, const std::function<std::string(std::string_view)>& pEdit,
                      std::chrono::milliseconds lockWait)
{
    try {
        const Place place = FindPlace(path, true);
        if (place.Problem.Code != IniProblemCode::None)
            return Refused(place.Problem);
        if (place.Error != 0)
            return {IniSave::State::Failed, {}};
        switch (LockFolder(place.Folder, lockWait)) {
        case Lock::Taken:
            break;
        case Lock::Busy:
            return {IniSave::State::Busy, {}};
        case Lock::Impossible:
            return {IniSave::State::Failed, {}};
        }

        // Never replace a file whose contents we could not see.
        struct stat info = {};
        const IniFileBytes old = ReadAt(place, path, info);
        if (old.State == IniFileBytes::State::Unusable)
            return Refused(old.Problem);
        const std::string bytes = pEdit(old.Bytes);
        if (bytes == old.Bytes)
            return {};
        const bool existed = old.State == IniFileBytes::State::Read;
        // Another user's file is theirs to keep, and a player who took away
        // the write permission is protecting the file: root included, whom
        // access() would let write anything.
        if (existed && info.st_uid != ::geteuid())
            return Refused({IniProblemCode::OthersFile, path, 0});
        if (existed && (info.st_mode & S_IWUSR) == 0)
            return Refused({IniProblemCode::ReadOnly, path, 0});
        if (bytes.size() > kMaxIniFileBytes)
            return Refused({IniProblemCode::WouldBeTooLarge, path, 0});
        RemoveLeftovers(place.Folder.Get(), place.Name);
        if (!ReplaceFile(place.Folder.Get(), place.Name, bytes, existed ? &info : nullptr))
            return {IniSave::State::Failed, {}};
        return {};
    } catch (...) {
        // Saving settings is best effort; the game goes on without it.
        return {IniSave::State::Failed, {}};
    }
}
