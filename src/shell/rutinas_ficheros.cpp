#include "shell/rutinas_ficheros.h"

#include "common/definiciones.h"
#include "platform/files.h"

namespace {

// Blanks only, not tabs: the trimming users of these names have always had.
std::string sinBlancos(const std::string& texto) {
    std::size_t primero = texto.find_first_not_of(' ');
    if (primero == std::string::npos) return "";
    return texto.substr(primero, texto.find_last_not_of(' ') - primero + 1);
}

}  // namespace

bool ExisteFichero(const std::string& ruta) {
    return files::exists(ruta);
}

bool HayFichero() {
    return !sinBlancos(gFichero).empty();
}

// Only "/" separates: there are no drive letters, and ":" is an ordinary
// character of a Linux file name.
std::string NombreFichero(const std::string& ruta) {
    std::size_t barra = ruta.rfind('/');
    return sinBlancos(barra == std::string::npos ? ruta : ruta.substr(barra + 1));
}

std::string QuitaExtension(const std::string& ruta) {
    std::size_t marca = ruta.find_last_of("./");
    if (marca == std::string::npos || ruta[marca] == '/') return ruta;
    return ruta.substr(0, marca);
}
