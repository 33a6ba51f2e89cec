// Building the working copy of a configuration (gFicheroTrabajo) and setting
// the settings menus of the main window to the tables its model has.
//
// Before Inicializacion the caller sets gFichero, gModelo, gBaseDatosModelo
// and gDirModelos and writes its status message (MensajeEstado); every
// caller runs CierraConfiguracion when Inicializacion returns false.
#pragma once

#include <cstdint>
#include <string>

// modo 0: a new configuration, a copy of the program database cut down to
// the model; any other value: a copy of the existing file gFichero. Loads the
// model's groups, sets the menus, brings the setting names into the current
// language and shows the progress. False after message 531 (the failing
// step has told why first).
bool Inicializacion(std::int16_t modo);

// Disables the settings menu, its three submenus and every item that
// "CONST-Menu" names. 1, or 0 after a message.
std::int16_t DesactivaTodosAjustes();

// Enables every item whose "CONST-Menu" row names a group table of the model
// (read from the model database, as the groups are not loaded yet), then the
// submenus that got an item and the settings menu. 1, or 0 after a message.
std::int16_t ActivaAlgunosAjustes();

// Disables the RTU inputs entry when the model says its RTU inputs cannot be
// set ("QZ_tarvo RTU Configurable CTRL"). False after a message when the
// model database cannot be read.
bool CompruebaEntradasRTU();

// Back to the state with no configuration: no file name, nothing unsaved,
// save, information, report and the settings submenus disabled, model panels
// emptied. In emulation mode the model is forgotten too, and with it the
// model's groups; in connected mode both stay, they belong to the relay.
void CierraConfiguracion();

// Writes the model name into table Modelo of the configuration at ruta, as
// its only row. version is accepted for the receive path and not stored.
// 1, or 0 after a message (the file is then unchanged).
std::int16_t CargaModeloTemporal(const std::string& modelo, const std::string& ruta,
                                 const std::string& version = "");
