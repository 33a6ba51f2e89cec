// The built program database's dictionary, loaded the way start-up loads it.
#pragma once

#include <cstdint>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "support/temp_folder.h"

namespace testing_support {

// Points the program at the built program database and loads its texts;
// a language of 0 or more is then chosen. False when the texts cannot load.
inline bool loadDictionary(int language = -1) {
    gFicheroPrograma = programDir() + "qz_tarvo32.dat";
    if (!gDiccionario.CargarTextosIdiomas(gNombresIdiomas, gSufijosIdiomas)) return false;
    if (language >= 0) gDiccionario.Idioma(static_cast<std::uint8_t>(language));
    return true;
}

}  // namespace testing_support
