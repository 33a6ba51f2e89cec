/*
 * Lists the tables and typed fields that each kind of database must have, and turns a
 * db::CheckResult into a dictionary message. unusableFileMessage passes describeProblem's text as
 * the second argument of text 3350.
 */
#include "common/file_checks.h"

#include "common/diccionario.h"

namespace common {

namespace {

constexpr std::int16_t kTextoFicheroInservible = 3350;
// 3351 to 3358: the problems, in the order of db::Problem after None.
constexpr std::int16_t kTextoProblemas = 3351;

using db::FieldClass;

}  // namespace

const std::vector<db::RequiredTable>& configurationTables() {
    // The static list is built on the first call and returned by reference, so every caller shares
    // the one list.
    static const std::vector<db::RequiredTable> tables = {{"Modelo", {{"Modelo", FieldClass::Text}}}};
    return tables;
}

const std::vector<db::RequiredTable>& programDatabaseTables() {
    static const std::vector<db::RequiredTable> tables = {
        {"Idioma", {{"Indice", FieldClass::Number}}},
        {"BitMando CTRL", {{"Indice", FieldClass::Number}}},
        {"CONST-Menu", {{"MenuIndex", FieldClass::Number}, {"CPU", FieldClass::Number}}},
        {"Modelo", {{"Modelo", FieldClass::Text}}},
        {"Varios",
         {{"Subestacion", FieldClass::Text}, {"Linea", FieldClass::Text}, {"Comentarios", FieldClass::Text}}},
    };
    return tables;
}

const std::vector<db::RequiredTable>& modelsListTables() {
    static const std::vector<db::RequiredTable> tables = {
        {"Modelos",
         {{"Indice", FieldClass::Number}, {"Modelo", FieldClass::Text}, {"BaseDatos", FieldClass::Text}}}};
    return tables;
}

std::string describeProblem(const db::CheckResult& result) {
    if (result.ok()) return "";
    // The text number is 3351 plus the problem's enum value minus 1, so enum value 1 gives 3351
    // and enum value 8 gives 3358.
    const auto numero = static_cast<std::int16_t>(kTextoProblemas + static_cast<int>(result.problem) - 1);
    // Each case passes the arguments its text's marks expect: the detail, the table, or the field
    // and then the table.
    switch (result.problem) {
        case db::Problem::Damaged:
            return gDiccionario.Texto(numero, result.detail);
        case db::Problem::MissingTable:
            return gDiccionario.Texto(numero, result.table);
        case db::Problem::MissingField:
        case db::Problem::WrongType:
            return gDiccionario.Texto(numero, result.field, result.table);
        default:
            return gDiccionario.Texto(numero);
    }
}

std::string unusableFileMessage(const std::string& path, const db::CheckResult& result) {
    // The path and the description go through Texto as plain strings, so each is cut when it is
    // longer than a message quotes.
    return gDiccionario.Texto(kTextoFicheroInservible, path, describeProblem(result));
}

}  // namespace common
