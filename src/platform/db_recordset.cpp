// Recordsets: rows of a table or a SELECT, walked and edited like DAO
// recordsets and written back to their base tables by rowid.
#include "platform/db.h"
#include "platform/db_internal.h"

#include <cctype>

namespace db {

using namespace detail;

// ---------------------------------------------------------------------------
// Recordset

struct Recordset::Impl {
    // A recordset column. name is what the caller asks for, and baseTable and originName say where
    // a write goes. rule is read from the schema only for an updatable recordset; otherwise it
    // stays unknown.
    struct Column {
        std::string name;
        int baseTable = -1;      // index in baseTables; -1 for a computed column
        std::string originName;  // the column in the base table
        FieldRule rule;
    };
    struct Row {
        std::vector<Value> values;
        // rowids has one entry per base table and is empty when the rows could not be traced.
        std::vector<std::optional<long long>> rowids;  // one per base table; none after a LEFT JOIN miss
    };
    enum class EditMode { None, Edit, Add };

    std::shared_ptr<Connection> connection;
    RecordsetType type = RecordsetType::Dynaset;
    // load sets updatable, or sets readOnlyReason to the text requireUpdatable puts in its error.
    bool updatable = false;
    std::string readOnlyReason;
    // Set by close. handle() checks it, so nearly every call fails afterwards.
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
    // buffer and changed have one entry per column while an Edit or AddNew is in progress. changed
    // marks the columns that update writes.
    std::vector<Value> buffer;
    std::vector<bool> changed;

    sqlite3* handle() const {
        if (closed) fail(ErrorKind::General, "The recordset is closed.");
        return connection->live();
    }

    // The current < rows.size() test covers a delete of the last row, after which current equals
    // the row count.
    bool onRow() const { return !bof && !eof && !onDeleted && current < rows.size(); }

    const Row& currentRow() const {
        handle();
        if (!onRow()) fail(ErrorKind::NoCurrentRecord, "No current record.");
        return rows[current];
    }

    // An exact match wins over a case-insensitive one. For columns "name" and "Name", asking for
    // "Name" gives the second.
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

    // AddNew and Delete need exactly one base table, since they write a whole row of it.
    void requireSingleTable(const char* what) const {
        if (baseTables.size() != 1)
            fail(ErrorKind::NotUpdatable,
                 std::string("Cannot ") + what + " rows in a recordset that joins several tables.");
    }

    // Every move calls this through placeAt, so moving away from a row discards its unsaved edit.
    void dropEdit() {
        editMode = EditMode::None;
        buffer.clear();
        changed.clear();
    }

