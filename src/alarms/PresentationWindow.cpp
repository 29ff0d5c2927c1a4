/*
 * Shows a ringing alarm in a small always-on-top dialog and returns the user's snooze choice.
 * Execute either plays the sound and modally shows the picture (or text, when there is no picture
 * file), or hands the alarm's location to OpenUrl, which is replaceable and by default goes to the
 * desktop's handler. While the dialog is up, Timer1 counts seconds of sound against TimeLimit, and
 * MediaPlayer1Notify replays the sound at each end until TimeLimit is 0 or the window is gone.
 * Every way out, through done or CloseWindow, ends in FormClose, which stops sound and timer and
 * clears SoundIsOn and AlarmIsOn.
 */
#include "PresentationWindow.h"

#include "AlarmBell.h"
#include "common/BrevalonError.h"
#include "widgets/ErrorReport.h"

#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QUrl>

TfrmShowPic::TfrmShowPic(QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , Image1(new QLabel(this))
    , StaticText1(new QLabel(this))
    , SnoozeMenu(new QMenu(this))
    , OpenUrl([](const QUrl& location) { return QDesktopServices::openUrl(location); }) {
    setObjectName(QStringLiteral("frmShowPic"));
    setWindowTitle(QStringLiteral("Your alarm is on !!! / click to close"));

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(QStringLiteral(":/brevalon/alarm.png")));
    Image1->adjustSize();
    // Clicks on either label reach eventFilter below.
    Image1->installEventFilter(this);

    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(24);
    StaticText1->setFont(font);
    QPalette palette = StaticText1->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Link));
    StaticText1->setPalette(palette);
    StaticText1->hide();
    StaticText1->installEventFilter(this);

    resize(283, 283);

    SnoozeMenu->setObjectName(QStringLiteral("SnoozeMenu"));
    const std::pair<const char*, int> choices[] = {
        {"Snooze 5 minutes", 5}, {"10 minutes", 10}, {"15 minutes", 15},
        {"30 minutes", 30},      {"1 hour", 60},
    };
    // Each choice captures its own minute count and closes the dialog; Execute returns that count,
    // for example 15 after "15 minutes", and Dismiss stores 0.
    for (const auto& [caption, minutes] : choices)
        SnoozeMenu->addAction(QString::fromLatin1(caption), this, [this, m = minutes] {
            fSnoozeMinutes = m;
            close();
        });
    SnoozeMenu->addSeparator();
    SnoozeMenu->addAction(QStringLiteral("Dismiss"), this, [this] {
        fSnoozeMinutes = 0;
        close();
    });

    // Ticks once a second, counting fElapsed; StartSound starts it only for a limited length.
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TfrmShowPic::Timer1Timer);
    connect(&MediaPlayer1, &AlarmSound::ended, this, &TfrmShowPic::MediaPlayer1Notify);
}

int TfrmShowPic::Execute(const TAlarm& Alarm, bool snoozable) {
    // Works on a copy, so changes to the caller's record while the modal loop runs do not reach
    // this ring.
    const TAlarm alarm = Alarm;
    // An alarm arriving while another is showing or sounding is dropped with 0, as if dismissed.
    if (SoundIsOn || AlarmIsOn)
        return 0;
    AlarmIsOn = true;
    fSnoozable = snoozable;
    fSnoozeMinutes = 0;
    setWindowTitle(snoozable ? QStringLiteral("Your alarm is on !!! / click to close, "
                                              "right-click to snooze")
                             : QStringLiteral("Your alarm is on !!! / click to close"));
    // Clears both flags on every exit from Execute, including when StartSound or ShowPicture
    // throws.
    const auto guard = qScopeGuard([] {
        SoundIsOn = false;
        AlarmIsOn = false;
    });
    if (alarm.AudioPic) {
        StartSound(alarm);
        const QString visual = alarm.VisualFile.text();
        if (QFileInfo(visual).isFile())
            ShowPicture(visual);
        else
            ShowText(PictureAlarmText(alarm));
        ShowModal();
    } else {
        // No dialog is shown here unless the location is missing, so Execute then returns 0.
        OpenLocation(alarm);
    }
    // Still up: its event loop ended because the program is ending, not because it was closed.
    if (isVisible()) {
        // Ends the ring itself and reports -1 to the caller.
        FormClose();
        return -1;
    }
    // Only snoozable alarms pass on the chosen minutes.
    return fSnoozable ? fSnoozeMinutes : 0;
}

