// Small routines on file names and files shared by the whole program.
// Paths are Linux paths: "/" is the only separator.
#pragma once

#include <string>

// True when at least one directory entry matches: files and folders count,
// "*" and "?" may stand in the last component ("folder/*" tests that the
// folder exists, even empty). An empty path or one ending in "/" gives false.
bool ExisteFichero(const std::string& ruta);

// True when a configuration is open: gFichero holds more than blanks.
bool HayFichero();

// The text after the last "/", trimmed of blanks; "" for a path ending in "/".
std::string NombreFichero(const std::string& ruta);

// The path without the extension after its last "." of the file name; a path
// whose file name has no "." is returned unchanged. Nothing is trimmed.
std::string QuitaExtension(const std::string& ruta);
