// What the options dialog does, as far as it touches no widget: the items of
// its serial lists and which of them shows the current settings, the folder
// chooser, and applying the user's choices to the program, its options file
// and its main window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/definiciones.h"

// The items of the five serial lists, in order.
std::vector<std::string> ItemsPuertos();  // "COM" and each port found at start-up
const std::vector<std::string>& ItemsVelocidad();
const std::vector<std::string>& ItemsLongitudPalabra();
std::vector<std::string> ItemsParidad();  // dictionary texts 116 to 120
const std::vector<std::string>& ItemsBitsStop();

// The item each list shows (an index into its items), -1 for none.
struct SeleccionPuerto {
    int puerto = -1;
    int velocidad = -1;
    int longitudPalabra = -1;
    int paridad = -1;
    int bitsStop = -1;
};

// The items that show these settings. With exactly one port found, that
// port is shown whatever the setting; a setting no list item shows (a
// hand-edited options file) shows no item.
SeleccionPuerto SeleccionDePuerto(const ParametrosPuerto& puerto);

// The settings the lists give; a list without an item keeps what actual had.
ParametrosPuerto PuertoDeSeleccion(const SeleccionPuerto& seleccion, const ParametrosPuerto& actual);

// A folder as typed, ending in exactly one "/" as the program writes every
// folder; "" stays "".
std::string CarpetaConSeparador(const std::string& carpeta);

// The browse buttons: the folder chooser with the prompt "<text>:" and the
// folder now in the box. True when the user chose another folder, which is
// then in carpeta (ending in "/").
bool EligeCarpeta(std::int16_t textoEtiqueta, std::string& carpeta);

// What the dialog holds when the user applies it.
struct ValoresOpciones {
    SeleccionPuerto puerto;  // used only when serial ports were found
    int idioma = 0;          // the selected language button
    std::string dirTrabajo;  // the folder boxes as typed
    std::string dirModelos;
};

// Applies the choices: the serial settings (with ports found) to
// gConfigPuerto and the options file; a changed folder (relative ones from
// the program folder; one that cannot be a folder here is refused with a
// message) to the program (the
// folders are made when missing, the open configuration's model database is
// copied into a new models folder that lacks it) and the options file; a
// changed language to the dictionary, the options file, the main window's
// texts, the open configuration's default setting names and the help;
// status panel 5. retextoDialogo runs when the language changed, before the
// main window takes the new texts. True when the language changed.
bool AplicaOpciones(const ValoresOpciones& valores, const std::function<void()>& retextoDialogo);
