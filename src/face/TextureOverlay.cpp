#include "TextureOverlay.h"

#include "PatternBrush.h"
#include "TextureEntry.h"
#include "app/DataLocations.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

qint32 TexIndex = 0;
QString TexFile;

namespace {
// Entries 0..7: the standard fill styles, in the order the entries list them.
constexpr std::array<Qt::BrushStyle, 8> Hatches = {
    Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
    Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern,
};

bool exists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}
} // namespace

void ApplyTextureOverlay(TClock& clock, ClockScene::Overlay& overlay,
                         const std::function<void(const QString&)>& tell) {
    overlay.hatch = Qt::NoBrush;
    overlay.pattern = QImage();
    overlay.picture = QImage();
    const QString entry = clock.TexStyle.text();

    if (const auto n = TextureEntry::Number(entry)) {
        TexIndex = *n;
        // A number no list offers (below 0 or above 19) draws no overlay.
        if (*n > 7)
            GetPatternBrush(*n - 8, overlay.pattern);
        else if (*n >= 0)
            overlay.hatch = Hatches[std::size_t(*n)];
        if (*n != 1)
            overlay.color = Color::ToQColor(clock.TexColor);
    } else {
        TexIndex = 0;
        QString path = entry;
        if (!exists(path))
            path = QueryPath(QStringLiteral("Textures")) + TextureEntry::FileNamePart(entry);
        if (!exists(path)) {
            tell(QStringLiteral("Texture file not found."));
            path.clear();
        }
        TexFile = path;
        if (!TexFile.isEmpty()) {
            overlay.picture = QImage(TexFile);
            if (overlay.picture.isNull()) {
                tell(QStringLiteral("Texture file cannot be read.\n%1").arg(TexFile));
                TexFile.clear();
            } else {
                clock.TexStyle.setText(TexFile);
            }
        }
        overlay.color = Color::ToQColor(clock.TexColor);
    }
    overlay.transparency = std::clamp<qint32>(clock.TexTransparency, 0, 100);
    ++overlay.generation;
}
