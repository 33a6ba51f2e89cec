// The display object dialogs' decisions without widgets: display characters
// and pasted text, the help boxes, the analogue scale and format texts, the
// switchgear kind table, finding and taking points, and the manoeuvre list
// positions.
#include "display/dialogos_objeto.h"

#include <gtest/gtest.h>

#include "display/editor_grafico.h"
#include "display/parametros_objeto.h"

namespace {

// Every test starts with reset object parameters, empty graphic lists and gManiobraPMan false,
// because the functions under test read and write these globals. TearDown empties the lists again
// so no points carry over to the next test.
class DialogosObjetoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaParametrosObjeto();
        VaciaListasGrafico();
        gManiobraPMan = false;
    }
    void TearDown() override { VaciaListasGrafico(); }

    // Closes a point list with the entry numbered -1 that marks its end, so tests write only the
    // real entries.
    static std::vector<PuntoLista> Lista(std::vector<PuntoLista> puntos) {
        puntos.push_back({-1, "", 0, 0});
        return puntos;
    }
};

// ---- Display text -------------------------------------------------------

TEST_F(DialogosObjetoTest, ExtendedCharactersOnlyWhenTheModelListsThemWithoutAButton) {
    EXPECT_TRUE(EsCaracterDisplay(U'A', false));
    // A control code is refused even when extended characters are allowed.
    EXPECT_FALSE(EsCaracterDisplay(U'\x14', true));  // code 20
    EXPECT_FALSE(EsCaracterDisplay(U'á', true));
    // A character counts as extended only when ObjetosTexto lists it. The fourth field is -1 for á
    // and 12 for é, and é is refused because it has a button.
    ObjetosTexto = {{"a acute", 160, 0, -1, 0}, {"e acute", 130, 0, 12, 0}};
    EXPECT_TRUE(EsCaracterDisplay(U'á', true));
    EXPECT_FALSE(EsCaracterDisplay(U'á', false));
    EXPECT_FALSE(EsCaracterDisplay(U'é', true));  // has a palette button of its own
    EXPECT_FALSE(EsCaracterDisplay(U'€', true));  // not on the display at all
}

// One filter case: the raw text, whether extended characters are allowed, the limit in characters,
// and the expected result.
struct CasoFiltro {
    const char* entrada;
    bool extendido;
    int limite;
    const char* esperado;
};

class FiltroTest : public DialogosObjetoTest, public ::testing::WithParamInterface<CasoFiltro> {};

