#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>

#include <functional>

class QWidget;
class QWindow;

// Tells a top-level window when the window manager's frame around it
// becomes known, so that it can place itself again, frame included. It looks
// only while the frame may still be on its way: from the window's showing,
// and from a resize the program makes, until the frame is first seen. The
// looks follow the events that bring a frame (the window's own and, on X11,
// the window manager's reparenting and its _NET_FRAME_EXTENTS), so no timer
// runs, and nothing the player does later moves the window.
class FrameWatch final : public QObject, private QAbstractNativeEventFilter {
  public:
    FrameWatch(QWidget& pWindow, std::function<void()> pOnChange);
    ~FrameWatch() override;
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    // The frame as the window is placed with it now; a change is measured against it.
    QMargins Take();
    // The program resized the window: look for its frame again.
    void Expect();
    // Whether the frame has been seen since the window was shown or last
    // resized, and the window placed by it.
    bool Settled() const { return !mblnLooking; }

  protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

  private:
    bool nativeEventFilter(const QByteArray& pType, void* pMessage, qintptr* pResult) override;
    void LookSoon();
    void Look();

    QWidget& mWindow;
    std::function<void()> mOnChange;
    QMargins mTaken;
    QWindow* mWatched = nullptr;
    bool mblnLooking = true;
    bool mblnLookPosted = false;
};

// The frame around a top-level window as the window manager reports it now,
// and whether it has reported one yet.
QMargins FrameMargins(const QWidget& pWindow, bool* pblnKnown = nullptr);
