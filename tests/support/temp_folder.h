// A fresh temporary folder per test, removed with everything in it afterwards.
#pragma once

#include <string>

namespace testing_support {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Folder path, ending in "/".
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// Text of a whole file ("" when missing).
std::string readText(const std::string& path);
void writeText(const std::string& path, const std::string& text);

// The built program folder and models folder (databases made by qz_mkdb).
std::string programDir();  // ends in "/"
std::string modelsDir();   // ends in "/"

}  // namespace testing_support
