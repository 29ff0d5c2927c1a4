/*
 * Builds a 16-bit mono PCM WAV file by hand: a RIFF header, a format chunk and the samples of a
 * sine tone.
 */
#pragma once

#include <QDataStream>
#include <QFile>
#include <QString>

#include <cmath>
#include <numbers>

// Writes a mono 16-bit tone of the given length as a WAV file.
inline bool WriteTone(const QString& path, double seconds, double frequency = 660) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    constexpr quint32 rate = 22050;
    const quint32 frames = quint32(rate * seconds);
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size counts everything after it: 36 header bytes plus two per frame, so one second
    // at 22050 frames gives 44136.
    out << quint32(36 + frames * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << rate << rate * 2 << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << frames * 2;
    for (quint32 i = 0; i < frames; ++i)
        out << qint16(6000 * std::sin(2 * std::numbers::pi * frequency * i / rate));
    return out.status() == QDataStream::Ok;
}
