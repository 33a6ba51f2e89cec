// Sending settings from a configuration file to the connected relay.
//
// EnviaGrupos sends a set of the model's settings groups between the CPU
// mode words 0 and 1, with the progress window and its own final message:
// EnviaTodosGrupos (the main window's send command) sends them all, a
// settings form its own tables, the display editor its display group. Each
// sender below sends one group table alone, without the mode words.
//
// In debug mode every group sent is traced in the communication monitor's
// send box: a line naming the table, CPU and group, then every word sent
// (LongAHex and a blank), then a line end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Mode word 0, the model's groups whose tables are in `tablas` (in the
// model's order), mode word 1, with the progress window titled `titulo` and
// the final message. True only when all of it was done. Before the relay is
// touched, every block of those groups must fit a write frame, every
// group's image must be built by its loader (every record decodes) and fit
// its blocks, and every value sent must be within the model's limits (a
// protection input's function, a control input's terminal); a failure there
// is reported, naming the group as the user knows it, and nothing is sent.
// The images so built are the ones written: the file is read once. A
// failure while writing mode word 0 gives back to work only the CPUs already
// stopped. A failure after mode word 0 leaves the CPUs in settings mode, out
// of service, and says which groups the relay holds; a relay refusal is
// reported with its code. Runs as a transfer (common/transferencia.h).
// Callers check beforehand that the relay is connected and that the model
// has the groups they mean to send.
bool EnviaGrupos(const std::string& fichero, const std::vector<std::string>& tablas,
                 const std::string& titulo);

// EnviaGrupos of every group of GruposCONST, the progress window titled
// with the relay's number.
bool EnviaTodosGrupos(const std::string& fichero);

// Builds the group image of the table (imagen_grupo.h), writes it block by
// block and confirms it; a failed block or confirm cancels the group on the
// relay. True when the group was written and confirmed. Blocks that hold
// more words than the records fill carry zeros after them; a block longer
// than a write frame, or an image longer than the blocks, is reported before
// anything is written.
bool EnviaGrupo(const std::string& fichero, const std::string& tabla);
// The same for "Entradas CTRL" (its image from CargaAjustesEntradasCTRL).
bool EnviaGrupoEntradasCTRL(const std::string& fichero);

// One sender per group table.
bool EnviaAparamentaCTRL(const std::string& fichero);
bool EnviaEntradasCTRL(const std::string& fichero);
bool EnviaEntradasPulsosCTRL(const std::string& fichero);  // nothing to send: always true
bool EnviaSalidasCTRL(const std::string& fichero);
bool EnviaEventosCTRL(const std::string& fichero);
bool EnviaBitMandoCTRL(const std::string& fichero);
bool EnviaActuacionCTRL(const std::string& fichero);
bool EnviaFalloCTRL(const std::string& fichero);
bool EnviaExitoCTRL(const std::string& fichero);
bool EnviaEsperaConfirmacionCTRL(const std::string& fichero);
bool EnviaTiempoPrevioCTRL(const std::string& fichero);
bool EnviaTiempoSalidaCTRL(const std::string& fichero);
bool EnviaTiempoFalloCTRL(const std::string& fichero);
bool EnviaTiempoEntradasCTRL(const std::string& fichero);
bool EnviaTiempoAperturaCierreCTRL(const std::string& fichero);
bool EnviaANDsPROT(const std::string& fichero);
bool EnviaEntradasPROT(const std::string& fichero);
bool EnviaEventosPROT(const std::string& fichero);
bool EnviaSalidasPROT(const std::string& fichero);
bool EnviaEventosCOMU(const std::string& fichero);
bool EnviaLEDsCOMU(const std::string& fichero);
bool EnviaTextoEventosCOMU(const std::string& fichero);
bool EnviaGraficoCOMU(const std::string& fichero);

// The sender of a group table by its name, blanks trimmed (exact, case
// counting); nullptr for a table no sender knows.
using EmisorGrupo = bool (*)(const std::string& fichero);
EmisorGrupo EmisorDeTabla(const std::string& tabla);

// Percentage b of n, to the nearest whole number with halves to the even
// one, as the progress bars show it (1 of 8 is 12, 3 of 8 is 38).
std::int16_t Porcentaje(long long b, long long n);
