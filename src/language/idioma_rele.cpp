#include "language/idioma_rele.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/definiciones.h"
#include "common/errores_bd.h"
#include "common/rutinas_tablas.h"
#include "common/utf8.h"
#include "platform/db.h"

namespace {

constexpr std::size_t kLetrasComparadas = 4;

// Lower case for the letters language names are written in: ASCII and the
// Latin-1 letters ("Español", "Français", "Ελληνικά" would need more).
char32_t Minuscula(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    return c;
}

std::u32string EnMinusculas(std::u32string texto) {
    for (char32_t& c : texto) c = Minuscula(c);
    return texto;
}

// Field Idioma of the table's first row; "" when it cannot be read.
std::string IdiomaDelModelo(db::Database& modelo) {
    try {
        auto tabla = modelo.openRecordset("QZ_tarvo IdiomaRele", db::RecordsetType::Snapshot);
        tabla->moveFirst();
        return tabla->field("Idioma").toText();
    } catch (const std::exception&) {
        // A model that says nothing readable leaves the first language.
        return "";
    }
}

}  // namespace

void LeeIdiomaRele() {
    std::unique_ptr<db::Database> modelo;
    try {
        modelo = db::Database::open(common::modelDatabasePath(), db::OpenMode::ReadOnly);
    } catch (const db::Error&) {
        // ExisteTabla below reports the missing database.
    }
    gIdiomaRele = 0;
    if (!ExisteTabla("QZ_tarvo IdiomaRele", modelo.get())) return;

    std::u32string buscado = EnMinusculas(Caracteres(IdiomaDelModelo(*modelo)));
    if (buscado.size() > kLetrasComparadas) buscado.resize(kLetrasComparadas);
    for (std::size_t i = 0; i < gNombresIdiomas.size(); ++i) {
        if (EnMinusculas(Caracteres(gNombresIdiomas[i])).find(buscado) != std::u32string::npos) {
            gIdiomaRele = static_cast<std::uint8_t>(i);
            return;
        }
    }
}
