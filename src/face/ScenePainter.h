#pragma once

#include "ClockScene.h"

#include <QImage>

class QPainter;

// Paints a ClockScene. The face and its overlay change at most once a minute, so they are
// composed once and kept; a normal tick only adds the marker and the read-out on top.
class ScenePainter {
public:
    void Paint(QPainter& painter, QSize size, const ClockScene& scene);

private:
    void compose(QSize size, const ClockScene& scene);

    QImage fBase;
    qint64 fFaceKey = -1;
    quint64 fOverlayGeneration = ~0ull;
};
