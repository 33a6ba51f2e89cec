// Table routines on open databases: whether a table or a field exists, and
// copying a table's structure, or the whole table, into another database.
// The databases belong to the caller; these routines neither open nor close
// them. Failures are shown to the user (errores_bd.h) and answered with
// false or 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/db.h"

// True when the database has a table of exactly this name (letter case and
// blanks count; engine tables count too). A database that is missing or
// closed is reported and gives false.
bool ExisteTabla(const std::string& tabla, db::Database* bd);

// True when the recordset has a field of exactly this name. Errors reach the
// caller.
bool ExisteCampo(const std::string& campo, const db::Recordset& rs);

// The current record as a message names it: by its Indice where the rows
// have one (as the forms name them), else by its position from 1.
std::string NombraRegistro(const db::Recordset& rs, long long posicion);

// Creates in destino an empty table named tablaDestino with the fields of
// tablaOrigen (name, type, size, and whether texts accept "") and its indexes
// (name, primary flag, fields). A unique index that is not the primary key
// arrives as a plain index. 1 on success; 0 after a message, with nothing
// created (for example when destino already has the table).
std::int16_t CopiaEstructuraTabla(const std::string& tablaOrigen, db::Database& origen,
                                  const std::string& tablaDestino, db::Database& destino);

// Copies the table, structure and rows (in stored order), or only its first
// registros rows when given (0 or less copies none). All or nothing: a
// destination that already has the table, a missing source, too few source
// rows or a row that cannot be stored leave destino as it was; 0 after a
// message, 1 on success.
std::int16_t CopiaTabla(const std::string& tablaOrigen, db::Database& origen, const std::string& tablaDestino,
                        db::Database& destino, std::optional<std::int16_t> registros = std::nullopt);
