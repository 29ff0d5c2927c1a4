#pragma once

#include <QString>

class QFileDevice;

// The texts the user sees for input and output failures.
namespace IoError {
inline const QString ReadBeyondEnd = QStringLiteral("Read beyond end of file");
inline const QString AccessDenied = QStringLiteral("File access denied");
inline const QString DiskFull = QStringLiteral("Disk full");
inline const QString FileNotFound = QStringLiteral("File not found");
inline const QString PathNotFound = QStringLiteral("Path not found");

// Throws the BrevalonError that best names why opening `path` for reading failed.
[[noreturn]] void throwOpenForRead(const QString& path);
// Same for creating or replacing `path`.
[[noreturn]] void throwOpenForWrite(const QString& path, const QFileDevice& file);
// A write or commit on `file` failed.
[[noreturn]] void throwWrite(const QString& path, const QFileDevice& file);
} // namespace IoError
