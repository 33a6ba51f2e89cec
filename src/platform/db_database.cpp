// Databases: open, create and close, run SQL, transactions and compaction.
#include "platform/db.h"
#include "platform/db_internal.h"

#include <filesystem>
#include <map>
#include <mutex>

namespace fs = std::filesystem;

namespace db {

using namespace detail;

namespace {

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

// Settings every handle gets: extended result codes (to tell a unique index
// apart from other constraints), a short wait on a busy file, and no
// double-quoted string literals in CREATE statements, where SQLite would
// otherwise take an unknown quoted field name for a text and index that.
// Queries keep them: the program's SQL compares fields with "texts".
void configure(sqlite3* handle) {
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, 1000);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
}

}  // namespace

void Connection::close() {
    finalizeKept();
    if (handle) sqlite3_close_v2(handle);
    handle = nullptr;
    if (!registeredPath.empty()) OpenFiles::instance().release(registeredPath);
    registeredPath.clear();
}

// ---------------------------------------------------------------------------
// Database

Database::Database(std::string path, std::shared_ptr<Connection> connection)
    : path_(std::move(path)), connection_(std::move(connection)) {}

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

std::unique_ptr<Database> Database::open(const std::string& path, OpenMode mode) {
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        fail(ErrorKind::CannotOpen, "Cannot open '" + path + "': the file does not exist.");
    // The canonical path is both the registry key and what SQLite opens: it
    // starts with "/", so SQLite never reads it as a "file:" URI.
    std::string canonical = fs::canonical(path, error).string();
    if (error) fail(ErrorKind::CannotOpen, "Cannot open '" + path + "': " + error.message() + ".");
    if (fs::file_size(canonical, error) == 0)
        fail(ErrorKind::CannotOpen, "Cannot open '" + path + "': the file is empty, not a database.");

    auto connection = std::make_shared<Connection>();
    bool exclusive = mode == OpenMode::Exclusive;
    OpenFiles::instance().acquire(canonical, exclusive);
    connection->registeredPath = canonical;

    int flags = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    int rc = sqlite3_open_v2(canonical.c_str(), &connection->handle, flags, nullptr);
    check(rc, connection->handle);
    sqlite3* handle = connection->handle;
    configure(handle);
    // A file we may not write opens read-only; writes then fail as NotUpdatable.
    connection->readOnly = sqlite3_db_readonly(handle, "main") == 1;
    // Another program is kept out too: with exclusive locking the locks taken
    // are kept until the handle closes.
    if (exclusive) run(*connection, "PRAGMA locking_mode = EXCLUSIVE");
    // Reading the schema is what tells a database from any other file.
    run(*connection, "SELECT count(*) FROM sqlite_master");
    if (!connection->readOnly) {
        run(*connection, "PRAGMA journal_mode = DELETE");
        if (exclusive) {
            run(*connection, "BEGIN EXCLUSIVE");
            run(*connection, "COMMIT");
        }
    }
    return std::unique_ptr<Database>(new Database(path, std::move(connection)));
}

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
        run(*connection, "PRAGMA journal_mode = DELETE");
        // SQLite leaves a new file empty until the first write; a database
        // file is never empty (open() refuses empty files).
        run(*connection, "PRAGMA user_version = 0");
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

long long Database::execute(const std::string& sql, const std::vector<Value>& params) {
    sqlite3* handle = connection_->live();
    const char* next = sql.c_str();
    const char* end = next + sql.size();
    std::size_t used = 0;
    long long changed = 0;
    // Several statements may follow one another; each takes its own values.
    while (next < end) {
        LentStatement statement =
            connection_->statement(std::string_view(next, static_cast<std::size_t>(end - next)), &next);
        sqlite3_stmt* raw = statement.get();
        if (!raw) break;  // only blanks or comments were left
        std::size_t count = static_cast<std::size_t>(sqlite3_bind_parameter_count(raw));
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

void Database::compactInto(const std::string& targetPath) {
    connection_->live();
    std::error_code error;
    if (fs::exists(targetPath, error))
        fail(ErrorKind::General, "Cannot compact into '" + targetPath + "': the file already exists.");
    fs::path target = fs::absolute(targetPath, error);
    if (!fs::is_directory(target.parent_path(), error))
        fail(ErrorKind::General, "Cannot compact into '" + targetPath + "': the folder does not exist.");
    run(*connection_, "VACUUM INTO ?", {Value(target.string())});
}

void Database::skipDiskSyncs() {
    run(*connection_, "PRAGMA synchronous = OFF");
}

bool Database::syncsToDisk() {
    return query(*connection_, "PRAGMA synchronous")[0][0].toInt() != 0;
}

Database::Transaction::Transaction(Database& database) : db_(&database) {
    run(*database.connection_, "BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction() {
    if (!done_ && db_->isOpen()) sqlite3_exec(db_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Transaction::commit() {
    run(*db_->connection_, "COMMIT");
    done_ = true;
}

}  // namespace db
