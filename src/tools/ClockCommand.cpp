#include "ClockCommand.h"

#include "ToolOptions.h"
#include "face/OffscreenClock.h"

#include <QTextStream>

namespace {
const char* const Help =
    "usage: brevalon-tool clock [--skin FILE.clk] [--size N] --time HH:MM:SS --out FILE.png\n"
    "\n"
    "Renders what the clock window shows at a time of day: the face, the texture overlay, the\n"
    "seconds marker and the digital read-out (12-hour, with seconds), N x N pixels, as a PNG.\n"
    "The picture is square; the window's round or rounded outline is not cut out of it.\n"
    "\n"
    "  --skin FILE.clk   the skin, loaded as the clock loads it; default: the built-in skin\n"
    "  --size N          1..4000 pixels; default: the skin's size, 400 without a skin\n"
    "  --time HH:MM:SS   the time of day shown\n"
    "  --out FILE.png    where to write the picture\n";
} // namespace

int RunClockCommand(const QStringList& args) {
    return RunCommand("clock", Help, args, [&] {
        const ToolOptions o = ToolOptions::Parse(args, ToolOptions::Pose::Time);
        TClock clock = o.LoadSkin();
        QStringList told;
        const QImage picture = OffscreenClock::RenderAt(clock, *o.time, &told);
        PrintNotes("clock", told);
        WritePicture(o.out, picture);
    });
}
