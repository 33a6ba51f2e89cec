#include "platform/db_check.h"
#include "platform/db_internal.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

namespace db {

namespace {

struct HandleCloser {
    void operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }
};
using Handle = std::unique_ptr<sqlite3, HandleCloser>;

struct StatementCloser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

CheckResult problem(Problem kind, std::string detail = {}) {
    CheckResult result;
    result.problem = kind;
    result.detail = std::move(detail);
    return result;
}

std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The class of values a declared type stands for, by SQLite's own affinity
// rules: text for CHAR, CLOB and TEXT, numbers for the rest that name a type.
FieldClass classOf(const std::string& declared) {
    const std::string type = upper(declared);
    if (type.find("CHAR") != std::string::npos || type.find("CLOB") != std::string::npos ||
        type.find("TEXT") != std::string::npos)
        return FieldClass::Text;
    if (type.empty() || type.find("BLOB") != std::string::npos) return FieldClass::Any;
    return FieldClass::Number;
}

// The first problem of the file's contents, from the quick check's rows
// ("ok" when sound); empty detail when the check could not even run.
CheckResult quickCheck(sqlite3* handle) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(handle, "PRAGMA quick_check(1)", -1, &raw, nullptr);
    Statement statement(raw);
    if (rc == SQLITE_NOTADB) return problem(Problem::NotADatabase, sqlite3_errmsg(handle));
    if (rc != SQLITE_OK) return problem(Problem::Damaged, sqlite3_errmsg(handle));
    rc = sqlite3_step(statement.get());
    if (rc == SQLITE_NOTADB) return problem(Problem::NotADatabase, sqlite3_errmsg(handle));
    if (rc != SQLITE_ROW) return problem(Problem::Damaged, sqlite3_errmsg(handle));
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    std::string answer = text != nullptr ? text : "";
    if (answer != "ok") return problem(Problem::Damaged, answer);
    return {};
}

// Prepares one statement; nothing when it cannot be prepared.
Statement prepare(sqlite3* handle, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    return Statement(raw);
}

// Looks up the tables of one file. Both statements are prepared once and
// run again for every table asked.
class TableLookup {
public:
    explicit TableLookup(sqlite3* handle)
        : find_(prepare(handle, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?")),
          columns_(prepare(handle, "SELECT name, type FROM pragma_table_info(?)")) {}

    // The declared types of a table's columns by name; nothing when the table
    // is not there. Names compare exactly, as the program reads them.
    bool columnsOf(const std::string& table, std::vector<std::pair<std::string, std::string>>& out) {
        if (!find_ || !columns_) return false;
        sqlite3_reset(find_.get());
        sqlite3_bind_text(find_.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(find_.get()) != SQLITE_ROW) return false;
        sqlite3_reset(columns_.get());
        sqlite3_bind_text(columns_.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(columns_.get()) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns_.get(), 0));
            const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(columns_.get(), 1));
            out.emplace_back(name != nullptr ? name : "", type != nullptr ? type : "");
        }
        return true;
    }

private:
    Statement find_;
    Statement columns_;
};

// What can be told of the file before it is opened; nothing when it may be
// opened.
std::optional<CheckResult> fileProblem(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // A link that leads nowhere (a loop, a missing target) is there but no file.
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0) return problem(Problem::NotAFile);
        return problem(Problem::Missing);
    }
    if (!S_ISREG(info.st_mode)) return problem(Problem::NotAFile);
    if (::access(path.c_str(), R_OK) != 0) return problem(Problem::Unreadable);
    if (info.st_size == 0) return problem(Problem::NotADatabase);
    return std::nullopt;
}

// The quick check and the required tables and fields, on an open handle.
CheckResult contentsProblem(sqlite3* handle, const std::vector<RequiredTable>& required) {
    CheckResult sound = quickCheck(handle);
    if (!sound.ok()) return sound;

    TableLookup lookup(handle);
    for (const RequiredTable& table : required) {
        std::vector<std::pair<std::string, std::string>> columns;
        if (!lookup.columnsOf(table.name, columns)) {
            CheckResult result = problem(Problem::MissingTable);
            result.table = table.name;
            return result;
        }
        for (const RequiredField& field : table.fields) {
            auto found = std::find_if(columns.begin(), columns.end(),
                                      [&](const auto& column) { return column.first == field.name; });
            if (found == columns.end() ||
                (field.kind != FieldClass::Any && classOf(found->second) != field.kind)) {
                CheckResult result =
                    problem(found == columns.end() ? Problem::MissingField : Problem::WrongType,
                            found == columns.end() ? "" : found->second);
                result.table = table.name;
                result.field = field.name;
                return result;
            }
        }
    }
    return {};
}

// Opens the file read-only for the check alone.
CheckResult openAndCheck(const std::string& path, const std::vector<RequiredTable>& required) {
    sqlite3* raw = nullptr;
    detail::configureEngineOnce();
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    Handle handle(raw);
    if (rc != SQLITE_OK) return problem(Problem::NotADatabase, handle ? sqlite3_errmsg(handle.get()) : "");
    return contentsProblem(handle.get(), required);
}

}  // namespace

CheckResult checkDatabase(const std::string& path, const std::vector<RequiredTable>& required) {
    if (std::optional<CheckResult> found = fileProblem(path)) return *found;
    return openAndCheck(path, required);
}

CheckResult checkDatabase(const std::string& path, const std::vector<RequiredTable>& required,
                          const KeepOpen& held) {
    if (std::optional<CheckResult> found = fileProblem(path)) return *found;
    const std::shared_ptr<Connection> connection =
        held.holds() ? detail::heldConnectionOf(held.file()) : nullptr;
    if (!connection || !connection->handle) return openAndCheck(path, required);
    return contentsProblem(connection->handle, required);
}

std::string describeInEnglish(const CheckResult& result) {
    switch (result.problem) {
        case Problem::None:
            return "the file is sound";
        case Problem::Missing:
            return "the file does not exist";
        case Problem::NotAFile:
            return "it is not a file";
        case Problem::Unreadable:
            return "the file cannot be read";
        case Problem::NotADatabase:
            return "the file is not a database";
        case Problem::Damaged:
            return "the file is damaged (" + result.detail + ")";
        case Problem::MissingTable:
            return "the table " + result.table + " is missing";
        case Problem::MissingField:
            return "the field " + result.field + " of the table " + result.table + " is missing";
        case Problem::WrongType:
            return "the field " + result.field + " of the table " + result.table + " has the wrong type";
    }
    return "";
}

}  // namespace db
