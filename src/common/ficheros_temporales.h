// The program's scratch databases: the working copy and the receive and
// compaction files, all in its private temporary folder.
#pragma once

#include <string>

#include "platform/db.h"

// True for the path of one of them; never for a user's own file.
bool EsFicheroTemporal(const std::string& ruta);

// A scratch database is worked on without a disk sync per step: it is
// private and temporary, and what it holds is made durable once, when a
// user's file is written from it. Any other database is left as it is.
void SinEsperasDeDisco(db::Database& bd);

// Copies a whole file over target, replacing it atomically. A scratch target
// is not flushed to disk; any other is, before the copy is reported done.
// False on any failure, which leaves the old target whole.
bool CopiaReemplazando(const std::string& origen, const std::string& destino);
