/*
 * Creates and removes per-test temporary folders, reads and writes whole files as raw bytes, and
 * gives the build-time program and models folders.
 */
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace testing_support {

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "qz_test_XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so the buffer then holds the new folder's
    // unique name.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern + "/";
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Owner permissions are restored on the folder itself first, so a test that made it read-only
    // cannot block its removal. Errors are ignored so the destructor never throws.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string programDir() { return std::string(QZ_PROGRAM_DIR) + "/"; }
std::string modelsDir() { return std::string(QZ_MODELS_DIR) + "/"; }

}  // namespace testing_support
