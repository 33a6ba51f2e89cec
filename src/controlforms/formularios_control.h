// The ten control settings forms as data (which table or query each edits,
// its texts and the tables its send button sends) and the logic they share:
// the time checks, the control input terminals, the switchgear flag word, the
// manoeuvre list of the condition forms, and the writing of each form's
// record into the working copy (gRS), images included.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "controlforms/condicion_maniobra.h"
#include "platform/db.h"

inline constexpr const char* kTablaAparamenta = "Aparamenta CTRL";
inline constexpr const char* kTablaAperturaCierre = "TiempoAperturaCierre CTRL";
inline constexpr const char* kTablaTiempoPrevio = "TiempoPrevio CTRL";
inline constexpr const char* kTablaEsperaConfirmacion = "EsperaConfirmacion CTRL";
inline constexpr const char* kTablaEntradasCTRL = "Entradas CTRL";
inline constexpr const char* kTablaBitMando = "BitMando CTRL";
inline constexpr const char* kTablaEstadosExternos = "QZ_tarvo Estados Externos CTRL";

// One control settings form.
struct FormularioControl {
    const char* nombre;                 // the form's name and its texts' key
    std::int16_t textoEstado;           // status text while it loads
    const char* titulo;                 // caption until the form's texts are applied
    std::array<const char*, 3> tablas;  // what its send button sends (nullptr: none)
};

std::span<const FormularioControl> FormulariosControl();
// nullptr for a name that is no control form.
const FormularioControl* FormularioControlDe(const std::string& nombre);
std::vector<std::string> TablasControl(const FormularioControl& datos);

// --- Times ---

// A time typed into a box: digits only (blanks at both ends allowed), within
// the row's limits (a Null limit checks nothing) and within the two bytes of
// its image. Anything else shows the range message with the limits that hold
// and gives nothing.
std::optional<std::uint16_t> CompruebaTiempo(const std::string& texto, const db::Value& minimo,
                                             const db::Value& maximo, const std::string& nombre);
// The confirmation time-out: whole seconds from 1 to 60.
inline constexpr int kTimeOutMinimo = 1;
inline constexpr int kTimeOutMaximo = 60;

// --- Control input terminals ---

// The control input list: dictionary text 530 (no input), then "EC 1" to "EC n".
std::vector<std::string> ListaEntradasControl(int n);
// The one-byte image of list item `indice` ("0C" for 12); an index a byte
// cannot hold throws std::out_of_range.
std::string CodigoBorna(int indice);
// The list item a stored code stands for; nothing for a code that is not one
// byte of hex or lies beyond the list's `elementos` items.
std::optional<int> IndiceBorna(const std::string& codigo, int elementos);
// The message shown when a stored terminal has no list item: the record
// shows "not assigned" until it is saved.
void AvisaBornaFueraDeLista(const std::string& registro, const std::string& codigo);

// --- Switchgear ---

struct BanderasAparamenta {
    bool seleccionada = false;
    bool contacto = false;  // a single input contact
    bool transicion = false;  // transition state "11"
};

// The flag word of "Aparamenta CTRL" with item `elemento` (from 1) set to
// `banderas`: the other items keep their bits, byte 3 is 0. A text that is
// no 4-byte image counts as all clear. Items past the eighth have no bit.
std::string PalabraAparamenta(const std::string& actual, int elemento, const BanderasAparamenta& banderas);

// The item shown: rows i (opening) and N + i (closing) of gRS.
struct RegistroAparamenta {
    std::string nombre;
    BanderasAparamenta banderas;
    std::string apertura, cierre;  // the timers as text
    bool configurable = false;
    bool conTransicion = false;  // the table has EstadoTransicion
};
// Reads item `elemento` of `elementos`; gRS is left on row `elemento`.
RegistroAparamenta LeeAparamenta(int elemento, int elementos);
// Writes both rows of the item and its bits of the flag word, all or
// nothing. Without EstadoTransicion in the table the item keeps the
// transition bit it has. gRS is left on row `elemento`.
void GuardaAparamenta(int elemento, int elementos, const std::string& nombre, BanderasAparamenta banderas,
                      std::uint16_t apertura, std::uint16_t cierre);
// NombreAjuste of the first `n` rows of gRS; gRS is left on row `fila`.
std::vector<std::string> NombresPrimerasFilas(int n, int fila);
// The limits of row `fila` of gRS (gRS is moved there).
std::pair<db::Value, db::Value> LimitesFila(int fila);

// --- Manoeuvre conditions ---

