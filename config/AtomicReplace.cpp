#include "config/AtomicReplace.h"

#include "config/Descriptor.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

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

} // namespace

// While the lock is held no other copy can be saving, so a file of ours
// found now was left by a copy killed in the middle of a save. Only regular
// files of this user's that bear the pattern are removed; nothing else in
// the folder is ever touched.
void RemoveLeftovers(int folder, const std::string& name)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR* listing = ::fdopendir(fd);
    if (listing == nullptr) {
        ::close(fd);
        return;
    }
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(listing)) {
        if (IsTemporaryName(entry->d_name, name))
            leftovers.emplace_back(entry->d_name);
    }
    ::closedir(listing);
    for (const std::string& leftover : leftovers) {
        struct stat info = {};
        if (::fstatat(folder, leftover.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid())
            ::unlinkat(folder, leftover.c_str(), 0);
    }
}

namespace {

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
Replaced ReplaceThroughUnnamedFile(int folder, const std::string& name, std::string_view bytes, const struct stat* old)
{
    const Descriptor out(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (out.Get() < 0)
        return errno == EOPNOTSUPP || errno == EISDIR ? Replaced::NoUnnamedFiles : Replaced::No;
    if (!Fill(out, bytes, old))
        return Replaced::No;
    // Linking the descriptor itself needs a privilege (CAP_DAC_READ_SEARCH);
    // its name under /proc does not.
    const std::string self = "/proc/self/fd/" + std::to_string(out.Get());
    const auto Link = [&](const std::string& linkName) {
        return ::linkat(AT_FDCWD, self.c_str(), folder, linkName.c_str(), AT_SYMLINK_FOLLOW) == 0;
    };
    if (old == nullptr) {
        if (Link(name))
            return Replaced::Yes;
        return errno == ENOENT ? Replaced::NoUnnamedFiles : Replaced::No;
    }
    std::string temporary;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryName(name);
        if (Link(temporary))
            break;
        if (errno != EEXIST)
            return errno == ENOENT ? Replaced::NoUnnamedFiles : Replaced::No;
        temporary.clear();
    }
    if (temporary.empty())
        return Replaced::No;
    if (::renameat(folder, temporary.c_str(), folder, name.c_str()) == 0)
        return Replaced::Yes;
    ::unlinkat(folder, temporary.c_str(), 0);
    return Replaced::No;
}

// Where the filesystem has no unnamed files (or /proc is not there), the new
// file is written under a temporary name and renamed over the old one.
bool ReplaceThroughNamedFile(int folder, const std::string& name, std::string_view bytes, const struct stat* old)
{
    std::string temporary;
    Descriptor out;
    for (int attempt = 0; out.Get() < 0 && attempt < 100; ++attempt) {
        temporary = TemporaryName(name);
        out =
            Descriptor(::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (out.Get() < 0 && errno != EEXIST)
            return false;
    }
    if (out.Get() < 0)
        return false;
    if (Fill(out, bytes, old) && ::renameat(folder, temporary.c_str(), folder, name.c_str()) == 0)
        return true;
    ::unlinkat(folder, temporary.c_str(), 0);
    return false;
}

} // namespace

bool ReplaceFile(int folder, const std::string& name, std::string_view bytes, const struct stat* old)
{
    const Replaced replaced = ReplaceThroughUnnamedFile(folder, name, bytes, old);
    if (replaced == Replaced::No ||
        (replaced == Replaced::NoUnnamedFiles && !ReplaceThroughNamedFile(folder, name, bytes, old)))
        return false;
    // So that the new name outlives a power cut too; the file is in place
    // either way, so a failure here changes nothing for this run.
    ::fsync(folder);
    return true;
}
