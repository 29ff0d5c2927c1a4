#include "OptionsDialog.h"

#include "alarms/AlarmEditor.h"
#include "app/ErrorReport.h"
#include "common/BrevalonError.h"

TfrmOptions::TfrmOptions(QWidget* parent)
    : QDialog(parent)
    , frAlarm(new TfrAlarm(this)) {
    setObjectName(QStringLiteral("frmOptions"));
    FormCreate();
}

void TfrmOptions::FormCreate() {
    // An alarms file that cannot be read is reported; the clock starts all the same.
    try {
        frAlarm->Init();
    } catch (const BrevalonError& error) {
        ErrorReport::Show(error);
    }
}

void TfrmOptions::SaveAll() {
    frAlarm->Save();
}
