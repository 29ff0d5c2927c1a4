#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

// Where the clock window goes for the movement keys, and how a moved window snaps to the edges
// of the work area. Pure functions of position, size and work area.
namespace WindowPlacement {
constexpr int SnapBuffer = 15;

// An edge closer than the buffer to the matching work-area edge is moved onto it: left, top,
// right, bottom in that order, later ones winning on their axis. (0, 0) is left alone.
QPoint Snap(QPoint topLeft, QSize size, const QRect& workArea);

enum class Key {
    Home,
    End,
    PageUp,
    PageDown,
    Left,
    Up,
    Right,
    Down,
    Pad1,
    Pad2,
    Pad3,
    Pad4,
    Pad5,
    Pad6,
    Pad7,
    Pad8,
    Pad9,
    PadPlus,
    PadMinus,
};

// The result of a key: a new position (not yet snapped), a size step, or nothing.
struct KeyAction {
    std::optional<QPoint> moveTo;
    int sizeStep = 0;
};

// `work` is the work area's size, taken as if it began at (0, 0); `size` the clock's size.
KeyAction ForKey(Key key, QPoint topLeft, int size, QSize work);
} // namespace WindowPlacement
