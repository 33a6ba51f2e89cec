// The database layer over the sqlite3 C API. db.h says which rules it keeps
// and how table definitions are written into the SQLite schema.
#include "platform/db.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <ostream>
#include <string_view>

namespace fs = std::filesystem;

namespace db {

// The description becomes the what() text of the base class and is also kept, with the kind, in
// the error's own fields.
Error::Error(ErrorKind kind, const std::string& description)
    : std::runtime_error(description), kind_(kind), description_(description) {}

namespace {

// Declared noreturn so callers such as columnIndex can end on it with no return statement after
// it.
[[noreturn]] void fail(ErrorKind kind, const std::string& description) {
    throw Error(kind, description);
}

// ---------------------------------------------------------------------------
// Small text helpers. Names compare without case the way SQLite does: ASCII
// letters only.

char lowerAscii(char c) {
    // Maps only A to Z, so the bytes of UTF-8 letters pass unchanged and 'É' never equals 'é'
    // here.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string lowerText(std::string text) {
    for (char& c : text) c = lowerAscii(c);
    return text;
}

std::string upperText(std::string text) {
    for (char& c : text) c = upperAscii(c);
    return text;
}

// The folding is byte for byte, so texts of different byte lengths can never match and the size
// test alone settles them.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

// substr clamps to the text's length, so a prefix longer than the text simply compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Form feed and vertical tab are not blanks here.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Cuts blanks from both ends: " \tab\r\n" gives "ab", and an all-blank text gives "".
std::string trimmed(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

// Characters, not bytes, of a UTF-8 text: what a text field's size counts.
std::size_t characterCount(const std::string& text) {
    // Counts every byte that is not a continuation byte (10xxxxxx): "año" is 4 bytes but 3
    // characters.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// ---------------------------------------------------------------------------
// Errors: the one place where an SQLite return code becomes an exception.

ErrorKind kindOf(int code, const std::string& message) {
    // The low byte is the primary code of an extended one: SQLITE_CONSTRAINT_UNIQUE is 2067, and
    // 2067 & 0xff is 19, SQLITE_CONSTRAINT.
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
            // Here the full extended code is compared, so NOT NULL, CHECK and other constraint
            // failures stay General.
            if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY ||
                code == SQLITE_CONSTRAINT_ROWID)
                return ErrorKind::DuplicateKey;
            return ErrorKind::General;
        // SQLITE_ERROR covers many faults, so the kind is told from the engine's English message;
        // a message worded any other way falls to General.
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
    // "no such table: main.Varios" gives "Varios"; a message without ": " is returned whole, and
    // only a leading "main." is removed.
    std::size_t colon = message.find(": ");
    std::string name = colon == std::string::npos ? message : message.substr(colon + 2);
    if (startsWith(name, "main.")) name = name.substr(5);
    return name;
}

std::string describe(ErrorKind kind, const std::string& message, sqlite3* handle) {
    switch (kind) {
        case ErrorKind::CannotOpen: {
            // The handle can be null when sqlite3_open_v2 could not allocate one; then, or when it
            // has no file name, the text names "the database file".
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
            // Only the "no such column:" form ends with a bare name; the " has no column named "
            // form falls through to the engine's own message.
            if (startsWith(message, "no such column:"))
                return "The field '" + nameAfterColon(message) + "' does not exist.";
            break;
        case ErrorKind::DuplicateKey:
            return "The changes would create duplicate values in an index or primary key (" +
                   nameAfterColon(message) + ").";
        case ErrorKind::TableExists: {
            // Cuts the leading "table " (6 characters) and the tail, then one pair of double
            // quotes around the name: table "Varios" already exists gives Varios.
            std::string name = message.substr(6, message.find(" already exists") - 6);
            if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
                name = name.substr(1, name.size() - 2);
            return "The table '" + name + "' already exists.";
        }
        default:
            break;
    }
    // Any other case shows the engine's message with its first letter upper-cased and a full stop
    // added: "no such function: foo" becomes "No such function: foo.".
    std::string text = message;
    if (!text.empty()) text[0] = upperAscii(text[0]);
    if (!text.empty() && text.back() != '.') text += '.';
    return text;
}

// SQLITE_ROW and SQLITE_DONE count as success so that step() and run() can pass any sqlite3_step
// result through. Without a handle the message is SQLite's generic text for the code.
void check(int rc, sqlite3* handle) {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
    // Extended result codes are on, so rc tells a unique index apart from
    // other constraints.
    std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
    ErrorKind kind = kindOf(rc, message);
    throw Error(kind, describe(kind, message, handle));
}

// ---------------------------------------------------------------------------
// Numbers read from text the way Val() read them: blanks, a sign, digits, an
// optional fraction and exponent; whatever follows is ignored.

struct LeadingNumber {
    double value = 0.0;
    bool isWhole = false;  // written without fraction or exponent and in range
    // Meaningful only when isWhole is set; it then holds the exact integer the text wrote.
    long long whole = 0;
    std::size_t end = 0;  // where the number stops in the text
};

// Reads the longest number at the start of the text: "  -12.5e3xyz" gives value -12500, not whole,
// with end 9 at the 'x'; "12abc" gives whole 12 with end 2. A text with no digit, such as "", "-"
// or ".", gives nothing.
std::optional<LeadingNumber> leadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::size_t digitsStart = i;
    auto isDigit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    while (isDigit(i)) ++i;
    bool anyDigit = i > digitsStart;
    bool plain = true;
    // A point makes the number not whole even with no digits after it: "5." reads as 5.0 with
    // isWhole false, and ".5" as 0.5.
    if (i < text.size() && text[i] == '.') {
        plain = false;
        ++i;
        while (isDigit(i)) {
            ++i;
            anyDigit = true;
        }
    }
    if (!anyDigit) return std::nullopt;
    // The exponent is taken only if a digit follows its optional sign: "3e+" reads as 3 and ends
    // before the 'e'.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        if (isDigit(k)) {
            plain = false;
            i = k;
            while (isDigit(i)) ++i;
        }
    }
    LeadingNumber number;
    number.end = i;
    // from_chars takes no '+' and never looks at the locale.
    std::string digits(negative ? "-" : "");
    // digitsStart lies after the sign, so "-.5" hands ".5" to from_chars behind the restored
    // minus.
    digits += text.substr(digitsStart, i - digitsStart);
    if (std::from_chars(digits.data(), digits.data() + digits.size(), number.value).ec ==
        std::errc::result_out_of_range) {
        // Too large is infinite (so that it overflows any field); too small is 0.
        bool tiny = digits.find("e-") != std::string::npos || digits.find("E-") != std::string::npos;
        // A negative exponent in the text means underflow, anything else overflow: "1e-400" gives
        // 0, "-1e400" minus infinity.
        number.value = tiny ? 0.0 : negative ? -HUGE_VAL : HUGE_VAL;
    }
    if (plain) {
        // An integer out of the long long range stays not whole: "99999999999999999999" keeps
        // isWhole false and value 1e20, so toInt clamps it through roundHalfEven instead.
        auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number.whole);
        number.isWhole = result.ec == std::errc();
    }
    return number;
}

// The whole text is one number (blanks around it allowed).
std::optional<LeadingNumber> wholeTextNumber(const std::string& text) {
    // Only blanks may follow the number: " 42 " gives 42, while "42x" and "" give nothing.
    auto number = leadingNumber(text);
    if (!number) return std::nullopt;
    for (std::size_t i = number->end; i < text.size(); ++i)
        if (!isBlank(text[i])) return std::nullopt;
    return number;
}

// Nearest whole number, halves to the even one, clamped to 64 bits.
long long roundHalfEven(double value) {
    // NaN gives 0. 9.2233720368547758e18 is 2^63, so values at or past it clamp before the cast,
    // which could not hold them. Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and
    // -2.5 gives -2 (floor -3, rest 0.5, and -3 is odd).
    if (std::isnan(value)) return 0;
    if (value >= 9.2233720368547758e18) return LLONG_MAX;
    if (value <= -9.2233720368547758e18) return LLONG_MIN;
    double below = std::floor(value);
    double rest = value - below;
    double result = below;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0)) result = below + 1.0;
    return static_cast<long long>(result);
}

}  // namespace

// ---------------------------------------------------------------------------
// Value

long long Value::toInt() const {
    // Text takes its leading number: "12abc" gives 12, "2.5" rounds to 2, "abc" gives 0; Null
    // gives 0.
    switch (type_) {
        case Type::Null:
            return 0;
        case Type::Integer:
            return i_;
        case Type::Real:
            return roundHalfEven(d_);
        case Type::Text: {
            auto number = leadingNumber(s_);
            if (!number) return 0;
            return number->isWhole ? number->whole : roundHalfEven(number->value);
        }
    }
    return 0;
}

// Text takes its leading number, so "1.5kg" gives 1.5; text without one and Null give 0.
double Value::toDouble() const {
    switch (type_) {
        case Type::Null:
            return 0.0;
        case Type::Integer:
            return static_cast<double>(i_);
        case Type::Real:
            return d_;
        case Type::Text: {
            auto number = leadingNumber(s_);
            return number ? number->value : 0.0;
        }
    }
    return 0.0;
}

