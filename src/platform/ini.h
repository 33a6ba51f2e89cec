// Private-profile INI files, read and written the way the options file has
// always been handled: sections in square brackets, "key=value" lines, CR LF
// line ends. Writing one key rewrites only that key's line; every other line,
// blank lines and unknown lines included, stays as it was. The file is
// replaced atomically, so a failed write leaves the old file intact.
#pragma once

#include <string>

namespace ini {

// Longest value a read gives back; longer values are cut.
constexpr std::size_t kMaxValueLength = 259;

// The value of section/key, cut to kMaxValueLength bytes at most, never
// inside a UTF-8 character. A missing file,
// section or key, or an empty value, gives the default. Section and key names
// compare without case.
std::string readString(const std::string& path, const std::string& section, const std::string& key,
                       const std::string& defaultValue);

// The decimal number at the start of the value (an optional sign, then digits);
// the default when the file, section or key is missing; 0 when the value does
// not start with a number.
long long readInt(const std::string& path, const std::string& section, const std::string& key,
                  long long defaultValue);

// Sets section/key to value, creating the file, the section or the key as
// needed. Returns false when the file cannot be written (the old file stays).
bool writeString(const std::string& path, const std::string& section, const std::string& key,
                 const std::string& value);

}  // namespace ini
