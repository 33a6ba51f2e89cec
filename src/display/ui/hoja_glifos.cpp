#include "display/ui/hoja_glifos.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <vector>

#include "display/mapa_pantallas.h"

namespace {

constexpr int kColumnasHoja = 10;
constexpr int kFilasHoja = 8;

QPoint Origen(int glifo) {
    return {(glifo % kColumnasHoja) * kAnchoGlifo, (glifo / kColumnasHoja) * kAltoGlifo};
}

// The display's background: yellow and olive pixels alternating.
void Fondo(QImage& hoja) {
    for (int y = 0; y < hoja.height(); ++y)
        for (int x = 0; x < hoja.width(); ++x)
            hoja.setPixelColor(x, y, (x + y) % 2 ? QColor(128, 128, 0) : QColor(255, 255, 0));
}

void Rellena(QPainter& p, int glifo, int x0, int y0, int x1, int y1) {
    const QPoint o = Origen(glifo);
    p.fillRect(QRect(o.x() + x0, o.y() + y0, x1 - x0 + 1, y1 - y0 + 1), Qt::black);
}

// Line pieces: 3-pixel strokes through the middle, full or half.
enum Trazo { Arriba = 1, Abajo = 2, Izquierda = 4, Derecha = 8 };

void Linea(QPainter& p, int glifo, int trazos) {
    if (trazos & Arriba) Rellena(p, glifo, 4, 0, 6, 8);
    if (trazos & Abajo) Rellena(p, glifo, 4, 6, 6, 14);
    if (trazos & Izquierda) Rellena(p, glifo, 0, 6, 6, 8);
    if (trazos & Derecha) Rellena(p, glifo, 4, 6, 10, 8);
}

void Poligono(QPainter& p, int glifo, std::initializer_list<QPoint> puntos) {
    const QPoint o = Origen(glifo);
    QPolygon poligono;
    for (const QPoint& q : puntos) poligono << q + o;
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawPolygon(poligono);
    p.setBrush(Qt::NoBrush);
}

// A painter whose origin is the top-left pixel of a glyph block.
struct Bloque {
    Bloque(QPainter& p, int glifo, int columnas = 1, int filas = 1) : p_(p) {
        p_.save();
        p_.translate(Origen(glifo));
        p_.setClipRect(QRect(0, 0, columnas * kAnchoGlifo, filas * kAltoGlifo));
        QPen pluma(Qt::black);
        pluma.setWidth(2);
        pluma.setCapStyle(Qt::FlatCap);
        p_.setPen(pluma);
        p_.setBrush(Qt::NoBrush);
    }
    ~Bloque() { p_.restore(); }
    QPainter* operator->() { return &p_; }
    QPainter& p_;
};

void DibujaCaracteres(QPainter& p) {
    Linea(p, 0, Arriba | Abajo);
    Linea(p, 1, Arriba | Abajo | Izquierda);
    Linea(p, 2, Izquierda | Abajo);
    Linea(p, 3, Arriba | Derecha);
    Linea(p, 4, Izquierda | Derecha | Arriba);
    Linea(p, 5, Izquierda | Derecha | Abajo);
    Linea(p, 6, Arriba | Abajo | Derecha);
    Linea(p, 7, Izquierda | Derecha);
    Linea(p, 10, Arriba | Abajo | Izquierda | Derecha);
    Linea(p, 11, Arriba | Izquierda);
    Linea(p, 12, Abajo | Derecha);
    // Arrows: a 3-pixel stem and a solid head 11 pixels wide.
    Rellena(p, 13, 4, 5, 6, 14);
    Poligono(p, 13, {{5, 0}, {10, 5}, {0, 5}});
    Rellena(p, 14, 4, 0, 6, 9);
    Poligono(p, 14, {{0, 9}, {10, 9}, {5, 14}});
    // Solid triangles as wide as the cell at their base.
    Poligono(p, 15, {{5, 2}, {10, 14}, {0, 14}});
    Poligono(p, 16, {{0, 0}, {10, 0}, {5, 12}});
    // A framed box crossed by its two diagonals.
    {
        Bloque b(p, 17, 1, 1);
        b->drawRect(1, 2, 8, 10);
        b->drawLine(1, 2, 9, 12);
        b->drawLine(9, 2, 1, 12);
    }
    // A filled black box that nearly fills its cell.
    Rellena(p, 18, 1, 1, 9, 13);
    // A short stem from near the top splitting into two legs.
    {
        Bloque b(p, 59, 1, 1);
        b->drawLine(5, 1, 5, 6);
        b->drawLine(5, 6, 0, 14);
        b->drawLine(5, 6, 10, 14);
    }
    // The outline of a triangle pointing up on a solid base two rows thick.
    {
        Bloque b(p, 69, 1, 1);
        b->drawLine(5, 1, 0, 12);
        b->drawLine(5, 1, 10, 12);
    }
    Rellena(p, 69, 0, 13, 10, 14);
}

void DibujaSimbolos(QPainter& p) {
    // Breaker-present box: an empty square frame.
    {
        Bloque b(p, 8, 1, 1);
        b->drawRect(1, 2, 8, 10);
    }
    // Current transformer: a vertical lead with two loops beside it.
    {
        Bloque b(p, 9, 1, 2);
        b->drawLine(5, 0, 5, 30);
        b->drawEllipse(QRect(6, 6, 5, 8));
        b->drawEllipse(QRect(6, 16, 5, 8));
    }
    // Power transformer: two windings facing each other, leads above and below.
    {
        Bloque b(p, 26, 3, 2);
        b->drawLine(16, 0, 16, 4);
        b->drawEllipse(QRect(9, 4, 14, 12));
        b->drawEllipse(QRect(9, 14, 14, 12));
        b->drawLine(16, 26, 16, 30);
    }
    // Inductor: a lead drawn as a wavy coil down three cells.
    {
        Bloque b(p, 29, 1, 3);
        b->drawLine(5, 0, 5, 6);
        for (int k = 0; k < 4; ++k) b->drawArc(QRect(2, 6 + k * 8, 8, 8), -90 * 16, 180 * 16);
        b->drawLine(5, 38, 5, 45);
    }
    // Fuse: a lead through a tall rectangle.
    {
        Bloque b(p, 40, 1, 2);
        b->drawLine(5, 0, 5, 30);
        b->drawRect(2, 6, 6, 18);
    }
    // Earth: a lead ending on a long bar, two shorter bars below, all
    // centred on the lead so the outer cells hold equal ends.
    Rellena(p, 41, 15, 0, 17, 11);
    Rellena(p, 41, 2, 12, 30, 13);
    Rellena(p, 41, 7, 18, 25, 19);
    Rellena(p, 41, 12, 24, 20, 25);
    // Capacitor: a lead, a straight plate and a curved plate.
    {
        Bloque b(p, 44, 1, 1);
        b->drawLine(5, 0, 5, 5);
        b->drawLine(0, 5, 10, 5);
        b->drawArc(QRect(0, 8, 11, 8), 0, 180 * 16);
        b->drawLine(5, 8, 5, 15);
    }
    // High-voltage winding: a row of arcs bulging downwards.
    {
        Bloque b(p, 60, 5, 1);
        for (int k = 0; k < 5; ++k) b->drawArc(QRect(k * 11, -2, 11, 12), 180 * 16, 180 * 16);
    }
    // Low-voltage winding: a row of arcs bulging upwards, facing the one above.
    {
        Bloque b(p, 70, 5, 1);
        for (int k = 0; k < 5; ++k) b->drawArc(QRect(k * 11, 5, 11, 12), 0, 180 * 16);
    }
}

// A ring two pixels wide around (cx, cy) of a block whose top-left glyph is
// `glifo`: every pixel whose distance from the centre is within one pixel of
// `radio`. Set pixel by pixel, so the pixels are known exactly.
void Anillo(QPainter& p, int glifo, int columnas, int filas, double cx, double cy, double radio) {
    for (int y = 0; y < filas * kAltoGlifo; ++y)
        for (int x = 0; x < columnas * kAnchoGlifo; ++x)
            if (std::abs(std::hypot(x - cx, y - cy) - radio) <= 1.0) Rellena(p, glifo, x, y, x, y);
}

// The circuit breaker (with its square frame) and the disconnector (without):
// a block of 3 by 2 glyphs, 33 by 30 pixels. A circle round the block's
// middle is crossed by a vertical bar 5 pixels wide; leads 3 pixels wide, on
// the columns of a vertical line piece, leave it upwards and downwards to the
// block's edges, so the symbol joins the lines drawn above and below it.
void DibujaAparato(QPainter& p, int glifo, bool marco) {
    Rellena(p, glifo, 15, 0, 17, 5);
    Rellena(p, glifo, 15, 24, 17, 29);
    Anillo(p, glifo, 3, 2, 16, 14.5, 8);
    Rellena(p, glifo, 14, 8, 18, 21);
    if (!marco) return;
    Rellena(p, glifo, 4, 2, 28, 3);
    Rellena(p, glifo, 4, 26, 28, 27);
    Rellena(p, glifo, 4, 2, 5, 27);
    Rellena(p, glifo, 27, 2, 28, 27);
}

// The function marker: a circle over a block of 4 by 3 glyphs, 44 by 45
// pixels, wide enough to leave the two inner cells (glyphs 56 and 57) blank
// for the marker's text, with a lead entering at mid-height from the left edge
// and one leaving at the right edge, on the rows of a horizontal line piece.
void DibujaMarcadorFuncion(QPainter& p) {
    Anillo(p, 45, 4, 3, 21.5, 22, 15);
    Rellena(p, 45, 0, 21, 6, 23);
    Rellena(p, 45, 37, 21, 43, 23);
}

QImage HazHoja() {
    QImage hoja(kColumnasHoja * kAnchoGlifo, kFilasHoja * kAltoGlifo, QImage::Format_RGB32);
    Fondo(hoja);
    QPainter p(&hoja);
    DibujaCaracteres(p);
    DibujaSimbolos(p);
    DibujaAparato(p, 20, true);
    DibujaAparato(p, 23, false);
    DibujaMarcadorFuncion(p);
    const QPoint gris = Origen(79);
    p.fillRect(QRect(gris, QSize(kAnchoGlifo, kAltoGlifo)), QColor(128, 128, 128));
    return hoja;
}

}  // namespace

