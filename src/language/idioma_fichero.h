// The default setting names of a configuration in the current language.
#pragma once

#include <string>

// In the configuration at ruta (the working copy), a setting name that is
// the default name of its row in another language becomes the default name
// in the current language (gIdioma), read from the blank tables of the
// program database; names the user typed stay. Control inputs without a
// terminal and the switchgear timers get their generated names again in the
// current language. Only groups of the model are touched. All or nothing:
// true when done, false after a message with the file unchanged.
bool PonIdiomaFichero(const std::string& ruta);
