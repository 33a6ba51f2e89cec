/*
 * Decodes received protection and control groups into their configuration tables. Every signal
 * group goes through DecodificaSenyales, whose last argument is true for the AND and output groups
 * and false for the event and command-bit groups. Protection inputs first load the model's
 * function list and check each received code against it. Switchgear spreads the flag bits of its
 * one record over the timer rows. Control inputs walk the image kind by kind, and each kind uses
 * up the records of its rows before the next begins.
 */
#include "link/decodificacion_tablas.h"

#include <exception>
#include <memory>
#include <string_view>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/grupos_const.h"
#include "common/rutinas_tablas.h"
#include "language/nombres_generados.h"
#include "link/decodificacion_comun.h"
#include "link/plazas_registros.h"
#include "platform/db.h"

using decodificacion::AnchoRegistro;
using decodificacion::Decodifica;
using decodificacion::DecodificaRegistros;
using decodificacion::DecodificaSenyales;
using decodificacion::FueraDeRango;
using decodificacion::Numero;
using decodificacion::Trozo;

namespace {

// Half of the rows of the switchgear timers, to the nearest whole number with
// a half going to the even one: rows 1..N open, N+1..2N close.
long long MitadRedondeada(long long filas) {
    long long mitad = filas / 2;
    // Only an odd count whose floor is odd moves up: 7 rows give 3.5, rounded to 4, while 5 rows
    // give 2.5, kept at 2.
    if (filas % 2 != 0 && mitad % 2 != 0) ++mitad;
    return mitad;
}

}  // namespace

std::int16_t LeeEventosPROT(const std::string& ruta) {
    return DecodificaSenyales("LeeEventosPROT", "Eventos PROT", ruta, false);
}

std::int16_t LeeANDsPROT(const std::string& ruta) {
    return DecodificaSenyales("LeeANDsPROT", "ANDs PROT", ruta, true);
}

std::int16_t LeeSalidasPROT(const std::string& ruta) {
    return DecodificaSenyales("LeeSalidasPROT", "Salidas PROT", ruta, true);
}

std::int16_t LeeSalidasCTRL(const std::string& ruta) {
    return DecodificaSenyales("LeeSalidasCTRL", "Salidas CTRL", ruta, true);
}

std::int16_t LeeEventosCTRL(const std::string& ruta) {
    return DecodificaSenyales("LeeEventosCTRL", "Eventos CTRL", ruta, false);
}

std::int16_t LeeBitMandoCTRL(const std::string& ruta) {
    return DecodificaSenyales("LeeBitMandoCTRL", "BitMando CTRL", ruta, false);
}

std::int16_t CargaStringEntradas(std::vector<std::string>& funciones) {
    constexpr const char* kNombre = "CargaStringEntradas";
    std::unique_ptr<db::Database> bd;
    try {
        // The model database is only read.
        bd = db::Database::open(common::modelDatabasePath(), db::OpenMode::ReadOnly);
    } catch (const db::Error& fallo) {
        // A model database that cannot be opened is reported here and leaves `funciones`
        // untouched.
        common::reportOpenFailure(kNombre, fallo);
        return 0;
    }
    try {
        std::vector<std::string> lista;
        auto rs = bd->openRecordset("QZ_tarvo Funciones Entradas PROT", db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) lista.push_back(rs->field("Funcion").toText());
        // The list is built apart and moved in only once the whole table has been read, so a
        // failure midway leaves `funciones` as it was.
        funciones = std::move(lista);
        return 1;
    } catch (const std::exception& fallo) {
        bd->close();
        common::reportFailure(kNombre, fallo);
        return 0;
    }
}

std::int16_t LeeEntradasPROT(const std::string& ruta) {
    std::vector<std::string> funciones;
    if (CargaStringEntradas(funciones) == 0) return 0;
    const std::string tabla = "Entradas PROT";
    // It is captured by reference, so it keeps counting across callback calls and numbers the
    // records from 1 in the range message.
    long long registro = 0;
    return DecodificaRegistros(
        "LeeEntradasPROT", tabla, ruta, [&](db::Recordset& rs, std::string_view slice) {
            ++registro;
            // With 12 functions, codes 0 to 11 pass and 12 is reported with 11 as the highest; an
            // empty list reports −1 as the highest.
            const std::int32_t funcion = Numero(slice, 0, 1);
            // A code the model's function list does not have would leave the
            // input with a function nobody can name.
            if (funcion >= static_cast<std::int32_t>(funciones.size()))
                throw FueraDeRango(tabla, registro, funcion, static_cast<long long>(funciones.size()) - 1);
            rs.setField("ValorEntrada", funcion);
            rs.setField("ValorTextoEntrada", funciones[static_cast<std::size_t>(funcion)]);
        });
}

