// A small DAO-like database layer over the sqlite3 C API.
//
// Every database of the program (program database, models list, model
// databases, configurations and their temporary copies) is an SQLite file.
// This layer gives the rest of the program the operations it was designed
// around: databases opened by path, recordsets of three kinds that are walked
// with MoveFirst/MoveNext and edited with AddNew/Edit/Update, table
// definitions with typed fields and indexes, and compaction into another file.
//
// Rules kept everywhere:
//  - rows without ORDER BY come in stored order (rowid);
//  - text columns compare without case (COLLATE NOCASE);
//  - Yes/No fields hold -1 or 0, and any non-zero value reads as true;
//  - names built from data are quoted with quoteName(), values are bound;
//  - every failure is a db::Error carrying one of our numbers and a text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

namespace db {

// Our error numbers: one per kind of failure that callers tell apart.
// Users see both the number and the description in messages.
enum class ErrorKind : int {
    General = 100,          // any other engine failure
    CannotOpen = 101,       // missing file, not a database, unreadable
    Locked = 102,           // held exclusively by another handle, or busy
    NoSuchTable = 103,
    NoSuchField = 104,
    NoCurrentRecord = 105,  // BOF/EOF, or a deleted row
    ZeroLength = 106,       // "" stored in a text field that does not allow it
    DuplicateKey = 107,     // unique or primary index violated
    Overflow = 108,         // number out of the field's range, or text too long
    TableExists = 109,
    NotUpdatable = 110,     // edit on a snapshot or a read-only database
};

class Error : public std::runtime_error {
public:
    Error(ErrorKind kind, const std::string& description);
    ErrorKind kind() const { return kind_; }
    int number() const { return static_cast<int>(kind_); }
    const std::string& description() const { return description_; }

private:
    ErrorKind kind_;
    std::string description_;
};

// One cell: Null, a whole number, a real number or text.
class Value {
public:
    enum class Type { Null, Integer, Real, Text };

    Value() = default;  // Null
    Value(int v) : type_(Type::Integer), i_(v) {}
    Value(long v) : type_(Type::Integer), i_(v) {}
    Value(long long v) : type_(Type::Integer), i_(v) {}
    Value(double v) : type_(Type::Real), d_(v) {}
    Value(bool v) : type_(Type::Integer), i_(v ? -1 : 0) {}  // Yes/No
    Value(const char* v) : type_(Type::Text), s_(v) {}
    Value(std::string v) : type_(Type::Text), s_(std::move(v)) {}

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    // Conversions the way the old engine's variants converted: numbers from
    // text read the leading number, Null reads as 0 / "" / false.
    long long toInt() const;
    double toDouble() const;
    std::string toText() const;  // numbers as plain decimals
    bool toBool() const;         // non-zero is true

    bool operator==(const Value& other) const;

private:
    Type type_ = Type::Null;
    long long i_ = 0;
    double d_ = 0.0;
    std::string s_;
};

// Field types of table definitions, with their SQLite declared types.
enum class FieldType { Boolean, Byte, Integer, Long, Single, Double, Currency, Date, Text, Memo };

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Text;
    int size = 0;                 // characters for Text (1..255); bytes otherwise
    bool allowZeroLength = false; // Text and Memo only
};

struct IndexDef {
    std::string name;
    bool primary = false;
    bool unique = false;
    std::vector<std::string> fields;
};

struct TableDef {
    std::string name;
    // Engine-owned tables (sqlite_*) have systemTable set; callers that list
    // user tables skip them by this flag.
    bool systemTable = false;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;
    long long recordCount = 0;  // filled when read from a database
};

enum class OpenMode {
    Shared,     // several handles may read and write
    Exclusive,  // fails with Locked while another handle of this program holds the file
    ReadOnly,   // shared, read only
};

enum class RecordsetType { Table, Dynaset, Snapshot };

class Recordset;

// An open database file. Closing happens in the destructor or in close().
class Database {
public:
    // Opens an existing file; never creates one (CannotOpen when missing or
    // not a database).
    static std::unique_ptr<Database> open(const std::string& path, OpenMode mode = OpenMode::Shared);
    // Creates a new, empty database file (fails when it exists).
    static std::unique_ptr<Database> create(const std::string& path);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& path() const { return path_; }
    bool isOpen() const { return handle_ != nullptr; }
    void close();

    // Runs SQL that returns no rows; values bind to "?" in order.
    // Returns the number of rows changed.
    long long execute(const std::string& sql, const std::vector<Value>& params = {});

    // A recordset on a table name or a SELECT text.
    std::unique_ptr<Recordset> openRecordset(const std::string& source,
                                             RecordsetType type = RecordsetType::Dynaset,
                                             const std::vector<Value>& params = {});

    // Table definitions in stored order (creation order), system tables included.
    std::vector<TableDef> tableDefs();
    std::optional<TableDef> tableDef(const std::string& name);  // exact-case match
    bool hasTable(const std::string& name);                      // exact-case match

    void createTable(const TableDef& def);        // TableExists when present
    void createIndex(const std::string& table, const IndexDef& index);
    void deleteTable(const std::string& name);    // NoSuchTable when absent

    // Writes a compacted copy of the whole database into a new file.
    void compactInto(const std::string& targetPath);

    // Transaction guard: rolls back in its destructor unless committed.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit();

    private:
        Database* db_;
        bool done_ = false;
    };

    sqlite3* handle() const { return handle_; }  // for the layer's own use

private:
    Database(std::string path, sqlite3* handle, OpenMode mode);
    std::string path_;
    sqlite3* handle_ = nullptr;
    OpenMode mode_;
    friend class Recordset;
};

// Rows of a table or a SELECT, walked like a DAO recordset. Rows are read at
// open; Table and Dynaset recordsets write each change straight back to the
// base table(s) they came from (a SELECT joining two tables writes each
// changed field back to its own table, by that table's rowid).
class Recordset {
public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    RecordsetType type() const;
    bool updatable() const;

    bool eof() const;
    bool bof() const;
    long long recordCount() const;
    long long absolutePosition() const;  // 0-based; -1 at BOF/EOF

    void moveFirst();
    void moveLast();
    void moveNext();      // past the last row sets EOF
    void movePrevious();  // before the first row sets BOF
    void move(long long rows);

    int fieldCount() const;
    std::string fieldName(int position) const;
    bool hasField(const std::string& name) const;  // exact-case match

    // Field access on the current row (NoCurrentRecord at BOF/EOF; NoSuchField
    // for an unknown name; names compare without case, as the engine did).
    Value field(const std::string& name) const;
    Value field(int position) const;
    void setField(const std::string& name, const Value& value);
    void setField(int position, const Value& value);

    // Editing: addNew() or edit(), then setField(), then update() to store
    // or cancelUpdate() to drop. deleteRecord() removes the current row; the
    // position stays on it (reading it then fails) until the next move.
    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    void deleteRecord();

    void close();

    struct Impl;

private:
    friend class Database;
    explicit Recordset(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// "name" with inner quotes doubled: the only way a name built from data goes
// into SQL text.
std::string quoteName(const std::string& name);

}  // namespace db
