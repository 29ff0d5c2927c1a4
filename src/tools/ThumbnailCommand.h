#pragma once

#include <QStringList>

// brevalon-tool thumbnail: a skin's gallery thumbnail. Returns the process exit code.
int RunThumbnailCommand(const QStringList& args);
