#include "AtomicFile.h"

#include "IoError.h"

#include <QSaveFile>

void WriteFileAtomically(const QString& path, const std::function<void(QIODevice&)>& write) {
    QSaveFile file(path);
    // Unbuffered, so a short write shows at once: a buffered one that lands only in part can
    // still commit as a success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        IoError::throwOpenForWrite(path, file);
    write(file);
    if (file.error() != QFileDevice::NoError || !file.commit())
        IoError::throwWrite(path, file);
}
