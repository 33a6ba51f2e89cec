// Checks of a database file before the program uses it: that it is a sound
// SQLite file (the engine's quick check) and that it holds the tables and
// fields the program reads. Nothing here writes to the file.
#pragma once

#include <string>
#include <vector>

namespace db {

// What kind of value a required field must be declared for.
enum class FieldClass { Any, Text, Number };

struct RequiredField {
    std::string name;
    FieldClass kind = FieldClass::Any;
};

struct RequiredTable {
    std::string name;
    std::vector<RequiredField> fields;
};

// What is wrong with a database file.
enum class Problem {
    None,
    Missing,       // no such file
    NotAFile,      // a folder, a device, a link that leads nowhere
    Unreadable,    // no permission to read it
    NotADatabase,  // another kind of file, or an empty one
    Damaged,       // a database whose quick check fails; detail says how
    MissingTable,  // table is not there
    MissingField,  // field of table is not there
    WrongType,     // field of table is declared for another kind of value
};

struct CheckResult {
    Problem problem = Problem::None;
    std::string table;
    std::string field;
    std::string detail;  // the engine's own words, for Damaged and the like
    bool ok() const { return problem == Problem::None; }
};

class KeepOpen;

// Opens the file read-only and runs the engine's quick check, then looks for
// every required table and field. The first problem found is returned.
CheckResult checkDatabase(const std::string& path, const std::vector<RequiredTable>& required = {});
// The same check of a file that `held` keeps open: it reads the file through
// the held connection, so that the file is opened and its schema read once
// for both. When `held` holds nothing the file is opened as above.
CheckResult checkDatabase(const std::string& path, const std::vector<RequiredTable>& required,
                          const KeepOpen& held);

// The problem in plain English, for places where the dictionary cannot speak
// yet (the program database at start-up).
std::string describeInEnglish(const CheckResult& result);

}  // namespace db
