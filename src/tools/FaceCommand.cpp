/*
 * Renders the face command's picture. The shared picture options are added with Pose::TimeOrAngles
 * and read back inside CommandLine::run, so any fault there becomes the command's one-line error
 * and exit code 1. The two sweep angles come from --time through TickAngles or straight from
 * --angles, and from() has already made sure that exactly one of them was given.
 */
#include "FaceCommand.h"

#include "CommandLine.h"
#include "ToolOptions.h"
#include "face/FaceRenderer.h"
#include "face/TickAngles.h"

namespace {
const char* const Usage =
    "usage: brevalon-tool face [--skin FILE.clk] [--size N]\n"
    "                          (--time HH:MM:SS | --angles INNER OUTER) --out FILE.png\n";
const char* const About =
    "Renders the clock face (the sweeps, ticks and hand lines; no seconds marker, read-out or\n"
    "texture) to a lossless PNG of N x N pixels.\n";
} // namespace

int RunFaceCommand(const QStringList& args) {
    CommandLine line("face", Usage, About);
    ToolOptions::addTo(line, ToolOptions::Pose::TimeOrAngles);
    return line.run(args, [&] {
        const ToolOptions o = ToolOptions::from(line, ToolOptions::Pose::TimeOrAngles);
        const TClock clock = o.LoadSkin();
        double inner, outer;
        if (o.time) {
            const TickAngles angles(*o.time);
            inner = angles.HourAlfa;
            outer = angles.MinAlfaMy;
        } else {
            std::tie(inner, outer) = *o.angles;
        }
        // The image is square at clock.Size, which LoadSkin has already replaced with --size when
        // given and checked against 1..MaxSize.
        QImage face(clock.Size, clock.Size, QImage::Format_RGB32);
        FaceRenderer().Redraw(inner, outer, face, clock);
        WritePicture(o.out, face);
    });
}
