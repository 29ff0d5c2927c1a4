#include "FaceCommand.h"

#include "common/AtomicFile.h"
#include "common/BrevalonError.h"
#include "face/FaceRenderer.h"
#include "face/SkinFile.h"
#include "face/TickAngles.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QTextStream>

#include <cmath>
#include <optional>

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

constexpr int MaxSize = 4000;

struct Options {
    QString skin;
    std::optional<int> size;
    std::optional<QTime> time;
    std::optional<std::pair<double, double>> angles;
    QString out;
};

double parseAngle(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > 1e6)
        throw BrevalonError(
            QStringLiteral("bad angle \"%1\" (radians, a decimal number)").arg(text));
    return value;
}

Options parse(const QStringList& args) {
    Options o;
    const auto value = [&](qsizetype& i) {
        if (i + 1 >= args.size())
            throw BrevalonError(QStringLiteral("%1 needs a value").arg(args[i]));
        return args[++i];
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == u"--skin") {
            o.skin = value(i);
        } else if (arg == u"--size") {
            bool ok = false;
            const QString text = value(i);
            o.size = text.toInt(&ok);
            if (!ok)
                throw BrevalonError(QStringLiteral("bad size \"%1\"").arg(text));
        } else if (arg == u"--time") {
            const QString text = value(i);
            o.time = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
            if (!o.time->isValid())
                throw BrevalonError(QStringLiteral("bad time \"%1\" (HH:MM:SS)").arg(text));
        } else if (arg == u"--angles") {
            const double inner = parseAngle(value(i));
            o.angles = {inner, parseAngle(value(i))};
        } else if (arg == u"--out") {
            o.out = value(i);
        } else {
            throw BrevalonError(QStringLiteral("unknown argument \"%1\"").arg(arg));
        }
    }
    if (o.time.has_value() == o.angles.has_value())
        throw BrevalonError(QStringLiteral("give either --time or --angles"));
    if (o.out.isEmpty())
        throw BrevalonError(QStringLiteral("--out is missing"));
    return o;
}

TClock loadSkin(const QString& path) {
    if (path.isEmpty())
        return DefaultClock();
    // The program falls back to its default skin silently; a script wants to hear about it.
    if (!QFileInfo(path).isFile())
        throw BrevalonError(QStringLiteral("File not found"), path);
    SkinFile skin;
    skin.OpenClock(path);
    return skin.wClock;
}
} // namespace

int RunFaceCommand(const QStringList& args) {
    if (args.contains(u"--help") || args.contains(u"-h")) {
        QTextStream(stdout) << Help;
        return 0;
    }
    QTextStream err(stderr);
    try {
        const Options o = parse(args);
        const TClock clock = loadSkin(o.skin);
        const int size = o.size.value_or(o.skin.isEmpty() ? 400 : clock.Size);
        if (size < 1 || size > MaxSize)
            throw BrevalonError(QStringLiteral("size %1 is outside 1..%2").arg(size).arg(MaxSize));

        double inner, outer;
        if (o.time) {
            const TickAngles angles(*o.time);
            inner = angles.HourAlfa;
            outer = angles.MinAlfaMy;
        } else {
            std::tie(inner, outer) = *o.angles;
        }
        QImage face(size, size, QImage::Format_RGB32);
        FaceRenderer().Redraw(inner, outer, face, clock);
        WriteFileAtomically(o.out, [&](QIODevice& device) {
            QImageWriter writer(&device, "png");
            if (!writer.write(face))
                throw BrevalonError(writer.errorString(), o.out);
        });
        return 0;
    } catch (const BrevalonError& error) {
        err << "brevalon-tool face: " << error.text();
        if (!error.detail().isEmpty())
            err << ": " << error.detail();
        err << '\n';
        return 1;
    }
}
