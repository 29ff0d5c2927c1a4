#include "ScenePainter.h"

#include "DigitalReadout.h"
#include "SecondsMarker.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace {
// The overlay's pattern or hatch in its colour, where the face shows through its transparent
// pixels, repeated along a row of tiles: the toolkit blends a tiled brush one tile at a time, and
// a tile of eight pixels made the overlay the dearest part of a large picture.
QImage overlayTile(const ClockScene::Overlay& overlay) {
    QImage tile;
    if (!overlay.pattern.isNull()) {
        tile = overlay.pattern.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter p(&tile);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(tile.rect(), overlay.color);
    } else if (overlay.hatch != Qt::NoBrush && overlay.hatch != Qt::SolidPattern) {
        // The toolkit's hatches repeat every eight pixels.
        tile = QImage(8, 8, QImage::Format_ARGB32_Premultiplied);
        tile.fill(Qt::transparent);
        QPainter p(&tile);
        p.fillRect(tile.rect(), QBrush(overlay.color, overlay.hatch));
    }
    constexpr int Row = 256;
    if (tile.isNull() || tile.width() >= Row)
        return tile;
    QImage row((Row + tile.width() - 1) / tile.width() * tile.width(), tile.height(),
               QImage::Format_ARGB32_Premultiplied);
    QPainter p(&row);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(row.rect(), QBrush(tile));
    return row;
}

