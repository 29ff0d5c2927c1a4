#pragma once

#include <QString>
#include <QtGlobal>

// The few things the program needs from the operating system beyond Qt.
namespace Platform {
// Full path of the running executable, symbolic links resolved.
QString ExecutablePath();

// What a running copy records so that a later start can bring it forward.
quint32 CurrentProcessHandle();

// Asks the copy recorded under `handle` to come forward. Silently does nothing when that copy
// is gone or is not this program.
void RequestBringForward(quint32 handle);

// Must run before anything can request bring-forward from this process (before it counts itself
// in), so that an early request is queued instead of ending the process.
void ArmProcessSignals();

// Chooses the windowing back-end before the application object exists.
void PrepareGuiEnvironment();
} // namespace Platform
