// The logic the control settings forms share: time checks, control input
// terminals, the switchgear flag word and the manoeuvre lists.
#include "controlforms/formularios_control.h"

#include <gtest/gtest.h>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "support/dictionary.h"
#include "support/scripted_ui.h"

namespace {

// Each test starts from reset globals and dictionary 0, with a scripted UI that records messages.
class FormulariosControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobales();
        ASSERT_TRUE(testing_support::loadDictionary(0));
    }
    testing_support::ScriptedUi ui;
};

// One timer box case. limites holds the minimum and maximum separated by one space, and the test
// splits them at that space.
struct CasoTiempo {
    const char* texto;
    db::Value minimo, maximo;
    bool aceptado;
    int valor;             // when accepted
    const char* limites;   // when refused: the minimum and maximum the message gives
};

// Mixing the fixture with the parameter gives every case fresh globals and an empty message list.
class TiemposTest : public FormulariosControlTest, public ::testing::WithParamInterface<CasoTiempo> {};

// An accepted text returns its value and shows no message. A refused text shows exactly one
// critical message, which names the box, contains entry 525, and gives entry 528 before the
// minimum and entry 527 before the maximum.
TEST_P(TiemposTest, ABoxIsAcceptedOnlyWithinItsLimitsAndItsTwoBytes) {
    const CasoTiempo& caso = GetParam();
    const std::optional<std::uint16_t> valor = CompruebaTiempo(caso.texto, caso.minimo, caso.maximo, "Timer X");
    ASSERT_EQ(valor.has_value(), caso.aceptado);
    if (caso.aceptado) {
        EXPECT_EQ(*valor, caso.valor);
        EXPECT_TRUE(ui.messages.empty());
        return;
    }
    ASSERT_EQ(ui.messages.size(), 1u);
    const std::string& texto = ui.messages[0].text;
    EXPECT_NE(texto.find("Timer X"), std::string::npos);
    EXPECT_NE(texto.find(gDiccionario.Texto(525)), std::string::npos);
    // For example, "10 500" splits into "10" and "500".
    const std::string limites = caso.limites;
    const std::string minimo = limites.substr(0, limites.find(' '));
    const std::string maximo = limites.substr(limites.find(' ') + 1);
    EXPECT_NE(texto.find(gDiccionario.Texto(528) + " " + minimo), std::string::npos) << texto;
    EXPECT_NE(texto.find(gDiccionario.Texto(527) + " " + maximo), std::string::npos) << texto;
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
}

// The text is trimmed and then read whole, so " 300 " passes while "12abc", "-5" and "1e3" fail.
// The maximum is capped at 65535, which is why 65536 is refused under a limit of 70000 and the
// message states 65535. The timeout constants give the range 1 to 60.
INSTANTIATE_TEST_SUITE_P(
    Limites, TiemposTest,
    ::testing::Values(CasoTiempo{"10", 10, 500, true, 10, ""}, CasoTiempo{"500", 10, 500, true, 500, ""},
                      CasoTiempo{" 300 ", 10, 500, true, 300, ""}, CasoTiempo{"9", 10, 500, false, 0, "10 500"},
                      CasoTiempo{"501", 10, 500, false, 0, "10 500"}, CasoTiempo{"", 0, 500, false, 0, "0 500"},
                      CasoTiempo{"   ", 0, 500, false, 0, "0 500"},
                      // Pasted text is read whole, never by its leading number.
                      CasoTiempo{"12abc", 0, 500, false, 0, "0 500"}, CasoTiempo{"-5", 0, 500, false, 0, "0 500"},
                      CasoTiempo{"1e3", 0, 5000, false, 0, "0 5000"},
                      // A limit beyond two bytes never lets a value through that the image cannot hold.
                      CasoTiempo{"65535", 0, 70000, true, 65535, ""},
                      CasoTiempo{"65536", 0, 70000, false, 0, "0 65535"},
                      CasoTiempo{"99999999", 0, 70000, false, 0, "0 65535"},
                      // A Null limit checks nothing but the image.
                      CasoTiempo{"0", db::Value(), db::Value(), true, 0, ""},
                      CasoTiempo{"70000", db::Value(), db::Value(), false, 0, "0 65535"},
                      CasoTiempo{"1", kTimeOutMinimo, kTimeOutMaximo, true, 1, ""},
                      CasoTiempo{"60", kTimeOutMinimo, kTimeOutMaximo, true, 60, ""},
                      CasoTiempo{"0", kTimeOutMinimo, kTimeOutMaximo, false, 0, "1 60"},
                      CasoTiempo{"61", kTimeOutMinimo, kTimeOutMaximo, false, 0, "1 60"}));

// antes is the word as eight hex digits (four bytes), elemento is the item number, and the three
// flags go one to each of bytes 0 to 2.
struct CasoBandera {
    const char* antes;
    int elemento;
    BanderasAparamenta banderas;
    const char* despues;
};

class PalabraAparamentaTest : public ::testing::TestWithParam<CasoBandera> {};

// Item i uses the mask 1 << (i-1) in bytes 0 to 2. For example, item 6 on "01000100" with {true,
// true, false} sets 0x20 in bytes 0 and 1 and clears it in byte 2, giving "21200100".
TEST_P(PalabraAparamentaTest, ItemISetsOrClearsBitIMinusOneOfEachByteAndNothingElse) {
    const CasoBandera& caso = GetParam();
    EXPECT_EQ(PalabraAparamenta(caso.antes, caso.elemento, caso.banderas), caso.despues);
}

