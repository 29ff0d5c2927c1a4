#pragma once

#include <QStringList>

// brevalon-tool clock: the whole drawing area at a time of day, as a PNG. Returns the exit code.
int RunClockCommand(const QStringList& args);
