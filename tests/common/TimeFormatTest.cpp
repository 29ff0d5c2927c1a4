#include "common/TimeFormat.h"

#include <gtest/gtest.h>

TEST(TimeFormat, FormatsTheReadoutPatterns) {
    struct Case {
        const char* pattern;
        QTime time;
        const char* text;
    };
    const Case cases[] = {
        {"h:mm:ss AM/PM", QTime(0, 5, 9), "12:05:09 AM"},
        {"h:mm AM/PM", QTime(0, 5, 9), "12:05 AM"},
        {"h:mm:ss", QTime(0, 5, 9), "0:05:09"},
        {"h:mm", QTime(0, 5, 9), "0:05"},
        {"h:mm:ss AM/PM", QTime(12, 0, 0), "12:00:00 PM"},
        {"h:mm:ss AM/PM", QTime(13, 7, 59), "1:07:59 PM"},
        {"hh:nn:ss am/pm", QTime(9, 30, 1), "09:30:01 am"},
        {"hh:nn:ss Am/Pm", QTime(21, 30, 1), "09:30:01 PM"}, // the first letter's case decides
        {"HH:MM", QTime(7, 8), "07:08"},
        {"h.n.s", QTime(7, 8, 9), "7.8.9"},
        {"hh\"h\"nn", QTime(7, 8), "07h08"},
        {"s 'sec'", QTime(7, 8, 9), "9 sec"},
        {"", QTime(7, 8, 9), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTime(c.pattern, c.time, u':'), c.text) << c.pattern;
}

TEST(TimeFormat, TheColonIsTheUsersTimeSeparator) {
    EXPECT_EQ(FormatTime("h:mm:ss", QTime(0, 5, 9), u'.'), "0.05.09");
    EXPECT_EQ(FormatTime("\"a:b\" h", QTime(3, 0), u'.'), "a:b 3"); // quoted text stays
}
