/*
 * Builds and shows the database failure messages of the configuration routines, and checks single
 * cells before their values are used. openFailureText and failureText compose the text,
 * withProcedure adds the procedure prefix in debug mode, and the report functions hand the text to
 * showFailureText. The cell checks throw db::Error, so a caller that catches std::exception can
 * pass the failure to reportFailure with the field named.
 */
#include "common/errores_bd.h"

#include <limits>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "platform/ui.h"

namespace common {

namespace {

constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoErrorBaseDatos = 529;

std::string withProcedure(const std::string& procedure, const std::string& text) {
    // The carriage return puts the message on the line after the procedure name.
    return (gDepuracion ? "MODULO " + procedure + "()\r" : "") + text;
}

}  // namespace

std::string openFailureText(const std::string& procedure, const db::Error& error) {
    return withProcedure(procedure, gDiccionario.Texto(kTextoErrorBaseDatos) + " " +
                                        std::to_string(error.number()) + "." + error.description());
}

std::string failureText(const std::string& procedure, const std::exception& error) {
    // A db::Error keeps its own number; any other exception gets the number of
    // db::ErrorKind::General.
    if (const auto* database = dynamic_cast<const db::Error*>(&error))
        return withProcedure(procedure,
                             database->description() + " (" + std::to_string(database->number()) + ")");
    return withProcedure(procedure, std::string(error.what()) + " (" +
                                        std::to_string(static_cast<int>(db::ErrorKind::General)) + ")");
}

void showFailureText(const std::string& text) {
    // The pointer goes back to the default before the box, whatever the caller had set it to.
    ui::current().setPointer(ui::Pointer::Default);
    ui::message(text, ui::Buttons::Ok, ui::Icon::Critical, gDiccionario.Texto(kTextoTitulo));
}

void reportOpenFailure(const std::string& procedure, const db::Error& error) {
    showFailureText(openFailureText(procedure, error));
}

void reportFailure(const std::string& procedure, const std::exception& error) {
    showFailureText(failureText(procedure, error));
}

std::string trimBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    // Since a non-blank exists, find_last_not_of finds one at or after first: for "  ab " first is
    // 2, last is 3, and the length is 2.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

namespace {

long long WholeField(const db::Value& value, const std::string& field, long long low, long long high) {
    if (value.isNull())
        throw db::Error(db::ErrorKind::General, "Invalid use of Null: the field '" + field + "' is empty.");
    long long number = 0;
    if (value.type() == db::Value::Type::Text) {
        // Only a text that is a number as a whole; "12abc" is no number here.
        const std::string text = trimBlanks(value.toText());
        std::size_t used = 0;
        try {
            // stoll stops at the first character that cannot be part of the number, so "12abc"
            // leaves used at 2, short of the size. No digits or a value beyond long long throws,
            // and used = 0 turns that into the same type mismatch.
            number = std::stoll(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (text.empty() || used != text.size())
            throw db::Error(db::ErrorKind::General,
                            "Type mismatch: the field '" + field + "' holds '" + text + "', not a number.");
    } else {
        number = value.toInt();
    }
    // The range is checked on the long long before the caller narrows it, so 40000 in an int16
    // field is an Overflow rather than a wrapped value.
    if (number < low || number > high)
        throw db::Error(db::ErrorKind::Overflow,
                        "Overflow: the field '" + field + "' holds " + value.toText() + ".");
    return number;
}

}  // namespace

std::int16_t int16Field(const db::Value& value, const std::string& field) {
    return static_cast<std::int16_t>(WholeField(value, field, std::numeric_limits<std::int16_t>::min(),
                                                std::numeric_limits<std::int16_t>::max()));
}

std::int32_t int32Field(const db::Value& value, const std::string& field) {
    return static_cast<std::int32_t>(WholeField(value, field, std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max()));
}

const std::vector<db::Value>& rowAt(const std::vector<std::vector<db::Value>>& rows, std::size_t index) {
    if (index >= rows.size()) noCurrentRecord();
    return rows[index];
}

void noCurrentRecord() {
    throw db::Error(db::ErrorKind::NoCurrentRecord, "No current record.");
}

std::string textField(const db::Value& value, const std::string& field) {
    if (value.isNull())
        throw db::Error(db::ErrorKind::General, "Invalid use of Null: the field '" + field + "' is empty.");
    return value.toText();
}

std::string modelDatabasePath() {
    return gDirModelos + gBaseDatosModelo;
}

}  // namespace common
