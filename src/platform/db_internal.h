// What the files of the database layer share and nobody else uses: the
// text helpers, the one way a failure becomes a db::Error, statements and
// savepoints, the rules of field types, and the open connection. db.h says
// which rules the layer keeps and how table definitions are written into the
// SQLite schema.
#pragma once

#include "platform/db.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace db {
namespace detail {

// Throws a db::Error with this kind and text.
[[noreturn]] void fail(ErrorKind kind, const std::string& description);
// Throws the db::Error for an SQLite return code other than OK, ROW or DONE.
void check(int rc, sqlite3* handle);

// Sets the engine up before its first use; every open calls it first.
void configureEngineOnce();

// ---------------------------------------------------------------------------
// Small text helpers. Names compare without case the way SQLite does: ASCII
// letters only.

inline char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
inline char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string lowerText(std::string text) {
    for (char& c : text) c = lowerAscii(c);
    return text;
}

inline std::string upperText(std::string text) {
    for (char& c : text) c = upperAscii(c);
    return text;
}

inline bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

inline bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

inline bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

inline std::string trimmed(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

// Numbers read from text the way Val() read them: blanks, a sign, digits, an
// optional fraction and exponent; whatever follows is ignored.
struct LeadingNumber {
    double value = 0.0;
    bool isWhole = false;  // written without fraction or exponent and in range
    long long whole = 0;
    std::size_t end = 0;  // where the number stops in the text
};

std::optional<LeadingNumber> leadingNumber(std::string_view text);
// The whole text is one number (blanks around it allowed).
std::optional<LeadingNumber> wholeTextNumber(const std::string& text);

// ---------------------------------------------------------------------------
// Statements

void bind(sqlite3_stmt* statement, int position, const Value& value);
void bindAll(sqlite3_stmt* statement, const std::vector<Value>& params);
// True while a row is there; false when done.
bool step(sqlite3_stmt* statement);
// Values keep the type SQLite stored them with.
Value columnValue(sqlite3_stmt* statement, int column);

// A statement lent by a connection's store of prepared statements (see
// Connection::statement). When the loan ends the statement is reset and its
// values cleared, ready for the next one; a statement of its own, made
// because the stored one was lent already, is finalized instead.
class LentStatement {
public:
    LentStatement() = default;
    LentStatement(sqlite3_stmt* statement, bool* lent) : statement_(statement), lent_(lent) {}
    ~LentStatement() { giveBack(); }
    LentStatement(LentStatement&& other) noexcept
        : statement_(std::exchange(other.statement_, nullptr)), lent_(std::exchange(other.lent_, nullptr)) {}
    LentStatement& operator=(LentStatement&& other) noexcept {
        if (this != &other) {
            giveBack();
            statement_ = std::exchange(other.statement_, nullptr);
            lent_ = std::exchange(other.lent_, nullptr);
        }
        return *this;
    }
    sqlite3_stmt* get() const { return statement_; }
    explicit operator bool() const { return statement_ != nullptr; }

private:
    void giveBack();
    sqlite3_stmt* statement_ = nullptr;
    bool* lent_ = nullptr;  // the store's mark; nullptr for a statement of its own
};

}  // namespace detail

// ---------------------------------------------------------------------------
// Connection: the sqlite3 handle and the file's place in OpenFiles, shared by
// the Database and its recordsets so that a recordset outliving its database
// fails cleanly instead of using a closed handle.
//
// The connection keeps every statement it has run prepared, by its SQL text:
// the program runs the same few statements over and over (an INSERT for every
// added row, the savepoints around every write, the look-up of a table by
// name), and preparing a statement costs more than running it. A kept
// statement follows schema changes (SQLite prepares it again when the tables
// it reads have changed; a query is prepared anew when the schema's version
// moved, so that its columns are never stale), and it holds no lock between
// uses.

struct Connection {
    sqlite3* handle = nullptr;
    bool readOnly = false;
    std::string registeredPath;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { close(); }

    // Finalizes the kept statements and closes the handle.
    void close();

