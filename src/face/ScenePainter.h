#pragma once

#include "ClockScene.h"
#include "ReadoutText.h"

#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QRegion>

#include <array>

class QPainter;

// Paints a ClockScene onto a picture that is kept between paints. The face and its overlay change
// at most once a minute: a normal tick lays them again only where the marker and the read-out
// were and are now, and paints those on top.
class ScenePainter {
public:
    // `painter` paints a picture of `size` one to one, unscaled.
    void Paint(QPainter& painter, QSize size, const ClockScene& scene);

    // What has to be painted again to show `scene`: everything when the face or its overlay
    // changed, else where the marker and the read-out were and are now, if they changed.
    QRegion Changed(QSize size, const ClockScene& scene) const;

private:
    void paintBase(QPainter& p, QSize size, const ClockScene& scene, const QRegion& clip);
    void layBase(QPainter& p, QSize size, const ClockScene& scene) const;
    void paintReadout(QPainter& p, QSize size, const ClockScene& scene, QRect marker,
                      const QRegion& clip);
    bool baseCurrent(QSize size, const ClockScene& scene) const;
    const QRectF& readoutBox(QSize size, const ClockScene::Readout& readout) const;
    QRect readoutArea(QSize size, const ClockScene::Readout& readout) const;
    struct ShapedMarker {
        QPainterPath path;
        QRect area; // the pixels it may touch
    };
    // All that shapes the marker but its place.
    struct MarkerFamily {
        QSize size;
        int style = -1;
        double radius = 0;
        bool created = false, visible = false;
        bool operator==(const MarkerFamily&) const = default;
    };
    // Shared with the kept one: copied for nothing.
    ShapedMarker shapedMarker(QSize size, const ClockScene::Marker& marker) const;

    ReadoutText fText;
    QSize fBaseSize;
    // The overlay's pattern or hatch in its colour as a row of tiles, for the overlay it was made
    // for.
    QImage fTile;
    quint64 fTileGeneration = ~0ull;
    qint64 fFaceKey = -1;
    quint64 fOverlayGeneration = ~0ull;
    QRect fMarkerArea, fReadoutArea; // as last painted
    // The marker and read-out as last painted: one that did not change is not painted again.
    ClockScene::Marker fPaintedMarker;
    ClockScene::Readout fPaintedReadout;
    // The read-out box for the text it was last measured from.
    struct BoxLayout {
        QString measured;
        QFont font;
        double anchorY = 0;
        QSize size;
        QRectF box;
    };
    mutable BoxLayout fReadoutLayout;
    mutable MarkerFamily fMarkerFamily;
    mutable QHash<std::pair<qreal, qreal>, ShapedMarker> fMarkerShapes; // by the marker's centre
    // The read-out's box drawn over the base, for the base and box it was drawn for.
    struct BackdropKey {
        qint64 face = -1;
        quint64 overlay = ~0ull;
        QSize size;
        std::array<qreal, 4> box{}; // compared exactly, unlike QRectF
        QColor frame, fill;
        bool rounded = false;
        bool operator==(const BackdropKey&) const = default;
    };
    struct Backdrop {
        QImage image;
        BackdropKey key;
    } fBackdrop;
};
