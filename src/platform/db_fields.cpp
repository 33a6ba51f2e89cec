// Field types in the schema: the declared type a field gets, how a declared
// type reads back, and the rules a value meets before it is stored.
#include "platform/db.h"
#include "platform/db_internal.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace db::detail {

namespace {

constexpr std::string_view kAllowZeroLengthWord = "ALLOWZEROLENGTH";
constexpr int kMaxTextSize = 255;

// Characters, not bytes, of a UTF-8 text: what a text field's size counts.
std::size_t characterCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

// Maps a field's type to the text written in CREATE TABLE, which fieldRule reads back. A Text
// field of size 0 or less gets the 255 maximum, and a larger size fails. For example, size 50 with
// allowZeroLength set gives "ALLOWZEROLENGTH VARCHAR(50) COLLATE NOCASE". The mark goes in front
// of the type words, where fieldRule looks for it as a word of its own.
std::string declaredType(const FieldDef& field) {
    std::string type;
    switch (field.type) {
        case FieldType::Boolean:
            return "BOOLEAN";
        case FieldType::Byte:
            return "TINYINT";
        case FieldType::Integer:
            return "SMALLINT";
        case FieldType::Long:
            return "INTEGER";
        case FieldType::Single:
            return "REAL";
        case FieldType::Double:
            return "DOUBLE";
        case FieldType::Currency:
            return "CURRENCY";
        case FieldType::Date:
            return "DATETIME";
        case FieldType::Text: {
            int size = field.size <= 0 ? kMaxTextSize : field.size;
            if (size > kMaxTextSize)
                fail(ErrorKind::General, "The text field '" + field.name + "' is longer than " +
                                             std::to_string(kMaxTextSize) + " characters.");
            type = "VARCHAR(" + std::to_string(size) + ")";
            break;
        }
        case FieldType::Memo:
            type = "TEXT";
            break;
    }
    // Only Text and Memo break out of the switch, so only they can carry the zero-length mark and
    // the NOCASE collation.
    if (field.allowZeroLength) type = std::string(kAllowZeroLengthWord) + " " + type;
    return type + " COLLATE NOCASE";
}

bool isTextType(FieldType type) {
    return type == FieldType::Text || type == FieldType::Memo;
}
// Reads a declared type back into a FieldRule, ignoring case. The number after "(" is the size,
// and everything from "(" on is dropped. The remaining blank-separated words are joined by single
// spaces, leaving out ALLOWZEROLENGTH. For example, "allowzerolength varchar(50)" gives base
// "VARCHAR", size 50 and allowZeroLength set.
FieldRule fieldRule(const std::string& name, const std::string& declared) {
    FieldRule rule;
    rule.def.name = name;
    std::string upper = upperText(declared);
    std::optional<int> size;
    std::size_t paren = upper.find('(');
    if (paren != std::string::npos) {
        auto number = leadingNumber(std::string_view(upper).substr(paren + 1));
        if (number) size = static_cast<int>(number->value);
        upper = upper.substr(0, paren);
    }
    // The declared type's words, without the zero-length mark.
    std::string base;
    std::size_t i = 0;
    while (i < upper.size()) {
        while (i < upper.size() && isBlank(upper[i])) ++i;
        std::size_t start = i;
        while (i < upper.size() && !isBlank(upper[i])) ++i;
        std::string word = upper.substr(start, i - start);
        // An empty word appears only when blanks run to the end of the text; i is then at the end
        // and the loop stops.
        if (word.empty()) continue;
        if (word == kAllowZeroLengthWord) {
            rule.def.allowZeroLength = true;
            continue;
        }
        // Joining with one space lets "DOUBLE   PRECISION" match the two-word entry of the table.
        base += (base.empty() ? "" : " ") + word;
    }

    struct Known {
        const char* name;
        FieldType type;
        int size;
    };
    static const Known kKnown[] = {
        {"BOOLEAN", FieldType::Boolean, 1},
        {"BOOL", FieldType::Boolean, 1},
        {"BIT", FieldType::Boolean, 1},
        {"YESNO", FieldType::Boolean, 1},
        {"TINYINT", FieldType::Byte, 1},
        {"BYTE", FieldType::Byte, 1},
        {"SMALLINT", FieldType::Integer, 2},
        {"SHORT", FieldType::Integer, 2},
        {"INTEGER", FieldType::Long, 4},
        {"INT", FieldType::Long, 4},
        {"LONG", FieldType::Long, 4},
        {"COUNTER", FieldType::Long, 4},
        {"REAL", FieldType::Single, 4},
        {"SINGLE", FieldType::Single, 4},
        {"DOUBLE", FieldType::Double, 8},
        {"DOUBLE PRECISION", FieldType::Double, 8},
        {"FLOAT", FieldType::Double, 8},
        {"CURRENCY", FieldType::Currency, 8},
        {"MONEY", FieldType::Currency, 8},
        {"DATETIME", FieldType::Date, 8},
        {"DATE", FieldType::Date, 8},
        {"VARCHAR", FieldType::Text, kMaxTextSize},
        {"CHAR", FieldType::Text, kMaxTextSize},
        {"CHARACTER", FieldType::Text, kMaxTextSize},
        {"NVARCHAR", FieldType::Text, kMaxTextSize},
        {"NCHAR", FieldType::Text, kMaxTextSize},
        {"LONGTEXT", FieldType::Memo, 0},
        {"CLOB", FieldType::Memo, 0},
    };
    // Only a Text entry takes the size read from the parentheses; every other type keeps the
    // table's size, so "INTEGER(10)" still has size 4.
    for (const Known& known : kKnown) {
        if (base == known.name) {
            rule.known = true;
            rule.def.type = known.type;
            rule.def.size = known.type == FieldType::Text && size ? *size : known.size;
        }
    }
    // TEXT is checked apart from the table because the parentheses decide its type: "TEXT(40)" is
    // Text of size 40, and plain "TEXT" is Memo of size 0.
    if (base == "TEXT") {  // TEXT(n) is a text field, plain TEXT a memo
        rule.known = true;
        rule.def.type = size ? FieldType::Text : FieldType::Memo;
        rule.def.size = size ? *size : 0;
    }
    // An unrecognised type stays known == false, so valueForField passes its values through
    // unchecked. An empty declared type, or one naming BLOB, lands here as Memo.
    if (!rule.known) {
        // SQLite's own affinity rules decide what the column holds.
        if (base.find("INT") != std::string::npos) {
            rule.def.type = FieldType::Long;
            rule.def.size = 4;
        } else if (base.find("CHAR") != std::string::npos || base.find("CLOB") != std::string::npos ||
                   base.find("TEXT") != std::string::npos || base.find("BLOB") != std::string::npos ||
                   base.empty()) {
            rule.def.type = FieldType::Memo;
            rule.def.size = 0;
            rule.def.allowZeroLength = true;
        } else {
            rule.def.type = FieldType::Double;
            rule.def.size = 8;
        }
    }
    // The zero-length flag has meaning only for text, so "ALLOWZEROLENGTH INTEGER" reads back as
    // Long with the flag cleared.
    if (!isTextType(rule.def.type)) rule.def.allowZeroLength = false;
    return rule;
}

// Checks and converts a value before it is written to a recognised field. Nulls and values for
// unknown fields are returned as they are. Errors are thrown through fail with the kinds General,
// Overflow or ZeroLength.
Value valueForField(const FieldRule& rule, const Value& value) {
    if (!rule.known || value.isNull()) return value;
    const FieldDef& field = rule.def;
    // Non-text values are passed on as they are. A text value must be one number in its whole
    // length, or the write fails. A whole number becomes an integer Value and anything else a
    // real, so "12" becomes 12 and "1.5e2" becomes 150.0.
    auto number = [&]() -> Value {
        if (value.type() != Value::Type::Text) return value;
        auto parsed = wholeTextNumber(value.toText());
        if (!parsed)
            fail(ErrorKind::General, "Data type conversion error: '" + value.toText() +
                                         "' is not a number (field '" + field.name + "').");
        return parsed->isWhole ? Value(parsed->whole) : Value(parsed->value);
    };
    auto overflow = [&]() {
        fail(ErrorKind::Overflow,
             "Overflow: the value " + value.toText() + " does not fit in the field '" + field.name + "'.");
    };
    switch (field.type) {
        case FieldType::Boolean: {
            // Text is trimmed and compared without case to true/yes and false/no. Any other text
            // must be a number, whose truth value is stored, so " YES " gives true and "0" gives
            // false.
            if (value.type() == Value::Type::Text) {
                std::string text = trimmed(value.toText());
                if (equalsNoCase(text, "true") || equalsNoCase(text, "yes")) return Value(true);
                if (equalsNoCase(text, "false") || equalsNoCase(text, "no")) return Value(false);
            }
            return Value(number().toBool());
        }
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long: {
            Value numeric = number();
            // A real beyond 9.0e18 is refused before toInt, keeping the conversion inside the long
            // long range (about 9.22e18).
            if (numeric.type() == Value::Type::Real && std::fabs(numeric.toDouble()) > 9.0e18) overflow();
            long long whole = numeric.toInt();
            // The ranges are Byte 0..255, Integer -32768..32767 and Long the int range. For
            // example, 300 into a Byte field, or 40000 into an Integer field, fails with Overflow.
            long long low = field.type == FieldType::Byte      ? 0
                            : field.type == FieldType::Integer ? -32768
                                                               : INT_MIN;
            long long high = field.type == FieldType::Byte      ? 255
                             : field.type == FieldType::Integer ? 32767
                                                                : INT_MAX;
            if (whole < low || whole > high) overflow();
            return Value(whole);
        }
        case FieldType::Single: {
            Value numeric = number();
            // Only the magnitude is checked against the float range; the value is returned as the
            // double it already is.
            if (std::fabs(numeric.toDouble()) > FLT_MAX) overflow();
            return numeric;
        }
        case FieldType::Double:
        case FieldType::Currency:
            return number();
        case FieldType::Date:
            // Dates are stored as given, text included, with no check.
            return value;
        case FieldType::Text:
        case FieldType::Memo: {
            std::string text = value.toText();
            // An empty text is refused unless the field allows zero length. Non-text values are
            // checked after toText, so their text form is what gets measured.
            if (text.empty() && !field.allowZeroLength)
                fail(ErrorKind::ZeroLength, "The field '" + field.name + "' cannot be a zero-length string.");
            // Memo fields and Text fields of size 0 have no length limit. The count is of
            // characters, so "é" (two UTF-8 bytes) counts as one.
            if (field.type == FieldType::Text && field.size > 0 &&
                characterCount(text) > static_cast<std::size_t>(field.size))
                fail(ErrorKind::Overflow, "The text is too long for the field '" + field.name +
                                              "' (at most " + std::to_string(field.size) + " characters).");
            return Value(text);
        }
    }
    // Reached only for a FieldType value outside the switch's cases.
    return value;
}

}  // namespace db::detail
