/*
 * Runs the thumbnail command. The shared options come in with Pose::Fixed, so there is no --time
 * or --angles, and the help for --size and --out is reworded. SkinThumbnail::Render draws the
 * loaded skin and collects its messages in `told`. Those notes are printed on stderr before the
 * picture is written, so a note never stops the picture.
 */
#include "ThumbnailCommand.h"

#include "CommandLine.h"
#include "ToolOptions.h"
#include "face/SkinThumbnail.h"

namespace {
const char* const Usage =
    "usage: brevalon-tool thumbnail [--skin FILE.clk] [--size N] [--transparent] --out FILE\n";
const char* const About =
    "Makes a skin's gallery thumbnail as the clock's \"Save skin as...\" takes it: 300 x 300\n"
    "pixels at 10:10:30, the galleries page's blue outside the window's outline. The page\n"
    "shows it beside the skin of the same name.\n";
} // namespace

int RunThumbnailCommand(const QStringList& args) {
    CommandLine line("thumbnail", Usage, About);
    ToolOptions::addTo(line, ToolOptions::Pose::Fixed);
    // The gallery's own size, not the skin's, and a JPEG as the galleries keep them.
    line.describe("size", "N", "another size than 300 (for icons)");
    line.describe("out", "FILE", "where to write it: a JPEG for .jpg or .jpeg, else a PNG");
    line.addSwitch("transparent", "leave the outside transparent (for icons; PNG only)");
    return line.run(args, [&] {
        const bool transparent = line.isSet(QStringLiteral("transparent"));
        const ToolOptions o = ToolOptions::from(line, ToolOptions::Pose::Fixed);
        QStringList told;
        const QImage picture =
            SkinThumbnail::Render(o.LoadSkin(), &told, o.size.value_or(SkinThumbnail::Size),
                                  transparent ? QColor(Qt::transparent) : SkinThumbnail::Backdrop);
        PrintNotes("thumbnail", told);
        WritePicture(o.out, picture);
    });
}
