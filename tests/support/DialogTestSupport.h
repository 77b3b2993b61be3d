#pragma once

#include "core/ConfigStore.h"
#include "core/Globals.h"
#include "tests/support/Fakes.h"
#include "tests/support/Message.h"
#include "ui/common/Toolkit.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A real main window (never shown) behind the dialogs, with the desktop's
// message boxes, beep and links scripted.
class DialogTest : public ::testing::Test {
  protected:
    MemoryStore store;
    FakeClock clock;
    std::unique_ptr<frmMain> form;
    bool blnModalActed = false;
    bool blnModalLeftOpen = false;
    std::vector<Message> messages;
    int intAnswer = vbOK;
    int intBeeps = 0;
    std::vector<QString> links;
    // Runs inside the message box seam, while the box would be open.
    std::function<void()> OnMessage;

    void SetUp() override
    {
        DefaultGlobals();
        Seams().MsgBox = [this](const QString& text, int style, const QString& title) {
            messages.push_back({text, style, title});
            if (OnMessage) {
                OnMessage();
            }
            return intAnswer;
        };
        Seams().Beep = [this] { ++intBeeps; };
        Seams().OpenLink = [this](const QString& target) { links.push_back(target); };
        form = std::make_unique<frmMain>(store, clock);
    }

    void TearDown() override
    {
        form.reset();
        Seams().MsgBox = nullptr;
        Seams().Beep = nullptr;
        Seams().OpenLink = nullptr;
    }

    // Posts pAct to run on the modal dialog that the next exec() puts up, once
    // it is the active window. A dialog still open after pAct is closed here
    // (and noted), so no test is left waiting for a person.
    void WhenModal(std::function<void(QDialog&)> pAct)
    {
        blnModalActed = false;
        blnModalLeftOpen = false;
        QTimer::singleShot(0, form.get(), [this, pAct = std::move(pAct)] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            [&] {
                ASSERT_NE(dialog, nullptr);
                // The offscreen platform does not activate what it shows.
                dialog->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
                blnModalActed = true;
                pAct(*dialog);
            }();
            if (dialog != nullptr && dialog->isVisible()) {
                blnModalLeftOpen = true;
                dialog->done(QDialog::Rejected);
            }
        });
    }

    // Opens the dialog with exec(), as the game does, with pAct run on it;
    // returns whether the dialog closed by itself.
    bool RunModal(QDialog& pDialog, const std::function<void()>& pAct)
    {
        WhenModal([&pDialog, &pAct](QDialog& pShown) {
            ASSERT_EQ(&pShown, &pDialog);
            pAct();
        });
        pDialog.exec();
        EXPECT_TRUE(blnModalActed);
        return !blnModalLeftOpen;
    }

    // What has the keys once the events already posted are delivered, as
    // they are before a player's next key: a text box selects its text right
    // after it takes the focus.
    static QWidget* Focused()
    {
        QApplication::processEvents();
        return QApplication::focusWidget();
    }
};
