#include "config/AtomicReplace.h"

#include "config/Descriptor.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <random>
#include <sys/xattr.h>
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

// A group of this user's alone: the user's own group (Debian makes one for
// each user), with no other member named.
bool IsMyOwnGroup(gid_t group)
{
    const passwd* me = ::getpwuid(::geteuid());
    const struct group* entry = ::getgrgid(group);
    if (me == nullptr || entry == nullptr || me->pw_gid != group || std::string_view(entry->gr_name) != me->pw_name)
        return false;
    for (char** member = entry->gr_mem; *member != nullptr; ++member) {
        if (std::string_view(*member) != me->pw_name)
            return false;
    }
    return true;
}

} // namespace

bool NamesStayPut(int folder)
{
    struct stat info = {};
    if (::fstat(folder, &info) != 0 || (info.st_uid != ::geteuid() && info.st_uid != 0))
        return false;
    if ((info.st_mode & S_ISVTX) != 0)
        return true;
    if ((info.st_mode & S_IWOTH) != 0)
        return false;
    if ((info.st_mode & S_IWGRP) == 0)
        return true;
    // With an access list, the group bits only bound what named users get.
    const bool listed = ::fgetxattr(folder, "system.posix_acl_access", nullptr, 0) >= 0 || errno == ERANGE;
    return !listed && IsMyOwnGroup(info.st_gid);
}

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

std::string SetAsideName(const std::string& name)
{
    return "." + name + ".trozanti-old";
}

