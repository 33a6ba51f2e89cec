// The settings report's pages: drawing one page of the work file (header,
// body line by line, footer) or the display page on a page surface, paging
// forwards and backwards, and printing every page in a number of copies.
// The preview, the printer and PDF output all draw through this one code.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/superficie_pagina.h"
#include "display/impresion_grafico.h"

// Where printed sheets go: each call gives the surface of the next sheet
// (a new page of the one print job).
class HojasImpresion {
public:
    virtual ~HojasImpresion() = default;
    virtual SuperficiePagina& NuevaHoja() = 0;
};

class PaginasInforme {
public:
    // Reads the work file the builder wrote. False when it cannot be read.
    bool Abre(const std::string& ruta);
    // The page count the builder reached, and whether the last page is the
    // drawing of the display. That drawing is read now from the working
    // copy, once, before any page is painted (the builder has loaded the
    // display's lists), so that painting a page reads nothing and says
    // nothing; when it cannot be read (after a message) the display page
    // shows its header and title only.
    void PonPaginas(int numeroPaginas, bool conGrafico);

    // Page n of the work file: header, body, footer. A number without a
    // page line draws header and footer only.
    void MuestraPagina(SuperficiePagina& s, int n);
    // The display page: header, title, the drawing of the display, footer.
    void MuestraPaginaGrafico(SuperficiePagina& s);
    // PaginaActual as the preview and the printer show it.
    void Dibuja(SuperficiePagina& s);

    bool HayPaginas() const { return NumeroPaginas > 0; }
    bool HaySiguiente() const { return PaginaActual < NumeroPaginas; }
    bool HayAnterior() const { return PaginaActual > 1; }
    void Siguiente();
    void Anterior();
    // The page caption: "Page 2/5" in the user's language.
    std::string Titulo() const;

    // Prints every page, `copias` times, as one job (1, 2, ..., n, 1, 2, ...),
    // with the progress in the status bar; the shown page stays the same.
    void Imprime(HojasImpresion& hojas, int copias);

    int PaginaActual = 1;
    int NumeroPaginas = 0;
    bool ConGrafico = false;

    // Column widths by width class (line code 50 to 54), twips; 0: none.
    // A table's columns are at least as wide as their classes where the
    // page has room, and as wide as their texts need (see DisponTabla).
    static double AnchoClase(int clase);
    // The width of a column no header has classed: the usable width shared
    // by the line's cells, to the nearest twip (halves to even).
    static double AnchoPorDefecto(double anchoInterior, int celdas);

private:
    struct Celda {
        std::string texto;
        int clase = 0;  // width class of the column, set by header lines
    };
    // The cells of a row or header, at most 10; a cell's class is the width
    // class its marker names (0 for a plain cell end).
    static std::vector<Celda> LeeCeldas(const std::string& texto);
    // Splits a row or header into cells 1 to 10; returns their count.
    int SeparaCeldas(const std::string& texto, bool cabecera);
    // Lays out the columns of the table that line i (a row or a header)
    // belongs to, when it is not the table laid out last.
    void DisponTabla(SuperficiePagina& s, std::size_t i);
    void DibujaCabeceraPagina(SuperficiePagina& s);
    void DibujaPiePagina(SuperficiePagina& s);
    void DibujaTituloGrupo(SuperficiePagina& s, const std::string& texto);
    void DibujaTituloSeccion(SuperficiePagina& s, const std::string& texto);
    void DibujaLineaTexto(SuperficiePagina& s, const std::string& texto);
    void DibujaFilaTabla(SuperficiePagina& s, int n, bool cabecera);

    std::vector<std::string> lineas_;
    // The line of each page line's number, the first where two are alike:
    // a page is found at once however many pages the report has.
    std::unordered_map<std::string, std::size_t> paginas_;
    // The display page's drawing; none when there is none or it could not
    // be read.
    std::optional<GraficoLeido> grafico_;
    // Slot 0 unused; a column's class stays until a header changes it.
    std::array<Celda, 11> celdas_{};
    // The table laid out last: its first line and its columns' widths.
    std::size_t tablaDispuesta_ = static_cast<std::size_t>(-1);
    double patronDispuesto_ = 0;  // what the surface measured a sample as
    std::vector<double> anchos_;
};
