/*
 * Keeps the two display pages as arrays: a cell map of identifiers (0 free, -1 reserved) and,
 * beside it, what each cell shows. Editing goes through the current cell of the current page.
 * HayEspacioEnPantalla checks a block and moves to its corner, OcupaEspacioEnPantalla marks it,
 * and PonGlifo or EscribeTextoEnPantalla fill what it shows.
 */
#include "display/mapa_pantallas.h"

#include "common/utf8.h"
#include "platform/ui.h"

namespace {

struct Bloque {
    int pagina, filaDesde, filaHasta, columnaDesde, columnaHasta;
};

// Cells the relay keeps for itself.
constexpr Bloque kReservadas[] = {
    {0, 0, 15, 0, 6},
    {0, 0, 15, 31, 39},
    {0, 4, 11, 7, 9},
    {1, 0, 3, 31, 39},
};

std::size_t I(int n) {
    return static_cast<std::size_t>(n);
}

// Splits UTF-8 text into its characters.
template <typename Accion>
void PorCaracter(const std::string& texto, Accion accion) {
    for (std::size_t i = 0; i < texto.size();) {
        const std::size_t inicio = i;
        SiguienteCaracter(texto, i);
        accion(texto.substr(inicio, i - inicio), i >= texto.size());
    }
}

}  // namespace

bool EsCeldaReservada(int pagina, int fila, int columna) {
    for (const Bloque& b : kReservadas)
        if (b.pagina == pagina && fila >= b.filaDesde && fila <= b.filaHasta && columna >= b.columnaDesde &&
            columna <= b.columnaHasta)
            return true;
    return false;
}

void Pantallas::ConfiguraPantallas() {
    for (int p = 0; p < kPaginas; ++p)
        for (int f = 0; f < kFilas; ++f)
            for (int c = 0; c < kColumnas; ++c) {
                const bool reservada = EsCeldaReservada(p, f, c);
                // Reserved cells hold -1 in the map, so no block check finds them free.
                mapa_[I(p)][I(f)][I(c)] = reservada ? kCeldaReservada : kCeldaLibre;
                celdas_[I(p)][I(f)][I(c)] = CeldaPantalla{reservada ? kGlifoReservado : kSinGlifo, ""};
            }
    actual_ = {};
    pagina_ = 0;
}

void Pantallas::PonActual(int fila, int columna) {
    actual_[I(pagina_)] = Posicion{fila, columna};
}

std::int16_t Pantallas::Mapa(int pagina, int fila, int columna) const {
    return mapa_.at(I(pagina)).at(I(fila)).at(I(columna));
}

const CeldaPantalla& Pantallas::Celda(int pagina, int fila, int columna) const {
    return celdas_.at(I(pagina)).at(I(fila)).at(I(columna));
}

CeldaPantalla& Pantallas::CeldaActual() {
    const Posicion a = Actual();
    return celdas_.at(I(pagina_)).at(I(a.fila)).at(I(a.columna));
}

bool Pantallas::HayEspacioEnPantalla(int dFila, int dColumna, int alto, int ancho) {
    const Posicion a = Actual();
    const int fila = a.fila + dFila;
    const int columna = a.columna + dColumna;
    // Bounds are checked before cells: from (3, 38) a block 3 wide needs 38 + 3 <= 40 and fails
    // before the map is read.
    bool cabe = fila >= 0 && fila < kFilas && columna >= 0 && columna < kColumnas && fila + alto <= kFilas &&
                columna + ancho <= kColumnas;
    for (int i = 0; cabe && i < alto; ++i)
        for (int j = 0; cabe && j < ancho; ++j)
            cabe = mapa_[I(pagina_)][I(fila + i)][I(columna + j)] == kCeldaLibre;
    if (!cabe) {
        ui::current().beep();
        return false;
    }
    PonActual(fila, columna);
    return true;
}

void Pantallas::OcupaEspacioEnPantalla(std::int16_t id, int alto, int ancho) {
    const Posicion a = Actual();
    for (int i = 0; i < alto; ++i)
        for (int j = 0; j < ancho; ++j) mapa_.at(I(pagina_)).at(I(a.fila + i)).at(I(a.columna + j)) = id;
}

void Pantallas::PonGlifo(std::int16_t glifo) {
    CeldaActual().glifo = glifo;
}

void Pantallas::EscribeTextoEnPantalla(const std::string& texto) {
    PorCaracter(texto, [this](const std::string& caracter, bool ultimo) {
        // Only the shown cells change, not the map: "AB" from (2, 5) fills columns 5 and 6 and
        // leaves the current cell at (2, 6).
        CeldaActual() = CeldaPantalla{kSinGlifo, caracter};
        if (!ultimo) PonActual(Actual().fila, Actual().columna + 1);
    });
}

void Pantallas::LiberaObjeto(std::int16_t id) {
    for (int f = 0; f < kFilas; ++f)
        for (int c = 0; c < kColumnas; ++c)
            if (mapa_[I(pagina_)][I(f)][I(c)] == id) {
                mapa_[I(pagina_)][I(f)][I(c)] = kCeldaLibre;
                celdas_[I(pagina_)][I(f)][I(c)] = CeldaPantalla{};
            }
}

bool Pantallas::IdentificadorEnUso(std::int16_t id) const {
    for (const auto& pagina : mapa_)
        for (const auto& fila : pagina)
            for (std::int16_t v : fila)
                if (v == id) return true;
    return false;
}
