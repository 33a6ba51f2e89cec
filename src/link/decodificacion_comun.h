// What every decoder of a received settings group shares.
//
// A decoder reads its group from the relay (LeeGrupo) as hex text, 2 digits a
// byte, and cuts it into the records of its table in their places
// (plazas_registros.h: by Indice, after checking that every record has its
// own): record i is the L digits from digit i * L, L being the length of the Codificacion
// the table's first record already holds. Each record gets its decoded fields
// and, as its new Codificacion, its own slice, so that sending the file
// unchanged sends the very bytes received.
//
// Failures: a failed block read returns 0 with no message of its own (the
// link has told the user); a database that does not open shows "MODULO
// <decoder>()" (debug mode), text 529, the number and the description; any
// later failure shows the description and the number. A decoder writes its
// records inside one transaction, so a failed decoder leaves the file as it
// found it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/db.h"

// Sets the sixteen Yes/No fields "Mascara1".."Mascara16" (tipo 1) or
// "Valor1".."Valor16" (any other tipo) of the recordset's current record,
// which is being edited, from bits 0..15 of the word. A missing field is a
// database error for the caller.
void EscribeBitsCampos(std::int16_t tipo, std::uint16_t palabra, db::Recordset& rs);

namespace decodificacion {

// The number a record stores in `bytes` bytes (1, 2 or 4) from byte
// `offset`, lowest byte first: one byte reads 0 to 255, two bytes as a signed
// 16-bit number, four as a signed 32-bit one. The record must hold them.
std::int32_t Numero(std::string_view registro, int offset, int bytes);
// The same two bytes as their 16-bit pattern.
std::uint16_t Palabra(std::string_view registro, int offset);

// Record width of a table in hex digits: the length of the Codificacion of
// the recordset's current record (the first one, right after opening). A
// width that cannot be a record of the table (empty, odd, or not the table's
// record size) is a failure: it would cut the image into nonsense.
std::size_t AnchoRegistro(const db::Recordset& rs, const std::string& tabla);

// Slice `registro` (from 0) of `ancho` digits of the image. An image that does
// not hold it whole is a failure: the relay sent fewer bytes than the table
// has records for.
std::string_view Trozo(std::string_view imagen, std::size_t registro, std::size_t ancho,
                       const std::string& tabla);

// The failure of a received value that lies outside what the table allows,
// in the user's words (the record counted from 1).
db::Error FueraDeRango(const std::string& tabla, long long registro, long long valor, long long maximo);

// The frame of a decoder: reads the group of `tabla` from the relay, opens
// the configuration at ruta, runs `cuerpo` on it with the image inside one
// transaction and commits; the messages of the failures as above, `nombre`
// naming the decoder. 1 or 0.
using CuerpoDecodificador = std::function<void(db::Database& bd, std::string_view imagen)>;
std::int16_t Decodifica(const char* nombre, const std::string& tabla, const std::string& ruta,
                        const CuerpoDecodificador& cuerpo);
// The same frame for an image already read (a group with a reader of its own).
std::int16_t DecodificaImagen(const char* nombre, const std::string& imagen, const std::string& ruta,
                              const CuerpoDecodificador& cuerpo);

// The common scheme on that frame: every record of `tabla`, in its place,
// is edited, gets its fields from `escribe` (given the record's slice) and
// the slice as its Codificacion, and is saved.
using EscribeRegistro = std::function<void(db::Recordset& rs, std::string_view registro)>;
std::int16_t DecodificaRegistros(const char* nombre, const std::string& tabla, const std::string& ruta,
                                 const EscribeRegistro& escribe);

// The common scheme for the signal tables: bytes 0-1 the mask word
// (Mascara1..16), 2-3 the signal group (the field gCampoGrupoSenyales names),
// and with `conValores` bytes 4-5 the value word (Valor1..16).
std::int16_t DecodificaSenyales(const char* nombre, const std::string& tabla, const std::string& ruta,
                                bool conValores);

}  // namespace decodificacion
