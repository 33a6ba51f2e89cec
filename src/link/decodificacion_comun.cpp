/*
 * Shared helpers for decoders of received settings groups. Numero and Palabra read numbers out of
 * one record's hex slice, and AnchoRegistro and Trozo cut the received image into per-record
 * slices. Decodifica and DecodificaImagen open the configuration, run a body inside one
 * transaction, commit or roll back, and report failures. DecodificaRegistros builds the per-record
 * edit loop on that frame, and DecodificaSenyales builds the mask/group/value layout on that loop.
 */
#include "link/decodificacion_comun.h"

#include <exception>
#include <memory>
#include <optional>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/ficheros_temporales.h"
#include "link/codificacion.h"
#include "link/comunicaciones_recibir.h"
#include "link/plazas_registros.h"

namespace {

// Dictionary texts.
constexpr std::int16_t kTextoSinAncho = 3150;
constexpr std::int16_t kTextoImagenCorta = 3151;
constexpr std::int16_t kTextoFueraDeRango = 3152;

}  // namespace

void EscribeBitsCampos(std::int16_t tipo, std::uint16_t palabra, db::Recordset& rs) {
    const std::string prefijo = tipo == 1 ? "Mascara" : "Valor";
    // Bit k goes to field k+1: for example, palabra 0x0005 sets Mascara1 and Mascara3 true and the
    // other fourteen false.
    for (int k = 0; k < 16; ++k) rs.setField(prefijo + std::to_string(k + 1), (palabra >> k & 1u) != 0);
}

namespace decodificacion {

std::int32_t Numero(std::string_view registro, int offset, int bytes) {
    const std::optional<std::uint64_t> valor = codificacion::readField(registro, offset, bytes);
    if (!valor)
        throw db::Error(db::ErrorKind::General, "The received record " + std::string(registro) +
                                                    " holds no number at byte " + std::to_string(offset) +
                                                    ".");
    // The raw value is sign-extended by width: 2 bytes 0xFFFF gives -1, 4 bytes 0xFFFFFFFF gives
    // -1, and one byte 0xFF stays 255.
    switch (bytes) {
        case 2:
            return static_cast<std::int16_t>(static_cast<std::uint16_t>(*valor));
        case 4:
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(*valor));
        default:
            return static_cast<std::int32_t>(*valor);
    }
}

std::uint16_t Palabra(std::string_view registro, int offset) {
    // Going back from int16 to uint16 restores the bit pattern, so -1 becomes 0xFFFF again.
    return static_cast<std::uint16_t>(Numero(registro, offset, 2));
}

std::size_t AnchoRegistro(const db::Recordset& rs, const std::string& tabla) {
    const std::string codificacion = common::textField(rs.field("Codificacion"), "Codificacion");
    const std::optional<int> bytes = codificacion::recordBytes(tabla);
    // Two hex digits make one byte, so the width must be even; when the table's byte count is
    // known it must match exactly, e.g. 6 bytes means 12 digits.
    const bool valido = !codificacion.empty() && codificacion.size() % 2 == 0 &&
                        (!bytes || codificacion.size() == 2 * static_cast<std::size_t>(*bytes));
    if (!valido) throw db::Error(db::ErrorKind::General, gDiccionario.Texto(kTextoSinAncho, tabla));
    return codificacion.size();
}

std::string_view Trozo(std::string_view imagen, std::size_t registro, std::size_t ancho,
                       const std::string& tabla) {
    const std::size_t desde = registro * ancho;
    // With ancho 12 and registro 3, desde is 36, so the image needs at least 48 digits.
    if (desde + ancho > imagen.size())
        throw db::Error(db::ErrorKind::General, gDiccionario.Texto(kTextoImagenCorta, tabla));
    return imagen.substr(desde, ancho);
}

// This only builds the error; the caller throws it, which rolls back the decoder's transaction.
db::Error FueraDeRango(const std::string& tabla, long long registro, long long valor, long long maximo) {
    return db::Error(db::ErrorKind::Overflow,
                     gDiccionario.Texto(kTextoFueraDeRango, valor, registro, tabla, maximo));
}

std::int16_t Decodifica(const char* nombre, const std::string& tabla, const std::string& ruta,
                        const CuerpoDecodificador& cuerpo) {
    std::string imagen;
    // A failed group read returns 0 before any database is opened.
    if (LeeGrupo(tabla, imagen) == 0) return 0;
    return DecodificaImagen(nombre, imagen, ruta, cuerpo);
}

std::int16_t DecodificaImagen(const char* nombre, const std::string& imagen, const std::string& ruta,
                              const CuerpoDecodificador& cuerpo) {
    std::unique_ptr<db::Database> bd;
    try {
        bd = db::Database::open(ruta);
        SinEsperasDeDisco(*bd);
    } catch (const db::Error& fallo) {
        common::reportOpenFailure(nombre, fallo);
        // The open failed, so no transaction exists yet and nothing in the file has changed.
        return 0;
    }
    try {
        db::Database::Transaction cambios(*bd);
        cuerpo(*bd, imagen);
        cambios.commit();
        bd->close();
        return 1;
    } catch (const std::exception& fallo) {
        // The transaction has been undone; the file is closed before the box.
        bd->close();
        common::reportFailure(nombre, fallo);
        return 0;
    }
}

std::int16_t DecodificaRegistros(const char* nombre, const std::string& tabla, const std::string& ruta,
                                 const EscribeRegistro& escribe) {
    return Decodifica(nombre, tabla, ruta, [&](db::Database& bd, std::string_view imagen) {
        auto rs = AbreEnPlazas(bd, tabla, db::RecordsetType::Dynaset);
        const std::size_t ancho = AnchoRegistro(*rs, tabla);
        // The loop counts records rather than testing eof, so slice i always goes to the i-th
        // record in place order. A short image makes Trozo throw, and that undoes the records
        // already edited.
        const auto registros = static_cast<std::size_t>(rs->recordCount());
        rs->moveFirst();
        for (std::size_t i = 0; i < registros; ++i, rs->moveNext()) {
            const std::string_view registro = Trozo(imagen, i, ancho, tabla);
            rs->edit();
            escribe(*rs, registro);
            // This is written after escribe, so the received slice is what stays as Codificacion.
            rs->setField("Codificacion", std::string(registro));
            rs->update();
        }
    });
}

std::int16_t DecodificaSenyales(const char* nombre, const std::string& tabla, const std::string& ruta,
                                bool conValores) {
    return DecodificaRegistros(nombre, tabla, ruta,
                               [conValores](db::Recordset& rs, std::string_view registro) {
                                   EscribeBitsCampos(1, Palabra(registro, 0), rs);
                                   // The group is read signed through Numero, so a stored 0xFFFF
                                   // becomes -1.
                                   rs.setField(gCampoGrupoSenyales, Numero(registro, 2, 2));
                                   if (conValores) EscribeBitsCampos(2, Palabra(registro, 4), rs);
                               });
}

}  // namespace decodificacion
