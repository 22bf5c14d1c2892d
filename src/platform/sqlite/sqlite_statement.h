#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavorel {

// One SQLite statement, bound, stepped and read with the result codes kept: a failed step is
// told by code() rather than lost, and a statement is reset however its user leaves it.
class SqliteStatement {
  public:
    // A statement of its own, finalized at its end.
    SqliteStatement(sqlite3* db, const char* sql) {
        if (db == nullptr) {
            code_ = SQLITE_MISUSE;
            return;
        }
        code_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
        owned_ = true;
    }
    // A statement prepared once and kept by its owner, left ready for its next use at its end;
    // null where it could not be prepared, `code` saying why.
    SqliteStatement(sqlite3_stmt* prepared, int code) : statement_(prepared), code_(code) {}
    ~SqliteStatement() {
        if (owned_) {
            sqlite3_finalize(statement_);
        } else if (statement_ != nullptr) {
            sqlite3_reset(statement_);
            sqlite3_clear_bindings(statement_);
        }
    }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    [[nodiscard]] bool ok() const { return statement_ != nullptr && code_ == SQLITE_OK; }
    [[nodiscard]] int code() const { return code_; }
    SqliteStatement& Bind(int at, std::int64_t value) {
        if (ok()) sqlite3_bind_int64(statement_, at, value);
        return *this;
    }
    SqliteStatement& Bind(int at, std::optional<std::int64_t> value) {
        if (!ok()) return *this;
        if (value) {
            sqlite3_bind_int64(statement_, at, *value);
        } else {
            sqlite3_bind_null(statement_, at);
        }
        return *this;
    }
    // The bytes must outlive the step.
    SqliteStatement& BindBytes(int at, std::string_view bytes) {
        if (ok()) {
            sqlite3_bind_blob(statement_, at, bytes.data(), static_cast<int>(bytes.size()),
                              SQLITE_STATIC);
        }
        return *this;
    }
    SqliteStatement& BindText(int at, std::string_view text) {
        if (ok()) {
            sqlite3_bind_text(statement_, at, text.data(), static_cast<int>(text.size()),
                              SQLITE_STATIC);
        }
        return *this;
    }
    // True while there is a row; code() says why it stopped.
    bool Step() {
        if (!ok() && code_ != SQLITE_ROW && code_ != SQLITE_DONE) return false;
        code_ = sqlite3_step(statement_);
        return code_ == SQLITE_ROW;
    }
    // Ready to be run again after a read; false where the read failed.
    [[nodiscard]] bool Reset() {
        const bool failed = code_ != SQLITE_ROW && code_ != SQLITE_DONE && code_ != SQLITE_OK;
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        code_ = SQLITE_OK;
        return !failed;
    }
    // One step that must end the statement.
    [[nodiscard]] bool Run() {
        Step();
        const bool done = code_ == SQLITE_DONE;
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        if (done) code_ = SQLITE_OK;
        return done;
    }
    [[nodiscard]] std::int64_t Int(int column) const {
        return sqlite3_column_int64(statement_, column);
    }
    [[nodiscard]] bool IsNull(int column) const {
        return sqlite3_column_type(statement_, column) == SQLITE_NULL;
    }
    [[nodiscard]] std::string Bytes(int column) const { return std::string(BytesView(column)); }
    // Valid until the next step.
    [[nodiscard]] std::string_view BytesView(int column) const {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        const int size = sqlite3_column_bytes(statement_, column);
        return data == nullptr ? std::string_view()
                               : std::string_view(data, static_cast<std::size_t>(size));
    }

  private:
    sqlite3_stmt* statement_ = nullptr;
    int code_ = SQLITE_OK;
    bool owned_ = false;
};

}  // namespace tavorel
