// The two pages of the relay's front-panel display as the editor keeps them:
// the cell map (which object occupies each cell), what each cell shows (a
// glyph of the glyph sheet or one character) and each page's current cell,
// the editing cursor. The grid widgets only draw this and pass clicks and
// keys on; everything here runs without a screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int kPaginas = 2;
constexpr int kFilas = 16;
constexpr int kColumnas = 40;

// Cell map values besides an object's identifier.
constexpr std::int16_t kCeldaLibre = 0;
constexpr std::int16_t kCeldaReservada = -1;

// Glyph sheet cells with a meaning of their own.
constexpr std::int16_t kGlifoFondo = 78;
constexpr std::int16_t kGlifoReservado = 79;
constexpr std::int16_t kSinGlifo = -1;

// The file object's identifier; it has no cells.
constexpr std::int16_t kIdentificadorFichero = 2000;

// What a cell shows: a glyph, or a character (UTF-8), or nothing.
struct CeldaPantalla {
    std::int16_t glifo = kSinGlifo;
    std::string texto;
};

struct Posicion {
    int fila = 0;
    int columna = 0;
};

class Pantallas {
public:
    Pantallas() { ConfiguraPantallas(); }

    // Both pages empty, then the reserved cells; current cells at (0, 0).
    void ConfiguraPantallas();

    int PaginaActual() const { return pagina_; }
    void PaginaActual(int pagina) { pagina_ = pagina; }
    // The current cell of the current page.
    Posicion Actual() const { return actual_[static_cast<std::size_t>(pagina_)]; }
    void PonActual(int fila, int columna);

    std::int16_t Mapa(int pagina, int fila, int columna) const;
    const CeldaPantalla& Celda(int pagina, int fila, int columna) const;

    // Whether a block of alto rows by ancho columns, its top-left cell the
    // current cell moved by (dFila, dColumna), lies on the page and is free.
    // On success the current cell is the block's top-left cell; on failure it
    // stays where it was and the display beeps.
    bool HayEspacioEnPantalla(int dFila, int dColumna, int alto, int ancho);
    // Writes the identifier into the block from the current cell.
    void OcupaEspacioEnPantalla(std::int16_t id, int alto, int ancho);
    // The glyph of the current cell (its character is left alone).
    void PonGlifo(std::int16_t glifo);
    // One character per cell from the current cell rightwards, removing each
    // cell's glyph; the current cell ends on the last character.
    void EscribeTextoEnPantalla(const std::string& texto);
    // Empties every cell of the current page that holds the identifier.
    void LiberaObjeto(std::int16_t id);
    // Whether any cell of either page holds the identifier.
    bool IdentificadorEnUso(std::int16_t id) const;

private:
    CeldaPantalla& CeldaActual();
    std::array<std::array<std::array<std::int16_t, kColumnas>, kFilas>, kPaginas> mapa_{};
    std::array<std::array<std::array<CeldaPantalla, kColumnas>, kFilas>, kPaginas> celdas_{};
    std::array<Posicion, kPaginas> actual_{};
    int pagina_ = 0;
};

// Whether the cell is one of the display's reserved cells.
bool EsCeldaReservada(int pagina, int fila, int columna);
