// The two work modes of the program: emulation, where it only edits
// configuration files, and relay connection, where it is linked to one relay
// whose identification chose the model. The main window's work-mode items
// and its relay button run the two handlers here; the identification dialog
// is the GUI's, handed in as a function so that this logic stays testable
// without a screen.
#pragma once

#include <functional>
#include <string>

#include "common/definiciones.h"

// The relay model name of an identification: the 20-character model field cut
// before an "*" found from its 16th character on (an earlier "*" belongs to
// the name), trimmed and upper-cased.
std::string NombreModeloRele(const MatriculaRele& matricula);

// The file name of the relay's model database: the 8-character field and
// ".MDB", trimmed at both ends only (blanks inside stay) and upper-cased.
std::string BaseDatosModeloRele(const MatriculaRele& matricula);

// The checks of the identification dialog's OK button. True when the number
// lies in 0..255 and the password in 0..99999, both numeric texts rounded to
// the nearest whole number (halves to even); numero and clave then receive
// them. False leaves both untouched.
bool CompruebaIdentificacion(const std::string& textoNumero, const std::string& textoClave, int& numero,
                             long long& clave);

// The relay connection (the work-mode item "mnuConexionRele" and the relay
// button in emulation). muestraIdentRele shows the identification dialog
// modally; it hands its result back through gNumeroRele and gClaveRele.
// Ends in relay connection mode only when the relay answered and its model
// database, its models-list entry and its settings groups all check out; a
// refused attempt closes the port again and leaves the program in emulation.
void ConexionRele(const std::function<void()>& muestraIdentRele);

// The return to emulation (the item "mnuEmulacionRele" and the relay button
// when connected), after the user confirms it. The open configuration stays.
void EmulacionRele();
