/*
 * Runs the clock subcommand: the shared tool options load a skin, OffscreenClock renders it at the
 * requested time, its notes are printed, and the picture is written to the output file.
 */
#include "ClockCommand.h"

#include "CommandLine.h"
#include "ToolOptions.h"
#include "face/OffscreenClock.h"

#include <QTextStream>

namespace {
const char* const Usage =
    "usage: brevalon-tool clock [--skin FILE.clk] [--size N] --time HH:MM:SS --out FILE.png\n";
const char* const About =
    "Renders what the clock window shows at a time of day: the face, the texture overlay, the\n"
    "seconds marker and the digital read-out (12-hour, with seconds), N x N pixels, as a PNG.\n"
    "The picture is square; the window's round or rounded outline is not cut out of it.\n";
} // namespace

int RunClockCommand(const QStringList& args) {
    CommandLine line("clock", Usage, About);
    ToolOptions::addTo(line, ToolOptions::Pose::Time);
    // Any BrevalonError thrown below ends the command with exit code 1 and its text on standard
    // error.
    return line.run(args, [&] {
        const ToolOptions o = ToolOptions::from(line, ToolOptions::Pose::Time);
        TClock clock = o.LoadSkin();
        QStringList told;
        const QImage picture = OffscreenClock::RenderAt(clock, *o.time, &told);
        PrintNotes("clock", told);
        WritePicture(o.out, picture);
    });
}
