// Statements: the ones each connection keeps prepared, binding, stepping
// and reading columns.
#include "platform/db.h"
#include "platform/db_internal.h"

namespace db::detail {

// Each bind result goes through check with the connection that owns the statement, so an error is
// read from that same connection. Only the four Value types handled here reach SQLite.
void bind(sqlite3_stmt* statement, int position, const Value& value) {
    sqlite3* handle = sqlite3_db_handle(statement);
    switch (value.type()) {
        case Value::Type::Null:
            check(sqlite3_bind_null(statement, position), handle);
            break;
        case Value::Type::Integer:
            check(sqlite3_bind_int64(statement, position, value.toInt()), handle);
            break;
        case Value::Type::Real:
            check(sqlite3_bind_double(statement, position, value.toDouble()), handle);
            break;
        case Value::Type::Text: {
            std::string text = value.toText();
            // SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns. That copy is
            // needed because text is a local that is destroyed when this case ends, well before
            // the statement steps.
            check(sqlite3_bind_text64(statement, position, text.data(), text.size(), SQLITE_TRANSIENT,
                                      SQLITE_UTF8),
                  handle);
            break;
        }
    }
}

void bindAll(sqlite3_stmt* statement, const std::vector<Value>& params) {
    // The count must match exactly, so "WHERE a = ? AND b = ?" with one value fails before
    // anything is bound.
    if (sqlite3_bind_parameter_count(statement) != static_cast<int>(params.size()))
        fail(ErrorKind::General,
             "The SQL text has " + std::to_string(sqlite3_bind_parameter_count(statement)) +
                 " parameters but " + std::to_string(params.size()) + " values were given.");
    // SQLite parameter positions start at 1, so params[0] binds to the first "?" and params[i] to
    // position i + 1.
    for (std::size_t i = 0; i < params.size(); ++i) bind(statement, static_cast<int>(i) + 1, params[i]);
}

// True while a row is there; false when done.
bool step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    // SQLITE_DONE and every error code go to check with the statement's connection; false is
    // returned only when check comes back.
    check(rc, sqlite3_db_handle(statement));
    return false;
}

// Values keep the type SQLite stored them with.
Value columnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return Value(static_cast<long long>(sqlite3_column_int64(statement, column)));
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(statement, column));
        case SQLITE_NULL:
            return Value();
        // Text and blobs both arrive here as raw bytes. The size is read after the blob call so
        // that it measures that same form. A null pointer, as for a zero-length value, becomes an
        // empty string.
        default: {
            const void* bytes = sqlite3_column_blob(statement, column);
            int size = sqlite3_column_bytes(statement, column);
            return Value(bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size))
                               : std::string());
        }
    }
}

void LentStatement::giveBack() {
    if (!statement_) return;
    // A kept statement is reset and its bindings cleared so the next borrower starts from a clean
    // state. Clearing the flag in the connection's kept_ entry makes it lendable again.
    if (lent_) {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        *lent_ = false;
    } else {
        sqlite3_finalize(statement_);
    }
    // Nulling both pointers makes a second giveBack return at once.
    statement_ = nullptr;
    lent_ = nullptr;
}

void run(Connection& connection, const std::string& sql, const std::vector<Value>& params) {
    LentStatement statement = connection.statement(sql);
    // A null statement means the text held nothing to prepare, such as blanks or only a comment.
    if (!statement.get()) fail(ErrorKind::General, "The SQL text is empty.");
    bindAll(statement.get(), params);
    // Rows are stepped through and dropped until step reports done.
    while (step(statement.get())) {
    }
}

std::vector<std::vector<Value>> query(Connection& connection, const std::string& sql,
                                      const std::vector<Value>& params) {
    LentStatement statement = connection.statement(sql);
    if (!statement.get()) fail(ErrorKind::General, "The SQL text is empty.");
    bindAll(statement.get(), params);
    std::vector<std::vector<Value>> rows;
    while (step(statement.get())) {
        const int columns = sqlite3_column_count(statement.get());
        std::vector<Value> row;
        for (int c = 0; c < columns; ++c) row.push_back(columnValue(statement.get(), c));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace db::detail

namespace db {

using namespace detail;

detail::LentStatement Connection::statement(std::string_view sql, const char** rest) {
    sqlite3* db = live();
    const std::string text(sql);
    // kept_ holds one prepared statement per exact SQL text. While that one is lent, the same text
    // gets a fresh statement that is not kept.
    auto found = kept_.find(text);
    // After a change of the schema SQLite prepares a statement again at its
    // next step, but a query's columns would still be the old ones until
    // then; a query prepared under another schema is prepared anew here, so
    // that its columns are never stale.
    if (found != kept_.end() && !found->second.lent && sqlite3_column_count(found->second.statement) > 0 &&
        found->second.schema != schemaVersion()) {
        sqlite3_finalize(found->second.statement);
        kept_.erase(found);
        found = kept_.end();
    }
    if (found != kept_.end() && !found->second.lent) {
        // Only single-statement texts are kept, so a reused one always consumed the whole text.
        if (rest) *rest = sql.data() + sql.size();
        found->second.lent = true;
        return LentStatement(found->second.statement, &found->second.lent);
    }
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement is expected to be reused many times.
    check(sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &raw,
                             &tail),
          db);
    if (rest) *rest = tail;
    // Only a text that is one statement is kept; nothing to run is not.
    const std::string_view after = sql.substr(static_cast<std::size_t>(tail - sql.data()));
    // Not kept when nothing was prepared, when the text's kept entry is still lent, or when more
    // follows the first statement. For example, "SELECT 1; SELECT 2" leaves " SELECT 2" after it.
    if (!raw || found != kept_.end() || !trimmed(after).empty()) return LentStatement(raw, nullptr);
    // When full, every unlent entry is finalized at once rather than one by one. Lent entries stay
    // because a LentStatement still points at their flag.
    if (kept_.size() >= kMostKept) {
        for (auto it = kept_.begin(); it != kept_.end();) {
            if (it->second.lent) {
                ++it;
            } else {
                sqlite3_finalize(it->second.statement);
                it = kept_.erase(it);
            }
        }
    }
    Kept& kept = kept_[text];
    kept.statement = raw;
    // A version is recorded only for statements with result columns, the same ones compared
    // against the current version above.
    if (sqlite3_column_count(raw) > 0) kept.schema = schemaVersion();
    kept.lent = true;
    return LentStatement(raw, &kept.lent);
}

int Connection::schemaVersion() {
    sqlite3* db = live();
    // Prepared once, on first use, and reset after each read so it can be stepped again; 0 is
    // returned if no row comes back.
    if (!schemaQuery_)
        check(sqlite3_prepare_v3(db, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT, &schemaQuery_, nullptr),
              db);
    int version = 0;
    if (sqlite3_step(schemaQuery_) == SQLITE_ROW) version = sqlite3_column_int(schemaQuery_, 0);
    sqlite3_reset(schemaQuery_);
    return version;
}

void Connection::finalizeKept() {
    for (auto& [sql, kept] : kept_) sqlite3_finalize(kept.statement);
    kept_.clear();
    sqlite3_finalize(schemaQuery_);
    schemaQuery_ = nullptr;
}

}  // namespace db
