#include "tests/ui/main/PlayWindow.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTimer>

#include <climits>
#include <functional>
#include <utility>

// Closes every modal dialog that opens while it lives, noting its title and
// whether an accessibility call was still running then.
class DialogCloser {
  public:
    bool blnInCall = false;
    QStringList Titles;
    bool blnOpenedInCall = false;

    DialogCloser()
    {
        QObject::connect(&mTimer, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                Titles << dialog->windowTitle();
                blnOpenedInCall = blnOpenedInCall || blnInCall;
                dialog->accept();
            }
        });
        mTimer.start(5);
    }
    // Runs an accessibility call as the bridge does, then what it queued.
    void Call(const std::function<void()>& pCall)
    {
        blnInCall = true;
        pCall();
        blnInCall = false;
    }
    bool WaitForADialog()
    {
        return QTest::qWaitFor([this] { return !Titles.isEmpty(); }, 2000);
    }

  private:
    QTimer mTimer;
};

namespace {

// What the board says without moving the focus, as Qt's bridge passes it
// on: an announcement (Qt 6.8), or a notification as it appears.
QStringList* gShown = nullptr;
void Listen(QAccessibleEvent* pEvent)
{
    Q_UNUSED(pEvent);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (pEvent->type() == QAccessible::Announcement) {
        *gShown << static_cast<QAccessibleAnnouncementEvent*>(pEvent)->message();
    }
    // Orca 48 speaks the focused cell's new name, which Qt 6.8 passes on,
    // and the new description of the board that holds the focus.
    if (pEvent->type() == QAccessible::NameChanged && pEvent->child() >= 0) {
        QAccessibleInterface* cell = pEvent->accessibleInterface();
        if (cell != nullptr && cell->state().focused) {
            *gShown << cell->text(QAccessible::Name);
        }
    }
    if (pEvent->type() == QAccessible::DescriptionChanged && pEvent->child() < 0) {
        auto* board = qobject_cast<QWidget*>(pEvent->object());
        if (board != nullptr && board->hasFocus()) {
            *gShown << pEvent->accessibleInterface()->text(QAccessible::Description);
        }
    }
#endif
}

} // namespace

// What a screen reader learns of a press without exploring the board, and
// how its calls come back.
class ScreenReader : public PlayWindow {
  protected:
    // Qt 6.8 passes on a focused cell's new name, which Orca 48 speaks.
    static constexpr bool kSquareSpeaks = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);
    class NotificationSpy final : public QObject {
      protected:
        bool eventFilter(QObject* pObject, QEvent* pEvent) override
        {
            if (pEvent->type() == QEvent::Show && pObject->isWidgetType()) {
                QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(pObject);
                if (shown != nullptr && shown->role() == QAccessible::Notification) {
                    *gShown << shown->text(QAccessible::Name);
                }
            }
            return false;
        }
    };
    NotificationSpy mNotifications;
    QStringList mShown;
    QAccessible::UpdateHandler mPrevious = nullptr;

    void SetUp() override
    {
        PlayWindow::SetUp();
        gShown = &mShown;
        mPrevious = QAccessible::installUpdateHandler(&Listen);
        qApp->installEventFilter(&mNotifications);
    }
    void TearDown() override
    {
        PlayWindow::TearDown();
        qApp->removeEventFilter(&mNotifications);
        QAccessible::installUpdateHandler(mPrevious);
        gShown = nullptr;
    }
    // What a press on the cursor's square says: the square (pstrName) in its
    // new state, then the rest. On Qt 6.8 the square speaks for itself.
    static QStringList PressSaid(const QString& pstrName, const QStringList& pRest = {})
    {
        if constexpr (kSquareSpeaks) {
            QStringList said{pstrName};
            if (!pRest.isEmpty()) {
                said << pRest.join(QStringLiteral(". "));
            }
            return said;
        } else {
            return {(QStringList{pstrName.section(QStringLiteral(": "), 1)} + pRest).join(QStringLiteral(". "))};
        }
    }
    // The cursor's square in its new state, as Orca 48 reads it from Qt 6.8
    // where the game ends: before the ending, which alone Orca 43 hears.
    static QStringList SquareSaid(const QString& pstrName)
    {
        if constexpr (kSquareSpeaks) {
            return {pstrName};
        } else {
            return {};
        }
    }
    // The texts said since the last call.
    QStringList Announced() { return std::exchange(mShown, {}); }

    QAccessibleInterface* Table() const { return QAccessible::queryAccessibleInterface(form->Board()); }
    QString BoardDescription() const { return Table()->text(QAccessible::Description); }
    QAccessibleActionInterface* CellActions(int Index) const
    {
        const int intCols = form->Board()->Cols();
        return Table()->tableInterface()->cellAt((Index - 1) / intCols, (Index - 1) % intCols)->actionInterface();
    }
    // Runs the events an accessibility call left queued.
    static void Settle() { QApplication::processEvents(); }
};

