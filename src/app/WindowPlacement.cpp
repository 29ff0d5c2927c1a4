/*
 * Maps movement keys to target positions or size steps and snaps positions to work-area edges, all
 * from plain numbers. The window code applies a KeyAction and snaps the result.
 */
#include "WindowPlacement.h"

#include "common/Rounding.h"

#include <cstdlib>

namespace WindowPlacement {

QPoint Snap(QPoint p, QSize size, const QRect& area) {
    // A top-left of exactly (0, 0) comes back unsnapped, even when the work area begins elsewhere.
    if (p == QPoint(0, 0))
        return p;
    const auto near = [](int a, int b) {
        return std::abs(a - b) < SnapBuffer;
    };
    if (near(p.x(), area.left()))
        p.setX(area.left());
    if (near(p.y(), area.top()))
        p.setY(area.top());
    const int right = area.left() + area.width(), bottom = area.top() + area.height();
    // The right check uses the already snapped x. In an area 0..1000 with size 990 and x 3, the
    // left snap gives 0, then 990 lies within 15 of 1000, so x ends at 10.
    if (near(p.x() + size.width(), right))
        p.setX(right - size.width());
    if (near(p.y() + size.height(), bottom))
        p.setY(bottom - size.height());
    return p;
}

KeyAction ForKey(Key key, QPoint p, int s, QSize work) {
    const int w = work.width(), h = work.height();
    // farLeft puts the window one pixel past the right edge: width 1000 and size 200 give 801. The
    // -1 targets likewise sit one pixel past the left and top.
    const int farLeft = w - s + 1, bottom = h - s;
    const auto half = [](int v) {
        return int(RoundHalfEven(v / 2.0L));
    };
    // Comparisons with half the size are exact: s / 2 may be a half.
    const double halfSize = s / 2.0;
    KeyAction a;
    switch (key) {
    case Key::Home:
    case Key::Pad7:
        a.moveTo = QPoint(-1, -1);
        break;
    case Key::Pad8:
        a.moveTo = QPoint(p.x(), -1);
        break;
    case Key::PageUp:
    case Key::Pad9:
        a.moveTo = QPoint(farLeft, -1);
        break;
    case Key::Pad4:
        a.moveTo = QPoint(-1, p.y());
        break;
    case Key::Pad5:
        a.moveTo = QPoint(half(w - s), half(h - s));
        break;
    case Key::Pad6:
        a.moveTo = QPoint(farLeft, p.y());
        break;
    case Key::End:
    case Key::Pad1:
        a.moveTo = QPoint(0, bottom);
        break;
    case Key::Pad2:
        a.moveTo = QPoint(p.x(), bottom);
        break;
    case Key::PageDown:
    case Key::Pad3:
        a.moveTo = QPoint(farLeft, bottom);
        break;
    case Key::Left:
        // Arrows stop once half the window is outside. With size 101 the half is 50.5, so x -50
        // still moves but -51 does not.
        if (p.x() > -halfSize)
            a.moveTo = p - QPoint(5, 0);
        break;
    case Key::Up:
        if (p.y() > -halfSize)
            a.moveTo = p - QPoint(0, 5);
        break;
    case Key::Right:
        if (p.x() < w - halfSize)
            a.moveTo = p + QPoint(5, 0);
        break;
    case Key::Down:
        if (p.y() < h - halfSize)
            a.moveTo = p + QPoint(0, 5);
        break;
    case Key::PadPlus:
        // Growing needs the height to exceed the size; shrinking is refused at a size of 50 or
        // less.
        if (h > s)
            a.sizeStep = 10;
        break;
    case Key::PadMinus:
        if (s > 50)
            a.sizeStep = -10;
        break;
    }
    return a;
}

} // namespace WindowPlacement
