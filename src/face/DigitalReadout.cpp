#include "DigitalReadout.h"

#include "FaceColors.h"
#include "common/Rounding.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <algorithm>

void ApplyReadoutAppearance(const TClock& clock, int width, ClockScene::Readout& readout,
                            double& anchorBase, bool scaled) {
    readout.visible = clock.Digit.Position > 0;
    if (!readout.visible)
        return;
    const qint64 w = RoundHalfEven(static_cast<long double>(width) * clock.Digit.Size / 100);
    const qint64 points = RoundHalfEven(w / 11.0L);
    readout.font = QFont(clock.Digit.FontName.text());
    readout.font.setPointSize(int(std::clamp<qint64>(points, 1, 1000)));
    // The toolkit drops hinting on a scaled desktop; the desktops' usual light hinting keeps the
    // read-out of a 600-pixel face as it is at 1x. At 1x the desktop's own choice stands.
    if (scaled)
        readout.font.setHintingPreference(QFont::PreferVerticalHinting);

    // Widened first: a hand-edited edge near the int limit must not wrap.
    const double ring = (double(clock.OuterBand.Edge) + 100) / 2.0;
    if (clock.Digit.Position == 1)
        anchorBase = ring;
    else if (clock.Digit.Position == 2)
        anchorBase = 0;
    else if (clock.Digit.Position == 3)
        anchorBase = -ring;
    readout.anchorY = anchorBase - 3;

    readout.textColor = Color::ToQColor(clock.Digit.Color);
    readout.rounded = !(clock.SqrShape && !clock.Rounded);
    const tBandColor& band = clock.Digit.Position == 2 ? clock.InnerBand : clock.OuterBand;
    readout.frameColor = Color::ToQColor(band.EndColor);
    readout.fillColor = Color::ToQColor(CalcColor(band.StColor, band.EndColor, 100, 30));
}

QString ReadoutFamily(const TClock& clock) {
    return QFontInfo(QFont(clock.Digit.FontName.text())).family();
}

QString ReadoutPattern(int format, const QString& DigFrmAMPM, const QString& DigFrm24,
                       bool withSeconds) {
    QString pattern = format == 0 ? DigFrmAMPM : (format == 1 ? DigFrm24 : QString());
    if (!withSeconds)
        pattern.remove(QStringLiteral(":ss"));
    return pattern;
}

QRectF ReadoutBox(const ClockScene::Readout& readout, QSizeF size) {
    const QFontMetricsF metrics(readout.font);
    const double h = metrics.height();
    const double pad = std::max(2.0, h / 6);
    const QString& measured = readout.widest.isEmpty() ? readout.text : readout.widest;
    const double width = metrics.horizontalAdvance(measured) + 2 * pad;
    const double anchorX = size.width() / 2;
    const double anchorPx = size.height() / 2 - readout.anchorY * size.height() / 200;
    // The lower edge lies half the text height below the anchor, so the text sits on it.
    const double bottom = anchorPx + double(RoundHalfEven(h / 2));
    return QRectF(anchorX - width / 2, bottom - h - pad / 2, width, h + pad / 2);
}
