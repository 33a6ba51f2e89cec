// The page drawn through a QPainter: on a widget for the preview, on a
// QPrinter (a printer or a PDF file) or on an image. The painter is scaled
// so that the page's twips fill the device's page; fonts are sized in points
// of the page, so text keeps its proportions on every device.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/superficie_pagina.h"

class QPainter;

class SuperficieQt : public SuperficiePagina {
public:
    // Glyph n of the display's glyph sheet; a null image draws nothing.
    using FuenteGlifos = std::function<QImage(int)>;

    // The page is ancho by alto twips; the painter's device shows it whole,
    // from (0, 0) to (anchoDispositivo, altoDispositivo) in device pixels.
    SuperficieQt(QPainter& pintor, double anchoDispositivo, double altoDispositivo, double ancho = 11500,
                 double alto = 16000);

    void PonGlifos(FuenteGlifos glifos) { glifos_ = std::move(glifos); }
    void PonLogo(QImage logo) { logo_ = std::move(logo); }

    double AnchoEscala() const override { return ancho_; }
    double AltoEscala() const override { return alto_; }
    double AnchoTexto(const std::string& texto) const override;
    double AltoTexto(const std::string& texto) const override;
    void Imprime(const std::string& texto) override;
    void Linea(double x1, double y1, double x2, double y2) override;
    void Glifo(double x, double y, int n) override;
    void Logo(double x, double y) override;
    void Limpia() override;

    // A picture's natural size: one screen pixel is 15 twips.
    static constexpr double kTwipsPorPixel = 15;

private:
    // A page font as Qt draws it, made the first time the page uses it:
    // building a font and its metrics for every measurement costs more than
    // the drawing itself.
    struct FuenteQt {
        FuentePagina pagina;
        QFont fuente;
        QFontMetricsF medidas;
        // Of the font as the painter holds it, bound to its device; known
        // once the font has been set on the painter.
        std::optional<QFontMetricsF> medidasPintor;
        // The widths measured so far: a report measures a text several
        // times while it lays out a table, and shaping it is the costly part.
        std::unordered_map<std::string, double> anchos;
    };
    // The current font's, made when new.
    std::size_t Actual() const;
    // The current font set on the painter, when it is not already there.
    const FuenteQt& Aplica();

    QPainter& pintor_;
    double ancho_, alto_;
    FuenteGlifos glifos_;
    QImage logo_;
    mutable std::vector<FuenteQt> fuentes_;
    mutable std::size_t ultima_ = 0;  // the one asked for last
    std::optional<std::size_t> aplicada_;
};
