#include "ui/common/Placement.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <optional>

QMargins LogicalFrame(const QMargins& pDeviceFrame, double pdblRatio)
{
    const auto Cover = [pdblRatio](int pintDevice) {
        // A hair's tolerance, so that 3 device pixels at 300 % stay 1.
        return static_cast<int>(std::ceil(pintDevice / pdblRatio - 1e-9));
    };
    return {Cover(pDeviceFrame.left()), Cover(pDeviceFrame.top()), Cover(pDeviceFrame.right()),
            Cover(pDeviceFrame.bottom())};
}

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

namespace {

// The size a Wayland compositor gives a maximised window, once asked, and
// the frame Qt drew around that window.
std::optional<QSize> gWorkArea;
QMargins gWaylandFrame;

// A window that asks to be maximised and is never drawn. A Wayland surface
// shows only once it has a buffer, which this one never gets: it is never
// mapped, and nothing of it appears, yet the compositor answers its request
// with the size of the work area, as every compositor that maximises does.
class WorkAreaProbe final : public QWindow {
  public:
    explicit WorkAreaProbe(QEventLoop& pLoop) : mLoop(pLoop) {}

    std::optional<QSize> Answer; // frame included

  protected:
    bool event(QEvent* pEvent) override
    {
        // Qt reports a configure's state before its size: the size that
        // follows a maximised state is the work area.
        if (pEvent->type() == QEvent::WindowStateChange && pEvent->spontaneous()) {
            mblnMaximised = windowStates().testFlag(Qt::WindowMaximized);
        }
        if ((pEvent->type() == QEvent::Resize || pEvent->type() == QEvent::Expose) && mblnMaximised &&
            !size().isEmpty()) {
            Answer = frameGeometry().size();
            mLoop.quit();
        }
        return QWindow::event(pEvent);
    }

  private:
    QEventLoop& mLoop;
    bool mblnMaximised = false;
};

} // namespace

void LearnWorkArea()
{
    if (!OnWayland()) {
        return;
    }
    // QScreen::availableGeometry() on Wayland is the whole output (Qt 6.4
    // and 6.8 alike), and xdg_toplevel.configure_bounds, which GNOME's
    // mutter and KDE's KWin send, never reaches the program: Qt 6.4 binds
    // xdg_wm_base at version 2, below it, and Qt 6.8 only trims a window's
    // own size to the bounds, with no public API to read them; weston (10
    // and 14) sends none. What every stacking compositor tells is the size
    // of a maximised window: the output less its panels, on the output where
    // a new window opens. Asked once: a panel moved later counts from the
    // next start.
    QEventLoop loop;
    WorkAreaProbe probe(loop);
    // Not frameless: it carries the frame Qt draws where the compositor
    // draws none, which the main window is given before it first shows.
    probe.resize(1, 1);
    probe.show();
    // After show(): Qt 6.4 sends no state asked for earlier. The request
    // then follows the first commit, which has no buffer either.
    probe.setWindowState(Qt::WindowMaximized);
    // The answer takes one round trip, a millisecond. A compositor that
    // never maximises (a tiling one, whose windows fill their tile anyway)
    // answers with no maximised state, which tells nothing: it leaves the
    // margins below, and costs this long once at start-up.
    constexpr int kGiveUpMs = 500;
    QTimer::singleShot(kGiveUpMs, &loop, &QEventLoop::quit);
    // No window of the game is there to take input yet.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    gWorkArea = probe.Answer;
    if (gWorkArea) {
        gWaylandFrame = probe.frameMargins();
    }
}

QMargins WaylandFrame()
{
    return gWaylandFrame;
}

QRect AvailableArea(const QScreen& pScreen)
{
    const QRect area = pScreen.availableGeometry();
    if (!OnWayland() || area != pScreen.geometry()) {
        return area;
    }
    // The compositor places the window, so where the room lies on the
    // output matters little: only its size.
    if (gWorkArea) {
        return QRect(area.topLeft(), gWorkArea->boundedTo(area.size()));
    }
    // A compositor that maximises nothing: the window keeps clear of panels of
    // the usual sizes. weston's and GNOME's top bar are 32 px, KDE Plasma's
    // default panel 44 px, and Ubuntu's dock 64 px wide at its default size.
    constexpr int kPanelHeight = 48;
    constexpr int kDockWidth = 64;
    return area.adjusted(kDockWidth / 2, kPanelHeight / 2, -kDockWidth / 2, -kPanelHeight / 2);
}

void LetMaximise(QWidget& pWindow)
{
    QWindow* handle = pWindow.windowHandle();
    if (!OnWayland() || handle == nullptr) {
        return;
    }
    // Qt 6.4's Wayland plugin bounds every size the compositor asks for by
    // the window's maximum, and a maximised window would keep its own size.
    // The window's widget keeps its fixed size; only the compositor's window
    // may be larger, for as long as it is maximised.
    const QSize unbounded(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (handle->maximumSize() != unbounded) {
        handle->setMaximumSize(unbounded);
    }
}

void KeepUnmaximised(QWidget& pWindow, const QEvent& pEvent)
{
    LetMaximise(pWindow);
    if (OnWayland() && pWindow.windowHandle() != nullptr) {
        // Grown by the player's drag on an edge, which nothing bounds now: back to its own size.
        if (pEvent.type() == QEvent::Resize &&
            !(pWindow.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
            pWindow.size() != pWindow.size().boundedTo(pWindow.maximumSize())) {
            QMetaObject::invokeMethod(
                &pWindow, [&pWindow] { pWindow.resize(pWindow.size().boundedTo(pWindow.maximumSize())); },
                Qt::QueuedConnection);
        }
    }
    if (pEvent.type() != QEvent::WindowStateChange || !pWindow.windowState().testFlag(Qt::WindowMaximized)) {
        return;
    }
    // Once the change is over: undone from inside it, Qt would take it for the state that stands.
    QMetaObject::invokeMethod(
        &pWindow, [&pWindow] { pWindow.setWindowState(pWindow.windowState() & ~Qt::WindowMaximized); },
        Qt::QueuedConnection);
}
