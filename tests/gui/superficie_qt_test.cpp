/*
 * Tests SuperficieQt drawing into an in-memory image at ten twips per pixel: position and line
 * advance when printing, text measurement against the font, glyph pictures, and lines. Pagina
 * builds the image, a painter on it and a surface on that painter, in that order. Each test ends
 * the painter before reading pixels. Positions given in twips divide by ten to give pixels, e.g.
 * 1850 twips is column 185.
 */
#include "common/ui/superficie_qt.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// A page of 1150 by 1600 pixels: one pixel is ten twips.
struct Pagina {
    QImage imagen{1150, 1600, QImage::Format_RGB32};
    QPainter pintor{&imagen};
    SuperficieQt superficie{pintor, 1150, 1600};
    // Limpia leaves a white page, so any non-white pixel counts as ink.
    Pagina() { superficie.Limpia(); }
};

// Both edges of the zone are inclusive; true at the first non-white pixel.
bool HayTinta(const QImage& imagen, QRect zona) {
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            if (imagen.pixelColor(x, y) != Qt::white) return true;
    return false;
}

TEST(SuperficieQt, PrintingEndsTheLineAndDrawsBelowThePosition) {
    Pagina p;
    // 1000 and 2000 twips are pixel 100, 200.
    p.superficie.x = 1000;
    p.superficie.y = 2000;
    const double alto = p.superficie.AltoTexto("X");
    p.superficie.Imprime("WWWW");
    EXPECT_EQ(p.superficie.x, 0);
    EXPECT_DOUBLE_EQ(p.superficie.y, 2000 + alto);
    // An empty print still ends a line and moves down by one text height.
    p.superficie.Imprime("");
    EXPECT_DOUBLE_EQ(p.superficie.y, 2000 + 2 * alto);
    // The painter must end before the image is read, so that drawing is flushed.
    p.pintor.end();
    EXPECT_TRUE(HayTinta(p.imagen, QRect(100, 200, 60, static_cast<int>(alto / 10))));
    // Nothing above pixel row 190 (1900 twips): text is drawn below y, not above it.
    EXPECT_FALSE(HayTinta(p.imagen, QRect(0, 0, 1150, 190)));
}

TEST(SuperficieQt, TextWidthGrowsWithTheFont) {
    Pagina p;
    const double ocho = p.superficie.AnchoTexto("Report");
    p.superficie.fuente.puntos = 14;
    p.superficie.fuente.negrita = true;
    // Going from the default to 14-point bold must more than multiply the width by 1.5.
    EXPECT_GT(p.superficie.AnchoTexto("Report"), ocho * 1.5);
    EXPECT_GT(ocho, 0);
}

TEST(SuperficieQt, GlyphsAreDrawnAtTheirNaturalSize) {
    Pagina p;
    QImage negro(11, 15, QImage::Format_RGB32);
    negro.fill(Qt::black);
    // Picture 78 is an 11 by 15 black image; every other number gives a null image.
    p.superficie.PonGlifos([&](int n) { return n == 78 ? negro : QImage(); });
    p.superficie.Glifo(1850, 3000, 78);
    p.superficie.Glifo(5000, 3000, 3);  // no such picture: nothing drawn
    p.superficie.Linea(100, 15500, 11000, 15500);
    p.pintor.end();
    // At 15 twips per picture pixel, 11 by 15 becomes 165 by 225 twips, or 16.5 by 22.5 page
    // pixels from 185, 300. So column 193 is black and 205 is white.
    EXPECT_EQ(p.imagen.pixelColor(185 + 8, 300 + 11), QColor(Qt::black));   // inside 165 x 225 twips
    EXPECT_EQ(p.imagen.pixelColor(185 + 20, 300 + 11), QColor(Qt::white));  // past its width
    EXPECT_FALSE(HayTinta(p.imagen, QRect(490, 290, 40, 40)));
    // The line at 15500 twips is row 1550, and it crosses column 500.
    EXPECT_TRUE(HayTinta(p.imagen, QRect(500, 1548, 1, 4)));
}

}  // namespace
