#pragma once

#include "AlarmRecord.h"

#include <QDateTime>
#include <QTabWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QRadioButton;
class TSpinEdit;

// The alarm's schedule on four pages, once, daily, weekly and monthly; the page in front is the
// alarm's kind. Only the front page is copied to and from an alarm.
class AlarmModePages : public QTabWidget {
    Q_OBJECT
public:
    explicit AlarmModePages(QWidget* parent = nullptr);

    // Pickers at `now`, and today's and tomorrow's dates in the once page's captions.
    void SetNow(const QDateTime& now);
    // The pickers' hour in the 12-hour ("h: mm tt") or 24-hour ("H: mm") form.
    void SetAMPM(bool Value);
    // Brings the alarm's page to the front and fills it; the other pages keep what they showed.
    void FillFrom(const TAlarm& alarm, QDate today);
    // Writes the kind and the front page's fields; today and tomorrow are taken from `now`.
    void CopyInto(TAlarm& alarm, const QDateTime& now) const;
    void rbMonthlyDayClick();

    // Once.
    QDateTimeEdit* TimePickerOnce;
    QRadioButton* rbOnceToday;
    QRadioButton* rbOnceTomorrow;
    QRadioButton* rbOnceOther;
    QDateEdit* DatePickerOnce;
    QCheckBox* chkDeleteAfterPlaying;
    QCheckBox* chkDeleteAfterExpiration;
    // Daily.
    QDateTimeEdit* TimePickerDaily;
    TSpinEdit* seEveryNdays;
    QDateEdit* DatePickerDaily;
    // Weekly.
    QDateTimeEdit* TimePickerWeekly;
    TSpinEdit* seEveryNweeks;
    QDateEdit* DatePickerWeekly;
    std::array<QCheckBox*, 7> WeekDays; // Monday .. Sunday
    // Monthly.
    QDateTimeEdit* TimePickerMonthly;
    std::array<QCheckBox*, 12> Months; // January .. December
    QRadioButton* rbMonthlyDay;
    TSpinEdit* seMonthlyDay;
    QRadioButton* rbMonthyThe;
    QComboBox* cbMonthlyTheN;
    QComboBox* cbMonthlyTheDay;

private:
    QWidget* oncePage();
    QWidget* dailyPage();
    QWidget* weeklyPage();
    QWidget* monthlyPage();
};
