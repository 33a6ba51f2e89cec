// Values: one cell, and how it converts the way the old engine's variants did.
#include "platform/db.h"
#include "platform/db_internal.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <ostream>

namespace db {

using namespace detail;

namespace detail {

// Reads the longest number at the start of text after leading blanks and ignores what follows; end
// records where the number stopped. For "12abc" end is 2 and whole is 12; for "1.5e3x" end is 5,
// value is 1500 and isWhole stays false. "-" or "." gives nothing.
std::optional<LeadingNumber> leadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    // The sign is kept apart because from_chars takes no '+'; only the text after it is copied
    // below.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::size_t digitsStart = i;
    auto isDigit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    while (isDigit(i)) ++i;
    bool anyDigit = i > digitsStart;
    bool plain = true;
    if (i < text.size() && text[i] == '.') {
        plain = false;
        ++i;
        while (isDigit(i)) {
            ++i;
            anyDigit = true;
        }
    }
    if (!anyDigit) return std::nullopt;
    // An exponent counts only when digits follow its optional sign, so in "2e+" the 'e' is left
    // unread and end stays 1.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        if (isDigit(k)) {
            plain = false;
            i = k;
            while (isDigit(i)) ++i;
        }
    }
    LeadingNumber number;
    number.end = i;
    // from_chars takes no '+' and never looks at the locale.
    std::string digits(negative ? "-" : "");
    digits += text.substr(digitsStart, i - digitsStart);
    // On out of range from_chars leaves value unset, so it is set here: "1e999" gives HUGE_VAL,
    // "1e-999" gives 0.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), number.value).ec ==
        std::errc::result_out_of_range) {
        // Too large is infinite (so that it overflows any field); too small is 0.
        bool tiny = digits.find("e-") != std::string::npos || digits.find("E-") != std::string::npos;
        number.value = tiny ? 0.0 : negative ? -HUGE_VAL : HUGE_VAL;
    }
    // Only text with no point or exponent tries the exact 64-bit integer; "99999999999999999999"
    // overflows it, so isWhole is false and callers fall back to value.
    if (plain) {
        auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number.whole);
        number.isWhole = result.ec == std::errc();
    }
    return number;
}

// The whole text is one number (blanks around it allowed).
std::optional<LeadingNumber> wholeTextNumber(const std::string& text) {
    // "12 " passes, while "12x" and "" give nothing.
    auto number = leadingNumber(text);
    if (!number) return std::nullopt;
    for (std::size_t i = number->end; i < text.size(); ++i)
        if (!isBlank(text[i])) return std::nullopt;
    return number;
}

}  // namespace detail

namespace {

// Nearest whole number, halves to the even one, clamped to 64 bits.
long long roundHalfEven(double value) {
    // Casting an out-of-range double to long long is undefined, so NaN gives 0 and values past the
    // 64-bit limits clamp.
    if (std::isnan(value)) return 0;
    if (value >= 9.2233720368547758e18) return LLONG_MAX;
    if (value <= -9.2233720368547758e18) return LLONG_MIN;
    double below = std::floor(value);
    double rest = value - below;
    double result = below;
    // 2.5 has below 2, even, so 2; 3.5 gives 4; -2.5 has below -3, odd, so -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0)) result = below + 1.0;
    return static_cast<long long>(result);
}

}  // namespace

// ---------------------------------------------------------------------------
// Value

long long Value::toInt() const {
    switch (type_) {
        case Type::Null:
            return 0;
        case Type::Integer:
            return i_;
        case Type::Real:
            return roundHalfEven(d_);
        case Type::Text: {
            auto number = leadingNumber(s_);
            if (!number) return 0;
            // Whole-number text keeps its exact value instead of passing through double, which
            // loses digits past 2^53; "2.5" gives 2 and text with no leading number gives 0.
            return number->isWhole ? number->whole : roundHalfEven(number->value);
        }
    }
    return 0;
}

double Value::toDouble() const {
    switch (type_) {
        case Type::Null:
            return 0.0;
        case Type::Integer:
            return static_cast<double>(i_);
        case Type::Real:
            return d_;
        case Type::Text: {
            auto number = leadingNumber(s_);
            return number ? number->value : 0.0;
        }
    }
    return 0.0;
}

std::string Value::toText() const {
    switch (type_) {
        case Type::Null:
            return "";
        case Type::Integer:
            return std::to_string(i_);
        case Type::Real: {
            if (d_ == 0.0) return "0";  // also -0
            char buffer[64];
            // Fifteen significant digits in general format: 0.1 prints "0.1" and 1e20 prints
            // "1e+20".
            auto result = std::to_chars(buffer, buffer + sizeof buffer, d_, std::chars_format::general, 15);
            return std::string(buffer, result.ptr);
        }
        case Type::Text:
            return s_;
    }
    return "";
}

bool Value::toBool() const {
    if (type_ == Type::Text) {
        std::string text = trimmed(s_);
        if (equalsNoCase(text, "true")) return true;
        if (equalsNoCase(text, "false")) return false;
    }
    if (type_ == Type::Integer) return i_ != 0;
    return toDouble() != 0.0;
}

bool Value::operator==(const Value& other) const {
    // Types must match, so Integer 1 differs from Real 1.0 and Text "1"; Real compares as double,
    // so 0 equals -0.
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::Null:
            return true;
        case Type::Integer:
            return i_ == other.i_;
        case Type::Real:
            return d_ == other.d_;
        case Type::Text:
            return s_ == other.s_;
    }
    return false;
}

void PrintTo(const Value& value, std::ostream* out) {
    switch (value.type()) {
        case Value::Type::Null:
            *out << "Null";
            break;
        case Value::Type::Integer:
            *out << "Integer(" << value.toText() << ")";
            break;
        case Value::Type::Real:
            *out << "Real(" << value.toText() << ")";
            break;
        case Value::Type::Text:
            *out << "Text(\"" << value.toText() << "\")";
            break;
    }
}

std::string quoteName(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) {
        // Each quote is doubled: a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace db
