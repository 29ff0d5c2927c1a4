#pragma once

#include "common/DateTime.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// What the tick loop needs from the clock window and the windows around it. Until the tray
// menu, the options dialog and the stopwatch exist, their state reads as its initial value.
class TickView {
public:
    virtual ~TickView() = default;

    virtual bool ShowInForce() const { return true; }  // the tray menu's Show is checked
    virtual bool AlwaysOnTop() const { return false; } // "Always On Top"
    virtual bool ShowSeconds() const { return true; }  // "Show seconds"
    virtual int DigitalFormat() const { return 0; }    // 0 "AMPM", 1 "24", -1 none
    // The stopwatch window's frame and elapsed time while it is visible.
    virtual std::optional<QRect> StopwatchGeometry() const { return std::nullopt; }
    virtual TDateTime StopwatchTime() const { return 0; }

    // The drawing area is on the screen: a hidden clock renders no faces.
    virtual bool Shown() const { return true; }
    // The clock window's frame on the screen.
    virtual QRect ClockGeometry() const = 0;
    virtual void MoveClock(QPoint topLeft) = 0;
    // The first tick: the drawing area appears, and the window too when Show is in force.
    virtual void ShowDrawArea() = 0;
    // Stay above other windows or not; only a change is applied.
    virtual void ApplyLayer(bool onTop) = 0;
    // Size, outline and transparency from the live skin.
    virtual void ShapeForm() = 0;
    // In the screen's own pixels: the face is rendered for these, not scaled up to them.
    virtual QSize DrawAreaSize() const = 0;
    // Repaints the drawing area at once.
    virtual void Repaint() = 0;
    // A message box the user must close.
    virtual void Tell(const QString& message) = 0;
};