    // Moves to rows[target], or to BOF/EOF when target is outside the rows.
    void placeAt(long long target) {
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

    // How a base row is read again after a write, so that the recordset
    // shows what the table stored (SQLite's type conversions, defaults): the
    // SELECT and the recordset columns it fills, made once per base table.
    struct StoredRow {
        // The select and positions are built on the first reload and reused after that.
        std::string select;  // empty when no column comes from the table
        std::vector<std::size_t> positions;
    };
    std::vector<StoredRow> stored;

    // Reads a base row again, in every row that shows it.
    void reload(std::size_t base, long long rowid) {
        if (stored.empty()) {
            stored.resize(baseTables.size());
            for (std::size_t c = 0; c < columns.size(); ++c) {
                if (columns[c].baseTable < 0) continue;
                StoredRow& wanted = stored[static_cast<std::size_t>(columns[c].baseTable)];
                wanted.select +=
                    (wanted.positions.empty() ? "SELECT " : ", ") + quoteName(columns[c].originName);
                wanted.positions.push_back(c);
            }
            for (std::size_t b = 0; b < stored.size(); ++b)
                if (!stored[b].positions.empty())
                    stored[b].select += " FROM " + quoteName(baseTables[b]) + " WHERE rowid = ?";
        }
        const StoredRow& wanted = stored[base];
        if (wanted.positions.empty()) return;
        handle();
        auto values = query(*connection, wanted.select, {Value(rowid)});
        // No row means the rowid no longer exists in the table, so the recordset keeps what it
        // had.
        if (values.empty()) return;
        // A join can show the same base row in several recordset rows, and each of them is
        // refreshed.
        for (Row& row : rows) {
            if (row.rowids[base] != rowid) continue;
            for (std::size_t k = 0; k < wanted.positions.size(); ++k)
                row.values[wanted.positions[k]] = values[0][k];
        }
    }

    void load(const std::string& sql, const std::vector<Value>& params, const std::string& knownTable = {});
    void writeEdit();
    void writeNew();
};

// The rows of sql. knownTable, when given, is the one table the SELECT
// reads, which spares finding its base tables from a first preparation.
void Recordset::Impl::load(const std::string& sql, const std::vector<Value>& params,
                           const std::string& knownTable) {
    // The raw handle is needed later for sqlite3_table_column_metadata.
    sqlite3* db = handle();
    LentStatement plain;
    auto preparePlain = [&] {
        plain = connection->statement(sql);
        if (!plain) fail(ErrorKind::General, "The SQL text is empty.");
    };

    // Base tables: the tables of the main database that columns come from.
    std::vector<std::string> tables;
    // With a known table the first preparation is skipped, and plain stays empty unless it is
    // needed later.
    if (!knownTable.empty()) {
        tables.push_back(knownTable);
    } else {
        preparePlain();
        for (int c = 0; c < sqlite3_column_count(plain.get()); ++c) {
            const char* name = sqlite3_column_table_name(plain.get(), c);
            const char* database = sqlite3_column_database_name(plain.get(), c);
            // The engine's own tables are never written through a recordset.
            if (name && database && std::string_view(database) == "main" &&
                !startsWith(lowerText(name), "sqlite_") &&
                std::find(tables.begin(), tables.end(), name) == tables.end())
                tables.push_back(name);
        }
    }

    // The SELECT is prepared again with each base table's rowid as an extra
    // column, which writing back needs, and, when it has no ORDER BY of its
    // own, ordered by those rowids: without that SQLite may return the rows
    // in the order of an index it scans. When this does not work (aliases,
    // subqueries, the same table twice, a table without rowids) the rows come
    // as the plain SELECT gives them and the recordset is read-only.
    LentStatement traced;
    std::vector<Token> tokens = tokenize(sql);
    auto insertAt = rowidInsertPoint(tokens);
    if (!tables.empty() && insertAt) {
        try {
            LentStatement augmented = connection->statement(withRowids(sql, tokens, *insertAt, tables));
            const int added = static_cast<int>(tables.size());
            // -1 means plain was never prepared, so only the rowid columns can be counted.
            // Otherwise the augmented statement must have exactly plain's columns plus one rowid
            // per table.
            const int columns = plain ? sqlite3_column_count(plain.get()) + added : -1;
            if (augmented && sqlite3_column_count(augmented.get()) > added &&
                (columns < 0 || sqlite3_column_count(augmented.get()) == columns))
                traced = std::move(augmented);
        } catch (const Error&) {
            // Not traceable: read-only, as said above.
        }
    }
    // plain is prepared here only when neither statement is ready yet.
    if (!traced && !plain) preparePlain();
    // count leaves out the trailing rowid columns, which are never shown as fields.
    const int count = traced ? sqlite3_column_count(traced.get()) - static_cast<int>(tables.size())
                             : sqlite3_column_count(plain.get());
    // baseTables stays empty unless traced, so Row::rowids stays empty and no column gets a base
    // table.
    if (traced) baseTables = tables;

    // The checks go in order: a snapshot is read-only even on a writable, traceable query.
    if (type == RecordsetType::Snapshot)
        readOnlyReason = "a snapshot is read-only.";
    else if (connection->readOnly)
        readOnlyReason = "the database is read-only.";
    else if (!traced)
        readOnlyReason = "the rows of this query cannot be traced back to their tables.";
    else
        updatable = true;

    sqlite3_stmt* reader = traced ? traced.get() : plain.get();
    std::vector<std::string> names;
    // Names are lowercased here only for counting duplicates without case. Columns "ID" and "id"
    // from tables A and B become "A.ID" and "B.id".
    for (int c = 0; c < count; ++c) names.push_back(lowerText(sqlite3_column_name(reader, c)));
    for (int c = 0; c < count; ++c) {
        Column column;
        column.name = sqlite3_column_name(reader, c);
        // Two columns of the same name (SELECT * over a join) are told apart
        // by their tables: "Table.Field".
        const char* table = sqlite3_column_table_name(reader, c);
        const std::string& name = names[static_cast<std::size_t>(c)];
        if (table && std::count(names.begin(), names.end(), name) > 1)
            column.name = std::string(table) + "." + column.name;
        columns.push_back(column);
    }
    // A second pass links each column to its base table by the table the engine reports. A column
    // whose table is not a base table stays computed, and setField refuses it.
    for (int c = 0; c < count; ++c) {
        Column& column = columns[static_cast<std::size_t>(c)];
        const char* table = sqlite3_column_table_name(reader, c);
        const char* origin = sqlite3_column_origin_name(reader, c);
        if (table && origin) {
            auto base = std::find(baseTables.begin(), baseTables.end(), table);
            if (base != baseTables.end()) {
                column.baseTable = static_cast<int>(base - baseTables.begin());
                column.originName = origin;
                // How a value is written to the column: only a recordset
                // that writes needs it.
                const char* declared = nullptr;
                if (updatable && sqlite3_table_column_metadata(db, "main", table, origin, &declared, nullptr,
                                                               nullptr, nullptr, nullptr) == SQLITE_OK)
                    column.rule = fieldRule(origin, declared ? declared : "");
                // The rule takes the shown name, so valueForField's errors name the field the
                // caller used.
                column.rule.def.name = column.name;
            }
        }
    }

    // The parameters are bound to whichever statement is read, so a failed augmented preparation
    // still gets them.
    bindAll(reader, params);
    while (step(reader)) {
        Row row;
        row.values.reserve(static_cast<std::size_t>(count));
        for (int c = 0; c < count; ++c) row.values.push_back(columnValue(reader, c));
        for (std::size_t t = 0; t < baseTables.size(); ++t) {
            int c = count + static_cast<int>(t);
            // A NULL rowid is a LEFT JOIN miss; writeEdit and deleteRecord refuse to write through
            // it.
            if (sqlite3_column_type(reader, c) == SQLITE_NULL)
                row.rowids.push_back(std::nullopt);
            else
                row.rowids.push_back(sqlite3_column_int64(reader, c));
        }
        rows.push_back(std::move(row));
    }
    // The recordset starts on the first row, or at both BOF and EOF when no row came.
    placeAt(0);
}

// Writes the changed buffer columns to each base table by rowid, inside one savepoint. Any
// failure, from valueForField, a missing rowid or a vanished row, throws, and the savepoint's
// destructor undoes the UPDATEs already run. The edit then stays open, since update skips
// dropEdit.
void Recordset::Impl::writeEdit() {
    sqlite3* db = handle();
    Connection& live = *connection;
    const Row& row = currentRow();
    std::vector<std::pair<std::size_t, long long>> written;
    Savepoint savepoint(live);
    for (std::size_t base = 0; base < baseTables.size(); ++base) {
        std::string sets;
        std::vector<Value> values;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // Only the changed columns of this base table go into its UPDATE; a table with none is
            // skipped.
            if (!changed[c] || columns[c].baseTable != static_cast<int>(base)) continue;
            sets += (values.empty() ? "" : ", ") + quoteName(columns[c].originName) + " = ?";
            values.push_back(valueForField(columns[c].rule, buffer[c]));
        }
        if (values.empty()) continue;
        if (!row.rowids[base])
            fail(ErrorKind::NotUpdatable,
                 "Cannot update: this row has no record in the table '" + baseTables[base] + "'.");
        values.push_back(Value(*row.rowids[base]));
        run(live, "UPDATE " + quoteName(baseTables[base]) + " SET " + sets + " WHERE rowid = ?", values);
        // No changed row means no row has that rowid any more.
        if (sqlite3_changes64(db) == 0)
            fail(ErrorKind::NoCurrentRecord, "The record has been deleted by another user.");
        written.emplace_back(base, *row.rowids[base]);
    }
    savepoint.release();
    // The written rows are reread only after the release, so the recordset shows the values the
    // table stored, after its conversions.
    for (const auto& [base, rowid] : written) reload(base, rowid);
}

// Inserts the changed columns into the single base table, then adds a row at the end of rows. The
// new row has null values, filled by reload, and the current position does not move to it.
void Recordset::Impl::writeNew() {
    sqlite3* db = handle();
    Connection& live = *connection;
    std::string names, marks;
    std::vector<Value> values;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (!changed[c] || columns[c].baseTable != 0) continue;
        names += (values.empty() ? "" : ", ") + quoteName(columns[c].originName);
        marks += values.empty() ? "?" : ", ?";
        values.push_back(valueForField(columns[c].rule, buffer[c]));
    }
    std::string table = quoteName(baseTables[0]);
    // With nothing set, the table's defaults fill the whole row.
    if (values.empty())
        run(live, "INSERT INTO " + table + " DEFAULT VALUES");
    else
        run(live, "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", values);
    long long rowid = sqlite3_last_insert_rowid(db);
    Row row;
    row.values.assign(columns.size(), Value());
    row.rowids.push_back(rowid);
    rows.push_back(std::move(row));
    reload(0, rowid);
}

