/*
 * Builds the alarm editor's "Show" group box: a name field with a test button and a padlock
 * picture above two tabs, one for a picture or text with an optional sound and its length, and one
 * for a web address or a local document. FillFrom copies a TAlarm's fields into these widgets, and
 * CopyInto reads them back, translating the combo position through SoundLengths in both
 * directions. The document path lives in fDocFile and is set only through SetDocFile, so CopyInto
 * never reads it back from a button caption. The sound check box decides, through chkSoundClick,
 * which sound controls are enabled.
 */
#include "AlarmShowGroup.h"

#include "AlarmBell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shared by the three file choosers; the caption starts empty and is filled by FillFrom or
// SetDocFile.
QPushButton* fileButton(const QString& hint) {
    auto* button = new QPushButton;
    button->setToolTip(hint);
    button->setMinimumWidth(120);
    return button;
}

// A small closed padlock.
QPixmap padlock() {
    // Drawn at run time on a transparent 16 by 16 pixmap: a grey arc with two short legs for the
    // shackle, then a rounded amber body over its lower half.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.drawArc(QRectF(4, 1, 8, 10), 0, 180 * 16);
    p.drawLine(QPointF(4, 6), QPointF(4, 8));
    p.drawLine(QPointF(12, 6), QPointF(12, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 150, 30));
    p.drawRoundedRect(QRectF(2, 7, 12, 8), 1.5, 1.5);
    return picture;
}
} // namespace

AlarmShowGroup::AlarmShowGroup(QWidget* parent)
    : QGroupBox(QStringLiteral(" Show "), parent)
    , eName(new QLineEdit)
    , btnAlarmTest(new QPushButton(QStringLiteral("Test Alarm")))
    , imgLock(new QLabel)
    , pcShow(new QTabWidget)
    , bbVisualFile(fileButton(QStringLiteral("The image or text to wake you up")))
    , chkSound(new QCheckBox(QStringLiteral("Sound")))
    , bbSoundFile(fileButton(QStringLiteral("The sound to wake you up")))
    , lbStaysOn(new QLabel(QStringLiteral("Stays on ")))
    , cbStaysOn(new QComboBox)
    , rbInet(new QRadioButton(QStringLiteral("http://")))
    , eHTML(new QLineEdit)
    , rbLocal(new QRadioButton(QStringLiteral("Local")))
    , bbDocFile(fileButton(QStringLiteral("Start a document with registered extension"))) {
    setObjectName(QStringLiteral("gbAlarmFiles"));
    eName->setToolTip(QStringLiteral("The alarm name"));
    eName->setFrame(false);
    btnAlarmTest->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    imgLock->setPixmap(padlock());
    chkSound->setChecked(true);
    // The eight captions line up with SoundLengths by position, so "10 min" at index 4 stores 10
    // and "Forever" at index 7 stores 9999.
    cbStaysOn->addItems(
        {"Sound length", "1 min", "3 min", "5 min", "10 min", "30 min", "60 min", "Forever"});
    cbStaysOn->setToolTip(QStringLiteral("How long the sound will last"));
    rbInet->setChecked(true);

    auto* audioImage = new QWidget;
    audioImage->setObjectName(QStringLiteral("tsAudioImage"));
    auto* media = new QGridLayout(audioImage);
    media->setContentsMargins(6, 4, 6, 4);
    media->addWidget(bbVisualFile, 0, 0, 1, 3);
    media->addWidget(chkSound, 1, 0);
    media->addWidget(bbSoundFile, 1, 1, 1, 2);
    media->addWidget(lbStaysOn, 2, 1, Qt::AlignRight);
    media->addWidget(cbStaysOn, 2, 2);
    media->setColumnStretch(2, 1);

    auto* openDoc = new QWidget;
    openDoc->setObjectName(QStringLiteral("tsOpenDoc"));
    auto* location = new QGridLayout(openDoc);
    location->setContentsMargins(6, 4, 6, 4);
    location->addWidget(rbInet, 0, 0);
    location->addWidget(eHTML, 0, 1);
    location->addWidget(rbLocal, 1, 0);
    location->addWidget(bbDocFile, 1, 1);
    location->setRowStretch(2, 1);

    pcShow->addTab(audioImage, style()->standardIcon(QStyle::SP_MediaVolume),
                   QStringLiteral("Audio + Image"));
    pcShow->addTab(openDoc, style()->standardIcon(QStyle::SP_DirOpenIcon),
                   QStringLiteral("Open Location"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Name")));
    top->addWidget(eName, 1);
    top->addWidget(btnAlarmTest);
    top->addWidget(imgLock);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(pcShow, 1);

    // Every change of the box, whether by the user or by FillFrom, runs chkSoundClick again.
    connect(chkSound, &QCheckBox::toggled, this, &AlarmShowGroup::chkSoundClick);
}

void AlarmShowGroup::chkSoundClick() {
    for (QWidget* w : std::initializer_list<QWidget*>{bbSoundFile, lbStaysOn, cbStaysOn})
        w->setEnabled(chkSound->isChecked());
}

void AlarmShowGroup::FillFrom(const TAlarm& a) {
    eName->setText(a.Name.text());
    pcShow->setCurrentIndex(a.AudioPic ? 0 : 1);
    bbVisualFile->setText(ShownFileName(a.VisualFile.text()));
    chkSound->setChecked(a.SoundOn);
    // setChecked emits toggled only when the state changes, so the enabled state is refreshed here
    // even when the new alarm has the same sound setting as the one shown before.
    chkSoundClick();
    bbSoundFile->setText(ShownFileName(a.SoundFile.text()));
    const QString doc = a.DocFile.text();
    // A web address goes to the line edit and clears the kept document; anything else is taken as
    // a local path, so only one of the two ends up filled.
    if (IsWebAddress(doc)) {
        eHTML->setText(TypedWebAddress(doc));
        SetDocFile(QString());
        rbInet->setChecked(true);
    } else {
        SetDocFile(doc);
        eHTML->setText(QString());
        rbLocal->setChecked(true);
    }
    // A stored length that is not in SoundLengths, for example 7, falls back to position 0.
    const auto* found = std::find(SoundLengths.begin(), SoundLengths.end(), a.SoundLength);
    cbStaysOn->setCurrentIndex(found == SoundLengths.end() ? 0 : int(found - SoundLengths.begin()));
}

void AlarmShowGroup::SetDocFile(const QString& path) {
    fDocFile = path;
    bbDocFile->setText(path);
}

void AlarmShowGroup::CopyInto(TAlarm& a) const {
    // The name is cut to 12 characters here, and the location to 180 below, before they go into
    // the record.
    a.Name.setText(eName->text().left(12));
    a.AudioPic = pcShow->currentIndex() == 0;
    a.SoundOn = chkSound->isChecked();
    a.DocFile.setText((rbLocal->isChecked() ? fDocFile : AsWebAddress(eHTML->text())).left(180));
    // currentIndex is -1 only for an empty combo; then the alarm keeps its old length.
    if (const int at = cbStaysOn->currentIndex(); at >= 0)
        a.SoundLength = SoundLengths[std::size_t(at)];
}
