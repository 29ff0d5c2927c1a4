#include "TickLoop.h"

#include "DigitalReadout.h"
#include "SecondsMarker.h"
#include "TextureOverlay.h"
#include "TickView.h"
#include "common/Rounding.h"
#include "common/TimeFormat.h"

TickLoop::TickLoop(TickView& view, TClock& clock)
    : fView(view)
    , fClock(clock) {
    // Through the hooks as they are when asked: their owners set them after construction.
    fPoll.findDue = [this](TDateTime now) {
        return findDueAlarm(now);
    };
    fPoll.findSkipped = [this](TDateTime from, TDateTime to) {
        return findSkippedAlarm(from, to);
    };
}

TDateTime TickLoop::localNow() const {
    return Now ? DateTime::FromQDateTime(Now()) : DateTime::CurrentLocal();
}

TDateTime TickLoop::shownTime(TDateTime now) const {
    if (fView.StopwatchGeometry())
        return fView.StopwatchTime();
    return now;
}

void TickLoop::UpdateClock() {
    if (fFaceState >= 0)
        fFaceState = RedrawRequested;
    if (fFaceState == RedrawRequested)
        Timer1Timer();
}

void TickLoop::RequestFullRedraw() {
    // Before the first tick a full redraw is due anyway, and that tick must show the face.
    if (fFaceState != NothingDrawn)
        fFaceState = RedrawRequested;
}

void TickLoop::Timer1Timer() {
    const quint64 serial = ++fTickSerial;
    const TDateTime now = localNow();
    fPoll.Observe(now);
    if (const auto stopwatch = fView.StopwatchGeometry()) {
        // Ride on top of the stopwatch, centred on it.
        const QRect clock = fView.ClockGeometry();
        const qint64 shift = RoundHalfEven(clock.width() / 2.0L - stopwatch->width() / 2.0L);
        fView.MoveClock(QPoint(int(stopwatch->left() - shift), stopwatch->top() - clock.height()));
    }
    if (fFaceState == NothingDrawn)
        fView.ShowDrawArea();

    // The local time is read once a tick: each reading looks the time zone up again.
    const TDateTime shown = shownTime(now);
    const TickAngles t(DateTime::ToQTime(shown));
    const double br = (fClock.OuterBand.Edge + double(fClock.InnerBand.Edge)) / 2;
    const double sr = (fClock.OuterBand.Edge - double(fClock.InnerBand.Edge)) / 2;
    if (fFaceState == NothingDrawn) {
        fScene.readout.created = true;
        fScene.readout.text = QStringLiteral("12:34:56 AM");
        fScene.readout.anchorY = 0;
        fScene.marker.created = true;
        fScene.marker.centre = QPointF(0, 0);
        fScene.marker.radius = sr;
    }
    // On a monitor of another scale the faces are rendered again for its pixels.
    if (fFaceState >= 0 && bm[0].size() != fView.DrawAreaSize())
        fFaceState = RedrawRequested;
    if (fFaceState == RedrawRequested)
        fScene.marker.radius = sr;
    if (fFaceState < 0) {
        fullRedraw(t);
        return;
    }

    fScene.marker.centre = MarkerCentre(t.SecAlfa, br, fClock.SqrShape);
    if (const int due = fPoll.Due(now, presenting()); due >= 0) {
        // The presentation may stay up a while: show the marker where it is now.
        fView.Repaint();
        ringAlarm(due, fPoll.BookingDay(), fPoll.Late());
        if (overtaken(serial))
            return;
    }
    setReadoutText(shown);
    if (!fView.Shown()) {
        // Nobody sees it: the faces wait until the clock is shown.
        fFacesBehind = fFacesBehind || fFaceState != t.MyMin;
        fFaceState = t.MyMin;
    } else if (fFaceState != t.MyMin || fFacesBehind) {
        renderFaces(t);
    }
    // One repaint shows the moved marker, the new text and a new minute's face together.
    fView.Repaint();
}

