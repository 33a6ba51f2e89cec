// The manoeuvre timer tables of a database being prepared for a model:
// "TiempoPrevio CTRL" (one row per manoeuvre order) takes the model's
// configurable flags and fixed names, and "TiempoAperturaCierre CTRL" is
// rebuilt from its template row as N opening rows followed by N closing rows,
// one of each per switchgear item.
//
// Both work on the database being prepared, open inside the preparation's
// transaction, and read the model database (only read). They return 1, or 0
// after a message.
#pragma once

#include <cstdint>

#include "common/grupos_const.h"
#include "platform/db.h"

// Cuts the table to the group's rows, copies Configurable from "QZ_tarvo
// Orden Configurable CTRL" row by row (a fixed order also gets its
// NombreNoConfigurable), then appends the order inputs (PreparaEntradasCTRL).
std::int16_t InicializaTiempoPrevioCTRL(const GrupoCONST& grupo, db::Database& bd);

// Rebuilds the table from its first row (limits, timer and image): for the N
// items of the group "Aparamenta CTRL" (0 without it), rows 1..N open and
// N+1..2N close; item i is named from "QZ_tarvo Aparamenta Configurable
// CTRL" row i: its fixed name, or dictionary text 1914, a blank and i.
std::int16_t InicializaTiempoAperturaCierreCTRL(const GrupoCONST& grupo, db::Database& bd);