// Opens a recordset on SQL text or on a table or view name. For a name, the stored name is looked
// up without case. Only a table of the program's own is passed on as load's known base table; a
// view or an engine table leaves load to find its tables.
std::unique_ptr<Recordset> Database::openRecordset(const std::string& source, RecordsetType type,
                                                   const std::vector<Value>& params) {
    connection_->live();
    auto impl = std::make_unique<Recordset::Impl>();
    impl->connection = connection_;
    impl->type = type;

    std::vector<Token> tokens = tokenize(source);
    // Only a first word of SELECT, WITH or VALUES counts as a query; anything else is taken as a
    // name.
    bool isQuery = !tokens.empty() &&
                   (isWord(tokens[0], "SELECT") || isWord(tokens[0], "WITH") || isWord(tokens[0], "VALUES"));
    std::string sql;
    std::string baseTable;
    if (isQuery) {
        if (type == RecordsetType::Table)
            fail(ErrorKind::General, "A table-type recordset opens on a table name, not on SQL text.");
        sql = source;
    } else {
        std::string name = trimmed(source);
        // A bracketed name is unwrapped, so "[Order Details]" looks up "Order Details".
        if (name.size() >= 2 && name.front() == '[' && name.back() == ']')
            name = name.substr(1, name.size() - 2);
        // The schema table is not listed as a row of itself, so its names are accepted even when
        // the lookup finds nothing.
        bool schemaTable = equalsNoCase(name, "sqlite_master") || equalsNoCase(name, "sqlite_schema");
        auto found = query(*connection_,
                           "SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') "
                           "AND name = ? COLLATE NOCASE",
                           {Value(name)});
        if (found.empty() && !schemaTable)
            fail(ErrorKind::NoSuchTable, "The table '" + name + "' does not exist.");
        bool isView = !found.empty() && found[0][1].toText() == "view";
        if (isView && type == RecordsetType::Table)
            fail(ErrorKind::General,
                 "A table-type recordset opens on a table, and '" + name + "' is a view.");
        // The name as stored is used, in case the caller wrote it in another case.
        std::string stored = found.empty() ? name : found[0][0].toText();
        // Stored order comes from the rowid ordering that load() adds.
        sql = "SELECT * FROM " + quoteName(stored);
        // A table of the program's own is the recordset's one base table.
        if (!found.empty() && !isView && !startsWith(lowerText(stored), "sqlite_")) baseTable = stored;
    }
    impl->load(sql, params, baseTable);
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
bool Recordset::eof() const {
    impl_->handle();
    return impl_->eof;
}
bool Recordset::bof() const {
    impl_->handle();
    return impl_->bof;
}
// The count is of the loaded rows, including rows added and excluding rows deleted through this
// recordset.
long long Recordset::recordCount() const {
    impl_->handle();
    return static_cast<long long>(impl_->rows.size());
}
long long Recordset::absolutePosition() const {
    impl_->handle();
    return impl_->onRow() ? static_cast<long long>(impl_->current) : -1;
}

void Recordset::moveFirst() {
    impl_->handle();
    // On no rows the position is still set to BOF and EOF before the error, dropping any edit.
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

void Recordset::moveNext() {
    impl_->handle();
    if (impl_->eof) impl_->noCurrentRecord();
    long long current = static_cast<long long>(impl_->current);
    // From BOF the next row is rows[0]. After a delete, current already holds the following row.
    // Otherwise current + 1, so with 3 rows, moving on from rows[2] reaches EOF.
    impl_->placeAt(impl_->bof ? 0 : impl_->onDeleted ? current : current + 1);
}

void Recordset::movePrevious() {
    impl_->handle();
    if (impl_->bof) impl_->noCurrentRecord();
    long long current = static_cast<long long>(impl_->current);
    impl_->placeAt(impl_->eof ? static_cast<long long>(impl_->rows.size()) - 1 : current - 1);
}

void Recordset::move(long long rows) {
    impl_->handle();
    // Move needs a position even for a count of 0; BOF and EOF fail.
    if (impl_->bof || impl_->eof) impl_->noCurrentRecord();
    long long current = static_cast<long long>(impl_->current);
    if (impl_->onDeleted) {
        // The deleted row sat between rows[current - 1] and rows[current].
        if (rows == 0) impl_->noCurrentRecord();
        // Example: after deleting rows[2], current is 2, holding the old rows[3]. move(1) goes to
        // index 2 and move(-1) to index 1.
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

// Unlike field(name), the name must match exactly, case included.
bool Recordset::hasField(const std::string& name) const {
    impl_->handle();
    return std::any_of(impl_->columns.begin(), impl_->columns.end(),
                       [&](const Impl::Column& column) { return column.name == name; });
}

Value Recordset::field(const std::string& name) const {
    impl_->handle();
    return field(impl_->columnIndex(name));
}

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

void Recordset::setField(int position, const Value& value) {
    impl_->handle();
    impl_->checkPosition(position);
    if (impl_->editMode == Impl::EditMode::None)
        fail(ErrorKind::General, "The record is not being edited: call AddNew or Edit first.");
    auto index = static_cast<std::size_t>(position);
    // Computed columns and columns of untraced recordsets have no table to be written to.
    if (impl_->columns[index].baseTable < 0)
        fail(ErrorKind::NotUpdatable,
             "Cannot update the field '" + impl_->columns[index].name + "': it does not come from a table.");
    impl_->buffer[index] = value;
    impl_->changed[index] = true;
}

void Recordset::addNew() {
    impl_->handle();
    impl_->requireUpdatable();
    impl_->requireSingleTable("add");
    impl_->editMode = Impl::EditMode::Add;
    // AddNew does not need a current record, and the position is kept.
    impl_->buffer.assign(impl_->columns.size(), Value());
    impl_->changed.assign(impl_->columns.size(), false);
}

void Recordset::edit() {
    impl_->handle();
    impl_->requireUpdatable();
    const Impl::Row& row = impl_->currentRow();
    impl_->editMode = Impl::EditMode::Edit;
    // The buffer starts as a copy of the current row, so fields not set keep their values.
    impl_->buffer = row.values;
    impl_->changed.assign(impl_->columns.size(), false);
}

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
    // If the write threw, this line is skipped and the edit stays open, so the caller can change
    // values and retry, or cancel.
    impl_->dropEdit();
}

void Recordset::cancelUpdate() {
    impl_->handle();
    if (impl_->editMode == Impl::EditMode::None)
        fail(ErrorKind::General, "CancelUpdate without AddNew or Edit.");
    impl_->dropEdit();
}

void Recordset::deleteRecord() {
    impl_->handle();
    impl_->requireUpdatable();
    impl_->requireSingleTable("delete");
    const Impl::Row& row = impl_->currentRow();
    if (!row.rowids[0]) fail(ErrorKind::NotUpdatable, "Cannot delete: this row has no record in a table.");
    impl_->dropEdit();
    run(*impl_->connection, "DELETE FROM " + quoteName(impl_->baseTables[0]) + " WHERE rowid = ?",
        {Value(*row.rowids[0])});
    // After the erase, current indexes the row that followed the deleted one. It equals
    // rows.size() when the last row went, which onRow treats as no row.
    impl_->rows.erase(impl_->rows.begin() + static_cast<std::ptrdiff_t>(impl_->current));
    impl_->onDeleted = true;
}

// Close does not call handle(), so closing twice works. Afterwards every call but type and
// updatable fails.
void Recordset::close() {
    impl_->closed = true;
    impl_->rows.clear();
    impl_->dropEdit();
}

}  // namespace db
