#include "ui/main/frmMain.h"

#include "core/Globals.h"
#include "core/Startup.h"
#include "ui/common/Colour.h"
#include "ui/common/Fonts.h"
#include "ui/common/ModalDialog.h"
#include "ui/common/PictureSet.h"
#include "ui/common/Placement.h"
#include "ui/common/Toolkit.h"
#include "ui/common/Translated.h"
#include "ui/common/Twips.h"
#include "ui/dialogs/frmAbout.h"
#include "ui/dialogs/frmBestTimes.h"
#include "ui/dialogs/frmCustom.h"
#include "ui/dialogs/frmNewBestTime.h"
#include "ui/main/BoardAccessible.h"
#include "ui/main/BoardGeometry.h"
#include "ui/main/BoardTexts.h"
#include "ui/main/BoardView.h"
#include "ui/main/MenuAccessible.h"
#include "ui/main/ScreenFit.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

#include <functional>
#include <utility>

using namespace BoardGeometry;

namespace {

// Menus whose greyed items the arrows still reach, as the desktop's own menus
// do, so that a screen reader says they are there and unavailable.
class GreyedItemsReachable final : public QProxyStyle {
  public:
    int styleHint(StyleHint pHint, const QStyleOption* pOption, const QWidget* pWidget,
                  QStyleHintReturn* pReturn) const override
    {
        if (pHint == SH_Menu_AllowActiveAndDisabled) {
            return 1;
        }
        return QProxyStyle::styleHint(pHint, pOption, pWidget, pReturn);
    }
};

// The window as designed, before any board: 776 x 345 px of client area.
constexpr int kDesignedClientWidth = 11640;
constexpr int kDesignedClientHeight = 5175;

} // namespace

frmMain::frmMain(ConfigStore& pStore, const Clock& pClock, Game::SquareDrawer pDraw)
    : mStore(pStore), mGame(*this, pClock, std::move(pDraw))
{
    setWindowTitle(tr("¡Trozanti! ¡Trozanti!"));
    // A fixed single border with a close box: no maximise or minimise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    QIcon icon;
    icon.addFile(QStringLiteral(":/assets/icon16.png"));
    icon.addFile(QStringLiteral(":/assets/icon32.png"));
    setWindowIcon(icon);

    mClient = new QWidget(this);
    setCentralWidget(mClient);
    mClient->setFixedSize(Twips(kDesignedClientWidth), Twips(kDesignedClientHeight));
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    CreateMenus();
    CreateIndicatorStrip();
    // The board scrolls only on a screen too small for squares of a useful
    // size; elsewhere the area is exactly the board's size and shows no bars.
    mBoardArea = new QScrollArea(mClient);
    mBoardArea->setFrameShape(QFrame::NoFrame);
    mBoardArea->setFocusPolicy(Qt::NoFocus);
    mBoardArea->move(Twips(SquareLeft(1)), Twips(SquareTop(1)));
    mBoard = new BoardView(mGame);
    MakeBoardAccessible(*mBoard);
    mBoard->PutInScrollArea(*mBoardArea);
    mBoard->CoverPressed = [this](int Index, MouseButton Button) { imgCover_MouseDown(Index, Button); };
    // The keys play the board from the start.
    mBoard->setFocus();

    mtmrTimer.setInterval(1000);
    mtmrTilt.setInterval(250);
    connect(&mtmrTimer, &QTimer::timeout, this, [this] { mGame.tmrTimer_Timer(); });
    connect(&mtmrTilt, &QTimer::timeout, this, [this] { mGame.tmrTilt_Timer(); });
    // A session that ends without closing the window still saves the settings.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { Form_Unload(); });

    move(0, 0);
    Form_Load();
}

frmMain::~frmMain()
{
    // The board and its screen-reader cells read the game for as long as they
    // live: they go first, before the members, the game among them.
    delete mBoardArea;
    mBoardArea = nullptr;
    mBoard = nullptr;
}

