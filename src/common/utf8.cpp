#include "common/utf8.h"

char32_t SiguienteCaracter(const std::string& texto, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(texto[k]); };
    const unsigned char primero = byte(i);
    std::size_t largo = primero >= 0xF0 ? 4 : primero >= 0xE0 ? 3 : primero >= 0xC2 ? 2 : 1;
    char32_t valor = largo == 4   ? primero & 0x07u
                     : largo == 3 ? primero & 0x0Fu
                     : largo == 2 ? primero & 0x1Fu
                                  : primero;
    bool bien = i + largo <= texto.size() && primero < 0xF5;
    for (std::size_t k = 1; bien && k < largo; ++k) {
        bien = (byte(i + k) & 0xC0u) == 0x80u;
        valor = (valor << 6) | (byte(i + k) & 0x3Fu);
    }
    if (!bien) {
        largo = 1;
        valor = primero;
    }
    i += largo;
    return valor;
}

std::u32string Caracteres(const std::string& texto) {
    std::u32string caracteres;
    for (std::size_t i = 0; i < texto.size();) caracteres.push_back(SiguienteCaracter(texto, i));
    return caracteres;
}

void AnadeUtf8(std::string& salida, char32_t c) {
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
