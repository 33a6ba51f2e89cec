// What the program needs of each kind of database file it reads, and the
// check made before one is used: a damaged file is refused with a message
// that names it and says what is wrong, and is left as it was.
#pragma once

#include <string>
#include <vector>

#include "platform/db_check.h"

namespace common {

// The tables and fields read from a configuration file, the program
// database and the models list.
const std::vector<db::RequiredTable>& configurationTables();
const std::vector<db::RequiredTable>& programDatabaseTables();
const std::vector<db::RequiredTable>& modelsListTables();

// The problem in the current language (dictionary texts).
std::string describeProblem(const db::CheckResult& result);

// The whole message for an unusable file: "The file <path> cannot be used: <why>."
std::string unusableFileMessage(const std::string& path, const db::CheckResult& result);

}  // namespace common
