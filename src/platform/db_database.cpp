// Databases: open, create and close, run SQL, transactions and compaction.
#include "platform/db.h"
#include "platform/db_internal.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <mutex>

namespace fs = std::filesystem;

namespace db {

namespace detail {

// The engine keeps no statistics of its memory use, which nothing here reads
// and which would cost a lock on every allocation. This only takes before
// the engine's first use.
void configureEngineOnce() {
    static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)configured;
}

}  // namespace detail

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

// The program uses each connection from one thread only, so a connection
// need not lock itself against other threads around every call.
constexpr int kOneThread = SQLITE_OPEN_NOMUTEX;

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

Database::Database(std::string path, std::shared_ptr<Connection> connection, bool borrowed)
    : path_(std::move(path)), connection_(std::move(connection)), borrowed_(borrowed) {}

Database::~Database() {
    // A borrowed handle only lets go of the held connection.
    if (!borrowed_) close();
}

bool Database::isOpen() const {
    return connection_ && connection_->handle != nullptr;
}

sqlite3* Database::handle() const {
    return connection_ ? connection_->handle : nullptr;
}

void Database::close() {
    if (!connection_) return;
    // A borrowed handle lets go of the held connection and from then on acts
    // as any closed handle does.
    if (borrowed_)
        connection_ = std::make_shared<Connection>();
    else
        connection_->close();
}

namespace {

// The canonical path of an existing, non-empty file: both the key of the
// registries and what SQLite opens. It starts with "/", so SQLite never reads
// it as a "file:" URI.
std::string existingDatabaseFile(const std::string& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        fail(ErrorKind::CannotOpen, "Cannot open '" + path + "': the file does not exist.");
    std::string canonical = fs::canonical(path, error).string();
    if (error) fail(ErrorKind::CannotOpen, "Cannot open '" + path + "': " + error.message() + ".");
    if (fs::file_size(canonical, error) == 0)
        fail(ErrorKind::CannotOpen, "Cannot open '" + path + "': the file is empty, not a database.");
    return canonical;
}

std::shared_ptr<Connection> openConnection(const std::string& canonical, OpenMode mode) {
    configureEngineOnce();
    auto connection = std::make_shared<Connection>();
    bool exclusive = mode == OpenMode::Exclusive;
    OpenFiles::instance().acquire(canonical, exclusive);
    connection->registeredPath = canonical;

    int flags = (mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | kOneThread;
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
    return connection;
}

// A file's identity on disk: another file renamed over the path has another.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity identityOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return {info.st_dev, info.st_ino};
}

// A held file's connection. The holder keeps the file locks it takes until it
// ends, so that no statement of the steps has to take them again and look
// whether another program changed the file in between.
std::shared_ptr<Connection> heldConnection(const std::string& key, OpenMode mode) {
    std::shared_ptr<Connection> connection = openConnection(key, mode);
    run(*connection, "PRAGMA locking_mode = EXCLUSIVE");
    return connection;
}

// The files KeepOpen holders keep open, by canonical path.
class HeldFiles {
public:
    static HeldFiles& instance() {
        static HeldFiles* files = new HeldFiles;
        return *files;
    }

    // False when the file is held already or cannot be opened.
    bool hold(const std::string& key, OpenMode mode) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (files_.count(key) != 0) return false;
        try {
            files_[key] = Held{heldConnection(key, mode), mode, identityOf(key)};
        } catch (const Error&) {
            files_.erase(key);
            return false;
        }
        return true;
    }
    void release(const std::string& key) {
        std::lock_guard<std::mutex> lock(mutex_);
        files_.erase(key);
    }
    // The held connection that serves an open in this mode, if any. A held
    // file that was replaced on disk since (a compacted copy moved over it)
    // is opened anew first: the old connection still reads the old file.
    std::shared_ptr<Connection> serving(const std::string& key, OpenMode mode) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = files_.find(key);
        if (found == files_.end()) return nullptr;
        Held& held = found->second;
        if (held.mode == OpenMode::ReadOnly && mode != OpenMode::ReadOnly) return nullptr;
        if (const FileIdentity now = identityOf(key); now != held.identity) {
            held.connection->close();
            try {
                held.connection = heldConnection(key, held.mode);
            } catch (const Error&) {
                files_.erase(found);
                throw;
            }
            held.identity = now;
        }
        return held.connection;
    }

private:
    struct Held {
        std::shared_ptr<Connection> connection;
        OpenMode mode;
        FileIdentity identity;
    };
    std::mutex mutex_;
    std::map<std::string, Held> files_;
};

}  // namespace

std::shared_ptr<Connection> detail::heldConnectionOf(const std::string& canonical) {
    try {
        return HeldFiles::instance().serving(canonical, OpenMode::ReadOnly);
    } catch (const Error&) {
        return nullptr;
    }
}

std::unique_ptr<Database> Database::open(const std::string& path, OpenMode mode) {
    const std::string canonical = existingDatabaseFile(path);
    if (std::shared_ptr<Connection> held = HeldFiles::instance().serving(canonical, mode))
        return std::unique_ptr<Database>(new Database(path, std::move(held), true));
    return std::unique_ptr<Database>(new Database(path, openConnection(canonical, mode)));
}

KeepOpen::KeepOpen(const std::string& path, OpenMode mode) {
    try {
        key_ = existingDatabaseFile(path);
        held_ = HeldFiles::instance().hold(key_, mode);
    } catch (const Error&) {
        held_ = false;
    }
}

KeepOpen::~KeepOpen() {
    if (held_) HeldFiles::instance().release(key_);
}

std::unique_ptr<Database> Database::create(const std::string& path) {
    std::error_code error;
    if (fs::exists(path, error) || fs::is_symlink(path, error))
        fail(ErrorKind::General, "Cannot create '" + path + "': the file already exists.");
    auto connection = std::make_shared<Connection>();
    std::string absolute = fs::absolute(path, error).string();
    configureEngineOnce();
    int rc = sqlite3_open_v2(absolute.c_str(), &connection->handle,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kOneThread, nullptr);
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

std::vector<std::vector<Value>> Database::rows(const std::string& sql, const std::vector<Value>& params) {
    connection_->live();
    return query(*connection_, sql, params);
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

long long Database::freePageCount() {
    return query(*connection_, "PRAGMA freelist_count")[0][0].toInt();
}

void Database::skipDiskSyncs() {
    run(*connection_, "PRAGMA synchronous = OFF");
    // The mode is answered as a row, which query() takes.
    query(*connection_, "PRAGMA journal_mode = MEMORY");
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
