// UTF-8, the encoding of every text in the program, read and written code
// point by code point.
#pragma once

#include <cstddef>
#include <string>

// The code point that starts at byte i of a UTF-8 text; i moves past it. A
// byte that starts no well-formed sequence stands for itself.
char32_t SiguienteCaracter(const std::string& texto, std::size_t& i);

// Every code point of a UTF-8 text, read as SiguienteCaracter reads them.
std::u32string Caracteres(const std::string& texto);

// Appends code point c to salida as UTF-8.
void AnadeUtf8(std::string& salida, char32_t c);
