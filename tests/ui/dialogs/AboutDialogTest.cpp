#include "tests/support/DialogTestSupport.h"
#include "ui/dialogs/frmAbout.h"
#include "ui/main/frmMain.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <memory>
#include <string>
#include <vector>

class AboutDialog : public DialogTest {};

TEST_F(AboutDialog, TheCaptionNamesTheMainWindow)
{
    frmAbout dlg(*form);
    EXPECT_EQ(dlg.windowTitle(), "Acerca de " + form->windowTitle());
    EXPECT_EQ(dlg.windowTitle(), "Acerca de ¡Trozanti! ¡Trozanti!");
}

TEST_F(AboutDialog, TabReachesTheLinksAfterAceptarTheDefault)
{
    frmAbout dlg(*form);
    EXPECT_FALSE(RunModal(dlg, [&] {
        EXPECT_EQ(Focused(), dlg.cmdActions(1));
        QTest::keyClick(Focused(), Qt::Key_Tab);
        EXPECT_EQ(Focused(), dlg.lblLinks(0));
        QTest::keyClick(Focused(), Qt::Key_Tab);
        EXPECT_EQ(Focused(), dlg.lblLinks(1));
        QTest::keyClick(Focused(), Qt::Key_Tab);
        EXPECT_EQ(Focused(), dlg.cmdActions(1));
        QTest::keyClick(Focused(), Qt::Key_Backtab);
        EXPECT_EQ(Focused(), dlg.lblLinks(1));
    }));
    EXPECT_EQ(dlg.cmdActions(1)->text(), "&Aceptar");
    EXPECT_TRUE(dlg.cmdActions(1)->isDefault());
    EXPECT_TRUE(links.empty());
}

