// The options file "qz_tarvo32.ini" (path in gFicheroIni): the version that
// created it, the user-interface language, the serial settings (read and
// written by LeeParametrosPuerto / GuardaParametrosPuerto) and the two folders.
//
// No routine here shows a message: a failure ends the routine and gives false,
// and the program goes on with the values it holds in memory.
#pragma once

#include <cstdint>
#include <string>

// Writes the whole file at first run, key by key: Version; Idioma; Puerto,
// Velocidad, Paridad, LongitudPalabra, BitsStop; Trabajo, Modelos. The last key
// of each section gets CR LF appended, which leaves an empty line after it.
bool EscribeIni(std::uint8_t puerto, std::int32_t velocidad, std::uint8_t paridad,
                std::uint8_t longitudPalabra, std::uint8_t bitsStop, std::uint8_t idioma,
                const std::string& dirModelos, const std::string& dirTrabajo);

// IDIOMA/Idioma into idioma (0 when missing). A value outside 0 to 255 gives
// false and leaves idioma as it was.
bool LeeIdiomaIni(std::uint8_t& idioma);
bool EscribeIdiomaIni(std::uint8_t idioma);

// DIRS/Trabajo, then DIRS/Modelos; a missing or empty key keeps the current text.
bool LeeDirectoriosIni(std::string& dirModelos, std::string& dirTrabajo);
bool EscribeDirectoriosIni(const std::string& dirModelos, const std::string& dirTrabajo);

// One text value of fichero, at most 259 characters; porDefecto when the key
// is missing or empty.
std::string LeeCadenaIni(const std::string& seccion, const std::string& clave, const std::string& porDefecto,
                         const std::string& fichero);
