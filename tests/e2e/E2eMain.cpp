/*
 * Entry point for the whole-program tests: it sets up gtest, refuses to run without an X display,
 * and makes Qt use xcb.
 */
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

// Whole-program tests need the desktop that tests/e2e/desktop-session.sh provides.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing tests needs no display, so it comes before the DISPLAY check.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("test_e2e: no DISPLAY; run it through tests/e2e/desktop-session.sh "
                   "(./dev test does)\n",
                   stderr);
        return 1;
    }
    // The in-process windows must be X windows whose ids the X tools can look up.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
