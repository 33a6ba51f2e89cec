// The event forms (prt_Eventos, cnt_Eventos, com_Eventos) and the LED form
// (com_Leds) as data and logic: which tables they edit, how a record is read
// and written, the alarm texts kept in "TextoEventos COMU", and how the
// relay's 96 event slots are laid out on the LED form's tabs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "forms/rutinas_formularios.h"
#include "link/codificacion.h"

// --- Event forms ---

// One event form: the three differ only in these.
struct FormularioEventos {
    const char* nombre;        // the form's name and its texts' key
    const char* tabla;         // the events table it edits
    const char* tablaEstados;  // the model's states table: signal names and tabs
    const char* tipoTexto;     // TipoTexto of its rows in "TextoEventos COMU"
    std::int16_t textoEstado;  // status text while it loads and activates
    const char* titulo;        // caption until the form's texts are applied
};

inline constexpr const char* kTablaTextosEventos = "TextoEventos COMU";

std::span<const FormularioEventos> FormulariosEventos();
// nullptr for a name that is no event form.
const FormularioEventos* FormularioEventosDe(const std::string& nombre);

// The fields an event form needs in its table.
std::vector<std::string> CamposEventos();

// One event as the screen shows it.
struct RegistroEvento {
    CasillasSenyales casillas;
    int grupo = 0;
    std::string nombre;
    bool alarma = false;  // a Null Alarma reads false
};

// The current record of gRS.
RegistroEvento LeeRegistroEvento();
// The alarm text of event `indice` of the form's part; nothing when the
// event has no row in "TextoEventos COMU".
std::optional<std::string> LeeTextoEvento(const FormularioEventos& datos, long long indice);

// Fills the record list: an alarm is listed by its alarm text, any other
// record by its name; gRS ends on gRegistroActual. An alarm whose text cannot
// be read (the model has no event texts, or the event has no text row) is
// listed by its name and added to `sinTexto`. Returns the entry count.
int LlenaListaEventos(VistaAjustes& vista, const FormularioEventos& datos, bool hayTextos,
                      std::vector<std::string>& sinTexto);
// A warning naming the alarms listed by their names (nothing when none).
void AvisaAlarmasSinTexto(const std::string& tabla, const std::vector<std::string>& nombres);
// A warning when the table's records and the model's events of that group
// differ in number, naming both numbers. Every record is still shown.
void AvisaCuentaEventos(const std::string& tabla, int registros);

// The 4-byte image: mask, group.
std::string CodificacionEvento(const RegistroEvento& registro);
// Writes the record into the current record of gRS and, with event texts,
// its alarm text (or the empty text of a signalling) into its row of
// "TextoEventos COMU", both in one transaction. An alarm whose event has no
// text row is refused with a message and nothing is written: false then.
bool GuardaEvento(const FormularioEventos& datos, const RegistroEvento& registro, bool hayTextos);

// --- The LED form ---

inline constexpr const char* kTablaLeds = "LEDs COMU";
inline constexpr int kSlotsEventos = 96;  // the relay's event list: 6 groups of 16
inline constexpr int kGruposEventos = kSlotsEventos / 16;
inline constexpr int kMaxPestanasLeds = 7;

// Which relay event group each tab of the LED form shows.
struct TablaGruposEventos {
    std::array<std::int16_t, kMaxPestanasLeds> GruposEventos{};
    int pestanas = 0;
};

// The tabs for P protection, C control and M communication events:
// protection events fill the slots from 0, communication events end at
// slot 95, control events lie just below them. Each group holding at least
// one event gets one tab, in ascending group order, so that every event is
// on a tab and no two tabs share a group, whatever the counts.
TablaGruposEventos CalculaGruposEventos(int P, int C, int M);
// The same for the model of the open configuration.
TablaGruposEventos CalculaGruposEventos();
// The tab showing `grupo`; -1 when no tab does.
int PestanaDeGrupo(const TablaGruposEventos& tabla, int grupo);

// The query of every event's number and name: protection events by their
// Indice, control events + 1000, communication events + 2000, in that order.
std::string ConsultaEventosLeds(bool control, bool proteccion);

// The event names of the model in the query's order, and placed in the
// relay's 96 slots.
struct EventosRele {
    std::vector<std::pair<long long, std::string>> lista;  // (event number, name)
    std::array<std::string, kSlotsEventos> ListaEventosRele;
};
EventosRele LeeEventosRele();
// The caption of box k for relay event group `grupo` ("" outside the list).
std::string NombreEvento(const EventosRele& eventos, int grupo, int k);

// One LED as the screen shows it.
struct RegistroLed {
    CasillasSenyales casillas;
    int grupo = 0;  // relay event group
    std::string nombre;
    bool parpadeo = false;
    bool mantenido = false;
};

std::vector<std::string> CamposLeds();
RegistroLed LeeRegistroLed();
// The 6-byte image: mask, group, mode (0x40 blinking, 0x80 latched), values.
std::string CodificacionLed(const RegistroLed& registro);
// Writes the record into the current record of gRS with its Codificacion.
void GuardaRegistroLed(const RegistroLed& registro);
