// Small routines on file names and files shared by the whole program.
// Paths are Linux paths: "/" is the only separator.
#pragma once

#include <cstdint>
#include <string>

// True when at least one directory entry matches: files and folders count,
// "*" and "?" may stand in the last component ("folder/*" tests that the
// folder exists, even empty). An empty path or one ending in "/" gives false.
bool ExisteFichero(const std::string& ruta);

// True when a configuration is open: gFichero holds more than blanks.
bool HayFichero();

// True when the open configuration is the new one that has no name yet.
bool ConfiguracionSinNombre();

// The open configuration as messages name it: its path as it is on disk, or
// "New configuration" (text 71) when it has no name yet.
std::string NombreConfiguracion();

// A name typed without any extension gets extension (".cnf"); a name with
// one is kept as typed.
std::string ConExtension(const std::string& ruta, const std::string& extension);

// Whether a folder option can name a folder on this system: not empty, no
// drive letter ("C:") and no "\" (a folder written for another system).
bool CarpetaValida(const std::string& carpeta);

// A folder option as the program uses it: a relative folder is taken
// relative to base (the program folder), and the folder ends in exactly one
// "/", so that a file name is joined to it with one "/".
std::string CarpetaAbsoluta(const std::string& carpeta, const std::string& base);

// The text after the last "/", trimmed of blanks; "" for a path ending in "/".
std::string NombreFichero(const std::string& ruta);

// The path without the extension after its last "." of the file name; a path
// whose file name has no "." is returned unchanged. Nothing is trimmed.
std::string QuitaExtension(const std::string& ruta);

// Upper case as file and model names are shown in messages: ASCII letters and
// the accented letters of Latin-1 (UTF-8 "à" to "þ", except "÷").
std::string Mayusculas(const std::string& texto);

// Flags of DialogoFichero: 4 asks for a name to save under (any name may be
// typed); 4100 asks for an existing file to open.
constexpr std::int32_t kDialogoNombre = 4;
constexpr std::int32_t kDialogoAbrir = 4100;

// The file dialog, opened in the work folder with the filter
// "Ficheros   (<patron>)" and the pattern as the initial name. True with the
// chosen full path in fichero; false when the user cancels, and after
// message 565 when the dialog fails.
bool DialogoFichero(const std::string& titulo, const std::string& patron, std::int32_t flags,
                    std::string& fichero);

// Reads the model (stored form, trimmed) of the configuration file at ruta:
// the field Modelo of the first row of its table Modelo. False after message
// 572, with modelo emptied, when the file is not a configuration.
bool LeeModeloFichero(const std::string& ruta, std::string& modelo);

// Closes (operacion 1) and reopens (operacion 0) the working database of the
// settings form on screen around a copy of the working file: 1 closes gBD
// when it is open and remembers that; 0 reopens it through ReabreBaseDatos
// only when the last 1 closed it. Any other value does nothing. Errors are
// ignored: the form finds its database closed.
void CierraReabreBaseDatos(std::int16_t operacion);
// The working copy of the settings form on screen opened again at the same
// record: gBD, gRS on gTablaActual at gRegistroActual, gBDAbierta true. The
// form's controls are not reloaded. A failure throws, leaving the caller to decide.
void ReabreBaseDatos();
