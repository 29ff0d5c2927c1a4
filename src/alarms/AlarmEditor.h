#pragma once

#include "AlarmRecord.h"
#include "AlarmStore.h"
#include "SnoozeList.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

class AlarmModePages;
class BrevalonError;
class AlarmShowGroup;
class HeldIndex;
struct BellHooks;
class QPushButton;
class QToolButton;
class QTreeWidget;
class TfrmShowPic;

// The alarm editor on the options dialog's alarms page: the list of alarms with their on/off
// boxes, and below it the fields of the selected one, read-only until "Edit selected" is down.
// It also owns loading, saving and ringing the alarms.
class TfrAlarm : public QWidget {
    Q_OBJECT
public:
    explicit TfrAlarm(QWidget* parent = nullptr);

    // The window that presents ringing and tested alarms.
    void SetPresenter(TfrmShowPic* showPic) { fShowPic = showPic; }

    // Loads the alarms and their snoozes, tells about an alarm missed earlier today and the
    // snoozes of earlier days (dropped), drops expired once alarms and fills the list.
    void Init();
    // Pickers at the current time, no alarm in editing. An edit in progress is kept: coming back
    // to the dialog from another window must not drop it.
    void InitVisual();
    // Times in the list and the pickers in the 12-hour (true) or 24-hour form.
    void SetAMPM(bool Value);
    // The alarms page came to the front.
    void SetAlarms();
    // Ends an edit in progress as releasing "Edit selected" would.
    void EndEdit();

    void Save() { fStore.Save(); }
    // Deletes an alarm; the edit in progress and every index held across a window follow their
    // own alarms, so ringing inside a chooser or a question never shifts them onto another.
    void DeleteAlarm(int ItemIdx);

    // The alarm due `at` (see the schedule), leaving out the one being edited.
    int dueAlarm(bool atStart, TDateTime at, int index) const;
    int skippedAlarm(TDateTime from, TDateTime to) const;
    // What rings at `now`: the index of the alarm of its minute; else Alarms.size() + k for
    // snooze k whose moment has come; else -1.
    int dueRing(TDateTime now) const;
    // Rings what dueRing numbered `index`. An alarm is presented and booked as rung on `day`
    // (today when not given), through the ringing step; a late one is booked even when its
    // presentation fails. A snooze is presented again. Either may be put off anew.
    void ringAlarm(int index, std::optional<TDateTime> day = {}, bool late = false);
    const SnoozeList& Snoozes() const { return fSnoozes; }

    // Handlers, public for tests.
    void tbNewAlarmClick();
    void tbDeleteAlarmClick();
    void tbEditSelectedClick();
    void bbVisualFileClick();
    void bbSoundFileClick();
    void bbDocFileClick();
    void btnAlarmTestClick();

    // The index of the alarm open for editing, or -1.
    int EditedAlarm = -1;

    // The questions the editor asks; tests answer them. A chooser gives nothing when cancelled.
    using Chooser = std::function<std::optional<QString>(const QString& folder)>;
    Chooser AskPicture;
    Chooser AskSound;
    Chooser AskDocument;
    std::function<bool(const QString& question)> Confirm;
    // An alarms file that could not be read at start: true moves it aside to `aside` and goes
    // on with the `read` alarms that were read; false keeps it untouched, unsaved this run.
    std::function<bool(const BrevalonError& error, const QString& aside, int read)> AskMoveAside;
    std::function<QDateTime()> Now = [] {
        return DateTime::Current();
    };
    // Presents a ringing alarm (snoozable) or a tested one; the minutes it was put off by.
    // Unset by tests: through the presentation window.
    std::function<int(const TAlarm& alarm, bool snoozable)> Present;
    // Since when the clock has ticked without a gap: a snooze of an earlier day whose moment
    // went by before it is dropped rather than rung. Unset: nothing before now.
    std::function<TDateTime()> AwakeSince = [this] {
        return now();
    };

    QToolButton* tbNewAlarm;
    QToolButton* tbDeleteAlarm;
    QToolButton* tbEditSelected;
    QTreeWidget* lvAlarms;
    AlarmModePages* pcAlarmMode;
    AlarmShowGroup* gbAlarmFiles;

private:
    void FillList();
    void AddNewItem();
    void UpdateListItem(int ItemIdx);
    void CopyAlarm2Visual(int i);
    void CopyVisual2Alarm(int i);
    void lvAlarmsSelectItem();
    void lvAlarmsItemChecked(int row);
    void eHTMLChange();
    void pcShowChange();
    // Asks for the edited alarm's picture or sound, starting in the data folder `folder`.
    void chooseFile(const Chooser& ask, const QString& folder, ShortString<180> TAlarm::*field,
                    QPushButton* caption);
    int selectedRow() const;
    bool editable(int i) const;
    TDateTime now() const;
    void settleUnreadFile(const BrevalonError& error);
    void openSnoozes();
    // Writes the snoozes; a failure is told and the snoozes still ring in this run.
    void saveSnoozes();
    void ringSnooze(int k);
    // The ringing step's hooks for an alarm held by `held` across its presentation.
    BellHooks bellHooks(const HeldIndex& held);

    // Indices held while a modal window is open; DeleteAlarm moves them with their alarms.
    std::vector<int*> fHeld;
    friend class HeldIndex;
    AlarmStore fStore;
    SnoozeList fSnoozes;
    TfrmShowPic* fShowPic = nullptr;
    bool fAMPM = false;
    bool fEditorSelects = false; // the list's marker: the editor itself moves the selection
    bool fLoading = false;       // fields being filled by the program
};
