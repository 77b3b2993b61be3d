#include "ui/common/Placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <cmath>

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

QRect AvailableArea(const QScreen& pScreen)
{
    const QRect area = pScreen.availableGeometry();
    if (!OnWayland() || area != pScreen.geometry()) {
        return area;
    }
    // Qt 6.4's Wayland plugin is told nothing of the desktop's panels: it
    // reports the whole output as available, and it binds xdg_wm_base at
    // version 2, so the bounds that version 4 compositors send with
    // xdg_toplevel.configure_bounds never reach it. The window then keeps
    // clear of panels of the usual sizes: weston's and GNOME's top bar are
    // 32 px, KDE Plasma's default panel 44 px, and Ubuntu's dock 64 px wide
    // at its default size. The compositor places the window, so where the
    // room lies on the output matters little.
    constexpr int kPanelHeight = 48;
    constexpr int kDockWidth = 64;
    return area.adjusted(kDockWidth / 2, kPanelHeight / 2, -kDockWidth / 2, -kPanelHeight / 2);
}

void KeepUnmaximised(QWidget& pWindow, const QEvent& pEvent)
{
    QWindow* handle = pWindow.windowHandle();
    if (OnWayland() && handle != nullptr) {
        // Qt 6.4's Wayland plugin bounds every size the compositor asks for
        // by the window's maximum, and a maximised window would keep its own
        // size. The window's widget keeps its fixed size; only the
        // compositor's window may be larger, for as long as it is maximised.
        const QSize unbounded(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (handle->maximumSize() != unbounded) {
            handle->setMaximumSize(unbounded);
        }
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
