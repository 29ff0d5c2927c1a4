#include "common/IntParse.h"

#include <gtest/gtest.h>

TEST(TryStrToInt, AcceptsWholeNumbersInEveryStoredForm) {
    const std::pair<const char*, qint32> cases[] = {
        {"0", 0},
        {"  12", 12},
        {"-3", -3},
        {"+7", 7},
        {"00012", 12},
        {"$1F", 31},
        {"x10", 16},
        {"0x10", 16},
        {"0X1f", 31},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto& [text, expected] : cases) {
        qint32 value = 42;
        EXPECT_TRUE(TryStrToInt(QString::fromLatin1(text), value)) << text;
        EXPECT_EQ(value, expected) << text;
    }
}

TEST(TryStrToInt, RejectsAnythingElseAndLeavesTheValue) {
    for (const char* text : {"", " ", "12 ", "abc", "1.5", "$", "0x", "-", "2147483648",
                             "$100000000", "1e3", "\xd9\xa3" /* an Arabic-Indic digit */}) {
        qint32 value = 42;
        EXPECT_FALSE(TryStrToInt(QString::fromUtf8(text), value)) << text;
        EXPECT_EQ(value, 42) << text;
    }
}
