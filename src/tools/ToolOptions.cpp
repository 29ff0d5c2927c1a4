#include "ToolOptions.h"

#include "common/BrevalonError.h"
#include "face/SkinFile.h"

#include "common/AtomicFile.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QTextStream>

#include <cmath>

namespace {
double parseAngle(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > 1e6)
        throw BrevalonError(
            QStringLiteral("bad angle \"%1\" (radians, a decimal number)").arg(text));
    return value;
}
} // namespace

ToolOptions ToolOptions::Parse(const QStringList& args, Pose pose) {
    ToolOptions o;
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
        } else if (arg == u"--time" && pose != Pose::Fixed) {
            const QString text = value(i);
            o.time = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
            if (!o.time->isValid())
                throw BrevalonError(QStringLiteral("bad time \"%1\" (HH:MM:SS)").arg(text));
        } else if (arg == u"--angles" && pose == Pose::TimeOrAngles) {
            const double inner = parseAngle(value(i));
            o.angles = {inner, parseAngle(value(i))};
        } else if (arg == u"--out") {
            o.out = value(i);
        } else {
            throw BrevalonError(QStringLiteral("unknown argument \"%1\"").arg(arg));
        }
    }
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

int RunCommand(const char* name, const char* help, const QStringList& args,
               const std::function<void()>& body) {
    if (args.contains(u"--help") || args.contains(u"-h")) {
        QTextStream(stdout) << help;
        return 0;
    }
    try {
        body();
        return 0;
    } catch (const BrevalonError& error) {
        QTextStream err(stderr);
        err << "brevalon-tool " << name << ": " << error.text();
        if (!error.detail().isEmpty())
            err << ": " << error.detail();
        err << '\n';
        return 1;
    }
}
