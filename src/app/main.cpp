#include "alarms/AlarmBell.h"
#include "alarms/AlarmEditor.h"
#include "alarms/PresentationWindow.h"
#include "app/BrevalonApplication.h"
#include "app/ClockSettings.h"
#include "app/ClockWindow.h"
#include "app/ProgramLine.h"
#include "app/SingleInstance.h"
#include "app/TestClock.h"
#include "common/BrevalonError.h"
#include "face/StopwatchWindow.h"
#include "options/OptionsDialog.h"
#include "platform/Platform.h"
#include "platform/ProcessSignals.h"
#include "widgets/ErrorReport.h"

#include <QSessionManager>

#include <cstdio>
#include <optional>

namespace {
int RunClock(int& argc, char** argv) {
    BrevalonApplication app(argc, argv);
    Platform::RestoreChildEnvironment();
    ProcessSignals processSignals;
    const auto testClock = TestClock::FromEnvironment();
    if (testClock)
        DateTime::SetCurrentSource(testClock->Source());

    // Created in this order and kept to the end: the clock first, as the main window.
    TfrmZizAza frmZizAza;
    // Before any other window: the options' start (the alarms file's question) may open a box,
    // and a signal or the session's end must end it rather than wait for a click.
    QObject::connect(&processSignals, &ProcessSignals::closeRequested, &frmZizAza,
                     &TfrmZizAza::CloseUnattended);
    QObject::connect(&app, &BrevalonApplication::quitRequested, &frmZizAza,
                     &TfrmZizAza::CloseUnattended);
    TfrmTimer frmTimer;
    TfrmOptions frmOptions;
    TfrmShowPic frmShowPic;

    frmZizAza.SetPeers(&frmTimer, &frmOptions);
    TfrAlarm& frAlarm = frmOptions.Alarm();
    frAlarm.SetPresenter(&frmShowPic);
    TickLoop& tick = frmZizAza.Tick();
    tick.presenting = [] {
        return SoundIsOn || AlarmIsOn;
    };
    tick.findDueAlarm = [&frAlarm](TDateTime now) {
        return frAlarm.dueRing(now);
    };
    tick.findSkippedAlarm = [&frAlarm](TDateTime from, TDateTime to) {
        return frAlarm.skippedAlarm(from, to);
    };
    tick.ringAlarm = [&frAlarm](int index, TDateTime day, bool late) {
        frAlarm.ringAlarm(index, day, late);
    };
    frAlarm.AwakeSince = [&tick] {
        return tick.AwakeSince();
    };
    if (testClock)
        frmZizAza.SetTickInterval(testClock->TickInterval(1000));
    QObject::connect(&processSignals, &ProcessSignals::bringForwardRequested, &frmZizAza,
                     &TfrmZizAza::BringForward);
    // Checkpoints and logouts that may yet be cancelled: save, but keep running.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &frmZizAza,
                     [&frmZizAza](QSessionManager& manager) {
                         bool asked = false;
                         frmZizAza.SaveForSession(
                             [&] { return asked = manager.allowsErrorInteraction(); });
                         if (asked)
                             manager.release();
                     });
    QObject::connect(&frmOptions.Skin(), &SkinFile::liveSkinChanged, &frmZizAza,
                     &TfrmZizAza::UpdateClock);
    QObject::connect(&frmOptions, &TfrmOptions::clockEdited, &frmZizAza, &TfrmZizAza::UpdateClock);
    frmOptions.SetOverlayBrush(&tick.OverlayBrush());
    frmOptions.SetClockWindow(&frmZizAza);
    QObject::connect(&frmOptions, &TfrmOptions::overlayEdited, &frmZizAza,
                     [&frmZizAza] { frmZizAza.Repaint(); });
    QObject::connect(&frmOptions, &TfrmOptions::closeClockRequested, &frmZizAza, &QWidget::close);
    // The settings choose the start-up skin, place the window and may keep it hidden; the first
    // tick then draws it.
    ClockSettings settings;
    frmOptions.SaveSettings = [&] {
        settings.Save(frmZizAza, frmOptions);
    };
    try {
        settings.Load(frmZizAza, frmOptions, QCoreApplication::arguments().mid(1));
    } catch (const BrevalonError& error) {
        // Whatever the settings could not give, the clock starts with what it has.
        ErrorReport::Show(error);
    }
    // Ended while starting (a signal in a start-up box): nothing was saved over the files.
    if (frmZizAza.Closed())
        return 1;
    frmZizAza.Started();
    if (frmZizAza.ShowInForce())
        frmZizAza.show();
    return app.exec();
}
} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<QString> answer = ProgramLine::Answer(args)) {
        std::fputs(answer->toLocal8Bit().constData(), stdout);
        return 0;
    }
    Platform::ArmProcessSignals();
    Platform::PrepareGuiEnvironment();
    // Qt would abort with a page about plugins: one line says what is missing.
    if (const QString problem = Platform::DisplayProblem(args); !problem.isEmpty()) {
        std::fprintf(stderr, "brevalon: %s\n", problem.toLocal8Bit().constData());
        return 1;
    }

    int exitCode = 0;
    try {
        if (!RestoreIfRunning(Platform::CurrentProcessHandle(), 1))
            exitCode = RunClock(argc, argv);
    } catch (const BrevalonError& error) {
        // Nothing is running yet to handle it: say why and stop. A logout need not wait for
        // the box to be answered.
        Platform::DisarmProcessSignals();
        BrevalonApplication app(argc, argv);
        Platform::RestoreChildEnvironment();
        ErrorReport::Show(error);
        exitCode = 1;
    }
    ReleaseInstance();
    return exitCode;
}
