/*
 * Builds and reads the hex text images of relay settings records. Writers turn each field into
 * big-endian hex padded to its width, join the fields last to first and reverse the byte pairs, so
 * each field comes out low byte first in record order. Readers slice that text back into bytes and
 * numbers. The CasillasSenyales routines turn a form's sixteen check boxes and value buttons into
 * 16-bit words, and load or clear them from a recordset.
 */
#include "link/codificacion.h"

#include <map>
#include <stdexcept>

#include "platform/db.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Only spaces are stripped; tabs and other blank characters stay.
std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Box 4j+b sets bit b of nibble j: bit k of the word is box k.
std::uint16_t Word(const std::array<bool, 16>& bits) {
    // Example: boxes 0, 2, 5 and 7 ticked give 1+4+32+128 = 0xA5.
    std::uint16_t word = 0;
    for (std::size_t k = 0; k < bits.size(); ++k)
        if (bits[k]) word = static_cast<std::uint16_t>(word | (1u << k));
    return word;
}

std::string FourDigits(std::uint16_t word) {
    // Pads the hex of the word to four digits, so 0xA5 gives "00A5".
    return RellenaCeros(codificacion::hex(word), 4);
}

}  // namespace

std::string RellenaCeros(const std::string& texto, int ancho) {
    std::string recortado = Trimmed(texto);
    // Nothing is cut when the trimmed text is already at least ancho long.
    if (ancho > static_cast<int>(recortado.size()))
        recortado.insert(0, static_cast<std::size_t>(ancho) - recortado.size(), '0');
    return recortado;
}

std::string InvierteBytesHex(const std::string& hex) {
    if (hex.size() == 0 || hex.size() == 2) return hex;
    // An odd length is read with a leading zero: "ABC" becomes "0ABC", which gives "BC0A".
    const std::string par = hex.size() % 2 == 0 ? hex : "0" + hex;
    std::string invertido;
    invertido.reserve(par.size());
    // Walks the pairs from the end: "123456" appends "56", then "34", then "12".
    for (std::size_t i = par.size(); i >= 2; i -= 2) invertido.append(par, i - 2, 2);
    return invertido;
}

std::uint16_t PalabraMascara(const CasillasSenyales& formulario) {
    return Word(formulario.chk_mascara);
}

std::uint16_t PalabraValores(const CasillasSenyales& formulario) {
    std::array<bool, 16> unos{};
    // Only a caption exactly "1" sets the bit; any other text counts as 0.
    for (std::size_t k = 0; k < unos.size(); ++k) unos[k] = formulario.btn_valor[k] == "1";
    return Word(unos);
}

std::string MascaraAHex(const CasillasSenyales& formulario) {
    return FourDigits(PalabraMascara(formulario));
}

std::string ValoresAHex(const CasillasSenyales& formulario) {
    return FourDigits(PalabraValores(formulario));
}

std::string CampoMascara(int k) {
    // Box k is 0-based while the field number is 1-based, so k = 0 gives "Mascara1".
    return "Mascara" + std::to_string(k + 1);
}

void CargaMascara(CasillasSenyales& formulario, const db::Recordset& rs) {
    for (std::size_t k = 0; k < 16; ++k)
        formulario.chk_mascara[k] = rs.field(CampoMascara(static_cast<int>(k))).toBool();
}

void CargaValores(CasillasSenyales& formulario, const db::Recordset& rs) {
    for (std::size_t k = 0; k < 16; ++k)
        formulario.btn_valor[k] = rs.field("valor" + std::to_string(k + 1)).toBool() ? "1" : "0";
}

void BorraMascara(CasillasSenyales& formulario) {
    formulario.chk_mascara.fill(false);
}

void BorraValores(CasillasSenyales& formulario) {
    formulario.btn_valor.fill("0");
}

