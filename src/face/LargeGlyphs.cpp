#include "LargeGlyphs.h"

#include <QImage>
#include <QPainter>

namespace {
constexpr char LimitVariable[] = "QT_MAX_CACHED_GLYPH_SIZE";
// The read-out of a 2000-pixel face at its largest size, about 240 pixels high, fits; each
// cached digit then holds at most a quarter of a megabyte.
constexpr int LargestCachedGlyph = 256;
} // namespace

void CacheLargeGlyphs() {
    const bool ours = !qEnvironmentVariableIsSet(LimitVariable);
    if (ours)
        qputenv(LimitVariable, QByteArray::number(LargestCachedGlyph));
    // The first text painted makes the toolkit read the limit.
    QImage probe(16, 16, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&probe);
    painter.drawText(QPointF(0, 12), QStringLiteral("0"));
    painter.end();
    if (ours)
        qunsetenv(LimitVariable);
}