TEST_F(ScreenReader, APressSaysHowManySquaresItOpenedAndHowTheGameEnded)
{
    // A 3 x 4 board, mines on 4 and 12: square 1 opens all but 4, 8 and 12.
    const struct {
        const char* Press;
        int Index;
        QStringList Words;
        QString Description;
    } cases[] = {
        {"a flood", 1, PressSaid("Fila 1, columna 1: vacía", {"Se descubrieron 9 casillas"}), "3 filas por 4 columnas"},
        {"one square", 3, PressSaid("Fila 1, columna 3: 1"), "3 filas por 4 columnas"},
        {"a mine", 4, SquareSaid("Fila 1, columna 4: mina") + QStringList{"Has descubierto una mina: has perdido"},
         "Has descubierto una mina: has perdido"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Press);
        form.reset();
        intNextMine = 0;
        Open(3, 4, {4, 12});
        EXPECT_EQ(BoardDescription(), "3 filas por 4 columnas");
        Announced();
        form->Board()->PressSquare(c.Index, MouseButton::Left);
        EXPECT_EQ(Announced(), c.Words);
        EXPECT_EQ(BoardDescription(), c.Description);
    }
}

TEST_F(ScreenReader, AWinSaysItsTimeAndTheBoardRemembersItUntilTheNext)
{
    Open(3, 4, {4, 12});
    form->Board()->PressSquare(1, MouseButton::Left);
    clock.intSeconds += 5;
    form->tmrTimer().setInterval(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->lblTime()->text() == "00:05"; }, 2000));
    Announced();
    form->Board()->PressSquare(8, MouseButton::Left);
    EXPECT_EQ(Announced(), PressSaid("Fila 2, columna 4: 2", {"Has ganado en 00:05"}));
    EXPECT_EQ(BoardDescription(), "Has ganado en 00:05");

    // A flood that wins says both.
    form->MakeBoard(3, 3, 1);
    EXPECT_EQ(BoardDescription(), "3 filas por 3 columnas");
    Announced();
    const int intMine = [&] {
        for (int i = 1; i <= 9; ++i) {
            if (Cell(i).Kind == "M") {
                return i;
            }
        }
        return 0;
    }();
    ASSERT_NE(intMine, 0);
    form->Board()->PressSquare(intMine == 1 ? 9 : 1, MouseButton::Left);
    const QString strWords = Announced().join(". ");
    EXPECT_TRUE(strWords.contains(QRegularExpression("(^|vacía. )Se descubrieron 8 casillas. Has ganado en 00:00$")))
        << strWords.toStdString();
}

TEST_F(ScreenReader, ACountdownThatRunsOutIsALoss)
{
    gblnCounterClock = true;
    gstrBestTimes[0] = "00:02";
    OpenLevel(0, {81});
    form->Board()->PressSquare(1, MouseButton::Right);
    form->Board()->PressSquare(1, MouseButton::Left); // a flag: the clock starts, nothing opens
    Announced();
    form->tmrTimer().setInterval(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->game().mblnGameOver(); }, 2000));
    EXPECT_EQ(Announced(),
              SquareSaid("Fila 1, columna 1: vacía, bandera errónea") + QStringList{"Se acabó el tiempo: has perdido"});
    EXPECT_EQ(BoardDescription(), "Se acabó el tiempo: has perdido");
}

