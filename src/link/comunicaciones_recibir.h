// Receiving settings from the connected relay into a configuration file.
//
// The whole receive works on a scratch copy of the target (gFicheroRecepcion):
// every group of the model is read from the relay and decoded into the copy,
// and only when all of them succeeded does the copy replace the target. A
// receive that fails anywhere leaves the target as it was and deletes the
// scratch files.
#pragma once

#include <cstdint>
#include <string>

// Makes the file at ruta ready to take the connected relay's settings. A
// missing file is made from the program database and prepared for gModelo
// (deleted again when a preparation step fails); an existing file must be of
// that model (message 573 otherwise). 1 when ready, 0 after a message.
std::int16_t CargaFicheroRecepcion(const std::string& ruta);

// What the target of a receive is, for the messages that end it.
enum class DestinoRecepcion {
    Fichero,        // a file that was there before: 587, or 576 ("not changed")
    FicheroNuevo,   // a file CargaFicheroRecepcion just made: it stays after a failure
    Configuracion,  // the open configuration's working copy: its caller says how it ends
};

// Reads every group of GruposCONST from the relay, decodes each into the
// scratch copy of ruta and copies the result over ruta; message 587 (not for
// the open configuration) and true when all of it was done. False after
// message 576, or 3301 for a new file (a failed copy shows the database
// error box first): ruta is then unchanged. A block the relay refuses fails
// the receive like any failed read. Runs as a transfer
// (common/transferencia.h).
bool LeeTodosGrupos(const std::string& ruta, DestinoRecepcion destino = DestinoRecepcion::Fichero);

// Reads every block of the group of the table (names compared with the
// blanks at both ends removed) and gives its words as hex text, 8 digits a
// word, lowest byte first. 1 when all blocks were read. 0 when a block read
// failed (LeeBloque has told the user), when no group carries the table or
// its block list is empty, and after a message when the block list holds a
// block the link cannot carry.
std::int16_t LeeGrupo(const std::string& tabla, std::string& hex);

// A decoder: reads its group from the relay and writes its table's records
// into the configuration at ruta. 1 on success; 0 after the failure was
// shown (or, for a failed block read, after LeeBloque showed it).
using Decodificador = std::int16_t (*)(const std::string& ruta);

// The decoder of a group table, chosen by the name with the blanks at both
// ends removed; nullptr for a table that receiving passes over.
Decodificador DecodificadorDeTabla(const std::string& tabla);
