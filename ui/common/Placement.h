#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <algorithm>

class QScreen;

// Whether Qt runs as a native Wayland client, where the compositor, not the
// program, places each window.
bool OnWayland();

// The part of pScreen that a window may cover without hiding under the
// desktop's panels.
QRect AvailableArea(const QScreen& pScreen);

// On Wayland, before the first window shows: asks the compositor for the
// size it gives a maximised window, its work area, which AvailableArea
// uses from then on. Elsewhere the screen tells it, and this does nothing.
void LearnWorkArea();

// The frame Qt draws around a window on Wayland, as it drew it then: none
// where the compositor draws the frames, or nothing known.
QMargins WaylandFrame();

// For a window of fixed size, from its event(): a request to maximise it,
// which a title bar may offer anyway (Qt's own does on Wayland), is
// answered by staying as it is, as X11's window managers do. On Wayland the
// window first takes the size the compositor gives a maximised window, as
// the protocol demands: the compositor ends a client whose maximised window
// keeps another size.
void KeepUnmaximised(QWidget& pWindow, const QEvent& pEvent);

// The part of that which a window that has just taken a new fixed size
// calls at once: on Wayland its maximum, which its layout has just set
// again, no longer bounds the compositor's window. A maximise the compositor
// has already answered can be applied before the window's next event.
void LetMaximise(QWidget& pWindow);

// A frame measured in device pixels, in the whole logical pixels that cover
// it: at 300 % a 1-px border is a third of a logical pixel, and rounding it
// to none would let the border run one device pixel past the screen.
QMargins LogicalFrame(const QMargins& pDeviceFrame, double pdblRatio);

// Where a window of pOuter size (its frame included) goes: centred on
// pTarget, then moved as little as needed to lie inside pArea, the screen's
// available area. One too large for the area starts at its top-left corner,
// so that its title bar and menus stay reachable.
constexpr QPoint PlaceCentred(const QRect& pTarget, const QSize& pOuter, const QRect& pArea)
{
    const auto Along = [](int pintStart, int pintLength, int pintAreaStart, int pintAreaLength, int pintOuter) {
        const int intCentred = pintStart + (pintLength - pintOuter) / 2;
        return std::max(pintAreaStart, std::min(intCentred, pintAreaStart + pintAreaLength - pintOuter));
    };
    return {Along(pTarget.x(), pTarget.width(), pArea.x(), pArea.width(), pOuter.width()),
            Along(pTarget.y(), pTarget.height(), pArea.y(), pArea.height(), pOuter.height())};
}

// Puts a window's frame, pFrame around it, at pFramePos. Qt's own move() of a
// window goes by the frame it last heard of, which can lag behind the window
// manager's and then leaves the window where it was; placing the client area
// below the frame just read is exact.
inline void MoveFrame(QWidget& pWindow, QPoint pFramePos, const QMargins& pFrame)
{
    pWindow.setGeometry(QRect(pFramePos + QPoint(pFrame.left(), pFrame.top()), pWindow.size()));
}
