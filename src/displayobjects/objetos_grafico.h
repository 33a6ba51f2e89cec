// The display object kinds: the switchgear symbols and markers, the static
// symbols and display characters, the manoeuvre, the alarms indicator, the
// state, event and terminal texts, the free text, the function marker, the
// file name, the measurements, counters and analogue values. Each family is
// one set of procedures (place, draw, modify, delete, and the cells a stored
// row covers) that reads its kinds' data from the kinds table and is
// installed into the editor's dispatch.
#pragma once

#include <string>

// Installs every family's procedures into the display editor. Called once
// at start-up (and by tests).
void InstalaObjetosGrafico();

// The text a switchgear marker kind shows in the relay display's language.
std::string RotuloMarcador(int tipo);

// Whether a file name (blanks already removed) fits the display's 8.3 name:
// one to eight characters, optionally a dot and up to three more, printable
// characters only, not starting with a dot.
bool NombreFicheroValido(const std::string& nombre);
