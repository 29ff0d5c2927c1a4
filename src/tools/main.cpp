#include "BuiltinFace.h"
#include "common/AtomicFile.h"
#include "common/BrevalonError.h"
#include "face/ClockRecord.h"
#include "face/ClockStream.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {
const char* const Usage = "usage: brevalon-tool <command> ...\n"
                          "  default-skin FILE      write the built-in skin as a skin file\n"
                          "  builtin-face FILE      draw the start-up face picture (JPEG)\n";

int WriteDefaultSkin(const QString& path) {
    WriteFileAtomically(path, [](QIODevice& device) { WriteClock(device, DefaultClock()); });
    return 0;
}

int WriteBuiltinFace(const QString& path) {
    if (!DrawBuiltinFace(400).save(path, "JPG", 90))
        throw BrevalonError(QStringLiteral("Cannot write the picture"), path);
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    try {
        if (args.size() == 2 && args[0] == u"default-skin")
            return WriteDefaultSkin(args[1]);
        if (args.size() == 2 && args[0] == u"builtin-face")
            return WriteBuiltinFace(args[1]);
    } catch (const BrevalonError& error) {
        QTextStream(stderr) << error.text() << ": " << error.detail() << '\n';
        return 1;
    }
    std::fputs(Usage, stderr);
    return 2;
}
