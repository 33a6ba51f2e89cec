#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

namespace files {

namespace {

// A file descriptor closed when it goes out of scope.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileHandle& operator=(FileHandle&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports the result: a failed close can mean lost data.
    bool close() {
        int fd = fd_;
        fd_ = -1;
        return fd >= 0 && ::close(fd) == 0;
    }

private:
    int fd_;
};

// A directory listing closed when it goes out of scope.
class DirectoryHandle {
public:
    explicit DirectoryHandle(const std::string& path) : dir_(::opendir(path.c_str())) {}
    ~DirectoryHandle() {
        if (dir_ != nullptr) ::closedir(dir_);
    }
    DirectoryHandle(const DirectoryHandle&) = delete;
    DirectoryHandle& operator=(const DirectoryHandle&) = delete;

    bool valid() const { return dir_ != nullptr; }
    // Next entry name, "." and ".." included; nullptr at the end.
    const char* next() {
        dirent* entry = ::readdir(dir_);
        return entry != nullptr ? entry->d_name : nullptr;
    }

private:
    DIR* dir_;
};

// Splits "a/b/c" into folder "a/b" and name "c". A path without "/" lies in
// the current folder; "/c" lies in the root.
void splitPath(const std::string& path, std::string& folder, std::string& name) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder = ".";
        name = path;
    } else {
        folder = slash == 0 ? "/" : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Temporary siblings are named ".qz_tmp-<pid>-<n>": the writer's process id
// tells whether the file is still being written.
constexpr std::string_view kTemporaryPrefix = ".qz_tmp-";

// The process id in a temporary sibling's name; 0 when the name is not ours.
pid_t writerOf(std::string_view name) {
    if (!name.starts_with(kTemporaryPrefix)) return 0;
    name.remove_prefix(kTemporaryPrefix.size());
    long long pid = 0;
    std::size_t digits = 0;
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9' && pid < 1'000'000'000)
        pid = pid * 10 + (name[digits++] - '0');
    if (digits == 0 || digits >= name.size() || name[digits] != '-') return 0;
    return static_cast<pid_t>(pid);
}

}  // namespace

int removeStaleTemporaries(const std::string& folder, bool evenOfLiveWriters) {
    std::vector<std::string> doomed;
    {
        DirectoryHandle listing(folder);
        if (!listing.valid()) return 0;
        while (const char* entry = listing.next()) {
            pid_t writer = writerOf(entry);
            if (writer <= 0) continue;
            // kill(pid, 0) fails with ESRCH only when no such process exists.
            if (!evenOfLiveWriters && (writer == ::getpid() || ::kill(writer, 0) == 0 || errno != ESRCH))
                continue;
            doomed.push_back(folder + (folder.ends_with('/') ? "" : "/") + entry);
        }
    }
    int removed = 0;
    for (const std::string& path : doomed) {
        // Only regular files of our own; anything else with that name is left alone.
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    return removed;
}

void removeJournals(const std::string& databasePath) {
    for (const char* suffix : {"-journal", "-wal", "-shm"}) ::unlink((databasePath + suffix).c_str());
}

namespace {

// The replacement of one file through a sibling temporary file. The data is
// written to the temporary file, which is flushed to disk and only then
// renamed over the target, so the target is always either the old file or the
// complete new one. Until commit() succeeds the destructor removes the
// temporary file and the target is untouched.
class AtomicReplacement {
public:
    // A durable replacement reaches the disk before it is reported done; a
    // scratch one is only atomic.
    AtomicReplacement(const std::string& target, bool durable)
        : target_(target), file_(-1), durable_(durable) {
        // A symbolic link stays a link: the file it points to is the one
        // replaced. A link that leads nowhere real (a loop) is not written.
        struct stat link {};
        if (::lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            std::error_code error;
            target_ = std::filesystem::weakly_canonical(target, error).string();
            if (error || target_.empty()) return;
        }
        std::string name;
        splitPath(target_, folder_, name);
        removeStaleTemporaries(folder_);
        // A read-only file is not overwritten: the rename below would replace it
        // regardless of its mode. "Read-only" is the mode's own write bits (so
        // that root, who may write anything, still respects the user's choice),
        // or no write access for us.
        struct stat old {};
        bool hasOld = ::stat(target_.c_str(), &old) == 0;
        if (hasOld &&
            (!S_ISREG(old.st_mode) || (old.st_mode & 0222) == 0 || ::access(target_.c_str(), W_OK) != 0))
            return;
        // Short fixed-length names, so that a target of any legal length has one.
        for (int attempt = 0; attempt < 100 && !file_.valid(); ++attempt) {
            temporary_ = folder_ + "/" + std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" +
                         std::to_string(counter_++);
            // 0666 lets the umask decide, as for any new file of the user.
            int fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST) break;
            file_ = FileHandle(fd);
        }
        if (!file_.valid()) {
            temporary_.clear();
            return;
        }
        // The replaced file keeps its permissions.
        if (hasOld && ::fchmod(file_.get(), old.st_mode & 07777) != 0) failed_ = true;
    }
    ~AtomicReplacement() {
        if (!temporary_.empty()) ::unlink(temporary_.c_str());
    }
    AtomicReplacement(const AtomicReplacement&) = delete;
    AtomicReplacement& operator=(const AtomicReplacement&) = delete;

    bool ready() const { return file_.valid() && !failed_; }
    int fd() const { return file_.get(); }

    bool commit() {
        if (!ready()) return false;
        if (durable_ && ::fsync(file_.get()) != 0) return false;
        if (!file_.close()) return false;
        // A rollback journal left beside the old file belongs to the old
        // contents: the database engine would replay it into the new ones.
        removeJournals(target_);
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
        temporary_.clear();
        if (!durable_) return true;
        // Make the rename itself durable; the data is already safe either way.
        FileHandle folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.valid()) ::fsync(folder.get());
        return true;
    }

private:
    static inline unsigned counter_ = 0;
    std::string target_;
    std::string folder_;
    std::string temporary_;
    FileHandle file_;
    bool durable_;
    bool failed_ = false;
};

