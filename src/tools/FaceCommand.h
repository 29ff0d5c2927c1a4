#pragma once

#include <QStringList>

// brevalon-tool face: renders a face picture to a PNG file. Returns the process exit code.
int RunFaceCommand(const QStringList& args);
