/*
 * Start and exit decisions as pure functions: the start skin, a stored window position kept on
 * some monitor, a skin path in its stored form, and the hidden-start switch. Stored skin paths are
 * relative to the skins folder, which StoredSkinPath strips and ChooseStartSkin puts back.
 */
#include "StartSettings.h"

#include "common/Rounding.h"
#include "storage/FolderListing.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace StartSettings {

QString ChooseStartSkin(const QString& skinsFolder, const QString& gallery, bool randomSkin,
                        bool galleryFound, const QString& stored,
                        const std::function<int(int count)>& pick) {
    // An absolute path is the user's own file outside the galleries: prefixing the skins folder
    // would never find it again.
    const QString fromSettings = QFileInfo(stored).isAbsolute() ? stored : skinsFolder + stored;
    const QString galleryDir = skinsFolder + gallery;
    // Random choice is off, the gallery is unlisted, its name is empty, or its folder is missing:
    // the stored skin is used.
    if (!randomSkin || !galleryFound || gallery.isEmpty() || !QFileInfo(galleryDir).isDir())
        return fromSettings;
    QStringList skins;
    GetFilesFromDirectory(galleryDir + QDir::separator(), QStringLiteral("*.clk"), skins);
    if (skins.isEmpty())
        return fromSettings;
    // `pick` must return an index below the count; with three .clk files, pick(3) yields 0, 1 or
    // 2.
    return galleryDir + QDir::separator() + skins[pick(int(skins.size()))];
}

QPoint CorrectedPosition(QPoint stored, QSize screen) {
    QPoint p = stored;
    // With a screen 1920 wide, a stored x of 2500 becomes 960, while an x of exactly 1920 is kept.
    if (p.x() > screen.width())
        p.setX(int(RoundHalfEven(screen.width() / 2.0L)));
    if (p.y() > screen.height())
        p.setY(int(RoundHalfEven(screen.height() / 2.0L)));
    return p;
}

QPoint PositionOnMonitors(QPoint stored, int size, const QList<QRect>& monitors,
                          const QRect& primary) {
    for (const QRect& monitor : monitors)
        if (monitor.contains(stored))
            return stored;
    const QPoint origin = primary.topLeft();
    // The correction works relative to the primary's corner. With the primary at (1920, 0), x is
    // compared with its width, not with its right edge.
    const QPoint p = CorrectedPosition(stored - origin, primary.size()) + origin;
    // A size of zero or less still gives a 1×1 square, so `intersects` can find a monitor.
    const QRect window(p, QSize(std::max(size, 1), std::max(size, 1)));
    for (const QRect& monitor : monitors)
        if (monitor.intersects(window))
            return p;
    return origin + QPoint(int(RoundHalfEven(primary.width() / 2.0L)),
                           int(RoundHalfEven(primary.height() / 2.0L)));
}

QString StoredSkinPath(const QString& path, const QString& skinsFolder) {
    QString stored = path;
    // Every occurrence is removed, not only a leading one.
    if (!skinsFolder.isEmpty())
        stored.remove(skinsFolder, Qt::CaseInsensitive);
    return stored;
}

bool StartsHidden(const QStringList& arguments) {
    return arguments.contains(QStringLiteral("-hide"), Qt::CaseInsensitive);
}

} // namespace StartSettings
