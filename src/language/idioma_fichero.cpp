#include "language/idioma_fichero.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/ficheros_temporales.h"
#include "common/grupos_const.h"
#include "language/nombres_generados.h"
#include "platform/db.h"

namespace {

// The group tables whose rows carry a default name per language, in the
// order they are renamed.
const char* const kTablasConNombres[] = {
    "Entradas PROT",           "Eventos PROT", "Salidas PROT", "Eventos COMU",        "BitMando CTRL",
    "EsperaConfirmacion CTRL", "Eventos CTRL", "Salidas CTRL", "TiempoEntradas CTRL", "TiempoPrevio CTRL",
    "EntradasPulsos CTRL",     "ANDs PROT",    "LEDs COMU",
};

// Languages and the current one, checked once.
struct Idiomas {
    std::size_t cuantos = 0;
    std::size_t actual = 0;
};

Idiomas LeeIdiomas() {
    Idiomas idiomas;
    idiomas.cuantos = std::min(gNombresIdiomas.size(), gSufijosIdiomas.size());
    idiomas.actual = gIdioma;
    if (idiomas.actual >= idiomas.cuantos)
        throw db::Error(db::ErrorKind::General,
                        "The current language " + std::to_string(gIdioma) + " has no texts loaded.");
    return idiomas;
}

// The name compared, or nothing for an empty (Null) name, which never
// matches.
std::optional<std::string> NombreRecortado(const db::Value& nombre) {
    if (nombre.isNull()) return std::nullopt;
    return common::trimBlanks(nombre.toText());
}

void RenombraPorDefecto(db::Database& configuracion, db::Database& programa, const std::string& tabla,
                        const Idiomas& idiomas) {
    // Only the names are read: the configuration's in its own column, the
    // blank table's in every language.
    const std::string nombreTabla = db::quoteName(tabla);
    const auto fichero =
        configuracion.rows("SELECT rowid, NombreAjuste FROM " + nombreTabla + " ORDER BY rowid");
    std::string columnas;
    for (std::size_t j = 0; j < idiomas.cuantos; ++j)
        columnas += (j == 0 ? "" : ", ") + db::quoteName("NombreAjuste" + gSufijosIdiomas[j]);
    // Row k of the configuration is row k of the blank table: the
    // configuration was cut from it by dropping its last rows.
    const auto blanca =
        programa.rows("SELECT " + columnas + " FROM " + nombreTabla + " ORDER BY rowid LIMIT ?",
                      {db::Value(static_cast<long long>(fichero.size()))});
    for (std::size_t k = 0; k < fichero.size(); ++k) {
        const std::optional<std::string> nombre = NombreRecortado(fichero[k][1]);
        if (!nombre) continue;
        const std::vector<db::Value>& porDefecto = common::rowAt(blanca, k);
        for (std::size_t j = 0; j < idiomas.cuantos; ++j) {
            if (j == idiomas.actual) continue;
            const std::optional<std::string> otro = NombreRecortado(porDefecto[j]);
            if (!otro || *otro != *nombre) continue;
            configuracion.execute("UPDATE " + nombreTabla + " SET NombreAjuste = ? WHERE rowid = ?",
                                  {porDefecto[idiomas.actual], fichero[k][0]});
            break;
        }
    }
}

void RenombraEntradasSinBorna(db::Database& configuracion) {
    const auto entradas =
        configuracion.rows("SELECT rowid, Codificacion, NombreAjuste FROM \"Entradas CTRL\" ORDER BY rowid");
    const std::string sinBorna = gDiccionario.Texto(kTextoSinBorna);
    for (const auto& entrada : entradas) {
        if (common::trimBlanks(entrada[1].toText()) != "00") continue;
        // A name that is the text already needs no writing.
        if (!entrada[2].isNull() && entrada[2].toText() == sinBorna) continue;
        configuracion.execute("UPDATE \"Entradas CTRL\" SET NombreAjuste = ? WHERE rowid = ?",
                              {db::Value(sinBorna), entrada[0]});
    }
}

// The switchgear word of every language, followed by a blank: the
// dictionary row of text 1914, found by its number.
std::vector<std::string> PalabrasAparamenta(db::Database& programa, const Idiomas& idiomas) {
    auto fila = programa.openRecordset("SELECT * FROM Idioma WHERE Indice = ?", db::RecordsetType::Snapshot,
                                       {db::Value(kTextoAparamenta)});
    if (fila->recordCount() == 0)
        throw db::Error(db::ErrorKind::General,
                        "The dictionary has no text " + std::to_string(kTextoAparamenta) + ".");
    std::vector<std::string> palabras;
    for (std::size_t i = 0; i < idiomas.cuantos; ++i)
        palabras.push_back(fila->field(static_cast<int>(i) + 1).toText() + " ");
    return palabras;
}

void RenombraTemporizadoresAparamenta(db::Database& configuracion, db::Database& programa,
                                      const Idiomas& idiomas) {
    const auto tiempos =
        configuracion.rows("SELECT rowid, NombreAjuste FROM \"TiempoAperturaCierre CTRL\" ORDER BY rowid");
    // A model without switchgear leaves the table empty: nothing to rename.
    if (tiempos.empty()) return;
    const std::vector<std::string> palabras = PalabrasAparamenta(programa, idiomas);

    // Item k's name in the word of another language becomes its name in the
    // current one; a fixed name, or a number that is not the row's place in
    // its half, stays. The rows are taken in stored order, one per call.
    std::size_t siguiente = 0;
    auto renombra = [&](long long k) {
        const std::vector<db::Value>& fila = common::rowAt(tiempos, siguiente++);
        const std::optional<std::string> nombre = NombreRecortado(fila[1]);
        if (!nombre) return;
        for (std::size_t j = 0; j < idiomas.cuantos; ++j) {
            if (j == idiomas.actual || common::trimBlanks(palabras[j] + std::to_string(k)) != *nombre)
                continue;
            configuracion.execute("UPDATE \"TiempoAperturaCierre CTRL\" SET NombreAjuste = ? WHERE rowid = ?",
                                  {db::Value(palabras[idiomas.actual] + std::to_string(k)), fila[0]});
            return;
        }
    };
    // N opening rows, then N closing rows.
    const auto ultimo =
        static_cast<long long>(std::nearbyint(static_cast<double>(tiempos.size()) / 2.0 - 1.0));
    for (long long k = 0; k <= ultimo; ++k) renombra(k);
    for (long long k = 0; k <= ultimo; ++k) renombra(k);
}

}  // namespace

