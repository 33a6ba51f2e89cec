// What the display object dialogs decide without a widget: the display
// characters they admit, their help boxes, finding the stored point in a
// choice list when an object is modified, what taking an entry writes into
// the object parameter block, the switchgear dialog's kind table, and the
// analogue value's scale and format text. The dialogs (display/ui) only read
// their controls, call these and write their controls back.
//
// Texts are UTF-8, as everywhere in the program; the display's code page 437
// is applied when an object's image is built.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/listas_grafico.h"

// ---- Display text -------------------------------------------------------

// The display code of a character, -1 when the display does not have it.
int CodigoDisplay(char32_t caracter);
// Whether a character may be typed into a display-text box: codes 21 to 127,
// and with `extendido` the model's display characters without a palette
// button of their own (ObjetosTexto).
bool EsCaracterDisplay(char32_t caracter, bool extendido);
// A text as a display-text box keeps it: characters that may not be typed
// are dropped, and the rest is cut to `limite` characters (-1: no limit).
// Typed and pasted text go through the same filter.
std::string FiltraTextoDisplay(const std::string& texto, bool extendido, int limite);

// The fixed help text that lists display characters with the Alt code that
// types each: entries separated by a tab, `porLinea` to a line, lines ended
// by CR LF. `espacioTrasPrimero` puts one space after the first entry.
std::string AyudaCaracteres(const std::vector<int>& codigos, int porLinea, bool espacioTrasPrimero = false);
// The character lists of the help boxes.
extern const std::vector<int> kAyudaMeteTexto;    // two to a line
extern const std::vector<int> kAyudaTresPorLinea;  // states, events, terminals
extern const std::vector<int> kAyudaDosPorLinea;   // measures, manoeuvres

// ---- Choice lists -------------------------------------------------------

// The rows of a list before its end entry (Indice -1); a list without one
// is used whole.
std::vector<std::string> NombresLista(const std::vector<PuntoLista>& lista);
std::vector<std::string> NombresMedidas();
// A column of a list with columns; an empty list for a column the list lacks.
const std::vector<PuntoLista>& Columna(const ColumnasPuntos& lista, int columna);
// How many entries of a list come before its end entry.
int LongitudLista(const std::vector<PuntoLista>& lista);

// Where a stored point was found: list (column) and row.
struct PuntoHallado {
    int lista = 0;
    int fila = 0;
};

// Energy counter (column 0 of PContadores): the last row whose CPU and
// position are the block's; taking a row writes ObjCpu and ObjDonde.
std::optional<int> BuscaContador();
void TomaContador(int fila);

// Measurement (PMed): the last row at the block's position; taking a row
// writes ObjCpu, ObjUnidadM (bit 7 for type 3), ObjTxtU and ObjDonde.
std::optional<int> BuscaMedida();
void TomaMedida(int fila);
// The header as stored: the typed text followed by spaces up to 4 characters.
std::string CabeceraMedida(const std::string& texto);

// States (kind 23, PEst) and events (any other kind, PEventos), three lists
// by CPU: the stored point of the block (ObjApa, ObjDonde) is found by the
// rule the report uses (BuscaPuntoSenyal), and finding it sets ObjCpu;
// taking one writes ObjCpu, ObjDonde and ObjApa.
constexpr std::int16_t kTipoEstado = 23;
const ColumnasPuntos& FuenteEstadosEventos(std::int16_t tipo);
std::optional<PuntoHallado> BuscaEstadoEvento(std::int16_t tipo);
void TomaEstadoEvento(std::int16_t tipo, int lista, int fila);

// Terminals (PIO, four lists): as above with codes 48 to 55; ObjCpu untouched.
std::optional<PuntoHallado> BuscaIO();
void TomaIO(int lista, int fila);

// ---- Analogue value -----------------------------------------------------

constexpr std::int16_t kTipoAnalogicoEscala = 43;
// Column of PContadores the kind chooses from: 1 for kind 43, 2 otherwise.
int ColumnaAnalogico(std::int16_t tipo);
std::optional<int> BuscaAnalogico(std::int16_t tipo);
void TomaAnalogico(std::int16_t tipo, int fila);

// The three scale boxes as typed.
struct EscalaAnalogica {
    std::string maximo;
    std::string minimo;
    std::string decimales;
};
// 0 when the scale is acceptable, else the dictionary text of its first
// fault: 760 maximum, 761 minimum, 762 maximum not above minimum, 763 decimals.
std::int16_t ValidaEscala(const EscalaAnalogica& escala);
// The 10-character text of a valid scale: maximum and minimum as 16-bit
// numbers, low byte first, then "4" and the decimals.
std::string EmpaquetaEscala(const EscalaAnalogica& escala);
// The boxes of a stored scale text; nothing when the text is not one.
std::optional<EscalaAnalogica> DesempaquetaEscala(const std::string& texto);
// The output format text of option 0 (BCD), 1 (GRAY) or 2 (BINARIO).
std::string EmpaquetaFormato(int opcion);
// The option of a stored format text; nothing for a text that holds none.
std::optional<int> DesempaquetaFormato(const std::string& texto);
// Key filter of the scale boxes (0 maximum, 1 minimum, 2 decimals).
bool AdmiteTeclaEscala(int caja, const std::string& actual, char32_t tecla);

// ---- Manoeuvre ----------------------------------------------------------

// The list shows the configurable orders, then the model's manoeuvres
// (PMan from entry 1). Positions are told apart by the real number of
// orders.
std::vector<std::string> NombresManiobras();
// Taking position p writes ObjOperD and gManiobraPMan; false for a position
// that is in neither list.
bool TomaManiobra(int posicion);
// The position of the stored manoeuvre (ObjOperD, gManiobraPMan).
std::optional<int> BuscaManiobra();

// ---- Switchgear object (kinds 0 to 7) -----------------------------------

// The field an order list writes.
enum class CampoOrden { Ninguno, OperC, OperD };

// One row of the switchgear dialog's kind table. A fixed value of -1 is
// not written.
struct TipoAparamenta {
    std::int16_t tipo;
    std::int16_t titulo;                   // the kind's name
    std::array<std::int16_t, 3> etiquetas;  // headings of the lists, -1 empty
    std::array<bool, 3> listas;            // lists shown
    bool enOperB;                          // the item's class goes to ObjOperB, else ObjApa
    std::int16_t valorClase1;
    std::int16_t valorClase0;
    std::array<CampoOrden, 3> campos;      // what lists 1 and 2 write
    std::int16_t fijoApa, fijoOperB, fijoOperC, fijoOperD;
    bool ocultaPermiso;   // the permission frame is hidden
    bool recortaLista;    // the last two items are not offered
    bool aviso;           // a warning is shown once the dialog is up
};
// The row of a kind, nullptr for a kind outside 0 to 7.
const TipoAparamenta* TipoDeAparamenta(std::int16_t tipo);
// How many switchgear items the kind offers.
int ElementosAparamenta(const TipoAparamenta& t);
// Mode 1: the kind's fixed values, and the values of every list whose flag
// is set and whose row is a real entry (-1: none selected, skipped).
void LeeEleccionAparamenta(const TipoAparamenta& t, const std::array<bool, 3>& elegida,
                           const std::array<int, 3>& filas);
// Mode 2: the rows that hold the stored switchgear item and orders (-1: not
// found). The item is the first that matches, an order the last.
std::array<int, 3> PreseleccionAparamenta(const TipoAparamenta& t);
// Whether Aceptar may close: the item, and with manoeuvres permitted every
// shown order list.
bool SeleccionValidaAparamenta(const std::array<bool, 3>& elegida, bool permitidas);
