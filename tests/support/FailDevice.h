#pragma once

#include <QBuffer>

// A memory device that stops accepting bytes after `capacity`, like a disk that fills up.
class FailDevice : public QBuffer {
public:
    explicit FailDevice(qint64 capacity);

protected:
    qint64 writeData(const char* data, qint64 len) override;

private:
    qint64 fCapacity;
};
