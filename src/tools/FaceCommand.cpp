#include "FaceCommand.h"

#include "ToolOptions.h"
#include "face/FaceRenderer.h"
#include "face/TickAngles.h"

namespace {
const char* const Help =
    "usage: brevalon-tool face [--skin FILE.clk] [--size N]\n"
    "                          (--time HH:MM:SS | --angles INNER OUTER) --out FILE.png\n"
    "\n"
    "Renders the clock face (the sweeps, ticks and hand lines; no seconds marker, read-out or\n"
    "texture) to a lossless PNG of N x N pixels.\n"
    "\n"
    "  --skin FILE.clk   the skin, loaded as the clock loads it; default: the built-in skin\n"
    "  --size N          1..4000 pixels; default: the skin's size, 400 without a skin\n"
    "  --time HH:MM:SS   the face the clock shows at that time of day\n"
    "  --angles IN OUT   the hour and minute sweep angles in radians, as the renderer takes them\n"
    "  --out FILE.png    where to write the picture\n";
} // namespace

int RunFaceCommand(const QStringList& args) {
    return RunCommand("face", Help, args, [&] {
        const ToolOptions o = ToolOptions::Parse(args, ToolOptions::Pose::TimeOrAngles);
        const TClock clock = o.LoadSkin();
        double inner, outer;
        if (o.time) {
            const TickAngles angles(*o.time);
            inner = angles.HourAlfa;
            outer = angles.MinAlfaMy;
        } else {
            std::tie(inner, outer) = *o.angles;
        }
        QImage face(clock.Size, clock.Size, QImage::Format_RGB32);
        FaceRenderer().Redraw(inner, outer, face, clock);
        WritePicture(o.out, face);
    });
}
