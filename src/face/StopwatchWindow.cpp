/*
 * A small fixed-size stopwatch dialog with Start, Pause and Stop buttons whose icons are painted
 * in code at the screen's pixel ratio. A one-second timer adds 1000 ms to fMsecs on each timeout
 * while Pause is unchecked. Start zeroes the count unless it resumes a pause, and Stop halts the
 * timer but keeps the count. Show, hide and window-state events together decide whether a show is
 * a fresh opening, which zeroes and stops the count, or a restore from minimised, which keeps it
 * running.
 */
#include "StopwatchWindow.h"

#include "widgets/ScaledIcon.h"

#include <QHideEvent>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
enum class Picture { Start, Pause, Stop };

constexpr int Side = 24;

// Each picture is drawn in a 24-unit square whatever the ratio: at ratio 2 the pixmap is 48 by 48
// pixels, and its device pixel ratio maps the drawing back to 24.
QPixmap picture(Picture which, qreal ratio) {
    QPixmap pixmap(QSize(Side, Side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    switch (which) {
    case Picture::Start:
        p.setBrush(QColor(40, 150, 60));
        p.drawPolygon(QPolygonF({QPointF(7, 4), QPointF(20, 12), QPointF(7, 20)}));
        break;
    case Picture::Pause:
        p.setBrush(QColor(50, 90, 170));
        p.drawRect(QRectF(6, 5, 4.5, 14));
        p.drawRect(QRectF(13.5, 5, 4.5, 14));
        break;
    case Picture::Stop:
        p.setBrush(QColor(190, 40, 40));
        p.drawRoundedRect(QRectF(6, 6, 12, 12), 1.5, 1.5);
        break;
    }
    return pixmap;
}

QToolButton* button(const QString& hint, Picture which) {
    auto* b = new QToolButton;
    b->setToolTip(hint);
    b->setIcon(
        ScaledIcon([which](qreal ratio) { return picture(which, ratio); }, b->devicePixelRatioF()));
    b->setIconSize(QSize(Side, Side));
    b->setFixedSize(31, 30);
    b->setAutoRaise(true);
    return b;
}
} // namespace

TfrmTimer::TfrmTimer(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
    , ToolBar1(new QToolBar)
    , tbRun(button(QStringLiteral("Start"), Picture::Start))
    , tbPause(button(QStringLiteral("Pause"), Picture::Pause))
    , tbStop(button(QStringLiteral("Stop"), Picture::Stop)) {
    setObjectName(QStringLiteral("frmTimer"));
    setWindowTitle(QStringLiteral("  Timer"));
    setFixedSize(132, 30);
    // Only Pause holds a checked state; Start and Stop act on each click.
    tbPause->setCheckable(true);

    ToolBar1->setContentsMargins(12, 0, 0, 0);
    ToolBar1->addWidget(tbRun);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(tbPause);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(tbStop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);

    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TfrmTimer::Timer1Timer);
    connect(tbRun, &QToolButton::clicked, this, &TfrmTimer::tbRunClick);
    connect(tbStop, &QToolButton::clicked, this, &TfrmTimer::tbStopClick);
}

void TfrmTimer::showEvent(QShowEvent* event) {
    // Each opening starts stopped at zero; Pause keeps its state. A restore from minimised
    // shows the window again without opening it.
    if (!event->spontaneous() && !fMinimised) {
        fMsecs = 0;
        Timer1.stop();
    }
    fMinimised = false;
    QDialog::showEvent(event);
}

void TfrmTimer::hideEvent(QHideEvent* event) {
    // Closed while minimised: the next show opens it afresh.
    if (!event->spontaneous())
        fMinimised = false;
    QDialog::hideEvent(event);
}

void TfrmTimer::changeEvent(QEvent* event) {
    // Minimising is remembered so that the show which restores the window is not taken for a new
    // opening.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        fMinimised = true;
    QDialog::changeEvent(event);
}

void TfrmTimer::tbRunClick() {
    // Unless a paused count is being resumed, Start begins again from zero; either way the pause
    // is cleared.
    if (!tbPause->isChecked())
        fMsecs = 0;
    RequestFullRedraw();
    // Restarting the timer places the next added second one full second after the click.
    Timer1.start();
    tbPause->setChecked(false);
}

void TfrmTimer::tbStopClick() {
    // The count is kept; the next Start or a fresh opening zeroes it.
    Timer1.stop();
    tbPause->setChecked(false);
}

void TfrmTimer::Timer1Timer() {
    // A count of events, not a measurement: each adds one second.
    if (!tbPause->isChecked())
        fMsecs += 1000;
}
