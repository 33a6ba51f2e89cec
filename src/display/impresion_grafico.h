// The printed display layout: one sheet with a header (logo, program name,
// version, date, configuration file, display number), a framed title, both
// display pages cell by cell with their glyphs, and a footer. Everything is
// drawn on a page surface in twips, so the same drawing goes to a printer, a
// PDF file, the settings report's page or a test's recording surface.
//
// The pages are read from the working copy's "Grafico COMU" as the editor
// would draw them, without the editor: the shared database and recordset of
// whichever settings form is open are set aside while the display is read and
// put back untouched afterwards. Reading comes first, drawing after.
#pragma once

#include <cstdint>
#include <string>

#include "common/superficie_pagina.h"
#include "display/mapa_pantallas.h"
#include "display/registro_grafico.h"

// The display as a sheet draws it, read before any sheet is painted: a
// painter is never left waiting on a message, so drawing reads no database
// and says nothing.
struct GraficoLeido {
    Pantallas pantallas;
    std::string nombreFichero;  // the file object's name
};

// The display's pages and its file object's name built from the working
// copy's table, as the editor's load draws them (rows the editor would leave
// out are left out, silently: the editor and the report name them). The
// display editor's lists (CargaDatosObjeto) must be loaded. False after a
// message when the table cannot be read.
bool CargaPantallasGuardadas(GraficoLeido& grafico);

// Both display pages, each under its title, the first followed by the
// display's file name.
void ImprimeGrafico(SuperficiePagina& destino, const Pantallas& pantallas, const std::string& nombreFichero);

// The name a file object row (code 128) stores, as the editor's box shows it
// and the sheet prints it: the character of code `cpu`, `txt`, the character
// of `donde`, then a dot and the character of `x`, and those of `y` and `pag`,
// each only when its code is not 0. The codes are display characters (code
// page 437).
std::string NombreObjetoFichero(const RegistroGrafico& fila);

// The parts of the sheet.
void ImprimeCabeceraDisplay(SuperficiePagina& destino, const std::string& numero);
void ImprimeTextoEncuadrado(SuperficiePagina& destino, const std::string& texto);
void ImprimePieDisplay(SuperficiePagina& destino, std::int16_t pagina);

// The whole sheet: a clean page, the header with the display number, the
// framed title, both display pages and the footer of page 1.
void ImprimeHojaGrafico(SuperficiePagina& destino, const std::string& numero, const GraficoLeido& grafico);
