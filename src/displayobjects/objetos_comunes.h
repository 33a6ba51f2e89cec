// What the display object families share: the table and its recordset, the
// display's text measures, drawing that never leaves the page, and each
// family's two procedures (operate, and the cells a stored row covers) that
// objetos_grafico.cpp installs into the editor's dispatch. Internal to
// src/displayobjects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "display/editor_grafico.h"

namespace objetos {

using std::int16_t;

inline const char* const kTablaGrafico = "Grafico COMU";

// The title of the families' messages.
constexpr int16_t kTextoTitulo = 148;

// Object codes and kinds several families write or look for.
constexpr int16_t kTipoTexto = 21;
constexpr int16_t kCodigoTexto = 11;
constexpr int16_t kTipoManiobra = 47;

// ---- Text as the display holds it -------------------------------------------

// The number of display cells a text takes.
int Largo(const std::string& texto);
// The text as the relay will get it: display characters only, cut to n.
std::string Recorta(const std::string& texto, std::size_t n);
bool EsHexadecimal(const std::string& texto, std::size_t digitos);

// ---- Drawing that never leaves the page -------------------------------------

// Marks a block from the current cell, cut at the page's edges.
void Ocupa(Pantallas& p, int16_t id, int alto, int ancho);
// Writes as much of the text as the row holds from the current cell.
void Escribe(Pantallas& p, const std::string& texto);
// Makes the row's page current and the cell of its row and this column.
void VeA(Pantallas& p, const RegistroGrafico& r, int columna);
// A one-row object whose width follows its parameters, drawn again after a
// modification: its old cells are emptied, the new block marked and drawn.
// The caller has tested the new block with CabeAncho.
void RedibujaFila(Pantallas& p, int16_t id, int fila, int columna, int ancho, const std::string& texto);
// Whether the row's block of the new width lies on the page and holds only
// the object's own cells or free ones; no cell beyond the last column is read.
bool CabeAncho(const Pantallas& p, int16_t id, int fila, int columna, int ancho);
// The cells of a one-row object from the column.
HuellaObjeto Fila(const RegistroGrafico& r, int columna, int ancho, bool posible = true);

// ---- The recordset ----------------------------------------------------------

// The row on which gRS stands.
RegistroGrafico Registro();
// After a change made in one transaction the recordset reads the table again,
// so it never holds a row the table lost or misses one it gained.
void ReabreTabla();
// Moves gRS to the first row with the identifier and kind.
bool BuscaFila(int16_t id, int16_t tipo);
// The text row of a manoeuvre: the free-text row with its identifier.
bool LeeTextoManiobra(int16_t id, RegistroGrafico& texto);
bool HayManiobra(int16_t id);
void Rehusa(EditorGrafico& editor, int16_t tipo);

// ---- The families' procedures -----------------------------------------------

// Kinds 11-19: static symbols; kinds 26-41, 48, 49: display characters.
bool OperaSimbolo(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op);
HuellaObjeto HuellaSimbolo(const RegistroGrafico& r, const std::vector<FilaGrafico>&);
// Kinds 0-2: switchgear symbols; kinds 3-10: switchgear markers.
bool OperaAparamenta(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op);
HuellaObjeto HuellaAparamenta(const RegistroGrafico& r, const std::vector<FilaGrafico>&);
bool OperaMarcador(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op);
HuellaObjeto HuellaMarcador(const RegistroGrafico& r, const std::vector<FilaGrafico>&);
// Kind 47: manoeuvre.
bool OperaManiobra(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op);
HuellaObjeto HuellaManiobra(const RegistroGrafico& r, const std::vector<FilaGrafico>& filas);
// Kind 21: free text; kinds 23, 24, 45: state, event and terminal texts;
// kind 44: alarms indicator.
bool OperaTexto(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op);
HuellaObjeto HuellaTexto(const RegistroGrafico& r, const std::vector<FilaGrafico>&);
bool OperaEstado(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op);
HuellaObjeto HuellaEstado(const RegistroGrafico& r, const std::vector<FilaGrafico>&);
bool OperaAlarmas(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op);
HuellaObjeto HuellaAlarmas(const RegistroGrafico& r, const std::vector<FilaGrafico>&);
// Kind 20: function marker.
bool OperaFuncion(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op);
HuellaObjeto HuellaFuncion(const RegistroGrafico& r, const std::vector<FilaGrafico>&);
// Kind 25: file name.
bool OperaFichero(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op);
HuellaObjeto HuellaFichero(const RegistroGrafico& r, const std::vector<FilaGrafico>&);
// Kinds 22 and 42: measurements and counters; kinds 43 and 46: analogue values.
bool OperaMedida(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op);
HuellaObjeto HuellaMedida(const RegistroGrafico& r, const std::vector<FilaGrafico>&);
bool OperaAnalogico(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op);
HuellaObjeto HuellaAnalogico(const RegistroGrafico& r, const std::vector<FilaGrafico>&);

}  // namespace objetos