void frmMain::CreateMenus()
{
    const auto Never = [] { return false; };
    const auto Always = [] { return true; };
    // A new board asks first while a game runs; the custom level opens its dialog.
    const auto Asks = [this] { return mGame.mblnPlaying(); };

    mmnuFile = menuBar()->addMenu(tr("&Archivo"));
    mmnuNewGame = AddItem(
        *mmnuFile, tr("&Nueva partida"), [this] { return mGame.mblnPlaying() || gintBoard == kLevelCustom; },
        [this] { mnuNewGame_Click(); });
    mmnuNewGame->setShortcut(QKeySequence(Qt::Key_F2));
    mmnuBestTimes = AddItem(*mmnuFile, tr("Mejores &Tiempos..."), Always, [this] { mnuBestTimes_Click(); });
    mmnuFile->addSeparator();
    mmnuQuit = AddItem(*mmnuFile, tr("&Salir"), Never, [this] { mnuQuit_Click(); });
    // Ctrl+Q as well, since every other desktop program quits with it; the
    // menu shows only the first.
    mmnuQuit->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_Q)});

    mmnuOptions = menuBar()->addMenu(tr("&Opciones"));
    MakeChecksSpoken(*mmnuOptions);
    mmnuCounterClock = AddItem(*mmnuOptions, tr("Modo Contrarrelo&j"), Never, [this] { mnuCounterClock_Click(); });
    mmnuCounterClock->setCheckable(true);
    QMenu* mnuTablero = mmnuOptions->addMenu(tr("&Tablero"));
    MakeChecksSpoken(*mnuTablero);
    mmnuBoardMenu = mnuTablero->menuAction();
    for (std::size_t k = 0; k < kLevels.size(); ++k) {
        const int intLevel = static_cast<int>(k);
        mmnuLevels[k] =
            AddItem(*mnuTablero, Translated(kLevels[k].Name), Asks, [this, intLevel] { mnuBoard_Click(intLevel); });
        mmnuLevels[k]->setCheckable(true);
    }
    mnuTablero->addSeparator();
    mmnuCustom = AddItem(*mnuTablero, tr("Pers&onalizado..."), Always, [this] { mnuBoard_Click(kLevelCustom); });
    mmnuCustom->setCheckable(true);

    QMenu* mnuHelp = menuBar()->addMenu(tr("&?"));
    mmnuAbout = AddItem(*mnuHelp, tr("&Acerca de..."), Always, [this] { mnuAbout_Click(); });

    // Opening a top-level menu is a click on it.
    connect(mmnuFile, &QMenu::aboutToShow, this, [this] { mnuFile_Click(); });
    connect(mmnuOptions, &QMenu::aboutToShow, this, [this] { mnuOptions_Click(); });
    // Shortcuts work from anywhere in the window, as long as their item is enabled.
    addAction(mmnuNewGame);
    addAction(mmnuQuit);

    auto* style = new GreyedItemsReachable;
    style->setParent(this);
    for (QMenu* menu : {mmnuFile, mmnuOptions, mnuTablero, mnuHelp}) {
        menu->setStyle(style);
    }
    // T says the counter and the clock, which a screen reader cannot reach
    // from the board.
    auto* sayIndicators = new QAction(this);
    sayIndicators->setShortcut(QKeySequence(Qt::Key_T));
    connect(sayIndicators, &QAction::triggered, this,
            [this] { SayOnBoard(*mBoard, BoardTexts::Indicators(mlblMines->text(), mlblTime->text())); });
    addAction(sayIndicators);
}

QAction* frmMain::AddItem(QMenu& pMenu, const QString& pstrCaption, std::function<bool()> pOpensWindow,
                          std::function<void()> pHandler)
{
    QAction* item = pMenu.addAction(pstrCaption);
    connect(item, &QAction::triggered, this,
            [this, item, pOpensWindow = std::move(pOpensWindow), pHandler = std::move(pHandler)](bool pblnChecked) {
                // The handlers set the check marks themselves; Qt's own toggle
                // is undone first, so that a declined confirmation leaves the
                // marks as they were.
                if (item->isCheckable()) {
                    item->setChecked(!pblnChecked);
                }
                RunCommand(pOpensWindow(), pHandler);
            });
    return item;
}