const QImage& HojaGlifos() {
    static const QImage hoja = HazHoja();
    return hoja;
}

QImage Glifo(int n) {
    // Cut once: every cell that shows a glyph shares its one image, so a PDF
    // file holds each glyph once however many cells show it.
    static const std::vector<QImage> glifos = [] {
        std::vector<QImage> cortados;
        for (int g = 0; g < kColumnasHoja * kFilasHoja; ++g)
            cortados.push_back(HojaGlifos().copy(QRect(Origen(g), QSize(kAnchoGlifo, kAltoGlifo))));
        return cortados;
    }();
    if (n < 0 || n >= static_cast<int>(glifos.size())) return {};
    return glifos[static_cast<std::size_t>(n)];
}

void DibujaCelda(QPainter& p, const QRect& celda, int glifo, const QString& texto) {
    if (glifo >= 0) {
        p.drawImage(celda, Glifo(glifo));
        return;
    }
    p.drawImage(celda, Glifo(kGlifoFondo));
    if (texto.isEmpty()) return;
    QFont letra("Monospace");
    letra.setStyleHint(QFont::TypeWriter);
    letra.setPixelSize(std::max(1, celda.height() * 4 / 5));
    p.save();
    p.setFont(letra);
    p.setPen(Qt::black);
    p.drawText(celda, Qt::AlignCenter, texto);
    p.restore();
}
