#include "AlarmTestSupport.h"

#include "alarms/SnoozeList.h"
#include "common/BrevalonError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
TAlarm named(const char* name) {
    TAlarm a = MakeAlarm(1, QTime(7, 30));
    a.Name.setText(name);
    return a;
}
} // namespace

// Each snooze finds its alarm again after a restart: where it was, else the only same alarm
// (the snooze file was saved after a deletion the alarms file never saw), else none.
TEST(SnoozeList, ReopenedSnoozesFindTheirAlarms) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Snoozes.cfg");
    const TAlarm wake = named("Wake"), tea = named("Tea");
    SnoozeList list;
    list.Open(path, {});
    EXPECT_TRUE(list.Items().empty());
    EXPECT_FALSE(QFile::exists(path)) << "opening writes nothing";
    list.Add(At(2026, 12, 14, QTime(7, 35)), wake, 1);
    list.Add(At(2026, 12, 14, QTime(7, 40)), tea, 0);
    list.Save();

    TAlarm rung = wake;
    rung.LastDayRung = Day(2026, 12, 14);
    rung.Enabled = 0;
    struct Case {
        std::vector<TAlarm> alarms;
        int wakeAt, teaAt;
    } cases[] = {
        {{tea, rung}, 1, 0},            // as saved; booked and switched off is still the one
        {{wake, tea}, 0, 1},            // moved: found by its record
        {{wake, tea, wake}, -1, 1},     // two of it: no guessing
        {{named("Other"), tea}, -1, 1}, // gone
    };
    for (const Case& c : cases) {
        list.Open(path, c.alarms);
        ASSERT_EQ(list.Items().size(), 2u);
        EXPECT_EQ(list.Items()[0].Index, c.wakeAt);
        EXPECT_EQ(list.Items()[1].Index, c.teaAt);
        EXPECT_EQ(list.Items()[0].Alarm.Name.text(), "Wake");
    }
    EXPECT_EQ(list.Due(At(2026, 12, 14, QTime(7, 34, 59))), -1);
    EXPECT_EQ(list.Due(At(2026, 12, 15, QTime(7, 0))), 0) << "the earliest first";
    EXPECT_EQ(list.SnoozedUntil(1), At(2026, 12, 14, QTime(7, 40)));
}

TEST(SnoozeList, ADamagedFileKeepsWhatCanBeReadAndSaysSo) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Snoozes.cfg");
    SnoozeList list;
    list.Open(path, {});
    list.Add(At(2026, 12, 14, QTime(7, 35)), named("Wake"), -1);
    list.Add(std::numeric_limits<double>::quiet_NaN(), named("Nan"), -1);
    list.Add(At(2026, 12, 14, QTime(7, 40)), named("Tea"), -1);
    list.Save();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("cut short");
    }
    try {
        list.Open(path, {});
        ADD_FAILURE() << "no error";
    } catch (const BrevalonError& error) {
        EXPECT_EQ(error.detail(), path);
    }
    ASSERT_EQ(list.Items().size(), 2u);
    EXPECT_EQ(list.Items()[1].Alarm.Name.text(), "Tea");
}
