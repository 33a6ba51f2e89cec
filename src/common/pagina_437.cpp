/*
 * Converts between code page 437 bytes and UTF-8 through one 128-entry table for codes 128 to 255,
 * while codes below 128 pass unchanged. Reading goes byte by byte through CaracterPagina437 and
 * AnadeUtf8; writing decodes each character with SiguienteCaracter and searches the table for it.
 */
#include "common/pagina_437.h"

#include <array>

namespace {

// Unicode code points of display codes 128 to 255.
constexpr std::array<char32_t, 128> kMitadAlta = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248
};

// Writes one, two or three bytes by size, e.g. 0x100 becomes 0xC4 0x80; every table entry lies
// below 0x10000, so three bytes cover all characters written here.
void AnadeUtf8(std::string& salida, char32_t c) {
    if (c < 0x80) {
        salida += static_cast<char>(c);
    } else if (c < 0x800) {
        salida += static_cast<char>(0xC0 | (c >> 6));
        salida += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        salida += static_cast<char>(0xE0 | (c >> 12));
        salida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        salida += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The next code point of UTF-8 text from position i (moved past it); a
// malformed byte reads as itself.
char32_t SiguienteCaracter(const std::string& texto, std::size_t& i) {
    const auto b = static_cast<unsigned char>(texto[i++]);
    // The lead byte gives how many continuation bytes follow, and its bits left after that marker
    // start the value.
    int siguen = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = siguen == 3 ? b & 0x07 : siguen == 2 ? b & 0x0F : siguen == 1 ? b & 0x1F : b;
    // Each following byte adds its low six bits; a text that ends early stops the loop with what
    // was read so far.
    for (; siguen > 0 && i < texto.size(); --siguen, ++i) c = (c << 6) | (static_cast<unsigned char>(texto[i]) & 0x3F);
    return c;
}

}  // namespace

std::string CaracterPagina437(std::uint8_t codigo) {
    std::string salida;
    // Code 200, for instance, reads table entry 72.
    AnadeUtf8(salida, codigo < 128 ? char32_t{codigo} : kMitadAlta[codigo - 128]);
    return salida;
}

std::string TextoDesdePagina437(const std::string& bytes) {
    std::string salida;
    for (char b : bytes) salida += CaracterPagina437(static_cast<std::uint8_t>(b));
    return salida;
}

std::string TextoAPagina437(const std::string& texto) {
    std::string salida;
    for (std::size_t i = 0; i < texto.size();) {
        const char32_t c = SiguienteCaracter(texto, i);
        // ASCII passes as its own byte without a table search.
        if (c < 128) {
            salida += static_cast<char>(c);
            continue;
        }
        // Stays "?" when no table entry equals the character.
        char byte = '?';
        for (std::size_t k = 0; k < kMitadAlta.size(); ++k)
            if (kMitadAlta[k] == c) byte = static_cast<char>(128 + k);
        salida += byte;
    }
    return salida;
}
