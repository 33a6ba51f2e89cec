// SQL tokens: enough to find the words that make a SELECT read-only and the
// FROM where the rowid columns go. Strings, quoted names and comments are
// skipped so that their contents never count as words.
#include "platform/db_internal.h"

#include <cctype>

namespace db::detail {

std::vector<Token> tokenize(const std::string& sql) {
    std::vector<Token> tokens;
    int depth = 0;
    std::size_t i = 0;
    auto skipQuoted = [&](char close) {
        std::size_t start = i++;
        while (i < sql.size()) {
            if (sql[i] == close) {
                if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) {
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            ++i;
        }
        return start;
    };
    while (i < sql.size()) {
        char c = sql[i];
        if (isBlank(c)) {
            ++i;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            while (i < sql.size() && sql[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            std::size_t end = sql.find("*/", i + 2);
            i = end == std::string::npos ? sql.size() : end + 2;
        } else if (c == '\'') {
            std::size_t start = skipQuoted('\'');
            tokens.push_back({Token::Kind::String, sql.substr(start, i - start), start, depth});
        } else if (c == '"' || c == '`' || c == '[') {
            std::size_t start = skipQuoted(c == '[' ? ']' : c);
            tokens.push_back({Token::Kind::Name, sql.substr(start, i - start), start, depth});
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' ||
                   static_cast<unsigned char>(c) >= 0x80) {
            std::size_t start = i;
            while (i < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[i])) || sql[i] == '_' ||
                                      sql[i] == '$' || static_cast<unsigned char>(sql[i]) >= 0x80))
                ++i;
            tokens.push_back({Token::Kind::Word, upperText(sql.substr(start, i - start)), start, depth});
        } else {
            if (c == ')') --depth;
            tokens.push_back({Token::Kind::Symbol, std::string(1, c), i, depth});
            if (c == '(') ++depth;
            ++i;
        }
    }
    return tokens;
}

bool isWord(const Token& token, std::string_view word) {
    return token.kind == Token::Kind::Word && token.text == word;
}

// Where the rowid columns can be added to a SELECT: before its FROM. Only a
// plain SELECT qualifies: rows that come from DISTINCT, grouping, aggregates
// or a compound query are not rows of one base table.
std::optional<std::size_t> rowidInsertPoint(const std::vector<Token>& tokens) {
    if (tokens.empty() || !isWord(tokens[0], "SELECT")) return std::nullopt;
    static const char* const kReadOnlyWords[] = {"DISTINCT",  "GROUP",  "HAVING", "UNION",
                                                 "INTERSECT", "EXCEPT", "WINDOW", "OVER"};
    static const char* const kAggregates[] = {"COUNT", "SUM", "TOTAL", "AVG", "MIN", "MAX", "GROUP_CONCAT"};
    std::optional<std::size_t> from;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const Token& token = tokens[t];
        if (token.depth != 0 || token.kind != Token::Kind::Word) continue;
        for (const char* word : kReadOnlyWords)
            if (token.text == word) return std::nullopt;
        bool isCall = t + 1 < tokens.size() && tokens[t + 1].text == "(";
        for (const char* word : kAggregates)
            if (isCall && token.text == word) return std::nullopt;
        if (!from && token.text == "FROM") from = token.position;
    }
    return from;
}

// The SELECT with the base tables' rowids added after its own columns (so
// that "ORDER BY 2" keeps its meaning) and, without an ORDER BY of its own,
// ordered by them (before any LIMIT).
std::string withRowids(const std::string& sql, const std::vector<Token>& tokens, std::size_t insertAt,
                       const std::vector<std::string>& tables) {
    std::string rowids;
    for (const std::string& table : tables)
        rowids += (rowids.empty() ? "" : ", ") + quoteName(table) + ".rowid";
    std::size_t end = sql.size();
    if (!tokens.empty() && tokens.back().text == ";") end = tokens.back().position;
    bool ordered = false;
    std::size_t limit = end;
    for (const Token& token : tokens) {
        if (token.depth != 0) continue;
        if (isWord(token, "ORDER")) ordered = true;
        if (isWord(token, "LIMIT") && limit == end) limit = token.position;
    }
    auto withoutTrailingBlanks = [](std::string text) {
        while (!text.empty() && isBlank(text.back())) text.pop_back();
        return text;
    };
    std::string result = withoutTrailingBlanks(sql.substr(0, insertAt)) + ", " + rowids + " ";
    result += withoutTrailingBlanks(sql.substr(insertAt, limit - insertAt));
    if (!ordered) result += " ORDER BY " + rowids;
    if (limit < end) result += " " + sql.substr(limit, end - limit);
    return result;
}

}  // namespace db::detail
