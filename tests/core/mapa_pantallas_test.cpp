// The two display pages: reserved cells and the space test at the edges.
#include "display/mapa_pantallas.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"

namespace {

// The total counts every cell of both pages, so one reserved cell too many or too few changes it
// even when the spot checks still pass.
TEST(MapaPantallasTest, ReservedCellsAreMarkedAndGrey) {
    Pantallas p;
    EXPECT_EQ(p.Mapa(0, 5, 8), kCeldaReservada);
    EXPECT_EQ(p.Celda(0, 5, 8).glifo, kGlifoReservado);
    EXPECT_EQ(p.Mapa(1, 5, 8), kCeldaLibre);
    EXPECT_EQ(p.Mapa(0, 0, 6), kCeldaReservada);
    EXPECT_EQ(p.Mapa(0, 0, 7), kCeldaLibre);
    EXPECT_EQ(p.Mapa(0, 3, 8), kCeldaLibre);
    EXPECT_EQ(p.Mapa(0, 15, 31), kCeldaReservada);
    EXPECT_EQ(p.Mapa(1, 3, 31), kCeldaReservada);
    EXPECT_EQ(p.Mapa(1, 4, 31), kCeldaLibre);
    int reservadas = 0;
    for (int pag = 0; pag < kPaginas; ++pag)
        for (int f = 0; f < kFilas; ++f)
            for (int c = 0; c < kColumnas; ++c) reservadas += p.Mapa(pag, f, c) == kCeldaReservada;
    EXPECT_EQ(reservadas, 16 * 7 + 16 * 9 + 8 * 3 + 4 * 9);
}

// One case: page, current cell, offset to the block's corner, block height and width, and whether
// it should fit.
struct CasoEspacio {
    int pagina, fila, columna, dFila, dColumna, alto, ancho;
    bool cabe;
};

// Holds a scripted UI so that the beep given on a failed fit can be counted.
class EspacioTest : public ::testing::TestWithParam<CasoEspacio> {
protected:
    testing_support::ScriptedUi ui;
};

// On a fit, the current cell moves by the offset. On a miss it stays put and there is exactly one
// beep.
TEST_P(EspacioTest, TheBlockFitsOnlyInsideTheFreeCells) {
    const CasoEspacio& c = GetParam();
    Pantallas p;
    p.PaginaActual(c.pagina);
    p.PonActual(c.fila, c.columna);
    EXPECT_EQ(p.HayEspacioEnPantalla(c.dFila, c.dColumna, c.alto, c.ancho), c.cabe);
    const Posicion a = p.Actual();
    EXPECT_EQ(a.fila, c.cabe ? c.fila + c.dFila : c.fila);
    EXPECT_EQ(a.columna, c.cabe ? c.columna + c.dColumna : c.columna);
    EXPECT_EQ(ui.beeps, c.cabe ? 0 : 1);
}

// Offset -1 centres a 3-wide block. From column 39 it spans 38 to 40 and leaves the page, while
// from 38 it spans 37 to 39 and fits. Rows end at 15, so a two-row block fits only from row 14.
// The last case reaches column 6 of row 0, a reserved cell.
INSTANTIATE_TEST_SUITE_P(
    Bordes, EspacioTest,
    ::testing::Values(CasoEspacio{1, 5, 0, 0, -1, 2, 3, false},   // centred block at column 0
                      CasoEspacio{1, 5, 39, 0, -1, 2, 3, false},  // runs past column 39
                      CasoEspacio{1, 5, 38, 0, -1, 2, 3, true},
                      CasoEspacio{1, 5, 37, 0, -1, 2, 3, true},
                      CasoEspacio{1, 15, 10, 0, 0, 2, 1, false},  // a two-row block on row 15
                      CasoEspacio{1, 14, 10, 0, 0, 2, 1, true},
                      CasoEspacio{1, 15, 39, 0, 0, 1, 1, true},   // the last cell
                      CasoEspacio{0, 3, 8, 0, 0, 2, 1, false},    // touches a reserved cell
                      CasoEspacio{0, 3, 10, 0, 0, 2, 1, true},
                      CasoEspacio{0, 0, 7, 0, -1, 1, 3, false}));

// Marks a 2 by 3 block with identifier 7 from cell (2,3), which covers (3,5). Writing "Añ" puts
// the two-byte ñ in a single cell, column 1. Freeing 7 releases only its cells, so reserved cells
// stay marked.
TEST(MapaPantallasTest, MarkingWritingAndFreeing) {
    testing_support::ScriptedUi ui;
    Pantallas p;
    p.PaginaActual(1);
    p.PonActual(2, 3);
    p.OcupaEspacioEnPantalla(7, 2, 3);
    EXPECT_EQ(p.Mapa(1, 3, 5), 7);
    EXPECT_TRUE(p.IdentificadorEnUso(7));
    EXPECT_FALSE(p.HayEspacioEnPantalla(1, 1, 1, 1));
    p.PonActual(10, 0);
    p.EscribeTextoEnPantalla("Añ");
    EXPECT_EQ(p.Celda(1, 10, 1).texto, "ñ");
    EXPECT_EQ(p.Actual().columna, 1);
    p.LiberaObjeto(7);
    EXPECT_FALSE(p.IdentificadorEnUso(7));
    EXPECT_EQ(p.Mapa(0, 5, 8), kCeldaReservada);
}

}  // namespace
