// The relay's code page 437, both ways: characters and their codes as the
// code page's chart gives them, every byte back to itself, and characters
// the code page lacks as "?", never as 0 or another character.
#include "common/pagina_437.h"

#include <gtest/gtest.h>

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
