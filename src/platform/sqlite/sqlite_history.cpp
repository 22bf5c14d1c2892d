#include "sqlite_history.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <span>
#include <string_view>
#include <thread>
#include <utility>

#include "core/history/memory_history.h"
#include "core/history/record_codec.h"
#include "core/history/undo_states.h"
#include "process_owner.h"
#include "sqlite_statement.h"

namespace tavorel {
namespace {

// 2: a row a file record; 3: a row a batch of them.
constexpr int kSchemaVersion = 3;
constexpr int kRowPerFileVersion = 2;
// Larger pages than the default: a batch of records fills fewer of them, and each commit
// writes fewer to the log.
constexpr const char* kPageSize = "PRAGMA page_size = 16384";

// Times are UTC file times (100 ns since 1601); names and folders the system's bytes. A change's
// file records are kept by batches, each as the record codec packs it (record_codec.h): a
// change of a million files is a few hundred rows, written, read and dropped as fast as the
// disk takes their bytes.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS changes(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    kind INTEGER NOT NULL,
    label TEXT NOT NULL,
    folder BLOB NOT NULL,
    started INTEGER NOT NULL,
    ended INTEGER,
    files INTEGER NOT NULL DEFAULT 0,
    undoes INTEGER,
    undone_by INTEGER,
    owner TEXT NOT NULL,
    noticed INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS batches(
    id INTEGER PRIMARY KEY,
    count INTEGER NOT NULL,
    records BLOB NOT NULL
);
)";
constexpr const char* kSetVersion = "PRAGMA user_version = 3";

// A batch's key: its change in the high half, the number in the change of its first record in
// the low, so that a change's batches lie together in their order, found with no index of their
// own. The history of the row per file keyed its records the same way.
std::int64_t FileKey(ChangeId change, std::int64_t number) { return (change << 32) | number; }
std::int64_t FirstKey(ChangeId change) { return FileKey(change, 0); }
std::int64_t LastKey(ChangeId change) { return FileKey(change, 0xFFFFFFFF); }
std::int64_t NumberOf(std::int64_t key) { return key & 0xFFFFFFFF; }

// At most so many records a row: a change's end writes again only the rows whose records it
// corrects, and the dialog reads only the rows of the first records it lists.
constexpr std::size_t kRecordsARow = 8192;

// The statements of every change, prepared once for as long as the database is open.
constexpr const char* kInsertChange =
    "INSERT INTO changes(kind, label, folder, started, undoes, owner) VALUES (?, ?, ?, ?, ?, ?)";
constexpr const char* kFilesOfChange = "SELECT files FROM changes WHERE id = ?";
constexpr const char* kSetFiles = "UPDATE changes SET files = ? WHERE id = ?";
constexpr const char* kInsertBatch = "INSERT INTO batches(id, count, records) VALUES (?, ?, ?)";
constexpr const char* kBatchesOfChange =
    "SELECT id FROM batches WHERE id BETWEEN ? AND ? ORDER BY id";
constexpr const char* kRecordsOfChange =
    "SELECT records FROM batches WHERE id BETWEEN ? AND ? ORDER BY id";
constexpr const char* kRecordsOfBatch = "SELECT records FROM batches WHERE id = ?";
constexpr const char* kSetRecords = "UPDATE batches SET records = ? WHERE id = ?";
constexpr const char* kEnd = "UPDATE changes SET ended = ? WHERE id = ?";
constexpr const char* kDropBatches = "DELETE FROM batches WHERE id BETWEEN ? AND ?";
constexpr const char* kDropChange = "DELETE FROM changes WHERE id = ?";
constexpr const char* kTotals = "SELECT count(*), coalesce(sum(files), 0) FROM changes";
constexpr const char* kOldest =
    "SELECT id, ended IS NULL, owner FROM changes WHERE id <> ? ORDER BY id";
constexpr const char* kMarkUndone = "UPDATE changes SET undone_by = ? WHERE id = ?";
constexpr const char* kMarkNoticed = "UPDATE changes SET noticed = 1 WHERE id = ?";
constexpr const char* kChanges =
    "SELECT id, kind, label, folder, started, ended, files, undoes, undone_by, owner, noticed "
    "FROM changes ORDER BY id DESC";
constexpr const char* kNewestChange =
    "SELECT id, kind, label, folder, started, ended, files, undoes, undone_by, owner, noticed "
    "FROM changes ORDER BY id DESC LIMIT 1";
constexpr const char* kUsedBytes =
    "SELECT (SELECT page_count FROM pragma_page_count()) - "
    "(SELECT freelist_count FROM pragma_freelist_count()), "
    "(SELECT page_size FROM pragma_page_size())";

bool IsDamage(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::int64_t TicksOf(FILETIME time) { return static_cast<std::int64_t>(Ticks(time)); }

// "2026-12-26T06-10-00", UTC: a name that sorts by date and that every system accepts.
std::string DateForName() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H-%M-%S", &utc);
    return text;
}

// The history's paths are UTF-8 on every system, while std::filesystem reads a narrow string in
// the system's code page on Windows: a user folder with an accent would be another folder there.
std::filesystem::path PathOf(const std::string& utf8) {
    return {std::u8string(utf8.begin(), utf8.end())};
}

std::string Utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

}  // namespace

