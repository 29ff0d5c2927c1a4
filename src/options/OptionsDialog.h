#pragma once

#include "face/SkinFile.h"

#include <QDialog>

// The options dialog. It owns the skin in use: loading, naming and saving skin files.
class TfrmOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOptions(QWidget* parent = nullptr);

    SkinFile& Skin() { return fSkin; }

private:
    SkinFile fSkin;
};
