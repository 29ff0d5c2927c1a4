#pragma once

#include "AlarmRecord.h"

#include <QGroupBox>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// What an alarm shows: its name, then either a picture or text with a sound, or a document or
// web address to open.
class AlarmShowGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit AlarmShowGroup(QWidget* parent = nullptr);

    void FillFrom(const TAlarm& alarm);
    // Name, kind, sound, location and sound length; the chosen picture and sound files are
    // written by their choosers.
    void CopyInto(TAlarm& alarm) const;
    void chkSoundClick();
    // The document to open: kept here and only shown on its button, whose caption a desktop
    // theme may change (inserted accelerator marks, elided text).
    void SetDocFile(const QString& path);
    QString DocFile() const { return fDocFile; }

    // The stored value of each sound length position, 0 .. 7.
    static constexpr std::array<qint32, 8> SoundLengths = {0, 1, 3, 5, 10, 30, 60, 9999};

    QLineEdit* eName;
    QPushButton* btnAlarmTest;
    QLabel* imgLock;
    QTabWidget* pcShow;
    QPushButton* bbVisualFile;
    QCheckBox* chkSound;
    QPushButton* bbSoundFile;
    QLabel* lbStaysOn;
    QComboBox* cbStaysOn;
    QRadioButton* rbInet;
    QLineEdit* eHTML;
    QRadioButton* rbLocal;
    QPushButton* bbDocFile;

private:
    QString fDocFile;
};
