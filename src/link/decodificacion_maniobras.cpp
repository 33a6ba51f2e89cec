/*
 * Turns received manoeuvre condition and timer records into fields of their tables. Each table
 * goes through the shared per-record loop of DecodificaRegistros, with a callback that fills one
 * row from one record. Condition tables get four hex fields cut from fixed digit offsets of the
 * record, each with its byte pairs reversed. Timer tables get one unsigned word, written to a
 * field whose name depends on the table. The public readers only choose their own name, the table
 * and that field, and return what the loop returns.
 */
#include "link/decodificacion_maniobras.h"

#include <string_view>

#include "link/codificacion.h"
#include "link/decodificacion_comun.h"
#include "platform/db.h"

using decodificacion::DecodificaRegistros;

namespace {

// A hex number of the record, most significant digit first: the record's
// digits from `desde`, `digitos` of them, with their pairs reversed.
std::string HexDelRegistro(std::string_view registro, std::size_t desde, std::size_t digitos) {
    return InvierteBytesHex(std::string(registro.substr(desde, digitos)));
}

// The offsets count hex digits, two per byte. Digits 0–15, 16–19, 20–35 and 36–39 cover the 40
// digits of a 20-byte record, so state-mask digits "3412" are stored as "1234".
std::int16_t DecodificaCondicion(const char* decodificador, const char* tabla, const std::string& ruta) {
    return DecodificaRegistros(decodificador, tabla, ruta, [](db::Recordset& rs, std::string_view registro) {
        rs.setField("MascaraBitMando", HexDelRegistro(registro, 0, 16));
        rs.setField("MascaraEstado", HexDelRegistro(registro, 16, 4));
        rs.setField("ValorBitMando", HexDelRegistro(registro, 20, 16));
        rs.setField("ValorEstado", HexDelRegistro(registro, 36, 4));
    });
}

std::int16_t DecodificaTemporizador(const char* decodificador, const char* tabla, const char* campo,
                                    const std::string& ruta) {
    // `campo` is captured by value, and every caller passes a string literal, so the pointer is
    // still valid on each call of the callback.
    return DecodificaRegistros(decodificador, tabla, ruta,
                               [campo](db::Recordset& rs, std::string_view registro) {
                                   // Unsigned: "FFFF" is 65535, never -1.
                                   rs.setField(campo, static_cast<int>(decodificacion::Palabra(registro, 0)));
                               });
}

}  // namespace

std::int16_t LeeActuacionCTRL(const std::string& ruta) {
    return DecodificaCondicion("LeeActuacionCTRL", "Actuacion CTRL", ruta);
}

std::int16_t LeeFalloCTRL(const std::string& ruta) {
    return DecodificaCondicion("LeeFalloCTRL", "Fallo CTRL", ruta);
}

std::int16_t LeeExitoCTRL(const std::string& ruta) {
    return DecodificaCondicion("LeeExitoCTRL", "Exito CTRL", ruta);
}

std::int16_t LeeEsperaConfirmacionCTRL(const std::string& ruta) {
    return DecodificaTemporizador("LeeEsperaConfirmacionCTRL", "EsperaConfirmacion CTRL", "Tiempo", ruta);
}

std::int16_t LeeTiempoPrevioCTRL(const std::string& ruta) {
    return DecodificaTemporizador("LeeTiempoPrevioCTRL", "TiempoPrevio CTRL", "TiempoActuacion", ruta);
}

std::int16_t LeeTiempoSalidaCTRL(const std::string& ruta) {
    return DecodificaTemporizador("LeeTiempoSalidaCTRL", "TiempoSalida CTRL", "TiempoSalida", ruta);
}

std::int16_t LeeTiempoFalloCTRL(const std::string& ruta) {
    return DecodificaTemporizador("LeeTiempoFalloCTRL", "TiempoFallo CTRL", "TiempoFallo", ruta);
}

std::int16_t LeeTiempoEntradasCTRL(const std::string& ruta) {
    return DecodificaTemporizador("LeeTiempoEntradasCTRL", "TiempoEntradas CTRL",
                                  "TemporizadorEntradaControl", ruta);
}

std::int16_t LeeTiempoAperturaCierreCTRL(const std::string& ruta) {
    return DecodificaTemporizador("LeeTiempoAperturaCierreCTRL", "TiempoAperturaCierre CTRL", "Temporizador",
                                  ruta);
}