TEST_P(FiltroTest, TypedAndPastedTextKeepOnlyDisplayCharactersUpToTheLimit) {
    // Only á is listed here, so € is dropped, as are tabs and line breaks. The limit counts only
    // the characters kept, so "x€yzw" with limit 3 gives "xyz".
    ObjetosTexto = {{"a acute", 160, 0, -1, 0}};
    const CasoFiltro& c = GetParam();
    EXPECT_EQ(FiltraTextoDisplay(c.entrada, c.extendido, c.limite), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FiltroTest,
    ::testing::Values(CasoFiltro{"ABC", true, 3, "ABC"}, CasoFiltro{"ABCD", true, 3, "ABC"},
                      CasoFiltro{"A\tB\nC", true, 7, "ABC"}, CasoFiltro{"más", true, 7, "más"},
                      CasoFiltro{"más", false, 7, "ms"}, CasoFiltro{"x€yzw", true, 3, "xyz"},
                      CasoFiltro{"FICHERO1.CNF2", false, 12, "FICHERO1.CNF"}, CasoFiltro{"", true, 3, ""}));

TEST_F(DialogosObjetoTest, HelpTextListsEachCharacterWithItsAltCode) {
    const std::string dos = AyudaCaracteres(kAyudaDosPorLinea, 2);
    EXPECT_EQ(dos.substr(0, dos.find("\r\n") + 2), "á=Alt+0160\t¿=Alt+0168\r\n");
    // When the third argument is true, a space goes before each tab.
    EXPECT_EQ(AyudaCaracteres(kAyudaDosPorLinea, 2, true).substr(0, 13), "á=Alt+0160 \t");
    const std::string tres = AyudaCaracteres(kAyudaTresPorLinea, 3);
    EXPECT_EQ(tres.substr(0, tres.find("\r\n")), "á=Alt+0160\tÑ=Alt+0165\tº=Alt+0167");
    int lineas = 0;
    // Counts the line ends; six means the list fills six lines at three entries a line.
    for (std::size_t p = tres.find("\r\n"); p != std::string::npos; p = tres.find("\r\n", p + 1)) ++lineas;
    EXPECT_EQ(lineas, 6);
}

// ---- Analogue value -----------------------------------------------------

struct CasoEscala {
    // The maximum, minimum and decimals, all as typed text.
    EscalaAnalogica escala;
    // 0 for a valid scale; otherwise the code of the first check that fails.
    std::int16_t fallo;
};

class ValidaEscalaTest : public ::testing::TestWithParam<CasoEscala> {};

TEST_P(ValidaEscalaTest, ReportsTheFirstFault) {
    EXPECT_EQ(ValidaEscala(GetParam().escala), GetParam().fallo);
}

// The checks run in this order: maximum (760), minimum (761), maximum above minimum (762),
// decimals 0 to 3 (763). Both limits must fit the signed 16-bit range. So three empty fields give
// 760, and "7", "7" gives 762.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValidaEscalaTest,
    ::testing::Values(CasoEscala{{"1000", "-100", "2"}, 0}, CasoEscala{{"32767", "-32768", "0"}, 0},
                      CasoEscala{{"-5", "-10", "3"}, 0}, CasoEscala{{"", "0", "0"}, 760},
                      CasoEscala{{"-", "0", "0"}, 760}, CasoEscala{{"32768", "0", "0"}, 760},
                      CasoEscala{{"10", "-32769", "0"}, 761}, CasoEscala{{"10", " ", "0"}, 761},
                      CasoEscala{{"7", "7", "0"}, 762}, CasoEscala{{"-10", "-5", "0"}, 762},
                      CasoEscala{{"10", "0", ""}, 763}, CasoEscala{{"10", "0", "4"}, 763},
                      CasoEscala{{"", "", ""}, 760}));

struct CasoEmpaquetado {
    EscalaAnalogica escala;
    const char* texto;
};

class EmpaquetaEscalaTest : public ::testing::TestWithParam<CasoEmpaquetado> {};

TEST_P(EmpaquetaEscalaTest, PacksLowByteFirstAndUnpacksBack) {
    const CasoEmpaquetado& c = GetParam();
    EXPECT_EQ(EmpaquetaEscala(c.escala), c.texto);
    const auto vuelta = DesempaquetaEscala(c.texto);
    ASSERT_TRUE(vuelta.has_value());
    EXPECT_EQ(vuelta->maximo, c.escala.maximo);
    EXPECT_EQ(vuelta->minimo, c.escala.minimo);
    EXPECT_EQ(vuelta->decimales, c.escala.decimales);
}

// The maximum and minimum are written as 16-bit hex words, low byte first, followed by one byte of
// hex 40 plus the decimals. For example, 1000 is 03E8, written E803; -100 is FF9C, written 9CFF;
// and 2 decimals give 42.
INSTANTIATE_TEST_SUITE_P(Casos, EmpaquetaEscalaTest,
                         ::testing::Values(CasoEmpaquetado{{"1000", "-100", "2"}, "E8039CFF42"},
                                           CasoEmpaquetado{{"32767", "-32768", "0"}, "FF7F008040"},
                                           CasoEmpaquetado{{"-5", "-10", "3"}, "FBFFF6FF43"},
                                           CasoEmpaquetado{{"1", "0", "1"}, "0100000041"}));

// Option n is written as n+1 in the ninth character, with zeros around it, and a code of 9 there
// is refused. Scale text that is too short or holds a non-hex character is also refused.
TEST(FormatoAnalogico, OptionCodeInTheNinthCharacter) {
    EXPECT_EQ(EmpaquetaFormato(0), "0000000010");
    EXPECT_EQ(EmpaquetaFormato(1), "0000000020");
    EXPECT_EQ(DesempaquetaFormato("0000000030"), 2);
    EXPECT_EQ(DesempaquetaFormato("0000000010"), 0);
    EXPECT_FALSE(DesempaquetaFormato("0000000090").has_value());
    EXPECT_FALSE(DesempaquetaFormato("").has_value());
    EXPECT_FALSE(DesempaquetaEscala("E803").has_value());
    EXPECT_FALSE(DesempaquetaEscala("E8G39CFF42").has_value());
}

