/*
 * Answers the informational options from the raw arguments so the caller can print and exit before
 * any display is needed. For any other arguments it returns nothing and a normal start follows.
 */
#include "ProgramLine.h"

namespace ProgramLine {

std::optional<QString> Answer(const QStringList& args) {
    // Checked first, so arguments carrying both "--version" and "--help" print only the version.
    if (args.contains(QStringLiteral("--version")))
        return QStringLiteral("brevalon %1\n").arg(QStringLiteral(BREVALON_VERSION));
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h")))
        return QStringLiteral(
            "usage: brevalon [-hide]\n"
            "An analog desktop clock with skins, alarms and a stopwatch. A second start brings\n"
            "the running clock forward.\n"
            "\n"
            "  -hide       start with only the tray icon; Show in its menu brings the clock\n"
            "  --help      this text\n"
            "  --version   the program's version\n"
            "\n"
            "The settings (brevalon.ini) and alarms (Alarms.cfg) are kept beside the program\n"
            "when it has them there, else in ~/.local/share/Brevalon Clock/.\n"
            "brevalon-tool, beside it, renders faces and lists alarms from a terminal.\n");
    // Every other argument, "-hide" included, lands here.
    return std::nullopt;
}

} // namespace ProgramLine
