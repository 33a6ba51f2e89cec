/*
 * Exercises db::Database, its recordsets, db::Value, table definitions, db::KeepOpen and
 * db::checkDatabase against real files in temporary folders. Helpers build a small Items table,
 * read a whole query into rows, and reduce any thrown db::Error to its ErrorKind, so most
 * expectations compare a kind or nullopt. Parameterised suites cover open failures, sharing modes,
 * scripted navigation, field rules applied through both addNew and edit, error numbers and value
 * conversions; each suite prints its case label so a failure names the case. Other tests cover row
 * order, text compared without case, joined dynasets writing back to their own tables, schema
 * round trips, compaction, and handles served by a kept-open file.
 */
#include "platform/db.h"
#include "platform/db_check.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <stdexcept>

#include "support/temp_folder.h"

namespace {

using db::Database;
using db::ErrorKind;
using db::FieldDef;
using db::FieldType;
using db::IndexDef;
using db::OpenMode;
using db::RecordsetType;
using db::TableDef;
using db::Value;
using testing_support::TempFolder;

// The kind of db::Error that call throws, or nullopt when it throws none.
std::optional<ErrorKind> errorOf(const std::function<void()>& call) {
    // Only db::Error is caught. Any other exception leaves errorOf and fails the test as uncaught.
    try {
        call();
    } catch (const db::Error& error) {
        return error.kind();
    }
    return std::nullopt;
}

// A database with table "Items" (Indice Long, Nombre Text(20) with a unique
// index, Valor Double) holding the given names with Indice 1, 2, 3 ...
std::unique_ptr<Database> itemsDatabase(const std::string& path, const std::vector<std::string>& names) {
    // Database::create throws General on an existing file, so path must not exist yet.
    auto database = Database::create(path);
    // Field entries are name, type, size and allowZeroLength. The index entry is name, primary,
    // unique and fields: here a non-primary unique index on Nombre. The trailing 0 is the record
    // count.
    TableDef items{"Items",
                   false,
                   {{"Indice", FieldType::Long, 4, false},
                    {"Nombre", FieldType::Text, 20, false},
                    {"Valor", FieldType::Double, 8, false}},
                   {{"Nombre", false, true, {"Nombre"}}},
                   0};
    database->createTable(items);
    // Indice is i + 1, so names {"c", "a", "b"} get Indice 1, 2 and 3 in that order. Valor is
    // never written and stays Null.
    for (std::size_t i = 0; i < names.size(); ++i)
        database->execute("INSERT INTO Items (Indice, Nombre) VALUES (?, ?)",
                          {Value(static_cast<long long>(i + 1)), Value(names[i])});
    return database;
}

// Column values of a whole query, read straight through SQLite.
std::vector<std::vector<Value>> rowsOf(Database& database, const std::string& sql) {
    std::vector<std::vector<Value>> rows;
    // A Snapshot recordset is read-only and is read field by index. A query with no rows opens
    // with eof already set, so the loop never runs and the result is empty.
    auto rs = database.openRecordset(sql, RecordsetType::Snapshot);
    while (!rs->eof()) {
        std::vector<Value> row;
        for (int c = 0; c < rs->fieldCount(); ++c) row.push_back(rs->field(c));
        rows.push_back(row);
        rs->moveNext();
    }
    return rows;
}

// ---------------------------------------------------------------------------
// Opening

struct OpenFailureCase {
    const char* label;
    // May write a file into the folder before returning its path; that path is what Database::open
    // is given.
    std::function<std::string(const TempFolder&)> makePath;
};

// Lets gtest print the case by its label instead of dumping the struct's bytes.
void PrintTo(const OpenFailureCase& c, std::ostream* out) {
    *out << c.label;
}

class OpenFailure : public testing::TestWithParam<OpenFailureCase> {};

TEST_P(OpenFailure, GivesCannotOpenAndCreatesNothing) {
    TempFolder folder;
    std::string path = GetParam().makePath(folder);
    // Whether the path existed is recorded before the open, so the test proves a failed open
    // neither creates a missing file nor removes an existing one.
    bool existed = std::filesystem::exists(path);
    auto kind = errorOf([&] { Database::open(path); });
    EXPECT_EQ(kind, ErrorKind::CannotOpen);
    EXPECT_EQ(std::filesystem::exists(path), existed);
}

INSTANTIATE_TEST_SUITE_P(
    Db, OpenFailure,
    testing::Values(OpenFailureCase{"missing", [](const TempFolder& f) { return f.file("missing.mdb"); }},
                    OpenFailureCase{"text_file",
                                    [](const TempFolder& f) {
                                        // A text file with a CR LF line ending, given the .mdb
                                        // extension.
                                        testing_support::writeText(f.file("notes.mdb"),
                                                                   "These are notes, not a database.\r\n");
                                        return f.file("notes.mdb");
                                    }},
                    OpenFailureCase{"empty_file",
                                    [](const TempFolder& f) {
                                        testing_support::writeText(f.file("empty.mdb"), "");
                                        return f.file("empty.mdb");
                                    }},
                    OpenFailureCase{"folder", [](const TempFolder& f) { return f.path(); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Db, OpenFailureNumberAndDescriptionNameTheFile) {
    TempFolder folder;
    testing_support::writeText(folder.file("notes.mdb"), "plain text");
    try {
        Database::open(folder.file("notes.mdb"));
        FAIL() << "a text file opened as a database";
    } catch (const db::Error& error) {
        // A file that is not a database gives number 101, and its description must contain the
        // file name.
        EXPECT_EQ(error.number(), 101);
        EXPECT_NE(error.description().find("notes.mdb"), std::string::npos) << error.description();
    }
}

TEST(Db, CreateMakesAFileThatOpensAndRefusesAnExistingOne) {
    TempFolder folder;
    std::string path = folder.file("new.mdb");
    // Even with no tables the created file has a size above zero and reopens as open.
    Database::create(path)->close();
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    EXPECT_TRUE(Database::open(path)->isOpen());
    EXPECT_EQ(errorOf([&] { Database::create(path); }), ErrorKind::General);
}

// first is held open while second is attempted; secondOpens says whether that attempt must
// succeed.
struct SharingCase {
    OpenMode first;
    OpenMode second;
    bool secondOpens;
};

// Returns "?" only for a value outside the three listed modes.
const char* modeName(OpenMode mode) {
    switch (mode) {
        case OpenMode::Shared:
            return "Shared";
        case OpenMode::Exclusive:
            return "Exclusive";
        case OpenMode::ReadOnly:
            return "ReadOnly";
    }
    return "?";
}

void PrintTo(const SharingCase& c, std::ostream* out) {
    *out << modeName(c.first) << " then " << modeName(c.second);
}

class Sharing : public testing::TestWithParam<SharingCase> {};

TEST_P(Sharing, ExclusiveUseIsRefusedWhileAnotherHandleHoldsTheFile) {
    TempFolder folder;
    std::string path = folder.file("shared.mdb");
    itemsDatabase(path, {"a"})->close();
    // first stays open until the attempt below has been made.
    auto first = Database::open(path, GetParam().first);
    // Another spelling of the same path is the same file.
    std::string otherSpelling = folder.path() + "./shared.mdb";
    auto kind = errorOf([&] { Database::open(otherSpelling, GetParam().second); });
    if (GetParam().secondOpens)
        EXPECT_EQ(kind, std::nullopt);
    else
        EXPECT_EQ(kind, ErrorKind::Locked);
    // With first closed, the same second mode opens in every case, including those that were
    // Locked.
    first->close();
    EXPECT_EQ(errorOf([&] { Database::open(path, GetParam().second); }), std::nullopt);
}

// Exclusive conflicts with any other handle, in either order; Shared and ReadOnly combine freely.
INSTANTIATE_TEST_SUITE_P(Db, Sharing,
                         testing::Values(SharingCase{OpenMode::Shared, OpenMode::Shared, true},
                                         SharingCase{OpenMode::Shared, OpenMode::ReadOnly, true},
                                         SharingCase{OpenMode::ReadOnly, OpenMode::Shared, true},
                                         SharingCase{OpenMode::Shared, OpenMode::Exclusive, false},
                                         SharingCase{OpenMode::ReadOnly, OpenMode::Exclusive, false},
                                         SharingCase{OpenMode::Exclusive, OpenMode::Shared, false},
                                         SharingCase{OpenMode::Exclusive, OpenMode::ReadOnly, false},
                                         SharingCase{OpenMode::Exclusive, OpenMode::Exclusive, false}),
                         [](const auto& info) {
                             // Gives names such as Shared_then_Exclusive.
                             return std::string(modeName(info.param.first)) + "_then_" +
                                    modeName(info.param.second);
                         });

TEST(Db, ExclusiveOpenKeepsOtherProgramsOut) {
    TempFolder folder;
    std::string path = folder.file("locked.mdb");
    itemsDatabase(path, {"a"})->close();
    auto holder = Database::open(path, OpenMode::Exclusive);
    // A second SQLite connection stands in for another program: it does not
    // see this program's registry, only the file locks.
    sqlite3* other = nullptr;
    // sqlite3_open_v2 succeeds even on a locked file; the lock shows at the first read. rc & 0xff
    // keeps the primary result code, so an extended busy code still compares equal to SQLITE_BUSY.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    int rc = sqlite3_exec(other, "SELECT count(*) FROM Items", nullptr, nullptr, nullptr);
    EXPECT_EQ(rc & 0xff, SQLITE_BUSY);
    sqlite3_close(other);
}

TEST(Db, ReadOnlyDatabaseRefusesWritesAsNotUpdatable) {
    TempFolder folder;
    std::string path = folder.file("ro.mdb");
    itemsDatabase(path, {"a"})->close();
    auto database = Database::open(path, OpenMode::ReadOnly);
    // On a ReadOnly handle a write through execute and an edit through a recordset both give
    // NotUpdatable, while reading still works: count(*) comes back as integer 1.
    EXPECT_EQ(errorOf([&] { database->execute("DELETE FROM Items"); }), ErrorKind::NotUpdatable);
    auto rs = database->openRecordset("Items", RecordsetType::Dynaset);
    EXPECT_FALSE(rs->updatable());
    EXPECT_EQ(errorOf([&] { rs->edit(); }), ErrorKind::NotUpdatable);
    EXPECT_EQ(rowsOf(*database, "SELECT count(*) FROM Items")[0][0], Value(1));
}

TEST(Db, ClosedFileIsCompleteOnItsOwn) {
    TempFolder folder;
    std::string path = folder.file("done.mdb");
    {
        // The exclusive handle inserts without an explicit transaction and is destroyed at the end
        // of the block. No -journal or -wal file may remain, and a read-only reopen must find row
        // 2.
        itemsDatabase(path, {"a"})->close();
        auto database = Database::open(path, OpenMode::Exclusive);
        database->execute("INSERT INTO Items (Indice, Nombre) VALUES (2, 'b')");
    }
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
    auto reopened = Database::open(path, OpenMode::ReadOnly);
    EXPECT_EQ(rowsOf(*reopened, "SELECT Nombre FROM Items WHERE Indice = 2")[0][0], Value("b"));
}

TEST(Db, WithoutDiskSyncsTransactionsStayWholeAndTheClosedFileComplete) {
    TempFolder folder;
    std::string path = folder.file("scratch.mdb");
    itemsDatabase(path, {"a"})->close();
    {
        auto database = Database::open(path, OpenMode::Exclusive);
        EXPECT_TRUE(database->syncsToDisk());
        // With syncs skipped, a transaction destroyed without commit still rolls back ("b" never
        // appears), and a committed one still lands ("c" does).
        database->skipDiskSyncs();
        EXPECT_FALSE(database->syncsToDisk());
        {
            Database::Transaction dropped(*database);
            database->execute("INSERT INTO Items (Indice, Nombre) VALUES (2, 'b')");
        }
        Database::Transaction kept(*database);
        database->execute("INSERT INTO Items (Indice, Nombre) VALUES (3, 'c')");
        kept.commit();
    }
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    auto reopened = Database::open(path, OpenMode::ReadOnly);
    EXPECT_TRUE(reopened->syncsToDisk());  // the setting belongs to the handle, not the file
    EXPECT_EQ(rowsOf(*reopened, "SELECT Nombre FROM Items ORDER BY Indice"),
              (std::vector<std::vector<Value>>{{Value("a")}, {Value("c")}}));
}

TEST(Db, RowsComeInTheSelectsOwnOrderWithTheirValues) {
    TempFolder folder;
    auto database = itemsDatabase(folder.file("a.mdb"), {"a", "b", "c"});
    // rows binds the ? to 1 and keeps the query's DESC order. Integers come back as integer
    // Values, so Value(3) matches.
    EXPECT_EQ(
        database->rows("SELECT Indice, Nombre FROM Items WHERE Indice > ? ORDER BY Indice DESC", {Value(1)}),
        (std::vector<std::vector<Value>>{{Value(3), Value("c")}, {Value(2), Value("b")}}));
    EXPECT_TRUE(database->rows("SELECT Nombre FROM Items WHERE Indice > 9").empty());
    // A missing table gives NoSuchTable; once the handle is closed, rows gives General.
    EXPECT_EQ(errorOf([&] { database->rows("SELECT Nombre FROM Missing"); }), ErrorKind::NoSuchTable);
    database->close();
    EXPECT_EQ(errorOf([&] { database->rows("SELECT Nombre FROM Items"); }), ErrorKind::General);
}

TEST(Db, RecordsetOutlivingItsDatabaseFailsCleanly) {
    TempFolder folder;
    auto database = itemsDatabase(folder.file("a.mdb"), {"a"});
    auto rs = database->openRecordset("Items");
    // Destroys the handle while the recordset is still alive. Later reads and moves throw General
    // instead of touching the freed handle.
    database.reset();
    EXPECT_EQ(errorOf([&] { rs->field("Nombre"); }), ErrorKind::General);
    EXPECT_EQ(errorOf([&] { rs->moveNext(); }), ErrorKind::General);
}

// ---------------------------------------------------------------------------
// Navigation

// One move and where it leaves the recordset: "1".."3" is the row with that
// Indice; "BOF", "EOF", "BOTH" say which flags are set. A leading "!" means
// the move fails with NoCurrentRecord and leaves that state.
struct NavStep {
    char move;  // F first, L last, N next, P previous, M move(rows)
    // Used only by 'M'; the other moves ignore it.
    long long rows;
    const char* after;
};

struct NavigationCase {
    const char* label;
    int rowCount;
    std::vector<NavStep> steps;
};

void PrintTo(const NavigationCase& c, std::ostream* out) {
    *out << c.label;
}

class Navigation : public testing::TestWithParam<NavigationCase> {};

// BOTH is tested first because an empty recordset sets both flags. On a row the state is its
// Indice as text, e.g. "2".
std::string stateOf(db::Recordset& rs) {
    if (rs.bof() && rs.eof()) return "BOTH";
    if (rs.bof()) return "BOF";
    if (rs.eof()) return "EOF";
    return rs.field("Indice").toText();
}

TEST_P(Navigation, FollowsTheOldEngine) {
    TempFolder folder;
    std::vector<std::string> names;
    // rowCount 3 gives names "a", "b", "c", stored with Indice 1, 2, 3.
    for (int i = 0; i < GetParam().rowCount; ++i) names.push_back(std::string(1, static_cast<char>('a' + i)));
    auto database = itemsDatabase(folder.file("nav.mdb"), names);
    auto rs = database->openRecordset("Items", RecordsetType::Dynaset);
    EXPECT_EQ(rs->recordCount(), GetParam().rowCount);
    // A newly opened recordset sits on the first row, or on BOTH when the table is empty.
    EXPECT_EQ(stateOf(*rs), GetParam().rowCount ? "1" : "BOTH");
    int number = 0;
    for (const NavStep& step : GetParam().steps) {
        // Numbers steps from 1 so a failure names the step it happened on.
        SCOPED_TRACE("step " + std::to_string(++number));
        auto kind = errorOf([&] {
            switch (step.move) {
                case 'F':
                    rs->moveFirst();
                    break;
                case 'L':
                    rs->moveLast();
                    break;
                case 'N':
                    rs->moveNext();
                    break;
                case 'P':
                    rs->movePrevious();
                    break;
                default:
                    rs->move(step.rows);
                    break;
            }
        });
        std::string expected = step.after;
        // "!EOF" expects NoCurrentRecord and the state "EOF" afterwards.
        bool fails = expected[0] == '!';
        if (fails) expected = expected.substr(1);
        EXPECT_EQ(kind, fails ? std::optional(ErrorKind::NoCurrentRecord) : std::nullopt);
        EXPECT_EQ(stateOf(*rs), expected);
        // With no current row a field read gives NoCurrentRecord and absolutePosition is -1. On a
        // row the position is zero-based: state "3" means position 2.
        if (expected == "BOF" || expected == "EOF" || expected == "BOTH") {
            EXPECT_EQ(errorOf([&] { rs->field("Nombre"); }), ErrorKind::NoCurrentRecord);
            EXPECT_EQ(rs->absolutePosition(), -1);
        } else {
            EXPECT_EQ(rs->absolutePosition(), std::stoll(expected) - 1);
        }
    }
}

// In move_rows, from row 1: move(2) reaches 3, move(-2) returns to 1, move(5) runs past the end to
// EOF, and any move from EOF then fails. From row 1, move(-1) reaches BOF and move(1) from there
// also fails, although moveNext from BOF in back_to_bof reaches row 1.
INSTANTIATE_TEST_SUITE_P(
    Db, Navigation,
    testing::Values(
        NavigationCase{
            "forward_to_eof", 3, {{'N', 0, "2"}, {'N', 0, "3"}, {'N', 0, "EOF"}, {'N', 0, "!EOF"}}},
        NavigationCase{
            "back_to_bof",
            3,
            {{'L', 0, "3"}, {'P', 0, "2"}, {'P', 0, "1"}, {'P', 0, "BOF"}, {'P', 0, "!BOF"}, {'N', 0, "1"}}},
        NavigationCase{"eof_then_previous", 3, {{'L', 0, "3"}, {'N', 0, "EOF"}, {'P', 0, "3"}}},
        NavigationCase{
            "first_and_last_repeat", 3, {{'F', 0, "1"}, {'F', 0, "1"}, {'L', 0, "3"}, {'L', 0, "3"}}},
        NavigationCase{"move_rows",
                       3,
                       {{'M', 2, "3"},
                        {'M', -2, "1"},
                        {'M', 0, "1"},
                        {'M', 5, "EOF"},
                        {'M', 1, "!EOF"},
                        {'M', -1, "!EOF"},
                        {'F', 0, "1"},
                        {'M', -1, "BOF"},
                        {'M', 1, "!BOF"}}},
        NavigationCase{"one_row", 1, {{'N', 0, "EOF"}, {'P', 0, "1"}, {'P', 0, "BOF"}, {'L', 0, "1"}}},
        NavigationCase{
            "empty",
            0,
            {{'F', 0, "!BOTH"}, {'L', 0, "!BOTH"}, {'N', 0, "!BOTH"}, {'P', 0, "!BOTH"}, {'M', 1, "!BOTH"}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Db, DeletedRowHasNoCurrentRecordUntilTheNextMove) {
    TempFolder folder;
    auto database = itemsDatabase(folder.file("del.mdb"), {"a", "b", "c"});
    auto rs = database->openRecordset("Items");
    rs->moveNext();  // on "b"
    // After the delete there is no current record, yet neither flag is set and the count is
    // already 2. moveNext goes on to "c", and movePrevious from "c" skips the deleted row to reach
    // "a".
    rs->deleteRecord();
    EXPECT_EQ(errorOf([&] { rs->field("Nombre"); }), ErrorKind::NoCurrentRecord);
    EXPECT_FALSE(rs->bof());
    EXPECT_FALSE(rs->eof());
    EXPECT_EQ(rs->recordCount(), 2);
    rs->moveNext();
    EXPECT_EQ(rs->field("Nombre"), Value("c"));
    rs->movePrevious();
    EXPECT_EQ(rs->field("Nombre"), Value("a"));
    EXPECT_EQ(rowsOf(*database, "SELECT Nombre FROM Items"),
              (std::vector<std::vector<Value>>{{Value("a")}, {Value("c")}}));
}

TEST(Db, DeletingTheLastRemainingRowThenMovingSetsBofAndEof) {
    TempFolder folder;
    auto database = itemsDatabase(folder.file("del.mdb"), {"a"});
    auto rs = database->openRecordset("Items");
    // Deleting the only row leaves eof false; the flags are set only by the next move.
    rs->deleteRecord();
    EXPECT_FALSE(rs->eof());
    rs->moveNext();
    EXPECT_TRUE(rs->bof());
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(rs->recordCount(), 0);
}

// ---------------------------------------------------------------------------
// Reading and editing

TEST(Db, RowsWithoutOrderByComeInStoredOrderEvenWithAnIndex) {
    TempFolder folder;
    // Nombre has a unique index that SQLite would otherwise scan in its order.
    auto database = itemsDatabase(folder.file("order.mdb"), {"c", "a", "b"});
    // The rows were inserted as c, a, b, and that stored order must hold even when the WHERE and
    // LIMIT could be served from the Nombre index.
    std::vector<std::vector<Value>> stored{{Value("c")}, {Value("a")}, {Value("b")}};
    EXPECT_EQ(rowsOf(*database, "SELECT Nombre FROM Items"), stored);
    EXPECT_EQ(rowsOf(*database, "SELECT Nombre FROM Items WHERE Nombre > '' LIMIT 3"), stored);
    // A Table recordset also starts at the first stored row, "c".
    auto table = database->openRecordset("Items", RecordsetType::Table);
    EXPECT_EQ(table->field("Nombre"), Value("c"));
    // An ORDER BY of the query's own wins.
    EXPECT_EQ(rowsOf(*database, "SELECT Nombre FROM Items ORDER BY 1")[0][0], Value("a"));
}

TEST(Db, TextComparesWithoutCase) {
    TempFolder folder;
    auto database = itemsDatabase(folder.file("case.mdb"), {"Alpha"});
    // 'ALPHA' matches 'Alpha' in a WHERE, and the unique index refuses 'alpha' as DuplicateKey.
    EXPECT_EQ(rowsOf(*database, "SELECT Indice FROM Items WHERE Nombre = 'ALPHA'").size(), 1u);
    // The unique index compares the same way.
    EXPECT_EQ(errorOf([&] { database->execute("INSERT INTO Items (Indice, Nombre) VALUES (9, 'alpha')"); }),
              ErrorKind::DuplicateKey);
}

TEST(Db, FieldsByNameIgnoreCaseButHasFieldIsExact) {
    TempFolder folder;
    auto database = itemsDatabase(folder.file("f.mdb"), {"a"});
    auto rs = database->openRecordset("Items");
    // Lookup by name ignores case, but hasField compares exactly. Index 7 lies past the three
    // fields and gives NoSuchField, like an unknown name.
    EXPECT_EQ(rs->field("NOMBRE"), Value("a"));
    EXPECT_TRUE(rs->hasField("Nombre"));
    EXPECT_FALSE(rs->hasField("nombre"));
    EXPECT_EQ(rs->fieldName(1), "Nombre");
    EXPECT_EQ(errorOf([&] { rs->field("Falta"); }), ErrorKind::NoSuchField);
    EXPECT_EQ(errorOf([&] { rs->field(7); }), ErrorKind::NoSuchField);
}

TEST(Db, ValuesKeepTheirStoredType) {
    TempFolder folder;
    auto database = Database::create(folder.file("types.mdb"));
    // Columns with no declared type keep each value's own type: 7 stays an integer, 2.5 a real,
    // '7' text, and NULL stays Null.
    database->execute("CREATE TABLE Raw (a, b, c, d)");
    database->execute("INSERT INTO Raw VALUES (7, 2.5, '7', NULL)");
    auto rs = database->openRecordset("Raw", RecordsetType::Snapshot);
    EXPECT_EQ(rs->field("a"), Value(7));
    EXPECT_EQ(rs->field("b"), Value(2.5));
    EXPECT_EQ(rs->field("c"), Value("7"));
    EXPECT_TRUE(rs->field("d").isNull());
}

TEST(Db, EditUpdateWritesTheFileAndCancelOrMoveDropsTheEdit) {
    TempFolder folder;
    std::string path = folder.file("edit.mdb");
    {
        auto database = itemsDatabase(path, {"a", "b"});
        auto rs = database->openRecordset("Items");
        // Between edit and update, reads show the pending value. cancelUpdate restores the stored
        // one. Moving drops the pending edit, so update and setField afterwards throw General.
        rs->edit();
        rs->setField("Valor", 1.5);
        EXPECT_EQ(rs->field("Valor"), Value(1.5));  // reads show the pending value
        rs->update();
        rs->moveNext();
        rs->edit();
        rs->setField("Nombre", "dropped by cancel");
        rs->cancelUpdate();
        EXPECT_EQ(rs->field("Nombre"), Value("b"));
        rs->edit();
        rs->setField("Nombre", "dropped by moving");
        rs->movePrevious();
        EXPECT_EQ(errorOf([&] { rs->update(); }), ErrorKind::General);
        EXPECT_EQ(errorOf([&] { rs->setField("Nombre", "x"); }), ErrorKind::General);
    }
    // The reopened file holds "a" with 1.5 and an unchanged "b" whose Valor is still Null.
    auto database = Database::open(path);
    EXPECT_EQ(rowsOf(*database, "SELECT Nombre, Valor FROM Items"),
              (std::vector<std::vector<Value>>{{Value("a"), Value(1.5)}, {Value("b"), Value()}}));
}

TEST(Db, AddNewAppendsTheRowAndKeepsThePosition) {
    TempFolder folder;
    auto database = itemsDatabase(folder.file("add.mdb"), {"a", "b"});
    auto rs = database->openRecordset("Items");
    rs->moveNext();  // on "b"
    // After update the recordset stays on "b" and the new row is stored last. The count grows to 3
    // at once.
    rs->addNew();
    rs->setField("Indice", 3);
    rs->setField("Nombre", "c");
    rs->update();
    EXPECT_EQ(rs->field("Nombre"), Value("b"));
    EXPECT_EQ(rs->recordCount(), 3);
    rs->moveLast();
    EXPECT_EQ(rs->field("Nombre"), Value("c"));
    EXPECT_EQ(rs->field("Indice"), Value(3));
    EXPECT_EQ(rowsOf(*database, "SELECT Nombre FROM Items").back()[0], Value("c"));
    // A failed add leaves table and recordset as they were.
    rs->addNew();
    rs->setField("Nombre", "A");  // same as "a" without case
    // "A" equals "a" under the unique index, so update throws DuplicateKey. cancelUpdate then
    // leaves the count at 3 in both the recordset and the table.
    EXPECT_EQ(errorOf([&] { rs->update(); }), ErrorKind::DuplicateKey);
    rs->cancelUpdate();
    EXPECT_EQ(rs->recordCount(), 3);
    EXPECT_EQ(rowsOf(*database, "SELECT count(*) FROM Items")[0][0], Value(3));
}

TEST(Db, SnapshotIsReadOnly) {
    TempFolder folder;
    auto database = itemsDatabase(folder.file("snap.mdb"), {"a"});
    auto rs = database->openRecordset("Items", RecordsetType::Snapshot);
    EXPECT_FALSE(rs->updatable());
    EXPECT_EQ(errorOf([&] { rs->edit(); }), ErrorKind::NotUpdatable);
    EXPECT_EQ(errorOf([&] { rs->addNew(); }), ErrorKind::NotUpdatable);
    EXPECT_EQ(errorOf([&] { rs->deleteRecord(); }), ErrorKind::NotUpdatable);
    // A Table recordset takes a table name only, so SQL text gives General. An unknown table name
    // gives NoSuchTable.
    EXPECT_EQ(errorOf([&] { database->openRecordset("SELECT * FROM Items", RecordsetType::Table); }),
              ErrorKind::General);
    EXPECT_EQ(errorOf([&] { database->openRecordset("Missing"); }), ErrorKind::NoSuchTable);
}

TEST(Db, YesNoFieldsStoreMinusOneAndZeroAndReadAnyNonZeroAsTrue) {
    TempFolder folder;
    auto database = Database::create(folder.file("yesno.mdb"));
    database->createTable({"Flags",
                           false,
                           {{"Id", FieldType::Long, 4, false}, {"Estado", FieldType::Boolean, 1, false}},
                           {},
                           0});
    auto rs = database->openRecordset("Flags");
    // true, false, 5 and "True" are stored as -1, 0, -1 and -1. The raw 1 written by SQL stays 1
    // but still reads as true through toBool.
    const std::vector<Value> written{Value(true), Value(false), Value(5), Value("True")};
    for (std::size_t i = 0; i < written.size(); ++i) {
        rs->addNew();
        rs->setField("Id", static_cast<long long>(i));
        rs->setField("Estado", written[i]);
        rs->update();
    }
    database->execute("INSERT INTO Flags VALUES (9, 1)");  // written by another program
    EXPECT_EQ(
        rowsOf(*database, "SELECT Estado FROM Flags"),
        (std::vector<std::vector<Value>>{{Value(-1)}, {Value(0)}, {Value(-1)}, {Value(-1)}, {Value(1)}}));
    auto again = database->openRecordset("SELECT Estado FROM Flags WHERE Id = 9");
    EXPECT_TRUE(again->field("Estado").toBool());
}

// One value written into one field of table "Rules" through addNew or edit.
struct RuleCase {
    const char* label;
    const char* field;
    Value value;
    // nullopt means update must succeed and store the stored value.
    std::optional<ErrorKind> error;
    Value stored;  // what the table holds when there is no error
};

void PrintTo(const RuleCase& c, std::ostream* out) {
    *out << c.label;
}

// Each rule runs twice: the bool selects edit of the existing row (true) or addNew of a new row
// (false).
class FieldRules : public testing::TestWithParam<std::tuple<RuleCase, bool>> {};

TEST_P(FieldRules, AreAppliedOnUpdate) {
    const auto& [rule, throughEdit] = GetParam();
    TempFolder folder;
    auto database = Database::create(folder.file("rules.mdb"));
    database->createTable({"Rules",
                           false,
                           {{"Id", FieldType::Long, 4, false},
                            {"T5", FieldType::Text, 5, false},
                            {"T5Empty", FieldType::Text, 5, true},
                            {"M", FieldType::Memo, 0, false},
                            {"MEmpty", FieldType::Memo, 0, true},
                            {"B", FieldType::Byte, 1, false},
                            {"I", FieldType::Integer, 2, false},
                            {"L", FieldType::Long, 4, false},
                            {"S", FieldType::Single, 4, false}},
                           {},
                           0});
    // Row 1 has every field but Id Null, so a refused edit must leave its field Null.
    database->execute("INSERT INTO Rules (Id) VALUES (1)");
    auto rs = database->openRecordset("Rules");
    if (throughEdit) {
        rs->edit();
    } else {
        rs->addNew();
        // The added row gets Id 2 so the query below can find it.
        rs->setField("Id", 2);
    }
    rs->setField(rule.field, rule.value);
    auto kind = errorOf([&] { rs->update(); });
    EXPECT_EQ(kind, rule.error);
    int id = throughEdit ? 1 : 2;
    auto stored = rowsOf(
        *database, "SELECT " + db::quoteName(rule.field) + " FROM Rules WHERE Id = " + std::to_string(id));
    // On a refused update, the edited row keeps Null and the added row must not exist at all.
    if (rule.error) {
        if (throughEdit) {
            EXPECT_TRUE(stored[0][0].isNull());
        } else {
            EXPECT_TRUE(stored.empty());
        }
    } else {
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0][0], rule.stored);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Db, FieldRules,
    testing::Combine(
        testing::Values(
            RuleCase{"empty_text_refused", "T5", Value(""), ErrorKind::ZeroLength, Value()},
            RuleCase{"empty_text_allowed", "T5Empty", Value(""), std::nullopt, Value("")},
            RuleCase{"empty_memo_refused", "M", Value(""), ErrorKind::ZeroLength, Value()},
            RuleCase{"empty_memo_allowed", "MEmpty", Value(""), std::nullopt, Value("")},
            RuleCase{"null_text_taken", "T5", Value(), std::nullopt, Value()},
            RuleCase{"text_at_size", "T5", Value("abcde"), std::nullopt, Value("abcde")},
            RuleCase{"text_over_size", "T5", Value("abcdef"), ErrorKind::Overflow, Value()},
            RuleCase{"size_counts_characters", "T5", Value("ñandú"), std::nullopt, Value("ñandú")},
            RuleCase{"number_into_text", "T5", Value(42), std::nullopt, Value("42")},
            RuleCase{"byte_top", "B", Value(255), std::nullopt, Value(255)},
            RuleCase{"byte_over", "B", Value(256), ErrorKind::Overflow, Value()},
            RuleCase{"byte_negative", "B", Value(-1), ErrorKind::Overflow, Value()},
            RuleCase{"integer_bottom", "I", Value(-32768), std::nullopt, Value(-32768)},
            RuleCase{"integer_over", "I", Value(32768), ErrorKind::Overflow, Value()},
            RuleCase{"long_bottom", "L", Value(-2147483648LL), std::nullopt, Value(-2147483648LL)},
            RuleCase{"long_over", "L", Value(2147483648LL), ErrorKind::Overflow, Value()},
            RuleCase{"real_into_long_rounds_half_even", "L", Value(2.5), std::nullopt, Value(2)},
            RuleCase{"numeric_text_into_long", "L", Value(" 12 "), std::nullopt, Value(12)},
            RuleCase{"word_into_long", "L", Value("twelve"), ErrorKind::General, Value()},
            RuleCase{"single_over", "S", Value(1e39), ErrorKind::Overflow, Value()}),
        testing::Bool()),
    [](const auto& info) {
        // Gives names such as byte_over_edit and byte_over_addnew.
        return std::string(std::get<0>(info.param).label) + (std::get<1>(info.param) ? "_edit" : "_addnew");
    });

// ---------------------------------------------------------------------------
// Two tables joined in one dynaset

class DbJoinedDynaset : public testing::Test {
protected:
    void SetUp() override {
        database = Database::create(folder.file("join.mdb"));
        database->createTable({"Ajustes",
                               false,
                               {{"Indice", FieldType::Long, 4, false},
                                {"Valor", FieldType::Long, 4, false},
                                {"IdTexto", FieldType::Long, 4, false}},
                               {},
                               0});
        database->createTable(
            {"Textos",
             false,
             {{"IdTexto", FieldType::Long, 4, false}, {"Texto", FieldType::Text, 30, false}},
             {},
             0});
        // Rowids differ from the keys, so a write by key would hit the wrong row.
        database->execute("INSERT INTO Textos VALUES (20, 'veinte'), (10, 'diez')");
        // Ajustes rows 1 and 3 both point at IdTexto 10, so both show the same Textos row.
        database->execute("INSERT INTO Ajustes VALUES (1, 100, 10), (2, 200, 20), (3, 300, 10)");
    }

    TempFolder folder;
    std::unique_ptr<Database> database;
};

TEST_F(DbJoinedDynaset, WritesEachFieldBackToItsOwnTable) {
    // The ? is bound to 1, and the first row joins Ajustes 1 with 'diez'. The edit must write
    // Valor into Ajustes row 1 and Texto into the Textos row whose key is 10, which is stored
    // second.
    auto rs = database->openRecordset(
        "SELECT Ajustes.Indice, Ajustes.Valor, Textos.Texto FROM Ajustes INNER JOIN Textos "
        "ON Ajustes.IdTexto = Textos.IdTexto WHERE Ajustes.Indice >= ?",
        RecordsetType::Dynaset, {Value(1)});
    ASSERT_TRUE(rs->updatable());
    EXPECT_EQ(rs->field("Texto"), Value("diez"));
    rs->edit();
    rs->setField("Valor", 111);
    rs->setField("Texto", "DIEZ");
    rs->update();
    EXPECT_EQ(rowsOf(*database, "SELECT Valor FROM Ajustes"),
              (std::vector<std::vector<Value>>{{Value(111)}, {Value(200)}, {Value(300)}}));
    EXPECT_EQ(rowsOf(*database, "SELECT Texto FROM Textos"),
              (std::vector<std::vector<Value>>{{Value("veinte")}, {Value("DIEZ")}}));
    // Row 3 shows the same text row and sees the change.
    rs->moveLast();
    EXPECT_EQ(rs->field("Texto"), Value("DIEZ"));
    // A joined dynaset takes edits but refuses addNew as NotUpdatable.
    EXPECT_EQ(errorOf([&] { rs->addNew(); }), ErrorKind::NotUpdatable);
}

TEST_F(DbJoinedDynaset, BracketedNamesAliasedColumnsAndQuotedTextsStayUpdatable) {
    // Bracketed names, [Ajustes].*, the alias Nombre and the double-quoted literal "veinte" must
    // all still trace back to their tables. setField on the alias writes Textos.Texto for IdTexto
    // 20.
    auto rs = database->openRecordset(
        "SELECT [Ajustes].*, [Textos].Texto AS Nombre FROM [Ajustes] INNER JOIN [Textos] "
        "ON [Ajustes].IdTexto = [Textos].IdTexto WHERE (([Textos].Texto=\"veinte\"));");
    ASSERT_TRUE(rs->updatable());
    ASSERT_EQ(rs->recordCount(), 1);
    rs->edit();
    rs->setField("Nombre", "twenty");
    rs->update();
    EXPECT_EQ(rowsOf(*database, "SELECT Texto FROM Textos WHERE IdTexto = 20")[0][0], Value("twenty"));
}

TEST_F(DbJoinedDynaset, RepeatedColumnNamesAreToldApartByTable) {
    // Both tables have IdTexto, so these two columns are named with their table; Valor appears
    // once and keeps its bare name.
    auto rs = database->openRecordset("SELECT * FROM Ajustes, Textos WHERE Ajustes.IdTexto = Textos.IdTexto");
    EXPECT_TRUE(rs->hasField("Ajustes.IdTexto"));
    EXPECT_TRUE(rs->hasField("Textos.IdTexto"));
    EXPECT_TRUE(rs->hasField("Valor"));
}

TEST_F(DbJoinedDynaset, QueriesThatCannotBeTracedAreReadOnly) {
    // Table aliases, DISTINCT, GROUP BY and UNION each give a read-only dynaset, whose edit gives
    // NotUpdatable.
    for (const char* sql :
         {"SELECT a.Valor, t.Texto FROM Ajustes a JOIN Textos t ON a.IdTexto = t.IdTexto",
          "SELECT DISTINCT IdTexto FROM Ajustes", "SELECT IdTexto, count(*) FROM Ajustes GROUP BY 1",
          "SELECT Valor FROM Ajustes UNION SELECT IdTexto FROM Textos"}) {
        auto rs = database->openRecordset(sql, RecordsetType::Dynaset);
        EXPECT_FALSE(rs->updatable()) << sql;
        EXPECT_EQ(errorOf([&] { rs->edit(); }), ErrorKind::NotUpdatable) << sql;
    }
}

// ---------------------------------------------------------------------------
// Table definitions

TableDef everyKindOfTable(const std::string& name) {
    // Holds one field of each type used here, Text and Memo both with and without zero-length
    // values, and three indexes: a primary key over Nombre then Indice, a non-unique index and a
    // unique one.
    return {name,
            false,
            {{"Indice", FieldType::Long, 4, false},
             {"Activo", FieldType::Boolean, 1, false},
             {"Octeto", FieldType::Byte, 1, false},
             {"Entero", FieldType::Integer, 2, false},
             {"Simple", FieldType::Single, 4, false},
             {"Doble", FieldType::Double, 8, false},
             {"Importe", FieldType::Currency, 8, false},
             {"Fecha", FieldType::Date, 8, false},
             {"Nombre", FieldType::Text, 40, false},
             {"Comentario", FieldType::Text, 255, true},
             {"Notas", FieldType::Memo, 0, true},
             {"Resumen", FieldType::Memo, 0, false}},
            {{"PrimaryKey", true, true, {"Nombre", "Indice"}},
             {"PorFecha", false, false, {"Fecha", "Indice"}},
             {"Unico", false, true, {"Entero"}}},
            0};
}

TEST(Db, TableDefinitionsRoundTripThroughTheSchema) {
    TempFolder folder;
    auto source = Database::create(folder.file("source.mdb"));
    TableDef made = everyKindOfTable("Ajustes");
    source->createTable(made);
    source->execute("INSERT INTO Ajustes (Indice, Nombre) VALUES (1, 'uno'), (2, 'dos')");
    // After the two inserts, the definition read back must report 2 rows.
    made.recordCount = 2;

    // tableDef returns an empty optional for a table it does not find; ASSERT_TRUE stops the test
    // before the dereferences below.
    auto read = source->tableDef("Ajustes");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, made.name);
    EXPECT_FALSE(read->systemTable);
    EXPECT_EQ(read->recordCount, 2);
    ASSERT_EQ(read->fields.size(), made.fields.size());
    for (std::size_t i = 0; i < made.fields.size(); ++i) {
        SCOPED_TRACE(made.fields[i].name);
        EXPECT_EQ(read->fields[i].name, made.fields[i].name);
        EXPECT_EQ(read->fields[i].type, made.fields[i].type);
        EXPECT_EQ(read->fields[i].size, made.fields[i].size);
        EXPECT_EQ(read->fields[i].allowZeroLength, made.fields[i].allowZeroLength);
    }
    ASSERT_EQ(read->indexes.size(), made.indexes.size());
    for (std::size_t i = 0; i < made.indexes.size(); ++i) {
        SCOPED_TRACE(made.indexes[i].name);
        EXPECT_EQ(read->indexes[i].name, made.indexes[i].name);
        EXPECT_EQ(read->indexes[i].primary, made.indexes[i].primary);
        EXPECT_EQ(read->indexes[i].unique, made.indexes[i].unique);
        EXPECT_EQ(read->indexes[i].fields, made.indexes[i].fields);
    }

    // The definition read back makes the same table elsewhere, and every
    // table may have its own "PrimaryKey".
    auto target = Database::create(folder.file("target.mdb"));
    // "Otra" takes the name PrimaryKey first, so the copy of Ajustes proves each table may have an
    // index of that name. Rows are not copied, so the copy's count is 0.
    target->createTable(everyKindOfTable("Otra"));
    TableDef copy = *read;
    target->createTable(copy);
    auto copied = target->tableDef("Ajustes");
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->fields.size(), read->fields.size());
    ASSERT_EQ(copied->indexes.size(), read->indexes.size());
    EXPECT_EQ(copied->indexes[0].name, "PrimaryKey");
    EXPECT_TRUE(copied->indexes[0].primary);
    EXPECT_EQ(copied->recordCount, 0);
}

TEST(Db, PrimaryKeyOnALongFieldIsNotTheRowid) {
    TempFolder folder;
    auto database = Database::create(folder.file("pk.mdb"));
    // A primary key on a single Long field does not make rowid order: 10 and 5 stay in writing
    // order, a duplicate 5 is refused, and a Null key is stored as Null rather than numbered.
    database->createTable(
        {"T", false, {{"Indice", FieldType::Long, 4, false}}, {{"PrimaryKey", true, true, {"Indice"}}}, 0});
    database->execute("INSERT INTO T VALUES (10), (5)");
    // Stored order stays the order of writing, not the key's.
    EXPECT_EQ(rowsOf(*database, "SELECT Indice FROM T"),
              (std::vector<std::vector<Value>>{{Value(10)}, {Value(5)}}));
    EXPECT_EQ(errorOf([&] { database->execute("INSERT INTO T VALUES (5)"); }), ErrorKind::DuplicateKey);
    // A Null key is not numbered by the engine.
    database->execute("INSERT INTO T VALUES (NULL)");
    EXPECT_TRUE(rowsOf(*database, "SELECT Indice FROM T").back()[0].isNull());
}

TEST(Db, PrimaryKeyWrittenInSqlReadsAsPrimaryKey) {
    TempFolder folder;
    auto database = Database::create(folder.file("sql.mdb"));
    // Primary keys declared in SQL read back as one index named PrimaryKey. For B the fields come
    // in the key's own order, Y then X, not the column order.
    database->execute("CREATE TABLE A (Indice INTEGER PRIMARY KEY, Nombre VARCHAR(10))");
    database->execute("CREATE TABLE B (X SMALLINT, Y TEXT, PRIMARY KEY (Y, X))");
    auto a = database->tableDef("A");
    ASSERT_TRUE(a);
    ASSERT_EQ(a->indexes.size(), 1u);
    EXPECT_EQ(a->indexes[0].name, "PrimaryKey");
    EXPECT_TRUE(a->indexes[0].primary);
    EXPECT_EQ(a->indexes[0].fields, std::vector<std::string>{"Indice"});
    auto b = database->tableDef("B");
    ASSERT_TRUE(b);
    ASSERT_EQ(b->indexes.size(), 1u);
    EXPECT_TRUE(b->indexes[0].primary);
    EXPECT_EQ(b->indexes[0].fields, (std::vector<std::string>{"Y", "X"}));
}

TEST(Db, TableListIsInCreationOrderWithTheEngineTablesFlagged) {
    TempFolder folder;
    auto database = Database::create(folder.file("list.mdb"));
    database->createTable({"Zeta", false, {{"A", FieldType::Long, 4, false}}, {}, 0});
    database->execute("CREATE TABLE Auto (Id INTEGER PRIMARY KEY AUTOINCREMENT)");  // makes sqlite_sequence
    database->createTable({"Alfa", false, {{"A", FieldType::Long, 4, false}}, {}, 0});
    database->execute("INSERT INTO Alfa VALUES (1), (2)");
    std::vector<std::string> names;
    std::vector<bool> system;
    for (const TableDef& def : database->tableDefs()) {
        names.push_back(def.name);
        system.push_back(def.systemTable);
        if (def.name == "Alfa") {
            EXPECT_EQ(def.recordCount, 2);
        }
    }
    // sqlite_master heads the list; sqlite_sequence appears after Auto, which created it, and both
    // engine tables are flagged as system tables.
    EXPECT_EQ(names, (std::vector<std::string>{"sqlite_master", "Zeta", "Auto", "sqlite_sequence", "Alfa"}));
    EXPECT_EQ(system, (std::vector<bool>{true, false, false, true, false}));
    // The short list leaves the engine's own tables out.
    EXPECT_EQ(database->tableNames(), (std::vector<std::string>{"Zeta", "Auto", "Alfa"}));
}

TEST(Db, HasTableMatchesExactNamesOnly) {
    TempFolder folder;
    auto database = Database::create(folder.file("has.mdb"));
    database->createTable({"Varios", false, {{"A", FieldType::Long, 4, false}}, {}, 0});
    // hasTable and tableDef match exact case and refuse a trailing blank; sqlite_master counts as
    // a table. openRecordset still accepts "varios".
    EXPECT_TRUE(database->hasTable("Varios"));
    EXPECT_FALSE(database->hasTable("varios"));
    EXPECT_FALSE(database->hasTable("Varios "));
    EXPECT_TRUE(database->hasTable("sqlite_master"));
    EXPECT_FALSE(database->tableDef("VARIOS").has_value());
    auto rs = database->openRecordset("varios");  // the engine itself opens either case
    EXPECT_EQ(rs->recordCount(), 0);
}

TEST(Db, CreateIndexDeleteTableAndTheirErrors) {
    TempFolder folder;
    auto database = Database::create(folder.file("idx.mdb"));
    database->createTable(
        {"T", false, {{"A", FieldType::Long, 4, false}, {"B", FieldType::Text, 10, false}}, {}, 0});
    // The index is given as primary but not unique, yet it reads back as unique.
    database->createIndex("T", {"PrimaryKey", true, false, {"B", "A"}});
    auto def = database->tableDef("T");
    ASSERT_EQ(def->indexes.size(), 1u);
    EXPECT_TRUE(def->indexes[0].primary);
    EXPECT_TRUE(def->indexes[0].unique);
    EXPECT_EQ(def->indexes[0].fields, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(errorOf([&] {
                  // A second primary index gives General, an unknown field NoSuchField, and an
                  // unknown table NoSuchTable.
                  database->createIndex("T", {"Second", true, true, {"A"}});
              }),
              ErrorKind::General);
    EXPECT_EQ(errorOf([&] {
                  database->createIndex("T", {"Bad", false, false, {"Missing"}});
              }),
              ErrorKind::NoSuchField);
    EXPECT_EQ(errorOf([&] {
                  database->createIndex("Nope", {"X", false, false, {"A"}});
              }),
              ErrorKind::NoSuchTable);
    EXPECT_EQ(errorOf([&] {
                  // "t" clashes with "T" as TableExists, although hasTable would tell the two
                  // apart.
                  database->createTable({"t", false, {{"A", FieldType::Long, 4, false}}, {}, 0});
              }),
              ErrorKind::TableExists);
    // A failed createTable leaves nothing behind.
    EXPECT_EQ(
        errorOf([&] {
            // The index names a field that does not exist, so the create fails and the table must
            // not remain either.
            database->createTable(
                {"Half", false, {{"A", FieldType::Long, 4, false}}, {{"I", false, false, {"Missing"}}}, 0});
        }),
        ErrorKind::NoSuchField);
    EXPECT_FALSE(database->hasTable("Half"));
    database->deleteTable("T");
    EXPECT_FALSE(database->hasTable("T"));
    EXPECT_EQ(errorOf([&] { database->deleteTable("T"); }), ErrorKind::NoSuchTable);
}

TEST(Db, AllowingZeroLengthLaterKeepsRowsOrderAndIndexes) {
    TempFolder folder;
    auto database = Database::create(folder.file("azl.mdb"));
    database->createTable({"Varios",
                           false,
                           {{"Id", FieldType::Long, 4, false}, {"Linea", FieldType::Text, 50, false}},
                           {{"PrimaryKey", true, true, {"Id"}}},
                           0});
    database->execute("INSERT INTO Varios VALUES (2, 'dos'), (1, 'uno')");
    auto before = database->openRecordset("Varios");
    before->edit();
    before->setField("Linea", "");
    // Before the change an empty Linea is refused as ZeroLength; that recordset is closed before
    // the table is altered.
    EXPECT_EQ(errorOf([&] { before->update(); }), ErrorKind::ZeroLength);
    before->close();

    // Allowing zero length must keep size 50, the primary index and the stored order (2 before 1),
    // and the empty value then saves. On a Long field such as Id the call gives General.
    database->setAllowZeroLength("Varios", "Linea", true);
    auto def = database->tableDef("Varios");
    ASSERT_TRUE(def);
    EXPECT_TRUE(def->fields[1].allowZeroLength);
    EXPECT_EQ(def->fields[1].size, 50);
    ASSERT_EQ(def->indexes.size(), 1u);
    EXPECT_TRUE(def->indexes[0].primary);
    auto rs = database->openRecordset("Varios");
    rs->edit();
    rs->setField("Linea", "");
    rs->update();
    EXPECT_EQ(rowsOf(*database, "SELECT Id, Linea FROM Varios"),
              (std::vector<std::vector<Value>>{{Value(2), Value("")}, {Value(1), Value("uno")}}));
    EXPECT_EQ(errorOf([&] { database->setAllowZeroLength("Varios", "Id", true); }), ErrorKind::General);
}

// ---------------------------------------------------------------------------
// Whole-database operations

TEST(Db, CompactIntoWritesAFullCopyToANewFileOnly) {
    TempFolder folder;
    auto database = itemsDatabase(folder.file("big.mdb"), {"a", "b", "c"});
    database->execute("DELETE FROM Items WHERE Nombre = 'b'");
    // The copy holds only "a" and "c" plus the Nombre index. A second compactInto onto the
    // now-existing file gives General.
    database->compactInto(folder.file("small.mdb"));
    {
        auto copy = Database::open(folder.file("small.mdb"));
        EXPECT_EQ(rowsOf(*copy, "SELECT Nombre FROM Items"),
                  (std::vector<std::vector<Value>>{{Value("a")}, {Value("c")}}));
        EXPECT_EQ(copy->tableDef("Items")->indexes.size(), 1u);
    }
    EXPECT_EQ(errorOf([&] { database->compactInto(folder.file("small.mdb")); }), ErrorKind::General);
}

// Adds table "Big" with rows enough to fill some pages.
void addBigTable(Database& database) {
    // 50 rows of 2000 bytes, about 100 KB.
    database.execute("CREATE TABLE Big (Texto TEXT)");
    for (int i = 0; i < 50; ++i)
        database.execute("INSERT INTO Big VALUES (?)", {Value(std::string(2000, 'x'))});
}

TEST(Db, FreePagesAreWhatCompactionGivesBack) {
    TempFolder folder;
    auto database = itemsDatabase(folder.file("pages.mdb"), {"a"});
    addBigTable(*database);
    // A file filled from new has no free pages, dropping Big leaves some, and a compacted copy has
    // none again.
    EXPECT_EQ(database->freePageCount(), 0);
    database->deleteTable("Big");
    EXPECT_GT(database->freePageCount(), 0);
    database->compactInto(folder.file("compact.mdb"));
    EXPECT_EQ(Database::open(folder.file("compact.mdb"))->freePageCount(), 0);

    // A file that gives pages back as it goes has none once the drop is committed.
    auto giving = Database::create(folder.file("giving.mdb"));
    giving->execute("PRAGMA auto_vacuum = FULL");
    giving->execute("VACUUM");  // the setting takes on a file that exists only through a rebuild
    addBigTable(*giving);
    giving->deleteTable("Big");
    EXPECT_EQ(giving->freePageCount(), 0);
}

// ---------------------------------------------------------------------------
// Files kept open across steps

TEST(Db, KeptOpenFileIsSharedByEveryOpenItServes) {
    TempFolder folder;
    const std::string path = folder.file("kept.mdb");
    itemsDatabase(path, {"a"})->close();
    {
        // While kept holds the file exclusively, opens of the same path share its connection, even
        // exclusive ones and those under another spelling.
        db::KeepOpen kept(path, OpenMode::Exclusive);
        ASSERT_TRUE(kept.holds());
        // Steps that each open the file, even for exclusive use, share it.
        auto step1 = Database::open(path, OpenMode::Exclusive);
        step1->execute("INSERT INTO Items (Indice, Nombre) VALUES (2, 'b')");
        // Closing step1 ends only that handle, so its later use throws General, but the file stays
        // held for step2.
        step1->close();
        EXPECT_EQ(errorOf([&] { step1->execute("DELETE FROM Items"); }), ErrorKind::General);
        auto step2 = Database::open(folder.path() + "./kept.mdb", OpenMode::Shared);
        auto rs = step2->openRecordset("Items");
        step2.reset();
        rs->moveLast();
        EXPECT_EQ(rs->field("Nombre"), Value("b"));  // a recordset outlives the handle it came from
        // Another program is still kept out.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        const int rc = sqlite3_exec(other, "SELECT count(*) FROM Items", nullptr, nullptr, nullptr);
        EXPECT_EQ(rc & 0xff, SQLITE_BUSY);
        sqlite3_close(other);
    }
    // Once the holder is gone the file is free again.
    auto after = Database::open(path, OpenMode::Exclusive);
    EXPECT_EQ(rowsOf(*after, "SELECT count(*) FROM Items")[0][0], Value(2));
}

TEST(Db, AKeptFileReplacedOnDiskIsOpenedAnew) {
    TempFolder folder;
    const std::string path = folder.file("work.mdb");
    itemsDatabase(path, {"old"})->close();
    itemsDatabase(folder.file("compact.mdb"), {"new"})->close();
    // kept holds the old file. After the rename puts another file at the path, the next open reads
    // the new file, and the handle on the old one gives General.
    db::KeepOpen kept(path, OpenMode::Exclusive);
    auto before = Database::open(path);
    EXPECT_EQ(rowsOf(*before, "SELECT Nombre FROM Items")[0][0], Value("old"));
    std::filesystem::rename(folder.file("compact.mdb"), path);
    auto after = Database::open(path, OpenMode::Exclusive);
    EXPECT_EQ(rowsOf(*after, "SELECT Nombre FROM Items")[0][0], Value("new"));
    // A handle on the old file no longer reads it.
    EXPECT_EQ(errorOf([&] { before->execute("DELETE FROM Items"); }), ErrorKind::General);
}

TEST(Db, ReadOnlyKeptFileServesOnlyReaders) {
    TempFolder folder;
    const std::string path = folder.file("read.mdb");
    itemsDatabase(path, {"a"})->close();
    // A ReadOnly holder serves readers only: their writes give NotUpdatable, and a Shared open
    // gets its own connection whose writes give Locked.
    db::KeepOpen kept(path, OpenMode::ReadOnly);
    auto reader = Database::open(path, OpenMode::ReadOnly);
    EXPECT_EQ(errorOf([&] { reader->execute("DELETE FROM Items"); }), ErrorKind::NotUpdatable);
    // A writer gets a connection of its own, but may not write while the
    // file is held, and exclusive use is refused.
    auto writer = Database::open(path, OpenMode::Shared);
    EXPECT_EQ(errorOf([&] { writer->execute("DELETE FROM Items"); }), ErrorKind::Locked);
    EXPECT_EQ(errorOf([&] { Database::open(path, OpenMode::Exclusive); }), ErrorKind::Locked);
}

TEST(Db, AFileThatCannotBeOpenedIsNotKept) {
    TempFolder folder;
    // A missing file is not held and not created, so a later open still gives CannotOpen.
    db::KeepOpen kept(folder.file("missing.mdb"), OpenMode::Shared);
    EXPECT_FALSE(kept.holds());
    EXPECT_EQ(errorOf([&] { Database::open(folder.file("missing.mdb")); }), ErrorKind::CannotOpen);
}

TEST(Db, AKeptFileIsCheckedThroughItsHolder) {
    TempFolder folder;
    const std::string path = folder.file("kept.mdb");
    itemsDatabase(path, {"a"})->close();
    // A required table names its fields with an expected class; checkDatabase compares the file
    // against the list.
    const std::vector<db::RequiredTable> items = {{"Items", {{"Nombre", db::FieldClass::Text}}}};
    db::KeepOpen kept(path, OpenMode::Exclusive);
    ASSERT_TRUE(kept.holds());
    // A connection of its own is kept out by the exclusive holder; the
    // holder's own connection reads the file.
    EXPECT_FALSE(db::checkDatabase(path, items).ok());
    EXPECT_TRUE(db::checkDatabase(path, items, kept).ok());
    // Precio is listed without a class and is not in Items, so the result names MissingField, the
    // table and the field.
    const db::CheckResult missing = db::checkDatabase(path, {{"Items", {{"Precio"}}}}, kept);
    EXPECT_EQ(missing.problem, db::Problem::MissingField);
    EXPECT_EQ(missing.table, "Items");
    EXPECT_EQ(missing.field, "Precio");
}

TEST(Db, AFileTheHolderCouldNotKeepIsCheckedOnItsOwn) {
    TempFolder folder;
    const std::string path = folder.file("text.mdb");
    // The temporary stream writes the text and closes at the end of the statement, before KeepOpen
    // tries the file.
    std::ofstream(path) << "not a database";
    db::KeepOpen kept(path, OpenMode::ReadOnly);
    ASSERT_FALSE(kept.holds());
    // kept holds nothing here, and the check still reports NotADatabase for the path.
    EXPECT_EQ(db::checkDatabase(path, {}, kept).problem, db::Problem::NotADatabase);
}

TEST(Db, TransactionRollsBackWhenLeftByAnException) {
    TempFolder folder;
    auto database = itemsDatabase(folder.file("tx.mdb"), {"a"});
    try {
        // The transaction is destroyed during unwinding without commit, so the insert rolls back
        // and the count returns to 1.
        Database::Transaction transaction(*database);
        database->execute("INSERT INTO Items (Indice, Nombre) VALUES (2, 'b')");
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(rowsOf(*database, "SELECT count(*) FROM Items")[0][0], Value(1));
    {
        Database::Transaction transaction(*database);
        database->execute("INSERT INTO Items (Indice, Nombre) VALUES (3, 'c')");
        transaction.commit();
    }
    EXPECT_EQ(rowsOf(*database, "SELECT count(*) FROM Items")[0][0], Value(2));
}

TEST(Db, ExecuteBindsValuesAndCountsChangedRows) {
    TempFolder folder;
    auto database = itemsDatabase(folder.file("exec.mdb"), {"a", "b", "c"});
    // execute returns the rows changed: Indice >= 2 removes 2 of the 3. A bound "it's" needs no
    // quoting, and a ? left without a value gives General.
    EXPECT_EQ(database->execute("DELETE FROM Items WHERE Indice >= ?", {Value(2)}), 2);
    EXPECT_EQ(database->execute("UPDATE Items SET Nombre = ? WHERE Indice = ?", {Value("it's"), Value(1)}),
              1);
    EXPECT_EQ(rowsOf(*database, "SELECT Nombre FROM Items")[0][0], Value("it's"));
    EXPECT_EQ(errorOf([&] { database->execute("DELETE FROM Items WHERE Indice = ?"); }), ErrorKind::General);
}

// Statements are kept prepared between uses: a use must see nothing of the
// one before it (values, a failure) nor of a schema that has changed since.
TEST(Db, RepeatedStatementsTakeFreshValuesAndRecoverFromAFailure) {
    TempFolder folder;
    auto database = itemsDatabase(folder.file("again.mdb"), {"a"});
    const std::string insert = "INSERT INTO Items (Indice, Nombre) VALUES (?, ?)";
    // A duplicate key on the first use must not spoil the next one with fresh values. A use with
    // too few values gives General and stores nothing, leaving rows 1 and 3.
    EXPECT_EQ(errorOf([&] { database->execute(insert, {Value(2), Value("a")}); }), ErrorKind::DuplicateKey);
    EXPECT_EQ(database->execute(insert, {Value(3), Value("c")}), 1);
    EXPECT_EQ(errorOf([&] { database->execute(insert, {Value(4)}); }), ErrorKind::General);
    EXPECT_EQ(rowsOf(*database, "SELECT Indice, Nombre FROM Items"),
              (std::vector<std::vector<Value>>{{Value(1), Value("a")}, {Value(3), Value("c")}}));
    // A recordset adding rows one by one stores each with its own values.
    auto items = database->openRecordset("Items");
    // Each addNew stores its own name. Indice is never set, so both new rows read it as Null.
    for (const char* name : {"d", "e"}) {
        items->addNew();
        items->setField("Nombre", name);
        items->update();
    }
    items->moveLast();
    EXPECT_EQ(items->field("Nombre"), Value("e"));
    EXPECT_EQ(items->field("Indice"), Value());
    EXPECT_EQ(rowsOf(*database, "SELECT count(*) FROM Items WHERE Nombre IN ('d', 'e')")[0][0], Value(2));
}

TEST(Db, RecordsetsOpenedAgainShowTheTableAsItIsNow) {
    TempFolder folder;
    auto database = itemsDatabase(folder.file("schema.mdb"), {"a", "b"});
    EXPECT_EQ(database->openRecordset("Items")->fieldCount(), 3);
    // A recordset opened after the column is added sees four fields and can write the new one.
    database->execute("ALTER TABLE Items ADD COLUMN Extra INTEGER");
    auto widened = database->openRecordset("Items");
    ASSERT_EQ(widened->fieldCount(), 4);
    EXPECT_EQ(widened->fieldName(3), "Extra");
    widened->edit();
    widened->setField("Extra", 5);
    widened->update();
    // Another handle changes the table; this one sees it at its next open.
    {
        auto other = Database::open(folder.file("schema.mdb"));
        // The column is dropped through another handle; this handle's next open must show three
        // fields, with Extra still 5.
        other->execute("ALTER TABLE Items DROP COLUMN Valor");
    }
    auto narrowed = database->openRecordset("Items");
    ASSERT_EQ(narrowed->fieldCount(), 3);
    EXPECT_FALSE(narrowed->hasField("Valor"));
    EXPECT_EQ(narrowed->field("Extra"), Value(5));
    // A table dropped and made again with other fields.
    database->deleteTable("Items");
    // After the table is dropped and remade with one field, an insert using the old columns gives
    // NoSuchField.
    database->createTable({"Items", false, {{"Solo", FieldType::Text, 10, false}}, {}, 0});
    database->execute("INSERT INTO Items (Solo) VALUES ('x')");
    auto remade = database->openRecordset("Items");
    ASSERT_EQ(remade->fieldCount(), 1);
    EXPECT_EQ(remade->field("Solo"), Value("x"));
    EXPECT_EQ(
        errorOf([&] {
            database->execute("INSERT INTO Items (Indice, Nombre) VALUES (?, ?)", {Value(9), Value("z")});
        }),
        ErrorKind::NoSuchField);
    // Kept statements hold no lock: the file compacts and closes whole.
    database->compactInto(folder.file("schema-copy.mdb"));
    database->close();
    EXPECT_EQ(rowsOf(*Database::open(folder.file("schema-copy.mdb")), "SELECT Solo FROM Items")[0][0],
              Value("x"));
}

TEST(Db, QuotedNamesSurviveQuotesAndBlanks) {
    // quoteName doubles each inner double quote and wraps the name: a"b becomes "a""b".
    EXPECT_EQ(db::quoteName("a\"b"), "\"a\"\"b\"");
    TempFolder folder;
    auto database = Database::create(folder.file("q.mdb"));
    const std::string name = "Grafico \"COMU\"";
    database->createTable({name, false, {{"Dato \"x\"", FieldType::Long, 4, false}}, {}, 0});
    database->execute("INSERT INTO " + db::quoteName(name) + " VALUES (7)");
    EXPECT_TRUE(database->hasTable(name));
    EXPECT_EQ(database->openRecordset(name)->field("Dato \"x\""), Value(7));
}

struct ErrorNumberCase {
    const char* sql;
    int number;
};

void PrintTo(const ErrorNumberCase& c, std::ostream* out) {
    *out << c.sql;
}

class ErrorNumbers : public testing::TestWithParam<ErrorNumberCase> {};

TEST_P(ErrorNumbers, AreOursWithAReadableDescription) {
    TempFolder folder;
    auto database = itemsDatabase(folder.file("err.mdb"), {"a"});
    try {
        // Each statement must throw, with the number from the table below and what() equal to the
        // description.
        database->execute(GetParam().sql);
        FAIL() << "no error from " << GetParam().sql;
    } catch (const db::Error& error) {
        EXPECT_EQ(error.number(), GetParam().number) << error.description();
        EXPECT_FALSE(error.description().empty());
        EXPECT_STREQ(error.what(), error.description().c_str());
    }
}

// Bad syntax gives 100, a missing table 103, a missing column 104, a duplicate of 'a' under the
// unique index 107, and an existing table 109.
INSTANTIATE_TEST_SUITE_P(Db, ErrorNumbers,
                         testing::Values(ErrorNumberCase{"SELEC 1", 100},
                                         ErrorNumberCase{"DELETE FROM Nope", 103},
                                         ErrorNumberCase{"UPDATE Items SET Nope = 1", 104},
                                         ErrorNumberCase{"INSERT INTO Items (Nombre) VALUES ('A')", 107},
                                         ErrorNumberCase{"CREATE TABLE Items (x)", 109}),
                         [](const auto& info) { return "number_" + std::to_string(info.param.number); });

TEST(Db, ErrorDescriptionsNameWhatIsMissing) {
    TempFolder folder;
    auto database = itemsDatabase(folder.file("desc.mdb"), {"a"});
    try {
        database->execute("DELETE FROM Nope");
    } catch (const db::Error& error) {
        // The description quotes the missing table's name.
        EXPECT_EQ(error.description(), "The table 'Nope' does not exist.");
    }
}

// ---------------------------------------------------------------------------
// Values

struct ConversionCase {
    const char* label;
    Value value;
    long long asInt;
    double asDouble;
    const char* asText;
    bool asBool;
};

void PrintTo(const ConversionCase& c, std::ostream* out) {
    *out << c.label;
}

class Conversions : public testing::TestWithParam<ConversionCase> {};

// toInt rounds halves to even (2.5 to 2, 3.5 to 4, -2.5 to -2) and reads a leading number from
// text, so " 3.5 V" gives 3.5 and rounds to 4. "True" converts to 0 but is true, 0.1 + 0.2 prints
// as "0.3" at fifteen digits, and true is -1.
TEST_P(Conversions, FollowTheOldVariants) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(c.value.toInt(), c.asInt);
    EXPECT_DOUBLE_EQ(c.value.toDouble(), c.asDouble);
    EXPECT_EQ(c.value.toText(), c.asText);
    EXPECT_EQ(c.value.toBool(), c.asBool);
}

INSTANTIATE_TEST_SUITE_P(
    Db, Conversions,
    testing::Values(ConversionCase{"null", Value(), 0, 0.0, "", false},
                    ConversionCase{"integer", Value(-7), -7, -7.0, "-7", true},
                    ConversionCase{"yes", Value(true), -1, -1.0, "-1", true},
                    ConversionCase{"half_down_to_even", Value(2.5), 2, 2.5, "2.5", true},
                    ConversionCase{"half_up_to_even", Value(3.5), 4, 3.5, "3.5", true},
                    ConversionCase{"negative_half", Value(-2.5), -2, -2.5, "-2.5", true},
                    ConversionCase{"real_without_trailing_zeros", Value(100.0), 100, 100.0, "100", true},
                    ConversionCase{"tenth", Value(0.1), 0, 0.1, "0.1", true},
                    ConversionCase{"sum_prints_fifteen_digits", Value(0.1 + 0.2), 0, 0.1 + 0.2, "0.3", true},
                    ConversionCase{"leading_number", Value("12abc"), 12, 12.0, "12abc", true},
                    ConversionCase{"leading_real", Value(" 3.5 V"), 4, 3.5, " 3.5 V", true},
                    ConversionCase{"no_number", Value("abc"), 0, 0.0, "abc", false},
                    ConversionCase{"true_text", Value("True"), 0, 0.0, "True", true},
                    ConversionCase{"zero_text", Value("0"), 0, 0.0, "0", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Db, ValuesCompareByTypeAndValue) {
    // Equality needs the same type: int and long long 1 are equal, 1 and 1.0 differ, Null differs
    // from 0, and true equals -1.
    EXPECT_EQ(Value(1), Value(1LL));
    EXPECT_FALSE(Value(1) == Value(1.0));
    EXPECT_FALSE(Value(1) == Value("1"));
    EXPECT_EQ(Value(), Value());
    EXPECT_FALSE(Value() == Value(0));
    EXPECT_EQ(Value(true), Value(-1));
    EXPECT_EQ(Value(std::string("a")), Value("a"));
}

}  // namespace
