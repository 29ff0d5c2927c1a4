#include "PatternBrush.h"

namespace PatternBrush {

bool IsBlack(int n, int r, int c) {
    const int r4 = r % 4, c4 = c % 4;
    switch (n) {
    case 1:
        return !(r % 2 == 0 && c % 2 == 0);
    case 2:
        return (r + c) % 2 == 0;
    case 3:
        return r % 2 == 1 && c % 2 == 1;
    case 4:
        return (r4 == 1 && c4 == 1) || (r4 == 3 && c4 == 3);
    case 5:
        return r4 == 0 && c4 == 0;
    case 6: {
        const int c6 = c % 6;
        switch (r4) {
        case 0:
            return c6 == 3;
        case 1:
            return c6 == 2 || c6 == 4;
        case 2:
            return c6 == 1 || c6 == 5;
        default:
            return c6 == 0;
        }
    }
    case 7:
        return c4 == 1;
    case 8:
        return r4 == 1;
    case 9:
        return ((c - r) % 4 + 4) % 4 == 2;
    case 10:
        return (c + r) % 4 == 1;
    case 11:
        return c4 == 1 || r4 == 1;
    case 12:
        return (r % 2 == 1 && c % 2 == 0) || (r4 == 0 && c4 == 1) || (r4 == 2 && c4 == 3);
    default:
        return false;
    }
}

QImage Resource(const QString& name) {
    static const QString prefix = QStringLiteral("PatternBrush");
    bool ok = false;
    const int n = name.startsWith(prefix) ? name.mid(prefix.size()).toInt(&ok) : 0;
    if (!ok || n < 1 || n > Count || name != prefix + QString::number(n))
        return {};
    QImage image(Side, Side, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int r = 0; r < Side; ++r)
        for (int c = 0; c < Side; ++c)
            image.setPixel(c, r, IsBlack(n, r, c) ? 1 : 0);
    return image;
}

} // namespace PatternBrush

void GetPatternBrush(qint32 index, QImage& bitmap) {
    const QImage pattern =
        PatternBrush::Resource(QStringLiteral("PatternBrush%1").arg(qint64(index) + 1));
    if (pattern.isNull()) {
        bitmap = QImage();
        return;
    }
    bitmap = pattern.convertToFormat(QImage::Format_ARGB32);
    for (int r = 0; r < bitmap.height(); ++r) {
        auto* line = reinterpret_cast<QRgb*>(bitmap.scanLine(r));
        for (int c = 0; c < bitmap.width(); ++c)
            if (line[c] == qRgb(255, 255, 255))
                line[c] = qRgba(255, 255, 255, 0);
    }
}
