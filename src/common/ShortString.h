#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>

// A fixed-size text field of a stored record: one length byte, then Capacity bytes of 8-bit
// text in the locale's encoding. Bytes after the text are kept as loaded, because records are
// written back byte for byte.
template <std::size_t Capacity>
struct ShortString {
    static_assert(Capacity > 0 && Capacity <= 255);

    std::uint8_t Length;
    char Chars[Capacity];

    // The stored bytes, however long the length byte claims the text is.
    QByteArray bytes() const { return QByteArray(Chars, std::min<std::size_t>(Length, Capacity)); }
    QString text() const { return QString::fromLocal8Bit(bytes()); }

    // Stores `value`, cut at the last whole character that fits; bytes after it stay untouched.
    void setText(const QString& value) { setBytes(fitLocal8Bit(value, Capacity)); }
    void setBytes(const QByteArray& value) {
        const auto n = std::min<std::size_t>(value.size(), Capacity);
        std::memcpy(Chars, value.constData(), n);
        Length = static_cast<std::uint8_t>(n);
    }

    // The local 8-bit form of `value`, cut so that it takes at most `maxBytes` bytes and never
    // ends inside a multi-byte character.
    static QByteArray fitLocal8Bit(const QString& value, std::size_t maxBytes) {
        // A prefix never splits a surrogate pair.
        const auto prefix = [&value](qsizetype n) {
            if (n > 0 && n < value.size() && value.at(n - 1).isHighSurrogate())
                --n;
            return value.left(n).toLocal8Bit();
        };
        if (QByteArray whole = value.toLocal8Bit();
            static_cast<std::size_t>(whole.size()) <= maxBytes)
            return whole;
        // Longer prefixes take no fewer bytes: the longest that fits is found in a few tries.
        qsizetype fits = 0;
        qsizetype tooLong = value.size();
        while (tooLong - fits > 1) {
            const qsizetype mid = fits + (tooLong - fits) / 2;
            if (static_cast<std::size_t>(prefix(mid).size()) <= maxBytes)
                fits = mid;
            else
                tooLong = mid;
        }
        return prefix(fits);
    }
};
