// Statements: prepare, bind, step and read columns.
#include "platform/db.h"
#include "platform/db_internal.h"

namespace db::detail {

StatementPtr prepare(sqlite3* handle, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    check(sqlite3_prepare_v2(handle, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr), handle);
    if (!raw) fail(ErrorKind::General, "The SQL text is empty.");
    return StatementPtr(raw);
}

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
            check(sqlite3_bind_text64(statement, position, text.data(), text.size(), SQLITE_TRANSIENT,
                                      SQLITE_UTF8),
                  handle);
            break;
        }
    }
}

void bindAll(sqlite3_stmt* statement, const std::vector<Value>& params) {
    if (sqlite3_bind_parameter_count(statement) != static_cast<int>(params.size()))
        fail(ErrorKind::General,
             "The SQL text has " + std::to_string(sqlite3_bind_parameter_count(statement)) +
                 " parameters but " + std::to_string(params.size()) + " values were given.");
    for (std::size_t i = 0; i < params.size(); ++i) bind(statement, static_cast<int>(i) + 1, params[i]);
}

// True while a row is there; false when done.
bool step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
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
        default: {
            const void* bytes = sqlite3_column_blob(statement, column);
            int size = sqlite3_column_bytes(statement, column);
            return Value(bytes ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size))
                               : std::string());
        }
    }
}

void run(sqlite3* handle, const std::string& sql, const std::vector<Value>& params) {
    StatementPtr statement = prepare(handle, sql);
    bindAll(statement.get(), params);
    while (step(statement.get())) {
    }
}

std::vector<std::vector<Value>> query(sqlite3* handle, const std::string& sql,
                                      const std::vector<Value>& params) {
    StatementPtr statement = prepare(handle, sql);
    bindAll(statement.get(), params);
    std::vector<std::vector<Value>> rows;
    int columns = sqlite3_column_count(statement.get());
    while (step(statement.get())) {
        std::vector<Value> row;
        for (int c = 0; c < columns; ++c) row.push_back(columnValue(statement.get(), c));
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace db::detail