bool PonIdiomaFichero(const std::string& ruta) {
    std::unique_ptr<db::Database> programa;
    std::unique_ptr<db::Database> configuracion;
    try {
        // The program database is only read.
        programa = db::Database::open(gFicheroPrograma, db::OpenMode::ReadOnly);
        configuracion = db::Database::open(ruta, db::OpenMode::Shared);
        SinEsperasDeDisco(*configuracion);
    } catch (const db::Error& error) {
        if (programa) programa->close();
        common::reportOpenFailure("PonIdiomaFichero", error);
        return false;
    }
    try {
        const Idiomas idiomas = LeeIdiomas();
        db::Database::Transaction cambios(*configuracion);
        for (const char* tabla : kTablasConNombres)
            if (ExisteGrupo(tabla)) RenombraPorDefecto(*configuracion, *programa, tabla, idiomas);
        if (ExisteGrupo("Entradas CTRL")) RenombraEntradasSinBorna(*configuracion);
        if (ExisteGrupo("TiempoAperturaCierre CTRL"))
            RenombraTemporizadoresAparamenta(*configuracion, *programa, idiomas);
        cambios.commit();
        configuracion->close();
        programa->close();
        return true;
    } catch (const std::exception& error) {
        configuracion->close();
        programa->close();
        common::reportFailure("PonIdiomaFichero", error);
        return false;
    }
}
