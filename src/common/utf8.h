// UTF-8, the encoding of every text in the program, read and written code
// point by code point. This is the program's one UTF-8 reader.
#pragma once

#include <cstddef>
#include <string>

// What a text that is not well-formed UTF-8 reads as: the replacement
// character, which no relay text and no name filter accepts.
inline constexpr char32_t kCaracterErroneo = 0xFFFD;

// The code point that starts at byte i of a UTF-8 text; i moves past it.
// Only well-formed sequences give their code point: a stray continuation
// byte, a cut sequence, an overlong form ("C0 80" for 0), a surrogate
// (U+D800 to U+DFFF) or a value above U+10FFFF reads as kCaracterErroneo,
// and i moves past the bytes that could have begun a well-formed sequence
// (at least one), so the rest of the text is read as it stands.
char32_t SiguienteCaracter(const std::string& texto, std::size_t& i);

// Every code point of a UTF-8 text, read as SiguienteCaracter reads them.
std::u32string Caracteres(const std::string& texto);

// The first character of a UTF-8 text, its bytes whole; "" for "".
std::string PrimerCaracter(const std::string& texto);

// Appends code point c to salida as UTF-8; a surrogate or a value above
// U+10FFFF is written as kCaracterErroneo.
void AnadeUtf8(std::string& salida, char32_t c);
