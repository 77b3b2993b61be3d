#include "ui/common/ModalDialog.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

// Esc on an X keyboard: its scan code and its key symbol.
constexpr quint32 kEscScanCode = 9;
constexpr quint32 kEscKeySym = 0xff1b;
constexpr quint32 kEnterScanCode = 36;
constexpr quint32 kEnterKeySym = 0xff0d;

// Holds back every key from the keyboard that reaches a window, as Qt's
// screen-reader bridge does while it asks the AT-SPI registry, and sends a
// copy on to that window when answered: by then the window may be gone,
// and the copy with it.
class HeldKeys final : public QObject {
  public:
    HeldKeys() { qApp->installEventFilter(this); }

    // Sends on the first pintCount keys held, in order.
    void Answer(std::size_t pintCount)
    {
        for (std::size_t k = 0; k < pintCount && !mHeld.empty(); ++k) {
            auto [target, copy] = std::move(mHeld.front());
            mHeld.erase(mHeld.begin());
            if (target.isNull()) {
                ++mintLost;
                continue;
            }
            mPassed.insert(copy.get());
            QCoreApplication::postEvent(target, copy.release());
        }
    }

    // Keys answered after their window had gone.
    int Lost() const { return mintLost; }

  protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        const bool blnKey = pEvent->type() == QEvent::KeyPress || pEvent->type() == QEvent::KeyRelease;
        if (!blnKey || !pWatched->isWindowType() || mPassed.erase(pEvent) > 0) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(pEvent);
        mHeld.emplace_back(QPointer<QObject>(pWatched),
                           std::make_unique<QKeyEvent>(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                                       key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                                       key->isAutoRepeat()));
        return true;
    }

  private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>>> mHeld;
    std::set<const QEvent*> mPassed;
    int mintLost = 0;
};

// Esc from the keyboard (or sent by the program, with no scan code);
// pblnRepeat for the press and release pairs of a key held down.
void SendKey(QObject& pTarget, QEvent::Type pType, quint32 pintScanCode = kEscScanCode, bool pblnRepeat = false)
{
    QKeyEvent key(pType, Qt::Key_Escape, Qt::NoModifier, pintScanCode, kEscKeySym, 0, QString(), pblnRepeat);
    QCoreApplication::sendEvent(&pTarget, &key);
}

void SendEnter(QObject& pTarget)
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, kEnterScanCode, kEnterKeySym, 0);
    QCoreApplication::sendEvent(&pTarget, &key);
}

// A dialog with a text box that has the keys, as the game's dialogs open.
struct OpenDialog {
    QPointer<QDialog> dialog = new QDialog;
    QPointer<QLineEdit> field = new QLineEdit(dialog);

    OpenDialog() = default;
    OpenDialog(const OpenDialog&) = delete;
    OpenDialog& operator=(const OpenDialog&) = delete;
    // One that a test left waiting goes with the test.
    ~OpenDialog() { delete dialog; }

    // Runs the dialog with ExecAndDispose and returns its result; pWhileOpen
    // runs on it once it is shown and must close it.
    int Run(const std::function<void()>& pWhileOpen)
    {
        QTimer::singleShot(0, dialog, [this, pWhileOpen] {
            dialog->activateWindow();
            field->setFocus();
            pWhileOpen();
        });
        return ExecAndDispose(*dialog);
    }

    // Whether the dialog is still there once every event already posted,
    // deferred deletions included, has been delivered.
    bool StillThere() const
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !dialog.isNull();
    }
};

} // namespace

// Esc closes a dialog on its press, while its release waits for the
// registry: the dialog is hidden at once and stays until that release has
// reached it.
TEST(ExecAndDispose, TheKeyThatClosedADialogStillReachesIt)
{
    HeldKeys bridge;
    OpenDialog open;
    open.Run([&] {
        SendKey(*open.dialog->windowHandle(), QEvent::KeyPress);
        SendKey(*open.dialog->windowHandle(), QEvent::KeyRelease);
        bridge.Answer(1); // the press, which closes the dialog
    });
    ASSERT_TRUE(open.StillThere());
    EXPECT_FALSE(open.dialog->isVisible());
    bridge.Answer(1); // the release
    EXPECT_FALSE(open.StillThere());
    EXPECT_EQ(bridge.Lost(), 0);
}

