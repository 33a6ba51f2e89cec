// The fifty display object kinds as one table of data: the kind's procedure
// name (for debug messages), its name text, its family and, for the kinds
// whose drawing is fixed, the block of glyph cells it covers and where that
// block lies relative to the clicked cell. The kind is at once the palette
// button's index, the field apaN2 of the object's rows and the selector of
// the editor's dispatch.
#pragma once

#include <array>
#include <cstdint>

constexpr int kNumTipos = 50;

enum class FamiliaTipo {
    Simbolo,    // a static symbol: fixed glyphs, no parameters (kinds 11-19)
    Caracter,   // one display character (kinds 26-41, 48, 49)
    Pendiente,  // a kind this version cannot place or modify yet
};

struct TipoObjeto {
    const char* procedimiento;
    std::int16_t textoNombre;  // dictionary text naming the kind
    FamiliaTipo familia;
    std::int16_t apa = 0;       // object code of its rows
    std::int16_t caracter = 0;  // the display character, for the character kinds
    int alto = 0, ancho = 0;    // block, rows by columns
    int dFila = 0, dColumna = 0;  // the block's top-left cell seen from the clicked cell
    std::array<std::int16_t, 6> glifos{};  // row by row, each left to right
};

// The kind's row; nullptr outside 0-49.
const TipoObjeto* Tipo(int tipo);

// Operations of the dispatch.
enum Operacion : std::int16_t {
    kOperacionNuevo = 0,
    kOperacionDibujar = 1,
    kOperacionModificar = 2,
    kOperacionBorrar = 3,
};