// Every key on the board says what it did, and only that, in one short line.
TEST_F(ScreenReader, EveryKeySaysWhatItDid)
{
    // 3 x 3, mines on 2 and 9: 7 is empty, 4, 5 and 8 count.
    Open(3, 3, {2, 9});
    Announced();
    const struct {
        const char* What;
        std::vector<QKeyCombination> Keys;
        QStringList Words;
    } cases[] = {
        {"an arrow at the edge", {Qt::Key_Up}, {"Borde"}},
        {"a move", {Qt::Key_Right}, {}},
        {"Home at the row's start", {Qt::Key_Left, Qt::Key_Home}, {"Borde"}},
        {"a flag", {Qt::Key_Right, Qt::Key_M}, PressSaid("Fila 1, columna 2: bandera")},
        {"a question mark", {Qt::Key_M}, PressSaid("Fila 1, columna 2: interrogante")},
        {"no mark", {Qt::Key_M}, PressSaid("Fila 1, columna 2: cubierta")},
        {"a number", {Qt::Key_Down, Qt::Key_Space}, PressSaid("Fila 2, columna 2: 2")},
        {"a press on an open square", {Qt::Key_Space}, {"Sin efecto"}},
        {"a mark on an open square", {Qt::Key_M}, {"Sin efecto"}},
        {"the indicators", {Qt::Key_T}, {"Minas: 2. Tiempo: 00:00"}},
        {"a loss",
         {Qt::Key_Up, Qt::Key_Space},
         SquareSaid("Fila 1, columna 2: mina") + QStringList{"Has descubierto una mina: has perdido"}},
        {"a mark after the end", {Qt::Key_Down, Qt::Key_M}, {"Sin efecto"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        for (const QKeyCombination key : c.Keys) {
            Keys({key});
        }
        const QStringList words = Announced();
        EXPECT_EQ(words, c.Words);
        for (const QString& line : words) {
            EXPECT_LE(line.size(), 60) << line.toStdString();
        }
    }
}

TEST_F(ScreenReader, ANewBoardAndTheCountdownSwitchAreSaid)
{
    gstrBestTimes[0] = "01:40";
    OpenLevel(0, {81});
    Announced();
    form->mnuBoard_Click(2);
    EXPECT_EQ(Announced(), QStringList{"Experto: 16 por 30, 99 minas"});
    form->MakeBoard(5, 7, 1);
    EXPECT_EQ(Announced(), QStringList{"Experto: 5 por 7, una mina"});
    form->mnuBoard_Click(0);
    Announced();
    form->mnuCounterClock_Click();
    EXPECT_EQ(Announced(), QStringList{"Modo Contrarreloj activado: el reloj empieza en 01:40"});
    form->mnuCounterClock_Click();
    EXPECT_EQ(Announced(), QStringList{"Modo Contrarreloj desactivado: el reloj empieza en 00:00"});
}

TEST_F(ScreenReader, TheCountdownsLastTenSecondsAreSaidOnce)
{
    gblnCounterClock = true;
    gstrBestTimes[0] = "00:12";
    OpenLevel(0, {81});
    form->Board()->PressSquare(1, MouseButton::Right);
    form->Board()->PressSquare(1, MouseButton::Left); // a flag: the clock starts, nothing opens
    Announced();
    form->tmrTimer().setInterval(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->lblTime()->text() == "00:08"; }, 2000));
    form->tmrTimer().stop();
    EXPECT_EQ(Announced(), QStringList{"Quedan 10 segundos"});
}

TEST_F(ScreenReader, ACellsPressReturnsBeforeTheRecordDialogOpens)
{
    // Mines on the last ten squares of Principiante: square 1 opens the rest and wins.
    OpenLevel(0, {72});
    form->Board()->PressSquare(63, MouseButton::Left);
    DialogCloser closer;
    closer.Call([&] {
        CellActions(1)->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(Cell(1).Covered) << "the press ran inside the accessibility call";
    });
    EXPECT_TRUE(closer.WaitForADialog());
    EXPECT_EQ(closer.Titles, QStringList{"Mejores Tiempos"});
    EXPECT_FALSE(closer.blnOpenedInCall);
    EXPECT_TRUE(form->game().mblnGameWon());

    // A mark and a press wait their turn, in the order they came.
    form->MakeBoard(9, 9, 10);
    CellActions(6)->doAction(QAccessibleActionInterface::toggleAction());
    CellActions(6)->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Cell(6).Mark, "-1");
    Settle();
    EXPECT_EQ(Cell(6).Mark, "0");
    EXPECT_TRUE(Cell(6).Covered); // a flag takes no press
    EXPECT_TRUE(form->tmrTimer().isActive());
}

