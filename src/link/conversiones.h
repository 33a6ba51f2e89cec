// Byte strings (one char per byte, codes 0 to 255) and the hex texts the
// link, the monitor and the display records use. 32-bit words travel lowest
// byte first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The 4 bytes of the word, lowest first.
std::string LongACadena(std::int32_t palabra);

// The word whose lowest byte is the first character; characters after the
// fourth are ignored and missing ones read as 0.
std::int32_t CadenaALong(std::string_view cadena);

// 8 upper-case hex digits: the 4 bytes in the order they travel (lowest first).
std::string LongAHex(std::int32_t palabra);

// 2 upper-case hex digits.
std::string ByteAHex(std::uint8_t valor);

// 4 upper-case hex digits, most significant first; a negative number gives
// those of its 16-bit two's complement.
std::string EnteroAHex(std::int16_t valor);
