#include "platform/ini.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace ini {

namespace {

std::string_view trimmed(std::string_view text) {
    const char* blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The file as its lines, without line ends. CR LF and a bare LF both end a
// line, so a file edited with a Linux editor reads the same.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::size_t stop = end;
        if (stop > start && text[stop - 1] == '\r') --stop;
        lines.emplace_back(text, start, stop - start);
        start = end + 1;
    }
    return lines;
}

// "[name]" gives the section name; anything else gives nothing.
std::optional<std::string_view> sectionName(std::string_view line) {
    std::string_view text = trimmed(line);
    if (text.empty() || text.front() != '[') return std::nullopt;
    std::size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trimmed(text.substr(1, close - 1));
}

// "key=value" gives the key; comments, blank and unrecognised lines give
// nothing and are simply carried along.
std::optional<std::string_view> keyName(std::string_view line) {
    std::string_view text = trimmed(line);
    if (text.empty() || text.front() == ';' || text.front() == '[') return std::nullopt;
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    std::string_view key = trimmed(text.substr(0, equals));
    if (key.empty()) return std::nullopt;
    return key;
}

std::string_view valueOf(std::string_view line) {
    return trimmed(line.substr(line.find('=') + 1));
}

// Where a section's lines are: its header and the line after its last line.
struct SectionRange {
    std::size_t header;
    std::size_t end;
};

// The first section of that name wins, as with the original reader.
std::optional<SectionRange> findSection(const std::vector<std::string>& lines, std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto name = sectionName(lines[i]);
        if (!name || !sameName(*name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !sectionName(lines[end])) ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> findKey(const std::vector<std::string>& lines, SectionRange range,
                                   std::string_view key) {
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        auto name = keyName(lines[i]);
        if (name && sameName(*name, key)) return i;
    }
    return std::nullopt;
}

// The raw value of section/key; nothing when the file, section or key is missing.
std::optional<std::string> lookUp(const std::string& path, const std::string& section,
                                  const std::string& key) {
    std::string text;
    if (!files::readFile(path, text)) return std::nullopt;
    std::vector<std::string> lines = splitLines(text);
    auto range = findSection(lines, section);
    if (!range) return std::nullopt;
    auto line = findKey(lines, *range, key);
    if (!line) return std::nullopt;
    return std::string(valueOf(lines[*line]));
}

}  // namespace

std::string readString(const std::string& path, const std::string& section, const std::string& key,
                       const std::string& defaultValue) {
    std::optional<std::string> value = lookUp(path, section, key);
    if (!value || value->empty()) return defaultValue;
    if (value->size() > kMaxValueLength) {
        // Cut between characters: a UTF-8 character is never split.
        std::size_t cut = kMaxValueLength;
        while (cut > 0 && (static_cast<unsigned char>((*value)[cut]) & 0xC0) == 0x80) --cut;
        value->resize(cut);
    }
    return *value;
}

long long readInt(const std::string& path, const std::string& section, const std::string& key,
                  long long defaultValue) {
    std::optional<std::string> value = lookUp(path, section, key);
    if (!value || value->empty()) return defaultValue;
    std::string_view text = *value;
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Digits only; a huge number stops growing at the limit instead of
    // wrapping round into a small, plausible-looking one.
    long long number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        int digit = c - '0';
        if (number > (LLONG_MAX - digit) / 10) {
            number = LLONG_MAX;
            break;
        }
        number = number * 10 + digit;
    }
    return negative ? -number : number;
}

bool writeString(const std::string& path, const std::string& section, const std::string& key,
                 const std::string& value) {
    std::string text;
    if (!files::readFile(path, text)) {
        // Only a missing file may be started afresh; one we cannot read must
        // not be replaced by a file holding this single key.
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 || errno != ENOENT) return false;
        text.clear();
    }
    std::vector<std::string> lines = splitLines(text);
    std::string keyLine = key + "=" + value;

    if (auto range = findSection(lines, section)) {
        if (auto line = findKey(lines, *range, key)) {
            lines[*line] = std::string(*keyName(lines[*line])) + "=" + value;
        } else {
            // A new key goes after the section's last non-blank line, so the
            // blank line that separates it from the next section stays last.
            std::size_t at = range->end;
            while (at > range->header + 1 && trimmed(lines[at - 1]).empty()) --at;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), keyLine);
        }
    } else {
        lines.push_back("[" + section + "]");
        lines.push_back(keyLine);
    }

    // Values may carry their own CR LF (the first-run file uses this to leave
    // a blank line after a section); they are written as given.
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return files::writeFileAtomic(path, out);
}

}  // namespace ini
