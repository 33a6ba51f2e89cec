/*
 * Converts 32-bit words to and from 4-byte strings, lowest byte first, and renders values as
 * upper-case hex; LongAHex goes through LongACadena, so its digits follow the bytes' travel order.
 */
#include "link/conversiones.h"

std::string LongACadena(std::int32_t palabra) {
    const auto bits = static_cast<std::uint32_t>(palabra);
    std::string cadena(4, '\0');
    for (int i = 0; i < 4; ++i)
        cadena[static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
    return cadena;
}

std::int32_t CadenaALong(std::string_view cadena) {
    std::uint32_t bits = 0;
    // Each char passes through unsigned char so that bytes above 127 do not sign-extend;
    // "\x01\x02" gives 0x0201.
    for (std::size_t i = 0; i < 4 && i < cadena.size(); ++i)
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(cadena[i])) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

std::string ByteAHex(std::uint8_t valor) {
    static const char kDigitos[] = "0123456789ABCDEF";
    return {kDigitos[valor >> 4], kDigitos[valor & 0x0F]};
}

std::string LongAHex(std::int32_t palabra) {
    std::string hex;
    for (char byte : LongACadena(palabra)) hex += ByteAHex(static_cast<std::uint8_t>(byte));
    return hex;
}

std::string EnteroAHex(std::int16_t valor) {
    // For example, -1 becomes 0xFFFF and gives "FFFF".
    const auto bits = static_cast<std::uint16_t>(valor);
    return ByteAHex(static_cast<std::uint8_t>(bits >> 8)) + ByteAHex(static_cast<std::uint8_t>(bits & 0xFF));
}
