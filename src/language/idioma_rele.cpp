#include "language/idioma_rele.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/definiciones.h"
#include "common/errores_bd.h"
#include "common/rutinas_tablas.h"
#include "platform/db.h"

namespace {

constexpr std::size_t kLetrasComparadas = 4;

// The characters of a UTF-8 text, as code points; a byte that starts no
// well-formed sequence stands for itself.
std::vector<char32_t> Caracteres(const std::string& texto) {
    std::vector<char32_t> caracteres;
    for (std::size_t i = 0; i < texto.size();) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(texto[k]); };
        const unsigned char primero = byte(i);
        std::size_t largo = primero >= 0xF0 ? 4 : primero >= 0xE0 ? 3 : primero >= 0xC2 ? 2 : 1;
        char32_t valor = largo == 4   ? primero & 0x07u
                         : largo == 3 ? primero & 0x0Fu
                         : largo == 2 ? primero & 0x1Fu
                                      : primero;
        bool bien = i + largo <= texto.size() && primero < 0xF5;
        for (std::size_t k = 1; bien && k < largo; ++k) {
            bien = (byte(i + k) & 0xC0u) == 0x80u;
            valor = (valor << 6) | (byte(i + k) & 0x3Fu);
        }
        if (!bien) {
            largo = 1;
            valor = primero;
        }
        caracteres.push_back(valor);
        i += largo;
    }
    return caracteres;
}

// Lower case for the letters language names are written in: ASCII and the
// Latin-1 letters ("Español", "Français", "Ελληνικά" would need more).
char32_t Minuscula(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    return c;
}

std::vector<char32_t> EnMinusculas(std::vector<char32_t> texto) {
    for (char32_t& c : texto) c = Minuscula(c);
    return texto;
}

bool Contiene(const std::vector<char32_t>& texto, const std::vector<char32_t>& parte) {
    if (parte.empty()) return true;
    for (std::size_t i = 0; i + parte.size() <= texto.size(); ++i)
        if (std::equal(parte.begin(), parte.end(), texto.begin() + static_cast<std::ptrdiff_t>(i)))
            return true;
    return false;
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

    std::vector<char32_t> buscado = EnMinusculas(Caracteres(IdiomaDelModelo(*modelo)));
    if (buscado.size() > kLetrasComparadas) buscado.resize(kLetrasComparadas);
    for (std::size_t i = 0; i < gNombresIdiomas.size(); ++i) {
        if (Contiene(EnMinusculas(Caracteres(gNombresIdiomas[i])), buscado)) {
            gIdiomaRele = static_cast<std::uint8_t>(i);
            return;
        }
    }
}
