// The settings groups of the relay model in use, one entry per row of the
// model database's table "QZ_tarvo Configuracion", in its stored order: which
// tables the model has, on which CPU, under which group number, and in which
// transfer blocks they travel. The order is the order of preparation and of
// every send and receive.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct GrupoCONST {
    std::int16_t CPU = 0;    // 0 protection, 1 control, 2 communications
    std::int16_t GRUPO = 0;  // the group's number on the relay
    // The group's table, as stored: comparisons trim it, the value is kept.
    std::string NombreTablaCONST;
    std::int16_t NumeroEntidades = 0;  // rows of the table the model uses
    std::int16_t NumeroEntidadesTotal = 0;
    // Words per transfer block, in block order, ended by the first 0 (the
    // last position is always 0, so there are at most 75 blocks).
    std::array<std::int16_t, 76> indice{};
};

extern std::vector<GrupoCONST> GruposCONST;
extern std::int16_t NumGruposCONST;  // 0: no groups known

// Reads "QZ_tarvo Configuracion" of the model database at ruta into grupos
// and returns the number of groups; 0 after telling the user why. The file
// is only read. On failure grupos is left as it was.
std::int16_t CargaGruposCONST(const std::string& ruta, std::vector<GrupoCONST>& grupos);

// Look-ups over GruposCONST[0 .. NumGruposCONST-1]. Table names are compared
// with the blanks at both ends removed, letter case counting; the first
// matching group answers.
const GrupoCONST* GrupoDeTabla(const std::string& tabla);  // nullptr when no group has it
bool ExisteGrupo(const std::string& tabla);
std::int16_t CPUGrupo(const std::string& tabla);  // -1 when no group has it
bool ExisteCPU(std::int16_t cpu);
std::int16_t NumeroEntidadesGrupo(const std::string& tabla);  // 0 when no group has it
// The tables of GruposCONST[0 .. NumGruposCONST-1], blanks trimmed, in group order.
std::vector<std::string> TablasDeGrupos();

// Puts the configuration database's state (the groups and the settings menu
// state) back to its start-up values; ResetGlobales calls it.
void ResetEstadoConfigdb();
