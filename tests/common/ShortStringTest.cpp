#include "common/ShortString.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
template <std::size_t N>
ShortString<N> filled(char byte) {
    ShortString<N> s;
    s.Length = 0;
    std::memset(s.Chars, byte, N);
    return s;
}
} // namespace

TEST(ShortString, KeepsTheBytesAfterTheText) {
    auto s = filled<8>('\xAB');
    s.setText(QStringLiteral("abc"));
    EXPECT_EQ(s.Length, 3);
    EXPECT_EQ(s.text(), QStringLiteral("abc"));
    EXPECT_EQ(QByteArray(s.Chars, 8), QByteArray("abc\xAB\xAB\xAB\xAB\xAB"));
}

TEST(ShortString, CutsAtTheLastWholeCharacter) {
    struct Case {
        QString in;
        QString stored;
    };
    const Case cases[] = {
        {QStringLiteral("abcde"), QStringLiteral("abcde")},
        {QStringLiteral("abcdef"), QStringLiteral("abcde")},
        {QString::fromUtf8("abcd\u00e9"), QStringLiteral("abcd")},            // two bytes, one fits
        {QString::fromUtf8("ab\u20ac\u20ac"), QString::fromUtf8("ab\u20ac")}, // three bytes each
        {QString::fromUtf8("a\U0001F600"), QString::fromUtf8("a\U0001F600")}, // four bytes fit
        {QString::fromUtf8("ab\U0001F600"), QStringLiteral("ab")},            // never half a pair
        {QString::fromUtf8("a\U0001F600\U0001F600b"), QString::fromUtf8("a\U0001F600")},
        {QString::fromUtf8("\u00e9\u00e9\u00e9xyz"), QString::fromUtf8("\u00e9\u00e9")},
    };
    for (const Case& c : cases) {
        auto s = filled<5>('\0');
        s.setText(c.in);
        EXPECT_EQ(s.text(), c.stored) << c.in.toStdString();
        EXPECT_LE(s.Length, 5);
    }
}

TEST(ShortString, ALengthByteBeyondTheCapacityReadsOnlyTheField) {
    auto s = filled<4>('z');
    s.Length = 255;
    EXPECT_EQ(s.bytes(), QByteArray("zzzz"));
}
