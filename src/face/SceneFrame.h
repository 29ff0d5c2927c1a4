#pragma once

#include "ClockScene.h"
#include "ScenePainter.h"

#include <QImage>
#include <QRegion>

// The drawing area's picture, kept between ticks in the screen's own pixels: each update paints
// only what changed, and the window shows the picture one to one, whatever the desktop's scale.
class SceneFrame {
public:
    // Brings the picture to `scene` at `pixels`; what changed, in the picture's pixels.
    QRegion Update(QSize pixels, const ClockScene& scene);
    const QImage& Picture() const { return fPicture; }

private:
    QImage fPicture;
    ScenePainter fPainter;
};
