/*
 * Entry point of brevalon-tool. It quiets Qt's logging, runs Qt without a window and dispatches on
 * the first argument, handing the remaining arguments to that command. Each command returns its
 * own exit code. A BrevalonError that escapes one is printed here with its detail and gives 1. A
 * missing or unknown command prints the usage and gives 2.
 */
#include "AlarmsCommand.h"
#include "BuiltinFace.h"
#include "ClockCommand.h"
#include "CommandLine.h"
#include "FaceCommand.h"
#include "SkinCommand.h"
#include "ThumbnailCommand.h"
#include "common/BrevalonError.h"
#include "face/ClockRecord.h"
#include "face/ClockStream.h"
#include "storage/AtomicFile.h"

#include <QGuiApplication>
#include <QTextStream>

namespace {
const char* const Usage =
    "usage: brevalon-tool <command> ...\n"
    "  face ...               render a face picture (face --help)\n"
    "  clock ...              render the whole clock (clock --help)\n"
    "  thumbnail ...          make a skin's gallery thumbnail (thumbnail --help)\n"
    "  skin ...               build a skin file from a text description (skin --help)\n"
    "  alarms ...             list the alarms and their next days (alarms --help)\n"
    "  default-skin FILE      write the built-in skin as a skin file\n"
    "  builtin-face FILE      draw the start-up face picture (JPEG)\n";

// default-skin takes only a file name, and the built-in skin is written through
// WriteFileAtomically like the skin command's output.
int WriteDefaultSkin(const QStringList& args) {
    CommandLine line("default-skin", "usage: brevalon-tool default-skin FILE\n",
                     "Writes the built-in skin as a skin file.\n");
    line.takeFile(QStringLiteral("FILE"));
    return line.run(args, [&] {
        WriteFileAtomically(line.file(),
                            [](QIODevice& device) { WriteClock(device, DefaultClock()); });
    });
}

int WriteBuiltinFace(const QStringList& args) {
    CommandLine line("builtin-face", "usage: brevalon-tool builtin-face FILE\n",
                     "Draws the picture the clock shows before its first tick, as a JPEG.\n");
    line.takeFile(QStringLiteral("FILE"));
    return line.run(args, [&] {
        // QImage::save reports failure only as false, so the error can name the file but give no
        // reason.
        if (!DrawBuiltinFace(400).save(line.file(), "JPG", 90))
            throw BrevalonError(QStringLiteral("Cannot write the picture"), line.file());
    });
}

// Scripts read the tool's own one-line errors; Qt's notes about the environment are not theirs.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Only critical and fatal messages get through; debug, info and warning messages are dropped.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        QTextStream(stderr) << message << '\n';
}
} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(QuietQt);
    // A command-line tool: fonts and pictures, never a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // mid(1) drops the program name. value(0) is empty when no command was given, and that falls
    // through to the usage with exit code 2.
    const QStringList args = app.arguments().mid(1);
    const QString command = args.value(0);
    // Only a --help in first place prints this list; after a command, it reaches that command's
    // own help.
    if (command == u"--help" || command == u"-h") {
        QTextStream(stdout) << Usage;
        return 0;
    }
    try {
        if (command == u"face")
            return RunFaceCommand(args.mid(1));
        if (command == u"clock")
            return RunClockCommand(args.mid(1));
        if (command == u"thumbnail")
            return RunThumbnailCommand(args.mid(1));
        if (command == u"skin")
            return RunSkinCommand(args.mid(1));
        if (command == u"alarms")
            return RunAlarmsCommand(args.mid(1));
        if (command == u"default-skin")
            return WriteDefaultSkin(args.mid(1));
        if (command == u"builtin-face")
            return WriteBuiltinFace(args.mid(1));
    } catch (const BrevalonError& error) {
        QTextStream(stderr) << "brevalon-tool: " << error.text() << ": " << error.detail() << '\n';
        return 1;
    }
    QTextStream(stderr) << Usage;
    return 2;
}
