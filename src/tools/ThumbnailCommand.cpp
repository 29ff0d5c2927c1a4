#include "ThumbnailCommand.h"

#include "ToolOptions.h"
#include "face/SkinThumbnail.h"

namespace {
const char* const Help =
    "usage: brevalon-tool thumbnail [--skin FILE.clk] [--size N] [--transparent] --out FILE\n"
    "\n"
    "Makes a skin's gallery thumbnail as the clock's \"Save skin as...\" takes it: 300 x 300\n"
    "pixels at 10:10:30, the galleries page's blue outside the window's outline. The page\n"
    "shows it beside the skin of the same name.\n"
    "\n"
    "  --skin FILE.clk   the skin, loaded as the clock loads it; default: the built-in skin\n"
    "  --size N          another size than 300 (for icons)\n"
    "  --transparent     leave the outside transparent (for icons; PNG only)\n"
    "  --out FILE        where to write it: a JPEG for .jpg or .jpeg, else a PNG\n";
} // namespace

int RunThumbnailCommand(const QStringList& args) {
    return RunCommand("thumbnail", Help, args, [&] {
        QStringList rest = args;
        const bool transparent = rest.removeAll(QStringLiteral("--transparent")) > 0;
        const ToolOptions o = ToolOptions::Parse(rest, ToolOptions::Pose::Fixed);
        QStringList told;
        const QImage picture =
            SkinThumbnail::Render(o.LoadSkin(), &told, o.size.value_or(SkinThumbnail::Size),
                                  transparent ? QColor(Qt::transparent) : SkinThumbnail::Backdrop);
        PrintNotes("thumbnail", told);
        WritePicture(o.out, picture);
    });
}
