// Takes the README's screenshots with the game's own windows: each level with
// a game under way and each dialog, on a real X display with its window
// manager, so the title bars show. The mines are laid by a fixed seed, so the
// pictures come out the same every time.
// With a name and a board's size it shoots that one board, as the screen it
// is run on shows it.
// Usage: trozanti_screenshots OUTPUT_DIR [NAME ROWS COLUMNS MINES]
//        (run by scripts/screenshots.sh)
#include "core/BoardCell.h"
#include "core/Game.h"
#include "core/Globals.h"
#include "core/Startup.h"
#include "tests/support/Fakes.h"
#include "ui/common/Toolkit.h"
#include "ui/dialogs/frmCustom.h"
#include "ui/dialogs/frmNewBestTime.h"
#include "ui/main/BoardView.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <utility>

namespace {

QString gstrOutput;

// Lets the window manager draw, then saves the window with its frame.
void Shoot(QWidget* pWindow, const QString& pstrName)
{
    QTest::qWait(400);
    const QRect frame = pWindow->frameGeometry();
    const QPixmap shot = pWindow->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    shot.save(QDir(gstrOutput).filePath(pstrName + QStringLiteral(".png")));
}

// Runs pAct on the next modal dialog the main window opens.
void OnNextDialog(const std::function<void(QWidget*)>& pAct)
{
    QTimer::singleShot(0, [pAct] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog != nullptr) {
            pAct(dialog);
        }
    });
}

// A game under way: the first empty square opened and two mines flagged.
void PlaySome(frmMain& pForm, FakeClock& pClock, int pintSeconds)
{
    const Game& game = pForm.game();
    for (int i = 1; i <= game.SquareCount(); ++i) {
        if (game.Cell(i).Kind == "E" && game.Cell(i).Count.empty()) {
            pForm.Board()->CoverPressed(i, MouseButton::Left);
            break;
        }
    }
    int intFlags = 0;
    for (int i = 1; i <= game.SquareCount() && intFlags < 2; ++i) {
        if (game.Cell(i).Kind == "M" && i + 1 <= game.SquareCount() && !game.Cell(i + 1).Covered) {
            pForm.Board()->CoverPressed(i, MouseButton::Right);
            ++intFlags;
        }
    }
    pClock.intSeconds += pintSeconds;
    QTest::qWait(1100); // one tick of the clock
}

// A dark desktop theme, as many players have it.
QPalette DarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 32));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(55, 55, 58));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(60, 110, 180));
    dark.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    return dark;
}

// Puts the keyboard cursor on the first uncovered square that shows a number.
void CursorOnANumber(frmMain& pForm)
{
    const Game& game = pForm.game();
    for (int i = 1; i <= game.SquareCount(); ++i) {
        if (!game.Cell(i).Covered && game.Cell(i).ShowsNumber()) {
            pForm.Board()->MoveCursor(i);
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2 && argc != 6) {
        qWarning("usage: trozanti_screenshots OUTPUT_DIR [NAME ROWS COLUMNS MINES]");
        return 2;
    }
    gstrOutput = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(gstrOutput);
    // In the language the game itself would choose here.
    const Language language = MessagesLanguage();
    QTranslator catalogue;
    if (LoadCatalogue(catalogue, language)) {
        QApplication::installTranslator(&catalogue);
    }
    InitCommonControls(language);

    MemoryStore store;
    ReadSettings(store);
    gstrBestTimes = {"01:12", "04:35", "12:08"};
    gstrBestNames = {"Ana", "Luz", "Tomás"};
    FakeClock clock;
    clock.intSeconds = 15 * 3600;
    clock.ulngSeed = 0;
    std::mt19937 random(20261224);
    frmMain form(store, clock, [&random](std::int32_t A, std::int32_t B) {
        return std::uniform_int_distribution<std::int32_t>(A, B)(random);
    });
    form.show();
    QTest::qWait(300);

    // Leaving a game under way asks first; the answer is always yes here.
    Seams().MsgBox = [](const QString&, int, const QString&) { return vbYes; };

    // One board only, as the screen it is run on shows it (a small one, a scale).
    if (argc == 6) {
        form.MakeBoard(static_cast<std::int16_t>(std::atoi(argv[3])), static_cast<std::int16_t>(std::atoi(argv[4])),
                       static_cast<std::int16_t>(std::atoi(argv[5])));
        PlaySome(form, clock, 64);
        Shoot(&form, QString::fromLocal8Bit(argv[2]));
        Seams() = {};
        return 0;
    }
    const std::pair<int, const char*> levels[] = {{0, "principiante"}, {1, "intermedio"}, {2, "experto"}};
    for (const auto& [level, name] : levels) {
        form.mnuBoard_Click(level);
        PlaySome(form, clock, 37 + 40 * level);
        Shoot(&form, QString::fromLatin1(name));
    }

    // The beginner board again in a dark palette: the squares and their
    // numbers keep their colours, and the keyboard cursor stands on a number.
    const QPalette light = QApplication::palette();
    QApplication::setPalette(DarkPalette());
    form.mnuBoard_Click(0);
    PlaySome(form, clock, 52);
    CursorOnANumber(form);
    Shoot(&form, QStringLiteral("principiante-oscuro"));
    QApplication::setPalette(light);

    // The custom board dialog, then the board it builds.
    gintBoardRows = 12;
    gintBoardCols = 20;
    gintBoardMines = 45;
    OnNextDialog([](QWidget* dialog) {
        Shoot(dialog, QStringLiteral("personalizar-tablero"));
        if (auto* custom = dynamic_cast<frmCustom*>(dialog)) {
            custom->cmdActions(0)->click();
        }
    });
    form.mnuBoard_Click(4);
    PlaySome(form, clock, 95);
    Shoot(&form, QStringLiteral("personalizado"));

    // A record on the beginner level: mines on the last ten squares, then a
    // number and the square that opens all the rest.
    int intNext = 0;
    frmMain record(store, clock, [&intNext](std::int32_t, std::int32_t B) { return B - intNext++ % B; });
    form.close();
    record.show();
    QTest::qWait(300);
    intNext = 0;
    record.mnuBoard_Click(0);
    record.Board()->CoverPressed(63, MouseButton::Left);
    clock.intSeconds += 58;
    QTest::qWait(1100);
    OnNextDialog([](QWidget* dialog) {
        if (auto* best = dynamic_cast<frmNewBestTime*>(dialog)) {
            QTest::keyClicks(best->txtName(), QStringLiteral("Marisol"));
            Shoot(dialog, QStringLiteral("nuevo-record"));
            best->cmdActions(1)->click();
        }
    });
    record.Board()->CoverPressed(1, MouseButton::Left);

    OnNextDialog([](QWidget* dialog) {
        Shoot(dialog, QStringLiteral("mejores-tiempos"));
        dialog->close();
    });
    record.mnuBestTimes_Click();
    OnNextDialog([](QWidget* dialog) {
        Shoot(dialog, QStringLiteral("acerca-de"));
        dialog->close();
    });
    record.mnuAbout_Click();
    Seams() = {};
    return 0;
}