// A statement of the history's own (db_) or one of those it keeps prepared.
class SqliteHistory::Statement : public SqliteStatement {
  public:
    using SqliteStatement::SqliteStatement;
    Statement(const SqliteHistory& history, const char* sql) : Statement(Borrow(history, sql)) {}

  private:
    struct Borrowed {
        sqlite3_stmt* statement;
        int code;
    };
    explicit Statement(Borrowed borrowed) : SqliteStatement(borrowed.statement, borrowed.code) {}
    static Borrowed Borrow(const SqliteHistory& history, const char* sql) {
        Borrowed borrowed{nullptr, SQLITE_OK};
        borrowed.statement = history.Prepared(sql, borrowed.code);
        return borrowed;
    }
};

sqlite3_stmt* SqliteHistory::Prepared(const char* sql, int& code) const {
    if (db_ == nullptr) {
        code = SQLITE_MISUSE;
        return nullptr;
    }
    const auto found = prepared_.find(sql);
    if (found != prepared_.end()) {
        code = SQLITE_OK;
        return found->second;
    }
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    prepared_.emplace(sql, statement);
    return statement;
}

SqliteHistory::SqliteHistory(SqliteHistoryOptions options)
    : options_(std::move(options)), owner_(CurrentProcessOwner()) {}

// At the first use rather than at the program's start, which then waits for no disk.
void SqliteHistory::EnsureOpen() const {
    if (tried_) return;
    tried_ = true;
    if (options_.path.empty()) return;
    const Opened opened = OpenDatabase();
    if (opened == Opened::Unwritable) {
        Close();
        OpenForReading();
    }
    if (opened != Opened::Damaged) return;
    Close();
    MoveAside();
    if (OpenDatabase() != Opened::Yes) Close();
}

// A database in WAL mode is read through its shared-memory file, which a disk mounted
// read-only neither has nor lets make: where it is missing, the file is read as it stands, as
// nothing can write it there; only a history of this program's own form is read.
void SqliteHistory::OpenForReading() const {
    std::string uri = "file:";
    for (const char c : options_.path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 ||
            std::string_view("/-._~").find(c) != std::string_view::npos) {
            uri.push_back(c);
        } else {
            constexpr const char* kHex = "0123456789ABCDEF";
            uri += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
        }
    }
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        const std::string name = uri + mode;
        if (sqlite3_open_v2(name.c_str(), &db_,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX,
                            nullptr) == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            Statement read(db_, "PRAGMA user_version");
            const std::int64_t version = read.ok() && read.Step() ? read.Int(0) : -1;
            // A history of the row per file cannot be brought to the batches here: it is read
            // as it stands.
            if (version == kSchemaVersion || version == kRowPerFileVersion) {
                readOnly_ = true;
                rowPerFile_ = version == kRowPerFileVersion;
                return;
            }
        }
        Close();
    }
}

void SqliteHistory::OpenForReadingOrWriting() const {
    Close();
    readOnly_ = false;
    if (OpenDatabase() == Opened::Yes) return;
    Close();
    OpenForReading();
}

SqliteHistory::~SqliteHistory() { Close(); }

void SqliteHistory::Close() const {
    for (const auto& [sql, statement] : prepared_) sqlite3_finalize(statement);
    prepared_.clear();
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
    readOnly_ = false;
    rowPerFile_ = false;
}

