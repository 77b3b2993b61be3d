#include "core/Game.h"
#include "core/Globals.h"
#include "core/Levels.h"
#include "core/Startup.h"
#include "tests/support/DialogTestSupport.h"
#include "tests/support/Fakes.h"
#include "ui/dialogs/frmBestTimes.h"
#include "ui/dialogs/frmNewBestTime.h"
#include "ui/main/BoardView.h"
#include "ui/main/frmMain.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Types any text, letters beyond ASCII included, key by key.
void Type(QWidget* pTarget, const QString& pstrText)
{
    for (const QChar ch : pstrText) {
        const int intKey = ch.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, intKey, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(pTarget, &press);
        QKeyEvent release(QEvent::KeyRelease, intKey, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(pTarget, &release);
    }
}

} // namespace

class NewBestTimeDialog : public DialogTest {
  protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        gintBoard = kLevelIntermediate;
        form->MakeBoard(16, 16, 40);
        gstrBestTimes = {"01:00", "02:00", "03:00"};
        gstrBestNames = {"Ana", "Luis", "Eva"};
    }
};

TEST_F(NewBestTimeDialog, ThePromptNamesTheLevelAsItsMenuReads)
{
    frmNewBestTime dlg(*form);
    EXPECT_EQ(dlg.lblTitles(0)->text(), "¡Has obtenido el mejor tiempo en el nivel Intermedio! Ingresa tu nombre:");
    EXPECT_EQ(dlg.windowTitle(), "Mejores Tiempos");
}

TEST_F(NewBestTimeDialog, AScreenReaderNamesTheNameBoxByItsQuestion)
{
    frmNewBestTime dlg(*form);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(dlg.txtName());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(QAccessible::Name), "¡Has obtenido el mejor tiempo en el nivel Intermedio! Ingresa tu nombre:");
    const auto labels = box->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->object(), dlg.lblTitles(0));
}

TEST_F(NewBestTimeDialog, EachLevelIsNamedWithoutItsAccessKey)
{
    for (std::int16_t k = kLevelBeginner; k <= kLevelExpert; ++k) {
        gintBoard = k;
        const QString strCaption = form->mnuBoard(k)->text();
        ASSERT_TRUE(strCaption.contains('&')) << k;
        QString strLevel = strCaption;
        strLevel.remove('&');
        frmNewBestTime dlg(*form);
        EXPECT_EQ(dlg.lblTitles(0)->text(),
                  "¡Has obtenido el mejor tiempo en el nivel " + strLevel + "! Ingresa tu nombre:")
            << k;
    }
}

