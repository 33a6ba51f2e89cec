/*
 * Reads and writes the options file named by gFicheroIni through the platform's ini routines, with
 * escribe as the one writer for every key. EscribeIni writes all sections in a fixed order and
 * stops at the first failed write. The other routines handle one section each, and the readers
 * fall back on a default or on the caller's current value.
 */
#include "shell/ficheroini.h"

#include "common/definiciones.h"
#include "platform/ini.h"

namespace {

const char* const kCrLf = "\r\n";

// Joined as major.minor.revision: for example, 2, 1 and 0 give "2.1.0".
std::string versionText() {
    return std::to_string(kVersionMayor) + "." + std::to_string(kVersionMenor) + "." +
           std::to_string(kVersionRevision);
}

bool escribe(const char* seccion, const char* clave, const std::string& valor) {
    return ini::writeString(gFicheroIni, seccion, clave, valor);
}

}  // namespace

bool EscribeIni(std::uint8_t puerto, std::int32_t velocidad, std::uint8_t paridad,
                std::uint8_t longitudPalabra, std::uint8_t bitsStop, std::uint8_t idioma,
                const std::string& dirModelos, const std::string& dirTrabajo) {
    // Stops at the first key that cannot be written.
    return escribe("VERSION", "Version", versionText() + kCrLf) &&
           escribe("IDIOMA", "Idioma", std::to_string(idioma) + kCrLf) &&
           escribe("COMMS", "Puerto", std::to_string(puerto)) &&
           escribe("COMMS", "Velocidad", std::to_string(velocidad)) &&
           escribe("COMMS", "Paridad", std::to_string(paridad)) &&
           escribe("COMMS", "LongitudPalabra", std::to_string(longitudPalabra)) &&
           escribe("COMMS", "BitsStop", std::to_string(bitsStop) + kCrLf) &&
           escribe("DIRS", "Trabajo", dirTrabajo) && escribe("DIRS", "Modelos", dirModelos + kCrLf);
}

bool LeeIdiomaIni(std::uint8_t& idioma) {
    // A missing key reads as 0, and a value such as 300 or -1 is rejected instead of being wrapped
    // into the byte.
    long long leido = ini::readInt(gFicheroIni, "IDIOMA", "Idioma", 0);
    if (leido < 0 || leido > 255) return false;
    idioma = static_cast<std::uint8_t>(leido);
    return true;
}

// Writes the bare number, without the CR LF that EscribeIni appends to this key;
// EscribeDirectoriosIni likewise leaves it off Modelos.
bool EscribeIdiomaIni(std::uint8_t idioma) {
    return escribe("IDIOMA", "Idioma", std::to_string(idioma));
}

bool LeeDirectoriosIni(std::string& dirModelos, std::string& dirTrabajo) {
    // Each read passes the current folder as its default; nothing here reports failure, so the
    // result is true.
    dirTrabajo = LeeCadenaIni("DIRS", "Trabajo", dirTrabajo, gFicheroIni);
    dirModelos = LeeCadenaIni("DIRS", "Modelos", dirModelos, gFicheroIni);
    return true;
}

bool EscribeDirectoriosIni(const std::string& dirModelos, const std::string& dirTrabajo) {
    return escribe("DIRS", "Trabajo", dirTrabajo) && escribe("DIRS", "Modelos", dirModelos);
}

std::string LeeCadenaIni(const std::string& seccion, const std::string& clave, const std::string& porDefecto,
                         const std::string& fichero) {
    return ini::readString(fichero, seccion, clave, porDefecto);
}
