#include "TextureOverlay.h"

#include "PatternBrush.h"
#include "TextureEntry.h"
#include "storage/DataLocations.h"

#include <QFileInfo>

#include <algorithm>

qint32 TexIndex = 0;
QString TexFile;

namespace {
bool exists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}
} // namespace

QString FindTextureFile(const QString& entry) {
    if (exists(entry))
        return entry;
    const QString inFolder =
        QueryPath(QStringLiteral("Textures")) + TextureEntry::FileNamePart(entry);
    return exists(inFolder) ? inFolder : QString();
}

void ApplyTextureOverlay(TClock& clock, ClockScene::Overlay& overlay,
                         const std::function<void(const QString&)>& tell) {
    // Built from the skin alone: a pattern or picture has no fill style under it, so the texture
    // chooser shows, and "Clear" leaves, exactly what the skin keeps.
    overlay.pattern = QImage();
    overlay.picture = QImage();
    overlay.hatch = Qt::NoBrush;
    const QString entry = clock.TexStyle.text();

    if (const auto n = TextureEntry::Number(entry)) {
        TexIndex = *n;
        // A number no list offers (below 0 or above 19) draws no overlay.
        if (*n >= TextureEntry::FirstPattern && *n < TextureEntry::Count)
            GetPatternBrush(*n - TextureEntry::FirstPattern, overlay.pattern);
        else
            overlay.hatch = TextureEntry::Hatch(*n);
    } else {
        // The list's "None": what is left when the picture is cleared or cannot be shown.
        TexIndex = TextureEntry::HatchEntry(Qt::NoBrush);
        TexFile = FindTextureFile(entry);
        if (TexFile.isEmpty())
            tell(QStringLiteral("Texture file not found."));
        if (!TexFile.isEmpty()) {
            overlay.picture = QImage(TexFile);
            if (overlay.picture.isNull()) {
                tell(QStringLiteral("Texture file cannot be read.\n%1").arg(TexFile));
                TexFile.clear();
            } else {
                clock.TexStyle.setText(TexFile);
            }
        }
    }
    // Set even for "None", so the chooser's colour matches the skin's.
    overlay.color = Color::ToQColor(clock.TexColor);
    overlay.transparency = std::clamp<qint32>(clock.TexTransparency, 0, 100);
    ++overlay.generation;
}
