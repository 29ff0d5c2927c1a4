/*
 * A QBuffer whose writes stop at a fixed capacity.
 */
#include "FailDevice.h"

#include <algorithm>

FailDevice::FailDevice(qint64 capacity)
    : fCapacity(capacity) {
    open(QIODevice::WriteOnly);
}

qint64 FailDevice::writeData(const char* data, qint64 len) {
    // Capacity 10, size 8: a 5-byte write stores 2.
    const qint64 room = std::max<qint64>(0, fCapacity - size());
    if (room == 0)
        return -1;
    return QBuffer::writeData(data, std::min(len, room));
}
