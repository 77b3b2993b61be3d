// Start-up: the command line, the desktop's services, the settings from
// Config.ini, the main window. From then on the window's events drive the
// game until it closes.
#include "config/ConfigPath.h"
#include "config/IniConfigStore.h"
#include "core/Clock.h"
#include "core/Startup.h"
#include "ui/common/Language.h"
#include "ui/common/Placement.h"
#include "ui/common/Toolkit.h"
#include "ui/main/ConfigNotices.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>
#include <QTranslator>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Worded before the application exists, so through the catalogue itself (Say).
constexpr const char* kUsage =
    QT_TRANSLATE_NOOP("main", "Uso: trozanti [OPCIÓN]...\n"
                              "Juego de lógica: descubre todas las casillas libres del tablero sin pisar\n"
                              "ninguna mina.\n"
                              "\n"
                              "  -h, --help     muestra esta ayuda y termina\n"
                              "  -v, --version  muestra la versión y la licencia y termina\n"
                              "  --             termina las opciones\n"
                              "\n"
                              "En el tablero, la tecla T dice las minas que faltan y el tiempo, para\n"
                              "jugar con un lector de pantalla.\n"
                              "\n"
                              "Acepta también las opciones de Qt, como -platform, -style, -display\n"
                              "o -session. Más información en el manual: man 6 trozanti.\n");

constexpr const char* kVersion =
    QT_TRANSLATE_NOOP("main", "trozanti %1\n"
                              "Copyright (c) 2026 The Trozanti developers\n"
                              "Licencia MIT: es software libre, puede modificarlo y redistribuirlo.\n"
                              "No hay NINGUNA GARANTÍA, hasta donde permite la ley.\n");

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

// ARG as Qt reads it, with one leading dash.
std::string_view QtOptionName(std::string_view pstrArg)
{
    return pstrArg.starts_with("--") ? pstrArg.substr(1) : pstrArg;
}

// How many of the arguments after ARG belong to it, or -1 when ARG is no Qt option.
int QtOptionValues(std::string_view pstrArg)
{
    const std::string_view strName = QtOptionName(pstrArg);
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
    // For Request::Invalid: what is wrong, a text with the argument as %1.
    const char* Error = nullptr;
    std::string Argument;
    // What Qt will take from the command line to choose its platform, the last one given winning as in Qt.
    std::optional<std::string> Platform;
    std::optional<std::string> PlatformPluginPath;
    bool Display = false; // -display: the X display Qt's xcb platform connects to
};

CommandLine Invalid(const char* pstrError, std::string_view pstrArgument)
{
    CommandLine result;
    result.What = Request::Invalid;
    result.Error = pstrError;
    result.Argument = pstrArgument;
    return result;
}

// Read before anything of Qt runs, so that asking for help or making a
// mistake needs no display.
CommandLine ParseCommandLine(int pintCount, char** pstrArgs)
{
    CommandLine result;
    bool blnOptionsEnded = false;
    for (int i = 1; i < pintCount; ++i) {
        const std::string_view strArg = pstrArgs[i];
        // After "--" every argument is an operand, and the game takes none.
        if (blnOptionsEnded || strArg.size() < 2 || strArg[0] != '-') {
            return Invalid(QT_TRANSLATE_NOOP("main", "argumento inesperado: «%1»"), strArg);
        } else if (strArg == "--") {
            blnOptionsEnded = true;
        } else if (strArg == "-h" || strArg == "--help") {
            result.What = Request::Help;
        } else if (strArg == "-v" || strArg == "--version") {
            if (result.What != Request::Help)
                result.What = Request::Version;
        } else {
            const int intValues = QtOptionValues(strArg);
            if (intValues < 0)
                return Invalid(QT_TRANSLATE_NOOP("main", "opción desconocida: «%1»"), strArg);
            if (i + intValues >= pintCount)
                return Invalid(QT_TRANSLATE_NOOP("main", "falta el valor de la opción «%1»"), strArg);
            const std::string_view strName = QtOptionName(strArg);
            if (strName == "-platform")
                result.Platform = pstrArgs[i + 1];
            else if (strName == "-platformpluginpath")
                result.PlatformPluginPath = pstrArgs[i + 1];
            else if (strName == "-display")
                result.Display = true;
            i += intValues;
        }
    }
    return result;
}

std::optional<std::string> Environment(const char* pstrName)
{
    const char* strValue = std::getenv(pstrName);
    if (strValue == nullptr || *strValue == '\0')
        return std::nullopt;
    return strValue;
}

// The keys of the platform plugins Qt can load, looked for where Qt looks:
// in the plugin path it is given, and in the platforms/ folder of each
// library path and of the program's own folder.
QStringList PlatformKeys(const CommandLine& pCommandLine)
{
    QStringList folders;
    const std::optional<std::string> strPluginPath =
        pCommandLine.PlatformPluginPath ? pCommandLine.PlatformPluginPath : Environment("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (strPluginPath && !strPluginPath->empty()) {
        folders << QFile::decodeName(strPluginPath->c_str());
    }
    QStringList libraryPaths = QCoreApplication::libraryPaths();
    libraryPaths << QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    for (const QString& strPath : libraryPaths)
        folders << strPath + QStringLiteral("/platforms");

    QStringList keys;
    for (const QString& strFolder : folders) {
        const QDir folder(strFolder);
        for (const QString& strFile : folder.entryList(QDir::Files)) {
            const QPluginLoader loader(folder.absoluteFilePath(strFile));
            const QJsonArray arrKeys =
                loader.metaData().value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
            for (const QJsonValue& key : arrKeys)
                keys << key.toString().toLower();
        }
    }
    keys.removeDuplicates();
    keys.sort();
    return keys;
}