int OpenSetAside(int folder, const std::string& name)
{
    const int fd =
        ::openat(folder, SetAsideName(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    struct stat info = {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
                    info.st_nlink != 1 || !NamesStayPut(folder))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// By name, as the caller found the folder one whose names stay put and holds
// the lock: only this user's own programs could move them meanwhile.
void RecoverSetAside(int folder, const std::string& name)
{
    const std::string aside = SetAsideName(name);
    struct stat info = {};
    if (::fstatat(folder, aside.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid() || info.st_nlink != 1)
        return;
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        // Anything but a file of this user's there is left for the player to
        // sort out.
        if (S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
            ::unlinkat(folder, aside.c_str(), 0);
    } else if (errno == ENOENT && ::renameat(folder, aside.c_str(), folder, name.c_str()) == 0) {
        ::fsync(folder);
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

// A new file starts readable by its owner alone when it is to take an old
// one's place, whatever the umask, and gets the old file's group and mode
// only once it is complete: never more open than the old file on the way.
mode_t CreationMode(const struct stat* old)
{
    return old != nullptr ? (old->st_mode & S_IRWXU) : 0666;
}

// The file systems that keep no permissions (FAT) refuse to change them.
bool KeepsNoModes(int error)
{
    return error == ENOSYS || error == EOPNOTSUPP || error == EPERM;
}

// The new file's contents, with the old file's group and permissions, on
// the disk.
Replaced Fill(const Descriptor& out, std::string_view bytes, const struct stat* old)
{
    if (!WriteAll(out.Get(), bytes))
        return Replaced::No;
    Replaced filled = Replaced::Yes;
    struct stat info = {};
    if (old != nullptr) {
        if (::fstat(out.Get(), &info) != 0)
            return Replaced::No;
        mode_t mode = old->st_mode & 07777;
        // A group that cannot be kept must not get the old group's rights.
        if (info.st_gid != old->st_gid && ::fchown(out.Get(), static_cast<uid_t>(-1), old->st_gid) != 0)
            mode &= ~static_cast<mode_t>(S_IRWXG | S_ISGID);
        if ((info.st_mode & 07777) != mode && ::fchmod(out.Get(), mode) != 0) {
            if (!KeepsNoModes(errno))
                return Replaced::No;
            filled = Replaced::WithoutModes;
        }
    }
    return ::fsync(out.Get()) == 0 ? filled : Replaced::No;
}

enum class Unnamed { Replaced, Failed, NotHere };

// The new file is written with no name at all, so that a copy killed while
// writing leaves nothing behind, and given one only once it is complete:
// the file's own name when there was none (a file someone made meanwhile is
// not ours to replace), else a temporary name that is at once renamed over
// the old file. A reader sees the old file or the new, never half of one.
Unnamed ReplaceThroughUnnamedFile(int folder, const std::string& name, std::string_view bytes, const struct stat* old,
                                  Replaced& filled)
{
    const Descriptor out(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, CreationMode(old)));
    if (out.Get() < 0)
        return errno == EOPNOTSUPP || errno == EISDIR ? Unnamed::NotHere : Unnamed::Failed;
    filled = Fill(out, bytes, old);
    if (filled == Replaced::No)
        return Unnamed::Failed;
    // Linking the descriptor itself needs a privilege (CAP_DAC_READ_SEARCH);
    // its name under /proc does not.
    const std::string self = "/proc/self/fd/" + std::to_string(out.Get());
    const auto Link = [&](const std::string& linkName) {
        return ::linkat(AT_FDCWD, self.c_str(), folder, linkName.c_str(), AT_SYMLINK_FOLLOW) == 0;
    };
    if (old == nullptr) {
        if (Link(name))
            return Unnamed::Replaced;
        return errno == ENOENT ? Unnamed::NotHere : Unnamed::Failed;
    }
    std::string temporary;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryName(name);
        if (Link(temporary))
            break;
        if (errno != EEXIST)
            return errno == ENOENT ? Unnamed::NotHere : Unnamed::Failed;
        temporary.clear();
    }
    if (temporary.empty())
        return Unnamed::Failed;
    if (::renameat(folder, temporary.c_str(), folder, name.c_str()) == 0)
        return Unnamed::Replaced;
    ::unlinkat(folder, temporary.c_str(), 0);
    return Unnamed::Failed;
}

// A file system that will not rename over a file (FAT through fusefat 0.3)
// gets the old file out of the way first, under the set-aside name, and
// back if the new one cannot take its place. Between the two renames no
// file bears the name, and the set-aside one is read in its stead.
bool RenameOver(int folder, const std::string& temporary, const std::string& name)
{
    if (::renameat(folder, temporary.c_str(), folder, name.c_str()) == 0)
        return true;
    if (errno != EEXIST)
        return false;
    // RecoverSetAside cleared the name under this lock; whatever holds it
    // still is not ours to replace.
    const std::string aside = SetAsideName(name);
    struct stat info = {};
    if (::fstatat(folder, aside.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT ||
        ::renameat(folder, name.c_str(), folder, aside.c_str()) != 0)
        return false;
    if (::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        ::renameat(folder, aside.c_str(), folder, name.c_str());
        return false;
    }
    ::unlinkat(folder, aside.c_str(), 0);
    return true;
}

// temporary takes name's place; when there was no file, only if none was
// made meanwhile, as linkat would refuse.
bool Rename(int folder, const std::string& temporary, const std::string& name, bool replace)
{
    if (replace)
        return RenameOver(folder, temporary, name);
    if (::renameat2(folder, temporary.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL)
        return false;
    // A file system without the flag (FAT through FUSE): the names in this
    // folder stay put but for this user's own programs, so a look first is
    // enough.
    struct stat info = {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT)
        return false;
    return ::renameat(folder, temporary.c_str(), folder, name.c_str()) == 0;
}

// Where the filesystem has no unnamed files (or /proc is not there), the new
// file is written under a temporary name, made by this call alone, and
// renamed over the old one.
Replaced ReplaceThroughNamedFile(int folder, const std::string& name, std::string_view bytes, const struct stat* old)
{
    std::string temporary;
    Descriptor out;
    for (int attempt = 0; out.Get() < 0 && attempt < 100; ++attempt) {
        temporary = TemporaryName(name);
        out = Descriptor(::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                                  CreationMode(old)));
        if (out.Get() < 0 && errno != EEXIST)
            return Replaced::No;
    }
    if (out.Get() < 0)
        return Replaced::No;
    const Replaced filled = Fill(out, bytes, old);
    if (filled != Replaced::No && Rename(folder, temporary, name, old != nullptr))
        return filled;
    ::unlinkat(folder, temporary.c_str(), 0);
    return Replaced::No;
}

} // namespace

Replaced ReplaceFile(int folder, const std::string& name, std::string_view bytes, const struct stat* old)
{
    Replaced replaced = Replaced::No;
    switch (ReplaceThroughUnnamedFile(folder, name, bytes, old, replaced)) {
    case Unnamed::Replaced:
        break;
    case Unnamed::Failed:
        return Replaced::No;
    case Unnamed::NotHere:
        replaced = ReplaceThroughNamedFile(folder, name, bytes, old);
        if (replaced == Replaced::No)
            return replaced;
        break;
    }
    // So that the new name outlives a power cut too; the file is in place
    // either way, so a failure here changes nothing for this run.
    ::fsync(folder);
    return replaced;
}
