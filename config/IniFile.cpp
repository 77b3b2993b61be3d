#include "config/IniFile.h"

#include "config/AtomicReplace.h"
#include "config/Descriptor.h"
#include "config/PathWalk.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// Two copies of the game take turns on the file through a lock on a hidden
// file beside it, the program's own, that no other user can open (any user
// who can open a folder could lock the folder itself, and stop every save).
// The kernel lets go of the lock when its holder dies, however it dies.
enum class Lock { Taken, Busy, Impossible, NotOurs };

// What holds the lock's name when it is not the program's own lock: another
// user's file (in a sticky folder, as /tmp, anyone may add one), a link, a
// second name. Saves would wait on a file that is not ours, so they are
// refused, naming it.
IniProblemCode NotOurLock(const struct stat& info)
{
    if (info.st_uid != ::geteuid())
        return IniProblemCode::OthersFile;
    if (!S_ISREG(info.st_mode))
        return IniProblemCode::NotRegularFile;
    if (info.st_nlink != 1)
        return IniProblemCode::SeveralNames;
    return IniProblemCode::None;
}

Lock LockFileOf(const Place& place, std::chrono::milliseconds wait, Descriptor& lock, IniProblem& problem)
{
    const std::string name = IniLockName(place.Name);
    lock = Descriptor(
        ::openat(place.Folder.Get(), name.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    // One that would not open is looked at only to say what it is.
    struct stat info = {};
    const bool looked = lock.Get() >= 0 ? ::fstat(lock.Get(), &info) == 0
                                        : ::fstatat(place.Folder.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    if (!looked)
        return Lock::Impossible;
    if (const IniProblemCode code = NotOurLock(info); code != IniProblemCode::None) {
        const bool bare = place.FolderPath.empty() || place.FolderPath.ends_with('/');
        problem = {code, place.FolderPath + (bare ? "" : "/") + name, 0};
        return Lock::NotOurs;
    }
    if (lock.Get() < 0)
        return Lock::Impossible;
    // One left by a wider umask is made private; a file system that keeps no
    // permissions keeps no other user out anyway.
    if ((info.st_mode & 077) != 0)
        (void)::fchmod(lock.Get(), 0600);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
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
        Descriptor in(::openat(place.Folder.Get(), place.Name.c_str(),
                               O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW));
        // A save cut short between its two renames left the last complete
        // file under the set-aside name, until the next save puts it back.
        if (in.Get() < 0 && errno == ENOENT) {
            in = Descriptor(OpenSetAside(place.Folder.Get(), place.Name));
            if (in.Get() < 0)
                return file;
        }
        if (in.Get() < 0) {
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

// What a save would write, decided on the file as it is now: the new bytes,
// or the verdict when nothing is to be written.
struct Plan {
    std::optional<IniSave> Verdict;
    std::string Bytes;
    struct stat Info = {}; // of the old file, when Existed
    bool Existed = false;
};

Plan PlanSave(const Place& place, const std::string& path, const std::function<std::string(std::string_view)>& pEdit)
{
    Plan plan;
    // Never replace a file whose contents we could not see.
    const IniFileBytes old = ReadAt(place, path, plan.Info);
    if (old.State == IniFileBytes::State::Unusable) {
        plan.Verdict = Refused(old.Problem);
        return plan;
    }
    plan.Bytes = pEdit(old.Bytes);
    plan.Existed = old.State == IniFileBytes::State::Read;
    const auto Refuse = [&](IniProblemCode code) { plan.Verdict = Refused({code, path, 0}); };
    // Another user's file is theirs to keep, a second name may be how
    // another user reached a file of this one's, and a player who took away
    // the write permission is protecting the file: root included, whom
    // access() would let write anything.
    if (plan.Bytes == old.Bytes)
        plan.Verdict = IniSave{};
    else if (plan.Existed && plan.Info.st_uid != ::geteuid())
        Refuse(IniProblemCode::OthersFile);
    else if (plan.Existed && plan.Info.st_nlink > 1)
        Refuse(IniProblemCode::SeveralNames);
    else if (plan.Existed && (plan.Info.st_mode & S_IWUSR) == 0)
        Refuse(IniProblemCode::ReadOnly);
    else if (plan.Bytes.size() > kMaxIniFileBytes)
        Refuse(IniProblemCode::WouldBeTooLarge);
    return plan;
}

} // namespace

std::string IniLockName(std::string_view name)
{
    return "." + std::string(name) + ".trozanti-lock";
}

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
        // A name checked is the name used only where no other user can
        // swap it meanwhile.
        if (!NamesStayPut(place.Folder.Get()))
            return Refused({IniProblemCode::SharedFolder, path, 0});
        // A save that is refused or changes nothing leaves the folder as it
        // is, without even the lock.
        if (const Plan first = PlanSave(place, path, pEdit); first.Verdict)
            return *first.Verdict;
        Descriptor lock;
        IniProblem lockProblem;
        switch (LockFileOf(place, lockWait, lock, lockProblem)) {
        case Lock::Taken:
            break;
        case Lock::Busy:
            return {IniSave::State::Busy, {}};
        case Lock::NotOurs:
            return Refused(std::move(lockProblem));
        case Lock::Impossible:
            return {IniSave::State::Failed, {}};
        }
        // Again under the lock: another copy may have saved meanwhile, or
        // been cut short with the old file set aside.
        RecoverSetAside(place.Folder.Get(), place.Name);
        const Plan plan = PlanSave(place, path, pEdit);
        if (plan.Verdict)
            return *plan.Verdict;
        RemoveLeftovers(place.Folder.Get(), place.Name);
        switch (ReplaceFile(place.Folder.Get(), place.Name, plan.Bytes, plan.Existed ? &plan.Info : nullptr)) {
        case Replaced::Yes:
            return {};
        case Replaced::WithoutModes:
            return {IniSave::State::Saved, {IniProblemCode::ModesNotKept, path, 0}};
        case Replaced::No:
            break;
        }
        return {IniSave::State::Failed, {}};
    } catch (...) {
        // Saving settings is best effort; the game goes on without it.
        return {IniSave::State::Failed, {}};
    }
}
