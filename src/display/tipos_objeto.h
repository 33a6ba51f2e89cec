// The fifty display object kinds as one table of data: the kind's procedure
// name (for debug messages), its name text, its family and what the family's
// code needs to know of it: the block of glyph cells and where that block
// lies relative to the clicked cell, the object code, the switchgear kinds'
// fixed objects and permission caption, the markers' texts. The kind is at
// once the palette button's index, the field apaN2 of the object's rows and
// the selector of the editor's dispatch.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

constexpr int kNumTipos = 50;

enum class FamiliaTipo {
    Simbolo,          // a static symbol: fixed glyphs, no parameters (kinds 11-19)
    Caracter,         // one display character (kinds 26-41, 48, 49)
    Aparamenta,       // a switchgear symbol of two glyph rows (kinds 0-2)
    Marcador,         // a switchgear marker: glyph and text (kinds 3-7)
    MarcadorFijo,     // a marker of one of the model's fixed objects (kinds 8-10)
    MarcadorFuncion,  // a circle with an inner text and a label (kind 20)
    Texto,            // a free text (kind 21)
    Medida,           // a measurement (kind 22)
    Estado,           // a text following a state, event or terminal (kinds 23, 24, 45)
    Fichero,          // the display's file name (kind 25)
    Contador,         // an energy counter (kind 42)
    Analogico,        // an analogue value (kinds 43, 46)
    Alarmas,          // the alarms indicator (kind 44)
    Maniobra,         // a manoeuvre: a switchgear row and a text row (kind 47)
    Pendiente,        // a kind whose procedures are not installed
};
constexpr int kNumFamilias = static_cast<int>(FamiliaTipo::Pendiente) + 1;

// A kind's glyph cells, row by row, each left to right; -1 where the block
// has a cell without a glyph.
using GlifosTipo = std::array<std::int16_t, 12>;

// Switchgear fields a marker keeps (the others are stored as 0).
constexpr std::uint8_t kCampoOperB = 1;
constexpr std::uint8_t kCampoOperC = 2;
constexpr std::uint8_t kCampoOperD = 4;
constexpr std::uint8_t kCampoDonde = 8;

struct TipoObjeto {
    const char* procedimiento;
    std::int16_t textoNombre;  // dictionary text naming the kind
    FamiliaTipo familia;
    std::int16_t apa = 0;       // object code of its rows (the first one for states)
    std::int16_t caracter = 0;  // the display character, for the character kinds
    int alto = 0, ancho = 0;    // block, rows by columns
    int dFila = 0, dColumna = 0;  // the block's top-left cell seen from the clicked cell
    GlifosTipo glifos{};  // the block's glyphs (one symbol of the switchgear kinds)
    // Switchgear kinds and markers.
    std::int16_t textoPermiso = 0;             // the name the permission dialog shows
    std::array<std::int16_t, 2> fijos{-1, -1};  // fixed-object codes, in search order
    int repeticiones = 1;                      // symbols side by side, four columns apart
    const char* rotulo = "";                   // marker text, relay display language 0
    const char* rotuloOtro = "";               // marker text, any other language
    std::uint8_t campos = 0;                   // kept switchgear fields
};

// The kind's row; nullptr outside 0-49.
const TipoObjeto* Tipo(int tipo);

// Every glyph the kind draws, each once (none for the kinds drawn as text).
std::vector<std::int16_t> GlifosDelTipo(int tipo);

// Operations of the dispatch.
enum Operacion : std::int16_t {
    kOperacionNuevo = 0,
    kOperacionDibujar = 1,
    kOperacionModificar = 2,
    kOperacionBorrar = 3,
};
