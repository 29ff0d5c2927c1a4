#include "OptionsDialog.h"

TfrmOptions::TfrmOptions(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmOptions"));
}
