// Decoders of the received manoeuvre conditions and manoeuvre and input
// timers (decodificacion_comun.h tells what they share). Each takes the
// configuration to write into and gives 1, or 0 after the failure was shown.
// Values are stored as received: the forms check their limits when the user
// saves a record.
#pragma once

#include <cstdint>
#include <string>

// Condition records (20 bytes): MascaraBitMando (8 bytes), MascaraEstado (2),
// ValorBitMando (8), ValorEstado (2), each stored as upper-case hex text,
// most significant digit first, with all its digits.
std::int16_t LeeActuacionCTRL(const std::string& ruta);
std::int16_t LeeFalloCTRL(const std::string& ruta);
std::int16_t LeeExitoCTRL(const std::string& ruta);

// Timer records (2 bytes): one unsigned 16-bit number, 0 to 65535.
std::int16_t LeeEsperaConfirmacionCTRL(const std::string& ruta);
std::int16_t LeeTiempoPrevioCTRL(const std::string& ruta);
std::int16_t LeeTiempoSalidaCTRL(const std::string& ruta);
std::int16_t LeeTiempoFalloCTRL(const std::string& ruta);
std::int16_t LeeTiempoEntradasCTRL(const std::string& ruta);
std::int16_t LeeTiempoAperturaCierreCTRL(const std::string& ruta);
