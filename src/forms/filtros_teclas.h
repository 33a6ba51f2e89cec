// Filters of the settings forms' name and number boxes, and the relay
// terminal character set. Characters are Unicode code points (what a key
// press types); the relay shows code page 437, and texts become its codes
// at one place, where they leave for the relay (common/pagina_437.h).
#pragma once

#include <string>
#include <utility>
#include <vector>

// Longest setting name.
inline constexpr int kLongitudNombre = 23;
inline constexpr char32_t kTeclaRetroceso = 8;
inline constexpr char32_t kTeclaIntro = 13;

// A display character: 21 to 127, or, when `comprobar`, a character of the
// model's text palette (pairs of code and button) that has no button (-1).
bool EsCaracterPermitido(int codigo, bool comprobar, const std::vector<std::pair<int, int>>& objetosTexto);
bool EsDigito(char32_t caracter);
// A character a setting name may hold, which the relay shows as typed:
// printable ASCII and Ç ü é Ü á í ó ú ñ Ñ ª º ¿ ¡ ° ².
bool EsCaracterValido(char32_t caracter);

// Numeric boxes: Backspace, Enter and digits pass; anything else beeps,
// shows dictionary text 521 and is refused (false).
bool FiltraTeclaNumerica(char32_t tecla);
// Name boxes: Backspace passes. A character the relay cannot show beeps,
// shows text 522 and is refused; a box already at 23 characters shows text
// 523 (its length limit refuses the key).
bool FiltraTeclaNombre(char32_t tecla, int longitudActual);

// The two kinds of box the filters serve.
enum class TipoCaja { Nombre, Numero };

// What an edit brought into a box, however it came (typed, pasted, dropped,
// an input method): the characters of `nuevo` between the longest start and
// the longest end it shares with `anterior`.
std::u32string CaracteresNuevos(const std::string& anterior, const std::string& nuevo);
// True when a box may go from `anterior` to `nuevo`: every character the
// edit brought in is one a name may hold (EsCaracterValido) or a digit.
// What the box held before is not judged again, so a name received from the
// relay can still be edited.
bool AdmiteCambio(TipoCaja tipo, const std::string& anterior, const std::string& nuevo);
// A character refused: a beep and the message of a refused key (dictionary
// text 522 for a name, 521 for a number).
void AvisaCaracterRechazado(TipoCaja tipo);
