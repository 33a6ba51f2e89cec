// Where the report's pages break and what the sections write, read back
// from the work file line by line. Positions are worked out by hand from the
// estimated heights: a page body of 13200 twips, 585 for a group or section
// title, 195 for any other line; the page line and the line right after a
// break are not counted.
#include <algorithm>
#include <functional>
#include <vector>

#include "common/grupos_const.h"
#include "core/informe_fixture.h"
#include "report/informe.h"

namespace informe_test {
namespace {

// ---------------------------------------------------------------------------
// The paging rule, line by line from a given position.

// A line handed to the work file the way the section writers do it: titles
// and text lines through EscribeLinea, headers through EscribeCabecera, rows
// through EscribeFila; any other type only through AvanzaLinea.
struct Paso {
    int tipo;
    const char* texto = "";
};

struct CasoRegla {
    const char* nombre;
    std::int32_t posicion;  // PosicionY before the first line
    std::int16_t pagina;    // NumeroPaginas before the first line
    std::vector<Paso> pasos;
    std::vector<std::string> lineas;  // the work file afterwards
    std::int32_t posicionFinal;
    std::int16_t paginaFinal;
};

void PrintTo(const CasoRegla& caso, std::ostream* os) {
    *os << caso.nombre;
}

class ReglaPaginado : public InformeTest, public ::testing::WithParamInterface<CasoRegla> {};

TEST_P(ReglaPaginado, BreaksWhereTheEstimatedLineNoLongerFits) {
    const CasoRegla& caso = GetParam();
    Informe informe;
    ASSERT_TRUE(informe.CreaFichero());
    informe.PosicionY = caso.posicion;
    informe.NumeroPaginas = caso.pagina;
    informe.CabeceraTabla = "#5 Old#50 ";
    for (const Paso& paso : caso.pasos) {
        switch (paso.tipo) {
            case kLineaTituloGrupo:
            case kLineaTexto:
            case kLineaTituloSeccion:
                informe.EscribeLinea(paso.tipo, paso.texto);
                break;
            case kLineaCabecera:
                informe.EscribeCabecera(paso.texto);
                break;
            case kLineaFila:
                informe.EscribeFila(paso.texto);
                break;
            default:
                informe.AvanzaLinea(paso.tipo);
                break;
        }
    }
    EXPECT_EQ(lineas(), caso.lineas);
    EXPECT_EQ(informe.PosicionY, caso.posicionFinal);
    EXPECT_EQ(informe.NumeroPaginas, caso.paginaFinal);
}

const CasoRegla kCasosRegla[] = {
    // 13005 + 195 = 13200: the last line a body holds.
    {"TextLineReachingTheFootExactlyStays", 13005, 1, {{kLineaTexto, "a"}}, {"#2 a"}, 13200, 1},
    {"TextLineOneTwipPastTheFootBreaks", 13006, 1, {{kLineaTexto, "a"}}, {"#0 2", "#2 a"}, 0, 2},
    {"RowReachingTheFootExactlyStays", 13005, 1, {{kLineaFila, "r#40 "}}, {"#4 r#40 "}, 13200, 1},
    // A row that breaks is preceded by the page line and its table's header.
    {"RowPastTheFootRepeatsTheHeader",
     13006,
     1,
     {{kLineaFila, "r#40 "}},
     {"#0 2", "#5 Old#50 ", "#4 r#40 "},
     0,
     2},
    // A header that breaks only gets the page line; the row after it is the
    // first line counted on the new page.
    {"HeaderPastTheFootIsNotRepeated",
     13006,
     1,
     {{kLineaCabecera, "New#51 "}, {kLineaFila, "r#40 "}},
     {"#0 2", "#5 New#51 ", "#4 r#40 "},
     195,
     2},
    // A section title needs room for itself, a header and a row:
    // 12225 + 585 = 12810, and 12810 + 390 = 13200.
    {"SectionTitleWithRoomForHeaderAndRowStays", 12225, 1, {{kLineaTituloSeccion, "T"}}, {"#3 T"}, 12810, 1},
    {"SectionTitleWithoutRoomForHeaderAndRowBreaks",
     12226,
     1,
     {{kLineaTituloSeccion, "T"}},
     {"#0 2", "#3 T"},
     0,
     2},
    // A section title that would still fit by itself goes to the next page.
    {"SectionTitleNeverLeftAloneAtTheFoot", 12600, 1, {{kLineaTituloSeccion, "T"}}, {"#0 2", "#3 T"}, 0, 2},
    {"GroupTitleNeverBreaks", 13100, 1, {{kLineaTituloGrupo, "G"}}, {"#1 G"}, 13685, 1},
    {"OtherLineTypesChangeNothing", 13100, 1, {{0}, {40}, {8}, {6}, {-1}}, {}, 13100, 1},
    {"PageNumbersGrowPastNine", 13100, 9, {{kLineaTexto, "a"}}, {"#0 10", "#2 a"}, 0, 10},
    // After a break the next rows count from the top again.
    {"RowsAfterABreakCountFromTheTop",
     13100,
     1,
     {{kLineaFila, "r1#40 "}, {kLineaFila, "r2#40 "}, {kLineaFila, "r3#40 "}},
     {"#0 2", "#5 Old#50 ", "#4 r1#40 ", "#4 r2#40 ", "#4 r3#40 "},
     390,
     2},
};

INSTANTIATE_TEST_SUITE_P(Lines, ReglaPaginado, ::testing::ValuesIn(kCasosRegla),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---------------------------------------------------------------------------
// Whole reports: each case changes the working copy of a new configuration,
// builds the report and looks for a run of consecutive lines in the work file.

class LineasInforme;

struct CasoInforme {
    const char* nombre;
    DemoModel modelo;
    void (*cambia)(LineasInforme&);
    // The lines expected one after the other.
    std::vector<std::string> (*esperadas)(const LineasInforme&);
    // Whether the run is the very start of the work file.
    bool alPrincipio = false;
};

void PrintTo(const CasoInforme& caso, std::ostream* os) {
    *os << caso.nombre;
}

class LineasInforme : public InformeTest, public ::testing::WithParamInterface<CasoInforme> {
public:
    void sql(const std::string& orden, const std::vector<db::Value>& valores = {}) {
        exec(gFicheroTrabajo, orden, valores);
    }
    std::string t(std::int16_t n) const { return text(n); }
    // Only the groups of one CPU are kept.
    static void soloCPU(std::int16_t cpu) {
        std::erase_if(GruposCONST, [cpu](const GrupoCONST& g) { return g.CPU != cpu; });
        NumGruposCONST = static_cast<std::int16_t>(GruposCONST.size());
    }
};

TEST_P(LineasInforme, TheWorkFileHoldsTheLinesWorkedOutByHand) {
    const CasoInforme& caso = GetParam();
    prepara(caso.modelo);
    caso.cambia(*this);
    Informe informe;
    ASSERT_TRUE(informe.CargaReport()) << ::testing::PrintToString(messageTexts());
    const std::vector<std::string> todas = lineas();
    const std::vector<std::string> esperadas = caso.esperadas(*this);
    const auto donde = std::search(todas.begin(), todas.end(), esperadas.begin(), esperadas.end());
    ASSERT_NE(donde, todas.end()) << "expected, one after the other:\n"
                                  << ::testing::PrintToString(esperadas) << "\nwork file:\n"
                                  << ::testing::PrintToString(todas);
    if (caso.alPrincipio) {
        EXPECT_EQ(donde, todas.begin());
    }
}

// The rows of "Entradas PROT", the first section: n inputs that all have a
// function, the rest of its records gone.
void EntradasProteccion(LineasInforme& c, int n) {
    c.sql("DELETE FROM [Entradas PROT]");
    c.sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(n) +
          ") INSERT INTO [Entradas PROT] (Indice, NombreAjuste, ValorTextoEntrada, Codificacion) "
          "SELECT i, 'In' || i, 'F', '01' FROM n");
}
std::string FilaEntrada(int i) {
    const std::string n = std::to_string(i);
    return "#4 " + n + "#40 In" + n + "#40 F#40 EP " + n + "#40 ";
}
std::string CabeceraEntradas(const LineasInforme& c) {
    return "#5 " + c.t(1869) + "#50 " + c.t(1870) + "#51 " + c.t(1905) + "#51 " + c.t(1896) + "#50 ";
}
std::string CabeceraANDs(const LineasInforme& c) {
    return "#5 " + c.t(1869) + "#50 " + c.t(1870) + "#51 " + c.t(1876) + "#50 " + c.t(1871) + "#50 " +
           c.t(1878) + "#51 ";
}

// Page 1 up to the first section's header: the page line, the general-data
// title (585) and seven lines (7 x 195) make 1950, the CPU 0 title 2535, the
// section title 3120 and its header 3315. Row k then reaches 3315 + 195 k:
// row 50 ends at 13065, row 51 would end at 13260.
void CincuentaYUnaEntradas(LineasInforme& c) {
    EntradasProteccion(c, 51);
}
std::vector<std::string> RotaTrasLaFilaCincuenta(const LineasInforme& c) {
    return {FilaEntrada(49), FilaEntrada(50), "#0 2", CabeceraEntradas(c), FilaEntrada(51), ""};
}

// After 45 rows (12090) the next title ends at 12675, within 12810; after 46
// rows (12285) it would end at 12870: room for itself, none for its table.
void CuarentaYCincoEntradas(LineasInforme& c) {
    EntradasProteccion(c, 45);
}
std::vector<std::string> TituloConSitio(const LineasInforme& c) {
    return {FilaEntrada(45), "", "#3 " + c.t(1903), CabeceraANDs(c)};
}
void CuarentaYSeisEntradas(LineasInforme& c) {
    EntradasProteccion(c, 46);
}
std::vector<std::string> TituloAlaPaginaSiguiente(const LineasInforme& c) {
    return {FilaEntrada(46), "", "#0 2", "#3 " + c.t(1903), CabeceraANDs(c)};
}

// Every protection table empty: page 1 ends with its empty sections and the
// control part starts page 2.
void SinProteccion(LineasInforme& c) {
    for (const char* tabla : {"Entradas PROT", "ANDs PROT", "Salidas PROT", "Eventos PROT"})
        if (ExisteGrupo(tabla)) c.sql("DELETE FROM " + db::quoteName(tabla));
}
std::vector<std::string> ControlEnPaginaNueva(const LineasInforme& c) {
    return {"#5 " + c.t(1869) + "#50 " + c.t(1870) + "#51 " + c.t(1876) + "#50 " + c.t(1878) + "#51 " +
                c.t(1879) + "#50 ",
            "", "#0 2", "#1 " + c.t(1983), "#3 " + c.t(1908)};
}
// The small model has no control part: communications start page 2.
std::vector<std::string> ComunicacionesEnPaginaNueva(const LineasInforme& c) {
    return {"", "#0 2", "#1 " + c.t(1984), "#3 " + c.t(1889)};
}
// A model with only the communications part puts it on page 1.
void SoloComunicaciones(LineasInforme&) {
    LineasInforme::soloCPU(2);
}
std::vector<std::string> ComunicacionesEnLaPrimera(const LineasInforme& c) {
    return {"#2 " + c.t(1861) + " 2026-03-04", "", "", "#1 " + c.t(1984), "#3 " + c.t(1889)};
}

void DatosGenerales(LineasInforme& c) {
    c.sql(
        "UPDATE Varios SET Subestacion = 'North yard', Linea = 'L-220', Comentarios = 'Spare #2', "
        "FechaCreacion = '2026-01-02', UltimaModificacion = '2026-03-04'");
}
void DatosGeneralesSoloCPU2(LineasInforme& c) {
    DatosGenerales(c);
    SoloComunicaciones(c);
}
std::vector<std::string> LineasDatosGenerales(const LineasInforme& c) {
    return {"#0 1",
            "#1 " + c.t(1854),
            "#2 " + c.t(1855) + " QZ-DEMO-FULL**",
            "#2 " + c.t(1856) + " North yard",
            "#2 " + c.t(1857) + " L-220",
            "#2 " + c.t(1858) + " Spare ##2",
            "#2 " + c.t(1859) + " LINEA.CNF",
            "#2 " + c.t(1860) + " 2026-01-02",
            "#2 " + c.t(1861) + " 2026-03-04",
            "",
            "",
            "#1 " + c.t(1982)};
}
// Without Varios the model shows as stored and the labels stand alone.
void SinVarios(LineasInforme& c) {
    c.sql("DROP TABLE Varios");
}
std::vector<std::string> LineasSinVarios(const LineasInforme& c) {
    return {"#0 1",
            "#1 " + c.t(1854),
            "#2 " + c.t(1855) + " QZ-DEMO-FULL??",
            "#2 " + c.t(1856) + " ",
            "#2 " + c.t(1857) + " ",
            "#2 " + c.t(1858) + " ",
            "#2 " + c.t(1859) + " LINEA.CNF",
            "#2 " + c.t(1860) + " ",
            "#2 " + c.t(1861) + " ",
            "",
            "",
            "#1 " + c.t(1982)};
}

// A text of the file typed over several lines (CR LF, CR or LF) gives one
// text line each, the label on the first; blank lines at its end are left
// out. A line break in a cell's text is a blank.
void TextosEnVariasLineas(LineasInforme& c) {
    c.sql("UPDATE Varios SET Subestacion = ?, Linea = ?, Comentarios = ?, FechaCreacion = '2026-01-02'",
          {std::string("North\r\nyard"), std::string("L-220\rspare"),
           std::string("Relay replaced in May\nCT ratio 400/1\n\nSee drawing #12\n\n")});
    EntradasProteccion(c, 1);
    c.sql("UPDATE [Entradas PROT] SET NombreAjuste = ?", {std::string("Breaker\nfail")});
}
std::vector<std::string> UnaLineaPorLinea(const LineasInforme& c) {
    return {"#1 " + c.t(1854),
            "#2 " + c.t(1855) + " QZ-DEMO-FULL**",
            "#2 " + c.t(1856) + " North",
            "#2 yard",
            "#2 " + c.t(1857) + " L-220",
            "#2 spare",
            "#2 " + c.t(1858) + " Relay replaced in May",
            "#2 CT ratio 400/1",
            "#2 ",
            "#2 See drawing ##12",
            "#2 " + c.t(1859) + " LINEA.CNF",
            "#2 " + c.t(1860) + " 2026-01-02"};
}
std::vector<std::string> CeldaEnUnaLinea(const LineasInforme&) {
    return {"#4 1#40 Breaker fail#40 F#40 EP 1#40 "};
}
// Each line counts for the page: a comment of three lines takes two rows'
// room, so the first section's table breaks after row 48, not 50.
void ComentarioDeTresLineas(LineasInforme& c) {
    c.sql("UPDATE Varios SET Comentarios = ?", {std::string("first\nsecond\nthird")});
    EntradasProteccion(c, 51);
}
std::vector<std::string> RotaTrasLaFilaCuarentaYOcho(const LineasInforme& c) {
    return {FilaEntrada(47), FilaEntrada(48), "#0 2", CabeceraEntradas(c), FilaEntrada(49)};
}

// The LEDs name relay events by slot: protection event k in slot k - 1;
// with 32 control and 16 communication events in the model, control event k
// in slot 47 + k and communication event k in slot 79 + k. Signal group g,
// bit b is slot 16 g + b.
void Leds(LineasInforme& c) {
    c.sql("UPDATE [Eventos PROT] SET NombreAjuste = 'P17' WHERE Indice = 17");
    c.sql("UPDATE [Eventos CTRL] SET NombreAjuste = 'C' || Indice WHERE Indice IN (1, 16)");
    c.sql("UPDATE [Eventos COMU] SET NombreAjuste = 'M' || Indice WHERE Indice IN (1, 16)");
    c.sql(
        "UPDATE [LEDs COMU] SET Codificacion = '0000' || substr(Codificacion, 5), Parpadeo = 0, Mantenido = "
        "0");
    // Bits 0 and 15 of group 3 (the flag byte C0 changes nothing), values 1 and 0.
    c.sql(
        "UPDATE [LEDs COMU] SET NombreAjuste = 'Trip', GrupoSenyales = 3, Parpadeo = -1, "
        "Codificacion = '018003C00100' WHERE Indice = 1");
    // Bit 15 of group 5, value 1.
    c.sql(
        "UPDATE [LEDs COMU] SET NombreAjuste = 'Comms', GrupoSenyales = 5, Mantenido = -1, "
        "Codificacion = '008005000080' WHERE Indice = 2");
    // Bit 0 of group 1, value 0.
    c.sql(
        "UPDATE [LEDs COMU] SET NombreAjuste = 'Prot', GrupoSenyales = 1, Codificacion = '010001000000' "
        "WHERE Indice = 3");
}
std::vector<std::string> FilasLeds(const LineasInforme& c) {
    const std::string fijo = c.t(1885), sinMantener = c.t(1760);
    return {"#3 " + c.t(1888),
            "#5 " + c.t(1869) + "#50 " + c.t(1870) + "#51 " + c.t(1876) + "#50 " + c.t(1871) + "#50 " +
                c.t(1878) + "#51 " + c.t(1880) + "#50 " + c.t(1881) + "#50 ",
            "#4 1#40 Trip#40 4#40 1#40 C1#40 " + c.t(1884) + "#40 " + sinMantener + "#40 ",
            "#4   #40   #40   #40 0#40 C16#40   #40   #40 ",
            "#4 2#40 Comms#40 6#40 1#40 M16#40 " + fijo + "#40 " + c.t(1759) + "#40 ",
            "#4 3#40 Prot#40 2#40 0#40 P17#40 " + fijo + "#40 " + sinMantener + "#40 ",
            ""};
}

// Switchgear items as pairs of rows (opening, closing): item 1 in use with
// two contacts, item 2 in use with one, item 3 configurable and not in use,
// item 4 not configurable (always listed).
void Aparamenta(LineasInforme& c) {
    c.sql(
        "UPDATE [TiempoAperturaCierre CTRL] SET NombreAjuste = 'SW' || NumeroOrden, Temporizador = "
        "10 * NumeroOrden, EstadoTransicion = NumeroOrden, Configurable = -1, AparamentaSeleccionada = 0, "
        "Contacto = 0");
    c.sql("UPDATE [TiempoAperturaCierre CTRL] SET AparamentaSeleccionada = -1 WHERE NumeroOrden IN (1, 3)");
    c.sql("UPDATE [TiempoAperturaCierre CTRL] SET Contacto = -1 WHERE NumeroOrden = 4");
    c.sql("UPDATE [TiempoAperturaCierre CTRL] SET Configurable = 0 WHERE NumeroOrden IN (7, 8)");
    c.sql("UPDATE [Entradas CTRL] SET NombreAjuste = 'T' || Indice WHERE TipoEntrada = 'Apa'");
    c.sql("UPDATE [Entradas CTRL] SET NombreAjuste = ? WHERE TipoEntrada = 'Apa' AND Indice = 2",
          {db::Value(" " + c.t(530))});
}
std::vector<std::string> FilasAparamenta(const LineasInforme& c) {
    return {"#3 " + c.t(1908),
            "#5 " + c.t(1869) + "#50 " + c.t(1870) + "#51 " + c.t(1896) + "#50 " + c.t(1909) + "#50 " +
                c.t(1910) + "#50 " + c.t(1911) + "#50 ",
            "#4 1#40 SW1-A#40 T1#40 10#40 20#40 2#40 ",
            "#4  #40 SW2-B#40 -#40 #40 #40 2#40 ",
            "#4 2#40 SW3-A#40 T3#40 30#40 40#40 4#40 ",
            "#4 4#40 SW7-A#40 T7#40 70#40 80#40 8#40 ",
            "#4  #40 SW8-B#40 T8#40 #40 #40 8#40 ",
            ""};
}

// Digital inputs: only those with a terminal; the timer only where the
// model lets it be set.
void EntradasDigitales(LineasInforme& c) {
    c.sql("UPDATE [Entradas CTRL] SET NombreAjuste = ? WHERE TipoEntrada = 'ED'",
          {db::Value(c.t(530) + "  ")});
    c.sql(
        "UPDATE [Entradas CTRL] SET NombreAjuste = 'X' || NumeroOrden WHERE TipoEntrada = 'ED' AND "
        "NumeroOrden IN (1, 2, 3)");
    c.sql(
        "UPDATE [TiempoEntradas CTRL] SET NombreAjuste = 'DI' || Indice, TemporizadorAjustable = -1, "
        "TemporizadorEntradaControl = 5 * Indice");
    c.sql("UPDATE [TiempoEntradas CTRL] SET TemporizadorAjustable = 0 WHERE Indice = 2");
    c.sql("UPDATE [TiempoEntradas CTRL] SET TemporizadorEntradaControl = 0 WHERE Indice = 3");
}
std::vector<std::string> FilasEntradasDigitales(const LineasInforme& c) {
    return {"#3 " + c.t(1895),
            "#5 " + c.t(1869) + "#50 " + c.t(1870) + "#51 " + c.t(1896) + "#50 " + c.t(1891) + "#50 ",
            "#4 1#40 DI1#40 X1#40 5#40 ",
            "#4 2#40 DI2#40 X2#40  #40 ",
            "#4 3#40 DI3#40 X3#40 0#40 ",
            ""};
}

const CasoInforme kCasosInforme[] = {
    {"RowPastTheFootRepeatsItsHeader", kDemoFull, CincuentaYUnaEntradas, RotaTrasLaFilaCincuenta},
    {"SectionTitleWithRoomStays", kDemoFull, CuarentaYCincoEntradas, TituloConSitio},
    {"SectionTitleNeverLeftAloneAtTheFoot", kDemoFull, CuarentaYSeisEntradas, TituloAlaPaginaSiguiente},
    {"ControlPartStartsAPage", kDemoFull, SinProteccion, ControlEnPaginaNueva},
    {"CommunicationsPartStartsAPage", kDemoMini, SinProteccion, ComunicacionesEnPaginaNueva},
    {"FirstPartContinuesPageOne", kDemoFull, DatosGeneralesSoloCPU2, ComunicacionesEnLaPrimera},
    {"GeneralData", kDemoFull, DatosGenerales, LineasDatosGenerales, true},
    {"GeneralDataWithoutVarios", kDemoFull, SinVarios, LineasSinVarios, true},
    {"LedsNameRelayEventsBySlot", kDemoFull, Leds, FilasLeds},
    {"SwitchgearSecondRows", kDemoFull, Aparamenta, FilasAparamenta},
    {"DigitalInputTimerCell", kDemoFull, EntradasDigitales, FilasEntradasDigitales},
    {"MultiLineTextsGiveOneTextLineEach", kDemoFull, TextosEnVariasLineas, UnaLineaPorLinea},
    {"LineBreakInACellIsABlank", kDemoFull, TextosEnVariasLineas, CeldaEnUnaLinea},
    {"EveryLineOfATextCountsForThePage", kDemoFull, ComentarioDeTresLineas, RotaTrasLaFilaCuarentaYOcho},
};

INSTANTIATE_TEST_SUITE_P(Reports, LineasInforme, ::testing::ValuesIn(kCasosInforme),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace informe_test
