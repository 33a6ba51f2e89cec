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
//
// How table definitions live in the SQLite schema (so that a definition made
// here reads back the same, and so that SQL scripts can write the same thing):
//  - field types are declared types: Boolean "BOOLEAN", Byte "TINYINT",
//    Integer "SMALLINT", Long "INTEGER", Single "REAL", Double "DOUBLE",
//    Currency "CURRENCY", Date "DATETIME", Text "VARCHAR(n)", Memo "TEXT";
//    text and memo columns are declared COLLATE NOCASE;
//  - a text or memo field that accepts "" has the word ALLOWZEROLENGTH in
//    front of its type ("ALLOWZEROLENGTH VARCHAR(50)"); without it "" is
//    refused, as a new field refused it in the old engine;
//  - index names belong to their table (every table may have a "PrimaryKey"),
//    while SQLite's are global: index I of table T is stored as "T.I";
//  - a primary index is a UNIQUE index whose column list carries the comment
//    "/* primary key */":
//      CREATE UNIQUE INDEX "T.PrimaryKey" ON "T" ("Indice" /* primary key */)
//    (a PRIMARY KEY written in CREATE TABLE also reads as "PrimaryKey").
#pragma once

#include <cstdint>
#include <iosfwd>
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
    General = 100,     // any other engine failure
    CannotOpen = 101,  // missing file, not a database, unreadable
    Locked = 102,      // held exclusively by another handle, or busy
    NoSuchTable = 103,
    NoSuchField = 104,
    NoCurrentRecord = 105,  // BOF/EOF, or a deleted row
    ZeroLength = 106,       // "" stored in a text field that does not allow it
    DuplicateKey = 107,     // unique or primary index violated
    Overflow = 108,         // number out of the field's range, or text too long
    TableExists = 109,
    NotUpdatable = 110,  // edit on a snapshot or a read-only database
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
    // text read the leading number ("12abc" is 12, "abc" is 0), Null reads as
    // 0 / "" / false.
    // toInt rounds a real to the nearest whole number, halves to the even one
    // (2.5 -> 2, 3.5 -> 4), as CLng did; values beyond the 64-bit range clamp.
    long long toInt() const;
    double toDouble() const;
    // Whole numbers as decimals; reals with up to 15 significant digits and no
    // trailing zeros ("2.5", "0.1", "1e+20"), always with a "." whatever the
    // locale.
    std::string toText() const;
    bool toBool() const;  // non-zero is true; text "True"/"False" too

    // Same type and same value (1 and 1.0 differ; Null equals Null).
    bool operator==(const Value& other) const;

private:
    Type type_ = Type::Null;
    long long i_ = 0;
    double d_ = 0.0;
    std::string s_;
};

// Lets test frameworks print a Value.
void PrintTo(const Value& value, std::ostream* out);

// Field types of table definitions, with their SQLite declared types.
enum class FieldType { Boolean, Byte, Integer, Long, Single, Double, Currency, Date, Text, Memo };

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Text;
    // Characters for Text (1..255; 0 means 255). Read back, other types give
    // their size in bytes (Boolean 1, Byte 1, Integer 2, Long 4, Single 4,
    // Double 8, Currency 8, Date 8, Memo 0); createTable ignores it for them.
    int size = 0;
    bool allowZeroLength = false;  // Text and Memo only
};

struct IndexDef {
    std::string name;
    bool primary = false;  // a primary index is always unique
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
struct Connection;  // the open sqlite3 handle, shared with the recordsets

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
    bool isOpen() const;
    // Closes the file; recordsets still open on it fail from then on.
    void close();

    // Runs SQL that returns no rows; values bind to "?" in order.
    // Returns the number of rows changed.
    long long execute(const std::string& sql, const std::vector<Value>& params = {});

    // The rows of one SELECT, each as its values in column order; values
    // bind to "?" in order. Lighter than a snapshot recordset for rows that
    // are read once, front to back: the SELECT is taken as it stands (its
    // own ORDER BY decides the order).
    std::vector<std::vector<Value>> rows(const std::string& sql, const std::vector<Value>& params = {});

    // A recordset on a table name or a SELECT text. Table: a table name only,
    // updatable. Dynaset: updatable when every base table's rowid can be
    // found (a SELECT with DISTINCT, GROUP BY, aggregates, unions or table
    // aliases is read-only). Snapshot: read-only. A SELECT without ORDER BY
    // of its own is ordered by its base tables' rowids, i.e. stored order.
    std::unique_ptr<Recordset> openRecordset(const std::string& source,
                                             RecordsetType type = RecordsetType::Dynaset,
                                             const std::vector<Value>& params = {});