bool hasWildcard(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

// Only "*" and "?" are wildcards here; "[" and "\" are ordinary characters of
// a name, so they are escaped before fnmatch sees the pattern.
std::string toFnmatchPattern(std::string_view name) {
    std::string pattern;
    for (char c : name) {
        if (c == '[' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern;
}

}  // namespace

bool exists(const std::string& pathOrPattern) {
    if (pathOrPattern.empty() || pathOrPattern.back() == '/') return false;
    std::string folder, name;
    splitPath(pathOrPattern, folder, name);
    if (!hasWildcard(name)) {
        struct stat info {};
        return ::lstat(pathOrPattern.c_str(), &info) == 0;
    }
    // The listing includes "." and "..", so "folder/*" finds an empty folder.
    DirectoryHandle listing(folder);
    if (!listing.valid()) return false;
    std::string pattern = toFnmatchPattern(name);
    while (const char* entry = listing.next()) {
        if (::fnmatch(pattern.c_str(), entry, 0) == 0) return true;
    }
    return false;
}

namespace {

bool copyOver(const std::string& source, const std::string& target, bool durable) {
    FileHandle in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.valid()) return false;
    struct stat info {};
    if (::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;

    AtomicReplacement out(target, durable);
    if (!out.ready()) return false;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        if (!writeAll(out.fd(), buffer, static_cast<std::size_t>(got))) return false;
    }
    return out.commit();
}

}  // namespace

bool copyReplacing(const std::string& source, const std::string& target) {
    return copyOver(source, target, true);
}

bool copyScratch(const std::string& source, const std::string& target) {
    return copyOver(source, target, false);
}

bool moveScratch(const std::string& source, const std::string& target) {
    struct stat info {};
    if (::lstat(source.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // As for a copy: a journal beside the target belongs to its old contents.
    removeJournals(target);
    return ::rename(source.c_str(), target.c_str()) == 0;
}

bool writeFileAtomic(const std::string& path, const std::string& contents) {
    AtomicReplacement out(path, true);
    if (!out.ready()) return false;
    if (!writeAll(out.fd(), contents.data(), contents.size())) return false;
    return out.commit();
}

bool readFile(const std::string& path, std::string& contents) {
    FileHandle in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.valid()) return false;
    std::string text;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;  // a folder fails here (EISDIR)
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    contents = std::move(text);
    return true;
}

bool remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool canCreate(const std::string& path) {
    FileHandle probe(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!probe.valid()) return false;
    probe.close();
    return ::unlink(path.c_str()) == 0;
}

int removeAllWithBase(const std::string& basePath) {
    std::string folder, base;
    splitPath(basePath, folder, base);
    if (base.empty()) return 0;
    const std::string prefix = base + ".";
    std::string separator = folder == "/" ? "" : "/";

    // Collect first: deleting while listing may skip or repeat entries.
    std::vector<std::string> doomed;
    {
        DirectoryHandle listing(folder);
        if (!listing.valid()) return 0;
        while (const char* entry = listing.next()) {
            if (std::string_view(entry).starts_with(prefix)) doomed.push_back(folder + separator + entry);
        }
    }
    int removed = 0;
    for (const std::string& path : doomed) {
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    return removed;
}

bool makeFolder(const std::string& path) {
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty()) return false;
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return false;
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string temporaryFolder() {
    const char* fromEnvironment = std::getenv("TMPDIR");
    std::string base = fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : "/tmp";
    while (base.size() > 1 && base.back() == '/') base.pop_back();

    uid_t me = ::geteuid();
    const passwd* account = ::getpwuid(me);
    std::string user = account != nullptr && account->pw_name != nullptr && *account->pw_name != '\0'
                           ? account->pw_name
                           : std::to_string(me);
    std::string folder = (base == "/" ? "" : base) + "/qz_tarvo32-" + user;

    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return "";
    // The folder may have been made by someone else before us, in a shared
    // temporary folder: it must be a real folder (not a link planted to
    // redirect our files) and ours. O_NOFOLLOW refuses a symbolic link; the
    // checks are made on the opened folder itself, so nothing can be swapped
    // in between.
    FileHandle handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!handle.valid()) return "";
    struct stat info {};
    if (::fstat(handle.get(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != me) return "";
    // Ours but opened up by hand: close it again to others.
    if ((info.st_mode & 07777) != 0700 && ::fchmod(handle.get(), 0700) != 0) return "";
    return folder + "/";
}

std::string programFolder() {
    std::string buffer(4096, '\0');
    ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return "";
    buffer.resize(static_cast<std::size_t>(length));
    std::string folder, name;
    splitPath(buffer, folder, name);
    return folder;
}

}  // namespace files
