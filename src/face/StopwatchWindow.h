#pragma once

#include <QDialog>

// The stopwatch window.
class TfrmTimer : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTimer(QWidget* parent = nullptr);
};