void frmMain::RunCommand(bool pblnOpensWindow, const std::function<void()>& pCommand)
{
    // A command that opens a dialog or asks a question runs once the event
    // that chose it has been answered: a screen reader's call on the menu
    // item then returns at once, and never waits for the dialog to close.
    // A second one chosen before the first dialog opened is dropped, as the
    // dialog's modality would have dropped it.
    if (!pblnOpensWindow) {
        pCommand();
        return;
    }
    if (std::exchange(mblnCommandQueued, true)) {
        return;
    }
    // The menu that chose it has just given the board the focus back.
    mBoard->SetWindowComing(true);
    QTimer::singleShot(0, this, [this, pCommand] {
        mblnCommandQueued = false;
        mBoard->SetWindowComing(false);
        pCommand();
    });
}

void frmMain::ShowModal(QDialog& pDialog)
{
    ExecAndDispose(pDialog);
    GiveTheBoardTheKeys();
}

void frmMain::GiveTheBoardTheKeys()
{
    // Whatever took the keys while a dialog was open (the menu bar, once),
    // the arrows and Space must play the board again as soon as it closes.
    activateWindow();
    mBoard->setFocus(Qt::OtherFocusReason);
}

void frmMain::CreateIndicatorStrip()
{
    mfraTimer = new QGroupBox(mClient);
    mfraTimer->setGeometry(Twips(90, 0, 4185, 675));

    mimgClock = new QLabel(mfraTimer);
    mimgClock->setGeometry(Twips(90, 120, 480, 480));
    mimgClock->setPixmap(LoadPicture(QStringLiteral("clock"), devicePixelRatioF()));

    mlblTime = new QLabel(QStringLiteral("00:00"), mfraTimer);
    mlblTime->setGeometry(Twips(660, 210, 765, 330));
    mlblTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mlblTime->setFont(DesignFont(14.25, true));

    mimgMine = new QLabel(mfraTimer);
    mimgMine->setGeometry(Twips(3030, 120, 480, 480));
    mimgMine->setPixmap(LoadPicture(QStringLiteral("mine"), devicePixelRatioF()));
    mimgMine->hide();

    mlblMines = new QLabel(QStringLiteral("999"), mfraTimer);
    mlblMines->setGeometry(Twips(3540, 210, 495, 330));
    mlblMines->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mlblMines->setFont(DesignFont(14.25, true));
    mlblMines->hide();
}

void frmMain::Form_Load()
{
    mmnuCounterClock->setChecked(gblnCounterClock);
    mblnFirstActivate = true;
    ShowIndicators();
}

bool frmMain::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::WindowActivate) {
        Form_Activate();
    }
    if (pEvent->type() == QEvent::Paint) {
        mblnPaintedSinceShown = true;
    }
    // The window has one size per board.
    KeepUnmaximised(*this, *pEvent);
    return QMainWindow::event(pEvent);
}

void frmMain::showEvent(QShowEvent* pEvent)
{
    QMainWindow::showEvent(pEvent);
    mblnPaintedSinceShown = false;
    // Not every platform activates a window it shows (the offscreen one never
    // does), so the first board also follows the first show. On Wayland at
    // once, before the window is mapped: the compositor then places it with
    // its first board's size, instead of at the designed size to be mapped
    // afresh.
    if (mblnFirstActivate && OnWayland()) {
        Form_Activate();
    } else if (mblnFirstActivate) {
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
    }
}

void frmMain::Form_Activate()
{
    if (!mblnFirstActivate) {
        return;
    }
    mblnFirstActivate = false;
    if (gintBoard == kLevelCustom) {
        mmnuCustom->setChecked(true);
        MakeBoard(gintBoardRows, gintBoardCols, gintBoardMines);
    } else {
        mnuBoard_Click(gintBoard);
    }
}

void frmMain::closeEvent(QCloseEvent* pEvent)
{
    Form_Unload();
    pEvent->accept();
}

void frmMain::Form_Unload()
{
    if (mblnUnloaded) {
        return;
    }
    mblnUnloaded = true;
    mtmrTimer.stop();
    mtmrTilt.stop();
    SaveOptions(mStore);
}

