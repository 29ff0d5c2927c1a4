#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The program's own command line, answered before any window or display is needed.
namespace ProgramLine {
// The text for "--help" or "--version" (standard output, exit 0); nothing for a start.
std::optional<QString> Answer(const QStringList& args);
} // namespace ProgramLine
