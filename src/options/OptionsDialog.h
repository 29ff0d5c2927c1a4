#pragma once

#include "face/SkinFile.h"

#include <QDialog>

// The options dialog. It owns the skin in use: loading, naming and saving skin files.
class TfrmOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOptions(QWidget* parent = nullptr);

    SkinFile& Skin() { return fSkin; }
    // Turns to page `index` (2 is the alarms page) once the pages exist.
    void ShowPage(int index) { fPage = index; }
    int Page() const { return fPage; }

private:
    SkinFile fSkin;
    int fPage = 0;
};
