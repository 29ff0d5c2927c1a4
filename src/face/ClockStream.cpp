#include "ClockStream.h"

#include "common/BrevalonError.h"
#include "storage/IoError.h"

#include <QFileDevice>
#include <QIODevice>

void ReadClock(QIODevice& device, TClock& clock) {
    // Bytes arrive straight in the record, so a short file leaves what it had in the buffer.
    auto* out = reinterpret_cast<char*>(&clock);
    qint64 got = 0;
    while (got < qint64(sizeof clock)) {
        const qint64 n = device.read(out + got, qint64(sizeof clock) - got);
        if (n <= 0)
            throw BrevalonError(IoError::ReadBeyondEnd);
        got += n;
    }
}

void WriteClock(QIODevice& device, const TClock& clock) {
    const qint64 written = device.write(reinterpret_cast<const char*>(&clock), sizeof clock);
    if (written != qint64(sizeof clock)) {
        if (auto* file = qobject_cast<QFileDevice*>(&device))
            IoError::throwWrite(file->fileName(), *file);
        throw BrevalonError(IoError::DiskFull);
    }
}
