#pragma once

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

// The record all running copies of one executable share; its layout is read by other processes.
struct TInstanceInfo {
    std::uint32_t PreviousHandle; // the copy that last counted itself in
    std::int32_t RunCounter;      // copies counted in and not yet out
};
static_assert(sizeof(TInstanceInfo) == 8);
static_assert(offsetof(TInstanceInfo, PreviousHandle) == 0);
static_assert(offsetof(TInstanceInfo, RunCounter) == 4);

// The name of the shared record for the executable at `executablePath`: the path without its
// folder separators, so copies in different folders do not see each other.
QString MappingNameFor(const QString& executablePath);

// True when this start must be abandoned: another copy runs and has been asked to come forward.
// False when this process has counted itself in. Throws when the record cannot be created.
bool RestoreIfRunning(quint32 AppHandle, qint32 MaxInstances);

// Takes this process out of the count (unless it never counted itself in) and lets go of the
// record. Runs at the very end, also for an abandoned start.
void ReleaseInstance();
