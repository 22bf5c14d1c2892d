#include "core/commands/last_change.h"

namespace tavorel {

bool StateDiffers(const FileState& before, const FileState& after) {
    return !(before.times.times == after.times.times) ||
           before.attributes.value != after.attributes.value ||
           before.attributes.permissions != after.attributes.permissions;
}

bool ChangedSince(const FileState& left, const FileState& now) {
    const FileTimes& a = left.times.times;
    const FileTimes& b = now.times.times;
    return !(a.lastWrite == b.lastWrite) || a.beyondTicks.lastWrite != b.beyondTicks.lastWrite ||
           left.attributes.value != now.attributes.value ||
           left.attributes.permissions != now.attributes.permissions;
}

}  // namespace tavorel
