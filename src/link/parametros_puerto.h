// The serial settings of the relay link, kept in section COMMS of the options
// file gFicheroIni. Start-up reads them into gConfigPuerto, the options dialog
// saves them, and the link reads them afresh each time it opens the port.
#pragma once

#include "common/definiciones.h"

// Reads Puerto, Velocidad, Paridad, LongitudPalabra and BitsStop, in this
// order, into the record; a missing key gives 2, 9600, 0, 8, 0. A value that
// does not fit its field stops the reading there with false: the fields read
// before it hold their new values, that field and the later ones are unchanged.
bool LeeParametrosPuerto(ParametrosPuerto& parametros);

// Writes the five fields as decimal text, replacing only those keys' lines.
// False when a write fails (the keys written before it stay written).
bool GuardaParametrosPuerto(const ParametrosPuerto& parametros);
