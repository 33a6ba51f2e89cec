// The UTF-8 reader: well-formed sequences give their code point; anything
// else (overlong forms, surrogates, values above U+10FFFF, cut or stray
// bytes) gives the replacement character, never 0 nor another character.
#include "common/utf8.h"

#include <gtest/gtest.h>

namespace {

struct Lectura {
    const char* nombre;
    std::string bytes;
    std::u32string caracteres;
};

class LectorUtf8 : public ::testing::TestWithParam<Lectura> {};

TEST_P(LectorUtf8, ReadsWellFormedTextOnly) {
    const Lectura& l = GetParam();
    EXPECT_EQ(Caracteres(l.bytes), l.caracteres);
}

constexpr char32_t X = 0xFFFD;

INSTANTIATE_TEST_SUITE_P(
    Textos, LectorUtf8,
    ::testing::Values(
        Lectura{"Ascii", "A~", U"A~"}, Lectura{"TwoBytes", "\xC3\xA9", U"\u00E9"},
        Lectura{"ThreeBytes", "\xE2\x82\xAC", U"\u20AC"},
        Lectura{"FourBytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        Lectura{"LastBeforeSurrogates", "\xED\x9F\xBF", U"\uD7FF"},
        Lectura{"FirstAfterSurrogates", "\xEE\x80\x80", U"\uE000"},
        Lectura{"Highest", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        Lectura{"ReplacementWritten", "\xEF\xBF\xBD", U"\uFFFD"},
        // Overlong forms: 0 in two bytes, "/" in three, "A" in four.
        Lectura{"OverlongZero", std::string("\xC0\x80", 2), {X, X}},
        Lectura{"OverlongC1", "\xC1\xBF", {X, X}},
        Lectura{"OverlongThree", "\xE0\x80\xAF", {X, X, X}},
        Lectura{"OverlongFour", "\xF0\x80\x81\x81", {X, X, X, X}},
        Lectura{"SurrogateHigh", "\xED\xA0\x80", {X, X, X}},
        Lectura{"SurrogateLow", "\xED\xBF\xBF", {X, X, X}},
        Lectura{"AboveTheLast", "\xF4\x90\x80\x80", {X, X, X, X}},
        Lectura{"F5Lead", "\xF5\x80\x80\x80", {X, X, X, X}},
        Lectura{"StrayContinuation", "a\x80z", {U'a', X, U'z'}},
        // A cut sequence is one bad character; the next one is read as it stands.
        Lectura{"CutAtTheEnd", "ab\xC3", {U'a', U'b', X}},
        Lectura{"CutBeforeAscii", "\xE2\x82" "A", {X, U'A'}},
        Lectura{"CutFourBeforeAscii", "\xF0\x9F\x98" "A", {X, U'A'}},
        Lectura{"Latin1Byte", "Rel\xE9", {U'R', U'e', U'l', X}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(AnadeUtf8, WritesCodePointsAndReplacesWhatIsNoCharacter) {
    const auto escrito = [](char32_t c) {
        std::string s;
        AnadeUtf8(s, c);
        return s;
    };
    EXPECT_EQ(escrito(U'A'), "A");
    EXPECT_EQ(escrito(0xF1), "\xC3\xB1");
    EXPECT_EQ(escrito(0x20AC), "\xE2\x82\xAC");
    EXPECT_EQ(escrito(0x10FFFF), "\xF4\x8F\xBF\xBF");
    EXPECT_EQ(escrito(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(escrito(0x110000), "\xEF\xBF\xBD");
}

TEST(PrimerCaracter, IsTheFirstCharacterWhole) {
    EXPECT_EQ(PrimerCaracter("\xC3\xB1o"), "\xC3\xB1");
    EXPECT_EQ(PrimerCaracter("No"), "N");
    EXPECT_EQ(PrimerCaracter(""), "");
    EXPECT_EQ(PrimerCaracter("\xE2\x82" "A"), "\xE2\x82");  // a cut character, not the A after it
}

}  // namespace
