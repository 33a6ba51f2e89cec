#include "link/parametros_puerto.h"

#include <cstdint>
#include <limits>
#include <string>

#include "platform/ini.h"

namespace {

const char* const kSeccion = "COMMS";

// Reads one key into field when the number fits the field's type.
template <typename Campo>
bool lee(const char* clave, long long porDefecto, Campo& campo) {
    long long leido = ini::readInt(gFicheroIni, kSeccion, clave, porDefecto);
    if (leido < std::numeric_limits<Campo>::min() || leido > std::numeric_limits<Campo>::max()) return false;
    campo = static_cast<Campo>(leido);
    return true;
}

bool escribe(const char* clave, long long valor) {
    return ini::writeString(gFicheroIni, kSeccion, clave, std::to_string(valor));
}

}  // namespace

bool LeeParametrosPuerto(ParametrosPuerto& parametros) {
    // A hand-edited value out of its field's range stops the reading. The
    // fields not read keep what they held rather than a zero: every record
    // starts from the usable defaults of ParametrosPuerto, so the link can still
    // open the port with them. The speed is stored as read, even 0 or
    // negative (it fits its field): refusing an unusable speed is the port
    // set-up's job, which sees every source of settings, not only this file.
    return lee("Puerto", 2, parametros.Puerto) && lee("Velocidad", 9600, parametros.Velocidad) &&
           lee("Paridad", 0, parametros.Paridad) && lee("LongitudPalabra", 8, parametros.LongitudPalabra) &&
           lee("BitsStop", 0, parametros.BitsStop);
}

bool GuardaParametrosPuerto(const ParametrosPuerto& parametros) {
    return escribe("Puerto", parametros.Puerto) && escribe("Velocidad", parametros.Velocidad) &&
           escribe("Paridad", parametros.Paridad) && escribe("LongitudPalabra", parametros.LongitudPalabra) &&
           escribe("BitsStop", parametros.BitsStop);
}