TEST_F(ScreenReader, APressQueuedForABoardThatIsGoneIsDropped)
{
    Open(3, 3, {9});
    CellActions(1)->doAction(QAccessibleActionInterface::pressAction());
    form->MakeBoard(3, 3, 1);
    Settle();
    EXPECT_TRUE(Cell(1).Covered);
    EXPECT_FALSE(form->game().mblnPlaying());
}

TEST_F(ScreenReader, TheBestTimesMenuItemReturnsBeforeItsDialogOpens)
{
    OpenLevel(0, {1});
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(form->mnuFile());
    ASSERT_NE(menu, nullptr);
    QAccessibleInterface* item = nullptr;
    for (int i = 0; i < menu->childCount(); ++i) {
        if (menu->child(i)->text(QAccessible::Name) == "Mejores Tiempos...") {
            item = menu->child(i);
        }
    }
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->actionInterface(), nullptr);
    DialogCloser closer;
    closer.Call([&] { item->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); });
    EXPECT_TRUE(closer.WaitForADialog());
    EXPECT_EQ(closer.Titles, QStringList{"Mejores Tiempos"});
    EXPECT_FALSE(closer.blnOpenedInCall);

    // Chosen twice before it opens, the dialog opens once.
    closer.Titles.clear();
    closer.Call([&] {
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    });
    EXPECT_TRUE(closer.WaitForADialog());
    QTest::qWait(50);
    EXPECT_EQ(closer.Titles, QStringList{"Mejores Tiempos"});
}

namespace {

// When a dialog shows.
class DialogShowSpy final : public QObject {
  public:
    explicit DialogShowSpy(QStringList& pTimeline) : mTimeline(pTimeline) {}

  protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (auto* dialog = qobject_cast<QDialog*>(pObject); dialog != nullptr && pEvent->type() == QEvent::Show) {
            mTimeline << dialog->windowTitle();
        }
        return false;
    }

  private:
    QStringList& mTimeline;
};

} // namespace

// A menu item that opens a dialog gives the board the focus back as the menu
// closes, before the dialog opens: a screen reader that takes a window's
// events before focus changes would speak the square after the dialog's
// title. The square is told once, when the dialog gives the focus back.
TEST_F(ScreenReader, AMenuItemThatOpensADialogTellsTheSquareOnlyAfterIt)
{
    OpenLevel(0, {1});
    // When the board tells a screen reader where the cursor is.
    QStringList timeline;
    form->Board()->CursorMoved = [&timeline, tell = form->Board()->CursorMoved] {
        timeline << QStringLiteral("square");
        tell();
    };
    DialogShowSpy shows(timeline);
    qApp->installEventFilter(&shows);
    DialogCloser closer;
    const struct {
        QMenu* Menu;
        Qt::Key Mnemonic;
        QString Title;
    } cases[] = {
        {form->mnuFile(), Qt::Key_T, "Mejores Tiempos"},
        {form->mnuFile(), Qt::Key_N, "Personalizar Tablero"}, // a new custom game asks for the board
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title.toStdString());
        if (c.Mnemonic == Qt::Key_N) {
            gintBoard = kLevelCustom;
        }
        timeline.clear();
        closer.Titles.clear();
        c.Menu->popup(form->mapToGlobal(QPoint(0, 0)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == c.Menu; }, 2000));
        QTest::keyClick(c.Menu, c.Mnemonic);
        ASSERT_TRUE(closer.WaitForADialog());
        ASSERT_TRUE(QTest::qWaitFor([&] { return timeline.size() >= 2; }, 2000)) << timeline.join(", ").toStdString();
        QTest::qWait(50);
        EXPECT_EQ(timeline.join(", ").toStdString(), (c.Title + ", square").toStdString());
        EXPECT_EQ(QApplication::focusWidget(), form->Board());
    }
    qApp->removeEventFilter(&shows);
}

