// The key filters of name and number boxes.
#include "forms/filtros_teclas.h"

#include <gtest/gtest.h>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "support/dictionary.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

// Fixture for the filters that talk to the user. Each test starts from reset globals and
// dictionary 0, and the scripted UI records every message and beep a filter raises.
class FiltrosTeclasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobales();
        ASSERT_TRUE(testing_support::loadDictionary(0));
    }
    // Collects only the message texts, in order, so a test can compare the whole sequence of
    // warnings at once.
    std::vector<std::string> textos() const {
        std::vector<std::string> t;
        for (const auto& m : ui.messages) t.push_back(m.text);
        return t;
    }
    testing_support::ScriptedUi ui;
};

// Each character in the first list must pass and each in the second must fail. The code point is
// streamed so that a failure names the character.
TEST(EsCaracterValido, AcceptsWhatTheRelayShowsAsTyped) {
    for (char32_t c : {U' ', U'a', U'~', U'Ç', U'ü', U'é', U'Ü', U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º',
                       U'¿', U'¡', U'°', U'²'})
        EXPECT_TRUE(EsCaracterValido(c)) << static_cast<int>(c);
    // ø: the relay's code 237 is φ, so it would not come back as typed.
    for (char32_t c : {char32_t{31}, char32_t{127}, U'€', U'Û', U'ø', U'\u201A', U'ß', U'ä', U'Ω', U'│',
                       char32_t{0xFFFD}})
        EXPECT_FALSE(EsCaracterValido(c)) << static_cast<int>(c);
}

// Codes 21 to 127 pass on their own, and 20 does not. A code above that range passes only when the
// flag is set and the palette pairs it with -1. So 130 passes only with the flag, 131 (paired with
// 4) fails even with it, and an empty palette refuses 130.
TEST(EsCaracterPermitido, DisplayCharactersAndThePalettesButtonless) {
    const std::vector<std::pair<int, int>> paleta = {{130, -1}, {131, 4}};
    EXPECT_FALSE(EsCaracterPermitido(20, false, paleta));
    EXPECT_TRUE(EsCaracterPermitido(21, false, paleta));
    EXPECT_TRUE(EsCaracterPermitido(127, false, paleta));
    EXPECT_FALSE(EsCaracterPermitido(130, false, paleta));
    EXPECT_TRUE(EsCaracterPermitido(130, true, paleta));
    EXPECT_FALSE(EsCaracterPermitido(131, true, paleta));
    EXPECT_FALSE(EsCaracterPermitido(130, true, {}));
}

// Digits, backspace and enter pass with no message. Each of the three refused keys beeps once and
// shows the same critical message under the same title, so three refusals leave three identical
// texts.
TEST_F(FiltrosTeclasTest, NumericBoxesTakeDigitsOnly) {
    EXPECT_TRUE(FiltraTeclaNumerica(U'7'));
    EXPECT_TRUE(FiltraTeclaNumerica(kTeclaRetroceso));
    EXPECT_TRUE(FiltraTeclaNumerica(kTeclaIntro));
    EXPECT_TRUE(ui.messages.empty());
    for (char32_t c : {U'-', U'.', U'a'}) EXPECT_FALSE(FiltraTeclaNumerica(c));
    EXPECT_EQ(ui.beeps, 3);
    EXPECT_EQ(textos(), std::vector<std::string>(3, gDiccionario.Texto(521)));
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
    EXPECT_EQ(ui.messages[0].title, gDiccionario.Texto(148));
}

// A refused character gives one warning, and reaching kLongitudNombre gives another. A refused
// character at the limit gives both, the refusal first. Backspace at the limit passes with no
// message at all.
TEST_F(FiltrosTeclasTest, NameBoxesRefuseWhatTheRelayCannotShowAndWarnAtTheLimit) {
    EXPECT_TRUE(FiltraTeclaNombre(U'a', 5));
    EXPECT_TRUE(FiltraTeclaNombre(U'é', 5));  // shows on the relay as é
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(FiltraTeclaNombre(U'€', 5));
    EXPECT_EQ(textos(), std::vector<std::string>{gDiccionario.Texto(522)});
    EXPECT_EQ(ui.beeps, 1);
    ui.messages.clear();
    // The return value is ignored here; only the limit warning is checked.
    FiltraTeclaNombre(U'a', kLongitudNombre);
    EXPECT_EQ(textos(), std::vector<std::string>{gDiccionario.Texto(523)});
    ui.messages.clear();
    EXPECT_FALSE(FiltraTeclaNombre(U'€', kLongitudNombre));
    EXPECT_EQ(textos(), (std::vector<std::string>{gDiccionario.Texto(522), gDiccionario.Texto(523)}));
    ui.messages.clear();
    EXPECT_TRUE(FiltraTeclaNombre(kTeclaRetroceso, kLongitudNombre));
    EXPECT_TRUE(ui.messages.empty());
}

