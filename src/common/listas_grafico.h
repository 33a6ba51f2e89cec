// The lists the display editor chooses from: the points a display object can
// follow (measures, states, events, terminals, counters and analogue values,
// switchgear items, orders, manoeuvres), the model's object palette and
// display characters, and its fixed display objects. The configuration
// database loads the choice lists and the palette (configdb/listas_grafico.h),
// the display editor the fixed objects; the report and the link read them.
//
// Every list and every column ends at an entry whose Indice is -1, except
// PMan (entries 1 to its last, entry 0 blank) and the two palettes (no end
// entry: they end at their last element).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PuntoLista {
    std::int16_t Indice = 0;
    std::string Nombre;
    std::int16_t Dato1 = 0;
    std::int16_t Dato2 = 0;
};

struct PuntoMedida {
    std::int16_t Indice = 0;
    std::int16_t Tipo = 0;
    std::string Nombre;
    std::int16_t CPU = 0;
    std::int16_t Unidad = 0;
    std::string Unidades;
    std::int16_t Donde = 0;
};

struct AparamentaConfigurable {
    std::int16_t Indice = 0;
    std::string Nombre;
    std::int16_t PosicionEstado = 0;
    std::int16_t Clase = 0;
    std::int16_t ByteComunicacion = 0;
};

struct ObjetoDisponible {
    std::string Nombre;
    std::int16_t Codigo = 0;
    std::int16_t CodigoObjeto = 0;
    std::int16_t Boton = -1;
    std::int16_t Version = 0;
};

struct ObjetoFijo {
    std::int16_t Indice = 0;
    std::int16_t apa = 0;
    std::int16_t cpu = 0;
    std::int16_t oper_b = 0;
    std::int16_t oper_c = 0;
    std::int16_t oper_d = 0;
    std::int16_t donde = 0;
    std::string txt;
    std::string txt_m;
    std::int16_t unidad_m = 0;
    std::string txtb0;
    std::string txtb1;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t pag = 0;
};

// A list with columns: [column][row].
using ColumnasPuntos = std::vector<std::vector<PuntoLista>>;

// Rows of each column of PEst and PEventos: 170 points and the end entry.
constexpr int kFilasColumnaFija = 171;

extern std::vector<PuntoMedida> PMed;
extern ColumnasPuntos PEst;        // columns 0-3 (3 stays empty), rows 0-170
extern ColumnasPuntos PEventos;    // columns 0-3 (3 stays empty), rows 0-170
extern ColumnasPuntos PIO;         // columns 0-4 (4 never filled)
extern ColumnasPuntos PContadores; // columns 0-2
extern std::vector<AparamentaConfigurable> PAparamenta;
extern std::vector<PuntoLista> POrdenes;
extern std::vector<PuntoLista> PMan;
extern std::vector<ObjetoDisponible> ObjetosGraficos;
extern std::vector<ObjetoDisponible> ObjetosTexto;
extern std::vector<ObjetoFijo> ObjetosFijos;

// Every list back to its start: empty, with the fixed-size ones re-made
// blank. Run at start-up and whenever a configuration is closed, so that
// nothing of one model's lists is offered with another model.
void VaciaListasGrafico();

// ---- The point of a state, event or terminal object --------------------------

// Where the point a stored state (kind 23), event (kind 24) or terminal
// (kind 45) object shows lies in its list, and the CPU that shows it; the
// editor's dialogs and the report both find it here. The object's code is
// the first code of its kind (13, 26, 48) plus the point's bit; donde is its
// byte. A state's CPU is its byte divided by ten (bytes 0-9 protection, 10-19
// control, 20-29 communications), its point in that CPU's column of PEst. An
// event is the one in the last PEventos column that has the byte and bit:
// the communication events end the relay's list and the control events come
// just below them, so a slot the protection events share belongs to the
// later kind. A terminal is the one in the first PIO column that has them;
// columns 0 and 1 are the protection CPU's, 2 and 3 the control CPU's.
struct PuntoSenyal {
    int lista = -1;  // the column; -1 when no point has the byte and bit
    int fila = -1;
    int cpu = -1;    // -1 when not known
    const PuntoLista* punto = nullptr;
};
PuntoSenyal BuscaPuntoSenyal(std::int16_t tipo, std::int16_t apa, std::int16_t donde);
