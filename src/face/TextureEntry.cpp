#include "TextureEntry.h"

#include "common/IntParse.h"

#include <QDir>

#include <algorithm>
#include <array>

namespace TextureEntry {
namespace {
constexpr std::array<const char*, Count> Captions = {
    "Solid",         "None",        "Horizontal",       "Vertical",    "Diagonal",
    "Back Diagonal", "Cross",       "Diagonal Cross",   "Fill 80%",    "Fill 60%",
    "Fill 40%",      "Fill 20%",    "Fill 10%",         "Zig zag",     "Vertical small",
    "Horiz. small",  "Diag. small", "Back Diag. small", "Cross small", "Diag. Cross small",
};
// In the order the list shows them.
constexpr std::array<Qt::BrushStyle, HatchCount> Hatches = {
    Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
    Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern,
};
} // namespace

QString Caption(int n) {
    return n >= 0 && n < Count ? QString::fromLatin1(Captions[std::size_t(n)]) : QString();
}

Qt::BrushStyle Hatch(int n) {
    return n >= 0 && n < HatchCount ? Hatches[std::size_t(n)] : Qt::NoBrush;
}

int HatchEntry(Qt::BrushStyle style) {
    const auto* found = std::find(Hatches.begin(), Hatches.end(), style);
    // Styles no entry offers (gradients, textures) read as "None".
    return found == Hatches.end() ? 1 : int(found - Hatches.begin());
}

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
