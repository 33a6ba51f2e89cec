// The relay's code page 437, both ways: characters and their codes as the
// code page's chart gives them (the whole chart, and texts of a few
// characters), every byte back to itself, and characters the code page
// lacks as "?", never as 0 or another character.
#include "common/pagina_437.h"

#include <gtest/gtest.h>

#include "common/utf8.h"

namespace {

struct Posicion {
    const char* caracter;  // UTF-8
    int codigo;
};

class Pagina437 : public ::testing::TestWithParam<Posicion> {};

TEST_P(Pagina437, CharacterAndCodeBothWays) {
    const Posicion& p = GetParam();
    EXPECT_EQ(CaracterPagina437(static_cast<std::uint8_t>(p.codigo)), p.caracter);
    EXPECT_EQ(TextoAPagina437(p.caracter), std::string(1, static_cast<char>(p.codigo)));
}

INSTANTIATE_TEST_SUITE_P(
    Carta, Pagina437,
    ::testing::Values(Posicion{"A", 0x41}, Posicion{"~", 0x7E}, Posicion{"Ç", 0x80}, Posicion{"ü", 0x81},
                      Posicion{"é", 0x82}, Posicion{"ä", 0x84}, Posicion{"Ü", 0x9A}, Posicion{"á", 0xA0},
                      Posicion{"í", 0xA1}, Posicion{"ó", 0xA2}, Posicion{"ú", 0xA3}, Posicion{"ñ", 0xA4},
                      Posicion{"Ñ", 0xA5}, Posicion{"ª", 0xA6}, Posicion{"º", 0xA7}, Posicion{"¿", 0xA8},
                      Posicion{"¡", 0xAD}, Posicion{"░", 0xB0}, Posicion{"│", 0xB3}, Posicion{"Ω", 0xEA},
                      Posicion{"φ", 0xED}, Posicion{"°", 0xF8}, Posicion{"²", 0xFD}, Posicion{"■", 0xFE},
                      Posicion{"\u00A0", 0xFF}));

// The upper half of code page 437 as its chart gives it: two lines per
// chart row, 0x80 to 0xF0, sixteen code points each.
constexpr char32_t kCarta[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

TEST(Pagina437, EveryCodeIsItsCharacterOfTheChartBothWays) {
    for (int codigo = 0; codigo < 256; ++codigo) {
        const char32_t caracter = codigo < 128 ? char32_t(codigo) : kCarta[codigo - 128];
        std::string utf8;
        AnadeUtf8(utf8, caracter);
        EXPECT_EQ(CaracterPagina437(static_cast<std::uint8_t>(codigo)), utf8) << "code " << codigo;
        EXPECT_EQ(CodigoPagina437(caracter), codigo) << "code " << codigo;
    }
}

TEST(Pagina437, EveryByteComesBackAsItWent) {
    std::string todos;
    for (int b = 1; b < 256; ++b) todos += static_cast<char>(b);
    EXPECT_EQ(TextoAPagina437(TextoDesdePagina437(todos)), todos);
}

TEST(Pagina437, WhatTheCodePageLacksBecomesAQuestionMark) {
    EXPECT_EQ(TextoAPagina437("5 €"), "5 ?");
    EXPECT_EQ(TextoAPagina437("ø中"), "??");
    EXPECT_EQ(CodigoPagina437(U'€'), -1);
    EXPECT_EQ(CodigoPagina437(U'ø'), -1);
    // Bytes that are not UTF-8 (an overlong 0, a Latin-1 é) never become 0 or é.
    EXPECT_EQ(TextoAPagina437(std::string("A\xC0\x80" "B", 4)), "A??B");
    EXPECT_EQ(TextoAPagina437("Rel\xE9"), "Rel?");
}

}  // namespace