    sqlite3* live() const {
        if (!handle) detail::fail(ErrorKind::General, "The database is closed.");
        return handle;
    }

    // The first statement of this SQL text: the kept one when the text is
    // one statement, prepared on first use; a statement of its own when more
    // follows, or when the kept one is lent already. Its get() is nullptr
    // when the text holds only blanks or comments. rest, when given, is set
    // to where the text after this statement starts.
    detail::LentStatement statement(std::string_view sql, const char** rest = nullptr);

private:
    struct Kept {
        sqlite3_stmt* statement = nullptr;
        bool lent = false;
        int schema = 0;  // the schema's version when it was prepared
    };
    // The schema's version now; it changes with every change of a table's
    // fields, by this handle or another.
    int schemaVersion();
    sqlite3_stmt* schemaQuery_ = nullptr;
    // A bound on what is kept: past it, the statements not lent are dropped.
    static constexpr std::size_t kMostKept = 200;
    std::unordered_map<std::string, Kept> kept_;
    void finalizeKept();
};

namespace detail {

// The connection a KeepOpen holds on this canonical path, opened anew when
// the file was replaced; nullptr when none is held or it cannot be opened.
std::shared_ptr<Connection> heldConnectionOf(const std::string& canonical);

// Runs a statement of the connection with its values bound to "?" in order.
void run(Connection& connection, const std::string& sql, const std::vector<Value>& params = {});
std::vector<std::vector<Value>> query(Connection& connection, const std::string& sql,
                                      const std::vector<Value>& params = {});

// Makes a group of statements all-or-nothing; nests inside a Transaction.
class Savepoint {
public:
    explicit Savepoint(Connection& connection) : connection_(connection) {
        run(connection_, "SAVEPOINT qz_layer");
    }
    ~Savepoint() {
        if (!released_ && connection_.handle)
            sqlite3_exec(connection_.handle, "ROLLBACK TO qz_layer; RELEASE qz_layer", nullptr, nullptr,
                         nullptr);
    }
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    void release() {
        run(connection_, "RELEASE qz_layer");
        released_ = true;
    }

private:
    Connection& connection_;
    bool released_ = false;
};

// ---------------------------------------------------------------------------
// Field types in the schema.

inline constexpr std::string_view kPrimaryKeyMarker = "/* primary key */";

// The declared type a field gets in CREATE TABLE.
std::string declaredType(const FieldDef& field);
bool isTextType(FieldType type);

// A field as the layer understands it. The write rules (zero length, ranges,
// Yes/No) apply only to types it recognises; a column declared some other way
// (or not at all) takes what SQLite takes.
struct FieldRule {
    FieldDef def;
    bool known = false;
};

// The rule of a column read from its declared type.
FieldRule fieldRule(const std::string& name, const std::string& declared);
// The value a field of this type stores, or the error the old engine gave.
Value valueForField(const FieldRule& rule, const Value& value);

// ---- SQL tokens (db_sql.cpp) ----
// Enough of a SELECT to find the words that make it read-only and the FROM
// where the rowid columns go; strings, quoted names and comments never count
// as words.
struct Token {
    enum class Kind { Word, Name, String, Symbol };
    Kind kind;
    std::string text;  // words upper-cased
    std::size_t position;
    int depth;  // parenthesis depth
};
std::vector<Token> tokenize(const std::string& sql);
bool isWord(const Token& token, std::string_view word);
// Where the rowid columns can be added to a SELECT (before its FROM), if it
// is a plain SELECT.
std::optional<std::size_t> rowidInsertPoint(const std::vector<Token>& tokens);
// The SELECT with the base tables' rowids added after its own columns (so
// that "ORDER BY 2" keeps its meaning) and, without an ORDER BY of its own,
// ordered by them (before any LIMIT).
std::string withRowids(const std::string& sql, const std::vector<Token>& tokens, std::size_t insertAt,
                       const std::vector<std::string>& tables);

}  // namespace detail

}  // namespace db
