#include "core/history/undo_states.h"

#include <cstddef>
#include <unordered_map>

namespace tavorel {

void SettleUndos(std::vector<ChangeSummary>& changes) {
    std::unordered_map<ChangeId, std::size_t> at;
    // Each change's undos, newest first: an undo is newer than what it takes back, so each is
    // settled before its change, which is settled from them.
    std::unordered_map<ChangeId, std::vector<std::size_t>> undosOf;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        at.emplace(changes[i].id, i);
        if (const auto& undoes = changes[i].header.undoes) undosOf[*undoes].push_back(i);
    }
    const auto stands = [&](ChangeId undo) {
        const auto found = at.find(undo);
        // Forgotten (it wrote nothing), or kNoUndoNeeded: nothing of it to take back.
        return found == at.end() || !changes[found->second].undoneBy;
    };
    for (ChangeSummary& change : changes) {
        const auto undos = undosOf.find(change.id);
        if (change.undoneBy) {
            const ChangeId undo = *change.undoneBy;
            bool standing = stands(undo);
            // An undo cut short before it, taken back after it: the files it had put back, which
            // the later undo left as they were, are the change's again.
            if (standing && undos != undosOf.end()) {
                for (const std::size_t other : undos->second) {
                    const ChangeSummary& cutShort = changes[other];
                    if (cutShort.id < undo && cutShort.undoneBy && *cutShort.undoneBy > undo) {
                        standing = false;
                    }
                }
            }
            if (!standing) change.undoneBy.reset();
        }
        change.partlyUndoneBy.reset();
        if (change.undoneBy || undos == undosOf.end()) continue;
        for (const std::size_t undo : undos->second) {
            // An undo is newer than its change: one numbered otherwise is none of ours.
            if (changes[undo].id > change.id && !changes[undo].undoneBy) {
                change.partlyUndoneBy = changes[undo].id;
                break;
            }
        }
    }
}

}  // namespace tavorel