void TickLoop::renderFaces(const TickAngles& t) {
    const int i = t.MyMin % 2, j = t.NextMin % 2;
    if (fFacesBehind)
        fRenderer.Redraw(t.HourAlfa, t.MinAlfaMy, bm[i], fClock);
    fScene.face = &bm[i];
    fRenderer.Redraw(t.HourAlfa, t.MinAlfaNext, bm[j], fClock);
    fFaceState = t.MyMin;
    fFacesBehind = false;
}

void TickLoop::CatchUpFaces() {
    if (fFacesBehind && fFaceState >= 0)
        renderFaces(TickAngles(DateTime::ToQTime(MyTime())));
}

void TickLoop::resizeFaces() {
    const QSize size = fView.DrawAreaSize();
    for (QImage& face : bm)
        if (face.size() != size)
            face = QImage(size, QImage::Format_RGB32);
}

void TickLoop::fullRedraw(const TickAngles& t) {
    const quint64 serial = fTickSerial;
    if (fView.ShowInForce())
        fView.ApplyLayer(fView.AlwaysOnTop());
    fView.ShapeForm();
    resizeFaces();

    // The next minute's face first: the one shown, drawn last, is still cached when it is laid.
    const int i = t.MyMin % 2, j = t.NextMin % 2;
    fRenderer.Redraw(t.HourAlfa, t.MinAlfaNext, bm[j], fClock);
    fRenderer.Redraw(t.HourAlfa, t.MinAlfaMy, bm[i], fClock);
    fScene.face = &bm[i];
    fFacesBehind = false;

    // A style no list offers leaves the shape as it was.
    if (fClock.SecStyle >= 0 && fClock.SecStyle <= 8)
        fScene.marker.style = fClock.SecStyle;
    fScene.marker.visible = fClock.SecStyle != 3;
    fScene.marker.color = Color::ToQColor(fClock.SecColor);

    TexFile.clear();
    fInitialised = 0;
    ApplyTextureOverlay(fClock, fScene.overlay, [this](const QString& message) {
        // Ticks keep coming while the box is up; only one of them may open it.
        if (fTelling)
            return;
        fTelling = true;
        fView.Tell(message);
        fTelling = false;
    });
    if (overtaken(serial))
        return;

    const int pixels = fView.DrawAreaSize().width();
    ApplyReadoutAppearance(fClock, pixels, fScene.readout, fAnchorBase,
                           pixels != fView.ClockGeometry().width());
    fFaceState = t.MyMin;
    fView.Repaint();
}

void TickLoop::setReadoutText(TDateTime shown) {
    const bool stopwatch = fView.StopwatchGeometry().has_value();
    const PatternChoice choice{fView.DigitalFormat(), fView.ShowSeconds() || stopwatch, DigFrmAMPM,
                               DigFrm24};
    if (!(choice == fPatternChoice)) {
        fPattern = ReadoutPattern(choice.format, DigFrmAMPM, DigFrm24, choice.seconds);
        fPatternChoice = choice;
        fAheadStale = true;
    }
    const QString& pattern = fPattern;
    const QTime time = DateTime::ToQTime(shown);
    // Asking the system for its time separator is dear; it is asked once a minute. The texts
    // of the rest of the minute are made then too, and the widest text (two-digit hours, the
    // broadest digits). A clock set back, or a stopwatch started again, within the minute makes
    // them anew too.
    const int minute = time.hour() * 60 + time.minute();
    if (minute != fSeparatorMinute || fAheadStale || time.second() < fAheadFrom) {
        if (minute != fSeparatorMinute)
            fSeparator = TimeSeparator();
        fSeparatorMinute = minute;
        fAheadStale = false;
        fAheadFrom = time.second();
        QStringList ahead;
        for (int second = fAheadFrom; second < 60; ++second)
            ahead += FormatTime(pattern, QTime(time.hour(), time.minute(), second), fSeparator);
        fScene.readout.ahead = ahead;
        fScene.readout.widest = FormatTime(pattern, QTime(22, 48, 48), fSeparator);
    }
    // Made from this second or an earlier one of the minute, to its end.
    fScene.readout.text = fScene.readout.ahead.at(time.second() - fAheadFrom);
}
