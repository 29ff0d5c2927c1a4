#include "alarms/AlarmEditor.h"
#include "face/ClockRecord.h"
#include "options/OptionsDialog.h"

#include "support/ScopedEnv.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// Activation needs a real window system. The dialog refills itself whenever it is activated from
// elsewhere, but not when one of its own choosers closes, which would end an alarm edit.
TEST(OptionsActivation, ClosingOwnChooserKeepsTheAlarmEdit) {
    QTemporaryDir root;
    ScopedEnv appData("APPDATA", QFile::encodeName(root.path()));
    Clock = DefaultClock();
    Alarms.clear();
    TfrmOptions dialog;
    TfrAlarm& alarms = dialog.Alarm();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isActiveWindow(); }));
    alarms.tbNewAlarmClick();
    ASSERT_EQ(alarms.EditedAlarm, 0);

    {
        QDialog chooser(&dialog);
        chooser.show();
        chooser.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isActiveWindow(); }));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isActiveWindow(); }));
    EXPECT_EQ(alarms.EditedAlarm, 0) << "the alarm edit was dropped";
    alarms.EndEdit();
    Alarms.clear();
}