void frmMain::MakeBoard(std::int16_t pintRows, std::int16_t pintCols, std::int16_t pintMines)
{
    mGame.MakeBoard(pintRows, pintCols, pintMines);
    const Level* level = FixedLevel(gintBoard);
    SayOnBoard(*mBoard, BoardTexts::NewBoard(level != nullptr ? LevelTitle(*level) : BoardTexts::CustomLevel(),
                                             pintRows, pintCols, pintMines));
}

QAction* frmMain::mnuBoard(int pintLevel) const
{
    if (FixedLevel(pintLevel) != nullptr) {
        return mmnuLevels[static_cast<std::size_t>(pintLevel)];
    }
    return pintLevel == kLevelCustom ? mmnuCustom : nullptr;
}

void frmMain::imgCover_MouseDown(int Index, MouseButton Button)
{
    mGame.imgCover_MouseDown(Index, Button);
}

void frmMain::mnuFile_Click()
{
    mmnuNewGame->setEnabled(!mGame.mblnPlaying());
    mmnuBestTimes->setEnabled(!mGame.mblnPlaying());
}

void frmMain::mnuNewGame_Click()
{
    // A new game of the same level, with the same question and, for the
    // custom level, its dialog again.
    mnuBoard_Click(gintBoard);
}

void frmMain::mnuBestTimes_Click()
{
    ShowModal(*new frmBestTimes(*this));
}

void frmMain::mnuQuit_Click()
{
    close();
}

void frmMain::mnuOptions_Click()
{
    mmnuCounterClock->setEnabled(!mGame.mblnPlaying());
    mmnuBoardMenu->setEnabled(!mGame.mblnPlaying());
}

void frmMain::mnuCounterClock_Click()
{
    mmnuCounterClock->setChecked(!mmnuCounterClock->isChecked());
    mGame.SwitchCounterClock(mmnuCounterClock->isChecked());
    SayOnBoard(*mBoard, BoardTexts::CountdownSwitched(mmnuCounterClock->isChecked(), mlblTime->text()));
}

void frmMain::mnuBoard_Click(int pintLevel)
{
    if (mGame.mblnPlaying()) {
        const int intAnswer =
            MsgBox(tr("Se cancelará la partida en curso"), vbYesNoQuestion, tr("Confirmar Operación"));
        GiveTheBoardTheKeys();
        if (intAnswer != vbYes) {
            return;
        }
    }
    for (std::size_t k = 0; k < mmnuLevels.size(); ++k) {
        mmnuLevels[k]->setChecked(static_cast<int>(k) == pintLevel);
    }
    mmnuCustom->setChecked(pintLevel == kLevelCustom);
    gintBoard = static_cast<std::int16_t>(pintLevel);
    if (const Level* level = FixedLevel(pintLevel)) {
        MakeBoard(level->Rows, level->Cols, level->Mines);
    } else if (pintLevel == kLevelCustom) {
        auto* dlg = new frmCustom(*this);
        dlg->txtFields(0)->setText(QString::number(gintBoardRows));
        dlg->txtFields(1)->setText(QString::number(gintBoardCols));
        dlg->txtFields(2)->setText(QString::number(gintBoardMines));
        ShowModal(*dlg);
    }
}

void frmMain::mnuAbout_Click()
{
    ShowModal(*new frmAbout(*this));
}

void frmMain::ShowIndicators()
{
    const auto Paint = [this](QLabel* pLabel, const Indicator& pIndicator, const QString& pstrName) {
        pLabel->setText(QString::fromStdString(pIndicator.Caption));
        // A screen reader reads the indicators by name, which holds the value,
        // also kept as the description. Every change is an event: only a new value.
        if (pLabel->accessibleDescription() != pLabel->text()) {
            pLabel->setAccessibleDescription(pLabel->text());
            pLabel->setAccessibleName(pstrName);
        }
        QPalette palette = pLabel->palette();
        palette.setColor(QPalette::WindowText, ToQColor(pIndicator.ForeColor, this->palette()));
        pLabel->setPalette(palette);
        pLabel->adjustSize(); // the labels size themselves to their text
        pLabel->setVisible(pIndicator.Visible);
    };
    Paint(mlblTime, mGame.lblTime(), BoardTexts::TimeName(QString::fromStdString(mGame.lblTime().Caption)));
    Paint(mlblMines, mGame.lblMines(), BoardTexts::MinesName(QString::fromStdString(mGame.lblMines().Caption)));
    mimgMine->setVisible(mGame.imgMineVisible());
}

