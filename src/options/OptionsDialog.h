#pragma once

#include "face/SkinFile.h"

#include <QDialog>

class TfrAlarm;

// The options dialog. It owns the skin in use (loading, naming and saving skin files) and the
// alarm editor.
class TfrmOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOptions(QWidget* parent = nullptr);

    SkinFile& Skin() { return fSkin; }
    TfrAlarm& Alarm() { return *frAlarm; }
    // Turns to page `index` (2 is the alarms page) once the pages exist.
    void ShowPage(int index) { fPage = index; }
    int Page() const { return fPage; }

    // Writes the alarms file, then the settings. Throws when a write fails.
    void SaveAll();

private:
    void FormCreate();

    SkinFile fSkin;
    TfrAlarm* frAlarm;
    int fPage = 0;
};
