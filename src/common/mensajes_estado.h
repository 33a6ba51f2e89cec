// The message panel of the main window's status bar, the progress suffix
// that long operations append to it, and the box a settings form shows when a
// typed value lies outside its limits.
#pragma once

#include <cstdint>
#include <string>

// Status panel 1 shows texto, followed by "..." when puntos is true; then
// pending window events run, so the panel is painted before the caller goes on.
void MensajeEstado(const std::string& texto, bool puntos);

// Status panel 1 keeps its message and shows " (" porcentaje "%)" after it,
// replacing an earlier percentage; then pending window events run. In debug
// mode a percentage while the panel says the program is ready is reported.
void MuestraProgreso(std::uint8_t porcentaje);

// The message with its percentage: texto cut before the blank that precedes
// its first "(", followed by " (" porcentaje "%)".
std::string TextoConProgreso(const std::string& texto, std::uint8_t porcentaje);

// The range error box: the setting's name and its two limits, as texts.
void MensajeError(const std::string& nombre, const std::string& minimo, const std::string& maximo);
