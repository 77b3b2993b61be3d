#include "ui/common/FrameWatch.h"

#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

constexpr int kLookEveryMs = 100;
constexpr int kLooks = 20;

} // namespace

FrameWatch::FrameWatch(QWidget& pWindow, std::function<void()> pOnChange)
    : mWindow(pWindow), mOnChange(std::move(pOnChange))
{
    mTimer.setInterval(kLookEveryMs);
    connect(&mTimer, &QTimer::timeout, this, [this] {
        if (--mintLooksLeft <= 0) {
            mTimer.stop();
        }
        Look();
    });
}

QMargins FrameWatch::Take()
{
    mTaken = Margins();
    return mTaken;
}

void FrameWatch::Notify()
{
    mintLooksLeft = kLooks;
    if (!mTimer.isActive()) {
        mTimer.start();
    }
    QTimer::singleShot(0, this, [this] { Look(); });
}

// Asked of the platform window itself: the widget's frame geometry can still
// hold an old size while its geometry holds the new one.
QMargins FrameWatch::Margins() const
{
    const QWindow* window = mWindow.windowHandle();
    return window != nullptr ? window->frameMargins() : QMargins();
}

void FrameWatch::Look()
{
    if (mWindow.isVisible() && Margins() != mTaken) {
        mOnChange();
    }
}
