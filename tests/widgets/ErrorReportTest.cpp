#include "widgets/ErrorReport.h"

#include "support/ScopedPresenter.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <utility>

// A tick that fails every second while its box is open must not stack boxes: the same message
// is shown once, a different one still gets its box, and after the box closes it shows again.
TEST(ErrorReport, TheSameMessageWhileItsBoxIsOpenIsNotShownAgain) {
    QStringList shown;
    bool ticked = false;
    ScopedPresenter presenter([&](const QString& text, const QString& detail) {
        shown << text + " | " + detail;
        if (!std::exchange(ticked, true)) {
            // The clock keeps ticking inside the box.
            ErrorReport::Show("Texture file not found.", "/t/oak.bmp");
            ErrorReport::Show("Texture file not found.", "/t/oak.bmp");
            ErrorReport::Show("Texture file not found.", "/t/slate.bmp");
            ErrorReport::Inform("Alarm \"Tea\" should've rung earlier");
        }
    });
    ErrorReport::Show("Texture file not found.", "/t/oak.bmp");
    ErrorReport::Show("Texture file not found.", "/t/oak.bmp");
    EXPECT_EQ(shown.join('\n').toStdString(), "Texture file not found. | /t/oak.bmp\n"
                                              "Texture file not found. | /t/slate.bmp\n"
                                              "Alarm \"Tea\" should've rung earlier | \n"
                                              "Texture file not found. | /t/oak.bmp");
}