std::string Value::toText() const {
    switch (type_) {
        case Type::Null:
            return "";
        case Type::Integer:
            return std::to_string(i_);
        case Type::Real: {
            if (d_ == 0.0) return "0";  // also -0
            char buffer[64];
            // 15 significant digits in the shorter of fixed and exponent form: 0.1 gives "0.1",
            // 1e20 gives "1e+20", 1.0/3 gives "0.333333333333333".
            auto result = std::to_chars(buffer, buffer + sizeof buffer, d_, std::chars_format::general, 15);
            return std::string(buffer, result.ptr);
        }
        case Type::Text:
            return s_;
    }
    return "";
}

// Only text spelling true or false (any case, blanks around) is read as a word; other text goes by
// its leading number, so "yes" is false and "2" is true.
bool Value::toBool() const {
    if (type_ == Type::Text) {
        std::string text = trimmed(s_);
        if (equalsNoCase(text, "true")) return true;
        if (equalsNoCase(text, "false")) return false;
    }
    if (type_ == Type::Integer) return i_ != 0;
    return toDouble() != 0.0;
}

bool Value::operator==(const Value& other) const {
    // Values of different types never compare equal: Integer 1 is neither Real 1.0 nor Text "1".
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::Null:
            return true;
        case Type::Integer:
            return i_ == other.i_;
        case Type::Real:
            return d_ == other.d_;
        case Type::Text:
            return s_ == other.s_;
    }
    return false;
}

// Prints the type with the value, as Integer(5), Real(0.5), Text("ab") or Null, so values that
// print alike but differ in type can be told apart.
void PrintTo(const Value& value, std::ostream* out) {
    switch (value.type()) {
        case Value::Type::Null:
            *out << "Null";
            break;
        case Value::Type::Integer:
            *out << "Integer(" << value.toText() << ")";
            break;
        case Value::Type::Real:
            *out << "Real(" << value.toText() << ")";
            break;
        case Value::Type::Text:
            *out << "Text(\"" << value.toText() << "\")";
            break;
    }
}

