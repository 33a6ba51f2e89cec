// The relay image of a settings record, as every settings table keeps it in
// its text field Codificacion: the record's bytes in sending order (byte 0
// first), each byte exactly two upper-case hex digits, no separators, numbers
// of more than one byte low byte first.
//
// Writers build the text field by field: each field as big-endian hex of its
// full width (RellenaCeros), the fields joined from the last to the first,
// and the whole text reversed pair by pair (InvierteBytesHex), which puts
// every field low byte first and the fields back in record order.
// codificacion::encode does exactly that; the record layouts below are built
// on it. Readers take a field's digits at twice its byte offset
// (codificacion::readField).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace db {
class Recordset;
}

// The text with the blanks at both ends removed, preceded by as many "0" as
// make it `ancho` characters long. A text already that long or longer is
// returned trimmed and otherwise unchanged (no digit is ever cut off).
std::string RellenaCeros(const std::string& texto, int ancho);

// The two-character pairs of the text in reverse order ("1234" gives "3412");
// a text of length 0 or 2 comes back unchanged. A text of odd length is read
// as if it had a leading "0", so that no digit is lost ("ABC" gives "BC0A").
std::string InvierteBytesHex(const std::string& hex);

// The sixteen signal check boxes chk_mascara(0..15) and the sixteen value
// buttons btn_valor(0..15) (their captions, "1" or "0") of a settings form.
// A form copies its controls into this record, calls the routines below and
// copies the record back.
struct CasillasSenyales {
    std::array<bool, 16> chk_mascara{};
    std::array<std::string, 16> btn_valor{"0", "0", "0", "0", "0", "0", "0", "0",
                                          "0", "0", "0", "0", "0", "0", "0", "0"};
};

// The 16-bit mask of the ticked boxes (box k is bit k), as 4 hex digits, most
// significant first: boxes 0, 2, 5 and 7 give "00A5".
std::string MascaraAHex(const CasillasSenyales& formulario);
// The 16-bit word of the buttons whose caption is "1", as 4 hex digits.
std::string ValoresAHex(const CasillasSenyales& formulario);
// The same two words as numbers.
std::uint16_t PalabraMascara(const CasillasSenyales& formulario);
std::uint16_t PalabraValores(const CasillasSenyales& formulario);

// The Yes/No field of box k (0-15): "Mascara" k+1.
std::string CampoMascara(int k);

// Box k from the Yes/No field "Mascara" k+1 of the recordset's current record;
// button k's caption "1" when the field "valor" k+1 is True, else "0" (Null
// gives "0"). The recordset is not moved.
void CargaMascara(CasillasSenyales& formulario, const db::Recordset& rs);
void CargaValores(CasillasSenyales& formulario, const db::Recordset& rs);
// All boxes cleared; all captions "0".
void BorraMascara(CasillasSenyales& formulario);
void BorraValores(CasillasSenyales& formulario);

namespace codificacion {

// Upper-case hex of a number with as many digits as it needs ("0" for 0).
std::string hex(std::uint64_t value);

// One field of a record: a number stored in `bytes` bytes (1 to 8).
struct Field {
    std::uint64_t value;
    int bytes;
};

// The Codificacion of a record made of these fields, in record order. A value
// that does not fit its field throws std::out_of_range: it would shift every
// later byte of the record.
std::string encode(std::initializer_list<Field> fields);

// True when the text is a whole number of bytes written as hex digits (even
// length, digits 0-9 and A-F; lower-case letters are read too).
bool isValid(std::string_view codificacion);

// The bytes of a Codificacion; nothing when the text is not valid.
std::optional<std::vector<std::uint8_t>> toBytes(std::string_view codificacion);

// The number stored in `bytes` bytes from byte `offset` (low byte first);
// nothing when the text does not reach that far or is not hex there.
std::optional<std::uint64_t> readField(std::string_view codificacion, int offset, int bytes);

// --- Record layouts of the settings tables ---

// "ANDs PROT", "Salidas PROT", "Salidas CTRL" (6 bytes): mask, group, values,
// each 16 bits.
std::string signalRecord(std::uint16_t mask, std::uint16_t group, std::uint16_t values);
// "Eventos PROT", "Eventos CTRL", "Eventos COMU", "BitMando CTRL" (4 bytes):
// mask, group.
std::string maskGroupRecord(std::uint16_t mask, std::uint16_t group);
// "LEDs COMU" (6 bytes): mask (16 bits), relay event group (1 byte), mode
// (0x40 blinking, plus 0x80 latched), values (16 bits).
std::string ledRecord(std::uint16_t mask, std::uint8_t group, bool blinking, bool latched,
                      std::uint16_t values);
// "Entradas PROT" (the function index) and "Entradas CTRL" (the terminal): 1 byte.
std::string byteRecord(std::uint8_t value);
// The timer tables and "EsperaConfirmacion CTRL" (2 bytes): one 16-bit number.
std::string wordRecord(std::uint16_t value);
// "Actuacion CTRL", "Fallo CTRL", "Exito CTRL" (20 bytes) from the record's
// four hex text fields: MascaraBitMando (16 digits), MascaraEstado (4),
// ValorBitMando (16), ValorEstado (4). A field of another length or not hex
// throws std::invalid_argument.
std::string conditionRecord(const std::string& mascaraBitMando, const std::string& mascaraEstado,
                            const std::string& valorBitMando, const std::string& valorEstado);
// "Aparamenta CTRL" (4 bytes): the selected, single-contact and transition
// flags of up to 8 switchgear items (item k is bit k-1), then a zero byte.
std::string switchgearFlags(std::uint8_t selected, std::uint8_t singleContact, std::uint8_t transition);

// Bytes of one record of a settings table as the relay takes it; nothing for
// a table the relay receives no records of ("EntradasPulsos CTRL") or that is
// not a settings table. "TextoEventos COMU" records are 24 bytes (the text
// image of configdb's CodificaTexto), "Grafico COMU" records 12.
std::optional<int> recordBytes(std::string_view table);

}  // namespace codificacion
