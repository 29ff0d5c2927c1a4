/*
 * Turns a failed open, write or commit into a BrevalonError that carries the path and either one
 * of the user texts from IoError.h or the system's own text.
 */
#include "IoError.h"

#include "common/BrevalonError.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

namespace IoError {

void throwOpenForRead(const QString& path) {
    const QFileInfo info(path);
    // A path that exists but would not open is reported as denied access.
    if (!info.exists())
        throw BrevalonError(FileNotFound, path);
    throw BrevalonError(AccessDenied, path);
}

void throwOpenForWrite(const QString& path, const QFileDevice& file) {
    const QFileInfo info(path);
    // A missing parent folder is checked first, because the open then fails whatever the device
    // reports.
    if (!info.absoluteDir().exists())
        throw BrevalonError(PathNotFound, path);
    if (file.error() == QFileDevice::ResourceError)
        throw BrevalonError(DiskFull, path);
    throw BrevalonError(AccessDenied, path);
}

void throwWrite(const QString& path, const QFileDevice& file) {
    // Qt reports a full disk (ENOSPC) as a resource error; anything else keeps the system's text.
    if (file.error() == QFileDevice::ResourceError || file.error() == QFileDevice::NoError)
        throw BrevalonError(DiskFull, path);
    throw BrevalonError(file.errorString(), path);
}

} // namespace IoError
