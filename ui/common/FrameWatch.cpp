#include "ui/common/FrameWatch.h"

#include "ui/common/Placement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* X11Connection()
{
    const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

struct FreeReply {
    void operator()(void* pReply) const { std::free(pReply); }
};

xcb_atom_t FrameExtentsAtom(xcb_connection_t* pConnection)
{
    static const xcb_atom_t kAtom = [pConnection] {
        constexpr const char* kName = "_NET_FRAME_EXTENTS";
        const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
            pConnection, xcb_intern_atom(pConnection, 0, static_cast<std::uint16_t>(std::strlen(kName)), kName),
            nullptr));
        return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }();
    return kAtom;
}

// Whether the window manager says that it declares each window's frame in
// _NET_FRAME_EXTENTS (openbox, mutter, KWin and xfwm do).
bool DeclaresFrames(xcb_connection_t* pConnection, xcb_atom_t pExtents)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(pConnection)).data;
    constexpr const char* kName = "_NET_SUPPORTED";
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> supported(xcb_intern_atom_reply(
        pConnection, xcb_intern_atom(pConnection, 1, static_cast<std::uint16_t>(std::strlen(kName)), kName), nullptr));
    if (screen == nullptr || supported == nullptr || supported->atom == XCB_ATOM_NONE) {
        return false;
    }
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        pConnection, xcb_get_property(pConnection, 0, screen->root, supported->atom, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (reply == nullptr || reply->type != XCB_ATOM_ATOM || reply->format != 32) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int intCount = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + intCount, pExtents) != atoms + intCount;
}

// The frame that an X11 window manager declares in _NET_FRAME_EXTENTS, read
// from the server: Qt's own copy is refreshed only by the window's next
// configure event, which need not follow the property.
bool ReadFrameExtents(xcb_connection_t* pConnection, xcb_window_t pWindow, QMargins& pFrame)
{
    const xcb_atom_t atom = FrameExtentsAtom(pConnection);
    if (atom == XCB_ATOM_NONE) {
        return false;
    }
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        pConnection, xcb_get_property(pConnection, 0, pWindow, atom, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (reply == nullptr || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 16) {
        return false;
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // left, right, top, bottom
    pFrame = QMargins(static_cast<int>(values[0]), static_cast<int>(values[2]), static_cast<int>(values[1]),
                      static_cast<int>(values[3]));
    return true;
}

// The window an X11 event that may bring a frame is about, or none.
xcb_window_t FrameEventWindow(const xcb_generic_event_t& pEvent)
{
    switch (pEvent.response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY:
        return reinterpret_cast<const xcb_property_notify_event_t&>(pEvent).window;
    case XCB_REPARENT_NOTIFY:
        return reinterpret_cast<const xcb_reparent_notify_event_t&>(pEvent).window;
    case XCB_CONFIGURE_NOTIFY:
        return reinterpret_cast<const xcb_configure_notify_event_t&>(pEvent).window;
    default:
        return XCB_WINDOW_NONE;
    }
}

} // namespace

QMargins FrameMargins(const QWidget& pWindow, bool* pblnKnown)
{
    QMargins frame;
    bool blnKnown = false;
    const QWindow* window = pWindow.windowHandle();
    if (window != nullptr && window->handle() != nullptr) {
        xcb_connection_t* connection = X11Connection();
        if (connection == nullptr) {
            // Qt knows the frame (its own decorations on Wayland, none
            // offscreen) once the window shows; on Wayland it is the one
            // seen before the first window.
            frame = window->frameMargins();
            blnKnown = window->isExposed();
            if (!blnKnown) {
                frame = WaylandFrame();
            }
        } else if (ReadFrameExtents(connection, static_cast<xcb_window_t>(window->winId()), frame)) {
            // The extents are in the screen's pixels; the window is placed in Qt's.
            frame = LogicalFrame(frame, window->devicePixelRatio());
            blnKnown = true;
        } else if (!DeclaresFrames(connection, FrameExtentsAtom(connection))) {
            // Qt measures the frame window the window manager put it into.
            // While the window's size changes that measure can come out
            // negative: the frame window still has the old size.
            frame = window->frameMargins();
            blnKnown =
                !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
            if (!blnKnown) {
                frame = QMargins();
            }
        }
        // Otherwise the window manager has not declared this window's frame yet.
    }
    if (pblnKnown != nullptr) {
        *pblnKnown = blnKnown;
    }
    return frame;
}

FrameWatch::FrameWatch(QWidget& pWindow, std::function<void()> pOnChange)
    : mWindow(pWindow), mOnChange(std::move(pOnChange))
{
    mWindow.installEventFilter(this);
    if (X11Connection() != nullptr) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
}

FrameWatch::~FrameWatch()
{
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

QMargins FrameWatch::Take()
{
    mTaken = FrameMargins(mWindow);
    return mTaken;
}

void FrameWatch::Expect()
{
    mblnLooking = true;
    LookSoon();
}

bool FrameWatch::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const QEvent::Type type = pEvent->type();
    if (pWatched == &mWindow && type == QEvent::Show) {
        // The platform window exists now; its exposure says when a frame drawn by Qt itself is there.
        if (mWatched == nullptr && mWindow.windowHandle() != nullptr) {
            mWatched = mWindow.windowHandle();
            mWatched->installEventFilter(this);
        }
        mblnLooking = true;
    }
    if (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize || type == QEvent::Expose) {
        LookSoon();
    }
    return false;
}

bool FrameWatch::nativeEventFilter(const QByteArray& pType, void* pMessage, qintptr* /*pResult*/)
{
    if (mblnLooking && pType == "xcb_generic_event_t" && mWindow.internalWinId() != 0 &&
        FrameEventWindow(*static_cast<const xcb_generic_event_t*>(pMessage)) == mWindow.internalWinId()) {
        LookSoon();
    }
    return false;
}

// Once Qt has handled the event at hand, so that the window's geometry is the new one.
void FrameWatch::LookSoon()
{
    if (!mblnLooking || mblnLookPosted) {
        return;
    }
    mblnLookPosted = true;
    const auto look = [this] { Look(); };
    QMetaObject::invokeMethod(this, look, Qt::QueuedConnection);
}

void FrameWatch::Look()
{
    mblnLookPosted = false;
    if (!mblnLooking || !mWindow.isVisible()) {
        return;
    }
    bool blnKnown = false;
    const QMargins frame = FrameMargins(mWindow, &blnKnown);
    if (!blnKnown) {
        return;
    }
    // The owner places the window by the new frame while it still counts as
    // unsettled: until then, where the window stands is the window
    // manager's doing, not the player's.
    if (frame != mTaken) {
        mOnChange();
    }
    mblnLooking = false;
}
