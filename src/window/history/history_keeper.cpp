#include "history/history_keeper.h"

#include "controls/answering_wait.h"
#include "history/history_texts.h"

namespace tavorel {

std::optional<ChangeId> HistoryKeeper::Begin(const ChangeHeader& header) {
    // The change's first commit waits for the disk, and may drop the oldest changes of a
    // million files: the window answers meanwhile.
    if (const auto id = AnsweringWait([&] { return current_->Begin(header); })) return id;
    if (!GoOnWithoutDisk()) return std::nullopt;
    return current_->Begin(header);
}

bool HistoryKeeper::GoOnWithoutDisk() {
    if (!onDisk()) return false;
    if (messages_.Show(history_texts::kGoOnWithout, MessageStyle::YesNoExclamation,
                       history_texts::kTitle) != MessageAnswer::Yes) {
        return false;
    }
    current_ = &inMemory_;
    return true;
}

}  // namespace tavorel
