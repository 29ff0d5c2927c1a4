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
    std::unique_ptr<SharedSection::Guard> guard;
    try {
        guard = SharedSection::lock(MappingName);
    } catch (const BrevalonError&) {
        // Only the serialising is lost: closing below still lets the next start find it gone.
    }
    if (RemoveMe && InstanceInfo)
        --InstanceInfo->RunCounter;
    InstanceInfo = nullptr;
    // Under the lock: a start in between must not open the record this copy is taking away.
    MappingHandle.close();
    MappingName.clear();
}
