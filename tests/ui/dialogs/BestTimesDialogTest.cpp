#include "core/Globals.h"
#include "tests/support/DialogTestSupport.h"
#include "tests/support/Fakes.h"
#include "ui/common/Toolkit.h"
#include "ui/dialogs/frmBestTimes.h"
#include "ui/main/frmMain.h"

#include <QLabel>
#include <QPushButton>

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class BestTimesDialog : public DialogTest {
  protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        gstrBestTimes = {"01:02", "13:04", "45:06"};
        gstrBestNames = {"Ana", "Luis", "Íñigo"};
        // What the file says does not matter: the dialog shows memory.
        store.Values[{"BESTTIME", "Time0"}] = "59:59";
        store.Values[{"BESTTIME", "Name0"}] = "Otro";
    }

    static void ExpectRows(const frmBestTimes& dlg, const std::array<std::string, 3>& times,
                           const std::array<std::string, 3>& names)
    {
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(dlg.lblTimes(k)->text().toStdString(), times[static_cast<std::size_t>(k)]) << k;
            EXPECT_EQ(dlg.lblNames(k)->text().toStdString(), names[static_cast<std::size_t>(k)]) << k;
        }
    }
};

TEST_F(BestTimesDialog, ShowsTheRecordsInMemory)
{
    frmBestTimes dlg(*form);
    EXPECT_EQ(dlg.windowTitle(), "Mejores Tiempos");
    const char* kTitles[] = {"Principiante:", "Intermedio:", "Experto:"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(dlg.lblTitles(k)->text(), kTitles[k]);
    }
    ExpectRows(dlg, {"01:02", "13:04", "45:06"}, {"Ana", "Luis", "Íñigo"});
    EXPECT_EQ(dlg.cmdActions(0)->text(), "&Restablecer");
    EXPECT_EQ(dlg.cmdActions(1)->text(), "&Aceptar");
}

// A name or time from Config.ini is text, never markup to render.
TEST_F(BestTimesDialog, ShowsNamesAndTimesAsPlainText)
{
    gstrBestTimes = {"<i>01:02</i>", "13:04", "45:06"};
    gstrBestNames = {"<b>x</b>", "<img src=\"/etc/passwd\">", "a &amp; b"};
    frmBestTimes dlg(*form);
    ExpectRows(dlg, {"<i>01:02</i>", "13:04", "45:06"}, {"<b>x</b>", "<img src=\"/etc/passwd\">", "a &amp; b"});
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(dlg.lblTimes(k)->textFormat(), Qt::PlainText) << k;
        EXPECT_EQ(dlg.lblNames(k)->textFormat(), Qt::PlainText) << k;
    }
}

TEST_F(BestTimesDialog, EachOpeningReadsMemoryAfresh)
{
    {
        frmBestTimes dlg(*form);
        ExpectRows(dlg, {"01:02", "13:04", "45:06"}, {"Ana", "Luis", "Íñigo"});
    }
    gstrBestTimes[2] = "07:08";
    gstrBestNames[2] = "Zoe";
    frmBestTimes dlg(*form);
    ExpectRows(dlg, {"01:02", "13:04", "07:08"}, {"Ana", "Luis", "Zoe"});
}

TEST_F(BestTimesDialog, TimesAreRightAlignedAndTheWholeTimeFits)
{
    gstrBestTimes = {"60:00", "60:00", "60:00"};
    frmBestTimes dlg(*form);
    for (int k = 0; k < 3; ++k) {
        QLabel* time = dlg.lblTimes(k);
        EXPECT_TRUE(time->alignment() & Qt::AlignRight) << k;
        EXPECT_GE(time->width(), time->fontMetrics().horizontalAdvance(time->text())) << k;
        // The time ends before the name starts.
        EXPECT_LT(time->geometry().right(), dlg.lblNames(k)->x()) << k;
        EXPECT_TRUE(dlg.lblNames(k)->alignment() & Qt::AlignLeft) << k;
    }
}

