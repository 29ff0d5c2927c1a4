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
        const ToolOptions o = ToolOptions::Parse(args, false);
        TClock clock = o.LoadSkin();
        OffscreenClock offscreen(clock);
        const QDateTime at(QDate::currentDate(), *o.time);
        offscreen.Tick().Now = [&] {
            return at;
        };
        // A full redraw, then one ordinary tick: marker and read-out in place.
        offscreen.Tick().Timer1Timer();
        offscreen.Tick().Timer1Timer();
        // A skin's missing texture is worth a note, not a failure: the clock goes on too.
        for (const QString& message : offscreen.Told())
            QTextStream(stderr) << "brevalon-tool clock: " << QString(message).replace('\n', ' ')
                                << '\n';
        WritePng(o.out, offscreen.Picture());
    });
}