std::int16_t LeeAparamentaCTRL(const std::string& ruta) {
    const std::string tabla = "Aparamenta CTRL";
    return Decodifica("LeeAparamentaCTRL", tabla, ruta, [&](db::Database& bd, std::string_view imagen) {
        std::uint32_t banderas = 0;
        {
            auto aparamenta = AbreEnPlazas(bd, tabla, db::RecordsetType::Dynaset);
            const std::string_view registro = Trozo(imagen, 0, AnchoRegistro(*aparamenta, tabla), tabla);
            aparamenta->edit();
            aparamenta->setField("Codificacion", std::string(registro));
            aparamenta->update();
            // Bit k is item k+1's selected flag, bit k+8 its contact flag and bit k+16 its
            // transition flag, so item 3 reads bits 2, 10 and 18.
            banderas = static_cast<std::uint32_t>(Numero(registro, 0, 4));
        }

        auto tiempos = AbreEnPlazas(bd, "TiempoAperturaCierre CTRL", db::RecordsetType::Dynaset);
        const long long elementos = MitadRedondeada(tiempos->recordCount());
        // EstadoTransicion is optional in that table; without it, bits 16 and up are ignored.
        const bool conTransicion = ExisteCampo("EstadoTransicion", *tiempos);
        // The opening rows first, then the closing rows: both carry the flags.
        for (int pasada = 0; pasada < 2; ++pasada) {
            // The second pass does not rewind but starts where the first stopped, at row N+1. With
            // 5 rows N is 2, so rows 1–4 are written and row 5 is left alone.
            if (pasada == 0) tiempos->moveFirst();
            // The moveNext in the increment also runs for skipped items. This keeps the cursor in
            // step, so the second pass still starts at the closing rows.
            for (long long k = 0; k < elementos; ++k, tiempos->moveNext()) {
                // The record has one bit per item in each byte: items past
                // the eighth keep their flags.
                if (k >= 8) continue;
                tiempos->edit();
                tiempos->setField("AparamentaSeleccionada", (banderas >> k & 1u) != 0);
                tiempos->setField("Contacto", (banderas >> (k + 8) & 1u) != 0);
                if (conTransicion)
                    tiempos->setField("EstadoTransicion", (banderas >> (k + 16) & 1u) != 0 ? 1 : 0);
                tiempos->update();
            }
        }
    });
}

std::int16_t LeeEntradasCTRL(const std::string& ruta) {
    const std::string tabla = "Entradas CTRL";
    return Decodifica("LeeEntradasCTRL", tabla, ruta, [&](db::Database& bd, std::string_view imagen) {
        // The model's count of control inputs is the highest terminal a row may name; 0 means no
        // terminal.
        const long long bornas = NumeroEntidadesGrupo(tabla);
        // Each kind takes as many terminals of the image as the model gives it.
        ExigePlazas(bd, tabla);
        std::string_view resto = imagen;
        for (const TipoPorGrupo& tipo : kTiposEntradaCTRL) {
            // A kind whose group the model lacks takes no part of the image.
            if (!ExisteGrupo(tipo.grupo)) continue;
            auto rs = bd.openRecordset("SELECT Indice, NombreAjuste, TipoEntrada, Codificacion FROM " +
                                           db::quoteName(tabla) + " WHERE TipoEntrada = ?",
                                       db::RecordsetType::Dynaset, {tipo.codigo});
            const std::size_t ancho = AnchoRegistro(*rs, tabla);
            const auto filas = static_cast<std::size_t>(rs->recordCount());
            rs->moveFirst();
            for (std::size_t i = 0; i < filas; ++i, rs->moveNext()) {
                const std::string_view registro = Trozo(resto, i, ancho, tabla);
                const std::int32_t borna = Numero(registro, 0, 1);
                if (borna > bornas) throw FueraDeRango(tabla, rs->field("Indice").toInt(), borna, bornas);
                rs->edit();
                rs->setField("Codificacion", std::string(registro));
                rs->setField("NombreAjuste",
                             borna > 0 ? "EC " + std::to_string(borna) : gDiccionario.Texto(kTextoSinBorna));
                rs->update();
            }
            // With 3 rows of width w, the next kind begins 3w further into the image.
            resto.remove_prefix(filas * ancho);
        }
    });
}
