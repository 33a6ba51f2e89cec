// Key filters of the settings forms' name and number boxes, and the relay
// terminal character set. Characters are Unicode code points (what a key
// press types); the relay shows code page 437.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Longest setting name.
inline constexpr int kLongitudNombre = 23;
inline constexpr char32_t kTeclaRetroceso = 8;
inline constexpr char32_t kTeclaIntro = 13;

// The relay display code of a character: ASCII as it is, and the accented
// letters and signs of the table below by their code page 437 position;
// -1 for a character the relay cannot show.
int CodigoTerminal(char32_t caracter);

// A display character: 21 to 127, or, when `comprobar`, a character of the
// model's text palette (pairs of code and button) that has no button (-1).
bool EsCaracterPermitido(int codigo, bool comprobar, const std::vector<std::pair<int, int>>& objetosTexto);
bool EsDigito(char32_t caracter);
// A character a setting name may hold: printable ASCII and the letters and
// signs the relay shows (Ç ü é Ü á í ó ú ñ Ñ ª º ¿ ¡).
bool EsCaracterValido(char32_t caracter);

// Numeric boxes: Backspace, Enter and digits pass; anything else beeps,
// shows dictionary text 521 and is refused (false).
bool FiltraTeclaNumerica(char32_t tecla);
// Name boxes: Backspace passes. A character the relay cannot show beeps,
// shows text 522 and is refused; a box already at 23 characters shows text
// 523 (its length limit refuses the key).
bool FiltraTeclaNombre(char32_t tecla, int longitudActual);

// The text (UTF-8) turned into relay display codes, one byte per character.
// False, with the text unchanged and a message, when it holds a character
// the relay cannot show or is not valid UTF-8.
bool PasaStringATerminal(std::string& texto);
