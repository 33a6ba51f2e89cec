// A page surface that records what is drawn on it, for tests: every printed
// text with its position and font, every line, glyph and logo. Text metrics
// are simple and fixed: a character is 0.55 of the font's height wide, a line
// is 1.2 times the font size high (in twips: points times 20).
#pragma once

#include <string>
#include <vector>

#include "common/superficie_pagina.h"

class SuperficieGrabada : public SuperficiePagina {
public:
    struct Trazo {
        enum Tipo { Texto, Linea, Glifo, Logo, Limpia } tipo;
        double x = 0, y = 0, x2 = 0, y2 = 0;
        std::string texto;
        FuentePagina fuente;
        int glifo = -1;
    };

    explicit SuperficieGrabada(double ancho = 11500, double alto = 16000) : ancho_(ancho), alto_(alto) {}

    double AnchoEscala() const override { return ancho_; }
    double AltoEscala() const override { return alto_; }
    double AnchoTexto(const std::string& texto) const override;
    double AltoTexto(const std::string& texto) const override;
    void Imprime(const std::string& texto) override;
    void Linea(double x1, double y1, double x2, double y2) override;
    void Glifo(double x, double y, int n) override;
    void Logo(double x, double y) override;
    void Limpia() override;

    std::vector<Trazo> trazos;
    // The printed texts in order (empty lines left out).
    std::vector<std::string> Textos() const;

    // Glyph cells are 11 by 15 screen pixels of 15 twips.
    static constexpr double kAnchoGlifo = 165;
    static constexpr double kAltoGlifo = 225;

private:
    double ancho_, alto_;
};
