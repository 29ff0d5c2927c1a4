#include "AlarmTestSupport.h"

#include "alarms/AlarmEditor.h"
#include "alarms/AlarmStore.h"
#include "app/ErrorReport.h"

#include "support/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(AlarmEditor, StartUpLoadsTellsAboutAMissedAlarmAndDropsExpiredOnes) {
    if (QTime::currentTime() < QTime(0, 1))
        GTEST_SKIP() << "no alarm of today can have been missed yet";
    QTemporaryDir root;
    ScopedEnv appData("APPDATA", QFile::encodeName(root.path()));
    QDir().mkpath(root.path() + "/Brevalon Clock");

    TAlarm missed = MakeAlarm(1, QTime(0, 0));
    missed.Name.setText("Early");
    TAlarm expired = MakeAlarm(0, QTime(9, 0));
    expired.OnceDate = Day(2020, 3, 1);
    expired.DeleteAfterExpiration = 1;
    TAlarm tomorrow = MakeAlarm(0, QTime(9, 0));
    tomorrow.OnceDate = DateTime::FromDateAndTime(QDate::currentDate().addDays(1), QTime(0, 0));
    tomorrow.DeleteAfterExpiration = 1;
    {
        QFile file(root.path() + "/Brevalon Clock/Alarms.cfg");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        WriteAlarms(file, {missed, expired, tomorrow});
    }

    QStringList told;
    ErrorReport::SetPresenter([&](const QString& text, const QString&) { told << text; });
    TfrAlarm frame;
    frame.Init();
    ErrorReport::SetPresenter({});

    EXPECT_EQ(told, QStringList{"Alarm \"Early\" should've rung earlier (at 12: 00 am) today."});
    ASSERT_EQ(Alarms.size(), 2u);
    EXPECT_EQ(Alarms[1].OnceDate, tomorrow.OnceDate);
    EXPECT_EQ(Alarms[0].LastDayRung, 0) << "the notice books nothing";
    Alarms.clear();
}
