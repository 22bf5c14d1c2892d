#include <memory>
#include <mutex>

#include "sqlite_history.h"
#include "system_services.h"

namespace tavorel {
namespace {

// The user's history, made at its first use, after the window's first paint: finding its folder
// makes the folder where it is missing and sets its mode, which that paint need not wait for.
class HistoryMadeAtFirstUse : public History {
  public:
    std::optional<ChangeId> Begin(const ChangeHeader& header) override {
        return Made().Begin(header);
    }
    bool Record(ChangeId change, const std::vector<PassRecord>& records) override {
        return Made().Record(change, records);
    }
    void Finish(ChangeId change,
                const std::vector<std::pair<std::size_t, PassRecord>>& updates) override {
        Made().Finish(change, updates);
    }
    void Forget(ChangeId change) override { Made().Forget(change); }
    void MarkUndone(ChangeId undone, ChangeId undo) override { Made().MarkUndone(undone, undo); }
    void MarkNoticed(ChangeId change) override { Made().MarkNoticed(change); }
    std::vector<ChangeSummary> Changes() const override { return Made().Changes(); }
    std::vector<PassRecord> Files(ChangeId change) const override { return Made().Files(change); }
    std::vector<PassRecord> FirstFiles(ChangeId change, std::size_t most) const override {
        return Made().FirstFiles(change, most);
    }
    std::string OpeningNotice() const override { return Made().OpeningNotice(); }
    HistoryBounds Bounds() const override { return Made().Bounds(); }

  private:
    // The first use may come from any thread the window hands the history to.
    History& Made() const {
        std::call_once(made_, [this] {
            history_ = std::make_unique<SqliteHistory>(SqliteHistoryOptions{UserHistoryPath()});
        });
        return *history_;
    }

    mutable std::once_flag made_;
    mutable std::unique_ptr<History> history_;
};

}  // namespace

std::unique_ptr<History> MakeUserHistory() { return std::make_unique<HistoryMadeAtFirstUse>(); }

}  // namespace tavorel
