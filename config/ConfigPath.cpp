#include "config/ConfigPath.h"

#include <QDir>
#include <QString>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsBuildFolder(const std::string& folder)
{
    return !folder.empty() && ::access((folder + "/CMakeCache.txt").c_str(), F_OK) == 0;
}

// Whether the game could read, write and lock a Config.ini there. access()
// answers for this user, root included, and for a read-only mount, without
// creating anything.
bool CanKeepConfigIn(const std::string& folder, const std::string& file)
{
    // The lock is taken on the folder opened for reading.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return false;
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return errno == ENOENT;
    return S_ISREG(info.st_mode) && ::access(file.c_str(), R_OK | W_OK) == 0;
}

QString UserConfigFolder()
{
    // The XDG rule: an unset, empty or relative value is ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/')
        return QString::fromLocal8Bit(xdg);
    return QDir::homePath() + QStringLiteral("/.config");
}

} // namespace

std::string ChooseConfigPath(const std::string& programFolder)
{
    const std::string besideProgram = programFolder + "/Config.ini";
    if (IsBuildFolder(programFolder) && CanKeepConfigIn(programFolder, besideProgram))
        return besideProgram;
    return QDir::cleanPath(UserConfigFolder() + QStringLiteral("/trozanti/Config.ini")).toStdString();
}
