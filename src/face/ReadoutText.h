#pragma once

#include <QFont>
#include <QHash>
#include <QRectF>
#include <QStringList>
#include <QTextLayout>

#include <array>
#include <memory>
#include <optional>

class QPainter;

// The read-out's text as QPainter::drawText(box, Qt::AlignCenter, text) draws it, pixel for pixel,
// but laid out ahead: the minute's texts together, while the code and data for it are in the
// caches. Laying out one text a second from cold caches was the dearest part of a tick.
class ReadoutText {
public:
    // Draws `text` with the painter's font and pen. `ahead` are the texts to come, the current one
    // among them; they are laid out when they change, and again for a new box, font, resolution
    // or direction.
    void Draw(QPainter& p, const QRectF& box, const QString& text, const QStringList& ahead);
    // Whether `text` is drawn from a layout made ahead rather than laid out in place.
    bool LaidOut(const QString& text) const { return fLaid.contains(text); }

private:
    struct Laid {
        QTextLayout layout;
        QPointF origin;    // where its line is drawn
        bool clip = false; // the text reaches out of the box, which clips it
    };
    struct Key {
        QFont font;
        int dpi = 0;                // not part of a font's equality
        std::array<qreal, 4> box{}; // compared exactly, unlike QRectF
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool operator==(const Key&) const = default;
    };
    static Key keyOf(const QPainter& p, const QRectF& box);
    static std::shared_ptr<Laid> layOut(const QPainter& p, const QRectF& box, const QString& text);
    static void draw(QPainter& p, const QRectF& box, const Laid& laid);
    bool agrees(const QPainter& p, const QRectF& box, const QString& text, const Laid& laid) const;
    void layOutAhead(const QPainter& p, const QRectF& box);

    Key fKey;
    std::optional<bool> fAgrees; // whether layouts come out as the toolkit's drawing, once known
    QStringList fAhead;
    QHash<QString, std::shared_ptr<Laid>> fLaid;
};
