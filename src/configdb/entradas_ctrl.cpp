#include "configdb/entradas_ctrl.h"

#include <string>

#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "language/nombres_generados.h"

namespace {

// How many digital inputs of the model have an adjustable timer.
constexpr const char* kAjustables =
    "SELECT Ajustable FROM \"QZ_tarvo Entrada Digital Configurable CTRL\" ORDER BY rowid LIMIT 1";

// A new input, not yet wired to a terminal.
constexpr const char* kAnadeEntrada =
    "INSERT INTO \"Entradas CTRL\" (Indice, NumeroOrden, NombreAjuste, TipoEntrada, Codificacion) "
    "VALUES (?, ?, ?, ?, '00')";

// Rows of a table of the database being prepared, as it stands now.
std::int16_t FilasDeTabla(db::Database& bd, const std::string& tabla) {
    // A missing table fails here as such.
    return static_cast<std::int16_t>(bd.rows("SELECT count(*) FROM " + db::quoteName(tabla))[0][0].toInt());
}

}  // namespace

std::int16_t PreparaEntradasCTRL(const GrupoCONST& grupo, db::Database& bd) {
    try {
        const std::string tabla = common::trimBlanks(grupo.NombreTablaCONST);
        auto siguiente = static_cast<std::int16_t>(FilasDeTabla(bd, "Entradas CTRL") + 1);
        const std::string sinBorna = gDiccionario.Texto(kTextoSinBorna);

        auto anade = [&](std::int16_t numeroOrden, const char* tipo) {
            bd.execute(kAnadeEntrada,
                       {db::Value(siguiente), db::Value(numeroOrden), db::Value(sinBorna), db::Value(tipo)});
            ++siguiente;
        };
        // One input per owner row, numbered from 1.
        auto anadeBloque = [&](std::int16_t cuantas, const char* tipo) {
            for (std::int16_t k = 1; k <= cuantas; ++k) anade(k, tipo);
        };

        if (tabla == "Aparamenta CTRL") {
            // Item k has its opening timer in row k and its closing timer in
            // row N + k: its two inputs point to both, opening first.
            const std::int16_t n = grupo.NumeroEntidades;
            for (std::int16_t k = 1; k <= n; ++k) {
                anade(k, kTipoAparamenta);
                anade(static_cast<std::int16_t>(k + n), kTipoAparamenta);
            }
        } else if (tabla == "TiempoPrevio CTRL") {
            anadeBloque(FilasDeTabla(bd, "TiempoPrevio CTRL"), kTipoOrden);
        } else if (tabla == "TiempoEntradas CTRL") {
            anadeBloque(FilasDeTabla(bd, "TiempoEntradas CTRL"), kTipoDigital);
        } else if (tabla == "EntradasPulsos CTRL") {
            // The model's count, not the table's rows.
            anadeBloque(grupo.NumeroEntidades, kTipoPulsos);
        }
        return 1;
    } catch (const std::exception& error) {
        common::reportFailure("PreparaEntradasCTRL", error);
        return 0;
    }
}

std::int16_t PonEntradasDigitalCfg(db::Database& bd) {
    std::unique_ptr<db::Database> modelo;
    try {
        modelo = db::Database::open(common::modelDatabasePath(), db::OpenMode::ReadOnly);
    } catch (const db::Error& error) {
        common::reportOpenFailure("PonEntradasDigitalCfg", error);
        return 0;
    }
    try {
        // An empty model table fails here.
        const auto configurable = modelo->rows(kAjustables);
        const std::int16_t ajustables = common::int16Field(common::rowAt(configurable, 0)[0], "Ajustable");
        const auto entradas = bd.rows("SELECT rowid FROM \"TiempoEntradas CTRL\" ORDER BY rowid");
        // More adjustable inputs than rows fails at the first missing row.
        for (std::int16_t i = 0; i < ajustables; ++i)
            bd.execute("UPDATE \"TiempoEntradas CTRL\" SET TemporizadorAjustable = ? WHERE rowid = ?",
                       {db::Value(true), common::rowAt(entradas, static_cast<std::size_t>(i))[0]});
        return 1;
    } catch (const std::exception& error) {
        common::reportFailure("PonEntradasDigitalCfg", error);
        return 0;
    }
}
