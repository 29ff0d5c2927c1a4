/*
 * Runs the skin command, whose two modes share one CommandLine. With --to-text, a .clk file is
 * read with ReadClock and its SkinDescription text is printed. Otherwise --from is parsed as a
 * description and the skin is written to --out. The mode is chosen by whether --to-text was given,
 * and mixing it with the other two options is an error. The Keys text goes in as the help's
 * closing part.
 */
#include "SkinCommand.h"

#include "CommandLine.h"
#include "SkinDescription.h"
#include "common/BrevalonError.h"
#include "face/ClockStream.h"
#include "storage/AtomicFile.h"
#include "storage/IoError.h"

#include <QFile>
#include <QTextStream>

namespace {
const char* const Usage = "usage: brevalon-tool skin --from FILE.skin --out FILE.clk\n"
                          "       brevalon-tool skin --to-text FILE.clk\n";
const char* const About =
    "Builds a skin file from a text description, one \"Key = value\" per line; keys left out\n"
    "keep the built-in skin's value, lines starting with # are comments. --to-text writes the\n"
    "description of a skin file on standard output, every key in the order below; building\n"
    "a skin from it and describing that again gives the same text.\n";
const char* const Keys =
    "The keys and their values:\n"
    "\n"
    "  Shape = round | square | rounded\n"
    "  Size = 320\n"
    "  OuterBand = #e2bf8f 50 #6b3e1f 74        start, middle (per cent), end, edge (per cent)\n"
    "  InnerBand = #f7e6c8 50 #8a4f24 60\n"
    "  MidBandColor = #3b2414\n"
    "  Tics = #fff4e0 3                         colour, width\n"
    "  Seconds = #c0392b 1                      marker colour, shape 0..8 (3: none)\n"
    "  Texture = 55 #000000 Oak.bmp             transparency, colour, fill 0..19 or picture\n"
    "  Readout = bottom 22 #3b2414 DejaVu Serif off|top|middle|bottom, size, colour, font\n"
    "  ReadoutSeconds = yes | no\n"
    "  Trans = 0                                window transparency in per cent\n";
} // namespace

int RunSkinCommand(const QStringList& args) {
    CommandLine line("skin", Usage, About, Keys);
    line.add("from", "FILE.skin", "the text description");
    line.add("out", "FILE.clk", "where to write the skin file");
    line.add("to-text", "FILE.clk", "the skin file to describe");
    return line.run(args, [&] {
        // A missing option reads as an empty string, so the checks below treat an absent option
        // and an empty one alike.
        const QString from = line.value(QStringLiteral("from")).value_or(QString());
        const QString out = line.value(QStringLiteral("out")).value_or(QString());
        if (const auto skin = line.value(QStringLiteral("to-text"))) {
            if (!from.isEmpty() || !out.isEmpty())
                throw BrevalonError(QStringLiteral("give either --to-text or --from and --out"));
            QFile file(*skin);
            if (!file.open(QIODevice::ReadOnly))
                IoError::throwOpenForRead(*skin);
            TClock clock;
            // ReadClock's errors carry no file name, so each one is rethrown with the file as its
            // detail, and the one-line error says which file failed.
            try {
                ReadClock(file, clock);
            } catch (const BrevalonError& error) {
                throw BrevalonError(error.text(), *skin);
            }
            const QString text = SkinDescription::Write(clock);
            QTextStream(stdout) << text;
            return;
        }
        // This is reached only without --to-text, and both options are then required.
        if (from.isEmpty() || out.isEmpty())
            throw BrevalonError(QStringLiteral("give --from and --out"));
        const TClock clock = SkinDescription::Read(from);
        // The skin goes through WriteFileAtomically, as WritePicture's pictures do, so a throw
        // from WriteClock leaves no partly written skin at `out`.
        WriteFileAtomically(out, [&](QIODevice& device) { WriteClock(device, clock); });
    });
}