TEST_F(AboutDialog, EnterOrSpaceOnALinkOpensItAndTheBoxStaysOpen)
{
    frmAbout dlg(*form);
    const QString strMail = "mailto:" + dlg.lblLinks(0)->text();
    const QString strWeb = dlg.lblLinks(1)->text();
    EXPECT_TRUE(RunModal(dlg, [&] {
        QTest::keyClick(Focused(), Qt::Key_Tab);
        QTest::keyClick(Focused(), Qt::Key_Return);
        EXPECT_EQ(links, (std::vector<QString>{strMail}));
        QTest::keyClick(Focused(), Qt::Key_Tab);
        QTest::keyClick(Focused(), Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(Focused(), Qt::Key_Space);
        EXPECT_EQ(links, (std::vector<QString>{strMail, strWeb, strWeb}));
        EXPECT_TRUE(dlg.isVisible());
        // Esc still presses "&Aceptar" from a link.
        QTest::keyClick(Focused(), Qt::Key_Escape);
    }));
}

TEST_F(AboutDialog, AScreenReaderSeesTheLinksAsLinksThatOpen)
{
    frmAbout dlg(*form);
    for (int k = 0; k < 2; ++k) {
        QAccessibleInterface* link = QAccessible::queryAccessibleInterface(dlg.lblLinks(k));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->role(), QAccessible::Link) << k;
        EXPECT_EQ(link->text(QAccessible::Name), dlg.lblLinks(k)->text()) << k;
        EXPECT_TRUE(link->state().focusable) << k;
        ASSERT_NE(link->actionInterface(), nullptr);
        EXPECT_TRUE(link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    EXPECT_EQ(links, (std::vector<QString>{"mailto:" + dlg.lblLinks(0)->text(), dlg.lblLinks(1)->text()}));
}

TEST_F(AboutDialog, EnterAndEscClose)
{
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } kCases[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Esc", Qt::Key_Escape, Qt::NoModifier},
    };
    for (const auto& c : kCases) {
        frmAbout dlg(*form);
        EXPECT_TRUE(RunModal(dlg, [&] { QTest::keyClick(Focused(), c.key, c.modifiers); })) << c.name;
        // Enter and Esc reach the dialog itself too, wherever the focus is.
        frmAbout other(*form);
        EXPECT_TRUE(RunModal(other, [&] { QTest::keyClick(&other, c.key, c.modifiers); })) << c.name;
    }
    EXPECT_TRUE(links.empty());
}

TEST_F(AboutDialog, ClickingALinkOpensItAndTheBoxStaysOpen)
{
    frmAbout dlg(*form);
    const QString strMail = dlg.lblLinks(0)->text();
    const QString strWeb = dlg.lblLinks(1)->text();
    ASSERT_TRUE(strMail.contains('@'));
    ASSERT_TRUE(strWeb.startsWith("http"));
    EXPECT_FALSE(RunModal(dlg, [&] {
        QTest::mouseClick(dlg.lblLinks(0), Qt::LeftButton);
        EXPECT_EQ(links, (std::vector<QString>{"mailto:" + strMail}));
        QTest::mouseClick(dlg.lblLinks(1), Qt::LeftButton);
        EXPECT_EQ(links, (std::vector<QString>{"mailto:" + strMail, strWeb}));
        // The pictures beside them do nothing.
        QTest::mouseClick(dlg.imgMail(), Qt::LeftButton);
        QTest::mouseClick(dlg.imgFacebook(), Qt::LeftButton);
        QTest::mouseClick(dlg.Image1(), Qt::LeftButton);
        EXPECT_EQ(links.size(), 2U);
    }));
}

TEST_F(AboutDialog, AReleaseOffTheLinkTakesTheClickBack)
{
    frmAbout dlg(*form);
    RunModal(dlg, [&] {
        QLabel* link = dlg.lblLinks(1);
        QTest::mousePress(link, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(link->width() + 20, 2));
        EXPECT_TRUE(links.empty());
        QTest::mouseClick(link, Qt::RightButton);
        EXPECT_TRUE(links.empty());
    });
}

TEST_F(AboutDialog, LinksLookLikePlainTextAndPointTheHand)
{
    frmAbout dlg(*form);
    for (int k = 0; k < 2; ++k) {
        QLabel* link = dlg.lblLinks(k);
        EXPECT_EQ(link->textFormat(), Qt::PlainText) << k;
        EXPECT_TRUE(link->font().bold()) << k;
        EXPECT_EQ(link->palette().color(QPalette::WindowText), dlg.palette().color(QPalette::WindowText)) << k;
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor) << k;
        EXPECT_GE(link->width(), link->fontMetrics().horizontalAdvance(link->text())) << k;
        EXPECT_LE(link->geometry().right(), dlg.width()) << k;
    }
}

TEST_F(AboutDialog, ThePicturesHaveTheirTooltips)
{
    frmAbout dlg(*form);
    EXPECT_EQ(dlg.imgMail()->toolTip(), "Enviar mail");
    EXPECT_EQ(dlg.imgFacebook()->toolTip(), "Visitar Fanpage");
    EXPECT_FALSE(dlg.Image1()->pixmap().isNull());
    EXPECT_FALSE(dlg.imgMail()->pixmap().isNull());
    EXPECT_FALSE(dlg.imgFacebook()->pixmap().isNull());
}

TEST_F(AboutDialog, OpensInTheMiddleOfTheScreenNotOfTheMainWindow)
{
    form->show();
    QApplication::processEvents();
    form->move(0, 0);
    const QPoint screenCentre = form->screen()->availableGeometry().center();
    ASSERT_GT((form->geometry().center() - screenCentre).manhattanLength(), 20);
    frmAbout dlg(*form);
    RunModal(dlg, [&] {
        const QPoint centre = dlg.screen()->availableGeometry().center();
        // The whole window, its frame included, is centred.
        const QPoint dialogCentre = dlg.frameGeometry().center();
        EXPECT_LE((dialogCentre - centre).manhattanLength(), 1);
    });
}

TEST_F(AboutDialog, TheMenuOpensIt)
{
    WhenModal([&](QDialog& shown) {
        EXPECT_NE(dynamic_cast<frmAbout*>(&shown), nullptr);
        QTest::keyClick(Focused(), Qt::Key_Return);
    });
    form->mnuAbout_Click();
    EXPECT_TRUE(blnModalActed);
    EXPECT_FALSE(blnModalLeftOpen);
}
