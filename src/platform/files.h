// File-system helpers the program needs on Linux: existence tests with
// wildcards, copy, delete by pattern, folder creation, the private temporary
// folder and the program folder.
#pragma once

#include <string>

namespace files {

// True when at least one directory entry matches. "*" and "?" may stand in the
// last component; "folder/*" is true for an existing folder even when it is
// empty. An empty path and a path ending in "/" give false.
bool exists(const std::string& pathOrPattern);

// Copies source over target, replacing it atomically: the data goes to a
// sibling temporary file that is flushed and renamed over the target, so a
// failed copy leaves the old target intact. The target keeps its permissions;
// a target we may not write is not replaced. Returns false on any failure.
bool copyReplacing(const std::string& source, const std::string& target);

// (A target reached through a symbolic link: the file the link points to is
// replaced and the link stays. The target's leftover rollback journal is
// removed just before the rename, as it belongs to the old contents. Before
// writing, temporary siblings left in that folder by a writer that no longer
// runs are removed.)

// For a scratch file of the program's private temporary folder only: copies
// source over target as copyReplacing does (one rename, the target's leftover
// journal removed first) but without flushing anything to disk, since no such
// file has to outlive a crash. A file the user owns is never written so.
bool copyScratch(const std::string& source, const std::string& target);

// For scratch files of the private temporary folder only: moves source over
// target with one rename, the target's leftover journal removed first, and no
// flush to disk. False when source is no regular file or the rename fails.
bool moveScratch(const std::string& source, const std::string& target);

// Removes the temporary siblings of interrupted replacements in folder: only
// regular files of ours named by this program's pattern, and only those whose
// writing process is gone unless evenOfLiveWriters (for a folder nobody else
// may be writing to). Returns the number removed.
int removeStaleTemporaries(const std::string& folder, bool evenOfLiveWriters = false);

// Deletes the database engine's companion files of a database file
// ("-journal", "-wal", "-shm"); missing ones are no failure.
void removeJournals(const std::string& databasePath);

// Writes text to path atomically, as copyReplacing does.
bool writeFileAtomic(const std::string& path, const std::string& contents);

// Reads a whole file; false when it cannot be read.
bool readFile(const std::string& path, std::string& contents);

// Deletes one file; false when it could not be deleted (missing included).
bool remove(const std::string& path);

// True when a new file can be made at path: one is created there and deleted
// again. False when its folder is missing or closed to us, or when something
// already stands at path.
bool canCreate(const std::string& path);

// Deletes every file matching "base.*" (base is a full path without extension;
// names are compared exactly, with no wildcards). Returns the number deleted.
int removeAllWithBase(const std::string& basePath);

// Creates one folder level (the parent must exist). A trailing "/" is allowed.
// True when the folder exists afterwards.
bool makeFolder(const std::string& path);

// The program's private temporary folder, created on first use with mode 0700:
// "<$TMPDIR or /tmp>/qz_tarvo32-<user>/", always ending in "/". Empty when it
// cannot be created, or when that name is taken by something that is not a
// folder of ours (a symbolic link, a file, another user's folder). A folder of
// ours with a wider mode is put back to 0700.
std::string temporaryFolder();

// Folder of the running executable, without a trailing "/" (the root stays "/").
std::string programFolder();

}  // namespace files