// Fields 0 and 1 accept a minus only as the first character, and at most seven characters:
// "-12345" plus 6 fills the seventh. Field 2 takes one digit from 0 to 3 and no minus. Backspace,
// code 8, passes even at the limit.
TEST(TeclaEscala, MinusFirstSevenCharactersAndOneDecimalDigit) {
    EXPECT_TRUE(AdmiteTeclaEscala(0, "", U'-'));
    EXPECT_FALSE(AdmiteTeclaEscala(0, "1", U'-'));
    EXPECT_TRUE(AdmiteTeclaEscala(1, "-12345", U'6'));
    EXPECT_FALSE(AdmiteTeclaEscala(1, "-123456", U'7'));
    EXPECT_FALSE(AdmiteTeclaEscala(0, "1234567", U'8'));
    EXPECT_FALSE(AdmiteTeclaEscala(0, "", U'a'));
    EXPECT_TRUE(AdmiteTeclaEscala(0, "1234567", 8));  // Backspace
    EXPECT_TRUE(AdmiteTeclaEscala(2, "", U'3'));
    EXPECT_FALSE(AdmiteTeclaEscala(2, "", U'4'));
    EXPECT_FALSE(AdmiteTeclaEscala(2, "1", U'2'));
    EXPECT_FALSE(AdmiteTeclaEscala(2, "", U'-'));
}

// ---- Switchgear object --------------------------------------------------

// What taking class-1 item (byte 40) or class-0 item (byte 41) and orders
// 0 (Dato1 100) and 1 (Dato1 101) writes, for each kind.
struct CasoAparamenta {
    // The kind under test and the class of the item taken.
    std::int16_t tipo;
    int clase;
    // The values the choice must write into ObjApa, ObjOperB, ObjOperC and ObjOperD.
    std::int16_t apa, operB, operC, operD;
    // Which of the three lists, the item list and the two order lists, the kind offers.
    std::array<bool, 3> listas;
};

class AparamentaTest : public DialogosObjetoTest, public ::testing::WithParamInterface<CasoAparamenta> {
protected:
    // Breaker 1 has class 1 in its fourth field and byte 40 in its fifth; Breaker 2 has class 0
    // and byte 41. The two orders carry Dato1 100 and 101.
    void SetUp() override {
        DialogosObjetoTest::SetUp();
        // The last two are there for the three-pole symbol, which never offers them.
        PAparamenta = {{0, "Breaker 1", 1, 1, 40}, {1, "Breaker 2", 5, 0, 41}, {2, "Spare 1", 0, 1, 42},
                       {3, "Spare 2", 0, 1, 43}, {-1, "", 0, 0, 0}};
        POrdenes = Lista({{0, "Open", 100, 0}, {1, "Close", 101, 0}});
    }
};

TEST_P(AparamentaTest, ChoicesAreCodedByTheKindTable) {
    const CasoAparamenta& c = GetParam();
    const TipoAparamenta* t = TipoDeAparamenta(c.tipo);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->listas, c.listas);
    ObjApa = ObjOperB = ObjOperC = ObjOperD = -7;  // left by an earlier dialog
    // Row 0 holds the class-1 item and row 1 the class-0 item.
    const int item = c.clase == 1 ? 0 : 1;
    // The rows chosen are the item, order 0 and order 1, with all three lists flagged.
    LeeEleccionAparamenta(*t, {true, true, true}, {item, 0, 1});
    EXPECT_EQ(ObjCpu, 1);
    EXPECT_EQ(ObjDonde, c.clase == 1 ? 40 : 41);
    EXPECT_EQ(ObjApa, c.apa);
    EXPECT_EQ(ObjOperB, c.operB);
    EXPECT_EQ(ObjOperC, c.operC);
    EXPECT_EQ(ObjOperD, c.operD);

    // The same values are found again when the object is modified.
    ObjOperacion = 2;
    const std::array<int, 3> filas = PreseleccionAparamenta(*t);
    // The item row is recovered from the values the choice wrote.
    EXPECT_EQ(filas[0], item);
}

