#pragma once

#include <QDialog>

// The window that presents a ringing alarm.
class TfrmShowPic : public QDialog {
    Q_OBJECT
public:
    explicit TfrmShowPic(QWidget* parent = nullptr);
};