namespace codificacion {

std::string hex(std::uint64_t value) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    // The do-while loop yields "0" for a value of 0 rather than an empty string.
    do {
        digits.insert(digits.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return digits;
}

std::string encode(std::initializer_list<Field> fields) {
    std::string bigEndian;
    // Fields are walked last to first so that, after the pair reversal at the end, they come back
    // in record order with each one low byte first.
    for (auto field = std::rbegin(fields); field != std::rend(fields); ++field) {
        if (field->bytes < 1 || field->bytes > 8)
            throw std::out_of_range("a record field is 1 to 8 bytes wide, not " +
                                    std::to_string(field->bytes));
        // Width 8 is excluded from the test because shifting a 64-bit value by 64 bits is
        // undefined, and any 64-bit value fits in 8 bytes.
        if (field->bytes < 8 && field->value >> (8 * field->bytes) != 0)
            throw std::out_of_range("the value " + std::to_string(field->value) + " does not fit in " +
                                    std::to_string(field->bytes) + " byte(s)");
        // Example: signalRecord(0x1234, 0x0001, 0xABCD) builds "ABCD" "0001" "1234", which the
        // reversal turns into "34120100CDAB".
        bigEndian += RellenaCeros(hex(field->value), 2 * field->bytes);
    }
    return InvierteBytesHex(bigEndian);
}

bool isValid(std::string_view codificacion) {
    if (codificacion.size() % 2 != 0) return false;
    for (char c : codificacion)
        if (HexDigit(c) < 0) return false;
    return true;
}

std::optional<std::vector<std::uint8_t>> toBytes(std::string_view codificacion) {
    if (!isValid(codificacion)) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(codificacion.size() / 2);
    for (std::size_t i = 0; i < codificacion.size(); i += 2)
        bytes.push_back(
            static_cast<std::uint8_t>(16 * HexDigit(codificacion[i]) + HexDigit(codificacion[i + 1])));
    return bytes;
}

std::optional<std::uint64_t> readField(std::string_view codificacion, int offset, int bytes) {
    if (offset < 0 || bytes < 1 || bytes > 8) return std::nullopt;
    // Offsets and widths count bytes, and each byte is two characters of the text.
    const auto start = 2 * static_cast<std::size_t>(offset);
    const auto length = 2 * static_cast<std::size_t>(bytes);
    // A field that runs past the end of the text gives nothing.
    if (start + length > codificacion.size()) return std::nullopt;
    const auto field = toBytes(codificacion.substr(start, length));
    if (!field) return std::nullopt;
    std::uint64_t value = 0;
    // Bytes are folded from the last to the first, so "3412" read as 2 bytes gives 0x1234.
    for (std::size_t k = field->size(); k-- > 0;) value = (value << 8) | (*field)[k];
    return value;
}

std::string signalRecord(std::uint16_t mask, std::uint16_t group, std::uint16_t values) {
    return encode({{mask, 2}, {group, 2}, {values, 2}});
}

std::string maskGroupRecord(std::uint16_t mask, std::uint16_t group) {
    return encode({{mask, 2}, {group, 2}});
}

std::string ledRecord(std::uint16_t mask, std::uint8_t group, bool blinking, bool latched,
                      std::uint16_t values) {
    // The mode byte is 0x40 for blinking plus 0x80 for latched, so both together give 0xC0.
    const unsigned mode = (blinking ? 0x40u : 0u) | (latched ? 0x80u : 0u);
    return encode({{mask, 2}, {group, 1}, {mode, 1}, {values, 2}});
}

std::string byteRecord(std::uint8_t value) {
    return encode({{value, 1}});
}

std::string wordRecord(std::uint16_t value) {
    return encode({{value, 2}});
}

std::string conditionRecord(const std::string& mascaraBitMando, const std::string& mascaraEstado,
                            const std::string& valorBitMando, const std::string& valorEstado) {
    // Length and digits are checked before concatenation, since a short or long field would shift
    // every later byte of the 20.
    const auto check = [](const std::string& field, std::size_t digits, const char* name) {
        if (field.size() != digits || !isValid(field))
            throw std::invalid_argument(std::string(name) + " must be " + std::to_string(digits) +
                                        " hex digits, not \"" + field + "\"");
    };
    check(mascaraBitMando, 16, "MascaraBitMando");
    check(mascaraEstado, 4, "MascaraEstado");
    check(valorBitMando, 16, "ValorBitMando");
    check(valorEstado, 4, "ValorEstado");
    // The four fields as one big-endian number, then low byte first.
    return InvierteBytesHex(valorEstado + valorBitMando + mascaraEstado + mascaraBitMando);
}

std::string switchgearFlags(std::uint8_t selected, std::uint8_t singleContact, std::uint8_t transition) {
    // The three flag bytes come in this order, followed by a fourth byte that is always 0.
    return encode({{selected, 1}, {singleContact, 1}, {transition, 1}, {0, 1}});
}

std::optional<int> recordBytes(std::string_view table) {
    // std::less<> lets find take the trimmed name directly. Names are matched with letter case
    // after the spaces at both ends are trimmed.
    static const std::map<std::string, int, std::less<>> kBytes = {
        {"Entradas PROT", 1},       {"ANDs PROT", 6},
        {"Salidas PROT", 6},        {"Eventos PROT", 4},
        {"Aparamenta CTRL", 4},     {"TiempoAperturaCierre CTRL", 2},
        {"TiempoPrevio CTRL", 2},   {"TiempoSalida CTRL", 2},
        {"TiempoFallo CTRL", 2},    {"EsperaConfirmacion CTRL", 2},
        {"TiempoEntradas CTRL", 2}, {"Entradas CTRL", 1},
        {"Salidas CTRL", 6},        {"Eventos CTRL", 4},
        {"BitMando CTRL", 4},       {"Actuacion CTRL", 20},
        {"Fallo CTRL", 20},         {"Exito CTRL", 20},
        {"Eventos COMU", 4},        {"TextoEventos COMU", 24},
        {"LEDs COMU", 6},           {"Grafico COMU", 12},
    };
    const auto found = kBytes.find(Trimmed(table));
    if (found == kBytes.end()) return std::nullopt;
    return found->second;
}

}  // namespace codificacion