// Kinds 0 to 3 write 0 to ObjOperB; kinds 4 to 7 write 1 for class 1 and 16 for class 0. The
// orders' 100 and 101 fill ObjOperC and ObjOperD for kinds that offer every list. Kind 3 puts 100
// in ObjOperD only, kind 5 puts it in ObjOperC only, and kind 6 writes neither.
INSTANTIATE_TEST_SUITE_P(
    Tipos, AparamentaTest,
    ::testing::Values(CasoAparamenta{0, 1, 2, 0, 100, 101, {true, true, true}},
                      CasoAparamenta{0, 0, 1, 0, 100, 101, {true, true, true}},
                      CasoAparamenta{1, 1, 47, 0, 100, 101, {true, true, true}},
                      CasoAparamenta{1, 0, 25, 0, 100, 101, {true, true, true}},
                      CasoAparamenta{2, 1, 6, 0, 100, 101, {true, true, true}},
                      CasoAparamenta{2, 0, 5, 0, 100, 101, {true, true, true}},
                      CasoAparamenta{3, 1, 24, 0, 0, 100, {true, true, false}},
                      CasoAparamenta{3, 0, 23, 0, 0, 100, {true, true, false}},
                      CasoAparamenta{4, 1, 3, 1, 100, 101, {true, true, true}},
                      CasoAparamenta{4, 0, 3, 16, 100, 101, {true, true, true}},
                      CasoAparamenta{5, 1, 8, 1, 100, 0, {true, true, false}},
                      CasoAparamenta{5, 0, 8, 16, 100, 0, {true, true, false}},
                      CasoAparamenta{6, 1, 34, 1, 0, 0, {true, false, false}},
                      CasoAparamenta{6, 0, 34, 16, 0, 0, {true, false, false}},
                      CasoAparamenta{7, 1, 35, 1, 100, 101, {true, true, true}},
                      CasoAparamenta{7, 0, 35, 16, 100, 101, {true, true, true}}));

TEST_F(DialogosObjetoTest, ThreePoleSymbolIsNotOfferedTheLastTwoItems) {
    for (int i = 0; i < 5; ++i) PAparamenta.push_back({static_cast<std::int16_t>(i), "Item", 0, 1, 0});
    PAparamenta.push_back({-1, "", 0, 0, 0});
    // Kind 1 offers all but the last two of the five items, while kind 0 offers all five. With
    // only two items left, kind 1 offers none, and kind 8 is outside the table.
    EXPECT_EQ(ElementosAparamenta(*TipoDeAparamenta(1)), 3);
    EXPECT_EQ(ElementosAparamenta(*TipoDeAparamenta(0)), 5);
    PAparamenta.erase(PAparamenta.begin(), PAparamenta.begin() + 3);
    EXPECT_EQ(ElementosAparamenta(*TipoDeAparamenta(1)), 0);
    EXPECT_EQ(TipoDeAparamenta(8), nullptr);
}

TEST_F(DialogosObjetoTest, AListFlaggedButWithoutSelectionIsSkipped) {
    PAparamenta = {{0, "Breaker", 1, 1, 40}, {-1, "", 0, 0, 0}};
    POrdenes = Lista({{0, "Open", 100, 0}});
    ObjApa = 2;
    ObjDonde = 9;
    ObjOperC = 55;
    ObjOperD = 66;
    // A row of -1 means no choice, so the item list and the first order list write nothing and
    // ObjDonde and ObjOperC keep 9 and 55. Order row 0 writes 100 into ObjOperD.
    LeeEleccionAparamenta(*TipoDeAparamenta(0), {true, true, true}, {-1, -1, 0});
    EXPECT_EQ(ObjDonde, 9);
    EXPECT_EQ(ObjOperC, 55);
    EXPECT_EQ(ObjOperD, 100);
}