void TfrmShowPic::StartSound(const TAlarm& alarm) {
    const QString sound = alarm.SoundFile.text();
    if (!alarm.SoundOn || !QFileInfo(sound).isFile())
        return;
    // Open throws when the player cannot play the file; the guard in Execute then resets the
    // flags.
    MediaPlayer1.Open(sound);
    MediaPlayer1.Play();
    SoundIsOn = true;
    fElapsed = 0;
    // With "Sound length" (0) there is no timer and TimeLimit is 0, so the first end of the sound
    // closes the window. With 1 min, TimeLimit is 60, and Timer1Timer closes on the tick that
    // finds fElapsed at 61, about 62 s in.
    if (alarm.SoundLength > 0)
        Timer1.start();
    TimeLimit = alarm.SoundLength * 60;
    // From here on, end notices reach MediaPlayer1Notify; FormClose turns them off again.
    MediaPlayer1.Notify = true;
}

void TfrmShowPic::ShowPicture(const QString& fileName) {
    QImageReader reader(fileName);
    // Applies the orientation stored in the file, so photos taken sideways appear upright.
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    if (picture.isNull())
        throw BrevalonError(reader.errorString(), fileName);
    // A photo larger than the screen would push the window's edges out of reach.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) {
        // On a 1920 by 1080 available area the picture may be at most 1728 by 972; smaller
        // pictures keep their size.
        const QSize room = screen->availableGeometry().size() * 9 / 10;
        if (picture.width() > room.width() || picture.height() > room.height())
            picture = picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    StaticText1->hide();
    Image1->setPixmap(QPixmap::fromImage(picture));
    Image1->adjustSize();
    Image1->show();
    // The window takes the label's size, as it also does in ShowText.
    resize(Image1->size());
}

void TfrmShowPic::ShowText(const QString& text) {
    Image1->hide();
    StaticText1->setText(text);
    StaticText1->adjustSize();
    StaticText1->show();
    resize(StaticText1->size());
}

void TfrmShowPic::OpenLocation(const TAlarm& alarm) {
    const QString location = alarm.DocFile.text();
    QUrl url;
    switch (ClassifyLocation(location)) {
    case LocationKind::WebAddress:
        url = QUrl(location);
        break;
    case LocationKind::LocalFile:
        url = QUrl::fromLocalFile(QFileInfo(location).absoluteFilePath());
        break;
    case LocationKind::Missing:
        ShowText(LocationFallbackText(alarm));
        ShowModal();
        return;
    }
    // A false result is reported rather than thrown, and Execute carries on.
    if (!OpenUrl(url))
        ErrorReport::Show(
            QStringLiteral("The alarm could not open its location: no program is set up for it."),
            location);
}

void TfrmShowPic::ShowModal() {
    // Keeps a second, nested exec from starting while the dialog already runs.
    if (isVisible())
        return;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                 screen->availableGeometry())
                 .topLeft());
    // Blocks in the dialog's own event loop until done is reached or the program ends.
    exec();
}

void TfrmShowPic::contextMenuEvent(QContextMenuEvent* event) {
    // A right-click does nothing unless Execute was called with snoozable true.
    if (fSnoozable && isVisible())
        SnoozeMenu->popup(event->globalPos());
}

// Every close of the dialog passes here; the menu is hidden first so it does not outlive the
// window.
void TfrmShowPic::done(int result) {
    SnoozeMenu->hide();
    FormClose();
    QDialog::done(result);
}

void TfrmShowPic::FormClose() {
    // Stops only a sound that was started; Notify is cleared regardless, so a late end notice does
    // nothing.
    if (SoundIsOn)
        MediaPlayer1.Stop();
    MediaPlayer1.Notify = false;
    SoundIsOn = false;
    AlarmIsOn = false;
    Timer1.stop();
}

void TfrmShowPic::CloseWindow() {
    // close on a visible dialog ends it through done, which runs FormClose; a hidden one only
    // needs the cleanup.
    if (isVisible())
        close();
    else
        FormClose();
}

void TfrmShowPic::MediaPlayer1Notify() {
    // Replays only while there is a time limit and the window is still showing; otherwise the
    // window goes.
    MediaPlayer1.Notify = TimeLimit > 0 && isVisible();
    if (MediaPlayer1.Notify)
        MediaPlayer1.Play();
    else
        CloseWindow();
}

void TfrmShowPic::Timer1Timer() {
    // Ticks after the sound has stopped change nothing.
    if (!SoundIsOn)
        return;
    if (fElapsed > TimeLimit)
        CloseWindow();
    ++fElapsed;
}

bool TfrmShowPic::eventFilter(QObject* watched, QEvent* event) {
    // A left release on either label is handled by Image1Click and swallowed; every other event
    // takes the normal path.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Image1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
