#include "app/BrevalonApplication.h"
#include "face/LargeGlyphs.h"

#include <gtest/gtest.h>

// Application tests run under the program's own application object and its error handler.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    BrevalonApplication app(argc, argv);
    CacheLargeGlyphs();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