TEST_F(DialogosObjetoTest, PreselectionTakesTheFirstItemAndTheLastOrder) {
    PAparamenta = {{0, "A", 1, 1, 40}, {1, "B", 1, 1, 40}, {2, "C", 5, 0, 40}, {-1, "", 0, 0, 0}};
    POrdenes = Lista({{0, "Open", 100, 0}, {1, "Open again", 100, 0}, {2, "Close", 101, 0}});
    ObjApa = 2;  // class 1 of kind 0
    ObjDonde = 40;
    ObjOperC = 100;
    ObjOperD = 999;
    // Items A and B both match byte 40 and class 1, and the first is taken. Orders 0 and 1 both
    // carry 100, and the last is taken. 999 matches no order and gives -1.
    const auto filas = PreseleccionAparamenta(*TipoDeAparamenta(0));
    EXPECT_EQ(filas[0], 0);
    EXPECT_EQ(filas[1], 1);
    EXPECT_EQ(filas[2], -1);
    ObjDonde = 41;
    // No item uses byte 41, so the item row is -1.
    EXPECT_EQ(PreseleccionAparamenta(*TipoDeAparamenta(0))[0], -1);
}

TEST(SeleccionAparamenta, OrdersAreRequiredOnlyWithManoeuvresPermitted) {
    // The item alone is enough only when manoeuvres are not permitted, and no selection is valid
    // without an item.
    EXPECT_FALSE(SeleccionValidaAparamenta({true, false, false}, true));
    EXPECT_TRUE(SeleccionValidaAparamenta({true, false, false}, false));
    EXPECT_TRUE(SeleccionValidaAparamenta({true, true, true}, true));
    EXPECT_FALSE(SeleccionValidaAparamenta({false, true, true}, false));
}

// ---- Points -------------------------------------------------------------

TEST_F(DialogosObjetoTest, MeasurementUnitCarriesTheSignBitByType) {
    PMed = {{0, 3, "Power", 2, 5, "kW", 17}, {1, 1, "Current", 0, 133, "A", 18}, {-1, 0, "", 0, 0, "", 0}};
    // The type in the second field sets or clears bit 128 of the unit: type 3 with unit 5 gives
    // 133, and type 1 with unit 133 gives 5.
    TomaMedida(0);
    EXPECT_EQ(ObjUnidadM, 133);
    EXPECT_EQ(ObjCpu, 2);
    EXPECT_EQ(ObjTxtU, "kW");
    EXPECT_EQ(ObjDonde, 17);
    TomaMedida(1);
    EXPECT_EQ(ObjUnidadM, 5);
    TomaMedida(2);  // the end entry: nothing taken
    // ObjDonde keeps the 18 from the last entry taken.
    EXPECT_EQ(ObjDonde, 18);
    ObjDonde = 17;
    EXPECT_EQ(BuscaMedida(), 0);
    ObjDonde = 99;
    EXPECT_FALSE(BuscaMedida().has_value());
    // The header is padded with spaces to four characters, and ñ counts as one character.
    EXPECT_EQ(CabeceraMedida("AB"), "AB  ");
    EXPECT_EQ(CabeceraMedida(""), "    ");
    EXPECT_EQ(CabeceraMedida("ñABC"), "ñABC");
}

TEST_F(DialogosObjetoTest, StoredEventIsFoundByByteAndBitInItsList) {
    // Four event lists, each holding only its end entry.
    PEventos.assign(4, Lista({}));
    PEventos[1] = Lista({{0, "Trip", 5, 1}, {1, "Close", 5, 3}, {2, "Open", 6, 3}});
    ObjOperacion = 2;
    ObjApa = 29;  // event bit 3
    ObjDonde = 5;
    // The search matches byte 5 and bit 3 in row 1 of list 1, and stores the list number in
    // ObjCpu.
    const auto hallado = BuscaEstadoEvento(24);
    ASSERT_TRUE(hallado.has_value());
    EXPECT_EQ(hallado->lista, 1);
    EXPECT_EQ(hallado->fila, 1);
    EXPECT_EQ(ObjCpu, 1);

    // Row 2 moves ObjDonde to byte 6. Its bit is also 3, so ObjApa stays 29.
    TomaEstadoEvento(24, 1, 2);
    EXPECT_EQ(ObjDonde, 6);
    EXPECT_EQ(ObjApa, 29);
    PEst.assign(4, Lista({}));
    PEst[1] = Lista({{0, "Closed", 7, 1}});
    TomaEstadoEvento(23, 1, 0);  // a state: code 13 + bit
    EXPECT_EQ(ObjApa, 14);
    TomaEstadoEvento(23, 3, 0);  // an empty column takes nothing
    EXPECT_EQ(ObjApa, 14);
}

