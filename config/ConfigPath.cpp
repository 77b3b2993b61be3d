#include "config/ConfigPath.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsBuildFolder(const std::string& folder)
{
    return !folder.empty() && ::access((folder + "/CMakeCache.txt").c_str(), F_OK) == 0;
}

// Whether the game could read, lock and keep a Config.ini there. access()
// answers for this user, root included, and for a read-only mount, without
// creating anything. A file of the player's own that they made read-only is
// still theirs to play with: it is read, and left as it is.
bool CanKeepConfigIn(const std::string& folder, const std::string& file)
{
    // The lock is taken on the folder opened for reading.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return false;
    struct stat info = {};
    if (::stat(file.c_str(), &info) != 0)
        return errno == ENOENT;
    return S_ISREG(info.st_mode) && ::access(file.c_str(), R_OK) == 0 &&
           (info.st_uid == ::geteuid() || ::access(file.c_str(), W_OK) == 0);
}

// The folder as the environment gives it, byte for byte: a name that is not
// UTF-8 (a Latin-1 home folder) must lead to that folder, not to a look-alike.
std::string UserConfigFolder()
{
    // The XDG rule: an unset, empty or relative value is ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : "/";
    }
    return std::string(home) + "/.config";
}

// One slash between names (a folder given with a slash at its end gets
// none doubled), as the path is shown on stderr.
std::string WithoutExtraSlashes(const std::string& path)
{
    std::string clean;
    for (const char c : path) {
        if (c != '/' || !clean.ends_with('/'))
            clean += c;
    }
    return clean;
}

} // namespace

std::string ChooseConfigPath(const std::string& programFolder)
{
    const std::string besideProgram = programFolder + "/Config.ini";
    if (IsBuildFolder(programFolder) && CanKeepConfigIn(programFolder, besideProgram))
        return besideProgram;
    return WithoutExtraSlashes(UserConfigFolder() + "/trozanti/Config.ini");
}
