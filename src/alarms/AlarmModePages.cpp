/*
 * Builds the schedule editor as four tabs (once, daily, weekly and monthly), each with its own
 * time picker, and moves values between the front tab and a TAlarm. The constructor creates every
 * widget first, through the helpers in the unnamed namespace, and only then builds the pages,
 * which just place widgets that already exist. FillFrom brings forward the tab that an alarm's
 * AlarmMode picks and fills it. CopyInto takes the kind from the front tab's index and writes only
 * that tab's fields. Fields on the other tabs are never read or cleared, so they keep whatever
 * they last showed.
 */
#include "AlarmModePages.h"

#include "widgets/LayoutRow.h"
#include "widgets/SpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The pattern is shared by all three date pickers and matches the list's next-date text.
const QString DateFormat = QStringLiteral("d MMM yyyy");

// A time of day with no date under it: on the day the clocks change, a time in the hour
// skipped or repeated is kept as typed.
QDateTimeEdit* timePicker() {
    auto* picker = new QTimeEdit;
    picker->setToolTip(QStringLiteral("Set the alarm time"));
    // The pickers start in the 12-hour form. SetAMPM later switches all four time pickers
    // together.
    picker->setDisplayFormat(QStringLiteral("h: mm AP"));
    return picker;
}

QDateEdit* datePicker() {
    auto* picker = new QDateEdit;
    picker->setToolTip(QStringLiteral("Set the starting date"));
    picker->setDisplayFormat(DateFormat);
    picker->setCalendarPopup(true);
    return picker;
}

TSpinEdit* spin(int low, int high, const QString& hint) {
    auto* input = new TSpinEdit(low, high);
    // Starting at the lowest value means a new interval reads 1 and the monthly day reads 1.
    input->SetValue(low);
    input->setToolTip(hint);
    return input;
}

QCheckBox* box(const QString& caption, bool ticked, const QString& hint = {}) {
    auto* check = new QCheckBox(caption);
    check->setChecked(ticked);
    check->setToolTip(hint);
    return check;
}

QGridLayout* grid(QWidget* page) {
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(2);
    return layout;
}

// The time, "Every n <unit>" and "Start date" rows of the daily and the weekly page.
void repeatingRows(QGridLayout* layout, QDateTimeEdit* time, TSpinEdit* every, const QString& unit,
                   QDateEdit* start) {
    // Rows 0 to 2 hold the time, the interval and the start date in columns 0 and 1. Row 4 is left
    // empty and takes the spare height, so these rows stay at the top.
    layout->addWidget(time, 0, 0, 1, 2, Qt::AlignLeft);
    layout->addWidget(new QLabel(QStringLiteral("Every ")), 1, 0);
    layout->addLayout(LayoutRow(every, unit), 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Start date")), 2, 0);
    layout->addWidget(start, 2, 1, Qt::AlignLeft);
    layout->setRowStretch(4, 1);
    // Column 2 is left empty and takes the spare width. On the weekly page, this pushes the
    // weekday boxes in columns 3 and 4 to the right.
    layout->setColumnStretch(2, 1);
}

TDateTime dayOf(QDate date) {
    // A date at midnight, the whole-day form in which OnceDate and the start dates are stored.
    return DateTime::FromDateAndTime(date, QTime(0, 0));
}
} // namespace