TEST_F(BestTimesDialog, OpensOnAceptarAndTabGoesToRestablecer)
{
    frmBestTimes dlg(*form);
    EXPECT_FALSE(RunModal(dlg, [&] {
        EXPECT_EQ(Focused(), dlg.cmdActions(1));
        QTest::keyClick(Focused(), Qt::Key_Tab);
        EXPECT_EQ(Focused(), dlg.cmdActions(0));
        QTest::keyClick(Focused(), Qt::Key_Tab);
        EXPECT_EQ(Focused(), dlg.cmdActions(1));
        for (int k = 0; k < 2; ++k) {
            EXPECT_FALSE(dlg.cmdActions(k)->isDefault()) << k;
        }
    }));
}

TEST_F(BestTimesDialog, AceptarEnterAndEscClose)
{
    const struct {
        const char* name;
        std::function<void(frmBestTimes&)> act;
    } kCases[] = {
        {"Aceptar", [](frmBestTimes& dlg) { dlg.cmdActions(1)->click(); }},
        {"Enter on Aceptar", [](frmBestTimes&) { QTest::keyClick(Focused(), Qt::Key_Return); }},
        {"Esc", [](frmBestTimes&) { QTest::keyClick(Focused(), Qt::Key_Escape); }},
        {"Esc on Restablecer",
         [](frmBestTimes& dlg) {
             dlg.cmdActions(0)->setFocus();
             QTest::keyClick(dlg.cmdActions(0), Qt::Key_Escape);
         }},
    };
    for (const auto& c : kCases) {
        frmBestTimes dlg(*form);
        EXPECT_TRUE(RunModal(dlg, [&] { c.act(dlg); })) << c.name;
        EXPECT_TRUE(messages.empty()) << c.name;
        EXPECT_TRUE(store.Writes.empty()) << c.name;
    }
}

TEST_F(BestTimesDialog, ResetAnsweredNoChangesNothing)
{
    intAnswer = vbNo;
    frmBestTimes dlg(*form);
    EXPECT_FALSE(RunModal(dlg, [&] {
        dlg.cmdActions(0)->setFocus();
        QTest::keyClick(dlg.cmdActions(0), Qt::Key_Return);
    }));
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].text, "Se restablecerán los tiempos para todos los tableros");
    EXPECT_EQ(messages[0].style, 36);
    EXPECT_EQ(messages[0].title, "Confirmar Operación");
    EXPECT_TRUE(store.Writes.empty());
    ExpectRows(dlg, {"01:02", "13:04", "45:06"}, {"Ana", "Luis", "Íñigo"});
    EXPECT_EQ(gstrBestTimes, (std::array<std::string, 3>{"01:02", "13:04", "45:06"}));
    EXPECT_EQ(gstrBestNames, (std::array<std::string, 3>{"Ana", "Luis", "Íñigo"}));
}

TEST_F(BestTimesDialog, ResetAnsweredYesPutsEveryRecordBackAndStaysOpen)
{
    intAnswer = vbYes;
    frmBestTimes dlg(*form);
    EXPECT_FALSE(RunModal(dlg, [&] {
        dlg.cmdActions(0)->click();
        EXPECT_TRUE(dlg.isVisible());
        ExpectRows(dlg, {"60:00", "60:00", "60:00"}, {"Vesk", "Vesk", "Vesk"});
    }));
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(store.Writes,
              (std::vector<std::string>{"BESTTIME/Time0=60:00", "BESTTIME/Name0=Vesk", "BESTTIME/Time1=60:00",
                                        "BESTTIME/Name1=Vesk", "BESTTIME/Time2=60:00", "BESTTIME/Name2=Vesk"}));
    EXPECT_EQ(gstrBestTimes, (std::array<std::string, 3>{"60:00", "60:00", "60:00"}));
    EXPECT_EQ(gstrBestNames, (std::array<std::string, 3>{"Vesk", "Vesk", "Vesk"}));
}

TEST_F(BestTimesDialog, TheMenuOpensIt)
{
    WhenModal([&](QDialog& shown) {
        auto* dlg = dynamic_cast<frmBestTimes*>(&shown);
        ASSERT_NE(dlg, nullptr);
        ExpectRows(*dlg, {"01:02", "13:04", "45:06"}, {"Ana", "Luis", "Íñigo"});
        QTest::keyClick(Focused(), Qt::Key_Escape);
    });
    form->mnuBestTimes_Click();
    EXPECT_TRUE(blnModalActed);
    EXPECT_FALSE(blnModalLeftOpen);
}
