/*
 * Exercises the files module against real folders made by TempFolder. It covers wildcard existence
 * checks, copies and writes that replace a target through a temporary and a rename, removal of
 * files that share a base name, one-level folder creation, the per-user private temporary folder
 * and the program's own folder. Each fixture builds its files in a fresh TempFolder whose path()
 * ends in a slash, so counting entries shows whether a temporary was left behind. FileSizeLimit
 * caps file size for one scope so that writes fail partway. TmpdirOverride points TMPDIR at the
 * test's own folder so that temporaryFolder() builds its folder there.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using testing_support::readText;
using testing_support::TempFolder;
using testing_support::writeText;

// Counts the entries directly inside folder without descending, to prove that a write left nothing
// beside its target; directory_iterator throws if the folder cannot be opened.
int entriesIn(const std::string& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
    return count;
}

// Uses lstat, so a symbolic link reports its own mode rather than its target's. The mask 07777
// keeps the permission, setuid, setgid and sticky bits and drops the file-type bits, so results
// compare with values such as 0640u. A failed lstat is recorded as a test failure, and the zeroed
// struct then gives 0.
unsigned modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// --- exists ------------------------------------------------------------------

struct ExistsCase {
    const char* pattern;  // relative to a folder holding a.cnf, b.txt, x[1].cnf and the empty folder vacia
    bool expected;
};

class FilesExistsTest : public ::testing::TestWithParam<ExistsCase> {
protected:
    // x[1].cnf checks that brackets match literally, and vacia is a subfolder left empty on
    // purpose.
    void SetUp() override {
        writeText(folder.file("a.cnf"), "a");
        writeText(folder.file("b.txt"), "b");
        writeText(folder.file("x[1].cnf"), "x");
        fs::create_directory(folder.file("vacia"));
    }
    TempFolder folder;
};

TEST_P(FilesExistsTest, FindsAnEntryMatchingThePattern) {
    EXPECT_EQ(files::exists(folder.file(GetParam().pattern)), GetParam().expected) << GetParam().pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FilesExistsTest,
    ::testing::Values(ExistsCase{"a.cnf", true}, ExistsCase{"missing.cnf", false}, ExistsCase{"*.cnf", true},
                      ExistsCase{"*.mdb", false}, ExistsCase{"?.txt", true}, ExistsCase{"??.txt", false},
                      ExistsCase{"vacia", true}, ExistsCase{"vacia/*", true},  // empty, yet listed
                      ExistsCase{"nada/*", false}, ExistsCase{"vacia/", false}, ExistsCase{"", false},
                      ExistsCase{"x[1].cnf", true}, ExistsCase{"x[1]*", true},  // "[" is no wildcard
                      ExistsCase{"x1*", false}));

TEST(FilesExists, EmptyPathIsFalse) {
    EXPECT_FALSE(files::exists(""));
}

// --- copy and atomic write ---------------------------------------------------

class FilesCopyTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string source = folder.file("source.cnf");
    std::string target = folder.file("target.cnf");
};

// The 200000-byte source holds i*7 wrapped to a byte, so it contains NUL bytes and repeats over a
// long span; a copy that stopped at a zero or lost a chunk would fail the comparison.
TEST_F(FilesCopyTest, CopiesOverAnExistingTargetKeepingItsMode) {
    std::string data(200000, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
    writeText(source, data);
    writeText(target, "old");
    // The mode 0640 set on the old target must survive the replacement.
    fs::permissions(target, fs::perms(0640));
    ASSERT_TRUE(files::copyReplacing(source, target));
    EXPECT_EQ(readText(target), data);
    EXPECT_EQ(modeOf(target), 0640u);
    EXPECT_EQ(entriesIn(folder.path()), 2);  // no temporary file left
}

// A missing source and a folder given as source both fail without touching the target.
TEST_F(FilesCopyTest, MissingSourceOrFolderSourceLeavesTargetIntact) {
    writeText(target, "old");
    EXPECT_FALSE(files::copyReplacing(folder.file("missing"), target));
    fs::create_directory(folder.file("sub"));
    EXPECT_FALSE(files::copyReplacing(folder.file("sub"), target));
    EXPECT_EQ(readText(target), "old");
}

TEST_F(FilesCopyTest, FailedWriteLeavesTargetIntactAndNoTemporaryFile) {
    writeText(source, std::string(4096, 's'));
    writeText(target, "old");
    {
        // The size limit of 100 makes writing the 4096-byte copy fail; the old target must stay,
        // and the partial temporary must be gone, leaving only source and target.
        testing_support::FileSizeLimit limit(100);
        EXPECT_FALSE(files::copyReplacing(source, target));
    }
    EXPECT_EQ(readText(target), "old");
    EXPECT_EQ(entriesIn(folder.path()), 2);
}

// The link text is relative and resolves against the link's own folder. Both copyReplacing and
// writeFileAtomic must leave target a link and put the new contents into the file it points at.
// The real folder keeps a single entry, so no temporary stays there.
TEST_F(FilesCopyTest, TargetThroughASymbolicLinkReplacesTheFileAndKeepsTheLink) {
    fs::create_directory(folder.file("real"));
    const std::string real = folder.file("real/target.cnf");
    writeText(real, "old");
    fs::create_symlink("real/target.cnf", target);
    writeText(source, "new");
    ASSERT_TRUE(files::copyReplacing(source, target));
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_EQ(readText(real), "new");
    ASSERT_TRUE(files::writeFileAtomic(target, "newer"));
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_EQ(readText(real), "newer");
    EXPECT_EQ(entriesIn(folder.file("real")), 1);
}

// loop1 and loop2 point at each other, so resolving the target never reaches a file. The copy must
// fail, loop1 must stay a link, and only the two links and the source remain.
TEST_F(FilesCopyTest, SymbolicLinkLoopIsNotWritten) {
    fs::create_symlink("loop2", folder.file("loop1"));
    fs::create_symlink("loop1", folder.file("loop2"));
    writeText(source, "new");
    EXPECT_FALSE(files::copyReplacing(source, folder.file("loop1")));
    EXPECT_TRUE(fs::is_symlink(folder.file("loop1")));
    EXPECT_EQ(entriesIn(folder.path()), 3);
}

TEST_F(FilesCopyTest, LeftoverJournalOfTheOldTargetIsRemoved) {
    writeText(source, "new");
    writeText(target, "old");
    // A file named after the target plus -journal belongs to the old contents, so replacing the
    // target must delete it as well.
    writeText(target + "-journal", "a journal of the old contents");
    ASSERT_TRUE(files::copyReplacing(source, target));
    EXPECT_FALSE(fs::exists(target + "-journal"));
    EXPECT_EQ(readText(target), "new");
}

// Temporaries of a killed writer are removed by the next write into that
// folder; those of a running writer and other files stay.
TEST_F(FilesCopyTest, TemporariesOfAGoneWriterAreRemovedByTheNextWrite) {
    // A child that ends at once leaves a process id that no longer runs.
    pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    int status = 0;
    // Reaping the child with waitpid means its process is fully gone rather than left as a zombie.
    ASSERT_EQ(::waitpid(gone, &status, 0), gone);
    // Temporaries are named .qz_tmp-<pid>-<n>; this one carries the reaped child's pid, so it
    // counts as stale.
    const std::string stale = folder.file(".qz_tmp-" + std::to_string(gone) + "-0");
    // getppid names the test process's parent, which is still running, so this temporary counts as
    // belonging to a live writer.
    const std::string live = folder.file(".qz_tmp-" + std::to_string(::getppid()) + "-3");
    // .qz_tmp-notes has no pid part, so it is never taken for a temporary.
    const std::string other = folder.file(".qz_tmp-notes");
    for (const std::string& path : {stale, live, other}) writeText(path, "half written");
    writeText(source, "new");
    ASSERT_TRUE(files::copyReplacing(source, target));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(other));
    // Passing true also removes temporaries whose writer still runs, and the result is the number
    // removed: 1, since stale is already gone and other never matches.
    EXPECT_EQ(files::removeStaleTemporaries(folder.path(), true), 1);
    EXPECT_FALSE(fs::exists(live));
    EXPECT_TRUE(fs::exists(other));
}

TEST_F(FilesCopyTest, ReadOnlyTargetIsNotReplaced) {
    writeText(source, "new");
    writeText(target, "old");
    // With mode 0444 both copyReplacing and writeFileAtomic fail and the old contents stay.
    fs::permissions(target, fs::perms(0444));
    EXPECT_FALSE(files::copyReplacing(source, target));
    EXPECT_FALSE(files::writeFileAtomic(target, "new"));
    EXPECT_EQ(readText(target), "old");
}

TEST_F(FilesCopyTest, TargetInAMissingFolderFails) {
    writeText(source, "new");
    // Neither call creates the missing folder nada.
    EXPECT_FALSE(files::copyReplacing(source, folder.file("nada/target.cnf")));
    EXPECT_FALSE(files::writeFileAtomic(folder.file("nada/target.cnf"), "new"));
}

// The scratch copy skips only the disk flush: it still replaces the target
// in one rename, drops the old contents' journal and leaves nothing behind.
TEST_F(FilesCopyTest, ScratchCopyReplacesTheTargetAndItsOldJournal) {
    std::string data(200000, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 5);
    writeText(source, data);
    writeText(target, "old");
    writeText(target + "-journal", "a journal of the old contents");
    // The i*5 source is again large and holds NUL bytes, so the comparison shows the scratch copy
    // is byte-exact.
    ASSERT_TRUE(files::copyScratch(source, target));
    EXPECT_EQ(readText(target), data);
    EXPECT_FALSE(fs::exists(target + "-journal"));
    EXPECT_EQ(entriesIn(folder.path()), 2);
}

TEST_F(FilesCopyTest, FailedScratchCopyLeavesTheTargetIntact) {
    writeText(source, std::string(4096, 's'));
    writeText(target, "old");
    // A missing source fails first; then the size limit makes the write itself fail. Both times
    // the target keeps "old", and only source and target remain.
    EXPECT_FALSE(files::copyScratch(folder.file("missing"), target));
    {
        testing_support::FileSizeLimit limit(100);
        EXPECT_FALSE(files::copyScratch(source, target));
    }
    EXPECT_EQ(readText(target), "old");
    EXPECT_EQ(entriesIn(folder.path()), 2);
}

TEST_F(FilesCopyTest, ScratchMoveReplacesTheTargetAndItsOldJournal) {
    writeText(source, "new");
    writeText(target, "old");
    writeText(target + "-journal", "a journal of the old contents");
    // The move renames source onto target, so source disappears along with the old journal.
    ASSERT_TRUE(files::moveScratch(source, target));
    EXPECT_EQ(readText(target), "new");
    EXPECT_FALSE(fs::exists(source));
    EXPECT_FALSE(fs::exists(target + "-journal"));
    // Nothing to move: the target stays as it is.
    EXPECT_FALSE(files::moveScratch(source, target));
    fs::create_directory(folder.file("sub"));
    // A folder given as source is refused too, and the target keeps "new".
    EXPECT_FALSE(files::moveScratch(folder.file("sub"), target));
    EXPECT_EQ(readText(target), "new");
}

TEST_F(FilesCopyTest, WriteFileAtomicCreatesAndReplaces) {
    // writeFileAtomic creates a missing file and replaces an existing one; readFile then fills its
    // out-parameter with the whole contents.
    ASSERT_TRUE(files::writeFileAtomic(target, "first"));
    EXPECT_EQ(readText(target), "first");
    ASSERT_TRUE(files::writeFileAtomic(target, "second"));
    EXPECT_EQ(readText(target), "second");
    std::string back;
    ASSERT_TRUE(files::readFile(target, back));
    EXPECT_EQ(back, "second");
}

TEST_F(FilesCopyTest, ReadFileFailsOnMissingFileAndFolder) {
    std::string contents = "unchanged";
    EXPECT_FALSE(files::readFile(folder.file("missing"), contents));
    EXPECT_FALSE(files::readFile(folder.path(), contents));
    // On a missing path or a folder, readFile fails and leaves its output as it was.
    EXPECT_EQ(contents, "unchanged");
}

// --- delete and folders ------------------------------------------------------

TEST(FilesRemove, RemovesEveryFileOfTheBaseName) {
    TempFolder folder;
    for (const char* name : {"cnf00000.tmp", "cnf00000.ldb", "cnf00000", "cnf000001.tmp", "cnf00001.tmp"})
        writeText(folder.file(name), "x");
    // Only the base followed by an extension is removed, so cnf00000.tmp and cnf00000.ldb go and
    // the count is 2. The bare cnf00000, the longer base cnf000001.tmp and the different base
    // cnf00001.tmp stay.
    EXPECT_EQ(files::removeAllWithBase(folder.file("cnf00000")), 2);
    EXPECT_FALSE(fs::exists(folder.file("cnf00000.tmp")));
    EXPECT_FALSE(fs::exists(folder.file("cnf00000.ldb")));
    EXPECT_TRUE(fs::exists(folder.file("cnf00000")));
    EXPECT_TRUE(fs::exists(folder.file("cnf000001.tmp")));
    EXPECT_TRUE(fs::exists(folder.file("cnf00001.tmp")));
    // A base inside a missing folder gives 0, not an error.
    EXPECT_EQ(files::removeAllWithBase(folder.file("nada/cnf00000")), 0);
}

TEST(FilesRemove, RemovesOneFile) {
    TempFolder folder;
    writeText(folder.file("a"), "x");
    EXPECT_TRUE(files::remove(folder.file("a")));
    EXPECT_FALSE(fs::exists(folder.file("a")));
    // Removing a file that is already gone returns false.
    EXPECT_FALSE(files::remove(folder.file("a")));
}

TEST(FilesCanCreate, TriesThePlaceAndLeavesNothingThere) {
    TempFolder folder;
    // canCreate tries to create the file and removes it again, so success leaves nothing behind; a
    // missing folder or an existing file gives false, and the existing file keeps its contents.
    EXPECT_TRUE(files::canCreate(folder.file("free.tmp")));
    EXPECT_FALSE(fs::exists(folder.file("free.tmp")));
    EXPECT_FALSE(files::canCreate(folder.file("missing/free.tmp")));
    writeText(folder.file("taken.tmp"), "kept");
    EXPECT_FALSE(files::canCreate(folder.file("taken.tmp")));
    EXPECT_EQ(readText(folder.file("taken.tmp")), "kept");
}

TEST(FilesMakeFolder, CreatesOneLevelOnly) {
    TempFolder folder;
    // A trailing slash is accepted, and a folder that already exists counts as success.
    EXPECT_TRUE(files::makeFolder(folder.file("work/")));
    EXPECT_TRUE(fs::is_directory(folder.file("work")));
    EXPECT_TRUE(files::makeFolder(folder.file("work")));  // already there
    // a/b fails because a is missing, and a is not created on the way.
    EXPECT_FALSE(files::makeFolder(folder.file("a/b")));
    EXPECT_FALSE(fs::exists(folder.file("a")));
    writeText(folder.file("plain"), "x");
    // A regular file with that name makes the call fail.
    EXPECT_FALSE(files::makeFolder(folder.file("plain")));
}

// --- temporary folder --------------------------------------------------------

// Points TMPDIR somewhere else for one test and puts it back afterwards.
class TmpdirOverride {
public:
    // Saves any previous TMPDIR before overwriting it, so the destructor can restore it, or unset
    // it if none was set.
    explicit TmpdirOverride(const std::string& value) {
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        ::setenv("TMPDIR", value.c_str(), 1);
    }
    ~TmpdirOverride() {
        if (old_)
            ::setenv("TMPDIR", old_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

private:
    // Empty when TMPDIR was unset at construction.
    std::optional<std::string> old_;
};

class FilesTemporaryFolderTest : public ::testing::Test {
protected:
    // Falls back to the numeric effective uid when the passwd database has no entry for it, which
    // gives the user part of the folder name.
    static std::string userName() {
        const passwd* account = ::getpwuid(::geteuid());
        return account != nullptr ? account->pw_name : std::to_string(::geteuid());
    }
    TempFolder system;
    // The folder temporaryFolder() should give: the system folder, qz_tarvo32-, the user name and
    // a trailing slash.
    std::string expected = system.path() + "qz_tarvo32-" + userName() + "/";
};

TEST_F(FilesTemporaryFolderTest, CreatesAPrivateFolderNamedAfterTheUser) {
    TmpdirOverride tmpdir(system.path());  // ends in "/": no double slash expected
    EXPECT_EQ(files::temporaryFolder(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    EXPECT_EQ(modeOf(expected), 0700u);
    EXPECT_EQ(files::temporaryFolder(), expected);  // found again on the next call
}

// Our own folder with mode 0777 is reused, and its mode is narrowed back to 0700.
TEST_F(FilesTemporaryFolderTest, OwnFolderWithAWiderModeIsClosedAgain) {
    TmpdirOverride tmpdir(system.path());
    fs::create_directory(expected);
    fs::permissions(expected, fs::perms(0777));
    EXPECT_EQ(files::temporaryFolder(), expected);
    EXPECT_EQ(modeOf(expected), 0700u);
}

TEST_F(FilesTemporaryFolderTest, RefusesASymbolicLinkEvenToOurOwnFolder) {
    TmpdirOverride tmpdir(system.path());
    fs::create_directory(system.file("elsewhere"));
    fs::permissions(system.file("elsewhere"), fs::perms(0700));
    // The link name is expected without its trailing slash. Although elsewhere is 0700 and ours, a
    // link in that place gives an empty result.
    fs::create_directory_symlink(system.file("elsewhere"), expected.substr(0, expected.size() - 1));
    EXPECT_EQ(files::temporaryFolder(), "");
}

TEST_F(FilesTemporaryFolderTest, RefusesAFileInTheWay) {
    TmpdirOverride tmpdir(system.path());
    // A regular file where the folder belongs gives an empty result.
    writeText(expected.substr(0, expected.size() - 1), "x");
    EXPECT_EQ(files::temporaryFolder(), "");
}

TEST_F(FilesTemporaryFolderTest, RefusesAFolderOfAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a folder owned by someone else";
    TmpdirOverride tmpdir(system.path());
    std::string other = expected.substr(0, expected.size() - 1);
    fs::create_directory(other);
    // Hands the folder to uid and gid 12345, which differ from root's 0, so it is no longer owned
    // by the effective user.
    ASSERT_EQ(::chown(other.c_str(), 12345, 12345), 0);
    EXPECT_EQ(files::temporaryFolder(), "");
}

TEST_F(FilesTemporaryFolderTest, MissingSystemFolderGivesEmpty) {
    // TMPDIR names a missing folder; the result is empty and the folder is not created.
    TmpdirOverride tmpdir(system.file("nada"));
    EXPECT_EQ(files::temporaryFolder(), "");
}

// --- program folder ----------------------------------------------------------

TEST(FilesProgramFolder, IsTheFolderOfTheRunningProgram) {
    std::string folder = files::programFolder();
    ASSERT_FALSE(folder.empty());
    // The program folder is given without a trailing slash, and the test binary qz_platform_tests
    // lies in it.
    EXPECT_NE(folder.back(), '/');
    EXPECT_TRUE(fs::is_regular_file(folder + "/qz_platform_tests"));
}

}  // namespace
