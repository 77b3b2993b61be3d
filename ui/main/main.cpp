// Start-up: the desktop's services, the settings from Config.ini, the main
// window. From then on the window's events drive the game until it closes.
#include "config/ConfigPath.h"
#include "config/IniConfigStore.h"
#include "core/Clock.h"
#include "core/Startup.h"
#include "ui/common/Toolkit.h"
#include "ui/main/frmMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("trozanti"));
    QApplication::setDesktopFileName(QStringLiteral("trozanti"));
    InitCommonControls();

    // Decided once: the program's folder, or the user's own when that cannot be written.
    IniConfigStore store(ChooseConfigPath(QCoreApplication::applicationDirPath().toStdString()));
    ReadSettings(store);

    SystemClock clock;
    frmMain form(store, clock);
    form.show();
    return QApplication::exec();
}