AlarmModePages::AlarmModePages(QWidget* parent)
    : QTabWidget(parent)
    , TimePickerOnce(timePicker())
    , rbOnceToday(new QRadioButton(QStringLiteral("Today")))
    , rbOnceTomorrow(new QRadioButton(QStringLiteral("Tomorrow")))
    , rbOnceOther(new QRadioButton)
    , DatePickerOnce(datePicker())
    , chkDeleteAfterPlaying(box(QStringLiteral("Playing It"), true,
                                QStringLiteral("Delete an alarm after playing it")))
    , chkDeleteAfterExpiration(box(QStringLiteral("Expired On Start"), false,
                                   QStringLiteral("Delete an alarm if it expires on start")))
    , TimePickerDaily(timePicker())
    , seEveryNdays(spin(1, 356, QStringLiteral("Ring the alarm every # days")))
    , DatePickerDaily(datePicker())
    , TimePickerWeekly(timePicker())
    , seEveryNweeks(spin(1, 356, QStringLiteral("Ring the alarm every # weeks")))
    , DatePickerWeekly(datePicker())
    , TimePickerMonthly(timePicker())
    , rbMonthlyDay(new QRadioButton(QStringLiteral("Day")))
    , seMonthlyDay(spin(1, 31, QStringLiteral("On which date of the month")))
    , rbMonthyThe(new QRadioButton(QStringLiteral("The")))
    , cbMonthlyTheN(new QComboBox)
    , cbMonthlyTheDay(new QComboBox) {
    setObjectName(QStringLiteral("pcAlarmMode"));
    // The list runs Monday first, so box or combo index k stands for flag position k + 1 and for
    // MonthlyThe2 = k + 1.
    const QStringList days = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                              "Friday", "Saturday", "Sunday"};
    for (std::size_t k = 0; k < WeekDays.size(); ++k)
        WeekDays[k] = box(days[qsizetype(k)], k < 5);
    const QStringList months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (std::size_t k = 0; k < Months.size(); ++k)
        Months[k] = box(months[qsizetype(k)], true);
    // Combo index 0 to 4 is MonthlyThe1 minus one: first to fourth, then last (5).
    cbMonthlyTheN->addItems({"first", "second", "third", "fourth", "last"});
    cbMonthlyTheN->setToolTip(QStringLiteral("Every 1st,2nd..."));
    cbMonthlyTheDay->addItems(days);
    cbMonthlyTheDay->setToolTip(QStringLiteral("Day of the week"));
    seMonthlyDay->SetTypingEnabled(false);
    // These are the defaults before any alarm is filled in: a once alarm for tomorrow, and a
    // monthly alarm on a day number.
    rbOnceTomorrow->setChecked(true);
    rbMonthlyDay->setChecked(true);

    // The tabs are added in mode order, so the tab index and AlarmMode are the same number.
    // FillFrom and CopyInto both rely on this.
    addTab(oncePage(), QStringLiteral("Once"));
    addTab(dailyPage(), QStringLiteral("Daily"));
    addTab(weeklyPage(), QStringLiteral("Weekly"));
    addTab(monthlyPage(), QStringLiteral("Monthly"));
    setCurrentIndex(3);
    connect(rbMonthlyDay, &QRadioButton::toggled, this, &AlarmModePages::rbMonthlyDayClick);
    // The toggled signal of the setChecked call above fired before this connection existed. This
    // direct call therefore sets the first enabled state of the monthly fields.
    rbMonthlyDayClick();
}

QWidget* AlarmModePages::oncePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsOnce"));
    QGridLayout* layout = grid(page);
    layout->addWidget(TimePickerOnce, 0, 0);
    layout->addWidget(rbOnceToday, 1, 0);
    layout->addWidget(rbOnceTomorrow, 2, 0);
    layout->addLayout(LayoutRow(rbOnceOther, DatePickerOnce), 3, 0);
    auto* deleteAfter = new QGroupBox(QStringLiteral(" Delete alarm after "));
    auto* inside = new QVBoxLayout(deleteAfter);
    inside->setContentsMargins(6, 2, 6, 4);
    inside->addWidget(chkDeleteAfterPlaying);
    inside->addWidget(chkDeleteAfterExpiration);
    // The "Delete alarm after" group sits in column 1, spanning the four rows of time and day
    // choices, and is kept at the top.
    layout->addWidget(deleteAfter, 0, 1, 4, 1, Qt::AlignTop);
    layout->setColumnStretch(2, 1);
    return page;
}

QWidget* AlarmModePages::dailyPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsDaily"));
    repeatingRows(grid(page), TimePickerDaily, seEveryNdays, QStringLiteral("days."),
                  DatePickerDaily);
    return page;
}

