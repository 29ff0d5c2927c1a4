#pragma once

#include "ClockRecord.h"
#include "ClockScene.h"
#include "FaceRenderer.h"
#include "TickAngles.h"
#include "alarms/AlarmPoll.h"
#include "common/DateTime.h"

#include <QImage>
#include <QString>

#include <functional>

class TickView;

// The once-a-second heart of the clock: moves the seconds marker, sets the read-out, polls the
// alarms, swaps in the face prepared for a new minute and renders the next one, and applies the
// whole skin when a full redraw is due.
class TickLoop {
public:
    // Face state: nothing drawn yet, full redraw requested, or the minute shown (0..59).
    static constexpr int NothingDrawn = -1;
    static constexpr int RedrawRequested = -2;

    TickLoop(TickView& view, TClock& clock = Clock);

    // The tick.
    void Timer1Timer();
    // Asks for a full redraw now; does nothing before the first tick.
    void UpdateClock();
    // Defers a full redraw to the next tick.
    void RequestFullRedraw();
    // Brings the faces up to the minute shown when minutes turned while the clock was hidden,
    // so that showing it does not show an old face until the next tick.
    void CatchUpFaces();
    // The time shown: the stopwatch's elapsed time while it is visible, else the local time.
    TDateTime MyTime() const { return shownTime(localNow()); }

    // Read by tests only: what the face shows, and whether the first full redraw ran.
    int FaceState() const { return fFaceState; }
    // -1 until the first full redraw, 0 after: the settings are loaded only before it.
    int InitialisedMark() const { return fInitialised; }
    const ClockScene& Scene() const { return fScene; }
    // The overlay, which the texture chooser edits in place between full redraws.
    ClockScene::Overlay& OverlayBrush() { return fScene.overlay; }
    // The face picture shown and the one prepared for the next minute.
    QImage bm[2];

    // The read-out patterns, from the settings.
    QString DigFrmAMPM = QStringLiteral("h:mm:ss AM/PM");
    QString DigFrm24 = QStringLiteral("h:mm:ss");

    // The local time; tests set their own. Unset, the program's (DateTime::CurrentLocal).
    std::function<QDateTime()> Now;
    // The alarm step, wired by the alarm parts; until then there is nothing to ring. While an
    // alarm is presented (or its sound plays) nothing more rings; what fell due meanwhile rings
    // right after.
    std::function<bool()> presenting = [] {
        return false;
    };
    std::function<int(TDateTime now)> findDueAlarm = [](TDateTime) {
        return -1;
    };
    // The alarm whose moment a forward jump of the clock from `from` to `to` stepped over.
    std::function<int(TDateTime from, TDateTime to)> findSkippedAlarm = [](TDateTime, TDateTime) {
        return -1;
    };
    // Rings alarm `index` and books it on `day`; `late` when its moment went by unrung.
    std::function<void(int index, TDateTime day, bool late)> ringAlarm = [](int, TDateTime, bool) {
    };
    // Since when the clock has ticked without a gap (see AlarmPoll).
    TDateTime AwakeSince() const { return fPoll.AwakeSince(); }

private:
    void fullRedraw(const TickAngles& t);
    void setReadoutText(TDateTime shown);
    // What the clock shows at `now`: the stopwatch's time while it is visible.
    TDateTime shownTime(TDateTime now) const;
    TDateTime localNow() const;
    void resizeFaces();
    // The face of the minute `t` shows, and the next minute's; the shown one too when behind.
    void renderFaces(const TickAngles& t);
    // True when ticks ran while this one waited in a window it opened: this one is stale then
    // and leaves the rest to them.
    bool overtaken(quint64 serial) const { return serial != fTickSerial; }

    TickView& fView;
    TClock& fClock;
    FaceRenderer fRenderer;
    ClockScene fScene;
    int fFaceState = NothingDrawn;
    int fInitialised = -1;
    double fAnchorBase = 0;
    quint64 fTickSerial = 0;
    bool fTelling = false;
    bool fFacesBehind = false; // minutes turned while hidden: the faces are out of date
    QChar fSeparator;          // the system's time separator, as asked at fSeparatorMinute
    int fSeparatorMinute = -1;
    bool fAheadStale = true; // the read-out's texts ahead were made from another pattern
    int fAheadFrom = 0;      // the second of the first of them
    // What the read-out's pattern was made from, and the pattern.
    struct PatternChoice {
        int format = -2;
        bool seconds = false;
        QString amPm, h24;
        bool operator==(const PatternChoice&) const = default;
    } fPatternChoice;
    QString fPattern;
    AlarmPoll fPoll;
};
