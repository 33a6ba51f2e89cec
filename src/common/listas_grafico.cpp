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
