/*
 * Decides which characters the settings forms' boxes accept. Single key presses go through
 * FiltraTeclaNumerica or FiltraTeclaNombre. Whole edits go through AdmiteCambio, which judges only
 * the characters that CaracteresNuevos finds between the unchanged start and the unchanged end.
 * Names are tested by the code page 437 code of each character, and each refusal beeps and shows a
 * critical dictionary message through AvisaCaracterRechazado.
 */
#include "forms/filtros_teclas.h"

#include <algorithm>
#include <cstdint>

#include "common/diccionario.h"
#include "common/pagina_437.h"
#include "common/utf8.h"
#include "platform/ui.h"

namespace {

constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoSoloDigitos = 521;
constexpr std::int16_t kTextoCaracterNoValido = 522;
constexpr std::int16_t kTextoNombreLargo = 523;

void Error(std::int16_t texto) {
    ui::message(gDiccionario.Texto(texto), ui::Buttons::Ok, ui::Icon::Critical, gDiccionario.Texto(kTextoTitulo));
}

}  // namespace

bool EsCaracterPermitido(int codigo, bool comprobar, const std::vector<std::pair<int, int>>& objetosTexto) {
    // Codes 21 to 127 pass whether or not `comprobar` is set. The palette is consulted only for
    // other codes.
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
    // The relay's codes of printable ASCII, Ç ü é, Ü, á í ó ú ñ Ñ ª º ¿, ¡, ° and ².
    const int c = CodigoPagina437(caracter);
    // The test uses the converted code, not the code point, so a character with no code page 437
    // code falls outside every range listed here.
    return (c >= 32 && c <= 126) || (c >= 128 && c <= 130) || c == 154 || (c >= 160 && c <= 168) || c == 173 ||
           c == 248 || c == 253;
}

bool FiltraTeclaNumerica(char32_t tecla) {
    if (tecla == kTeclaRetroceso || tecla == kTeclaIntro || EsDigito(tecla)) return true;
    AvisaCaracterRechazado(TipoCaja::Numero);
    return false;
}

bool FiltraTeclaNombre(char32_t tecla, int longitudActual) {
    if (tecla == kTeclaRetroceso) return true;
    const bool admitida = EsCaracterValido(tecla);
    if (!admitida) AvisaCaracterRechazado(TipoCaja::Nombre);
    // The length message is shown even when the key is admitted. It does not change the result
    // returned.
    if (longitudActual == kLongitudNombre) Error(kTextoNombreLargo);
    return admitida;
}

std::u32string CaracteresNuevos(const std::string& anterior, const std::string& nuevo) {
    const std::u32string antes = Caracteres(anterior);
    const std::u32string despues = Caracteres(nuevo);
    const std::size_t comun = std::min(antes.size(), despues.size());
    std::size_t inicio = 0;
    while (inicio < comun && antes[inicio] == despues[inicio]) ++inicio;
    std::size_t fin = 0;
    while (fin < comun - inicio && antes[antes.size() - 1 - fin] == despues[despues.size() - 1 - fin]) ++fin;
    return despues.substr(inicio, despues.size() - inicio - fin);
}

bool AdmiteCambio(TipoCaja tipo, const std::string& anterior, const std::string& nuevo) {
    const std::u32string nuevos = CaracteresNuevos(anterior, nuevo);
    // A pure deletion brings in no characters, and all_of on an empty string is true, so removing
    // text is always allowed.
    return std::all_of(nuevos.begin(), nuevos.end(),
                       tipo == TipoCaja::Numero ? EsDigito : EsCaracterValido);
}

void AvisaCaracterRechazado(TipoCaja tipo) {
    ui::current().beep();
    Error(tipo == TipoCaja::Numero ? kTextoSoloDigitos : kTextoCaracterNoValido);
}