// Esc held down: the release and press pairs of its repeats follow the
// press that closed the dialog, and only the last release lets it go.
TEST(ExecAndDispose, AKeyHeldDownHoldsTheDialogUntilItsLastRelease)
{
    HeldKeys bridge;
    OpenDialog open;
    open.Run([&] {
        QWindow& window = *open.dialog->windowHandle();
        SendKey(window, QEvent::KeyPress);
        SendKey(window, QEvent::KeyRelease, kEscScanCode, true);
        SendKey(window, QEvent::KeyPress, kEscScanCode, true);
        SendKey(window, QEvent::KeyRelease);
        bridge.Answer(1);
    });
    bridge.Answer(1);
    ASSERT_TRUE(open.StillThere());
    bridge.Answer(1);
    ASSERT_TRUE(open.StillThere());
    bridge.Answer(1);
    EXPECT_FALSE(open.StillThere());
    EXPECT_EQ(bridge.Lost(), 0);
}

// Closed by a click while a key for it still waits for the registry: the
// dialog stays until that key has reached it.
TEST(ExecAndDispose, AKeyStillOnItsWayHoldsTheDialog)
{
    HeldKeys bridge;
    OpenDialog open;
    open.Run([&] {
        SendKey(*open.dialog->windowHandle(), QEvent::KeyPress);
        SendKey(*open.dialog->windowHandle(), QEvent::KeyRelease);
        open.dialog->accept();
    });
    ASSERT_TRUE(open.StillThere());
    bridge.Answer(2);
    EXPECT_FALSE(open.StillThere());
    EXPECT_EQ(bridge.Lost(), 0);
}

// Counts the key presses that reach the objects it watches.
class PressCount final : public QObject {
  public:
    int intPresses = 0;

  protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        intPresses += pEvent->type() == QEvent::KeyPress ? 1 : 0;
        return false;
    }
};

// A key that reaches a dialog after it closed, as Enter right after the Esc
// that closed it, reaches none of its elements, as in a dialog already gone.
TEST(ExecAndDispose, AClosedDialogTakesNoMoreKeys)
{
    OpenDialog open;
    PressCount presses;
    open.dialog->installEventFilter(&presses);
    open.field->installEventFilter(&presses);
    open.Run([&] { SendKey(*open.dialog->windowHandle(), QEvent::KeyPress); });
    ASSERT_TRUE(open.StillThere());
    // The Esc that closed it reached the text box, and the dialog.
    ASSERT_EQ(presses.intPresses, 2);
    SendEnter(*open.dialog->windowHandle());
    EXPECT_EQ(presses.intPresses, 2);
}

// The key's release reached another window: the dialog had gone from the
// screen before it, and nothing else is on its way to it.
TEST(ExecAndDispose, AReleaseElsewhereLetsTheDialogGo)
{
    QWidget other;
    OpenDialog open;
    open.Run([&] {
        SendKey(*open.field, QEvent::KeyPress);
        open.dialog->reject();
    });
    ASSERT_TRUE(open.StillThere());
    SendKey(other, QEvent::KeyRelease);
    EXPECT_FALSE(open.StillThere());
}

// Closed with no key down (a click, a screen reader's action), or with a
// key the program sent itself, which has no release: gone before the
// dialog's caller goes on, as a dialog on the stack would be.
TEST(ExecAndDispose, ADialogClosedWithNoKeyDownGoesAtOnce)
{
    const struct {
        const char* name;
        std::function<void(OpenDialog&)> close;
    } cases[] = {
        {"a click", [](OpenDialog& pOpen) { pOpen.dialog->accept(); }},
        {"a press and its release",
         [](OpenDialog& pOpen) {
             SendKey(*pOpen.field, QEvent::KeyPress);
             SendKey(*pOpen.field, QEvent::KeyRelease);
             pOpen.dialog->accept();
         }},
        {"a key sent by the program",
         [](OpenDialog& pOpen) {
             SendKey(*pOpen.field, QEvent::KeyPress, 0);
             pOpen.dialog->accept();
         }},
    };
    for (const auto& c : cases) {
        OpenDialog open;
        open.Run([&] { c.close(open); });
        EXPECT_TRUE(open.dialog.isNull()) << c.name;
    }
}

// A release the registry keeps for a screen reader never comes: the
// dialog goes all the same, soon after it closed.
TEST(ExecAndDispose, AReleaseThatNeverComesHoldsTheDialogOnlyAWhile)
{
    HeldKeys bridge;
    OpenDialog open;
    open.Run([&] {
        SendKey(*open.dialog->windowHandle(), QEvent::KeyPress);
        bridge.Answer(1);
    });
    ASSERT_TRUE(open.StillThere());
    EXPECT_FALSE(open.dialog->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !open.StillThere(); }, 10000));
}
