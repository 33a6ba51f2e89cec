#include "display/ui/dibujo_tipo.h"

#include <QPainter>
#include <algorithm>
#include <string>
#include <vector>

#include "common/pagina_437.h"
#include "display/mapa_pantallas.h"
#include "display/tipos_objeto.h"
#include "display/ui/hoja_glifos.h"

namespace {

// A picture as rows of display cells: a glyph, or a character on the bare
// background.
struct Celda {
    std::int16_t glifo = kSinGlifo;
    std::string texto;
};
using Celdas = std::vector<std::vector<Celda>>;

// What a typical object shows, for the kinds drawn from their parameters, in
// display characters (code page 437). The function marker's is its inner text.
struct Muestra {
    int tipo;
    const char* caracteres;
};
constexpr Muestra kMuestras[] = {
    {20, "51"},  {21, "Abc"}, {22, "9.9"},  {23, "ON"},  {24, "EV"},  {25, "8.3"},
    {42, "kWh"}, {43, "999"}, {44, "\xDC"}, {45, "I/O"}, {46, "999"}, {47, "ABR"},
};

std::string MuestraDe(int tipo) {
    for (const Muestra& m : kMuestras)
        if (m.tipo == tipo) return m.caracteres;
    return {};
}

// A text as one row of cells, one display character each.
std::vector<Celda> Fila(const std::string& caracteres) {
    std::vector<Celda> fila;
    for (const char c : caracteres)
        fila.push_back({kSinGlifo, CaracterPagina437(static_cast<std::uint8_t>(c))});
    return fila;
}

// The kind's block of glyphs, `ancho` glyphs a row; the cells without a
// glyph take the sample text's characters in order.
Celdas Bloque(const TipoObjeto& t, int alto, int ancho, const std::string& muestra) {
    Celdas celdas(static_cast<std::size_t>(alto));
    std::size_t letra = 0;
    for (int i = 0; i < alto; ++i)
        for (int j = 0; j < ancho; ++j) {
            Celda c{t.glifos[static_cast<std::size_t>(i * ancho + j)], {}};
            if (c.glifo == kSinGlifo && letra < muestra.size())
                c.texto = CaracterPagina437(static_cast<std::uint8_t>(muestra[letra++]));
            celdas[static_cast<std::size_t>(i)].push_back(c);
        }
    return celdas;
}

QImage Pinta(const Celdas& celdas) {
    std::size_t columnas = 0;
    for (const auto& fila : celdas) columnas = std::max(columnas, fila.size());
    if (columnas == 0) return {};
    QImage imagen(static_cast<int>(columnas) * kAnchoGlifo, static_cast<int>(celdas.size()) * kAltoGlifo,
                  QImage::Format_ARGB32);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    for (std::size_t i = 0; i < celdas.size(); ++i)
        for (std::size_t j = 0; j < celdas[i].size(); ++j) {
            const QRect celda(static_cast<int>(j) * kAnchoGlifo, static_cast<int>(i) * kAltoGlifo,
                              kAnchoGlifo, kAltoGlifo);
            DibujaCelda(p, celda, celdas[i][j].glifo, QString::fromStdString(celdas[i][j].texto));
        }
    return imagen;
}

// Several poles: the symbol repeated, each copy a little lower and to the
// right, so the picture stays as small as one symbol while showing all.
QImage Polos(const QImage& uno, int polos) {
    constexpr int kPasoX = 8, kPasoY = 6;
    QImage imagen(uno.width() + kPasoX * (polos - 1), uno.height() + kPasoY * (polos - 1),
                  QImage::Format_ARGB32);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    for (int k = 0; k < polos; ++k) p.drawImage(kPasoX * k, kPasoY * k, uno);
    return imagen;
}

}  // namespace

QImage DibujoTipo(int tipo) {
    const TipoObjeto* t = Tipo(tipo);
    if (t == nullptr) return {};
    switch (t->familia) {
    case FamiliaTipo::Aparamenta: {
        const QImage uno = Pinta(Bloque(*t, 2, 3, {}));
        return t->repeticiones > 1 ? Polos(uno, t->repeticiones) : uno;
    }
    case FamiliaTipo::Marcador:
    case FamiliaTipo::MarcadorFijo: {
        // The marker's glyph and the first letters of its text.
        std::string rotulo = t->rotulo;
        rotulo.erase(0, rotulo.find_first_not_of(' '));
        std::vector<Celda> fila = Fila(rotulo.substr(0, 2));
        fila.insert(fila.begin(), Celda{t->glifos[0], {}});
        return Pinta({fila});
    }
    case FamiliaTipo::Simbolo:
    case FamiliaTipo::Caracter:
    case FamiliaTipo::MarcadorFuncion: return Pinta(Bloque(*t, t->alto, t->ancho, MuestraDe(tipo)));
    default: return Pinta({Fila(MuestraDe(tipo))});
    }
}
