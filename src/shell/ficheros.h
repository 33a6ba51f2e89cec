// The File menu's configuration commands: new, open, save and save as.
//
// A configuration is a database file ("*.cnf"). All editing happens in the
// working copy gFicheroTrabajo; saving copies that whole file over the
// configuration file. The copy replaces the file atomically and the working
// copy is only touched once the file is written, so a save that fails (or is
// cut short) leaves both as they were.
#pragma once

#include <cstdint>
#include <string>

// Modes of SeleccionaFichero.
constexpr std::int16_t kModoNuevo = 0;
constexpr std::int16_t kModoAbrir = 1;

// Chooses the configuration to create (kModoNuevo) or open (kModoAbrir):
// first the unsaved-changes question, then the model (new) or the file
// (open) with their checks. True when one was chosen: the file, model and
// model database globals, the menus and status panels 2 and 3 are set for
// it, and the caller builds its working copy (Inicializacion). False when the
// user cancelled, a check failed (after its message) or the changes the user
// asked to save could not be saved.
bool SeleccionaFichero(std::int16_t modo);

// The menu commands (Madre.mnuNuevo_Click ... mnuGuardarComo_Click).
void NuevaConfiguracion();
void AbreConfiguracion();
// True when the configuration was written (gFichero then names the file
// and gGuardado is true).
bool GuardaConfiguracion();
// Writes a copy under another name; the open configuration stays as it was.
// True when the copy was written.
bool GuardaConfiguracionComo();

// Writes the working copy to destino: the working database closed around
// the copy, the date of last modification stamped, status messages and
// progress shown. False after message 501 when the file could not be
// written; destino and the working copy are then unchanged. copia adds the
// "saving a copy" status message of save as.
bool EscribeConfiguracion(const std::string& destino, bool copia);
