#include "core/history/beginning_journal.h"

namespace tavorel {

BeginningJournal::BeginningJournal(History& history, const ChangeHeader& header)
    : history_(history),
      beginning_(OnSpareThread([&history, header] { return history.Begin(header); })) {}

bool BeginningJournal::Begun() {
    if (!begun_) {
        begun_ = true;
        change_ = beginning_.get();
        if (change_) journal_.emplace(history_, *change_);
    }
    return journal_.has_value();
}

bool BeginningJournal::Record(const std::vector<PassRecord>& batch) {
    return Begun() && journal_->Record(batch);
}

void BeginningJournal::Finish(const std::vector<std::pair<std::size_t, PassRecord>>& updates) {
    if (Begun()) journal_->Finish(updates);
}

}  // namespace tavorel
