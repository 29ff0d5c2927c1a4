#pragma once

#include "ClockRecord.h"
#include "SceneFrame.h"
#include "TickLoop.h"
#include "TickView.h"

#include <QImage>
#include <QStringList>

#include <algorithm>

// The clock's drawing area without a window: what the window would show, painted into a
// picture. For previews, thumbnails made by scripts, and measurements.
class OffscreenClock : public TickView {
public:
    // `ratio` device pixels per logical one, as on a scaled desktop: the picture is the size of
    // the window's drawing area in the screen's pixels.
    explicit OffscreenClock(TClock& clock, qreal ratio = 1);

    // The drawing area at `time` of today after a full redraw and one ordinary tick, with the
    // marker and read-out in place. Messages the window would have shown go to `told`.
    static QImage RenderAt(TClock clock, QTime time, QStringList* told = nullptr);

    TickLoop& Tick() { return fTick; }
    // The drawing area as last repainted.
    const QImage& Picture() const { return fFrame.Picture(); }
    // Messages the window would have shown in a box.
    const QStringList& Told() const { return fTold; }

    // The dialog's "Show seconds" mirrors the skin in the program.
    bool ShowSeconds() const override { return fClock.DigitSec == 0; }
    QRect ClockGeometry() const override {
        return QRect(0, 0, std::max(0, fClock.Size), std::max(0, fClock.Size));
    }
    void MoveClock(QPoint) override {}
    void ShowDrawArea() override {}
    void ApplyLayer(bool) override {}
    void ShapeForm() override;
    QSize DrawAreaSize() const override { return fSize; }
    void Repaint() override;
    void Tell(const QString& message) override { fTold << message; }

private:
    TClock& fClock;
    qreal fRatio;
    QSize fSize;
    SceneFrame fFrame;
    QStringList fTold;
    TickLoop fTick;
};