SqliteHistory::Opened SqliteHistory::OpenDatabase() const {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(options_.path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        const int code = db_ != nullptr ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
        Close();
        return IsDamage(code) ? Opened::Damaged : Opened::Unwritable;
    }
    std::error_code error;
    namespace fs = std::filesystem;
    // The history's own file: one that a link in its place leads to keeps its mode.
    if (fs::is_regular_file(fs::symlink_status(PathOf(options_.path), error))) {
        fs::permissions(PathOf(options_.path), fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace, error);
    }
    sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
    sqlite3_extended_result_codes(db_, 1);
    // Reading the schema is what first reads the file: a damaged one says so here.
    int version = -1;
    {
        Statement read(db_, "PRAGMA user_version");
        if (!read.ok()) return IsDamage(read.code()) ? Opened::Damaged : Opened::Unwritable;
        if (read.Step()) version = static_cast<int>(read.Int(0));
        if (IsDamage(read.code())) return Opened::Damaged;
    }
    if (version > kSchemaVersion) {
        // A newer program's history: left as it is, for that program.
        Close();
        return Opened::Unwritable;
    }
    // The page size is the new database's own, before anything is written to it.
    if (version == 0) (void)Execute(kPageSize);
    if (!SetWalMode() || !Execute("PRAGMA synchronous = FULL")) {
        const int code = sqlite3_extended_errcode(db_);
        Close();
        return IsDamage(code) ? Opened::Damaged : Opened::Unwritable;
    }
    if (version < kSchemaVersion) {
        const bool made = Execute("BEGIN IMMEDIATE") && MakeTables() && Execute("COMMIT");
        if (!made) {
            const int code = sqlite3_extended_errcode(db_);
            Rollback();
            Close();
            return IsDamage(code) ? Opened::Damaged : Opened::Unwritable;
        }
        // The rows dropped left the file about six times as large as what it now holds: the
        // disk is given back once, where it can be (it needs room for what is kept).
        if (version == kRowPerFileVersion) (void)Execute("VACUUM");
    }
    // Tables of another shape, or pages that cannot be read, are a damaged history.
    Statement changes(db_, kNewestChange);
    Statement files(db_, "SELECT id, count, records FROM batches LIMIT 1");
    if (!changes.ok() || !files.ok()) return Opened::Damaged;
    changes.Step();
    files.Step();
    if (IsDamage(changes.code()) || IsDamage(files.code())) return Opened::Damaged;
    return Opened::Yes;
}

// Inside the caller's transaction, which has the database to itself: another process may have
// made the tables, or brought the records to batches, since the version was read.
bool SqliteHistory::MakeTables() const {
    std::int64_t version = -1;
    {
        Statement read(db_, "PRAGMA user_version");
        if (!read.ok() || !read.Step()) return false;
        version = read.Int(0);
    }
    if (version == kSchemaVersion) return true;
    if (!Execute(kSchema)) return false;
    if (version == kRowPerFileVersion && !PackRowsPerFile()) return false;
    return Execute(kSetVersion);
}

// The records of a history of the row per file, each change's packed into batches in their
// order, the table of rows then dropped: a change made before is shown, counted and undone as
// one made now. A record whose bytes were damaged was never one to act on and is left out.
bool SqliteHistory::PackRowsPerFile() const {
    Statement rows(db_, "SELECT id, path, record FROM files ORDER BY id");
    Statement insert(db_, "INSERT INTO batches(id, count, records) VALUES (?, ?, ?)");
    if (!rows.ok() || !insert.ok()) return false;
    std::vector<PassRecord> records;
    records.reserve(kRecordsARow);
    ChangeId change = 0;
    std::int64_t number = 0;
    std::string bytes;
    const auto put = [&] {
        if (records.empty()) return true;
        EncodeBatch(records, bytes);
        const bool ok = insert.Bind(1, FileKey(change, number))
                            .Bind(2, static_cast<std::int64_t>(records.size()))
                            .BindBytes(3, bytes)
                            .Run();
        number += static_cast<std::int64_t>(records.size());
        records.clear();
        return ok;
    };
    while (rows.Step()) {
        const std::int64_t key = rows.Int(0);
        if ((key >> 32) != change || records.size() == kRecordsARow) {
            if (!put()) return false;
            if ((key >> 32) != change) number = 0;
            change = key >> 32;
        }
        if (auto record = DecodeRecord(rows.BytesView(2), rows.Bytes(1))) {
            records.push_back(std::move(*record));
        }
    }
    return rows.code() == SQLITE_DONE && put() && Execute("DROP TABLE files");
}

