// Preloaded into the writer where this machine's fusefat renames over an
// existing file (fusefat 0.1): renameat then refuses with EEXIST, as fusefat
// 0.3 does, so that the saves take the same path on every machine. The
// renames it lets through are the system's own, on the real mount.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" int renameat(int oldFolder, const char* oldName, int newFolder, const char* newName)
{
    struct stat info = {};
    if (::fstatat(newFolder, newName, &info, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_renameat, oldFolder, oldName, newFolder, newName));
}
