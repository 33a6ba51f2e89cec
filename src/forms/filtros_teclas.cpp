#include "forms/filtros_teclas.h"

#include <array>
#include <cstdint>

#include "common/diccionario.h"
#include "platform/ui.h"

namespace {

constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoSoloDigitos = 521;
constexpr std::int16_t kTextoCaracterNoValido = 522;
constexpr std::int16_t kTextoNombreLargo = 523;
constexpr std::int16_t kTextoNoRepresentable = 3409;

// Characters beyond ASCII that the relay's display shows, with their code
// page 437 position.
struct Conversion {
    char32_t caracter;
    int codigo;
};
constexpr std::array<Conversion, 17> kConversiones = {{
    {U'ü', 129}, {U'é', 130}, {U'Ü', 154}, {U'á', 160}, {U'í', 161}, {U'ó', 162},
    {U'ú', 163}, {U'ñ', 164}, {U'Ñ', 165}, {U'ª', 166}, {U'º', 167}, {U'¿', 168},
    {U'¡', 173}, {U'ø', 237}, {U'°', 248}, {U'²', 253}, {U'Ç', 128},
}};

void Error(std::int16_t texto) {
    ui::message(gDiccionario.Texto(texto), ui::Buttons::Ok, ui::Icon::Critical, gDiccionario.Texto(kTextoTitulo));
}

// The code points of a UTF-8 text; false when it is not valid UTF-8.
bool Decodifica(const std::string& texto, std::u32string& resultado) {
    for (std::size_t i = 0; i < texto.size();) {
        const auto b = static_cast<unsigned char>(texto[i]);
        int resto = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            resto = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            resto = 2;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            resto = 3;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(resto) >= texto.size()) return false;
        for (int k = 1; k <= resto; ++k) {
            const auto s = static_cast<unsigned char>(texto[i + static_cast<std::size_t>(k)]);
            if ((s & 0xC0) != 0x80) return false;
            c = (c << 6) | (s & 0x3F);
        }
        resultado.push_back(c);
        i += static_cast<std::size_t>(resto) + 1;
    }
    return true;
}

}  // namespace

int CodigoTerminal(char32_t caracter) {
    if (caracter < 128) return static_cast<int>(caracter);
    for (const Conversion& c : kConversiones)
        if (c.caracter == caracter) return c.codigo;
    return -1;
}

bool EsCaracterPermitido(int codigo, bool comprobar, const std::vector<std::pair<int, int>>& objetosTexto) {
    if (codigo >= 21 && codigo <= 127) return true;
    if (!comprobar) return false;
    for (const auto& [codigoObjeto, boton] : objetosTexto)
        if (codigoObjeto == codigo && boton == -1) return true;
    return false;
}

bool EsDigito(char32_t caracter) {
    return caracter >= U'0' && caracter <= U'9';
}

bool EsCaracterValido(char32_t caracter) {
    const int c = CodigoTerminal(caracter);
    return (c >= 32 && c <= 126) || (c >= 128 && c <= 130) || c == 154 || (c >= 160 && c <= 168) || c == 173;
}

bool FiltraTeclaNumerica(char32_t tecla) {
    if (tecla == kTeclaRetroceso || tecla == kTeclaIntro || EsDigito(tecla)) return true;
    ui::current().beep();
    Error(kTextoSoloDigitos);
    return false;
}

bool FiltraTeclaNombre(char32_t tecla, int longitudActual) {
    if (tecla == kTeclaRetroceso) return true;
    bool admitida = true;
    if (!EsCaracterValido(tecla)) {
        ui::current().beep();
        Error(kTextoCaracterNoValido);
        admitida = false;
    }
    if (longitudActual == kLongitudNombre) Error(kTextoNombreLargo);
    return admitida;
}

bool PasaStringATerminal(std::string& texto) {
    std::u32string caracteres;
    std::string resultado;
    bool correcto = Decodifica(texto, caracteres);
    for (std::size_t i = 0; correcto && i < caracteres.size(); ++i) {
        const int codigo = CodigoTerminal(caracteres[i]);
        if (codigo < 0)
            correcto = false;
        else
            resultado.push_back(static_cast<char>(static_cast<unsigned char>(codigo)));
    }
    if (!correcto) {
        ui::current().setPointer(ui::Pointer::Default);
        Error(kTextoNoRepresentable);
        return false;
    }
    texto = resultado;
    return true;
}
