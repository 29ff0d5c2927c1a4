#include "StopwatchWindow.h"

TfrmTimer::TfrmTimer(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmTimer"));
}
