// qz_mkdb: builds one of the shipped SQLite databases from text sources.
//
//   qz_mkdb <output.db> <source>...
//
// Sources are applied in the order given, inside one transaction:
//   *.sql  SQL text in SQLite's dialect, run statement by statement
//          (the CREATE TABLE statements live here);
//   *.tsv  rows for a table that an earlier source created:
//            line 1  the table name, as it stands (blanks allowed);
//            line 2  the column names, tab-separated; columns left out take
//                    their declared DEFAULT;
//            then    one row per line, cells tab-separated, in file order
//                    (which becomes the table's stored order).
//          UTF-8, LF or CR LF line ends; empty lines are skipped. Inside a
//          cell "\t", "\n", "\r" and "\\" stand for a tab, a line feed, a
//          carriage return and a backslash; a cell of just "\N" is Null.
//          Every other cell goes in as text and the column's declared type
//          turns numbers into numbers.
//
// The output is first written under a temporary name beside it and renamed
// at the end, and any earlier output is removed before the build starts, so a
// failed build leaves no database behind that could pass for a good one.
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A build failure, already worded with the place it comes from.
struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string place(const std::string& source, int line) {
    return source + ":" + std::to_string(line) + ": ";
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BuildError(path + ": cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    if (content.rfind("\xEF\xBB\xBF", 0) == 0) content.erase(0, 3);  // a UTF-8 byte order mark
    return content;
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The one place where an SQLite return code becomes a failure.
void check(sqlite3* db, int rc, const std::string& where) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw BuildError(where + sqlite3_errmsg(db));
}

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql, const std::string& where) {
        check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr), where);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

void execute(sqlite3* db, const std::string& sql) {
    check(db, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), sql + ": ");
}

// Runs every statement of an SQL file, naming the line a failing one starts on.
void runSql(sqlite3* db, const std::string& source) {
    const std::string text = readFile(source);
    const char* start = text.c_str();
    const char* rest = start;
    while (*rest != '\0') {
        // Step over blanks and line comments, so the line named is the statement's own.
        while (true) {
            while (*rest != '\0' && std::isspace(static_cast<unsigned char>(*rest))) ++rest;
            if (rest[0] != '-' || rest[1] != '-') break;
            while (*rest != '\0' && *rest != '\n') ++rest;
        }
        const int line = 1 + static_cast<int>(std::count(start, rest, '\n'));
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        check(db, sqlite3_prepare_v2(db, rest, -1, &raw, &tail), place(source, line));
        if (raw == nullptr) break;  // only blanks or comments were left
        const int rc = sqlite3_step(raw);
        sqlite3_finalize(raw);
        check(db, rc, place(source, line));
        rest = tail;
    }
}

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::string::size_type from = 0;
    while (true) {
        const auto tab = line.find('\t', from);
        cells.push_back(line.substr(from, tab - from));
        if (tab == std::string::npos) return cells;
        from = tab + 1;
    }
}

std::string unescape(const std::string& cell, const std::string& where) {
    std::string out;
    for (std::string::size_type i = 0; i < cell.size(); ++i) {
        if (cell[i] != '\\') {
            out += cell[i];
            continue;
        }
        if (++i == cell.size()) throw BuildError(where + "a cell ends with a lone backslash");
        switch (cell[i]) {
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                throw BuildError(where + "unknown escape \\" + std::string(1, cell[i]));
        }
    }
    return out;
}

std::string quoteName(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

void loadTsv(sqlite3* db, const std::string& source) {
    std::istringstream in(readFile(source));
    std::string line;
    int number = 0;
    auto nextLine = [&]() {
        while (std::getline(in, line)) {
            ++number;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) return true;
        }
        return false;
    };

    if (!nextLine()) throw BuildError(place(source, number) + "the table name is missing");
    const std::string table = line;
    if (!nextLine()) throw BuildError(place(source, number) + "the column names are missing");
    const std::vector<std::string> columns = splitTabs(line);

    std::string names;
    std::string marks;
    for (const auto& column : columns) {
        if (column.empty()) throw BuildError(place(source, number) + "an empty column name");
        names += (names.empty() ? "" : ", ") + quoteName(column);
        marks += marks.empty() ? "?" : ", ?";
    }
    const Statement insert(db, "INSERT INTO " + quoteName(table) + " (" + names + ") VALUES (" + marks + ")",
                           place(source, number));

    while (nextLine()) {
        const std::string where = place(source, number);
        const std::vector<std::string> cells = splitTabs(line);
        if (cells.size() != columns.size())
            throw BuildError(where + std::to_string(cells.size()) + " cells for " +
                             std::to_string(columns.size()) + " columns");
        sqlite3_reset(insert.get());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int position = static_cast<int>(i) + 1;
            if (cells[i] == "\\N") {
                check(db, sqlite3_bind_null(insert.get(), position), where);
            } else {
                const std::string value = unescape(cells[i], where);
                check(db,
                      sqlite3_bind_text(insert.get(), position, value.c_str(), static_cast<int>(value.size()),
                                        SQLITE_TRANSIENT),
                      where);
            }
        }
        check(db, sqlite3_step(insert.get()), where);
    }
}

// An open database that closes itself, whatever happens.
class Connection {
public:
    explicit Connection(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            const std::string why = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw BuildError(path + ": " + why);
        }
    }
    ~Connection() { close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    sqlite3* get() const { return db_; }
    void close() {
        if (db_ != nullptr) sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

void build(const std::string& output, const std::vector<std::string>& sources) {
    const std::string temporary = output + ".part";
    fs::remove(output);
    fs::remove(temporary);
    fs::remove(temporary + "-journal");
    {
        Connection connection(temporary);
        sqlite3* db = connection.get();
        // A closed file must be complete on its own: no write-ahead log beside it.
        execute(db, "PRAGMA journal_mode=DELETE");
        execute(db, "BEGIN");
        for (const auto& source : sources) {
            if (endsWith(source, ".sql"))
                runSql(db, source);
            else if (endsWith(source, ".tsv"))
                loadTsv(db, source);
            else
                throw BuildError(source + ": only .sql and .tsv sources are understood");
        }
        execute(db, "COMMIT");
        connection.close();
    }
    fs::rename(temporary, output);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: qz_mkdb <output.db> <source.sql|source.tsv>...\n";
        return 2;
    }
    const std::string output = argv[1];
    const std::vector<std::string> sources(argv + 2, argv + argc);
    try {
        build(output, sources);
    } catch (const std::exception& e) {
        std::cerr << "qz_mkdb: " << e.what() << '\n';
        std::error_code ignored;
        fs::remove(output + ".part", ignored);
        fs::remove(output + ".part-journal", ignored);
        return 1;
    }
    return 0;
}