// Qt aborts, after a page of advice in English, when no platform plugin
// starts. Its common causes are told here first, in one line of the player's language:
// nothing to show the window on, and a platform no plugin provides. A
// platform is a list "name[:arguments];..." that Qt tries in turn.
std::optional<QString> PlatformProblem(const CommandLine& pCommandLine, const QTranslator& pCatalogue)
{
    const auto Say = [&pCatalogue](const char* pstrText) { return TranslatedBy(pCatalogue, "main", pstrText); };
    const bool blnX = pCommandLine.Display || Environment("DISPLAY");
    const std::optional<std::string> strPlatform =
        pCommandLine.Platform ? pCommandLine.Platform : Environment("QT_QPA_PLATFORM");
    if (!strPlatform) {
        if (blnX || Environment("WAYLAND_DISPLAY"))
            return std::nullopt;
        return Say(QT_TRANSLATE_NOOP("main", "no hay ninguna pantalla: ni DISPLAY ni WAYLAND_DISPLAY están definidas. "
                                             "Abre el juego desde una sesión gráfica o elige una plataforma de Qt con "
                                             "-platform"));
    }
    const QStringList keys = PlatformKeys(pCommandLine);
    bool blnFound = false;
    bool blnOnlyX = true;
    for (const QString& strName : QString::fromLocal8Bit(strPlatform->c_str()).split(QLatin1Char(';'))) {
        const QString strKey = strName.section(QLatin1Char(':'), 0, 0);
        blnFound = blnFound || keys.contains(strKey, Qt::CaseInsensitive);
        blnOnlyX = blnOnlyX && strKey.compare(QLatin1String("xcb"), Qt::CaseInsensitive) == 0;
    }
    const QString strName = QString::fromLocal8Bit(strPlatform->c_str());
    if (!blnFound) {
        if (keys.isEmpty())
            return Say(QT_TRANSLATE_NOOP("main", "Qt no tiene la plataforma «%1»; no hay ninguna instalada"))
                .arg(strName);
        return Say(QT_TRANSLATE_NOOP("main", "Qt no tiene la plataforma «%1»; las instaladas son: %2"))
            .arg(strName, keys.join(QStringLiteral(", ")));
    }
    // The X platform connects to DISPLAY, or to -display, and to nothing else.
    if (blnOnlyX && !blnX)
        return Say(QT_TRANSLATE_NOOP("main", "la plataforma «%1» necesita una pantalla X, y DISPLAY no está definida"))
            .arg(strName);
    return std::nullopt;
}

// One line on stderr, after the program's name.
void SayError(const QString& pstrLine)
{
    std::fprintf(stderr, "trozanti: %s\n", pstrLine.toLocal8Bit().constData());
}

// A full disk or a closed pipe is a failure, not a silent success.
int PrintAndExit(const QString& pstrText, const QTranslator& pCatalogue)
{
    std::fputs(pstrText.toLocal8Bit().constData(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        SayError(TranslatedBy(pCatalogue, "main", QT_TRANSLATE_NOOP("main", "no se pudo escribir la salida")));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The player's language, for the command line's answers as for the windows.
    const Language language = MessagesLanguage();
    QTranslator catalogue;
    LoadCatalogue(catalogue, language);
    const auto Say = [&catalogue](const char* pstrText) { return TranslatedBy(catalogue, "main", pstrText); };

    const CommandLine commandLine = ParseCommandLine(argc, argv);
    switch (commandLine.What) {
    case Request::Help:
        return PrintAndExit(Say(kUsage), catalogue);
    case Request::Version:
        return PrintAndExit(Say(kVersion).arg(QStringLiteral(TROZANTI_VERSION)), catalogue);
    case Request::Invalid:
        SayError(Say(commandLine.Error).arg(QString::fromLocal8Bit(commandLine.Argument.c_str())));
        std::fputs(Say(kUsage).toLocal8Bit().constData(), stderr);
        return 2;
    case Request::Play:
        break;
    }
    if (const std::optional<QString> strProblem = PlatformProblem(commandLine, catalogue)) {
        SayError(*strProblem);
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("trozanti"));
    QApplication::setDesktopFileName(QStringLiteral("trozanti"));
    QApplication::installTranslator(&catalogue);
    InitCommonControls(language);

    // Decided once: the build folder of a game run where it was built, else the user's own.
    IniConfigStore store(ChooseConfigPath(QCoreApplication::applicationDirPath().toStdString()), SayConfigNotice);
    ReadSettings(store);

    // Before any window: the first board's size depends on the room.
    LearnWorkArea();
    SystemClock clock;
    frmMain form(store, clock);
    form.show();
    const int intStatus = QApplication::exec();
    store.GiveUpUnsaved();
    return intStatus;
}
