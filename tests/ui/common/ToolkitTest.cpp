#include "ui/common/Toolkit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

TEST(Toolkit, LinksOpenOnlyAMailAddressOrAWebPage)
{
    std::vector<QString> opened;
    Seams().OpenLink = [&](const QString& target) { opened.push_back(target); };
    const struct {
        const char* target;
        bool opens;
    } cases[] = {
        {"mailto:trozanti@example.org", true},
        {"https://example.org/trozanti", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"mailto:", false},
        {"https://", false},
        {"smb://server/share", false},
        {"", false},
        {"xterm -e sh", false},
        // A mail link names one address, and at most a subject and a body.
        {"mailto:trozanti@example.org?subject=Hola&body=Buen%20juego", true},
        {"mailto:trozanti@example.org?Subject=Hola", true},
        {"mailto:trozanti@example.org?attach=/etc/passwd", false},
        {"mailto:trozanti@example.org?subject=x&attachment=/etc/passwd", false},
        {"mailto:trozanti@example.org?%61ttach=/etc/passwd", false},
        {"mailto:trozanti@example.org?cc=otro@example.org", false},
        {"mailto:trozanti@example.org?subject=a&subject=b", false},
        {"mailto:trozanti@example.org,otro@example.org", false},
        {"mailto:?to=trozanti@example.org", false},
        {"mailto:trozanti@example.org#x", false},
    };
    for (const auto& c : cases) {
        opened.clear();
        EXPECT_EQ(ShellExecute(QString::fromUtf8(c.target)), c.opens) << c.target;
        EXPECT_EQ(opened.size(), c.opens ? 1U : 0U) << c.target;
    }
    Seams().OpenLink = nullptr;
}

TEST(Toolkit, TextBoxesSpeakSpanish)
{
    QLineEdit box(QStringLiteral("abc"));
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions()) {
        texts << action->text();
    }
    const QString all = texts.join(QLatin1Char('|'));
    EXPECT_TRUE(all.contains(QStringLiteral("Deshacer"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Pegar"))) << all.toStdString();
}

TEST(Toolkit, QtsOwnTextsComeInSpanishOnlyForSpanish)
{
    QTranslator spanish;
    ASSERT_TRUE(LoadQtTexts(spanish, Language::Spanish));
    EXPECT_EQ(spanish.translate("QLineEdit", "&Undo"), QStringLiteral("&Deshacer"));
    QTranslator english;
    EXPECT_FALSE(LoadQtTexts(english, Language::English));
    EXPECT_TRUE(english.isEmpty());
}

// The real message boxes, answered by clicking one of their buttons.
TEST(Toolkit, MessageBoxesHaveSpanishButtonsAndTheDesignedDefault)
{
    const struct {
        int style;
        QMessageBox::Icon icon;
        QStringList buttons;
        QString defaultButton;
        QString click;
        int answer;
    } cases[] = {
        {vbYesNoQuestion, QMessageBox::Question, {"&Sí", "&No"}, "&Sí", "&No", vbNo},
        {vbYesNoQuestion, QMessageBox::Question, {"&Sí", "&No"}, "&Sí", "&Sí", vbYes},
        {vbCritical, QMessageBox::Critical, {"Aceptar"}, "Aceptar", "Aceptar", vbOK},
    };
    for (const auto& c : cases) {
        bool blnSeen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            blnSeen = true;
            EXPECT_EQ(box->windowTitle(), "Título");
            EXPECT_EQ(box->text(), "Texto");
            EXPECT_EQ(box->icon(), c.icon);
            QStringList texts;
            QAbstractButton* target = nullptr;
            for (QAbstractButton* button : box->buttons()) {
                texts << button->text();
                if (button->text() == c.click) {
                    target = button;
                }
            }
            texts.sort();
            QStringList expected = c.buttons;
            expected.sort();
            EXPECT_EQ(texts, expected);
            ASSERT_NE(box->defaultButton(), nullptr);
            EXPECT_EQ(box->defaultButton()->text(), c.defaultButton);
            ASSERT_NE(target, nullptr);
            target->click();
        });
        EXPECT_EQ(MsgBox(QStringLiteral("Texto"), c.style, QStringLiteral("Título")), c.answer);
        EXPECT_TRUE(blnSeen);
    }
}

TEST(Toolkit, TheBeepGoesThroughItsSeam)
{
    int intBeeps = 0;
    Seams().Beep = [&] { ++intBeeps; };
    Beep();
    Beep();
    EXPECT_EQ(intBeeps, 2);
    Seams() = {};
}
