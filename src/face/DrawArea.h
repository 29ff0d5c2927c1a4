#pragma once

#include "ClockScene.h"
#include "ScenePainter.h"

#include <QWidget>

// The clock's drawing area: the face picture, the texture overlay, the seconds marker and the
// digital read-out, as the tick loop left them in the scene.
class DrawArea : public QWidget {
    Q_OBJECT
public:
    DrawArea(const ClockScene& scene, QWidget* parent);

    // Paints at once what changed since the last paint.
    void Refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ClockScene& fScene;
    ScenePainter fPainter;
};