// --- Whole texts, however they came into a box ---

struct Cambio {
    const char* nombre;
    TipoCaja tipo;
    std::string anterior, nuevo;
    bool admitido;
};

class CambiosDeCaja : public ::testing::TestWithParam<Cambio> {};

// Only the characters the edit adds are judged, so characters already in the old text never cause
// a refusal.
TEST_P(CambiosDeCaja, OnlyWhatTheEditBringsInIsJudged) {
    const Cambio& c = GetParam();
    EXPECT_EQ(AdmiteCambio(c.tipo, c.anterior, c.nuevo), c.admitido);
}

// Cases are named by their nombre field. In ReceivedNameEdited, adding " 2" brings only valid
// characters, so the name passes. In ReceivedNameWithMore, the one added ä is refused, so the name
// fails.
INSTANTIATE_TEST_SUITE_P(
    Textos, CambiosDeCaja,
    ::testing::Values(Cambio{"TypedAtTheEnd", TipoCaja::Nombre, "Relé", "Reléñ", true},
                      Cambio{"PastedWhole", TipoCaja::Nombre, "", "ÇüéÜ áíóú ñÑ ªº¿¡ °²", true},
                      Cambio{"PastedWhatTheRelayLacks", TipoCaja::Nombre, "Trip", "€ Ω中", false},
                      Cambio{"OneBadCharacterInTheMiddle", TipoCaja::Nombre, "abc", "ab€c", false},
                      Cambio{"ReplacedBySelection", TipoCaja::Nombre, "abc", "aΩc", false},
                      Cambio{"ControlCharacter", TipoCaja::Nombre, "ab", "a\tb", false},
                      Cambio{"Deleted", TipoCaja::Nombre, "abc", "ac", true},
                      // A name the relay sent keeps its own characters when edited.
                      Cambio{"ReceivedNameEdited", TipoCaja::Nombre, "Grüße ä", "Grüße ä 2", true},
                      Cambio{"ReceivedNameWithMore", TipoCaja::Nombre, "Grüße ä", "Grüße ää", false},
                      Cambio{"Digits", TipoCaja::Numero, "12", "1234", true},
                      Cambio{"LetterAmongDigits", TipoCaja::Numero, "12", "1a2", false},
                      Cambio{"Sign", TipoCaja::Numero, "", "-5", false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The shared start is removed first, then the shared end of what remains. For "aa" to "aaa", the
// start "aa" is removed, leaving "a". "abc" and "xyz" share nothing, so the whole new text counts
// as new. Equal texts leave nothing.
TEST(CaracteresNuevos, AreThoseBetweenTheSharedStartAndEnd) {
    EXPECT_EQ(CaracteresNuevos("abc", "abXYc"), U"XY");
    EXPECT_EQ(CaracteresNuevos("aa", "aaa"), U"a");
    EXPECT_EQ(CaracteresNuevos("ñandú", "ñandú"), U"");
    EXPECT_EQ(CaracteresNuevos("abc", "xyz"), U"xyz");
}

// A refused whole text reuses the refused-key messages: the name box gets its refusal text and the
// number box gets its own, each with one beep.
TEST_F(FiltrosTeclasTest, ARefusedTextGetsTheMessageOfARefusedKey) {
    AvisaCaracterRechazado(TipoCaja::Nombre);
    AvisaCaracterRechazado(TipoCaja::Numero);
    EXPECT_EQ(textos(), (std::vector<std::string>{gDiccionario.Texto(522), gDiccionario.Texto(521)}));
    EXPECT_EQ(ui.beeps, 2);
}

}  // namespace
