// The kinds table through what the kinds do: each kind placed by a click in
// the editor's logic, on a working copy of the full demo model, takes the
// cells and stores the code its description gives, worked out by hand; and
// which glyph cells each kind draws.
#include "display/tipos_objeto.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <utility>

#include "editor_fixture.h"

namespace {

using testing_support::RespuestaObjeto;

// A rectangle of cells on the display's second page.
struct Celdas {
    int fila, columna, alto, ancho;
};

// A kind clicked at row 6, column 20 of the second page, where no cell is
// reserved, with the user's answer to its dialog.
struct CasoTipo {
    int tipo;
    RespuestaObjeto respuesta;
    std::vector<Celdas> celdas;  // every cell the object takes
    int apa;                     // the object code of its (first) row
    int caracter = -1;           // the display character the relay gets
};

void PrintTo(const CasoTipo& c, std::ostream* os) {
    *os << "kind " << c.tipo;
}

RespuestaObjeto Aparato(std::int16_t apa) {
    return {.apa = apa, .cpu = 1, .operB = 1, .operC = 2, .operD = 3, .donde = 4};
}

CasoTipo Caracter(int tipo, int caracter) {
    return {tipo, {}, {{6, 20, 1, 1}}, 11, caracter};
}

const std::vector<CasoTipo>& Casos() {
    static const std::vector<CasoTipo> casos = {
        // Switchgear: two rows, the clicked cell the middle of the top row.
        {0, Aparato(2), {{6, 19, 2, 3}}, 2},
        {1, Aparato(47), {{6, 15, 2, 11}}, 47},
        {2, Aparato(6), {{6, 19, 2, 3}}, 6},
        // Markers: the glyph and the text after it, from the clicked cell.
        {3, Aparato(24), {{6, 20, 1, 8}}, 24},
        {4, Aparato(3), {{6, 20, 1, 7}}, 3},
        {5, Aparato(8), {{6, 20, 1, 4}}, 8},
        {6, Aparato(34), {{6, 20, 1, 8}}, 34},
        {7, Aparato(35), {{6, 20, 1, 8}}, 35},
        {8, {}, {{6, 20, 1, 4}}, 9},
        {9, {}, {{6, 20, 1, 4}}, 10},
        {10, {}, {{6, 20, 1, 4}}, 22},
        // Static symbols.
        {11, {}, {{6, 19, 2, 3}}, 4},
        {12, {}, {{6, 20, 2, 1}}, 7},
        {13, {}, {{6, 19, 2, 3}}, 21},
        {14, {}, {{6, 20, 3, 1}}, 38},
        {15, {}, {{6, 18, 1, 5}}, 39},
        {16, {}, {{6, 18, 1, 5}}, 40},
        {17, {}, {{6, 20, 2, 1}}, 41},
        {18, {}, {{6, 20, 1, 1}}, 42},
        {19, {}, {{6, 20, 1, 1}}, 37},
        // The function marker: the circle from the row above, its label of
        // two after the circle's bottom row.
        {20, {.texto1 = "TR", .texto2 = "51"}, {{5, 20, 3, 4}, {7, 24, 1, 2}}, 36},
        // Texts as wide as what they show.
        {21, {.texto1 = "ABC"}, {{6, 20, 1, 3}}, 11},
        {22, {.cpu = 1, .donde = 7, .unidad = 2, .txtM = "IA  ", .txtU = "A"}, {{6, 20, 1, 13}}, 12},
        {23, {.apa = 15, .donde = 2, .txtb0 = "ON", .txtb1 = "OFF"}, {{6, 20, 1, 3}}, 15},
        {24, {.apa = 31, .donde = 1, .txtb0 = "A", .txtb1 = "B"}, {{6, 20, 1, 1}}, 31},
        {25, {.texto1 = "DISP 01.CFG"}, {}, 128},  // the file name takes no cell
        Caracter(26, 128), Caracter(27, 179), Caracter(28, 180), Caracter(29, 191), Caracter(30, 192),
        Caracter(31, 193), Caracter(32, 194), Caracter(33, 195), Caracter(34, 196), Caracter(35, 197),
        Caracter(36, 217), Caracter(37, 218), Caracter(38, 244), Caracter(39, 252), Caracter(40, 254),
        Caracter(41, 255),
        {42, {.cpu = 1, .donde = 9, .unidad = 3}, {{6, 20, 1, 15}}, 43},  // "999999999 Kvarh"
        {43, {.cpu = 1, .donde = 7, .txtM = "0100FFFF42"}, {{6, 20, 1, 9}}, 45},
        {44, {}, {{6, 20, 1, 3}}, 46},
        {45, {.apa = 50, .donde = 4, .txtb0 = "0", .txtb1 = "1"}, {{6, 20, 1, 1}}, 50},
        {46, {.cpu = 2, .donde = 1, .txtM = "0000000030"}, {{6, 20, 1, 9}}, 45},
        {47, {.operD = 3, .texto1 = "ABRIR", .pman = true}, {{6, 20, 1, 6}}, 56},
        Caracter(48, 178), Caracter(49, 221),
    };
    return casos;
}

class TipoColocadoTest : public editor_test::EditorFixture, public ::testing::WithParamInterface<CasoTipo> {
protected:
    testing_support::DialogosFalsos dialogos;
};

TEST_P(TipoColocadoTest, TakesItsCellsAndStoresItsCode) {
    const CasoTipo& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(carga());
    dialogos.respuesta = c.respuesta;
    pulsa(1, 6, 20, c.tipo);
    ASSERT_FALSE(rows(gFicheroTrabajo, "Grafico COMU").empty()) << ::testing::PrintToString(messageTexts());

    std::set<std::pair<int, int>> esperadas, tomadas;
    for (const Celdas& r : c.celdas)
        for (int f = r.fila; f < r.fila + r.alto; ++f)
            for (int col = r.columna; col < r.columna + r.ancho; ++col) esperadas.insert({f, col});
    for (int f = 0; f < kFilas; ++f)
        for (int col = 0; col < kColumnas; ++col)
            if (editor.pantallas().Mapa(1, f, col) == 1) tomadas.insert({f, col});
    EXPECT_EQ(tomadas, esperadas);

    EXPECT_EQ(column(gFicheroTrabajo, "Grafico COMU", "apaN2")[0], std::to_string(c.tipo));
    EXPECT_EQ(column(gFicheroTrabajo, "Grafico COMU", "apa")[0], std::to_string(c.apa));
    if (c.caracter >= 0) {
        // The record image's first text byte, in hex (masked to the byte it
        // is, so the two digits always fit).
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", c.caracter & 0xFF);
        EXPECT_EQ(column(gFicheroTrabajo, "Grafico COMU", "Codificacion")[0].substr(4, 2), hex);
    }
}

INSTANTIATE_TEST_SUITE_P(Tipos, TipoColocadoTest, ::testing::ValuesIn(Casos()),
                         [](const auto& info) { return "Tipo" + std::to_string(info.param.tipo); });

struct CasoGlifos {
    int tipo;
    std::vector<std::int16_t> glifos;
};

class GlifosDelTipoTest : public ::testing::TestWithParam<CasoGlifos> {};

TEST_P(GlifosDelTipoTest, AreTheKindsOwn) {
    EXPECT_EQ(GlifosDelTipo(GetParam().tipo), GetParam().glifos);
}

INSTANTIATE_TEST_SUITE_P(
    Tipos, GlifosDelTipoTest,
    ::testing::Values(CasoGlifos{0, {20, 21, 22, 30, 31, 32}}, CasoGlifos{1, {20, 21, 22, 30, 31, 32}},
                      CasoGlifos{2, {23, 24, 25, 33, 34, 35}}, CasoGlifos{3, {18}}, CasoGlifos{10, {18}},
                      CasoGlifos{11, {26, 27, 28, 36, 37, 38}}, CasoGlifos{14, {29, 39, 49}},
                      CasoGlifos{20, {45, 46, 47, 48, 55, 58, 65, 66, 67, 68}}, CasoGlifos{21, {}},
                      CasoGlifos{25, {}}, CasoGlifos{26, {13}}, CasoGlifos{49, {69}}, CasoGlifos{50, {}}),
    [](const auto& info) { return "Tipo" + std::to_string(info.param.tipo); });

}  // namespace
