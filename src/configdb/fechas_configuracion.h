// The dates of a configuration (table Varios: FechaCreacion,
// UltimaModificacion) and the tables an older configuration may lack, copied
// from the program database when they are needed.
//
// Dates are stored as ISO text "YYYY-MM-DD" (the local date, no time of day).
#pragma once

#include <cstdint>
#include <string>

#include "platform/db.h"

// Today's date as it is stored.
std::string FechaHoy();

// Sets both dates of the first row of Varios to today, on the database being
// prepared (open inside the preparation's transaction). 1, or 0 after a
// message.
std::int16_t InicializaVarios(db::Database& bd);

// Sets UltimaModificacion of the working copy at ruta to today, first copying
// Varios from the program database when the file has none. All or nothing;
// 1, or 0 after a message.
std::int16_t ActualizaUltimaModificacion(const std::string& ruta);

// Copies "Grafico COMU" from the program database into the file at ruta when
// the file lacks it; a file that has it is left alone. True, or false after
// a message.
bool CompatibilizaGrafico(const std::string& ruta);
