#include "PresentationWindow.h"

TfrmShowPic::TfrmShowPic(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmShowPic"));
}
