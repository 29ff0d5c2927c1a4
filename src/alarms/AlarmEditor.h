#pragma once

#include "AlarmRecord.h"
#include "AlarmStore.h"

#include <QWidget>

class TfrmShowPic;

// The alarm editor on the options dialog's alarms page. It owns loading, saving and ringing the
// alarms; the list and the edit fields fill it in the same frame.
class TfrAlarm : public QWidget {
    Q_OBJECT
public:
    explicit TfrAlarm(QWidget* parent = nullptr);

    // The window that presents ringing alarms.
    void SetPresenter(TfrmShowPic* showPic) { fShowPic = showPic; }

    // Loads the alarms, tells about one missed earlier today and drops expired once alarms.
    void Init();
    void Save() { fStore.Save(); }
    void DeleteAlarm(int ItemIdx) { fStore.DeleteAlarm(ItemIdx); }

    // The alarm due at CTime (see the schedule), leaving out the one being edited.
    int CheckAlarm(bool AtStart, TDateTime CTime, int AIdx) const;
    // Presents alarm AlarmN and books it as rung.
    void RingTheBell(int AlarmN);

    // The index of the alarm open for editing, or -1.
    int EditedAlarm = -1;

private:
    AlarmStore fStore;
    TfrmShowPic* fShowPic = nullptr;
};