TEST_F(DialogosObjetoTest, TerminalCodeCarriesTheBit) {
    PIO.assign(5, Lista({}));
    // List 2 is the only list with entries; its rows have bits 6 and 9.
    PIO[2] = Lista({{0, "EC 1", 30, 6}, {1, "EC 2", 30, 9}});
    ObjApa = 0;
    TomaIO(2, 0);
    // 54 is 48 plus bit 6.
    EXPECT_EQ(ObjApa, 54);
    EXPECT_EQ(ObjDonde, 30);
    TomaIO(2, 1);  // bit outside 0-7: the code stays
    EXPECT_EQ(ObjApa, 54);
    ObjOperacion = 2;
    // With operation 2, the stored byte and code are looked up again and found at row 0 of list 2.
    const auto hallado = BuscaIO();
    ASSERT_TRUE(hallado.has_value());
    EXPECT_EQ(hallado->lista, 2);
    EXPECT_EQ(hallado->fila, 0);
}

TEST_F(DialogosObjetoTest, CounterAndAnalogueValueComeFromTheirColumns) {
    // Counters take list 0, analogue 43 takes list 1, and analogue 46 takes list 2.
    PContadores = {Lista({{0, "Energy", 1, 10}}), Lista({{0, "Voltage", 2, 20}}), Lista({{0, "Tap", 3, 30}})};
    TomaContador(0);
    EXPECT_EQ(ObjCpu, 1);
    EXPECT_EQ(ObjDonde, 10);
    EXPECT_EQ(BuscaContador(), 0);
    TomaAnalogico(43, 0);
    EXPECT_EQ(ObjDonde, 20);
    EXPECT_EQ(BuscaAnalogico(43), 0);
    // The point taken for 43 is not in list 2, so the search for 46 finds nothing.
    EXPECT_FALSE(BuscaAnalogico(46).has_value());
    TomaAnalogico(46, 0);
    EXPECT_EQ(ObjCpu, 3);
    EXPECT_EQ(ObjDonde, 30);
}

// ---- Manoeuvre ----------------------------------------------------------

TEST_F(DialogosObjetoTest, ManoeuvrePositionsFollowTheRealNumberOfOrders) {
    POrdenes = Lista({{0, "O1", 11, 0}, {1, "O2", 12, 0}, {2, "O3", 13, 0}});
    PMan = {{}, {7, "M7", 3, 0}, {9, "M9", 4, 0}};
    // The real orders come first, followed by PMan from its second entry on, so positions 3 and 4
    // are M7 and M9.
    EXPECT_EQ(NombresManiobras(), (std::vector<std::string>{"O1", "O2", "O3", "M7", "M9"}));
    ASSERT_TRUE(TomaManiobra(4));
    EXPECT_EQ(ObjOperD, 9);
    EXPECT_TRUE(gManiobraPMan);
    EXPECT_EQ(BuscaManiobra(), 4);
    ASSERT_TRUE(TomaManiobra(2));
    EXPECT_EQ(ObjOperD, 13);
    EXPECT_FALSE(gManiobraPMan);
    EXPECT_EQ(BuscaManiobra(), 2);
    // Positions outside 0 to 4 are refused.
    EXPECT_FALSE(TomaManiobra(5));
    EXPECT_FALSE(TomaManiobra(-1));
    ObjOperD = 8;
    // Order 8 is neither an order nor a manoeuvre, so no position is found.
    EXPECT_FALSE(BuscaManiobra().has_value());

    // With no orders, position 0 is the first manoeuvre.
    POrdenes = Lista({});
    ASSERT_TRUE(TomaManiobra(0));
    EXPECT_EQ(ObjOperD, 7);
    EXPECT_TRUE(gManiobraPMan);
}

}  // namespace