QWidget* AlarmModePages::weeklyPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsWeekly"));
    QGridLayout* layout = grid(page);
    repeatingRows(layout, TimePickerWeekly, seEveryNweeks, QStringLiteral("week"),
                  DatePickerWeekly);
    for (std::size_t k = 0; k < WeekDays.size(); ++k)
        layout->addWidget(WeekDays[k], int(k % 4), 3 + int(k / 4));
    return page;
}

QWidget* AlarmModePages::monthlyPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsMonthly"));
    QGridLayout* layout = grid(page);
    layout->addWidget(TimePickerMonthly, 0, 0, 1, 6, Qt::AlignLeft);
    for (std::size_t k = 0; k < Months.size(); ++k)
        layout->addWidget(Months[k], 1 + int(k / 6), int(k % 6));
    layout->addLayout(
        LayoutRow(rbMonthlyDay, seMonthlyDay, rbMonthyThe, cbMonthlyTheN, cbMonthlyTheDay), 3, 0, 1,
        6);
    layout->setRowStretch(4, 1);
    return page;
}

void AlarmModePages::SetNow(const QDateTime& now) {
    // Every page's pickers are moved, so a new alarm starts at the current time whichever kind is
    // chosen.
    for (QDateTimeEdit* picker :
         {TimePickerOnce, TimePickerDaily, TimePickerWeekly, TimePickerMonthly})
        picker->setTime(now.time());
    for (QDateEdit* picker : {DatePickerOnce, DatePickerDaily, DatePickerWeekly})
        picker->setDate(now.date());
    const QLocale locale;
    const QDate today = now.date();
    // The captions show the dates of this `now`. CopyInto resolves Today and Tomorrow against its
    // own `now`.
    rbOnceToday->setText(QStringLiteral("Today ") + locale.toString(today, QLocale::ShortFormat));
    rbOnceTomorrow->setText(QStringLiteral("Tomorrow ") +
                            locale.toString(today.addDays(1), QLocale::ShortFormat));
}

void AlarmModePages::SetAMPM(bool Value) {
    // Only the display changes; the time each picker holds stays the same.
    const QString format = Value ? QStringLiteral("h: mm AP") : QStringLiteral("H: mm");
    for (QDateTimeEdit* picker :
         {TimePickerOnce, TimePickerDaily, TimePickerWeekly, TimePickerMonthly})
        picker->setDisplayFormat(format);
}

void AlarmModePages::rbMonthlyDayClick() {
    // The day spin box is usable only while "Day" is chosen, and the two combos only while "The"
    // is chosen. Both buttons are read, so one call is right whichever button changed.
    seMonthlyDay->setEnabled(rbMonthlyDay->isChecked());
    cbMonthlyTheN->setEnabled(rbMonthyThe->isChecked());
    cbMonthlyTheDay->setEnabled(rbMonthyThe->isChecked());
}

