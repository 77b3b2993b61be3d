#include "config/ConfigPath.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryFile>

#include <cstdlib>

namespace {

// Permission bits say nothing for root or on a read-only mount, so the
// folder is tried for real with a file that is removed at once.
bool CanCreateFileIn(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isWritable())
        return false;
    QTemporaryFile probe(folder + QStringLiteral("/.trozanti-probe-XXXXXX"));
    return probe.open();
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
    const QFileInfo file(QString::fromStdString(besideProgram));
    const bool fileUsable = !file.exists() || (file.isFile() && file.isWritable());
    if (!programFolder.empty() && fileUsable && CanCreateFileIn(QString::fromStdString(programFolder)))
        return besideProgram;
    return QDir::cleanPath(UserConfigFolder() + QStringLiteral("/trozanti/Config.ini")).toStdString();
}
