// The character set of the relay's front-panel display: code page 437.
// Display texts travel to the relay one byte per character; in the program
// (the database, the screen) they are UTF-8. This is the one place where the
// two meet, through one 256-entry table.
#pragma once

#include <cstdint>
#include <string>

// The character of display code `codigo`, as UTF-8 (codes below 128 are ASCII).
std::string CaracterPagina437(std::uint8_t codigo);

// Display bytes (one char per byte) as UTF-8 text.
std::string TextoDesdePagina437(const std::string& bytes);

// UTF-8 text as display bytes. A character the display does not have
// becomes "?", so a text never shifts.
std::string TextoAPagina437(const std::string& texto);