// Wraps the name in double quotes and doubles any quote inside it: a"b becomes "a""b", so any
// table or field name can go into SQL text.
std::string quoteName(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

namespace {

// ---------------------------------------------------------------------------
// Statements

struct Finalize {
    // Lets unique_ptr finalize a statement on every path, including when bind or step throws.
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, Finalize>;

// Only the first statement of sql is prepared and the rest is ignored. Text holding only blanks or
// comments prepares to null and is refused here.
StatementPtr prepare(sqlite3* handle, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    check(sqlite3_prepare_v2(handle, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr), handle);
    if (!raw) fail(ErrorKind::General, "The SQL text is empty.");
    return StatementPtr(raw);
}

// Text is bound with SQLITE_TRANSIENT, so SQLite copies the bytes of the local string before it
// goes away.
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

// The count of parameters must equal the count of values exactly; they are bound in order from
// position 1.
void bindAll(sqlite3_stmt* statement, const std::vector<Value>& params) {
    if (sqlite3_bind_parameter_count(statement) != static_cast<int>(params.size()))
        fail(ErrorKind::General,
             "The SQL text has " + std::to_string(sqlite3_bind_parameter_count(statement)) +
                 " parameters but " + std::to_string(params.size()) + " values were given.");
    for (std::size_t i = 0; i < params.size(); ++i) bind(statement, static_cast<int>(i) + 1, params[i]);
}

// True while a row is there; false when done.
bool step(sqlite3_stmt* statement) {
    // Any code other than ROW, DONE or OK becomes an Error through check.
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    check(rc, sqlite3_db_handle(statement));
    return false;
}

// Values keep the type SQLite stored them with.
Value columnValue(sqlite3_stmt* statement, int column) {
    // TEXT and BLOB columns both become Text values holding the raw bytes; a zero-length one gives
    // "".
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

// Steps the statement to its end and drops any rows it returns.
void run(sqlite3* handle, const std::string& sql, const std::vector<Value>& params = {}) {
    StatementPtr statement = prepare(handle, sql);
    bindAll(statement.get(), params);
    while (step(statement.get())) {
    }
}

// Reads every row into memory before returning, each row with all columns of the result.
std::vector<std::vector<Value>> query(sqlite3* handle, const std::string& sql,
                                      const std::vector<Value>& params = {}) {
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

// Makes a group of statements all-or-nothing; nests inside a Transaction.
class Savepoint {
public:
    // All savepoints share one name. RELEASE and ROLLBACK TO act on the most recent savepoint of
    // that name, so nested Savepoints pair up. Outside a transaction, SAVEPOINT begins one and
    // RELEASE commits it. If release was never reached, the destructor undoes the work and removes
    // the savepoint, ignoring errors.
    explicit Savepoint(sqlite3* handle) : handle_(handle) { run(handle_, "SAVEPOINT qz_layer"); }
    ~Savepoint() {
        if (!released_)
            sqlite3_exec(handle_, "ROLLBACK TO qz_layer; RELEASE qz_layer", nullptr, nullptr, nullptr);
    }
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    void release() {
        run(handle_, "RELEASE qz_layer");
        released_ = true;
    }

private:
    sqlite3* handle_;
    bool released_ = false;
};

// ---------------------------------------------------------------------------
// SQL tokens: enough to find the words that make a SELECT read-only and the
// FROM where the rowid columns go. Strings, quoted names and comments are
// skipped so that their contents never count as words.

struct Token {
    enum class Kind { Word, Name, String, Symbol };
    Kind kind;
    std::string text;  // words upper-cased
    // Offset of the token's first character in the SQL text, used to cut the text around it.
    std::size_t position;
    int depth;  // parenthesis depth
};

// Splits SQL into words, quoted names, strings and one-character symbols, skipping blanks and
// comments: "SELECT a FROM [t] -- x" gives SELECT, A, FROM and the name "[t]". Numbers come out as
// words. A '(' carries the depth outside it and a ')' the depth after closing, so both of a pair
// share the same depth.
std::vector<Token> tokenize(const std::string& sql) {
    std::vector<Token> tokens;
    int depth = 0;
    std::size_t i = 0;
    // A doubled closing character stays inside the token, so 'it''s' is one string; brackets have
    // no such escape. An unclosed quote runs to the end of the text. Returns where the quote
    // started and leaves i just after it.
    auto skipQuoted = [&](char close) {
        std::size_t start = i++;
        while (i < sql.size()) {
            if (sql[i] == close) {
                if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) {
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            ++i;
        }
        return start;
    };
    while (i < sql.size()) {
        char c = sql[i];
        if (isBlank(c)) {
            ++i;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            while (i < sql.size() && sql[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            std::size_t end = sql.find("*/", i + 2);
            i = end == std::string::npos ? sql.size() : end + 2;
        } else if (c == '\'') {
            std::size_t start = skipQuoted('\'');
            tokens.push_back({Token::Kind::String, sql.substr(start, i - start), start, depth});
        } else if (c == '"' || c == '`' || c == '[') {
            std::size_t start = skipQuoted(c == '[' ? ']' : c);
            tokens.push_back({Token::Kind::Name, sql.substr(start, i - start), start, depth});
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' ||
                   static_cast<unsigned char>(c) >= 0x80) {
            // Bytes from 0x80 on count as word characters, so a name written in UTF-8 stays one
            // word.
            std::size_t start = i;
            while (i < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[i])) || sql[i] == '_' ||
                                      sql[i] == '$' || static_cast<unsigned char>(sql[i]) >= 0x80))
                ++i;
            tokens.push_back({Token::Kind::Word, upperText(sql.substr(start, i - start)), start, depth});
        } else {
            if (c == ')') --depth;
            tokens.push_back({Token::Kind::Symbol, std::string(1, c), i, depth});
            if (c == '(') ++depth;
            ++i;
        }
    }
    return tokens;
}

bool isWord(const Token& token, std::string_view word) {
    return token.kind == Token::Kind::Word && token.text == word;
}

// Where the rowid columns can be added to a SELECT: before its FROM. Only a
// plain SELECT qualifies: rows that come from DISTINCT, grouping, aggregates
// or a compound query are not rows of one base table.
std::optional<std::size_t> rowidInsertPoint(const std::vector<Token>& tokens) {
    // Only words at depth 0 count, so DISTINCT or count( inside a subquery do not refuse the
    // query. The result is where the first top-level FROM starts; a SELECT without one gives
    // nothing, and so does any query not starting with SELECT.
    if (tokens.empty() || !isWord(tokens[0], "SELECT")) return std::nullopt;
    static const char* const kReadOnlyWords[] = {"DISTINCT",  "GROUP",  "HAVING", "UNION",
                                                 "INTERSECT", "EXCEPT", "WINDOW", "OVER"};
    static const char* const kAggregates[] = {"COUNT", "SUM", "TOTAL", "AVG", "MIN", "MAX", "GROUP_CONCAT"};
    std::optional<std::size_t> from;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const Token& token = tokens[t];
        if (token.depth != 0 || token.kind != Token::Kind::Word) continue;
        for (const char* word : kReadOnlyWords)
            if (token.text == word) return std::nullopt;
        // Aggregate names refuse the query only as calls: "count(*)" does, a column named Count
        // does not.
        bool isCall = t + 1 < tokens.size() && tokens[t + 1].text == "(";
        for (const char* word : kAggregates)
            if (isCall && token.text == word) return std::nullopt;
        if (!from && token.text == "FROM") from = token.position;
    }
    return from;
}

// The SELECT with the base tables' rowids added after its own columns (so
// that "ORDER BY 2" keeps its meaning) and, without an ORDER BY of its own,
// ordered by them (before any LIMIT).
std::string withRowids(const std::string& sql, const std::vector<Token>& tokens, std::size_t insertAt,
                       const std::vector<std::string>& tables) {
    // Example: "SELECT a FROM t WHERE b = 1 LIMIT 5;" with table t becomes SELECT a, "t".rowid
    // FROM t WHERE b = 1 ORDER BY "t".rowid LIMIT 5.
    std::string rowids;
    for (const std::string& table : tables)
        rowids += (rowids.empty() ? "" : ", ") + quoteName(table) + ".rowid";
    std::size_t end = sql.size();
    // A trailing semicolon is left out so that the added ORDER BY and the moved LIMIT do not end
    // up after it.
    if (!tokens.empty() && tokens.back().text == ";") end = tokens.back().position;
    bool ordered = false;
    std::size_t limit = end;
    for (const Token& token : tokens) {
        if (token.depth != 0) continue;
        if (isWord(token, "ORDER")) ordered = true;
        // Only the first LIMIT at depth 0 marks the cut; it and everything after it go behind the
        // added ORDER BY.
        if (isWord(token, "LIMIT") && limit == end) limit = token.position;
    }
    auto withoutTrailingBlanks = [](std::string text) {
        while (!text.empty() && isBlank(text.back())) text.pop_back();
        return text;
    };
    std::string result = withoutTrailingBlanks(sql.substr(0, insertAt)) + ", " + rowids + " ";
    result += withoutTrailingBlanks(sql.substr(insertAt, limit - insertAt));
    if (!ordered) result += " ORDER BY " + rowids;
    if (limit < end) result += " " + sql.substr(limit, end - limit);
    return result;
}

// ---------------------------------------------------------------------------
// Field types in the schema.

constexpr std::string_view kAllowZeroLengthWord = "ALLOWZEROLENGTH";
// Written as an SQL comment inside a primary index's column list; the stored CREATE INDEX text
// keeps it, and readTableDef looks for it there.
constexpr std::string_view kPrimaryKeyMarker = "/* primary key */";
// The largest size a Text field may declare, and the size a Text field gets when it gives none.
constexpr int kMaxTextSize = 255;

// Maps a field to the type declared in the schema: a Text of size 50 that allows zero length gives
// "ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE", and size 0 or less gives VARCHAR(255). Only Text
// and Memo reach the zero-length word and the NOCASE collation; the other types return early
// without them.
std::string declaredType(const FieldDef& field) {
    std::string type;
    switch (field.type) {
        case FieldType::Boolean:
            return "BOOLEAN";
        case FieldType::Byte:
            return "TINYINT";
        case FieldType::Integer:
            return "SMALLINT";
        case FieldType::Long:
            return "INTEGER";
        case FieldType::Single:
            return "REAL";
        case FieldType::Double:
            return "DOUBLE";
        case FieldType::Currency:
            return "CURRENCY";
        case FieldType::Date:
            return "DATETIME";
        case FieldType::Text: {
            int size = field.size <= 0 ? kMaxTextSize : field.size;
            if (size > kMaxTextSize)
                fail(ErrorKind::General, "The text field '" + field.name + "' is longer than " +
                                             std::to_string(kMaxTextSize) + " characters.");
            type = "VARCHAR(" + std::to_string(size) + ")";
            break;
        }
        case FieldType::Memo:
            type = "TEXT";
            break;
    }
    // The added word contains no "INT", so SQLite still gives the column text affinity from
    // VARCHAR or TEXT.
    if (field.allowZeroLength) type = std::string(kAllowZeroLengthWord) + " " + type;
    return type + " COLLATE NOCASE";
}

bool isTextType(FieldType type) {
    return type == FieldType::Text || type == FieldType::Memo;
}

// A field as the layer understands it. The write rules (zero length, ranges,
// Yes/No) apply only to types it recognises; a column declared some other way
// (or not at all) takes what SQLite takes.
struct FieldRule {
    FieldDef def;
    bool known = false;
};

// Reads a declared type back: "ALLOWZEROLENGTH VARCHAR(50)" gives Text, size 50, zero length
// allowed; "double precision" gives Double, since the text is upper-cased first; "NUMERIC" is not
// recognised.
FieldRule fieldRule(const std::string& name, const std::string& declared) {
    FieldRule rule;
    rule.def.name = name;
    std::string upper = upperText(declared);
    std::optional<int> size;
    std::size_t paren = upper.find('(');
    if (paren != std::string::npos) {
        auto number = leadingNumber(std::string_view(upper).substr(paren + 1));
        // The first number inside the parentheses is the size: "DECIMAL(10,2)" reads 10, though
        // only a text field uses it.
        if (number) size = static_cast<int>(number->value);
        upper = upper.substr(0, paren);
    }
    // The declared type's words, without the zero-length mark.
    std::string base;
    std::size_t i = 0;
    while (i < upper.size()) {
        while (i < upper.size() && isBlank(upper[i])) ++i;
        std::size_t start = i;
        while (i < upper.size() && !isBlank(upper[i])) ++i;
        std::string word = upper.substr(start, i - start);
        // Runs of blanks between words yield empty words, which are skipped here.
        if (word.empty()) continue;
        if (word == kAllowZeroLengthWord) {
            rule.def.allowZeroLength = true;
            continue;
        }
        base += (base.empty() ? "" : " ") + word;
    }

    struct Known {
        const char* name;
        FieldType type;
        int size;
    };
    static const Known kKnown[] = {
        {"BOOLEAN", FieldType::Boolean, 1},
        {"BOOL", FieldType::Boolean, 1},
        {"BIT", FieldType::Boolean, 1},
        {"YESNO", FieldType::Boolean, 1},
        {"TINYINT", FieldType::Byte, 1},
        {"BYTE", FieldType::Byte, 1},
        {"SMALLINT", FieldType::Integer, 2},
        {"SHORT", FieldType::Integer, 2},
        {"INTEGER", FieldType::Long, 4},
        {"INT", FieldType::Long, 4},
        {"LONG", FieldType::Long, 4},
        {"COUNTER", FieldType::Long, 4},
        {"REAL", FieldType::Single, 4},
        {"SINGLE", FieldType::Single, 4},
        {"DOUBLE", FieldType::Double, 8},
        {"DOUBLE PRECISION", FieldType::Double, 8},
        {"FLOAT", FieldType::Double, 8},
        {"CURRENCY", FieldType::Currency, 8},
        {"MONEY", FieldType::Currency, 8},
        {"DATETIME", FieldType::Date, 8},
        {"DATE", FieldType::Date, 8},
        {"VARCHAR", FieldType::Text, kMaxTextSize},
        {"CHAR", FieldType::Text, kMaxTextSize},
        {"CHARACTER", FieldType::Text, kMaxTextSize},
        {"NVARCHAR", FieldType::Text, kMaxTextSize},
        {"NCHAR", FieldType::Text, kMaxTextSize},
        {"LONGTEXT", FieldType::Memo, 0},
        {"CLOB", FieldType::Memo, 0},
    };
    for (const Known& known : kKnown) {
        if (base == known.name) {
            rule.known = true;
            rule.def.type = known.type;
            // A text type without parentheses gets 255; the other known types keep their fixed
            // size even if the declaration had a number.
            rule.def.size = known.type == FieldType::Text && size ? *size : known.size;
        }
    }
    // TEXT is not in the table because its meaning depends on the size: TEXT(40) is Text of 40,
    // plain TEXT a Memo.
    if (base == "TEXT") {  // TEXT(n) is a text field, plain TEXT a memo
        rule.known = true;
        rule.def.type = size ? FieldType::Text : FieldType::Memo;
        rule.def.size = size ? *size : 0;
    }
    // Unknown names get a type for what the layer reports, but known stays false, so valueForField
    // passes their values through: "BIGINT" is reported as Long, "NUMERIC" as Double, an empty
    // type as Memo.
    if (!rule.known) {
        // SQLite's own affinity rules decide what the column holds.
        if (base.find("INT") != std::string::npos) {
            rule.def.type = FieldType::Long;
            rule.def.size = 4;
        } else if (base.find("CHAR") != std::string::npos || base.find("CLOB") != std::string::npos ||
                   base.find("TEXT") != std::string::npos || base.find("BLOB") != std::string::npos ||
                   base.empty()) {
            rule.def.type = FieldType::Memo;
            rule.def.size = 0;
            rule.def.allowZeroLength = true;
        } else {
            rule.def.type = FieldType::Double;
            rule.def.size = 8;
        }
    }
    // A zero-length mark on a non-text declaration is dropped.
    if (!isTextType(rule.def.type)) rule.def.allowZeroLength = false;
    return rule;
}

// The value a field of this type stores, or the error the old engine gave.
Value valueForField(const FieldRule& rule, const Value& value) {
    // Null, and any value for an unrecognised column, pass unchanged. Text written to a numeric
    // field must be one number as a whole: "12" becomes Integer 12, " 1.5 " Real 1.5, and "12a" is
    // an error.
    if (!rule.known || value.isNull()) return value;
    const FieldDef& field = rule.def;
    auto number = [&]() -> Value {
        if (value.type() != Value::Type::Text) return value;
        auto parsed = wholeTextNumber(value.toText());
        if (!parsed)
            fail(ErrorKind::General, "Data type conversion error: '" + value.toText() +
                                         "' is not a number (field '" + field.name + "').");
        return parsed->isWhole ? Value(parsed->whole) : Value(parsed->value);
    };
    auto overflow = [&]() {
        fail(ErrorKind::Overflow,
             "Overflow: the value " + value.toText() + " does not fit in the field '" + field.name + "'.");
    };
    switch (field.type) {
        case FieldType::Boolean: {
            // Text yes and no are accepted here as well as true and false; other values go by
            // number, so 0 is false, -1 or 2 true, and text "maybe" an error.
            if (value.type() == Value::Type::Text) {
                std::string text = trimmed(value.toText());
                if (equalsNoCase(text, "true") || equalsNoCase(text, "yes")) return Value(true);
                if (equalsNoCase(text, "false") || equalsNoCase(text, "no")) return Value(false);
            }
            return Value(number().toBool());
        }
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long: {
            Value numeric = number();
            // A real beyond 9e18 either way is refused here, before toInt's clamping could hide
            // the overflow. Other reals round half to even: 254.5 gives 254 for a Byte, while
            // 255.5 gives 256 and overflows.
            if (numeric.type() == Value::Type::Real && std::fabs(numeric.toDouble()) > 9.0e18) overflow();
            long long whole = numeric.toInt();
            // Byte takes 0 to 255, Integer 16 bits, Long the range of int.
            long long low = field.type == FieldType::Byte      ? 0
                            : field.type == FieldType::Integer ? -32768
                                                               : INT_MIN;
            long long high = field.type == FieldType::Byte      ? 255
                             : field.type == FieldType::Integer ? 32767
                                                                : INT_MAX;
            if (whole < low || whole > high) overflow();
            return Value(whole);
        }
        case FieldType::Single: {
            Value numeric = number();
            // Only the range is checked; the value stays a double and is not narrowed to float.
            // "1e400" reads as infinite and overflows.
            if (std::fabs(numeric.toDouble()) > FLT_MAX) overflow();
            return numeric;
        }
        case FieldType::Double:
        case FieldType::Currency:
            return number();
        case FieldType::Date:
            // Date values are stored as given, with no conversion or check.
            return value;
        case FieldType::Text:
        case FieldType::Memo: {
            // Any non-null value is stored as its text, so Integer 5 becomes "5". The size counts
            // UTF-8 characters: "año" fits a field of size 3.
            std::string text = value.toText();
            if (text.empty() && !field.allowZeroLength)
                fail(ErrorKind::ZeroLength, "The field '" + field.name + "' cannot be a zero-length string.");
            if (field.type == FieldType::Text && field.size > 0 &&
                characterCount(text) > static_cast<std::size_t>(field.size))
                fail(ErrorKind::Overflow, "The text is too long for the field '" + field.name +
                                              "' (at most " + std::to_string(field.size) + " characters).");
            return Value(text);
        }
    }
    return value;
}

// ---------------------------------------------------------------------------
// Files open in this program, so that an exclusive open fails while any
// other handle holds the file, and any open fails while one holds it
// exclusively.

class OpenFiles {
public:
    // Never destroyed, so that a database held by a global can still close
    // while the program exits.
    static OpenFiles& instance() {
        static OpenFiles* files = new OpenFiles;
        return *files;
    }

    // One entry per canonical path counts its handles: two shared opens give count 2, an exclusive
    // open needs count 0, and while an exclusive holder is there every other open fails.
    void acquire(const std::string& key, bool exclusive) {
        std::lock_guard<std::mutex> lock(mutex_);
        Holders& holders = files_[key];
        if (holders.count > 0 && (exclusive || holders.exclusive))
            fail(ErrorKind::Locked,
                 "The database '" + key + "' is already in use" +
                     (holders.exclusive ? " exclusively." : "; it cannot be opened exclusively."));
        ++holders.count;
        holders.exclusive = exclusive;
    }

    // An unknown key is ignored; the entry goes when its last holder leaves, and the file can then
    // be opened exclusively.
    void release(const std::string& key) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = files_.find(key);
        if (found == files_.end()) return;
        if (--found->second.count <= 0) files_.erase(found);
    }

private:
    struct Holders {
        int count = 0;
        bool exclusive = false;
    };
    std::mutex mutex_;
    std::map<std::string, Holders> files_;
};

}  // namespace

// ---------------------------------------------------------------------------
// Connection: the sqlite3 handle and the file's place in OpenFiles, shared by
// the Database and its recordsets so that a recordset outliving its database
// fails cleanly instead of using a closed handle.

struct Connection {
    sqlite3* handle = nullptr;
    bool readOnly = false;
    // The OpenFiles key this connection holds; empty when it holds none, so close releases
    // nothing.
    std::string registeredPath;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { close(); }

    // Clears the handle and the path, so a second call does nothing. sqlite3_close_v2 defers the
    // real close while statements remain unfinalized.
    void close() {
        if (handle) sqlite3_close_v2(handle);
        handle = nullptr;
        if (!registeredPath.empty()) OpenFiles::instance().release(registeredPath);
        registeredPath.clear();
    }

    // Database methods that use the engine start here, and recordsets through Impl::handle, so any
    // use after close gives "The database is closed." rather than a dangling handle.
    sqlite3* live() const {
        if (!handle) fail(ErrorKind::General, "The database is closed.");
        return handle;
    }
};

namespace {

// Settings every handle gets: extended result codes (to tell a unique index
// apart from other constraints), a short wait on a busy file, and no
// double-quoted string literals in CREATE statements, where SQLite would
// otherwise take an unknown quoted field name for a text and index that.
// Queries keep them: the program's SQL compares fields with "texts".
void configure(sqlite3* handle) {
    sqlite3_extended_result_codes(handle, 1);
    // A locked file is retried for up to 1000 ms before SQLITE_BUSY turns into a Locked error.
    sqlite3_busy_timeout(handle, 1000);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
}

// ---------------------------------------------------------------------------
// Table definitions read from the schema.

std::optional<std::string> storedTableName(sqlite3* handle, const std::string& name, bool exactCase) {
    // Returns the name as stored: with exactCase false, "varios" finds "Varios"; with true, the
    // default binary comparison needs the exact spelling.
    auto rows = query(handle,
                      std::string("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?") +
                          (exactCase ? "" : " COLLATE NOCASE"),
                      {Value(name)});
    if (rows.empty()) return std::nullopt;
    return rows[0][0].toText();
}

TableDef readTableDef(sqlite3* handle, const std::string& name) {
    TableDef def;
    def.name = name;
    def.systemTable = startsWith(lowerText(name), "sqlite_");
    std::vector<std::pair<long long, std::string>> keyFields;  // a PRIMARY KEY of CREATE TABLE
    for (const auto& row : query(handle, "SELECT name, type, pk FROM pragma_table_info(?)", {Value(name)})) {
        def.fields.push_back(fieldRule(row[0].toText(), row[1].toText()).def);
        // pk is the column's 1-based place in the key; sorting by it gives the key's field order.
        if (row[2].toInt() > 0) keyFields.emplace_back(row[2].toInt(), row[0].toText());
    }

    std::map<std::string, std::pair<bool, std::string>> listed;  // name -> unique, origin
    for (const auto& row :
         query(handle, "SELECT name, \"unique\", origin FROM pragma_index_list(?)", {Value(name)}))
        listed[row[0].toText()] = {row[1].toInt() != 0, row[2].toText()};
    // A key declared on a column that is not the rowid has an automatic index of origin "pk",
    // which the loop below reports instead.
    bool keyHasIndex = std::any_of(listed.begin(), listed.end(),
                                   [](const auto& entry) { return entry.second.second == "pk"; });
    if (!keyFields.empty() && !keyHasIndex) {
        // "INTEGER PRIMARY KEY" makes the column the rowid itself: no index.
        std::sort(keyFields.begin(), keyFields.end());
        IndexDef key{"PrimaryKey", true, true, {}};
        for (const auto& field : keyFields) key.fields.push_back(field.second);
        def.indexes.push_back(key);
    }

    // createIndex stores names as "Table.Index", so "Varios.Clave" is reported as "Clave"; other
    // names stay whole.
    std::string prefix = name + ".";
    for (const auto& row : query(handle,
                                 "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                 "ORDER BY rowid",
                                 {Value(name)})) {
        std::string indexName = row[0].toText();
        auto found = listed.find(indexName);
        if (found == listed.end()) continue;
        IndexDef index;
        index.unique = found->second.first;
        const std::string& origin = found->second.second;
        // Automatic indexes have a NULL sql, which reads as "" and so never carries the mark.
        bool marked = lowerText(row[1].toText()).find(kPrimaryKeyMarker) != std::string::npos;
        // A primary key is either SQLite's own key index or a unique index written with the marker
        // by createIndex.
        index.primary = origin == "pk" || (index.unique && marked);
        if (origin == "pk")
            index.name = "PrimaryKey";
        else if (startsWith(indexName, prefix) && indexName.size() > prefix.size())
            index.name = indexName.substr(prefix.size());
        else
            index.name = indexName;
        bool onExpression = false;
        for (const auto& column :
             query(handle, "SELECT name FROM pragma_index_info(?) ORDER BY seqno", {Value(indexName)})) {
            if (column[0].isNull()) onExpression = true;
            index.fields.push_back(column[0].toText());
        }
        if (!onExpression) def.indexes.push_back(index);  // an index on an expression has no fields to list
    }

    // Counted afresh each time a definition is read, which scans the whole table.
    def.recordCount = query(handle, "SELECT count(*) FROM " + quoteName(name))[0][0].toInt();
    return def;
}

}  // namespace

// ---------------------------------------------------------------------------
// Database

Database::Database(std::string path, std::shared_ptr<Connection> connection)
    : path_(std::move(path)), connection_(std::move(connection)) {}

// Closes the shared connection, so recordsets still holding it fail with "The database is closed."
// from then on.
Database::~Database() {
    close();
}

bool Database::isOpen() const {
    return connection_ && connection_->handle != nullptr;
}

sqlite3* Database::handle() const {
    return connection_ ? connection_->handle : nullptr;
}

void Database::close() {
    if (connection_) connection_->close();
}

// The file must exist as a regular file and must not be empty. Its canonical path is registered in
// OpenFiles before SQLite opens it, and registeredPath is set at once, so any later throw releases
// the registration when the connection is destroyed. An exclusive open also holds SQLite's lock; a
// read-only one skips the journal setting.
std::unique_ptr<Database> Database::open(const std::string& path, OpenMode mode) {
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        fail(ErrorKind::CannotOpen, "Cannot open '" + path + "': the file does not exist.");
    // The canonical path is both the registry key and what SQLite opens: it
    // starts with "/", so SQLite never reads it as a "file:" URI.
    std::string canonical = fs::canonical(path, error).string();
    if (error) fail(ErrorKind::CannotOpen, "Cannot open '" + path + "': " + error.message() + ".");
    // SQLite would take an empty file as a new database, so it is refused here instead.
    if (fs::file_size(canonical, error) == 0)
        fail(ErrorKind::CannotOpen, "Cannot open '" + path + "': the file is empty, not a database.");

    auto connection = std::make_shared<Connection>();
    bool exclusive = mode == OpenMode::Exclusive;
    // When the registry refuses, Locked is thrown before SQLite is touched.
    OpenFiles::instance().acquire(canonical, exclusive);
    connection->registeredPath = canonical;

    int flags = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    // sqlite3_open_v2 can hand back a handle even when it fails; check reads its message, and the
    // connection's destructor closes it.
    int rc = sqlite3_open_v2(canonical.c_str(), &connection->handle, flags, nullptr);
    check(rc, connection->handle);
    sqlite3* handle = connection->handle;
    configure(handle);
    // A file we may not write opens read-only; writes then fail as NotUpdatable.
    connection->readOnly = sqlite3_db_readonly(handle, "main") == 1;
    // Another program is kept out too: with exclusive locking the locks taken
    // are kept until the handle closes.
    if (exclusive) run(handle, "PRAGMA locking_mode = EXCLUSIVE");
    // Reading the schema is what tells a database from any other file.
    run(handle, "SELECT count(*) FROM sqlite_master");
    if (!connection->readOnly) {
        // In DELETE mode the rollback journal is removed at each commit, leaving the database as a
        // single file.
        run(handle, "PRAGMA journal_mode = DELETE");
        if (exclusive) {
            // Under exclusive locking mode, the exclusive lock taken once here is kept after
            // COMMIT until the handle closes.
            run(handle, "BEGIN EXCLUSIVE");
            run(handle, "COMMIT");
        }
    }
    // The Database keeps the path as the caller gave it; the canonical one lives only in the
    // connection.
    return std::unique_ptr<Database>(new Database(path, std::move(connection)));
}

// Refuses an existing path and a dangling symbolic link (exists follows links, is_symlink does
// not). Any failure after SQLite made the file closes the handle and deletes the file, so a failed
// create leaves nothing behind.
std::unique_ptr<Database> Database::create(const std::string& path) {
    std::error_code error;
    if (fs::exists(path, error) || fs::is_symlink(path, error))
        fail(ErrorKind::General, "Cannot create '" + path + "': the file already exists.");
    auto connection = std::make_shared<Connection>();
    std::string absolute = fs::absolute(path, error).string();
    int rc = sqlite3_open_v2(absolute.c_str(), &connection->handle,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    try {
        check(rc, connection->handle);
        configure(connection->handle);
        run(connection->handle, "PRAGMA journal_mode = DELETE");
        // SQLite leaves a new file empty until the first write; a database
        // file is never empty (open() refuses empty files).
        run(connection->handle, "PRAGMA user_version = 0");
        // The canonical path can only be taken once the file exists, hence after the first write;
        // the new file is registered as shared.
        std::string canonical = fs::canonical(absolute).string();
        OpenFiles::instance().acquire(canonical, false);
        connection->registeredPath = canonical;
    } catch (...) {
        connection->close();
        fs::remove(absolute, error);
        throw;
    }
    return std::unique_ptr<Database>(new Database(path, std::move(connection)));
}

// Runs each statement of the text in turn, giving each as many values as it has parameters:
// "UPDATE a SET x = ?; DELETE FROM b WHERE y = ?" takes params[0], then params[1]. Returns the
// rows changed, taken from the connection's total change counter before and after each statement.
// Statements already run stay done when a later one fails.
long long Database::execute(const std::string& sql, const std::vector<Value>& params) {
    sqlite3* handle = connection_->live();
    const char* next = sql.c_str();
    const char* end = next + sql.size();
    std::size_t used = 0;
    long long changed = 0;
    // Several statements may follow one another; each takes its own values.
    while (next < end) {
        sqlite3_stmt* raw = nullptr;
        // next moves past the statement just prepared, to where the following one begins.
        check(sqlite3_prepare_v2(handle, next, static_cast<int>(end - next), &raw, &next), handle);
        StatementPtr statement(raw);
        if (!raw) break;  // only blanks or comments were left
        std::size_t count = static_cast<std::size_t>(sqlite3_bind_parameter_count(raw));
        // Too few values are found before binding; too many only after every statement has run.
        if (used + count > params.size())
            fail(ErrorKind::General, "The SQL text has more parameters than values were given.");
        for (std::size_t i = 0; i < count; ++i) bind(raw, static_cast<int>(i) + 1, params[used + i]);
        used += count;
        long long before = sqlite3_total_changes64(handle);
        while (step(raw)) {
        }
        changed += sqlite3_total_changes64(handle) - before;
    }
    if (used != params.size())
        fail(ErrorKind::General, "More values were given than the SQL text has parameters.");
    return changed;
}

// sqlite_master comes first, then each table in the order its row was added to the schema,
// SQLite's own tables such as sqlite_sequence included and marked as system tables.
std::vector<TableDef> Database::tableDefs() {
    sqlite3* handle = connection_->live();
    std::vector<TableDef> defs;
    // The schema table is not a row of itself, but it is the engine's first
    // table and can be opened by name.
    defs.push_back(readTableDef(handle, "sqlite_master"));
    for (const auto& row :
         query(handle, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"))
        defs.push_back(readTableDef(handle, row[0].toText()));
    return defs;
}

// The name must match exactly; sqlite_master is handled apart because it has no row describing
// itself.
std::optional<TableDef> Database::tableDef(const std::string& name) {
    sqlite3* handle = connection_->live();
    if (name == "sqlite_master") return readTableDef(handle, name);
    if (!storedTableName(handle, name, true)) return std::nullopt;
    return readTableDef(handle, name);
}

bool Database::hasTable(const std::string& name) {
    sqlite3* handle = connection_->live();
    return name == "sqlite_master" || storedTableName(handle, name, true).has_value();
}

// The table and its indexes are made inside one savepoint, so a failing index leaves no table
// behind. declaredType can throw for an oversized text field before anything is written.
void Database::createTable(const TableDef& def) {
    sqlite3* handle = connection_->live();
    if (def.fields.empty()) fail(ErrorKind::General, "The table '" + def.name + "' has no fields.");
    std::string sql = "CREATE TABLE " + quoteName(def.name) + " (";
    for (std::size_t i = 0; i < def.fields.size(); ++i)
        sql += (i ? ", " : "") + quoteName(def.fields[i].name) + " " + declaredType(def.fields[i]);
    sql += ")";
    Savepoint savepoint(handle);
    run(handle, sql);
    for (const IndexDef& index : def.indexes) createIndex(def.name, index);
    savepoint.release();
}

// The table is found without regard to case, and its stored spelling is used. The index is stored
// as "Table.Index": index Clave on Varios becomes "Varios.Clave", which readTableDef strips again.
// A primary index is written UNIQUE with the marker, and a second primary key on a table is
// refused.
void Database::createIndex(const std::string& table, const IndexDef& index) {
    sqlite3* handle = connection_->live();
    auto stored = storedTableName(handle, table, false);
    if (!stored) fail(ErrorKind::NoSuchTable, "The table '" + table + "' does not exist.");
    if (index.name.empty()) fail(ErrorKind::General, "An index needs a name.");
    if (index.fields.empty()) fail(ErrorKind::General, "The index '" + index.name + "' has no fields.");
    if (index.primary) {
        TableDef def = readTableDef(handle, *stored);
        if (std::any_of(def.indexes.begin(), def.indexes.end(), [](const IndexDef& i) { return i.primary; }))
            fail(ErrorKind::General, "The table '" + *stored + "' already has a primary key.");
    }
    std::string sql = std::string("CREATE ") + (index.unique || index.primary ? "UNIQUE " : "") + "INDEX " +
                      quoteName(*stored + "." + index.name) + " ON " + quoteName(*stored) + " (";
    for (std::size_t i = 0; i < index.fields.size(); ++i) sql += (i ? ", " : "") + quoteName(index.fields[i]);
    // The marker goes inside the column list as a comment, before the closing parenthesis.
    if (index.primary) sql += " " + std::string(kPrimaryKeyMarker);
    sql += ")";
    run(handle, sql);
}

// There is no check here; a missing table comes back from the engine as NoSuchTable.
void Database::deleteTable(const std::string& name) {
    run(connection_->live(), "DROP TABLE " + quoteName(name));
}

// The zero-length mark lives in the declared type, which SQLite cannot change in place, so the
// table is rebuilt. The field is found without regard to case, only Text and Memo fields qualify,
// and a call that changes nothing returns before the table is touched.
void Database::setAllowZeroLength(const std::string& table, const std::string& field, bool allow) {
    sqlite3* handle = connection_->live();
    auto stored = storedTableName(handle, table, false);
    if (!stored) fail(ErrorKind::NoSuchTable, "The table '" + table + "' does not exist.");
    TableDef def = readTableDef(handle, *stored);
    auto target = std::find_if(def.fields.begin(), def.fields.end(),
                               [&](const FieldDef& f) { return equalsNoCase(f.name, field); });
    if (target == def.fields.end()) fail(ErrorKind::NoSuchField, "The field '" + field + "' does not exist.");
    if (!isTextType(target->type))
        fail(ErrorKind::General,
             "Only text and memo fields can accept zero-length strings ('" + field + "').");
    if (target->allowZeroLength == allow) return;
    target->allowZeroLength = allow;

    // The usual way to change a column in SQLite: a new table with the rows
    // (rowids kept, so the stored order stays), the old one dropped, the new
    // one renamed, then the indexes again under the table's name.
    const std::string temporary = "qz_rebuild_" + *stored;
    std::string columns;
    for (std::size_t i = 0; i < def.fields.size(); ++i)
        columns += (i ? ", " : "") + quoteName(def.fields[i].name);
    Savepoint savepoint(handle);
    TableDef bare = def;
    bare.name = temporary;
    bare.indexes.clear();
    createTable(bare);
    // The rowids are copied explicitly because recordsets on the table order rows by rowid; this
    // keeps the stored order.
    run(handle, "INSERT INTO " + quoteName(temporary) + " (rowid, " + columns + ") SELECT rowid, " + columns +
                    " FROM " + quoteName(*stored));
    run(handle, "DROP TABLE " + quoteName(*stored));
    // Legacy renaming leaves views and triggers alone instead of checking
    // them against a schema that lacks the table for a moment.
    run(handle, "PRAGMA legacy_alter_table = ON");
    try {
        run(handle, "ALTER TABLE " + quoteName(temporary) + " RENAME TO " + quoteName(*stored));
    } catch (...) {
        sqlite3_exec(handle, "PRAGMA legacy_alter_table = OFF", nullptr, nullptr, nullptr);
        throw;
    }
    run(handle, "PRAGMA legacy_alter_table = OFF");
    // The indexes are rebuilt from the definition read earlier. A key from CREATE TABLE comes back
    // as a unique index named PrimaryKey with the marker, since createTable writes no key
    // constraint.
    for (const IndexDef& index : def.indexes) createIndex(*stored, index);
    savepoint.release();
}

// VACUUM INTO writes a compacted copy of the open database to a new file. The target must not
// exist and its folder must; the path is bound as a value, not spliced into the SQL.
void Database::compactInto(const std::string& targetPath) {
    sqlite3* handle = connection_->live();
    std::error_code error;
    if (fs::exists(targetPath, error))
        fail(ErrorKind::General, "Cannot compact into '" + targetPath + "': the file already exists.");
    fs::path target = fs::absolute(targetPath, error);
    if (!fs::is_directory(target.parent_path(), error))
        fail(ErrorKind::General, "Cannot compact into '" + targetPath + "': the folder does not exist.");
    run(handle, "VACUUM INTO ?", {Value(target.string())});
}

// BEGIN IMMEDIATE takes the write lock at once, so a busy file fails here, after the busy wait,
// rather than at the first write. Savepoints taken inside nest in it.
Database::Transaction::Transaction(Database& database) : db_(&database) {
    run(database.connection_->live(), "BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction() {
    // Rolls back only while the database is open; after close there is nothing to undo.
    if (!done_ && db_->isOpen()) sqlite3_exec(db_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

// done_ is set only after COMMIT succeeds, so a failed commit is still rolled back when the
// Transaction is destroyed.
void Database::Transaction::commit() {
    run(db_->connection_->live(), "COMMIT");
    done_ = true;
}

// ---------------------------------------------------------------------------
// Recordset

struct Recordset::Impl {
    struct Column {
        std::string name;
        int baseTable = -1;      // index in baseTables; -1 for a computed column
        std::string originName;  // the column in the base table
        // The column's write rules; for a computed column they stay unrecognised, so valueForField
        // passes its values through.
        FieldRule rule;
    };
    struct Row {
        std::vector<Value> values;
        std::vector<std::optional<long long>> rowids;  // one per base table; none after a LEFT JOIN miss
    };
    enum class EditMode { None, Edit, Add };

    std::shared_ptr<Connection> connection;
    RecordsetType type = RecordsetType::Dynaset;
    bool updatable = false;
    // Completes "Cannot update: " whenever updatable is false.
    std::string readOnlyReason;
    bool closed = false;

    std::vector<Column> columns;
    std::vector<std::string> baseTables;
    std::vector<Row> rows;

    // Position: before the first row (bof), after the last (eof), or on
    // rows[current]. After a delete, rows[current] is the row that followed
    // the deleted one and onDeleted says there is no current record.
    bool bof = true;
    bool eof = true;
    std::size_t current = 0;
    bool onDeleted = false;

    EditMode editMode = EditMode::None;
    // The values being edited or added, one per column; changed marks those setField touched, and
    // only those are written.
    std::vector<Value> buffer;
    std::vector<bool> changed;

    // Recordset calls that read rows, move or edit go through here, and fail once the recordset or
    // its database is closed.
    sqlite3* handle() const {
        if (closed) fail(ErrorKind::General, "The recordset is closed.");
        return connection->live();
    }

    // current < rows.size() matters after deleting the last row, when current equals the row
    // count.
    bool onRow() const { return !bof && !eof && !onDeleted && current < rows.size(); }

    const Row& currentRow() const {
        handle();
        if (!onRow()) fail(ErrorKind::NoCurrentRecord, "No current record.");
        return rows[current];
    }

    // An exact match wins over one that differs only in case, so columns "a" and "A" can both be
    // reached.
    int columnIndex(const std::string& name) const {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].name == name) return static_cast<int>(i);
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (equalsNoCase(columns[i].name, name)) return static_cast<int>(i);
        fail(ErrorKind::NoSuchField, "The field '" + name + "' does not exist in this recordset.");
    }

    void checkPosition(int position) const {
        if (position < 0 || position >= static_cast<int>(columns.size()))
            fail(ErrorKind::NoSuchField, "There is no field at position " + std::to_string(position) + ".");
    }

    void requireUpdatable() const {
        if (!updatable) fail(ErrorKind::NotUpdatable, "Cannot update: " + readOnlyReason);
    }

    void requireSingleTable(const char* what) const {
        if (baseTables.size() != 1)
            fail(ErrorKind::NotUpdatable,
                 std::string("Cannot ") + what + " rows in a recordset that joins several tables.");
    }

    void dropEdit() {
        editMode = EditMode::None;
        buffer.clear();
        changed.clear();
    }

    // Moves to rows[target], or to BOF/EOF when target is outside the rows.
    void placeAt(long long target) {
        // With 3 rows, -1 gives BOF, 3 or more gives EOF, and 1 gives rows[1]; with no rows both
        // flags are set whatever the target. Any pending edit is dropped.
        dropEdit();
        onDeleted = false;
        if (rows.empty()) {
            bof = eof = true;
        } else if (target < 0) {
            bof = true;
            eof = false;
        } else if (target >= static_cast<long long>(rows.size())) {
            bof = false;
            eof = true;
        } else {
            bof = eof = false;
            current = static_cast<std::size_t>(target);
        }
    }

    [[noreturn]] void noCurrentRecord() const { fail(ErrorKind::NoCurrentRecord, "No current record."); }

    // Reads a base row again, so the recordset shows what the table stored
    // (SQLite's type conversions, defaults), in every row that shows it.
    void reload(std::size_t base, long long rowid) {
        // Every row showing the same base row gets the stored values, as when a join repeats that
        // row for several matches. A row gone from the table leaves the values as they were.
        std::vector<std::size_t> wanted;
        std::string list;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (columns[c].baseTable != static_cast<int>(base)) continue;
            list += (wanted.empty() ? "" : ", ") + quoteName(columns[c].originName);
            wanted.push_back(c);
        }
        if (wanted.empty()) return;
        auto stored =
            query(handle(), "SELECT " + list + " FROM " + quoteName(baseTables[base]) + " WHERE rowid = ?",
                  {Value(rowid)});
        if (stored.empty()) return;
        for (Row& row : rows) {
            if (row.rowids[base] != rowid) continue;
            for (std::size_t k = 0; k < wanted.size(); ++k) row.values[wanted[k]] = stored[0][k];
        }
    }

    void load(sqlite3* db, const std::string& sql, const std::vector<Value>& params);
    void writeEdit();
    void writeNew();
};

// First the SQL is prepared as given, to find its base tables. Then the rowid-traced form is
// tried, updatability is decided, the columns are named and given write rules, every row is read
// into memory, and the recordset is placed on the first row. The rows are a copy, so later changes
// by others are not seen.
void Recordset::Impl::load(sqlite3* db, const std::string& sql, const std::vector<Value>& params) {
    StatementPtr plain = prepare(db, sql);
    int count = sqlite3_column_count(plain.get());

    // Base tables: the tables of the main database that columns come from.
    std::vector<std::string> tables;
    for (int c = 0; c < count; ++c) {
        // These metadata calls return null for a computed column, which therefore adds no base
        // table.
        const char* table = sqlite3_column_table_name(plain.get(), c);
        const char* database = sqlite3_column_database_name(plain.get(), c);
        // The engine's own tables are never written through a recordset.
        if (table && database && std::string_view(database) == "main" &&
            !startsWith(lowerText(table), "sqlite_") &&
            std::find(tables.begin(), tables.end(), table) == tables.end())
            tables.push_back(table);
    }

    // The SELECT is prepared again with each base table's rowid as an extra
    // column, which writing back needs, and, when it has no ORDER BY of its
    // own, ordered by those rowids: without that SQLite may return the rows
    // in the order of an index it scans. When this does not work (aliases,
    // subqueries, the same table twice) the rows come as the plain SELECT
    // gives them and the recordset is read-only.
    StatementPtr traced;
    std::vector<Token> tokens = tokenize(sql);
    auto insertAt = rowidInsertPoint(tokens);
    if (!tables.empty() && insertAt) {
        std::string augmented = withRowids(sql, tokens, *insertAt, tables);
        sqlite3_stmt* raw = nullptr;
        // The traced form is used only if it prepares and adds exactly one column per base table;
        // otherwise the plain SELECT is used.
        if (sqlite3_prepare_v2(db, augmented.c_str(), -1, &raw, nullptr) == SQLITE_OK && raw &&
            sqlite3_column_count(raw) == count + static_cast<int>(tables.size()))
            traced.reset(raw);
        else
            sqlite3_finalize(raw);
    }
    // Without the traced form baseTables stays empty, so no column gets a base table and rows
    // carry no rowids.
    if (traced) baseTables = tables;

    if (type == RecordsetType::Snapshot)
        readOnlyReason = "a snapshot is read-only.";
    else if (connection->readOnly)
        readOnlyReason = "the database is read-only.";
    else if (!traced)
        readOnlyReason = "the rows of this query cannot be traced back to their tables.";
    else
        updatable = true;

    sqlite3_stmt* reader = traced ? traced.get() : plain.get();
    for (int c = 0; c < count; ++c) {
        Column column;
        column.name = sqlite3_column_name(reader, c);
        // Two columns of the same name (SELECT * over a join) are told apart
        // by their tables: "Table.Field".
        const char* table = sqlite3_column_table_name(reader, c);
        // SELECT * over a join of A and B that both have Id gives "A.Id" and "B.Id". Names are
        // compared without regard to case, a computed column keeps its plain name, and only the
        // first count columns are compared, never the added rowid ones.
        for (int other = 0; other < count && table; ++other) {
            if (other != c && equalsNoCase(sqlite3_column_name(reader, other), column.name)) {
                column.name = std::string(table) + "." + column.name;
                break;
            }
        }
        columns.push_back(column);
    }
    for (int c = 0; c < count; ++c) {
        Column& column = columns[static_cast<std::size_t>(c)];
        const char* table = sqlite3_column_table_name(reader, c);
        const char* origin = sqlite3_column_origin_name(reader, c);
        if (table && origin) {
            auto base = std::find(baseTables.begin(), baseTables.end(), table);
            if (base != baseTables.end()) {
                column.baseTable = static_cast<int>(base - baseTables.begin());
                column.originName = origin;
                const char* declared = nullptr;
                // The declared type gives the write rules; the rule then takes the recordset's
                // column name, so error messages name the field as the recordset shows it.
                if (sqlite3_table_column_metadata(db, "main", table, origin, &declared, nullptr, nullptr,
                                                  nullptr, nullptr) == SQLITE_OK)
                    column.rule = fieldRule(origin, declared ? declared : "");
                column.rule.def.name = column.name;
            }
        }
    }

    bindAll(reader, params);
    while (step(reader)) {
        Row row;
        for (int c = 0; c < count; ++c) row.values.push_back(columnValue(reader, c));
        for (std::size_t t = 0; t < baseTables.size(); ++t) {
            int c = count + static_cast<int>(t);
            // A NULL rowid comes from a LEFT JOIN row with no match in that table.
            if (sqlite3_column_type(reader, c) == SQLITE_NULL)
                row.rowids.push_back(std::nullopt);
            else
                row.rowids.push_back(sqlite3_column_int64(reader, c));
        }
        rows.push_back(std::move(row));
    }
    // Leaves the recordset on the first row, or with BOF and EOF both set when it is empty.
    placeAt(0);
}

// Runs one UPDATE per base table with changed columns, each value first passed through
// valueForField, all in one savepoint: a conversion error or a lost row undoes every table's
// change. Only after release are the rows reloaded to show what was stored.
void Recordset::Impl::writeEdit() {
    sqlite3* db = handle();
    const Row& row = currentRow();
    std::vector<std::pair<std::size_t, long long>> written;
    Savepoint savepoint(db);
    for (std::size_t base = 0; base < baseTables.size(); ++base) {
        std::string sets;
        std::vector<Value> values;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (!changed[c] || columns[c].baseTable != static_cast<int>(base)) continue;
            sets += (values.empty() ? "" : ", ") + quoteName(columns[c].originName) + " = ?";
            values.push_back(valueForField(columns[c].rule, buffer[c]));
        }
        if (values.empty()) continue;
        // Writing into a table whose part of the row came from a LEFT JOIN miss is refused.
        if (!row.rowids[base])
            fail(ErrorKind::NotUpdatable,
                 "Cannot update: this row has no record in the table '" + baseTables[base] + "'.");
        values.push_back(Value(*row.rowids[base]));
        run(db, "UPDATE " + quoteName(baseTables[base]) + " SET " + sets + " WHERE rowid = ?", values);
        // No row changed means the rowid is gone from the table since the recordset was read.
        if (sqlite3_changes64(db) == 0)
            fail(ErrorKind::NoCurrentRecord, "The record has been deleted by another user.");
        written.emplace_back(base, *row.rowids[base]);
    }
    savepoint.release();
    for (const auto& [base, rowid] : written) reload(base, rowid);
}

// Inserts into the single base table only the columns setField touched, or DEFAULT VALUES when
// none were. The new row is appended to the end of rows and reloaded, so it shows defaults and
// SQLite's conversions; the position does not move.
void Recordset::Impl::writeNew() {
    sqlite3* db = handle();
    std::string names, marks;
    std::vector<Value> values;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (!changed[c] || columns[c].baseTable != 0) continue;
        names += (values.empty() ? "" : ", ") + quoteName(columns[c].originName);
        marks += values.empty() ? "?" : ", ?";
        values.push_back(valueForField(columns[c].rule, buffer[c]));
    }
    std::string table = quoteName(baseTables[0]);
    if (values.empty())
        run(db, "INSERT INTO " + table + " DEFAULT VALUES");
    else
        run(db, "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", values);
    long long rowid = sqlite3_last_insert_rowid(db);
    Row row;
    row.values.assign(columns.size(), Value());
    row.rowids.push_back(rowid);
    rows.push_back(std::move(row));
    reload(0, rowid);
}

std::unique_ptr<Recordset> Database::openRecordset(const std::string& source, RecordsetType type,
                                                   const std::vector<Value>& params) {
    sqlite3* handle = connection_->live();
    auto impl = std::make_unique<Recordset::Impl>();
    impl->connection = connection_;
    impl->type = type;

    std::vector<Token> tokens = tokenize(source);
    // A source starting with SELECT, WITH or VALUES is SQL; anything else is taken as a table or
    // view name. WITH and VALUES queries are never traced to their tables, so their recordsets are
    // read-only.
    bool isQuery = !tokens.empty() &&
                   (isWord(tokens[0], "SELECT") || isWord(tokens[0], "WITH") || isWord(tokens[0], "VALUES"));
    std::string sql;
    if (isQuery) {
        if (type == RecordsetType::Table)
            fail(ErrorKind::General, "A table-type recordset opens on a table name, not on SQL text.");
        sql = source;
    } else {
        std::string name = trimmed(source);
        if (name.size() >= 2 && name.front() == '[' && name.back() == ']')
            name = name.substr(1, name.size() - 2);
        // sqlite_master has no row for itself and sqlite_schema is its other name, so both open by
        // name.
        bool schemaTable = equalsNoCase(name, "sqlite_master") || equalsNoCase(name, "sqlite_schema");
        auto found = query(handle,
                           "SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') "
                           "AND name = ? COLLATE NOCASE",
                           {Value(name)});
        if (found.empty() && !schemaTable)
            fail(ErrorKind::NoSuchTable, "The table '" + name + "' does not exist.");
        bool isView = !found.empty() && found[0][1].toText() == "view";
        if (isView && type == RecordsetType::Table)
            fail(ErrorKind::General,
                 "A table-type recordset opens on a table, and '" + name + "' is a view.");
        // The stored spelling is used, so base-table names match the column metadata.
        std::string stored = found.empty() ? name : found[0][0].toText();
        // Stored order comes from the rowid ordering that load() adds.
        sql = "SELECT * FROM " + quoteName(stored);
    }
    impl->load(handle, sql, params);
    return std::unique_ptr<Recordset>(new Recordset(std::move(impl)));
}

Recordset::Recordset(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Recordset::~Recordset() = default;

RecordsetType Recordset::type() const {
    return impl_->type;
}
bool Recordset::updatable() const {
    return impl_->updatable;
}
// Like the other position accessors, this fails once the recordset is closed.
bool Recordset::eof() const {
    impl_->handle();
    return impl_->eof;
}
bool Recordset::bof() const {
    impl_->handle();
    return impl_->bof;
}
long long Recordset::recordCount() const {
    impl_->handle();
    return static_cast<long long>(impl_->rows.size());
}
// 0-based; -1 on BOF, on EOF or on a deleted row.
long long Recordset::absolutePosition() const {
    impl_->handle();
    return impl_->onRow() ? static_cast<long long>(impl_->current) : -1;
}

// On an empty recordset it leaves BOF and EOF both set and then throws NoCurrentRecord.
void Recordset::moveFirst() {
    impl_->handle();
    if (impl_->rows.empty()) {
        impl_->placeAt(0);
        impl_->noCurrentRecord();
    }
    impl_->placeAt(0);
}

void Recordset::moveLast() {
    impl_->handle();
    if (impl_->rows.empty()) {
        impl_->placeAt(0);
        impl_->noCurrentRecord();
    }
    impl_->placeAt(static_cast<long long>(impl_->rows.size()) - 1);
}

// From BOF it goes to row 0. After a delete, rows[current] already is the following row, so it
// stays there. At EOF it throws.
void Recordset::moveNext() {
    impl_->handle();
    if (impl_->eof) impl_->noCurrentRecord();
    long long current = static_cast<long long>(impl_->current);
    impl_->placeAt(impl_->bof ? 0 : impl_->onDeleted ? current : current + 1);
}

// From EOF it goes to the last row, and from row 0 to BOF. After a delete, current - 1 is the row
// before the deleted one.
void Recordset::movePrevious() {
    impl_->handle();
    if (impl_->bof) impl_->noCurrentRecord();
    long long current = static_cast<long long>(impl_->current);
    impl_->placeAt(impl_->eof ? static_cast<long long>(impl_->rows.size()) - 1 : current - 1);
}

// A relative move past either end lands on BOF or EOF without throwing. After deleting the row
// between rows[1] and rows[2] (current 2), move(1) goes to rows[2] and move(-1) to rows[1].
void Recordset::move(long long rows) {
    impl_->handle();
    if (impl_->bof || impl_->eof) impl_->noCurrentRecord();
    long long current = static_cast<long long>(impl_->current);
    if (impl_->onDeleted) {
        // The deleted row sat between rows[current - 1] and rows[current].
        if (rows == 0) impl_->noCurrentRecord();
        impl_->placeAt(rows > 0 ? current - 1 + rows : current + rows);
    } else {
        impl_->placeAt(current + rows);
    }
}

int Recordset::fieldCount() const {
    impl_->handle();
    return static_cast<int>(impl_->columns.size());
}

std::string Recordset::fieldName(int position) const {
    impl_->handle();
    impl_->checkPosition(position);
    return impl_->columns[static_cast<std::size_t>(position)].name;
}

// Matches the exact case only, unlike field(name), which also matches without case.
bool Recordset::hasField(const std::string& name) const {
    impl_->handle();
    return std::any_of(impl_->columns.begin(), impl_->columns.end(),
                       [&](const Impl::Column& column) { return column.name == name; });
}

Value Recordset::field(const std::string& name) const {
    impl_->handle();
    return field(impl_->columnIndex(name));
}

// During AddNew there is no current row, yet reads still work from the buffer.
Value Recordset::field(int position) const {
    impl_->handle();
    impl_->checkPosition(position);
    auto index = static_cast<std::size_t>(position);
    // While a row is being edited or added, reads show the new values.
    if (impl_->editMode != Impl::EditMode::None) return impl_->buffer[index];
    return impl_->currentRow().values[index];
}

void Recordset::setField(const std::string& name, const Value& value) {
    impl_->handle();
    setField(impl_->columnIndex(name), value);
}

// The value is only stored here; valueForField checks and converts it at update.
void Recordset::setField(int position, const Value& value) {
    impl_->handle();
    impl_->checkPosition(position);
    if (impl_->editMode == Impl::EditMode::None)
        fail(ErrorKind::General, "The record is not being edited: call AddNew or Edit first.");
    auto index = static_cast<std::size_t>(position);
    if (impl_->columns[index].baseTable < 0)
        fail(ErrorKind::NotUpdatable,
             "Cannot update the field '" + impl_->columns[index].name + "': it does not come from a table.");
    impl_->buffer[index] = value;
    impl_->changed[index] = true;
}

// The buffer starts all Null; the current position is kept, and reads show the buffer until update
// or cancelUpdate.
void Recordset::addNew() {
    impl_->handle();
    impl_->requireUpdatable();
    impl_->requireSingleTable("add");
    impl_->editMode = Impl::EditMode::Add;
    impl_->buffer.assign(impl_->columns.size(), Value());
    impl_->changed.assign(impl_->columns.size(), false);
}

// The buffer starts as a copy of the current row, so fields not yet set still read their stored
// values.
void Recordset::edit() {
    impl_->handle();
    impl_->requireUpdatable();
    const Impl::Row& row = impl_->currentRow();
    impl_->editMode = Impl::EditMode::Edit;
    impl_->buffer = row.values;
    impl_->changed.assign(impl_->columns.size(), false);
}

// writeEdit or writeNew may throw; dropEdit is then not reached and the edit stays open, to be
// corrected and updated again or cancelled.
void Recordset::update() {
    impl_->handle();
    switch (impl_->editMode) {
        case Impl::EditMode::None:
            fail(ErrorKind::General, "Update without AddNew or Edit.");
        case Impl::EditMode::Edit:
            impl_->writeEdit();
            break;
        case Impl::EditMode::Add:
            impl_->writeNew();
            break;
    }
    impl_->dropEdit();
}

void Recordset::cancelUpdate() {
    impl_->handle();
    if (impl_->editMode == Impl::EditMode::None)
        fail(ErrorKind::General, "CancelUpdate without AddNew or Edit.");
    impl_->dropEdit();
}

// After the DELETE the row leaves rows, current then indexes the following row (or equals the
// count when the last row went), and onDeleted marks that there is no current record until a move.
void Recordset::deleteRecord() {
    sqlite3* db = impl_->handle();
    impl_->requireUpdatable();
    impl_->requireSingleTable("delete");
    const Impl::Row& row = impl_->currentRow();
    if (!row.rowids[0]) fail(ErrorKind::NotUpdatable, "Cannot delete: this row has no record in a table.");
    impl_->dropEdit();
    run(db, "DELETE FROM " + quoteName(impl_->baseTables[0]) + " WHERE rowid = ?", {Value(*row.rowids[0])});
    impl_->rows.erase(impl_->rows.begin() + static_cast<std::ptrdiff_t>(impl_->current));
    impl_->onDeleted = true;
}

// The connection stays shared; the flag makes position, field and edit calls fail from now on with
// "The recordset is closed."
void Recordset::close() {
    impl_->closed = true;
    impl_->rows.clear();
    impl_->dropEdit();
}

}  // namespace db
