#pragma once

#include "ClockScene.h"
#include "SceneFrame.h"

#include <QWidget>

// The clock's drawing area: the face picture, the texture overlay, the seconds marker and the
// digital read-out, as the tick loop left them in the scene, drawn in the screen's own pixels.
class DrawArea : public QWidget {
    Q_OBJECT
public:
    DrawArea(const ClockScene& scene, QWidget* parent);

    // The area's size in the screen's pixels: its logical size times the desktop's scale.
    QSize PixelSize() const;
    // Paints at once what changed since the last paint.
    void Refresh();
    // The picture shown, in the screen's pixels (tests).
    const QImage& Picture() const { return fFrame.Picture(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize pixelSize(qreal ratio) const;
    // The logical pixels that show `pixels` of the picture at the scale `ratio`.
    static QRegion logical(const QRegion& pixels, qreal ratio);

    const ClockScene& fScene;
    SceneFrame fFrame;
};
