// The settings groups of the relay model in use, one entry per row of the
// model database's table "QZ_tarvo Configuracion", in its stored order: which
// tables the model has, on which CPU, under which group number, and in which
// transfer blocks they travel.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct GrupoCONST {
    std::int16_t CPU = 0;    // 0 protection, 1 control, 2 communications
    std::int16_t GRUPO = 0;  // the group's number on the relay
    std::string NombreTablaCONST;
    std::int16_t NumeroEntidades = 0;
    std::int16_t NumeroEntidadesTotal = 0;
    // Words per transfer block, in block order, ended by the first 0 (the
    // last position is always 0, so there are at most 75 blocks).
    std::array<std::int16_t, 76> indice{};
};

inline std::vector<GrupoCONST> GruposCONST;
inline std::int16_t NumGruposCONST = 0;
