// The palette buttons' pictures: every kind has one, with ink on it, and the
// switchgear, marker and function-marker pictures show their symbols.
#include "display/ui/dibujo_tipo.h"

#include <gtest/gtest.h>

#include <QColor>

#include "display/tipos_objeto.h"

namespace {

bool Negro(const QImage& imagen, int x, int y) {
    return imagen.pixelColor(x, y) == QColor(Qt::black);
}

// Dark pixels: strokes and letters, not the display's yellow and olive.
int Tinta(const QImage& imagen) {
    int n = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor c = imagen.pixelColor(x, y);
            n += c.alpha() == 255 && qGray(c.rgb()) < 80 ? 1 : 0;
        }
    return n;
}

TEST(DibujoTipoTest, EveryKindHasAPictureWithSomethingOnIt) {
    for (int tipo = 0; tipo < kNumTipos; ++tipo) {
        const QImage imagen = DibujoTipo(tipo);
        ASSERT_FALSE(imagen.isNull()) << tipo;
        EXPECT_GE(Tinta(imagen), 6) << tipo;
    }
    EXPECT_TRUE(DibujoTipo(50).isNull());
}

TEST(DibujoTipoTest, SwitchgearAndMarkersShowTheirSymbols) {
    const QImage interruptor = DibujoTipo(0), seccionador = DibujoTipo(2);
    ASSERT_EQ(interruptor.size(), QSize(33, 30));
    // The frame's left side, the circle's left and the lead up.
    EXPECT_TRUE(Negro(interruptor, 4, 14));
    EXPECT_FALSE(Negro(seccionador, 4, 14));
    for (const QImage* i : {&interruptor, &seccionador}) {
        EXPECT_TRUE(Negro(*i, 8, 14));
        EXPECT_TRUE(Negro(*i, 16, 0));
    }
    // Three poles: three breakers, each 8 pixels right and 6 down of the one before.
    const QImage tripolar = DibujoTipo(1);
    ASSERT_EQ(tripolar.size(), QSize(33 + 16, 30 + 12));
    EXPECT_TRUE(Negro(tripolar, 16 + 4, 12 + 14));
    EXPECT_TRUE(Negro(tripolar, 16 + 16, 12 + 29));
    // A marker: the filled box, then letters.
    const QImage rearme = DibujoTipo(3);
    ASSERT_EQ(rearme.size(), QSize(33, 15));
    EXPECT_TRUE(Negro(rearme, 5, 7));
    // The function marker: its circle with the leads, and text in the middle.
    const QImage funcion = DibujoTipo(20);
    ASSERT_EQ(funcion.size(), QSize(44, 45));
    EXPECT_TRUE(Negro(funcion, 0, 22));
    EXPECT_TRUE(Negro(funcion, 43, 22));
    EXPECT_TRUE(Negro(funcion, 21, 7));
    EXPECT_GT(Tinta(funcion.copy(11, 15, 22, 15)), 0);
}

}  // namespace