void AlarmModePages::FillFrom(const TAlarm& a, QDate today) {
    // A mode outside 0 to 3 still brings a tab forward: 7 shows Monthly and -1 shows Once. The
    // switch below then fills nothing.
    setCurrentIndex(std::clamp(a.AlarmMode, 0, 3));
    switch (a.AlarmMode) {
    case 0: {
        TimePickerOnce->setTime(DateTime::ToQTime(a.AlarmTime));
        const QDate day = DateTime::ToQDate(a.OnceDate);
        (day == today              ? rbOnceToday
         : day == today.addDays(1) ? rbOnceTomorrow
                                   : rbOnceOther)
            ->setChecked(true);
        DatePickerOnce->setDate(day);
        chkDeleteAfterPlaying->setChecked(a.DeleteAfterPlaying);
        chkDeleteAfterExpiration->setChecked(a.DeleteAfterExpiration);
        break;
    }
    case 1:
        TimePickerDaily->setTime(DateTime::ToQTime(a.AlarmTime));
        seEveryNdays->SetValue(a.DailyEvery);
        DatePickerDaily->setDate(DateTime::ToQDate(a.DailyStartDate));
        break;
    case 2:
        TimePickerWeekly->setTime(DateTime::ToQTime(a.AlarmTime));
        seEveryNweeks->SetValue(a.WeeklyEvery);
        DatePickerWeekly->setDate(DateTime::ToQDate(a.WeeklyStartDate));
        for (std::size_t k = 0; k < WeekDays.size(); ++k)
            WeekDays[k]->setChecked(a.WeeklyWeekdays.IsSet(int(k) + 1));
        break;
    case 3:
        TimePickerMonthly->setTime(DateTime::ToQTime(a.AlarmTime));
        (a.MonthlyThe ? rbMonthyThe : rbMonthlyDay)->setChecked(true);
        seMonthlyDay->SetValue(a.MonthlyDay);
        // MonthlyThe1 and MonthlyThe2, which run from 1, become combo indices that run from 0.
        cbMonthlyTheN->setCurrentIndex(a.MonthlyThe1 - 1);
        cbMonthlyTheDay->setCurrentIndex(a.MonthlyThe2 - 1);
        rbMonthlyDayClick();
        for (std::size_t k = 0; k < Months.size(); ++k)
            Months[k]->setChecked(a.MonthlyMonths.IsSet(int(k) + 1));
        break;
    default:
        break;
    }
}

void AlarmModePages::CopyInto(TAlarm& a, const QDateTime& now) const {
    a.AlarmMode = currentIndex();
    switch (a.AlarmMode) {
    case 0: {
        // The picker gives only a time of day, and it is stored on now's date. For example, 7:05
        // picked on 5 Dec becomes 5 Dec at 7:05.
        a.AlarmTime = DateTime::FromDateAndTime(now.date(), TimePickerOnce->time());
        a.DeleteAfterPlaying = chkDeleteAfterPlaying->isChecked();
        a.DeleteAfterExpiration = chkDeleteAfterExpiration->isChecked();
        // Today and Tomorrow are taken from `now`. Picking Tomorrow with `now` on 31 Dec gives 1
        // Jan of the next year.
        const QDate day = rbOnceToday->isChecked()      ? now.date()
                          : rbOnceTomorrow->isChecked() ? now.date().addDays(1)
                                                        : DatePickerOnce->date();
        a.OnceDate = dayOf(day);
        break;
    }
    case 1:
        a.AlarmTime = DateTime::FromDateAndTime(now.date(), TimePickerDaily->time());
        a.DailyEvery = seEveryNdays->Value();
        a.DailyStartDate = dayOf(DatePickerDaily->date());
        break;
    case 2:
        a.AlarmTime = DateTime::FromDateAndTime(now.date(), TimePickerWeekly->time());
        a.WeeklyStartDate = dayOf(DatePickerWeekly->date());
        a.WeeklyEvery = seEveryNweeks->Value();
        // Each of the seven flags is rewritten as 'N' or 'F', so flags set by an earlier choice do
        // not linger.
        for (std::size_t k = 0; k < WeekDays.size(); ++k)
            a.WeeklyWeekdays.Set(int(k) + 1, WeekDays[k]->isChecked());
        break;
    case 3:
        a.AlarmTime = DateTime::FromDateAndTime(now.date(), TimePickerMonthly->time());
        a.MonthlyThe = rbMonthyThe->isChecked();
        a.MonthlyDay = seMonthlyDay->Value();
        // Combo index 0 is stored as 1, the reverse of FillFrom's minus one.
        a.MonthlyThe1 = cbMonthlyTheN->currentIndex() + 1;
        a.MonthlyThe2 = cbMonthlyTheDay->currentIndex() + 1;
        for (std::size_t k = 0; k < Months.size(); ++k)
            a.MonthlyMonths.Set(int(k) + 1, Months[k]->isChecked());
        break;
    default:
        break;
    }
}
