#include "common/utf8.h"

namespace {

bool EsSucesor(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

// Reads the character at byte i into valor; false when the bytes there are
// not well formed (i then stands past the bytes that could have begun a
// well-formed sequence).
bool Lee(const std::string& texto, std::size_t& i, char32_t& valor) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(texto[k]); };
    const unsigned char primero = byte(i++);
    valor = primero;
    if (primero < 0x80) return true;

    // The length the first byte announces, its value bits, and the range
    // the second byte must lie in: the narrowed ranges after E0, ED, F0 and
    // F4 are what exclude overlong forms, surrogates and values above
    // U+10FFFF.
    int resto = 0;
    unsigned char desde = 0x80, hasta = 0xBF;
    if (primero >= 0xC2 && primero <= 0xDF) {
        resto = 1;
        valor = primero & 0x1Fu;
    } else if (primero >= 0xE0 && primero <= 0xEF) {
        resto = 2;
        valor = primero & 0x0Fu;
        if (primero == 0xE0) desde = 0xA0;
        if (primero == 0xED) hasta = 0x9F;
    } else if (primero >= 0xF0 && primero <= 0xF4) {
        resto = 3;
        valor = primero & 0x07u;
        if (primero == 0xF0) desde = 0x90;
        if (primero == 0xF4) hasta = 0x8F;
    } else {
        return false;  // C0, C1, F5 to FF, or a stray continuation byte
    }
    for (int k = 0; k < resto; ++k) {
        if (i >= texto.size()) return false;
        const unsigned char siguiente = byte(i);
        const bool enRango = k == 0 ? siguiente >= desde && siguiente <= hasta : EsSucesor(siguiente);
        if (!enRango) return false;  // this byte starts the next character
        valor = (valor << 6) | (siguiente & 0x3Fu);
        ++i;
    }
    return true;
}

}  // namespace

char32_t SiguienteCaracter(const std::string& texto, std::size_t& i) {
    char32_t valor = 0;
    return Lee(texto, i, valor) ? valor : kCaracterErroneo;
}

std::u32string Caracteres(const std::string& texto) {
    std::u32string caracteres;
    for (std::size_t i = 0; i < texto.size();) caracteres.push_back(SiguienteCaracter(texto, i));
    return caracteres;
}

std::string PrimerCaracter(const std::string& texto) {
    std::size_t largo = 0;
    if (!texto.empty()) SiguienteCaracter(texto, largo);
    return texto.substr(0, largo);
}

void AnadeUtf8(std::string& salida, char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kCaracterErroneo;
    if (c < 0x80) {
        salida += static_cast<char>(c);
    } else if (c < 0x800) {
        salida += static_cast<char>(0xC0 | (c >> 6));
        salida += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        salida += static_cast<char>(0xE0 | (c >> 12));
        salida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        salida += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        salida += static_cast<char>(0xF0 | (c >> 18));
        salida += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        salida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        salida += static_cast<char>(0x80 | (c & 0x3F));
    }
}
