#include "ScenePainter.h"

#include "DigitalReadout.h"
#include "SecondsMarker.h"

#include <QPainter>
#include <QPainterPath>

#include <cstring>

namespace {
// The pattern's opaque pixels in the overlay colour; its transparent ones let the face through.
QImage tinted(const QImage& pattern, const QColor& color) {
    QImage out = pattern.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), color);
    return out;
}

void paintOverlay(QPainter& p, QRect area, const ClockScene::Overlay& overlay) {
    if (overlay.transparency >= 100)
        return;
    p.save();
    p.setOpacity((100 - overlay.transparency) / 100.0);
    if (!overlay.picture.isNull())
        p.fillRect(area, QBrush(overlay.picture));
    else if (!overlay.pattern.isNull())
        p.fillRect(area, QBrush(tinted(overlay.pattern, overlay.color)));
    else if (overlay.hatch != Qt::NoBrush)
        p.fillRect(area, QBrush(overlay.color, overlay.hatch));
    p.restore();
}

QPainterPath markerPath(QSize size, const ClockScene::Marker& marker) {
    if (!marker.created || !marker.visible)
        return {};
    const QPointF centre(size.width() / 2.0 + marker.centre.x() * size.width() / 200.0,
                         size.height() / 2.0 - marker.centre.y() * size.height() / 200.0);
    const double r = marker.radius * size.height() / 200.0;
    return MarkerShape(marker.style, centre, r);
}

// The pixels a painted shape may touch, its pen and smoothing included.
QRect touched(const QRectF& shape) {
    return shape.isNull() ? QRect() : shape.toAlignedRect().adjusted(-2, -2, 2, 2);
}

QRect markerArea(QSize size, const ClockScene::Marker& marker) {
    return touched(markerPath(size, marker).boundingRect());
}

void paintMarker(QPainter& p, QSize size, const ClockScene::Marker& marker) {
    const QPainterPath path = markerPath(size, marker);
    if (path.isEmpty())
        return;
    p.setPen(QPen(marker.color, 1));
    p.setBrush(MarkerFilled(marker.style) ? QBrush(marker.color) : Qt::NoBrush);
    p.drawPath(path);
}

void paintReadout(QPainter& p, const QRectF& box, const ClockScene::Readout& readout) {
    if (!readout.created || !readout.visible)
        return;
    p.setPen(QPen(readout.frameColor, 1));
    p.setBrush(readout.fillColor);
    if (readout.rounded)
        p.drawRoundedRect(box, box.height() / 4, box.height() / 4);
    else
        p.drawRect(box);
    p.setFont(readout.font);
    p.setPen(readout.textColor);
    p.drawText(box, Qt::AlignCenter, readout.text);
}
} // namespace

const QRectF& ScenePainter::readoutBox(QSize size, const ClockScene::Readout& readout) const {
    // Laying out the read-out's text is the dearest part of a tick; it is done once per text.
    const QString& measured = readout.widest.isEmpty() ? readout.text : readout.widest;
    BoxLayout& last = fReadoutLayout;
    if (last.measured != measured || last.font != readout.font || last.anchorY != readout.anchorY ||
        last.size != size) {
        last = {measured, readout.font, readout.anchorY, size, ReadoutBox(readout, size)};
    }
    return last.box;
}

QRect ScenePainter::readoutArea(QSize size, const ClockScene::Readout& readout) const {
    if (!readout.created || !readout.visible)
        return {};
    return touched(readoutBox(size, readout));
}

bool ScenePainter::baseCurrent(QSize size, const ClockScene& scene) const {
    const qint64 faceKey = scene.face ? scene.face->cacheKey() : 0;
    return fBase.size() == size && faceKey == fFaceKey &&
           scene.overlay.generation == fOverlayGeneration;
}

QRegion ScenePainter::Changed(QSize size, const ClockScene& scene) const {
    if (!baseCurrent(size, scene))
        return QRegion(QRect(QPoint(0, 0), size));
    QRegion changed;
    if (scene.marker != fPaintedMarker)
        changed += QRegion(fMarkerArea) + markerArea(size, scene.marker);
    if (scene.readout != fPaintedReadout)
        changed += QRegion(fReadoutArea) + readoutArea(size, scene.readout);
    return changed;
}

void ScenePainter::compose(QSize size, const ClockScene& scene) {
    if (baseCurrent(size, scene))
        return;
    fFaceKey = scene.face ? scene.face->cacheKey() : 0;
    fOverlayGeneration = scene.overlay.generation;
    if (fBase.size() != size)
        fBase = QImage(size, QImage::Format_RGB32);
    const bool covers = scene.face && scene.face->size() == size &&
                        scene.face->format() == fBase.format() &&
                        scene.face->bytesPerLine() == fBase.bytesPerLine();
    if (covers) {
        // As the tick makes it, the face fills the area: copied as it is, nothing blended.
        std::memcpy(fBase.bits(), scene.face->constBits(), std::size_t(fBase.sizeInBytes()));
    } else {
        fBase.fill(Qt::black);
        if (scene.face) {
            QPainter p(&fBase);
            const QPoint at((size.width() - scene.face->width()) / 2,
                            (size.height() - scene.face->height()) / 2);
            p.drawImage(at, *scene.face);
        }
    }
    QPainter p(&fBase);
    paintOverlay(p, fBase.rect(), scene.overlay);
}

void ScenePainter::Paint(QPainter& painter, QSize size, const ClockScene& scene) {
    if (size.isEmpty())
        return;
    compose(size, scene);
    painter.drawImage(0, 0, fBase);
    painter.setRenderHint(QPainter::Antialiasing);
    paintMarker(painter, size, scene.marker);
    paintReadout(painter, readoutBox(size, scene.readout), scene.readout);
    fMarkerArea = markerArea(size, scene.marker);
    fReadoutArea = readoutArea(size, scene.readout);
    fPaintedMarker = scene.marker;
    fPaintedReadout = scene.readout;
}
