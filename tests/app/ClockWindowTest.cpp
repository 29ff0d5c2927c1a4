#include "app/ClockWindow.h"
#include "alarms/AlarmEditor.h"
#include "alarms/AlarmRecord.h"
#include "options/OptionsDialog.h"
#include "widgets/ErrorReport.h"

#include "support/ScopedEnv.h"
#include "support/ScopedPresenter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

// Until its first tick the window shows the built-in face picture over its whole design size.
TEST(ClockWindow, BeforeTheFirstTickShowsTheBuiltInFace) {
    TfrmZizAza window;
    EXPECT_EQ(window.size(), QSize(314, 289));
    EXPECT_EQ(window.windowTitle(), "ZizAza");
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window.Tick().FaceState(), TickLoop::NothingDrawn);

    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = QImage(BREVALON_SOURCE_DIR "/resources/face.jpg")
                                .scaled(314, 289, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), expected.size());
    double difference = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            difference += std::abs(qGray(shot.pixel(x, y)) - qGray(expected.pixel(x, y)));
    EXPECT_LT(difference / (314 * 289), 4.0);
}

// Closing saves the alarms; when that fails the user hears why and the clock stays, so nothing
// is lost.
TEST(ClockWindow, CloseSavesTheAlarmsAndStaysWhenTheSaveFails) {
    QTemporaryDir root;
    const QString blocked = root.path() + "/file-in-the-way";
    QFile(blocked).open(QIODevice::WriteOnly);
    std::optional<ScopedEnv> appData;
    appData.emplace("APPDATA", QFile::encodeName(blocked)); // no folder can be made inside a file

    QStringList told;
    ScopedPresenter presenter([&](const QString& text, const QString&) { told << text; });
    TfrmZizAza window;
    TfrmOptions options;
    window.SetPeers(nullptr, &options);
    options.Alarm().tbNewAlarmClick();
    options.Alarm().EndEdit();
    ASSERT_EQ(Alarms.size(), 1u);
    window.show();
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(told.size(), 1);

    appData.emplace("APPDATA", QFile::encodeName(root.path()));
    EXPECT_TRUE(window.close());
    EXPECT_EQ(QFileInfo(root.path() + "/Brevalon Clock/Alarms.cfg").size(), 672);
    Alarms.clear();
}
