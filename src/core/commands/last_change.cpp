/*
 * Compares readings of one file field by field, without touching the disk: did a change alter
 * anything, was the file changed since, is it already back. The last answer builds on the second.
 */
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
    // A FILETIME counts steps of 100 ns, so two writes within one step differ only in beyondTicks.
    return !(a.lastWrite == b.lastWrite) || a.beyondTicks.lastWrite != b.beyondTicks.lastWrite ||
           left.attributes.value != now.attributes.value ||
           left.attributes.permissions != now.attributes.permissions;
}

bool HoldsAsFound(const FileState& before, const FileState& after, const FileState& now) {
    // Measured against `before`, not `after`: the last write and attributes must equal the found
    // ones. A failed reading never counts as back.
    if (!now.ok() || ChangedSince(before, now)) return false;
    const FileTimes& was = before.times.times;
    const FileTimes& made = after.times.times;
    const FileTimes& held = now.times.times;
    // The last write is ChangedSince's; the creation and the last access count where the
    // change replaced them.
    const auto back = [&](FILETIME FileTimes::*time, std::uint8_t BeyondTicks::*beyond) {
        // Creation 10 turned into 20 must read 10 again; left at 10 by the change, it may now read
        // 30.
        const bool replaced =
            !(was.*time == made.*time) || was.beyondTicks.*beyond != made.beyondTicks.*beyond;
        return !replaced ||
               (was.*time == held.*time && was.beyondTicks.*beyond == held.beyondTicks.*beyond);
    };
    return back(&FileTimes::creation, &BeyondTicks::creation) &&
           back(&FileTimes::lastAccess, &BeyondTicks::lastAccess);
}

}  // namespace tavorel