    // Table definitions in stored order (creation order), system tables included.
    std::vector<TableDef> tableDefs();
    // Just the names of the tables that are not the engine's own (sqlite_*),
    // in stored order: cheaper than tableDefs() when nothing else is needed.
    std::vector<std::string> tableNames();
    std::optional<TableDef> tableDef(const std::string& name);  // exact-case match
    bool hasTable(const std::string& name);                     // exact-case match

    // Creates the table with its indexes, all or nothing (TableExists when
    // present). Only name, fields and indexes of def are used.
    void createTable(const TableDef& def);
    // Adds an index to an existing table (a second primary index fails).
    void createIndex(const std::string& table, const IndexDef& index);
    void deleteTable(const std::string& name);  // NoSuchTable when absent
    // Lets a text or memo field accept "" (or not). SQLite cannot change a
    // column's declaration in place, so the table is rebuilt from its
    // definition with the same rows; it then comes last in tableDefs().
    void setAllowZeroLength(const std::string& table, const std::string& field, bool allow);

    // Writes a compacted copy of the whole database into a new file (synced
    // to disk as this database is, see skipDiskSyncs).
    void compactInto(const std::string& targetPath);
    // Pages the file holds that no table or index uses: what compaction
    // would give back. A file made to give pages back as it goes
    // (auto-vacuum) has none once a change is committed.
    long long freePageCount();

    // For a private, temporary file only (the working copy, a receive or
    // compaction scratch file): from now on this handle no longer waits for
    // its writes to reach the disk, and keeps its rollback journal in memory
    // rather than in a file beside the database. A transaction stays
    // all-or-nothing while the program runs (a failure or a rollback undoes
    // it); a crash in the middle of a write could leave the file damaged, and
    // a scratch file is never used across one: the next start removes it. A
    // user's own file is made durable when it is written from the scratch
    // copy (files::copyReplacing syncs it).
    void skipDiskSyncs();
    // False once skipDiskSyncs() has been called on this handle.
    bool syncsToDisk();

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

    sqlite3* handle() const;  // for the layer's own use; nullptr once closed

private:
    Database(std::string path, std::shared_ptr<Connection> connection, bool borrowed = false);
    std::string path_;
    std::shared_ptr<Connection> connection_;
    // A handle on a connection that a KeepOpen holds: closing it leaves the
    // connection open for the next step.
    bool borrowed_ = false;
    friend class Recordset;
};

// Keeps one file open across a sequence of steps that each open it by its
// path. While it lives, open() of that file hands out its one connection, so
// that the file's schema is read once and the statements prepared by one
// step are kept for the next.
//  - A read-write holder (Shared or Exclusive) serves opens in every mode; a
//    ReadOnly holder serves ReadOnly opens, and an open for writing gets a
//    connection of its own as usual.
//  - Closing a handle it gave out leaves the file open; the file closes once
//    the holder and every handle it gave out are gone.
//  - It keeps the file locks it takes until then: others may go on reading a
//    file it only reads, but no one may write it, and no one may read a file
//    it has written.
//  - A file moved over the held one in the meantime is opened anew at the
//    next open; handles given out before then act as closed ones.
//  - One holder per file at a time. A file that cannot be opened is not held:
//    the steps' own opens then fail and report it as they always do.
class KeepOpen {
public:
    KeepOpen(const std::string& path, OpenMode mode);
    ~KeepOpen();
    KeepOpen(const KeepOpen&) = delete;
    KeepOpen& operator=(const KeepOpen&) = delete;

    bool holds() const { return held_; }
    // The file's canonical path; empty when it could not be found.
    const std::string& file() const { return key_; }

private:
    std::string key_;  // the file's canonical path
    bool held_ = false;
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

    // Moves fail with NoCurrentRecord on an empty recordset (BOF and EOF
    // both set), moveNext at EOF and movePrevious at BOF, and move(n) at BOF
    // or EOF; move(n) past either end stops at BOF or EOF.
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
    // update() applies the field rules (ZeroLength, Overflow, Yes/No stored as
    // -1/0). After addNew() + update() the position is where it was before
    // addNew(); the new row is the recordset's last. A move drops a pending
    // edit. Adding and deleting need a recordset on a single base table.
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
