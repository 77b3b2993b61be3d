#pragma once

#include <QMargins>
#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

// Tells a top-level window when the window manager's frame around it changes,
// so that it can place itself again, frame included. On X11 the frame may
// arrive after the window is shown with no event reaching the widget, so
// after each move or resize of the window the frame is looked at again for a
// while, not only once.
class FrameWatch final : public QObject {
  public:
    FrameWatch(QWidget& pWindow, std::function<void()> pOnChange);

    // The frame as the window is placed with it now; later changes are
    // measured against it.
    QMargins Take();
    // The window moved or was resized: look at its frame once the event is
    // over, and again every 100 ms for two seconds.
    void Notify();

  private:
    QMargins Margins() const;
    void Look();

    QWidget& mWindow;
    std::function<void()> mOnChange;
    QMargins mTaken;
    QTimer mTimer;
    int mintLooksLeft = 0;
};
