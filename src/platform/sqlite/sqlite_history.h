#pragma once

// The history of changes in an SQLite database of the user's own, in WAL mode: each batch of
// records committed with synchronous = FULL before the pass writes any of its files. Two
// processes share the database: every write is an immediate transaction, and a busy database
// is waited for. A database that is damaged or not one of ours is moved aside (its name
// followed by « .endommage- » and the date and time) and a new one started; where none can be
// written at all, every change fails to begin and the window asks whether to go on without;
// the changes already made there are still read where the database can be (a disk mounted
// read-only), so that they can be undone.

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "core/history/history.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tavorel {

struct SqliteHistoryOptions {
    std::string path;
    HistoryBounds bounds{};
    // How long a write waits for another process's transaction.
    int busyTimeoutMs = 5000;
};

class SqliteHistory : public History {
  public:
    explicit SqliteHistory(SqliteHistoryOptions options);
    ~SqliteHistory() override;
    SqliteHistory(const SqliteHistory&) = delete;
    SqliteHistory& operator=(const SqliteHistory&) = delete;

    [[nodiscard]] std::optional<ChangeId> Begin(const ChangeHeader& header) override;
    [[nodiscard]] bool Record(ChangeId change, const std::vector<PassRecord>& records) override;
    void Finish(ChangeId change,
                const std::vector<std::pair<std::size_t, PassRecord>>& updates) override;
    void Forget(ChangeId change) override;
    void MarkUndone(ChangeId undone, ChangeId undo) override;
    void MarkNoticed(ChangeId change) override;
    [[nodiscard]] std::vector<ChangeSummary> Changes() const override;
    [[nodiscard]] std::vector<PassRecord> Files(ChangeId change) const override;
    [[nodiscard]] std::vector<PassRecord> FirstFiles(ChangeId change,
                                                     std::size_t most) const override;
    [[nodiscard]] std::string OpeningNotice() const override {
        const std::lock_guard lock(mutex_);
        EnsureOpen();
        return notice_;
    }
    [[nodiscard]] HistoryBounds Bounds() const override { return options_.bounds; }

    // Whether a database is open.
    [[nodiscard]] bool IsOpen() const {
        const std::lock_guard lock(mutex_);
        EnsureOpen();
        return db_ != nullptr;
    }

  private:
    class Statement;
    enum class Opened { Yes, Damaged, Unwritable };
    void EnsureOpen() const;
    [[nodiscard]] Opened OpenDatabase() const;
    void OpenForReading() const;
    // A database open but unwritable, to read the changes made before: Begin refuses.
    void OpenForReadingOrWriting() const;
    void Close() const;
    void MoveAside() const;
    [[nodiscard]] bool Execute(const char* sql) const;
    // One of the statements that every change runs, prepared at its first use; null where it
    // cannot be, `code` saying why.
    [[nodiscard]] sqlite3_stmt* Prepared(const char* sql, int& code) const;
    [[nodiscard]] bool MakeTables() const;
    [[nodiscard]] bool PackRowsPerFile() const;
    [[nodiscard]] std::vector<PassRecord> RowsPerFile(ChangeId change, std::size_t most) const;
    [[nodiscard]] bool Correct(ChangeId change,
                               const std::vector<std::pair<std::size_t, PassRecord>>& updates);
    void Rollback() const;
    [[nodiscard]] bool SetWalMode() const;
    void DropOldest(ChangeId keep);
    [[nodiscard]] std::optional<ChangeId> BeginChange(const ChangeHeader& header);

    SqliteHistoryOptions options_;
    // Opened at the first use; a reading of the history opens it as well as a change.
    mutable sqlite3* db_ = nullptr;
    mutable bool tried_ = false;
    mutable bool readOnly_ = false;
    // Opened read-only in the form of a row per file record, which only a write brings to
    // batches.
    mutable bool rowPerFile_ = false;
    // Whoever breaks the rule of one thread at a time waits for the other: the prepared
    // statements are the history's, not each call's.
    mutable std::recursive_mutex mutex_;
    // By the address of their text, each a constant of the history's.
    mutable std::unordered_map<const char*, sqlite3_stmt*> prepared_;
    std::string owner_;
    mutable std::string notice_;
};

// Where the user's history is kept: $XDG_STATE_HOME/tavorel (by default ~/.local/state/tavorel)
// on Linux, %LOCALAPPDATA%\Tavorel on Windows, the folder made (0700) where it is missing.
// Empty where the system names no such folder.
[[nodiscard]] std::string UserHistoryPath();

}  // namespace tavorel
