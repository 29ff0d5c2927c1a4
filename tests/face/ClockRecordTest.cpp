#include "face/ClockRecord.h"
#include "common/BrevalonError.h"
#include "face/ClockStream.h"

#include "support/FailDevice.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>

namespace {
QByteArray bytesOf(const TClock& c) {
    return QByteArray(reinterpret_cast<const char*>(&c), 444);
}

qint32 int32At(const QByteArray& b, int offset) {
    qint32 v;
    std::memcpy(&v, b.constData() + offset, 4);
    return v;
}
} // namespace

// The built-in skin, read back from raw bytes at the offsets of the file format.
TEST(ClockRecord, BuiltInSkinHasTheDocumentedBytes) {
    const QByteArray b = bytesOf(DefaultClock());
    const std::pair<int, qint32> ints[] = {
        {0, 0xF0CAA6}, {4, 50},  {8, 0x800000},  {12, 60},   {16, 0xF0FBFF}, {20, 50}, {24, 0x80},
        {28, 50},      {32, 0},  {36, 0xFFFFFF}, {40, 0xFF}, {44, 3},        {52, 0},  {56, 400},
        {184, 80},     {188, 0}, {192, 2},       {196, 30},  {200, 0},
    };
    for (const auto& [offset, value] : ints)
        EXPECT_EQ(int32At(b, offset), value) << "offset " << offset;
    EXPECT_EQ(b.mid(48, 4), QByteArray("\x01\x00\x01\x00", 4)); // square, not rounded, on top
    EXPECT_EQ(b.mid(60, 2), QByteArray("\x01"
                                       "0"));
    EXPECT_EQ(b.mid(204, 6), QByteArray("\x05"
                                        "Arial"));
    EXPECT_EQ(b.mid(236, 3), QByteArray("\0\0\0", 3)); // Trans, DigitSec, empty Dummy
    EXPECT_EQ(444 - b.count('\0'), 32);                // the non-zero bytes above, and no others
}

TEST(ClockRecord, TheBundledDefaultSkinIsTheBuiltInOne) {
    QFile file(BREVALON_SOURCE_DIR "/data/Skins/default.clk");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytesOf(DefaultClock()));
}

TEST(ClockStream, ShortInputAndAFullDeviceFail) {
    TClock c = DefaultClock();
    QByteArray bytes = bytesOf(c);
    bytes.chop(1);
    QBuffer shortInput(&bytes);
    shortInput.open(QIODevice::ReadOnly);
    try {
        ReadClock(shortInput, c);
        FAIL() << "a 443-byte record was accepted";
    } catch (const BrevalonError& e) {
        EXPECT_EQ(e.text(), "Read beyond end of file");
    }

    FailDevice full(300);
    try {
        WriteClock(full, c);
        FAIL() << "a write past the end of the device was accepted";
    } catch (const BrevalonError& e) {
        EXPECT_EQ(e.text(), "Disk full");
    }
}
