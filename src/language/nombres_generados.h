// Dictionary texts that the program writes into configurations as setting
// names, not only shows: a control input on no terminal is named by text
// kTextoSinBorna, a switchgear timer by text kTextoAparamenta followed by a
// blank and its number. Everything that writes, recognises or translates
// those names takes the numbers from here, so that they stay the same.
#pragma once

#include <cstdint>

inline constexpr std::int16_t kTextoSinBorna = 530;
inline constexpr std::int16_t kTextoAparamenta = 1914;
