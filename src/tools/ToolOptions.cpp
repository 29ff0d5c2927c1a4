/*
 * Handles the options shared by the picture commands. addTo registers them on a CommandLine for a
 * Pose, and from() reads them back after parsing. Both must get the same Pose, since from() reads
 * --time and --angles only for the poses that add them. LoadSkin turns the options into a checked
 * TClock, WritePicture saves a picture in the format its suffix picks, and PrintNotes relays the
 * renderer's messages.
 */
#include "ToolOptions.h"

#include "CommandLine.h"
#include "common/BrevalonError.h"
#include "face/SkinFile.h"

#include "storage/AtomicFile.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QTextStream>

#include <cmath>

namespace {
double parseAngle(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    // A value beyond ±1e6 radians is refused like unreadable text; for example, "1e7" fails while
    // "-1.57" passes.
    if (!ok || !std::isfinite(value) || std::abs(value) > 1e6)
        throw BrevalonError(
            QStringLiteral("bad angle \"%1\" (radians, a decimal number)").arg(text));
    return value;
}
} // namespace

void ToolOptions::addTo(CommandLine& line, Pose pose) {
    line.add("skin", "FILE.clk",
             "the skin, loaded as the clock loads it; default: the built-in skin");
    line.add(
        "size", "N",
        QStringLiteral("1..%1 pixels; default: the skin's size, 400 without a skin").arg(MaxSize));
    if (pose != Pose::Fixed)
        line.add("time", "HH:MM:SS",
                 pose == Pose::Time ? "the time of day shown"
                                    : "the face the clock shows at that time of day");
    if (pose == Pose::TimeOrAngles)
        line.addPair("angles", "IN OUT",
                     "the hour and minute sweep angles in radians, as the renderer takes them");
    line.add("out", "FILE.png", "where to write the picture");
}

ToolOptions ToolOptions::from(const CommandLine& line, Pose pose) {
    ToolOptions o;
    o.skin = line.value(QStringLiteral("skin")).value_or(QString());
    if (const std::optional<QString> text = line.value(QStringLiteral("size"))) {
        // Only that the size is readable is checked here. The range 1..MaxSize is checked in
        // LoadSkin, after --size has replaced the skin's own size.
        bool ok = false;
        o.size = text->toInt(&ok);
        if (!ok)
            throw BrevalonError(QStringLiteral("bad size \"%1\"").arg(*text));
    }
    if (pose != Pose::Fixed) {
        if (const std::optional<QString> text = line.value(QStringLiteral("time"))) {
            // Text that does not match HH:mm:ss gives an invalid QTime, which the check below
            // turns into the error.
            o.time = QTime::fromString(*text, QStringLiteral("HH:mm:ss"));
            if (!o.time->isValid())
                throw BrevalonError(QStringLiteral("bad time \"%1\" (HH:MM:SS)").arg(*text));
        }
    }
    if (pose == Pose::TimeOrAngles) {
        if (const auto words = line.pair(QStringLiteral("angles"))) {
            const double inner = parseAngle(words->first);
            o.angles = {inner, parseAngle(words->second)};
        }
    }
    o.out = line.value(QStringLiteral("out")).value_or(QString());
    // For TimeOrAngles, has_value() is equal for both options when both or neither were given, and
    // either case fails.
    if (pose == Pose::TimeOrAngles && o.time.has_value() == o.angles.has_value())
        throw BrevalonError(QStringLiteral("give either --time or --angles"));
    if (pose == Pose::Time && !o.time)
        throw BrevalonError(QStringLiteral("--time is missing"));
    if (o.out.isEmpty())
        throw BrevalonError(QStringLiteral("--out is missing"));
    return o;
}

TClock ToolOptions::LoadSkin() const {
    TClock clock = DefaultClock();
    if (!skin.isEmpty()) {
        // The program falls back to its default skin silently; a script wants to hear about it.
        if (!QFileInfo(skin).isFile())
            throw BrevalonError(QStringLiteral("File not found"), skin);
        SkinFile file;
        file.OpenClock(skin);
        clock = file.wClock;
    }
    // Because the check comes after the override, it covers both sources; for example, a skin
    // whose stored size is 0 fails unless --size is given.
    if (size)
        clock.Size = *size;
    if (clock.Size < 1 || clock.Size > MaxSize)
        throw BrevalonError(
            QStringLiteral("size %1 is outside 1..%2").arg(clock.Size).arg(MaxSize));
    return clock;
}

void WritePicture(const QString& path, const QImage& image) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool jpeg = suffix == u"jpg" || suffix == u"jpeg";
    // The encoder runs inside WriteFileAtomically, so a failed write throws out of it and leaves
    // no partial picture at `path`.
    WriteFileAtomically(path, [&](QIODevice& device) {
        QImageWriter writer(&device, jpeg ? "jpg" : "png");
        if (jpeg)
            writer.setQuality(90);
        if (!writer.write(image))
            throw BrevalonError(writer.errorString(), path);
    });
}

void PrintNotes(const char* name, const QStringList& told) {
    for (const QString& message : told)
        QTextStream(stderr) << "brevalon-tool " << name << ": "
                            << QString(message).replace('\n', ' ') << '\n';
}