struct FormularioCondicion {
    const char* nombre;
    const char* tabla;
    int condiciones;                // records per manoeuvre
    std::int16_t prefijoFijas;      // label of the manoeuvres with Indice 1 and 2
    std::int16_t prefijoOtras;      // label of the others
    std::array<const char*, 2> sufijos;  // after text 1868 for Indice 1 and 2
};
std::span<const FormularioCondicion> FormulariosCondicion();
const FormularioCondicion* FormularioCondicionDe(const std::string& nombre);

// The record list of a condition form: one entry per condition, made from
// the manoeuvres (Indice and name, in table order), never more entries than
// the form's table has records.
std::vector<std::string> ListaManiobras(const FormularioCondicion& datos,
                                        const std::vector<std::pair<long long, std::string>>& maniobras,
                                        long long registros);
// The manoeuvres of gBD's "TiempoPrevio CTRL", in table order.
std::vector<std::pair<long long, std::string>> LeeManiobras();
// Records of a table of gBD.
long long CuentaRegistros(const std::string& tabla);
// The command bit names ("BitMando CTRL" of gBD), at most 64.
std::vector<std::string> LeeBitsMando();
// External state j is the (j+1)-th record of the model's states table whose
// Entrada is neither Null nor empty; a name of blanks only counts. This is
// the numbering of the condition records wherever they are shown. A missing
// table gives none.
std::vector<std::string> NombresEstadosExternos(db::Database& modelo);
// The external states the condition forms offer, at most 16: a record past
// the sixteenth would have no bit in the condition record. A missing table
// throws FalloTablaAjustes.
std::vector<std::string> LeeEstadosExternos();
// A state named by blanks only takes no part in a condition.
bool EstadoSeleccionable(const std::string& nombre);

// The condition record on which `rs` stands, read by LeeRegistroCondicion.
LecturaCondicion LeeCondicion(const db::Recordset& rs);
// The same for the current record of gRS.
LecturaCondicion LeeCondicion();
// The warning for a record whose fields or image are damaged or disagree,
// naming table, record (by its Indice) and fields, and saying what is shown.
void AvisaCondicionMala(const std::string& tabla, const std::string& indice, const LecturaCondicion& lectura);
// The warning for a record that requires command bits or external states
// (numbered from 1) the form cannot show: a save drops them.
void AvisaSenyalesOcultas(const std::string& tabla, const std::string& indice, const std::vector<int>& bits,
                          const std::vector<int>& estados);
// Writes the condition and its image into the current record of gRS.
void GuardaCondicion(const CondicionManiobra& condicion);

// --- Other records of gRS ---

// The manoeuvre timers (the three tables through the join), all or nothing.
void GuardaTemporizadores(const std::string& nombre, std::uint16_t actuacion, std::uint16_t fallo,
                          std::uint16_t salida);
void GuardaTimeOut(std::uint16_t segundos);
// A terminal: its text into Borna and its code into `campoCodigo`; a
// digital input also its name and, when adjustable, its timer; a pulse
// input its name. `nombre` empty: no name to write.
void GuardaBorna(int indice, const std::string& texto, const char* campoCodigo, const std::string* nombre,
                 std::optional<std::uint16_t> temporizador);

// --- The terminal assignment forms ---

struct FormularioBornas {
    const char* nombre;
    const char* tabla;        // the owner table, named when the query is empty
    const char* tipo;         // TipoEntrada of its rows of "Entradas CTRL"
    const char* consulta;     // its SELECT
    const char* campoCodigo;  // the terminal code's column
    bool nombres;             // it edits the owner's name (txt_NombreAjuste)
    bool temporizador;        // it edits the digital input's filter timer
    bool contactos;           // two records per switchgear item, listed "- A" and "- B"
};
std::span<const FormularioBornas> FormulariosBornas();
const FormularioBornas* FormularioBornasDe(const std::string& nombre);

// The Indice of every row of "Entradas CTRL" of the form's family whose
// NumeroOrden points to no record of its owner table: rows the form cannot
// show. Nothing when the tables lack the fields to tell.
std::vector<long long> BornasSinDueno(db::Database& bd, const FormularioBornas& datos);
// Opens the form's query (AbreTablaAjustes). When rows of its family join
// no owner record the message names table and field: the error when the
// form has nothing to show, a warning when some rows are left out.
void AbreTablaBornas(const FormularioBornas& datos);

// The record list of cnt_EntradasAparamenta: each name followed by "- A" and
// "- B" in turn.
std::vector<std::string> ListaContactos(const std::vector<std::string>& nombres);

// The manoeuvre timers' join of its three tables.
extern const char* const kConsultaTemporizadores;