// During a game «Nueva partida» asks first: the screen reader's call returns
// before the question opens, which then brings the new board.
TEST_F(ScreenReader, TheNewGameItemReturnsBeforeItsQuestion)
{
    OpenLevel(0, {2});
    form->Board()->PressSquare(1, MouseButton::Left); // a count: the game goes on
    ASSERT_TRUE(form->game().mblnPlaying());
    bool blnInCall = false;
    bool blnAskedInCall = false;
    int intAsked = 0;
    Seams().MsgBox = [&](const QString&, int, const QString&) {
        ++intAsked;
        blnAskedInCall = blnAskedInCall || blnInCall;
        return vbYes;
    };
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(form->mnuFile());
    ASSERT_NE(menu, nullptr);
    QAccessibleInterface* item = nullptr;
    for (int i = 0; i < menu->childCount(); ++i) {
        if (menu->child(i)->text(QAccessible::Name) == "Nueva partida") {
            item = menu->child(i);
        }
    }
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->actionInterface(), nullptr);
    blnInCall = true;
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    blnInCall = false;
    EXPECT_EQ(intAsked, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return intAsked == 1; }, 2000));
    EXPECT_FALSE(blnAskedInCall);
    EXPECT_FALSE(form->game().mblnPlaying());
    EXPECT_TRUE(Cell(1).Covered);
}

TEST_F(ScreenReader, RowsAndColumnsOutsideTheBoardHaveNoName)
{
    OpenLevel(0, {1});
    QAccessibleTableInterface* table = Table()->tableInterface();
    const struct {
        int Index;
        QString Row;
        QString Column;
    } cases[] = {
        {0, "Fila 1", "Columna 1"}, {8, "Fila 9", "Columna 9"}, {-1, "", ""}, {9, "", ""}, {100, "", ""},
        {INT_MAX, "", ""},          {INT_MIN, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Index);
        EXPECT_EQ(table->rowDescription(c.Index), c.Row);
        EXPECT_EQ(table->columnDescription(c.Index), c.Column);
    }
}

// Every dialog and question the window opens gives the keys back to the
// board when it closes, even when something took them meanwhile.
TEST_F(ScreenReader, EveryDialogGivesTheKeysBackToTheBoard)
{
    // Mines on the last ten squares: 63 shows a number, and 1 then wins.
    OpenLevel(0, {});
    const auto WhileOpenStealTheKeys = [this] {
        QTimer::singleShot(0, form.get(), [this] {
            form->menuBar()->setFocus(Qt::MenuBarFocusReason);
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                dialog->accept();
            }
        });
    };
    Seams().MsgBox = [this](const QString&, int, const QString&) {
        form->menuBar()->setFocus(Qt::MenuBarFocusReason);
        return intMessages++ == 0 ? vbNo : vbYes;
    };
    const auto KeysOnTheBoard = [this] {
        EXPECT_EQ(form->focusWidget(), form->Board());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        EXPECT_EQ(QApplication::focusWidget(), form->Board());
    };
    {
        SCOPED_TRACE("Mejores Tiempos");
        WhileOpenStealTheKeys();
        form->mnuBestTimes_Click();
        KeysOnTheBoard();
    }
    {
        SCOPED_TRACE("Acerca de");
        WhileOpenStealTheKeys();
        form->mnuAbout_Click();
        KeysOnTheBoard();
    }
    form->Board()->PressSquare(63, MouseButton::Left);
    {
        SCOPED_TRACE("the question, declined");
        form->mnuBoard_Click(0);
        EXPECT_TRUE(form->game().mblnPlaying());
        KeysOnTheBoard();
    }
    {
        SCOPED_TRACE("the question, accepted");
        intNextMine = 0;
        form->mnuBoard_Click(0);
        EXPECT_FALSE(form->game().mblnPlaying());
        KeysOnTheBoard();
    }
    EXPECT_EQ(intMessages, 2);
    form->Board()->PressSquare(63, MouseButton::Left);
    {
        SCOPED_TRACE("the record");
        WhileOpenStealTheKeys();
        form->Board()->PressSquare(1, MouseButton::Left);
        EXPECT_TRUE(form->game().mblnGameWon());
        KeysOnTheBoard();
    }
    {
        SCOPED_TRACE("Personalizar Tablero");
        WhileOpenStealTheKeys();
        form->mnuBoard_Click(4);
        KeysOnTheBoard();
    }
}
