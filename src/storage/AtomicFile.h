#pragma once

#include <QString>

#include <functional>

class QIODevice;

// Writes `path` through a temporary file in the same folder that replaces it only when every
// byte landed: a crash, a full disk or a failed write leaves the old file whole. Throws
// BrevalonError with the user's text ("Disk full", "File access denied", ...).
void WriteFileAtomically(const QString& path, const std::function<void(QIODevice&)>& write);
