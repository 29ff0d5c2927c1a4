#include "ReadoutText.h"

#include <QPainter>

#include <algorithm>

namespace {
// Texts the toolkit treats specially in a box: line breaks, tabs, length variants, spaces at the
// ends.
bool plain(const QString& text) {
    return !text.isEmpty() && text.trimmed() == text &&
           std::none_of(text.begin(), text.end(), [](QChar c) {
               return c == u'\n' || c == u'\r' || c == u'\t' || c == QChar(0x9c);
           });
}
} // namespace

ReadoutText::Key ReadoutText::keyOf(const QPainter& p, const QRectF& box) {
    return {p.font(),
            p.device()->logicalDpiY(),
            {box.x(), box.y(), box.width(), box.height()},
            p.layoutDirection()};
}

std::shared_ptr<ReadoutText::Laid> ReadoutText::layOut(const QPainter& p, const QRectF& box,
                                                       const QString& text) {
    auto laid = std::make_shared<Laid>();
    QTextLayout& layout = laid->layout;
    layout.setText(text);
    layout.setFont(p.font());
    QTextOption option;
    option.setTextDirection(p.layoutDirection());
    layout.setTextOption(option);
    // Keeps the shaped glyphs, which are what is worth keeping.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    const bool single = !layout.createLine().isValid();
    layout.endLayout();
    if (!single)
        return nullptr;
    // As the toolkit centres a line in a box, and clips it to a box it does not fit.
    const qreal height = line.ascent() + line.descent();
    const qreal top = box.y() + (box.height() - height) / 2;
    const QRectF bounds(box.x() + (box.width() - line.naturalTextWidth()) / 2, top,
                        line.naturalTextWidth(), height);
    laid->clip = !box.contains(bounds);
    laid->origin = QPointF(box.x() + (box.width() - line.horizontalAdvance()) / 2, top);
    return laid;
}

void ReadoutText::draw(QPainter& p, const QRectF& box, const Laid& laid) {
    if (laid.clip) {
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
    }
    laid.layout.lineAt(0).draw(&p, laid.origin);
    if (laid.clip)
        p.restore();
}

// Whether a text laid out here comes out as the toolkit's own drawing of it: checked once per
// font and box, so that a version of the toolkit that centres differently is simply not used.
bool ReadoutText::agrees(const QPainter& p, const QRectF& box, const QString& text,
                         const Laid& laid) const {
    const QRect area =
        box.toAlignedRect().adjusted(-box.height(), -box.height(), box.height(), box.height());
    QImage own(area.size(), QImage::Format_RGB32);
    own.fill(Qt::white);
    // Of the same resolution, which a font in points is sized for.
    own.setDotsPerMeterX(qRound(p.device()->logicalDpiX() / 0.0254));
    own.setDotsPerMeterY(qRound(p.device()->logicalDpiY() / 0.0254));
    QImage toolkit = own;
    for (QImage* image : {&own, &toolkit}) {
        QPainter check(image);
        check.translate(-area.topLeft());
        check.setFont(p.font());
        check.setLayoutDirection(p.layoutDirection());
        check.setRenderHints(check.renderHints(), false);
        check.setRenderHints(p.renderHints());
        check.setPen(Qt::black);
        if (image == &own)
            draw(check, box, laid);
        else
            check.drawText(box, Qt::AlignCenter, text);
    }
    return own == toolkit;
}

void ReadoutText::layOutAhead(const QPainter& p, const QRectF& box) {
    fLaid.clear();
    for (const QString& coming : fAhead) {
        if (!plain(coming) || fLaid.contains(coming))
            continue;
        auto laid = layOut(p, box, coming);
        if (!laid)
            continue;
        if (!fAgrees.has_value())
            fAgrees = agrees(p, box, coming, *laid);
        if (!*fAgrees)
            break;
        fLaid.insert(coming, std::move(laid));
    }
}

void ReadoutText::Draw(QPainter& p, const QRectF& box, const QString& text,
                       const QStringList& ahead) {
    // Only one to one: the toolkit places text differently under a transformation.
    if (!p.deviceTransform().isIdentity() || p.device()->devicePixelRatio() != 1) {
        p.drawText(box, Qt::AlignCenter, text);
        return;
    }
    Key key = keyOf(p, box);
    if (!(key == fKey)) {
        // A new font or box is laid out ahead from its second use on: a one-off picture, or one
        // step of a resize, draws a single text.
        fKey = std::move(key);
        fAgrees.reset();
        fLaid.clear();
        fAhead.clear();
    } else if (ahead != fAhead) {
        fAhead = ahead;
        layOutAhead(p, box);
    }
    if (const auto laid = fLaid.constFind(text); laid != fLaid.cend())
        draw(p, box, **laid);
    else
        p.drawText(box, Qt::AlignCenter, text);
}
