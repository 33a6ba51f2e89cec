// Table definitions: read from the schema, tables and indexes created and
// deleted, and a text field's zero-length rule changed.
#include "platform/db.h"
#include "platform/db_internal.h"

#include <map>

namespace db {

using namespace detail;

namespace {

// ---------------------------------------------------------------------------
// Table definitions read from the schema.

std::optional<std::string> storedTableName(Connection& connection, const std::string& name, bool exactCase) {
    // With exactCase the default binary comparison applies. Otherwise COLLATE NOCASE lets "orders"
    // find "Orders", and the stored spelling is returned.
    auto rows = query(connection,
                      std::string("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?") +
                          (exactCase ? "" : " COLLATE NOCASE"),
                      {Value(name)});
    if (rows.empty()) return std::nullopt;
    return rows[0][0].toText();
}

TableDef readTableDef(Connection& connection, const std::string& name) {
    TableDef def;
    def.name = name;
    // The system flag compares the lowercased name, so "SQLITE_sequence" counts as a system table
    // too.
    def.systemTable = startsWith(lowerText(name), "sqlite_");
    std::vector<std::pair<long long, std::string>> keyFields;  // a PRIMARY KEY of CREATE TABLE
    for (const auto& row :
         query(connection, "SELECT name, type, pk FROM pragma_table_info(?)", {Value(name)})) {
        def.fields.push_back(fieldRule(row[0].toText(), row[1].toText()).def);
        if (row[2].toInt() > 0) keyFields.emplace_back(row[2].toInt(), row[0].toText());
    }

    // origin is "pk" for the index behind a PRIMARY KEY constraint; the pk test below relies on
    // that.
    std::map<std::string, std::pair<bool, std::string>> listed;  // name -> unique, origin
    for (const auto& row :
         query(connection, "SELECT name, \"unique\", origin FROM pragma_index_list(?)", {Value(name)}))
        listed[row[0].toText()] = {row[1].toInt() != 0, row[2].toText()};
    bool keyHasIndex = std::any_of(listed.begin(), listed.end(),
                                   [](const auto& entry) { return entry.second.second == "pk"; });
    // A primary key with no pk-origin index is still listed, as "PrimaryKey". Its fields are
    // sorted by key position: PRIMARY KEY(b, a) gives b=1 and a=2, so the fields are b, a.
    if (!keyFields.empty() && !keyHasIndex) {
        // "INTEGER PRIMARY KEY" makes the column the rowid itself: no index.
        std::sort(keyFields.begin(), keyFields.end());
        IndexDef key{"PrimaryKey", true, true, {}};
        for (const auto& field : keyFields) key.fields.push_back(field.second);
        def.indexes.push_back(key);
    }

    std::string prefix = name + ".";
    for (const auto& row : query(connection,
                                 "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                 "ORDER BY rowid",
                                 {Value(name)})) {
        std::string indexName = row[0].toText();
        auto found = listed.find(indexName);
        if (found == listed.end()) continue;
        IndexDef index;
        index.unique = found->second.first;
        const std::string& origin = found->second.second;
        // The marker that createIndex writes into a primary index's SQL is how such an index is
        // recognised again, but only when the index is unique.
        bool marked = lowerText(row[1].toText()).find(kPrimaryKeyMarker) != std::string::npos;
        index.primary = origin == "pk" || (index.unique && marked);
        // The "table." prefix that createIndex adds is removed, so "Orders.ByDate" is listed as
        // "ByDate". A name that is only the prefix is kept whole.
        if (origin == "pk")
            index.name = "PrimaryKey";
        else if (startsWith(indexName, prefix) && indexName.size() > prefix.size())
            index.name = indexName.substr(prefix.size());
        else
            index.name = indexName;
        bool onExpression = false;
        for (const auto& column :
             query(connection, "SELECT name FROM pragma_index_info(?) ORDER BY seqno", {Value(indexName)})) {
            if (column[0].isNull()) onExpression = true;
            index.fields.push_back(column[0].toText());
        }
        if (!onExpression) def.indexes.push_back(index);  // an index on an expression has no fields to list
    }

    // The record count comes from a full count(*) of the table on every read.
    def.recordCount = query(connection, "SELECT count(*) FROM " + quoteName(name))[0][0].toInt();
    return def;
}

}  // namespace

std::vector<TableDef> Database::tableDefs() {
    Connection& connection = *connection_;
    std::vector<TableDef> defs;
    // The schema table is not a row of itself, but it is the engine's first
    // table and can be opened by name.
    defs.push_back(readTableDef(connection, "sqlite_master"));
    // System tables such as sqlite_sequence are included here, flagged by systemTable, unlike in
    // tableNames.
    for (const auto& row :
         query(connection, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"))
        defs.push_back(readTableDef(connection, row[0].toText()));
    return defs;
}

std::vector<std::string> Database::tableNames() {
    std::vector<std::string> names;
    for (const auto& row :
         query(*connection_, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")) {
        std::string name = row[0].toText();
        if (!startsWith(lowerText(name), "sqlite_")) names.push_back(std::move(name));
    }
    return names;
}

std::optional<TableDef> Database::tableDef(const std::string& name) {
    Connection& connection = *connection_;
    // sqlite_master is not listed in itself, so it is read directly instead of being looked up.
    if (name == "sqlite_master") return readTableDef(connection, name);
    // Lookup here is case-sensitive, while createIndex and setAllowZeroLength match names ignoring
    // case.
    if (!storedTableName(connection, name, true)) return std::nullopt;
    return readTableDef(connection, name);
}

bool Database::hasTable(const std::string& name) {
    Connection& connection = *connection_;
    return name == "sqlite_master" || storedTableName(connection, name, true).has_value();
}

void Database::createTable(const TableDef& def) {
    Connection& connection = *connection_;
    if (def.fields.empty()) fail(ErrorKind::General, "The table '" + def.name + "' has no fields.");
    std::string sql = "CREATE TABLE " + quoteName(def.name) + " (";
    for (std::size_t i = 0; i < def.fields.size(); ++i)
        sql += (i ? ", " : "") + quoteName(def.fields[i].name) + " " + declaredType(def.fields[i]);
    sql += ")";
    // The table and all its indexes are created under one savepoint, released only after the last
    // index.
    Savepoint savepoint(connection);
    run(connection, sql);
    for (const IndexDef& index : def.indexes) createIndex(def.name, index);
    savepoint.release();
}

void Database::createIndex(const std::string& table, const IndexDef& index) {
    Connection& connection = *connection_;
    auto stored = storedTableName(connection, table, false);
    if (!stored) fail(ErrorKind::NoSuchTable, "The table '" + table + "' does not exist.");
    if (index.name.empty()) fail(ErrorKind::General, "An index needs a name.");
    if (index.fields.empty()) fail(ErrorKind::General, "The index '" + index.name + "' has no fields.");
    // A second primary index is refused: any index that readTableDef marks primary counts,
    // including the "PrimaryKey" it lists for a declared key.
    if (index.primary) {
        TableDef def = readTableDef(connection, *stored);
        if (std::any_of(def.indexes.begin(), def.indexes.end(), [](const IndexDef& i) { return i.primary; }))
            fail(ErrorKind::General, "The table '" + *stored + "' already has a primary key.");
    }
    // The index is stored as "table.name", for example "Orders.ByDate" on "Orders". A primary
    // index is always made UNIQUE.
    std::string sql = std::string("CREATE ") + (index.unique || index.primary ? "UNIQUE " : "") + "INDEX " +
                      quoteName(*stored + "." + index.name) + " ON " + quoteName(*stored) + " (";
    for (std::size_t i = 0; i < index.fields.size(); ++i) sql += (i ? ", " : "") + quoteName(index.fields[i]);
    // The marker goes after the last column, inside the parentheses, where readTableDef later
    // finds it in the stored SQL.
    if (index.primary) sql += " " + std::string(kPrimaryKeyMarker);
    sql += ")";
    run(connection, sql);
}

void Database::deleteTable(const std::string& name) {
    run(*connection_, "DROP TABLE " + quoteName(name));
}

void Database::setAllowZeroLength(const std::string& table, const std::string& field, bool allow) {
    Connection& connection = *connection_;
    auto stored = storedTableName(connection, table, false);
    if (!stored) fail(ErrorKind::NoSuchTable, "The table '" + table + "' does not exist.");
    TableDef def = readTableDef(connection, *stored);
    auto target = std::find_if(def.fields.begin(), def.fields.end(),
                               [&](const FieldDef& f) { return equalsNoCase(f.name, field); });
    if (target == def.fields.end()) fail(ErrorKind::NoSuchField, "The field '" + field + "' does not exist.");
    if (!isTextType(target->type))
        fail(ErrorKind::General,
             "Only text and memo fields can accept zero-length strings ('" + field + "').");
    // An unchanged rule returns before any rebuild.
    if (target->allowZeroLength == allow) return;
    target->allowZeroLength = allow;

    // The usual way to change a column in SQLite: a new table with the rows
    // (rowids kept, so the stored order stays), the old one dropped, the new
    // one renamed, then the indexes again under the table's name.
    const std::string temporary = "qz_rebuild_" + *stored;
    std::string columns;
    for (std::size_t i = 0; i < def.fields.size(); ++i)
        columns += (i ? ", " : "") + quoteName(def.fields[i].name);
    Savepoint savepoint(connection);
    // The copy is created without indexes. They are made only after the rename so that their names
    // carry the final table's prefix.
    TableDef bare = def;
    bare.name = temporary;
    bare.indexes.clear();
    createTable(bare);
    // Copying rowid explicitly keeps every row's rowid, and so the stored order.
    run(connection, "INSERT INTO " + quoteName(temporary) + " (rowid, " + columns + ") SELECT rowid, " +
                        columns + " FROM " + quoteName(*stored));
    // Dropping the old table also drops its indexes, which frees their "table.name" names for
    // re-creation below.
    run(connection, "DROP TABLE " + quoteName(*stored));
    // Legacy renaming leaves views and triggers alone instead of checking
    // them against a schema that lacks the table for a moment.
    run(connection, "PRAGMA legacy_alter_table = ON");
    try {
        run(connection, "ALTER TABLE " + quoteName(temporary) + " RENAME TO " + quoteName(*stored));
    } catch (...) {
        sqlite3_exec(connection.live(), "PRAGMA legacy_alter_table = OFF", nullptr, nullptr, nullptr);
        throw;
    }
    run(connection, "PRAGMA legacy_alter_table = OFF");
    // Each index read from the old table is made again. A key listed as "PrimaryKey" comes back as
    // a unique index named "table.PrimaryKey" with the marker.
    for (const IndexDef& index : def.indexes) createIndex(*stored, index);
    savepoint.release();
}

}  // namespace db