void frmMain::LayoutBoard()
{
    const int intRows = gintBoardRows;
    const int intCols = gintBoardCols;
    // A window that stands elsewhere than it was placed, once its frame has
    // settled, was moved by the player (or their window manager): it stays
    // there from then on.
    if (mPlacedAt && mFrameWatch.Settled() && geometry().topLeft() != *mPlacedAt) {
        mblnPlayerPlaced = true;
    }
    // The window manager's frame counts as none until it is known; the
    // first board is fitted again once it is.
    const QMargins frame = mFrameWatch.Take();
    const QPoint frameOffset(frame.left(), frame.top());
    std::optional<QPoint> keepAt;
    if (mblnPlayerPlaced) {
        keepAt = geometry().topLeft() - frameOffset;
    }
    const QSize menus = menuBar()->sizeHint();
    const ScreenFit::Chrome chrome{frame, menus.height(), menus.width(),
                                   style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, mBoardArea)};
    // With no screen at all (every output gone) there is nothing to fit: the
    // board takes its designed size and the window stays where it is.
    const QScreen* display = screen();
    const ScreenFit::Screen where = display != nullptr
                                        ? ScreenFit::Screen{AvailableArea(*display)}
                                        : ScreenFit::Screen{QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)};
    const ScreenFit::Fit fit = ScreenFit::FitBoard(intRows, intCols, where, chrome, keepAt);

    const QSize oldClient = mClient->size();
    // A Wayland compositor places each window once, when it maps it, and
    // a grown window would run on from that place past the screen's edge:
    // it is unmapped before it grows, so that no frame of it shows there,
    // and mapped afresh, to be placed again whole, once the event at hand
    // is over (a dialog that asked for the board has closed by then). A
    // window that has not painted since it was shown has no place yet, and
    // a maximised one keeps the compositor's size.
    const bool blnRemap = OnWayland() && isVisible() && mblnPaintedSinceShown &&
                          !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
                          (fit.Client.width() > oldClient.width() || fit.Client.height() > oldClient.height());
    if (blnRemap) {
        hide();
    }
    mBoard->SetBoardSize(intRows, intCols, fit.Side);
    mBoardArea->setGeometry(QRect(fit.BoardPos, fit.Viewport));
    mClient->setFixedSize(fit.Client);
    layout()->activate();
    LetMaximise(*this);
    if (display != nullptr) {
        MoveFrame(*this, fit.WindowPos, frame);
        mPlacedAt = fit.WindowPos + frameOffset;
    }
    if (fit.Client != oldClient) {
        mFrameWatch.Expect();
    }
    if (blnRemap) {
        const auto MapAfresh = [this] { show(); };
        QMetaObject::invokeMethod(this, MapAfresh, Qt::QueuedConnection);
    }

    mfraTimer->setGeometry(Twips(TimerFrameLeft()), mfraTimer->y(), fit.StripWidth, mfraTimer->height());
    mlblMines->move(fit.MinesLeft, mlblMines->y());
    mimgMine->move(fit.MineIconLeft, mimgMine->y());
}

void frmMain::EnableTimer(bool pblnEnabled)
{
    if (pblnEnabled) {
        mtmrTimer.start();
    } else {
        mtmrTimer.stop();
    }
}

void frmMain::EnableTilt(bool pblnEnabled)
{
    if (pblnEnabled) {
        // The clock turns red and blinks: its last ten seconds.
        SayOnBoard(*mBoard, BoardTexts::TimeRunningOut());
        mtmrTilt.start();
    } else {
        mtmrTilt.stop();
    }
}

void frmMain::ShowNewBestTime()
{
    ShowModal(*new frmNewBestTime(*this));
}

void frmMain::Redraw()
{
    // Only what changed: the labels repaint themselves when their text,
    // colour or visibility change, the board the squares that changed. Qt
    // paints only from the event loop, which a new board does not reach
    // before it is complete, so a board is never painted half-built.
    ShowIndicators();
    mBoard->Refresh();
}
