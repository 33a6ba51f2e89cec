// Errors: the one place where an SQLite return code becomes an exception.
#include "platform/db.h"
#include "platform/db_internal.h"

namespace db {

// The description goes to runtime_error too, so what() and the stored description give the same
// text.
Error::Error(ErrorKind kind, const std::string& description)
    : std::runtime_error(description), kind_(kind), description_(description) {}

namespace detail {

// Every error this code raises passes through here; being noreturn, callers need no return after
// it.
[[noreturn]] void fail(ErrorKind kind, const std::string& description) {
    throw Error(kind, description);
}

}  // namespace detail

using namespace detail;

namespace {

ErrorKind kindOf(int code, const std::string& message) {
    // Masking with 0xff turns an extended code into its primary one, e.g. SQLITE_CONSTRAINT_UNIQUE
    // (2067) gives SQLITE_CONSTRAINT (19), so one case covers every variant.
    switch (code & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_NOTADB:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return ErrorKind::CannotOpen;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return ErrorKind::Locked;
        case SQLITE_READONLY:
            return ErrorKind::NotUpdatable;
        case SQLITE_CONSTRAINT:
            // The full extended code is compared here, so NOT NULL, CHECK or foreign key failures
            // stay General.
            if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY ||
                code == SQLITE_CONSTRAINT_ROWID)
                return ErrorKind::DuplicateKey;
            return ErrorKind::General;
        // The engine reports missing tables, fields and existing tables all as SQLITE_ERROR, so
        // the kind is read from the message text.
        case SQLITE_ERROR:
            if (startsWith(message, "no such table:")) return ErrorKind::NoSuchTable;
            if (startsWith(message, "no such column:")) return ErrorKind::NoSuchField;
            if (message.find(" has no column named ") != std::string::npos) return ErrorKind::NoSuchField;
            if (startsWith(message, "table ") && message.find(" already exists") != std::string::npos)
                return ErrorKind::TableExists;
            return ErrorKind::General;
        default:
            return ErrorKind::General;
    }
}

// The name in an engine message such as "no such table: main.Varios".
std::string nameAfterColon(const std::string& message) {
    std::size_t colon = message.find(": ");
    // Without ": " the whole message is kept as the name.
    std::string name = colon == std::string::npos ? message : message.substr(colon + 2);
    if (startsWith(name, "main.")) name = name.substr(5);
    return name;
}

std::string describe(ErrorKind kind, const std::string& message, sqlite3* handle) {
    switch (kind) {
        case ErrorKind::CannotOpen: {
            // When no handle or no file name is known, the message names "the database file"
            // instead.
            const char* file = handle ? sqlite3_db_filename(handle, "main") : nullptr;
            std::string subject = file && *file ? "'" + std::string(file) + "'" : "the database file";
            return "Cannot open " + subject + ": " + message + ".";
        }
        case ErrorKind::Locked:
            return "The database is locked: another user or program is using it.";
        case ErrorKind::NotUpdatable:
            return "Cannot update: the database or object is read-only.";
        case ErrorKind::NoSuchTable:
            return "The table '" + nameAfterColon(message) + "' does not exist.";
        case ErrorKind::NoSuchField:
            if (startsWith(message, "no such column:"))
                return "The field '" + nameAfterColon(message) + "' does not exist.";
            // A "has no column named" message carries no name after a colon, so it falls through
            // to the generic text below.
            break;
        case ErrorKind::DuplicateKey:
            return "The changes would create duplicate values in an index or primary key (" +
                   nameAfterColon(message) + ").";
        case ErrorKind::TableExists: {
            // Six characters skip "table ": 'table "Varios" already exists' gives '"Varios"', then
            // the quotes are stripped.
            std::string name = message.substr(6, message.find(" already exists") - 6);
            if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
                name = name.substr(1, name.size() - 2);
            return "The table '" + name + "' already exists.";
        }
        default:
            break;
    }
    std::string text = message;
    // Generic text: "near "x": syntax error" becomes "Near "x": syntax error.".
    if (!text.empty()) text[0] = upperAscii(text[0]);
    if (!text.empty() && text.back() != '.') text += '.';
    return text;
}

}  // namespace

namespace detail {

void check(int rc, sqlite3* handle) {
    // ROW and DONE are sqlite3_step's normal results, so step results can pass through here too.
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
    // Extended result codes are on, so rc tells a unique index apart from
    // other constraints.
    std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
    ErrorKind kind = kindOf(rc, message);
    throw Error(kind, describe(kind, message, handle));
}

}  // namespace detail

}  // namespace db
