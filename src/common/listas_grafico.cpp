/*
 * Defines the global point and object lists, resets them, and finds which listed point a signal of
 * a given type refers to. VaciaListasGrafico empties most lists, but gives PEst and PEventos four
 * columns of kFilasColumnaFija entries each, and gives ObjetosFijos one entry. BuscaPuntoSenyal
 * searches the columns of PEst, PEventos or PIO for a byte and bit.
 */
#include "common/listas_grafico.h"

std::vector<PuntoMedida> PMed;
ColumnasPuntos PEst;
ColumnasPuntos PEventos;
ColumnasPuntos PIO;
ColumnasPuntos PContadores;
std::vector<AparamentaConfigurable> PAparamenta;
std::vector<PuntoLista> POrdenes;
std::vector<PuntoLista> PMan;
std::vector<ObjetoDisponible> ObjetosGraficos;
std::vector<ObjetoDisponible> ObjetosTexto;
std::vector<ObjetoFijo> ObjetosFijos;

void VaciaListasGrafico() {
    const std::vector<PuntoLista> columnaFija(kFilasColumnaFija);
    PMed.clear();
    PEst.assign(4, columnaFija);
    PEventos.assign(4, columnaFija);
    PIO.clear();
    PContadores.clear();
    PAparamenta.clear();
    POrdenes.clear();
    PMan.clear();
    ObjetosGraficos.clear();
    ObjetosTexto.clear();
    ObjetosFijos.assign(1, ObjetoFijo{});
    ObjetosFijos[0].Indice = -1;
}

namespace {

// The row of the first entry of a column, before its end entry, with the
// byte and bit; -1 when none has them, or when the bit is not one of 0-7.
int FilaDe(const ColumnasPuntos& lista, int columna, std::int16_t donde, int bit) {
    if (columna < 0 || columna >= static_cast<int>(lista.size()) || bit < 0 || bit > 7) return -1;
    const std::vector<PuntoLista>& c = lista[static_cast<std::size_t>(columna)];
    // Indice -1 ends a column, so entries after the end entry are never matched.
    for (std::size_t i = 0; i < c.size() && c[i].Indice != -1; ++i)
        if (c[i].Dato1 == donde && c[i].Dato2 == bit) return static_cast<int>(i);
    return -1;
}

}  // namespace

PuntoSenyal BuscaPuntoSenyal(std::int16_t tipo, std::int16_t apa, std::int16_t donde) {
    PuntoSenyal p;
    const auto toma = [&p, donde](const ColumnasPuntos& lista, int columna, int bit) {
        const int fila = FilaDe(lista, columna, donde, bit);
        if (fila < 0) return false;
        p.lista = columna;
        p.fila = fila;
        p.punto = &lista[static_cast<std::size_t>(columna)][static_cast<std::size_t>(fila)];
        return true;
    };
    switch (tipo) {
    case 23:
        // Type 23 uses column donde / 10 (donde 25 gives column 2) and bit apa - 13. A negative
        // donde leaves p.cpu as PuntoSenyal starts it.
        if (donde >= 0) p.cpu = donde / 10;
        toma(PEst, p.cpu, apa - 13);
        break;
    case 24:
        // Type 24 tries event columns 2, 1 and 0 in that order, and takes the first that has the
        // byte and bit apa - 26.
        for (int c = 2; c >= 0; --c)
            if (toma(PEventos, c, apa - 26)) {
                p.cpu = c;
                break;
            }
        break;
    case 45:
        // Type 45 scans PIO's four columns in order: columns 0 and 1 give CPU 0, and columns 2 and
        // 3 give CPU 1. When nothing matches, p keeps its starting values.
        for (int c = 0; c < 4; ++c)
            if (toma(PIO, c, apa - 48)) {
                p.cpu = c / 2;
                break;
            }
        break;
    default: break;
    }
    return p;
}