void paintOverlay(QPainter& p, QRect area, const ClockScene::Overlay& overlay, const QImage& tile) {
    if (overlay.transparency >= 100)
        return;
    p.save();
    p.setOpacity((100 - overlay.transparency) / 100.0);
    if (!overlay.picture.isNull())
        p.fillRect(area, QBrush(overlay.picture));
    else if (!tile.isNull())
        p.fillRect(area, QBrush(tile));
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

void paintMarker(QPainter& p, const QPainterPath& path, const ClockScene::Marker& marker) {
    if (path.isEmpty())
        return;
    p.setPen(QPen(marker.color, 1));
    p.setBrush(MarkerFilled(marker.style) ? QBrush(marker.color) : Qt::NoBrush);
    p.drawPath(path);
}

void paintReadoutBox(QPainter& p, const QRectF& box, const ClockScene::Readout& readout) {
    p.setPen(QPen(readout.frameColor, 1));
    p.setBrush(readout.fillColor);
    if (readout.rounded)
        p.drawRoundedRect(box, box.height() / 4, box.height() / 4);
    else
        p.drawRect(box);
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

ScenePainter::ShapedMarker ScenePainter::shapedMarker(QSize size,
                                                      const ClockScene::Marker& marker) const {
    // The marker comes back to the same sixty places every minute: each is shaped once. Another
    // ring or face shape moves all sixty; the cap keeps the old ones from piling up.
    const MarkerFamily family{size, marker.style, marker.radius, marker.created, marker.visible};
    if (!(family == fMarkerFamily) || fMarkerShapes.size() >= 240) {
        fMarkerShapes.clear();
        fMarkerFamily = family;
    }
    const std::pair place{marker.centre.x(), marker.centre.y()};
    auto shaped = fMarkerShapes.find(place);
    if (shaped == fMarkerShapes.end()) {
        QPainterPath path = markerPath(size, marker);
        const QRect area = touched(path.boundingRect());
        shaped = fMarkerShapes.insert(place, {std::move(path), area});
    }
    return *shaped;
}

QRect ScenePainter::readoutArea(QSize size, const ClockScene::Readout& readout) const {
    if (!readout.created || !readout.visible)
        return {};
    return touched(readoutBox(size, readout));
}

bool ScenePainter::baseCurrent(QSize size, const ClockScene& scene) const {
    const qint64 faceKey = scene.face ? scene.face->cacheKey() : 0;
    return fBaseSize == size && faceKey == fFaceKey &&
           scene.overlay.generation == fOverlayGeneration;
}

QRegion ScenePainter::Changed(QSize size, const ClockScene& scene) const {
    if (!baseCurrent(size, scene))
        return QRegion(QRect(QPoint(0, 0), size));
    QRegion changed;
    if (scene.marker != fPaintedMarker)
        changed += QRegion(fMarkerArea) + shapedMarker(size, scene.marker).area;
    if (scene.readout != fPaintedReadout)
        changed += QRegion(fReadoutArea) + readoutArea(size, scene.readout);
    return changed;
}

void ScenePainter::layBase(QPainter& p, QSize size, const ClockScene& scene) const {
    const QRect area(QPoint(0, 0), size);
    const bool covers = scene.face && scene.face->size() == size && !scene.face->hasAlphaChannel();
    if (!covers)
        p.fillRect(area, Qt::black);
    if (scene.face)
        p.drawImage(QPoint((size.width() - scene.face->width()) / 2,
                           (size.height() - scene.face->height()) / 2),
                    *scene.face);
    paintOverlay(p, area, scene.overlay, fTile);
}

void ScenePainter::paintBase(QPainter& p, QSize size, const ClockScene& scene,
                             const QRegion& clip) {
    const ClockScene::Overlay& overlay = scene.overlay;
    if (fTileGeneration != overlay.generation) {
        fTile = overlayTile(overlay);
        fTileGeneration = overlay.generation;
    }
    // Whenever the base is not current, Changed asks for the whole picture, so what is laid here
    // is the whole base.
    fFaceKey = scene.face ? scene.face->cacheKey() : 0;
    fOverlayGeneration = overlay.generation;
    fBaseSize = size;
    // Band by band, so a large picture is copied and blended while its rows are still cached.
    constexpr int Band = 64;
    for (int top = 0; top < size.height(); top += Band) {
        const QRegion band = clip & QRect(0, top, size.width(), Band);
        if (band.isEmpty())
            continue;
        p.setClipRegion(band);
        layBase(p, size, scene);
    }
    p.setClipRegion(clip);
}

// The read-out's box over the base. It stays put while the text changes every second, so it is
// drawn once per face and copied, one to one as the picture is painted; where the marker reaches
// into it, it is drawn in place, over the marker.
void ScenePainter::paintReadout(QPainter& p, QSize size, const ClockScene& scene, QRect marker,
                                const QRegion& clip) {
    const ClockScene::Readout& readout = scene.readout;
    if (!readout.created || !readout.visible)
        return;
    const QRectF& box = readoutBox(size, readout);
    const QRect area = touched(box);
    // Not where the picture is painted, with room for glyphs that reach out of the box: a tick
    // that moves only the marker, away from it.
    const int reach = qCeil(box.height());
    if (!clip.intersects(area.adjusted(-reach, -reach, reach, reach)))
        return;
    if (area.intersects(marker)) {
        paintReadoutBox(p, box, readout);
    } else {
        const BackdropKey key{fFaceKey,
                              fOverlayGeneration,
                              size,
                              {box.x(), box.y(), box.width(), box.height()},
                              readout.frameColor,
                              readout.fillColor,
                              readout.rounded};
        if (fBackdrop.image.isNull() || fBackdrop.key != key) {
            fBackdrop.image = QImage(area.size(), QImage::Format_RGB32);
            QPainter backdrop(&fBackdrop.image);
            backdrop.translate(-area.topLeft());
            layBase(backdrop, size, scene);
            backdrop.setRenderHint(QPainter::Antialiasing);
            paintReadoutBox(backdrop, box, readout);
            fBackdrop.key = key;
        }
        p.drawImage(area.topLeft(), fBackdrop.image);
    }
    p.setFont(readout.font);
    p.setPen(readout.textColor);
    fText.Draw(p, box, readout.text, readout.ahead);
}

void ScenePainter::Paint(QPainter& painter, QSize size, const ClockScene& scene) {
    if (size.isEmpty())
        return;
    painter.save();
    if (!painter.hasClipping())
        painter.setClipRect(QRect(QPoint(0, 0), size));
    const QRegion clip = painter.clipRegion();
    paintBase(painter, size, scene, clip);
    painter.setRenderHint(QPainter::Antialiasing);
    const ShapedMarker marker = shapedMarker(size, scene.marker);
    paintMarker(painter, marker.path, scene.marker);
    fMarkerArea = marker.area;
    paintReadout(painter, size, scene, fMarkerArea, clip);
    painter.restore();
    fReadoutArea = readoutArea(size, scene.readout);
    fPaintedMarker = scene.marker;
    fPaintedReadout = scene.readout;
}
