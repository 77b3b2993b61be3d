// Start-up: the command line, the desktop's services, the settings from
// Config.ini, the main window. From then on the window's events drive the
// game until it closes.
#include "config/ConfigPath.h"
#include "config/IniConfigStore.h"
#include "core/Clock.h"
#include "core/Startup.h"
#include "ui/common/Toolkit.h"
#include "ui/main/frmMain.h"

#include <QApplication>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage = "Uso: trozanti [OPCIÓN]...\n"
                               "Juego de lógica: descubre todas las casillas libres del tablero sin pisar\n"
                               "ninguna mina.\n"
                               "\n"
                               "  -h, --help     muestra esta ayuda y termina\n"
                               "  -v, --version  muestra la versión y la licencia y termina\n"
                               "\n"
                               "Acepta también las opciones de Qt, como -platform, -style, -display\n"
                               "o -session. Más información en el manual: man 6 trozanti.\n";

constexpr const char* kVersion = "trozanti " TROZANTI_VERSION "\n"
                                 "Copyright (c) 2026 The Trozanti developers\n"
                                 "Licencia MIT: es software libre, puede modificarlo y redistribuirlo.\n"
                                 "No hay NINGUNA GARANTÍA, hasta donde permite la ley.\n";

// The options Qt takes out of the command line itself when QApplication is
// made; the session manager and the desktop pass some of them. Qt reads
// "--name" as "-name"; its value follows as the next argument or, for a few,
// as "-name=value".
enum class QtValue { None, Next, NextOrEquals, Equals };
struct QtOption {
    std::string_view Name;
    QtValue Value;
};
constexpr std::array<QtOption, 22> kQtOptions{{
    {"-platform", QtValue::Next},
    {"-platformpluginpath", QtValue::Next},
    {"-platformtheme", QtValue::Next},
    {"-plugin", QtValue::Next},
    {"-qwindowgeometry", QtValue::Next},
    {"-geometry", QtValue::Next},
    {"-qwindowicon", QtValue::Next},
    {"-icon", QtValue::Next},
    {"-qwindowtitle", QtValue::Next},
    {"-title", QtValue::Next},
    {"-session", QtValue::Next},
    {"-display", QtValue::Next},
    {"-name", QtValue::Next},
    {"-visual", QtValue::Next},
    {"-style", QtValue::NextOrEquals},
    {"-stylesheet", QtValue::NextOrEquals},
    {"-qmljsdebugger", QtValue::Equals},
    {"-reverse", QtValue::None},
    {"-testability", QtValue::None},
    {"-widgetcount", QtValue::None},
    {"-dograb", QtValue::None},
    {"-nograb", QtValue::None},
}};

// How many of the arguments after ARG belong to it, or -1 when ARG is no Qt option.
int QtOptionValues(std::string_view pstrArg)
{
    const std::string_view strName = pstrArg.starts_with("--") ? pstrArg.substr(1) : pstrArg;
    const std::size_t ulngEquals = strName.find('=');
    for (const QtOption& option : kQtOptions) {
        if (strName.substr(0, ulngEquals) != option.Name)
            continue;
        if (ulngEquals != std::string_view::npos)
            return option.Value == QtValue::NextOrEquals || option.Value == QtValue::Equals ? 0 : -1;
        switch (option.Value) {
        case QtValue::None:
            return 0;
        case QtValue::Next:
        case QtValue::NextOrEquals:
            return 1;
        case QtValue::Equals:
            return -1;
        }
    }
    return -1;
}

enum class Request { Play, Help, Version, Invalid };

struct CommandLine {
    Request What = Request::Play;
    std::string Error; // for Request::Invalid, one line
};

// Read before anything of Qt runs, so that asking for help or making a
// mistake needs no display.
CommandLine ParseCommandLine(int pintCount, char** pstrArgs)
{
    CommandLine result;
    for (int i = 1; i < pintCount; ++i) {
        const std::string_view strArg = pstrArgs[i];
        if (strArg == "-h" || strArg == "--help") {
            result.What = Request::Help;
        } else if (strArg == "-v" || strArg == "--version") {
            if (result.What != Request::Help)
                result.What = Request::Version;
        } else if (strArg.size() < 2 || strArg[0] != '-') {
            return {Request::Invalid, "argumento inesperado: «" + std::string(strArg) + "»"};
        } else {
            const int intValues = QtOptionValues(strArg);
            if (intValues < 0)
                return {Request::Invalid, "opción desconocida: «" + std::string(strArg) + "»"};
            if (i + intValues >= pintCount)
                return {Request::Invalid, "falta el valor de la opción «" + std::string(strArg) + "»"};
            i += intValues;
        }
    }
    return result;
}

// A full disk or a closed pipe is a failure, not a silent success.
int PrintAndExit(const char* pstrText)
{
    std::fputs(pstrText, stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fputs("trozanti: no se pudo escribir la salida\n", stderr);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const CommandLine commandLine = ParseCommandLine(argc, argv);
    switch (commandLine.What) {
    case Request::Help:
        return PrintAndExit(kUsage);
    case Request::Version:
        return PrintAndExit(kVersion);
    case Request::Invalid:
        std::fprintf(stderr, "trozanti: %s\n%s", commandLine.Error.c_str(), kUsage);
        return 2;
    case Request::Play:
        break;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("trozanti"));
    QApplication::setDesktopFileName(QStringLiteral("trozanti"));
    InitCommonControls();

    // Decided once: the build folder of a game run where it was built, else the user's own.
    IniConfigStore store(ChooseConfigPath(QCoreApplication::applicationDirPath().toStdString()));
    ReadSettings(store);

    SystemClock clock;
    frmMain form(store, clock);
    form.show();
    const int intStatus = QApplication::exec();
    store.GiveUpUnsaved();
    return intStatus;
}
