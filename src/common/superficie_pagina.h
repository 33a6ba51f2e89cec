// A page to draw on, in twips (1/1440 inch) from its top-left corner: the
// display printout and the settings report draw through this one interface,
// whether the page goes to the screen, to a printer, to a PDF file or to a
// test that records what was drawn.
//
// It keeps a current position and a current font. Printing a text draws it
// with its top-left corner at the current position and ends the line: x goes
// back to 0 and y grows by the height of one line of the current font.
#pragma once

#include <string>

struct FuentePagina {
    std::string nombre = "MS Sans Serif";  // "Terminal": the relay display's font
    double puntos = 8;
    bool negrita = false;
    bool cursiva = false;
    bool subrayada = false;

    bool operator==(const FuentePagina&) const = default;
};

class SuperficiePagina {
public:
    virtual ~SuperficiePagina() = default;

    // The drawing area, twips.
    virtual double AnchoEscala() const = 0;
    virtual double AltoEscala() const = 0;

    // Width and height of a text (UTF-8) in the current font.
    virtual double AnchoTexto(const std::string& texto) const = 0;
    virtual double AltoTexto(const std::string& texto) const = 0;

    // Draws the text at the current position and moves to the next line; an
    // empty text only moves to the next line.
    virtual void Imprime(const std::string& texto) = 0;
    virtual void Linea(double x1, double y1, double x2, double y2) = 0;
    // Glyph n of the display's glyph sheet, natural size, top-left at (x, y).
    virtual void Glifo(double x, double y, int n) = 0;
    // The maker's logo, natural size, top-left at (x, y).
    virtual void Logo(double x, double y) = 0;
    // A white page, position (0, 0).
    virtual void Limpia() = 0;

    double x = 0;
    double y = 0;
    FuentePagina fuente;
};
