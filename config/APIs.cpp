#include "config/APIs.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

class Descriptor {
  public:
    Descriptor() = default;
    explicit Descriptor(int fd) : mFd(fd) {}
    Descriptor(Descriptor&& other) noexcept : mFd(std::exchange(other.mFd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(mFd, other.mFd);
        return *this;
    }
    ~Descriptor()
    {
        if (mFd >= 0)
            ::close(mFd); // also lets go of a lock held through it
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return mFd; }

  private:
    int mFd = -1;
};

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

std::deque<std::string> NamesOf(std::string_view path)
{
    std::deque<std::string> names;
    for (std::size_t begin = 0; begin < path.size();) {
        std::size_t end = path.find('/', begin);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > begin)
            names.emplace_back(path.substr(begin, end - begin));
        begin = end + 1;
    }
    return names;
}

std::string LinkTarget(int folder, const std::string& name)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlinkat(folder, name.c_str(), target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target)
        return {};
    return std::string(target, static_cast<std::size_t>(length));
}

// Where a path really leads: the folder that holds the file, open, and the
// file's name in it.
struct Place {
    Descriptor Folder;
    std::string Name;
    int Error = 0;       // errno of the step that failed
    std::string Problem; // a link this user must not follow, in Spanish
};

// Walks the path one name at a time, as the kernel does, but follows a
// symlink only when this user or root owns it: a link that another user
// placed (in a folder of theirs that this user's program runs in) must not
// lead it to a file of this user's. Each later step opens what the previous
// one checked, without following anything, so a link swapped in meanwhile
// stops the walk instead of steering it. makeFolders creates the folders
// missing on the way, as the first save to the per-user file needs.
Place FindPlace(const std::string& path, bool makeFolders)
{
    constexpr int kMaxLinks = 40; // the kernel's own limit
    Place place;
    std::deque<std::string> names = NamesOf(path);
    Descriptor folder(::open(path.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    int links = 0;
    while (folder.Get() >= 0 && !names.empty()) {
        std::string name = std::move(names.front());
        names.pop_front();
        if (name == ".")
            continue;
        struct stat info = {};
        const bool found = ::fstatat(folder.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
        if (!found && errno != ENOENT) {
            place.Error = errno;
            return place;
        }
        if (found && S_ISLNK(info.st_mode)) {
            if (info.st_uid != ::geteuid() && info.st_uid != 0) {
                place.Problem = "pasa por un enlace simbólico de otro usuario";
                return place;
            }
            const std::string target = LinkTarget(folder.Get(), name);
            if (target.empty() || ++links > kMaxLinks) {
                place.Error = target.empty() ? ENOENT : ELOOP;
                return place;
            }
            std::deque<std::string> more = NamesOf(target);
            names.insert(names.begin(), more.begin(), more.end());
            if (target.starts_with('/'))
                folder = Descriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
            continue;
        }
        if (names.empty()) {
            place.Name = std::move(name);
            break;
        }
        if (!found && (!makeFolders || (::mkdirat(folder.Get(), name.c_str(), 0777) != 0 && errno != EEXIST))) {
            place.Error = makeFolders ? errno : ENOENT;
            return place;
        }
        folder = Descriptor(::openat(folder.Get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    if (folder.Get() < 0 || place.Name.empty()) {
        place.Error = folder.Get() < 0 ? errno : EISDIR;
        return place;
    }
    // Opened for reading, as flock needs.
    place.Folder = Descriptor(::openat(folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (place.Folder.Get() < 0)
        place.Error = errno;
    return place;
}

std::string Explained(const char* what, int error)
{
    return std::string(what) + ": " + std::strerror(error);
}

// The file at place, as ReadIniFile gives it; info is what fstat says of it.
IniFileBytes ReadAt(const Place& place, struct stat& info)
{
    IniFileBytes file;
    if (!place.Problem.empty()) {
        file.Problem = place.Problem;
    } else if (place.Error == ENOENT || place.Error == ENOTDIR) {
        // Nothing there (also when a folder on the way is a file).
        return file;
    } else if (place.Error != 0) {
        file.Problem = Explained("no se puede abrir", place.Error);
    } else {
        // Non-blocking, so that opening a FIFO returns at once; the type is
        // then checked on what was opened, not on a name that could change.
        const Descriptor in(::openat(place.Folder.Get(), place.Name.c_str(),
                                     O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW));
        if (in.Get() < 0) {
            if (errno == ENOENT)
                return file;
            file.Problem = Explained("no se puede abrir", errno);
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
                        file.Problem = Explained("no se puede leer", errno);
                    break;
                }
                file.Bytes.append(chunk, static_cast<std::size_t>(got));
            }
            if (file.Bytes.size() > kMaxIniFileBytes)
                file.Problem = "ocupa más de 4 MiB";
        }
    }
    if (!file.Problem.empty()) {
        file.State = IniFileBytes::State::Unusable;
        file.Bytes.clear();
    } else {
        file.State = IniFileBytes::State::Read;
    }
    return file;
}

// The name a new file bears between being written and taking the place of
// the old one, when it needs a name at all. Hidden, and with the program's
// name in it, so that no person or other program picks it: a file of this
// pattern can only be a save of ours that was cut short.
constexpr std::string_view kTemporaryTag = ".trozanti-";
constexpr std::string_view kTemporaryLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kTemporaryRandom = 6;

std::string TemporaryName(const std::string& name)
{
    static std::mt19937 random{std::random_device{}()};
    std::string temporary = "." + name + std::string(kTemporaryTag);
    for (std::size_t i = 0; i < kTemporaryRandom; ++i)
        temporary += kTemporaryLetters[random() % kTemporaryLetters.size()];
    return temporary;
}

bool IsTemporaryName(std::string_view candidate, const std::string& name)
{
    const std::string prefix = "." + name + std::string(kTemporaryTag);
    return candidate.size() == prefix.size() + kTemporaryRandom && candidate.starts_with(prefix) &&
           candidate.find_first_not_of(kTemporaryLetters, prefix.size()) == std::string_view::npos;
}

// While the lock is held no other copy can be saving, so a file of ours
// found now was left by a copy killed in the middle of a save. Only regular
// files of this user's that bear the pattern are removed; nothing else in
// the folder is ever touched.
void RemoveLeftovers(const Place& place)
{
    const int fd = ::openat(place.Folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR* folder = ::fdopendir(fd);
    if (folder == nullptr) {
        ::close(fd);
        return;
    }
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(folder)) {
        if (IsTemporaryName(entry->d_name, place.Name))
            leftovers.emplace_back(entry->d_name);
    }
    ::closedir(folder);
    for (const std::string& leftover : leftovers) {
        struct stat info = {};
        if (::fstatat(place.Folder.Get(), leftover.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid())
            ::unlinkat(place.Folder.Get(), leftover.c_str(), 0);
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

// The new file's contents, on the disk, with the old file's permissions.
bool Fill(const Descriptor& out, std::string_view bytes, const struct stat* old)
{
    return (old == nullptr || ::fchmod(out.Get(), old->st_mode & 07777) == 0) && WriteAll(out.Get(), bytes) &&
           ::fsync(out.Get()) == 0;
}

enum class Replaced { Yes, No, NoUnnamedFiles };

// The new file is written with no name at all, so that a copy killed while
// writing leaves nothing behind, and given one only once it is complete:
// the file's own name when there was none (a file someone made meanwhile is
// not ours to replace), else a temporary name that is at once renamed over
// the old file. A reader sees the old file or the new, never half of one.
Replaced ReplaceThroughUnnamedFile(const Place& place, std::string_view bytes, const struct stat* old)
{
    const int folder = place.Folder.Get();
    const Descriptor out(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (out.Get() < 0)
        return errno == EOPNOTSUPP || errno == EISDIR ? Replaced::NoUnnamedFiles : Replaced::No;
    if (!Fill(out, bytes, old))
        return Replaced::No;
    // Linking the descriptor itself needs a privilege (CAP_DAC_READ_SEARCH);
    // its name under /proc does not.
    const std::string self = "/proc/self/fd/" + std::to_string(out.Get());
    const auto Link = [&](const std::string& name) {
        return ::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    };
    if (old == nullptr) {
        if (Link(place.Name))
            return Replaced::Yes;
        return errno == ENOENT ? Replaced::NoUnnamedFiles : Replaced::No;
    }
    std::string temporary;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryName(place.Name);
        if (Link(temporary))
            break;
        if (errno != EEXIST)
            return errno == ENOENT ? Replaced::NoUnnamedFiles : Replaced::No;
        temporary.clear();
    }
    if (temporary.empty())
        return Replaced::No;
    if (::renameat(folder, temporary.c_str(), folder, place.Name.c_str()) == 0)
        return Replaced::Yes;
    ::unlinkat(folder, temporary.c_str(), 0);
    return Replaced::No;
}

// Where the filesystem has no unnamed files (or /proc is not there), the new
// file is written under a temporary name and renamed over the old one.
bool ReplaceThroughNamedFile(const Place& place, std::string_view bytes, const struct stat* old)
{
    const int folder = place.Folder.Get();
    std::string temporary;
    Descriptor out;
    for (int attempt = 0; out.Get() < 0 && attempt < 100; ++attempt) {
        temporary = TemporaryName(place.Name);
        out =
            Descriptor(::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (out.Get() < 0 && errno != EEXIST)
            return false;
    }
    if (out.Get() < 0)
        return false;
    if (Fill(out, bytes, old) && ::renameat(folder, temporary.c_str(), folder, place.Name.c_str()) == 0)
        return true;
    ::unlinkat(folder, temporary.c_str(), 0);
    return false;
}

bool ReplaceFile(const Place& place, std::string_view bytes, const struct stat* old)
{
    const Replaced replaced = ReplaceThroughUnnamedFile(place, bytes, old);
    if (replaced == Replaced::No ||
        (replaced == Replaced::NoUnnamedFiles && !ReplaceThroughNamedFile(place, bytes, old)))
        return false;
    // So that the new name outlives a power cut too; the file is in place
    // either way, so a failure here changes nothing for this run.
    ::fsync(place.Folder.Get());
    return true;
}

IniSave Refused(std::string problem)
{
    return {IniSave::State::Refused, std::move(problem)};
}

} // namespace

IniFileBytes ReadIniFile(const std::string& path)
{
    struct stat info = {};
    return ReadAt(FindPlace(path, false), info);
}

IniSave UpdateIniFile(const std::string& path, const std::function<std::string(std::string_view)>& pEdit,
                      std::chrono::milliseconds lockWait)
{
    try {
        const Place place = FindPlace(path, true);
        if (!place.Problem.empty())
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
        const IniFileBytes old = ReadAt(place, info);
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
            return Refused("es de otro usuario");
        if (existed && (info.st_mode & S_IWUSR) == 0)
            return Refused("es de solo lectura");
        if (bytes.size() > kMaxIniFileBytes)
            return Refused("ocuparía más de 4 MiB");
        RemoveLeftovers(place);
        if (!ReplaceFile(place, bytes, existed ? &info : nullptr))
            return {IniSave::State::Failed, {}};
        return {};
    } catch (...) {
        // Saving settings is best effort; the game goes on without it.
        return {IniSave::State::Failed, {}};
    }
}
