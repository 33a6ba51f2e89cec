// The glyph sheet drawn by code: every glyph a display object kind draws has
// a shape, each line-drawing character's lines leave its cell on the sides
// its shape says, and the switchgear and function-marker symbols show the
// frame, circle, bar and leads at pixels worked out by hand from their
// description.
#include "display/ui/hoja_glifos.h"

#include <gtest/gtest.h>

#include <QColor>

#include "display/tipos_objeto.h"

namespace {

bool Negro(const QImage& glifo, int x, int y) {
    return glifo.pixelColor(x, y) == QColor(Qt::black);
}

int Negros(const QImage& glifo) {
    int n = 0;
    for (int y = 0; y < glifo.height(); ++y)
        for (int x = 0; x < glifo.width(); ++x) n += Negro(glifo, x, y) ? 1 : 0;
    return n;
}

TEST(HojaGlifosTest, EveryGlyphAKindDrawsHasAShape) {
    for (int tipo = 0; tipo < kNumTipos; ++tipo)
        for (const std::int16_t n : GlifosDelTipo(tipo)) {
            const QImage glifo = Glifo(n);
            ASSERT_EQ(glifo.size(), QSize(kAnchoGlifo, kAltoGlifo)) << n;
            // A stroke across a cell is at least a few pixels; a blank glyph has none.
            EXPECT_GE(Negros(glifo), 6) << "kind " << tipo << ", glyph " << n;
        }
}

TEST(HojaGlifosTest, TheFunctionMarkersInnerCellsStayBlank) {
    EXPECT_EQ(Negros(Glifo(56)), 0);
    EXPECT_EQ(Negros(Glifo(57)), 0);
}

// A line-drawing character's glyph and the edges of the cell its lines run
// to, from the character's shape: where they meet an edge, a neighbouring
// piece carries the line on.
struct PiezaLinea {
    const char* caracter;
    int glifo;
    bool arriba, abajo, izquierda, derecha;
};

void PrintTo(const PiezaLinea& p, std::ostream* os) {
    *os << p.caracter << " (glyph " << p.glifo << ")";
}

class PiezaLineaTest : public ::testing::TestWithParam<PiezaLinea> {};

TEST_P(PiezaLineaTest, ItsLinesLeaveTheCellOnItsOwnSides) {
    const PiezaLinea& p = GetParam();
    const QImage g = Glifo(p.glifo);
    const int medioX = kAnchoGlifo / 2, medioY = kAltoGlifo / 2;
    const int derecha = kAnchoGlifo - 1, abajo = kAltoGlifo - 1;
    // A line meets the edge three pixels wide round the edge's middle.
    for (const int d : {-1, 0, 1}) {
        EXPECT_EQ(Negro(g, medioX + d, 0), p.arriba) << "top, " << d;
        EXPECT_EQ(Negro(g, medioX + d, abajo), p.abajo) << "bottom, " << d;
        EXPECT_EQ(Negro(g, 0, medioY + d), p.izquierda) << "left, " << d;
        EXPECT_EQ(Negro(g, derecha, medioY + d), p.derecha) << "right, " << d;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Caracteres, PiezaLineaTest,
    ::testing::Values(PiezaLinea{"│ 179", 0, true, true, false, false},
                      PiezaLinea{"┤ 180", 1, true, true, true, false},
                      PiezaLinea{"┐ 191", 2, false, true, true, false},
                      PiezaLinea{"└ 192", 3, true, false, false, true},
                      PiezaLinea{"┴ 193", 4, true, false, true, true},
                      PiezaLinea{"┬ 194", 5, false, true, true, true},
                      PiezaLinea{"├ 195", 6, true, true, false, true},
                      PiezaLinea{"─ 196", 7, false, false, true, true},
                      PiezaLinea{"┼ 197", 10, true, true, true, true},
                      PiezaLinea{"┘ 217", 11, true, false, true, false},
                      PiezaLinea{"┌ 218", 12, false, true, false, true}),
    [](const auto& info) { return "Glifo" + std::to_string(info.param.glifo); });

// One pixel of a symbol, in pixels of its whole block (glyph `primero` at its
// top-left), and whether it is black.
struct PixelSimbolo {
    const char* que;
    int primero;
    int x, y;
    bool negro;
};

void PrintTo(const PixelSimbolo& p, std::ostream* os) {
    *os << p.que << " (" << p.x << ", " << p.y << ") of the block at glyph " << p.primero;
}

class PixelSimboloTest : public ::testing::TestWithParam<PixelSimbolo> {};

TEST_P(PixelSimboloTest, IsWhereTheSymbolPutsIt) {
    const PixelSimbolo& p = GetParam();
    const int glifo = p.primero + (p.y / kAltoGlifo) * 10 + p.x / kAnchoGlifo;
    EXPECT_EQ(Negro(Glifo(glifo), p.x % kAnchoGlifo, p.y % kAltoGlifo), p.negro) << "glyph " << glifo;
}

// The breaker's and the disconnector's block is 33 by 30 pixels: circle
// centre (16, 14.5), ring 2 pixels wide at radius 8; bar columns 14-18 inside
// it; leads columns 15-17; the breaker's frame columns 4-5 and 27-28, rows
// 2-3 and 26-27. The function marker's block is 44 by 45: circle centre
// (21.5, 22), ring at radius 15; leads rows 21-23, as a horizontal line piece.
std::vector<PixelSimbolo> Pixeles() {
    std::vector<PixelSimbolo> p;
    for (const int primero : {20, 23}) {
        const bool marco = primero == 20;
        p.insert(p.end(), {
            {"lead up at the top edge", primero, 16, 0, true},
            {"lead down at the bottom edge", primero, 16, 29, true},
            {"beside the lead", primero, 14, 1, false},
            {"beside the lead below", primero, 18, 28, false},
            {"bar", primero, 14, 14, true},
            {"bar", primero, 18, 15, true},
            {"circle left", primero, 8, 14, true},
            {"circle right", primero, 24, 15, true},
            {"circle upper left", primero, 10, 9, true},
            {"circle lower right", primero, 20, 21, true},
            {"inside the circle", primero, 11, 14, false},
            {"inside the circle", primero, 21, 15, false},
            {"between circle and frame", primero, 6, 14, false},
            {"round, not square", primero, 8, 7, false},
            {"frame left", primero, 4, 14, marco},
            {"frame right", primero, 28, 20, marco},
            {"frame top", primero, 10, 2, marco},
            {"frame bottom", primero, 22, 27, marco},
            {"outside the frame", primero, 1, 1, false},
            {"outside the frame", primero, 31, 29, false},
        });
    }
    p.insert(p.end(), {
        {"lead in at the left edge", 45, 0, 22, true},
        {"lead in meets the circle", 45, 6, 22, true},
        {"lead out at the right edge", 45, 43, 22, true},
        {"lead out leaves the circle", 45, 38, 22, true},
        {"above the lead in", 45, 0, 19, false},
        {"below the lead out", 45, 43, 25, false},
        {"circle top", 45, 21, 7, true},
        {"circle bottom", 45, 22, 37, true},
        {"circle left", 45, 7, 19, true},
        {"circle right", 45, 36, 25, true},
        {"circle upper left", 45, 11, 11, true},
        {"inside the ring", 45, 21, 10, false},
        {"round, not square", 45, 7, 7, false},
        {"outside the circle", 45, 40, 41, false},
    });
    return p;
}

INSTANTIATE_TEST_SUITE_P(Simbolos, PixelSimboloTest, ::testing::ValuesIn(Pixeles()));

}  // namespace