// Item 8 uses the top bit, 0x80. An empty or non-hex word starts from zero, so item 3 with only
// the first flag set gives "04000000".
INSTANTIATE_TEST_SUITE_P(
    Elementos, PalabraAparamentaTest,
    ::testing::Values(CasoBandera{"00000000", 1, {true, false, true}, "01000100"},
                      CasoBandera{"01000100", 6, {true, true, false}, "21200100"},
                      CasoBandera{"FFFFFF00", 6, {false, false, false}, "DFDFDF00"},
                      CasoBandera{"00000000", 8, {true, true, true}, "80808000"},
                      // Byte 3 is always written as 0.
                      CasoBandera{"000000FF", 2, {false, true, false}, "00020000"},
                      // A ninth item has no bit; an unreadable word counts as clear.
                      CasoBandera{"21200100", 9, {true, true, true}, "21200100"},
                      CasoBandera{"", 3, {true, false, false}, "04000000"},
                      CasoBandera{"ZZ", 3, {true, false, false}, "04000000"}));

// The input list has n+1 entries: entry 0 is dictionary entry 530, and entry k reads "EC k".
// Terminal codes are two upper-case hex digits for 0 to 255, and 256 throws. IndiceBorna reads hex
// in either case and returns an index only below the given size. So "0D" (13) is refused for a
// 13-entry list.
TEST_F(FormulariosControlTest, TheControlInputListAndTheTerminalCodes) {
    EXPECT_EQ(ListaEntradasControl(0), std::vector<std::string>{gDiccionario.Texto(530)});
    const std::vector<std::string> lista = ListaEntradasControl(12);
    ASSERT_EQ(lista.size(), 13u);
    EXPECT_EQ(lista[12], "EC 12");
    EXPECT_EQ(CodigoBorna(12), "0C");
    EXPECT_EQ(CodigoBorna(0), "00");
    EXPECT_EQ(CodigoBorna(255), "FF");
    EXPECT_THROW(CodigoBorna(256), std::out_of_range);
    EXPECT_EQ(IndiceBorna("0C", 13), 12);
    EXPECT_EQ(IndiceBorna("0c", 13), 12);
    EXPECT_EQ(IndiceBorna("00", 1), 0);
    // A code the list cannot show is nothing, never an index past its end.
    EXPECT_EQ(IndiceBorna("0D", 13), std::nullopt);
    EXPECT_EQ(IndiceBorna("FFFF", 300), std::nullopt);
    EXPECT_EQ(IndiceBorna("", 13), std::nullopt);
    EXPECT_EQ(IndiceBorna("G1", 13), std::nullopt);
}

// With three manoeuvres and nine records, the failure list steps through the manoeuvre numbers in
// blocks of three. The first block is labelled fixed -2, the second fixed -4, and the third A.
// Success rows carry entry 1874 instead of a number. A list never has more rows than the table has
// records.
TEST_F(FormulariosControlTest, ConditionListsLabelTheFixedManoeuvresAndStopAtTheTablesRecords) {
    const std::vector<std::pair<long long, std::string>> maniobras = {{1, "X"}, {2, "Y"}, {3, "A"}};
    const std::string fija = gDiccionario.Texto(1868);
    const std::string c = gDiccionario.Texto(1873);
    const std::vector<std::string> fallo = ListaManiobras(*FormularioCondicionDe("cnt_CondFallo"), maniobras, 9);
    ASSERT_EQ(fallo.size(), 9u);
    EXPECT_EQ(fallo[0], "1" + c + " " + fija + "-2");
    EXPECT_EQ(fallo[2], "3" + c + " " + fija + "-2");
    EXPECT_EQ(fallo[3], "1" + c + " " + fija + "-4");
    EXPECT_EQ(fallo[6], "1" + c + " A");
    EXPECT_EQ(fallo[8], "3" + c + " A");

    const std::vector<std::string> exito = ListaManiobras(*FormularioCondicionDe("cnt_CondiExito"), maniobras, 3);
    EXPECT_EQ(exito, (std::vector<std::string>{gDiccionario.Texto(1874) + " " + fija + "-5",
                                               gDiccionario.Texto(1874) + " " + fija + "-6",
                                               gDiccionario.Texto(1874) + " A"}));
    const std::vector<std::string> actuacion =
        ListaManiobras(*FormularioCondicionDe("cnt_CondiActuacion"), maniobras, 12);
    EXPECT_EQ(actuacion[8], "1" + gDiccionario.Texto(1865) + " A");

    // Fewer records than the manoeuvres need: the list ends with the table.
    EXPECT_EQ(ListaManiobras(*FormularioCondicionDe("cnt_CondFallo"), maniobras, 5).size(), 5u);
    EXPECT_EQ(ListaManiobras(*FormularioCondicionDe("cnt_CondiExito"), maniobras, 0).size(), 0u);
}

// There are ten control forms, and each one lists the tables it sends, in order. A name that is
// not a control form gives nullptr. In this case, the two entries of each contact name get "- A"
// and "- B" in turn.
TEST(FormulariosControl, EveryFormHasItsRowAndSendsItsTables) {
    ASSERT_EQ(FormulariosControl().size(), 10u);
    EXPECT_EQ(TablasControl(*FormularioControlDe("cnt_Temporizadores")),
              (std::vector<std::string>{"TiempoPrevio CTRL", "TiempoFallo CTRL", "TiempoSalida CTRL"}));
    EXPECT_EQ(TablasControl(*FormularioControlDe("cnt_EntradasPulsos")),
              (std::vector<std::string>{"Entradas CTRL", "EntradasPulsos CTRL"}));
    EXPECT_EQ(FormularioControlDe("cnt_Salidas"), nullptr);
    EXPECT_EQ(ListaContactos({"X", "X", "Y", "Y"}), (std::vector<std::string>{"X- A", "X- B", "Y- A", "Y- B"}));
}

}  // namespace
