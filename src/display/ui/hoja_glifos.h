// The glyph sheet: one picture of 10 by 8 glyphs of 11 by 15 pixels, glyph n
// at sheet row n / 10, column n % 10. It is drawn here, by code, from the
// description of each symbol: black strokes on the display's dithered yellow
// background; glyph 78 is the bare background and 79 the grey of reserved
// cells. A symbol that covers several cells is drawn once across its block
// of glyphs, so the cells join into one picture. The editor's grid, the
// palette's pictures and the printed display pages all take their glyphs
// from this one sheet.
#pragma once

#include <QImage>
#include <QString>

class QPainter;
class QRect;

constexpr int kAnchoGlifo = 11;
constexpr int kAltoGlifo = 15;

// The whole sheet (110 by 120 pixels), made once.
const QImage& HojaGlifos();
// Glyph n, 0 to 79; a null image outside. Every call for one glyph gives
// the same shared image (the same cacheKey()).
QImage Glifo(int n);

// One display cell drawn into `celda` (of any size): glyph n when n is 0 or
// more, else the bare background with the cell's character over it.
void DibujaCelda(QPainter& p, const QRect& celda, int glifo, const QString& texto);
