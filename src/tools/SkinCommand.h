#pragma once

#include <QStringList>

// brevalon-tool skin: builds a skin file from its text description. Returns the exit code.
int RunSkinCommand(const QStringList& args);
