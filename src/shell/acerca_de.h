// The about box's link to the system information tool. Its location was
// read from the Windows registry; there is no registry here, so the look-up
// finds nothing and the box says the tool is not available.
#pragma once

#include <cstdint>
#include <string>

namespace shell {

constexpr std::uint32_t kHKeyLocalMachine = 0x80000002;

// The build date the about box shows.
inline const char* const kFechaCompilacion = "01-Abr-2011";

// Reads a registry value into valor; false (and valor empty) when it cannot
// be read, which is always the case on this platform.
bool GetKeyValue(std::uint32_t raiz, const std::string& clave, const std::string& nombre, std::string& valor);

// Starts the system information tool, or tells the user it is not available.
void StartSysInfo();

}  // namespace shell
