#include "TextureEntry.h"

#include "common/IntParse.h"

#include <QDir>

namespace TextureEntry {

std::optional<int> Number(const QString& entry) {
    qint32 value = 0;
    if (TryStrToInt(entry, value))
        return value;
    return std::nullopt;
}

QString FolderPart(const QString& entry) {
    qsizetype cut = entry.lastIndexOf(QDir::separator());
    if (QDir::separator() != u'/')
        cut = std::max(cut, entry.lastIndexOf(u'/'));
    return entry.left(cut + 1);
}

QString FileNamePart(const QString& entry) {
    return entry.mid(FolderPart(entry).size());
}

} // namespace TextureEntry
