// The control inputs table "Entradas CTRL" of a database being prepared for
// a model: one row per control input that can be wired to a terminal, each
// pointing (NumeroOrden) at the row of its owner table and typed by
// TipoEntrada. New rows have no terminal yet: name dictionary text 530,
// relay image "00".
//
// Both routines work on the database being prepared, which the caller has
// open inside the preparation's transaction. They return 1, or 0 after a
// message.
#pragma once

#include <cstdint>

#include "common/grupos_const.h"
#include "platform/db.h"

// TipoEntrada codes and their owner tables.
inline constexpr const char* kTipoAparamenta = "Apa";  // "TiempoAperturaCierre CTRL", two per item
inline constexpr const char* kTipoOrden = "Orden";     // "TiempoPrevio CTRL"
inline constexpr const char* kTipoDigital = "ED";      // "TiempoEntradas CTRL"
inline constexpr const char* kTipoPulsos = "Pulsos";   // "EntradasPulsos CTRL"

// Appends the block of inputs of the group being prepared ("Aparamenta
// CTRL", "TiempoPrevio CTRL", "TiempoEntradas CTRL" or "EntradasPulsos
// CTRL"); any other group gets no block. Numbering continues after the rows
// the table holds.
std::int16_t PreparaEntradasCTRL(const GrupoCONST& grupo, db::Database& bd);

// Marks the first Ajustable digital inputs of "TiempoEntradas CTRL" as having
// an adjustable filter time, Ajustable being read from the model table "QZ_tarvo
// Entrada Digital Configurable CTRL". Rows beyond it keep their value.
std::int16_t PonEntradasDigitalCfg(db::Database& bd);