TEST_F(NewBestTimeDialog, ThePromptWrapsOntoTwoLinesInsideItsLabel)
{
    frmNewBestTime dlg(*form);
    QLabel* label = dlg.lblTitles(0);
    EXPECT_TRUE(label->wordWrap());
    EXPECT_GT(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    EXPECT_LE(label->heightForWidth(label->width()), label->height());
    EXPECT_TRUE(label->alignment() & Qt::AlignLeft);
}

TEST_F(NewBestTimeDialog, OpensOnTheEmptyName)
{
    frmNewBestTime dlg(*form);
    EXPECT_FALSE(RunModal(dlg, [&] {
        EXPECT_EQ(Focused(), dlg.txtName());
        EXPECT_TRUE(dlg.txtName()->text().isEmpty());
        QTest::keyClick(Focused(), Qt::Key_Tab);
        EXPECT_EQ(Focused(), dlg.cmdActions(1));
        QTest::keyClick(Focused(), Qt::Key_Tab);
        EXPECT_EQ(Focused(), dlg.txtName());
    }));
    EXPECT_EQ(dlg.cmdActions(1)->text(), "&Aceptar");
    EXPECT_FALSE(dlg.cmdActions(1)->isDefault());
    EXPECT_FALSE(dlg.cmdActions(1)->autoDefault());
}

TEST_F(NewBestTimeDialog, AnEleventhCharacterIsNotTaken)
{
    frmNewBestTime dlg(*form);
    QTest::keyClicks(dlg.txtName(), "Maximiliano");
    EXPECT_EQ(dlg.txtName()->text(), "Maximilian");
}

// Ten whole characters, however many UTF-16 units they take: an emoji is
// kept or refused, never cut in half.
TEST_F(NewBestTimeDialog, TenWholeCharactersAreStoredAsTyped)
{
    const struct {
        const char* name;
        const char* before; // already in the box, cursor at the end
        int cursor;         // where the paste goes
        const char* pasted;
        const char* stored;
    } kCases[] = {
        {"emoji as the tenth", "", 0, "123456789\U0001F600", "123456789\U0001F600"},
        {"emoji as the eleventh", "", 0, "1234567890\U0001F600", "1234567890"},
        {"two emoji fit", "", 0, "12345678\U0001F600\U0001F600x", "12345678\U0001F600\U0001F600"},
        {"into a full box", "abcdefghij", 2, "XY", "abcdefghij"},
        {"into a nearly full box", "abcdefgh", 2, "\U0001F600XY", "ab\U0001F600Xcdefgh"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        store.Values.clear();
        frmNewBestTime dlg(*form);
        dlg.txtName()->setText(QString::fromUtf8(c.before));
        dlg.txtName()->setCursorPosition(c.cursor);
        dlg.txtName()->insert(QString::fromUtf8(c.pasted));
        EXPECT_EQ(dlg.txtName()->text().toStdString(), c.stored);
        EXPECT_TRUE(RunModal(dlg, [&] { dlg.cmdActions(1)->click(); }));
        EXPECT_EQ(gstrBestNames[1], c.stored);
        EXPECT_EQ(store.Values[std::make_pair(std::string("BESTTIME"), std::string("Name1"))], c.stored);
    }
    // Typed key by key, an emoji after ten characters is not taken.
    frmNewBestTime dlg(*form);
    QTest::keyClicks(dlg.txtName(), "0123456789");
    Type(dlg.txtName(), QString::fromUtf8("\U0001F600"));
    EXPECT_EQ(dlg.txtName()->text(), "0123456789");
}

TEST_F(NewBestTimeDialog, EnterInTheNameMovesToAceptarWithoutStoring)
{
    frmNewBestTime dlg(*form);
    EXPECT_TRUE(RunModal(dlg, [&] {
        QTest::keyClicks(dlg.txtName(), "Zoe");
        QTest::keyClick(Focused(), Qt::Key_Return);
        EXPECT_EQ(Focused(), dlg.cmdActions(1));
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.txtName()->text(), "Zoe");
        EXPECT_TRUE(store.Writes.empty());
        QTest::keyClick(Focused(), Qt::Key_Return);
    }));
    EXPECT_EQ(gstrBestNames[1], "Zoe");
}

TEST_F(NewBestTimeDialog, TheNameIsStoredAsTypedWithTheRecordTime)
{
    const std::string strTime = form->game().RecordTimeText();
    ASSERT_FALSE(strTime.empty());
    const struct {
        const char* typed;
        std::string stored;
    } kCases[] = {
        {"Ana", "Ana"},
        {"  Íñigo  ", "  Íñigo  "},
        {"", ""},
    };
    for (const auto& c : kCases) {
        // A record as fast as the file's is not written, so each case starts
        // from a file without one.
        store.Values.clear();
        store.Writes.clear();
        frmNewBestTime dlg(*form);
        EXPECT_TRUE(RunModal(dlg, [&] {
            Type(dlg.txtName(), QString::fromUtf8(c.typed));
            dlg.cmdActions(1)->click();
        })) << c.typed;
        EXPECT_EQ(store.Writes, (std::vector<std::string>{"BESTTIME/Time1=" + strTime, "BESTTIME/Name1=" + c.stored}))
            << c.typed;
        EXPECT_EQ(gstrBestTimes[1], strTime) << c.typed;
        EXPECT_EQ(gstrBestNames[1], c.stored) << c.typed;
        // The other levels keep their records.
        EXPECT_EQ(gstrBestNames[0], "Ana");
        EXPECT_EQ(gstrBestNames[2], "Eva");
    }
}

// Another copy of the game stored a time as fast or faster since this one
// started: the file keeps it, and so does what Mejores Tiempos shows.
TEST_F(NewBestTimeDialog, AFasterTimeInTheFileStandsInMemoryToo)
{
    store.Values[{"BESTTIME", "Time1"}] = "00:00";
    store.Values[{"BESTTIME", "Name1"}] = "Bea";
    store.Writes.clear();
    frmNewBestTime dlg(*form);
    EXPECT_TRUE(RunModal(dlg, [&] {
        QTest::keyClicks(dlg.txtName(), "Zoe");
        dlg.cmdActions(1)->click();
    }));
    EXPECT_TRUE(store.Writes.empty());
    EXPECT_EQ(gstrBestTimes[1], "00:00");
    EXPECT_EQ(gstrBestNames[1], "Bea");
}

TEST_F(NewBestTimeDialog, EscStoresTheRecordButTheCloseBoxDoesNot)
{
    const struct {
        const char* name;
        std::function<void(frmNewBestTime&)> act;
        bool blnStores;
    } kCases[] = {
        {"Esc in the name", [](frmNewBestTime&) { QTest::keyClick(Focused(), Qt::Key_Escape); }, true},
        {"Esc on Aceptar",
         [](frmNewBestTime& dlg) {
             dlg.cmdActions(1)->setFocus();
             QTest::keyClick(dlg.cmdActions(1), Qt::Key_Escape);
         },
         true},
        {"Enter on Aceptar",
         [](frmNewBestTime& dlg) {
             dlg.cmdActions(1)->setFocus();
             QTest::keyClick(dlg.cmdActions(1), Qt::Key_Return);
         },
         true},
        {"close box", [](frmNewBestTime& dlg) { dlg.windowHandle()->close(); }, false},
    };
    for (const auto& c : kCases) {
        gstrBestTimes[1] = "02:00";
        gstrBestNames[1] = "Luis";
        store.Values.clear();
        store.Writes.clear();
        frmNewBestTime dlg(*form);
        EXPECT_TRUE(RunModal(dlg, [&] {
            QTest::keyClicks(dlg.txtName(), "Zoe");
            c.act(dlg);
        })) << c.name;
        if (c.blnStores) {
            EXPECT_EQ(store.Writes.size(), 2U) << c.name;
            EXPECT_EQ(gstrBestNames[1], "Zoe") << c.name;
            EXPECT_EQ(gstrBestTimes[1], form->game().RecordTimeText()) << c.name;
        } else {
            EXPECT_TRUE(store.Writes.empty()) << c.name;
            EXPECT_EQ(gstrBestTimes[1], "02:00") << c.name;
            EXPECT_EQ(gstrBestNames[1], "Luis") << c.name;
        }
    }
}

TEST_F(NewBestTimeDialog, FocusComingBackSelectsTheName)
{
    frmNewBestTime dlg(*form);
    RunModal(dlg, [&] {
        QTest::keyClicks(dlg.txtName(), "Zoe");
        QTest::keyClick(Focused(), Qt::Key_Tab);
        QTest::keyClick(Focused(), Qt::Key_Tab);
        ASSERT_EQ(Focused(), dlg.txtName());
        EXPECT_EQ(dlg.txtName()->selectedText(), "Zoe");
        QTest::keyClicks(Focused(), "Ana");
        EXPECT_EQ(dlg.txtName()->text(), "Ana");
    });
}

// The whole way of an Experto record: the level's item builds its board, a
// win on it asks for the name, the file takes time and name under Experto's
// keys, and a new start reads them back where Mejores Tiempos shows them.
TEST_F(NewBestTimeDialog, AnExpertoRecordIsTakenAndReadBack)
{
    // Mines on the first 99 squares: rows 1 to 3 and the start of row 4, so
    // that a press on the last square opens every other one.
    int intNext = 0;
    form = std::make_unique<frmMain>(store, clock, [&intNext](std::int32_t, std::int32_t) { return ++intNext; });
    form->mnuBoard(kLevelExpert)->trigger();
    QApplication::processEvents();
    ASSERT_EQ(form->game().SquareCount(), 16 * 30);
    ASSERT_EQ(gintBoard, kLevelExpert);
    store.Writes.clear();

    QString strPrompt;
    WhenModal([&](QDialog& pShown) {
        auto& dlg = dynamic_cast<frmNewBestTime&>(pShown);
        strPrompt = dlg.lblTitles(0)->text();
        Type(dlg.txtName(), QStringLiteral("Íñigo"));
        dlg.cmdActions(1)->click();
    });
    QTest::mouseClick(form->Board(), Qt::LeftButton, {}, form->Board()->SquareRect(16 * 30).center());
    ASSERT_TRUE(form->game().mblnGameWon());
    EXPECT_TRUE(blnModalActed);
    EXPECT_FALSE(blnModalLeftOpen);
    EXPECT_EQ(strPrompt, "¡Has obtenido el mejor tiempo en el nivel Experto! Ingresa tu nombre:");
    EXPECT_EQ(store.Writes, (std::vector<std::string>{"BESTTIME/Time2=00:00", "BESTTIME/Name2=Íñigo"}));

    // A new start of the game, from the file alone.
    DefaultGlobals();
    ReadSettings(store);
    EXPECT_EQ(gstrBestTimes, (std::array<std::string, kLevels.size()>{"60:00", "60:00", "00:00"}));
    EXPECT_EQ(gstrBestNames, (std::array<std::string, kLevels.size()>{"Vesk", "Vesk", "Íñigo"}));
    frmBestTimes times(*form);
    EXPECT_EQ(times.lblTitles(2)->text(), "Experto:");
    EXPECT_EQ(times.lblTimes(2)->text(), "00:00");
    EXPECT_EQ(times.lblNames(2)->text(), "Íñigo");
}
