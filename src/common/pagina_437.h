// The relay's character set: code page 437. The front-panel display cells
// and the texts the relay keeps (the alarm texts of the events) travel one
// byte per character in it; in the program (the database, the screen) they
// are UTF-8. This is the one place where the two meet, through one 256-entry
// table read both ways: every byte has its character and every character of
// the table its byte, so a text read from the relay and written back gives
// the relay the same bytes.
#pragma once

#include <cstdint>
#include <string>

// The character of code `codigo`, as UTF-8 (codes below 128 are ASCII).
std::string CaracterPagina437(std::uint8_t codigo);

// The code of a character; -1 for a character the code page lacks.
int CodigoPagina437(char32_t caracter);

// Relay bytes (one char per byte) as UTF-8 text.
std::string TextoDesdePagina437(const std::string& bytes);

// UTF-8 text as relay bytes. A character the code page lacks (or bytes that
// are not well-formed UTF-8) becomes "?", so a text never shifts.
std::string TextoAPagina437(const std::string& texto);
