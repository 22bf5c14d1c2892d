#pragma once

// Which changes stand, told from their undos. A change marked as taken back by an undo stands
// again once that undo is taken back in turn, or once an undo of it that was cut short, on
// whose files the later one relied, is taken back after it: its files are then the change's
// again. A change that no undo took back whole, but over part of whose files an undo cut short
// (stopped, killed) still stands, is partly undone, and can be undone again: the files that
// undo put back are back already.
//
// The history keeps only which undo took back which change (History::MarkUndone); what stands
// follows from that, down any chain of undos, and is settled whenever the changes are read.

#include <vector>

#include "core/history/history.h"

namespace tavorel {

// `changes`, newest first, each one's undoneBy kept only where that undo stands and
// partlyUndoneBy set where an undo cut short stands over it.
void SettleUndos(std::vector<ChangeSummary>& changes);

}  // namespace tavorel