void SqliteHistory::MoveAside() const {
    namespace fs = std::filesystem;
    const std::string aside = options_.path + ".endommage-" + DateForName();
    std::error_code error;
    fs::rename(PathOf(options_.path), PathOf(aside), error);
    if (error) return;
    fs::rename(PathOf(options_.path + "-wal"), PathOf(aside + "-wal"), error);
    fs::remove(PathOf(options_.path + "-shm"), error);
    notice_ =
        "L'historique des modifications était endommagé\u202F: il a été mis de côté sous le nom "
        "«\u202F" +
        Utf8Of(PathOf(aside).filename()) +
        "\u202F» et un nouvel historique a été commencé. Les modifications faites "
        "auparavant ne peuvent plus être défaites.";
}

// Another process making the same new database holds it for a moment, and the change of journal
// mode is refused at once rather than waited for: it is asked again for as long as a write
// would wait.
bool SqliteHistory::SetWalMode() const {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.busyTimeoutMs);
    while (!Execute("PRAGMA journal_mode = WAL")) {
        if ((sqlite3_errcode(db_) & 0xFF) != SQLITE_BUSY ||
            std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void SqliteHistory::Rollback() const { (void)Execute("ROLLBACK"); }

bool SqliteHistory::Execute(const char* sql) const {
    return db_ != nullptr && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<ChangeId> SqliteHistory::Begin(const ChangeHeader& header) {
    const std::lock_guard lock(mutex_);
    EnsureOpen();
    // A database that was held by another process, or on a disk mounted read-only, when it
    // was opened may be writable now.
    if ((db_ == nullptr || readOnly_) && !options_.path.empty()) OpenForReadingOrWriting();
    if (readOnly_) return std::nullopt;
    // The change's start waits for no disk: its first batch of records, which comes before any
    // file is written, is committed to the disk for good and the start with it (the log is
    // written in order). A change cut short before then wrote nothing, and is no change to undo.
    if (!Execute("PRAGMA synchronous = NORMAL")) return std::nullopt;
    const auto id = BeginChange(header);
    (void)Execute("PRAGMA synchronous = FULL");
    return id;
}

std::optional<ChangeId> SqliteHistory::BeginChange(const ChangeHeader& header) {
    if (!Execute("BEGIN IMMEDIATE")) return std::nullopt;
    {
        Statement insert(*this, kInsertChange);
        insert.Bind(1, std::int64_t{header.kind == ChangeKind::Times ? 0 : 1})
            .BindText(2, header.label)
            .BindBytes(3, header.folder)
            .Bind(4, TicksOf(FileTimeNow()))
            .Bind(5, header.undoes)
            .BindText(6, owner_);
        if (!insert.Run()) {
            Rollback();
            return std::nullopt;
        }
    }
    const ChangeId id = sqlite3_last_insert_rowid(db_);
    DropOldest(id);
    if (!Execute("COMMIT")) {
        Rollback();
        return std::nullopt;
    }
    return id;
}

bool SqliteHistory::Record(ChangeId change, const std::vector<PassRecord>& records) {
    const std::lock_guard lock(mutex_);
    EnsureOpen();
    if (records.empty()) return db_ != nullptr && !readOnly_;
    // Packed before the database is taken, which another process may be waiting for.
    std::vector<std::string> packed;
    packed.reserve((records.size() + kRecordsARow - 1) / kRecordsARow);
    for (std::size_t first = 0; first < records.size(); first += kRecordsARow) {
        const std::span<const PassRecord> rows(records.data() + first,
                                               std::min(kRecordsARow, records.size() - first));
        EncodeBatch(rows, packed.emplace_back());
    }
    if (!Execute("BEGIN IMMEDIATE")) return false;
    bool ok = true;
    {
        Statement count(*this, kFilesOfChange);
        count.Bind(1, change);
        ok = count.Step();
        std::int64_t number = ok ? count.Int(0) : 0;
        Statement insert(*this, kInsertBatch);
        for (std::size_t row = 0; ok && row < packed.size(); ++row) {
            const auto size = static_cast<std::int64_t>(
                std::min(kRecordsARow, records.size() - row * kRecordsARow));
            ok = insert.Bind(1, FileKey(change, number))
                     .Bind(2, size)
                     .BindBytes(3, packed[row])
                     .Run();
            number += size;
        }
        Statement files(*this, kSetFiles);
        ok = ok && files.Bind(1, number).Bind(2, change).Run();
    }
    if (ok && Execute("COMMIT")) return true;
    Rollback();
    return false;
}

// The change's end waits for no disk: where the machine stops before the log reaches the disk
// for good, the change is found interrupted at the next start, which tells from its files what
// it wrote, as after a crash in its middle.
void SqliteHistory::Finish(ChangeId change,
                           const std::vector<std::pair<std::size_t, PassRecord>>& updates) {
    const std::lock_guard lock(mutex_);
    EnsureOpen();
    if (!Execute("PRAGMA synchronous = NORMAL")) return;
    if (Execute("BEGIN IMMEDIATE")) {
        bool ok = Correct(change, updates);
        {
            Statement end(*this, kEnd);
            ok = ok && end.Bind(1, TicksOf(FileTimeNow())).Bind(2, change).Run();
        }
        if (ok) DropOldest(change);
        if (!ok || !Execute("COMMIT")) Rollback();
    }
    (void)Execute("PRAGMA synchronous = FULL");
}

// Inside the caller's transaction: each batch that holds a record to correct is read, corrected
// and written again. A batch whose bytes were damaged is left as it is: none of its records is
// acted on.
bool SqliteHistory::Correct(ChangeId change,
                            const std::vector<std::pair<std::size_t, PassRecord>>& updates) {
    if (updates.empty()) return true;
    // The first record's number of each batch.
    std::vector<std::int64_t> firsts;
    {
        Statement batches(*this, kBatchesOfChange);
        batches.Bind(1, FirstKey(change)).Bind(2, LastKey(change));
        while (batches.Step()) firsts.push_back(NumberOf(batches.Int(0)));
        if (batches.code() != SQLITE_DONE) return false;
    }
    std::vector<std::vector<const std::pair<std::size_t, PassRecord>*>> byBatch(firsts.size());
    for (const auto& update : updates) {
        const auto number = static_cast<std::int64_t>(update.first);
        const auto after = std::upper_bound(firsts.begin(), firsts.end(), number);
        if (after == firsts.begin()) continue;
        byBatch[static_cast<std::size_t>(after - firsts.begin() - 1)].push_back(&update);
    }
    std::vector<PassRecord> records;
    std::string bytes;
    for (std::size_t batch = 0; batch < firsts.size(); ++batch) {
        if (byBatch[batch].empty()) continue;
        const std::int64_t key = FileKey(change, firsts[batch]);
        records.clear();
        {
            Statement read(*this, kRecordsOfBatch);
            read.Bind(1, key);
            if (!read.Step()) return false;
            if (!DecodeBatch(read.BytesView(0), records)) continue;
        }
        bool corrected = false;
        for (const auto* update : byBatch[batch]) {
            const auto at =
                static_cast<std::size_t>(static_cast<std::int64_t>(update->first) - firsts[batch]);
            if (at >= records.size()) continue;
            records[at] = update->second;
            corrected = true;
        }
        if (!corrected) continue;
        EncodeBatch(records, bytes);
        Statement write(*this, kSetRecords);
        if (!write.BindBytes(1, bytes).Bind(2, key).Run()) return false;
    }
    return true;
}

void SqliteHistory::Forget(ChangeId change) {
    const std::lock_guard lock(mutex_);
    EnsureOpen();
    if (!Execute("BEGIN IMMEDIATE")) return;
    Statement batches(*this, kDropBatches);
    Statement entry(*this, kDropChange);
    const bool ok = batches.Bind(1, FirstKey(change)).Bind(2, LastKey(change)).Run() &&
                    entry.Bind(1, change).Run();
    if (!ok || !Execute("COMMIT")) Rollback();
}

void SqliteHistory::MarkUndone(ChangeId undone, ChangeId undo) {
    const std::lock_guard lock(mutex_);
    EnsureOpen();
    Statement mark(*this, kMarkUndone);
    (void)mark.Bind(1, undo).Bind(2, undone).Run();
}

void SqliteHistory::MarkNoticed(ChangeId change) {
    const std::lock_guard lock(mutex_);
    EnsureOpen();
    Statement mark(*this, kMarkNoticed);
    (void)mark.Bind(1, change).Run();
}

std::vector<ChangeSummary> SqliteHistory::Changes() const {
    const std::lock_guard lock(mutex_);
    EnsureOpen();
    std::vector<ChangeSummary> changes;
    Statement read(*this, kChanges);
    while (read.Step()) {
        ChangeSummary change;
        change.id = read.Int(0);
        change.header.kind = read.Int(1) == 0 ? ChangeKind::Times : ChangeKind::Attributes;
        change.header.label = read.Bytes(2);
        change.header.folder = read.Bytes(3);
        change.started = FileTimeFromTicks(static_cast<std::uint64_t>(read.Int(4)));
        if (!read.IsNull(5)) {
            change.ended = FileTimeFromTicks(static_cast<std::uint64_t>(read.Int(5)));
        }
        change.files = static_cast<std::size_t>(std::max<std::int64_t>(0, read.Int(6)));
        if (!read.IsNull(7)) change.header.undoes = read.Int(7);
        if (!read.IsNull(8)) change.undoneBy = read.Int(8);
        change.running = !change.ended && OwnerRuns(read.Bytes(9));
        change.noticed = read.Int(10) != 0;
        changes.push_back(std::move(change));
    }
    SettleUndos(changes);
    return changes;
}

std::vector<PassRecord> SqliteHistory::Files(ChangeId change) const {
    return FirstFiles(change, static_cast<std::size_t>(-1));
}

std::vector<PassRecord> SqliteHistory::FirstFiles(ChangeId change, std::size_t most) const {
    const std::lock_guard lock(mutex_);
    EnsureOpen();
    std::vector<PassRecord> records;
    if (rowPerFile_) return RowsPerFile(change, most);
    {
        Statement count(*this, kFilesOfChange);
        if (count.Bind(1, change).Step()) {
            records.reserve(
                std::min(most, static_cast<std::size_t>(std::max<std::int64_t>(0, count.Int(0)))));
        }
    }
    Statement read(*this, kRecordsOfChange);
    read.Bind(1, FirstKey(change)).Bind(2, LastKey(change));
    while (records.size() < most && read.Step()) {
        // A batch whose bytes were damaged is not one to act on.
        (void)DecodeBatch(read.BytesView(0), records, most - records.size());
    }
    return records;
}

// A history of the row per file, on a disk where it could not be brought to the batches.
std::vector<PassRecord> SqliteHistory::RowsPerFile(ChangeId change, std::size_t most) const {
    std::vector<PassRecord> records;
    Statement read(db_, "SELECT path, record FROM files WHERE id BETWEEN ? AND ? ORDER BY id");
    read.Bind(1, FirstKey(change)).Bind(2, LastKey(change));
    while (records.size() < most && read.Step()) {
        if (auto record = DecodeRecord(read.BytesView(1), read.Bytes(0))) {
            records.push_back(std::move(*record));
        }
    }
    return records;
}

// Inside the caller's transaction. A change still being written elsewhere, and `keep`, stay.
void SqliteHistory::DropOldest(ChangeId keep) {
    const auto within = [this] {
        std::size_t changes = 0;
        std::size_t files = 0;
        {
            Statement totals(*this, kTotals);
            if (!totals.Step()) return true;
            changes = static_cast<std::size_t>(totals.Int(0));
            files = static_cast<std::size_t>(totals.Int(1));
        }
        if (changes > options_.bounds.changes || files > options_.bounds.files) return false;
        Statement pages(*this, kUsedBytes);
        return !pages.Step() ||
               static_cast<std::uint64_t>(pages.Int(0) * pages.Int(1)) <= options_.bounds.bytes;
    };
    if (within()) return;
    std::vector<ChangeId> candidates;
    {
        Statement oldest(*this, kOldest);
        oldest.Bind(1, keep);
        while (oldest.Step()) {
            if (oldest.Int(1) != 0 && OwnerRuns(oldest.Bytes(2))) continue;
            candidates.push_back(oldest.Int(0));
        }
    }
    for (const ChangeId id : candidates) {
        Statement dropBatches(*this, kDropBatches);
        Statement dropChange(*this, kDropChange);
        if (!dropBatches.Bind(1, FirstKey(id)).Bind(2, LastKey(id)).Run() ||
            !dropChange.Bind(1, id).Run()) {
            return;
        }
        if (within()) return;
    }
}

}  // namespace tavorel
