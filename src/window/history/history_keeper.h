#pragma once

// The history that the window's changes go to: the user's on disk, or, once it could not be
// written and the user chose to go on without it, one in memory for the rest of the run, so
// that what is changed then can still be undone until the program ends.

#include <optional>

#include "core/history/history.h"
#include "core/history/memory_history.h"
#include "core/services/window_services.h"

namespace tavorel {

class HistoryKeeper {
  public:
    HistoryKeeper(History& durable, MessageService& messages)
        : durable_(durable), current_(&durable), messages_(messages) {}

    [[nodiscard]] History& history() const { return *current_; }
    [[nodiscard]] bool onDisk() const { return current_ == &durable_; }

    // A new change. Where the history on disk cannot be written the user is asked first
    // whether to go on without it; nothing where they chose not to.
    [[nodiscard]] std::optional<ChangeId> Begin(const ChangeHeader& header);
    // The history on disk could not be written: asks the user whether to go on without it, and
    // keeps the rest of the run's changes in memory if so.
    [[nodiscard]] bool GoOnWithoutDisk();

  private:
    History& durable_;
    History* current_;
    MemoryHistory inMemory_;
    MessageService& messages_;
};

}  // namespace tavorel
