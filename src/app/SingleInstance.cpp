#include "SingleInstance.h"

#include "common/BrevalonError.h"
#include "platform/Platform.h"
#include "platform/SharedSection.h"

#include <QDir>

namespace {
QString MappingName;
SharedSection MappingHandle;
TInstanceInfo* InstanceInfo = nullptr;
bool RemoveMe = true;
} // namespace

QString MappingNameFor(const QString& executablePath) {
    return QDir::toNativeSeparators(executablePath).remove(QDir::separator());
}

bool RestoreIfRunning(quint32 AppHandle, qint32 MaxInstances) {
    const QString exe = Platform::ExecutablePath();
    MappingName = MappingNameFor(exe);
    const auto guard = SharedSection::lock(MappingName);

    const auto opened = MappingHandle.createOrOpen(MappingName, sizeof(TInstanceInfo));
    InstanceInfo = static_cast<TInstanceInfo*>(MappingHandle.data());
    if (!InstanceInfo) {
        // A record we cannot reach: give up quietly, as for a refused start.
        RemoveMe = false;
        return opened == SharedSection::OpenResult::Existed;
    }
    if (opened == SharedSection::OpenResult::Created || InstanceInfo->RunCounter < MaxInstances) {
        InstanceInfo->PreviousHandle = AppHandle;
        InstanceInfo->RunCounter =
            opened == SharedSection::OpenResult::Created ? 1 : InstanceInfo->RunCounter + 1;
        return false;
    }
    RemoveMe = false;
    Platform::RequestBringForward(InstanceInfo->PreviousHandle);
    return true;
}

void ReleaseInstance() {
    if (MappingName.isEmpty())
        return;
    try {
        const auto guard = SharedSection::lock(MappingName);
        if (RemoveMe && InstanceInfo)
            --InstanceInfo->RunCounter;
    } catch (const BrevalonError&) {
        // Only the count is lost: closing below still lets the next start find the record gone.
    }
    InstanceInfo = nullptr;
    MappingHandle.close();
    MappingName.clear();
}
