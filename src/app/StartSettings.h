#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

// The decisions the settings file drives at start and at exit, without any window.
namespace StartSettings {
// The skin to open at start. `skinsFolder` ends in a separator (or is empty), `gallery` is the
// random gallery's name and `galleryFound` whether the list offers it; `stored` is the "Skin"
// value, which an absolute path gives as it stands. `pick(n)` draws from 0 .. n-1.
QString ChooseStartSkin(const QString& skinsFolder, const QString& gallery, bool randomSkin,
                        bool galleryFound, const QString& stored,
                        const std::function<int(int count)>& pick);
// A stored position beyond the primary screen's right or bottom edge comes back to its middle.
QPoint CorrectedPosition(QPoint stored, QSize screen);
// The same over several monitors: a position on any of them stays; one on none is corrected by
// the rule above on the primary monitor, and a clock of `size` that would still show on no
// monitor at all (one unplugged to the left or above) goes to the primary's middle.
QPoint PositionOnMonitors(QPoint stored, int size, const QList<QRect>& monitors,
                          const QRect& primary);
// The skin path as stored: the "Skins" folder taken out, ignoring letter case.
QString StoredSkinPath(const QString& path, const QString& skinsFolder);
// Whether the arguments ask for a hidden start ("-hide", letter case ignored).
bool StartsHidden(const QStringList& arguments);
} // namespace StartSettings
