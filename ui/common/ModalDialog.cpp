#include "ui/common/ModalDialog.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <set>

namespace {

// Longer than the 100 ms the bridge waits for the registry, with room for
// a busy machine: a release held back longer than that has been lost anyway.
constexpr std::chrono::milliseconds kLongestWait{600};

// Watches every key pressed on its way to a dialog (to its window, or to it
// and its elements) until its release has reached a window: the dialog's,
// or another once the dialog has gone from the screen, and then the bridge
// has sent on every key it held before. Once the dialog has closed, deletes
// it as soon as none is left, or after kLongestWait at most (a key that the
// registry kept for a screen reader never comes back).
class DialogDisposer final : public QObject {
  public:
    explicit DialogDisposer(QDialog& pDialog) : QObject(&pDialog), mDialog(pDialog)
    {
        mtmrLongest.setSingleShot(true);
        mtmrLongest.setInterval(kLongestWait);
        connect(&mtmrLongest, &QTimer::timeout, this, [this] { mDialog.deleteLater(); });
        qApp->installEventFilter(this);
    }

    bool KeysOnTheWay() const { return !mKeysDown.empty(); }

    void DeleteOnceArrived()
    {
        mblnClosed = true;
        mtmrLongest.start();
    }

  protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() != QEvent::KeyPress && pEvent->type() != QEvent::KeyRelease) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(pEvent);
        auto* widget = qobject_cast<QWidget*>(pWatched);
        const bool blnAtDialog = pWatched == mDialog.windowHandle() ||
                                 (widget != nullptr && (widget == &mDialog || mDialog.isAncestorOf(widget)));
        // Only keys from the keyboard, which have a scan code: those that
        // the program sends itself (a Tab to move on) have no release. A key
        // reaching a window that is not a widget has not been delivered yet,
        // unless it is eaten here, below.
        if (key->nativeScanCode() != 0) {
            if (pEvent->type() == QEvent::KeyPress && blnAtDialog) {
                mKeysDown.insert(key->nativeScanCode());
            } else if (pEvent->type() == QEvent::KeyRelease && !key->isAutoRepeat() &&
                       (widget != nullptr || (mblnClosed && blnAtDialog))) {
                mKeysDown.erase(key->nativeScanCode());
            }
        }
        if (mblnClosed && mKeysDown.empty()) {
            mDialog.deleteLater();
        }
        // A closed dialog takes no more keys, as a deleted one would not;
        // eaten before the bridge sees them, they wait for no answer.
        return mblnClosed && blnAtDialog;
    }

  private:
    QDialog& mDialog;
    std::set<quint32> mKeysDown;
    bool mblnClosed = false;
    QTimer mtmrLongest;
};

} // namespace

int ExecAndDispose(QDialog& pDialog)
{
    auto* disposer = new DialogDisposer(pDialog);
    const int intResult = pDialog.exec();
    if (disposer->KeysOnTheWay()) {
        disposer->DeleteOnceArrived();
    } else {
        delete &pDialog;
    }
    return intResult;
}
