// The relay models list "modelos.mdb" (gFicheroModelos, table Modelos: Indice,
// Modelo, BaseDatos) and the notation of model names.
//
// A model name is stored as a pattern in which each "?" stands for any one
// character, or for nothing past the end of the name compared with it
// ("ABC??" matches "ABC", "ABCD" and "ABCDE"). Users see the display form:
// upper case, trimmed, with "*" for "?".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The display form of a stored name; the argument is converted too.
std::string ModeloVisible(std::string& modelo);
// The stored form of a display name; the argument is converted too.
std::string ModeloInterno(std::string& modelo);

// True when the name matches the stored pattern. Both arguments are trimmed
// in place first; letters compare exactly, case included.
bool CoincideModelo(std::string& nombre, std::string& patron);

// The models list's entry (trimmed Modelo) of the first row, in stored order,
// whose pattern the name matches, with that row's model database file
// (trimmed BaseDatos) in baseDatos. Empty result and baseDatos after message
// 570 when no row matches, or after message 571 when the list cannot be read.
std::string BuscaModelo(const std::string& modelo, std::string& baseDatos);

// How reading the list of the model choice dialog ended.
enum class LecturaModelos {
    Leida,         // the list holds every model whose database is in the models folder
    NoAbierta,     // the models list did not open (message 578 and 577 shown)
    ErrorLectura,  // a later failure, an empty table included (message 577 shown)
};

// Fills modelos, in Indice order, with the display form of every model whose
// database exists in the models folder; models without one are left out.
// On a failure the models read so far stay, nothing is accepted
// (gModeloSeleccionado empty, gSeleccionAceptada 0) and the mouse pointer is
// back to normal.
LecturaModelos LeeListaModelos(std::vector<std::string>& modelos);

// The list had no model to offer: message 578, nothing accepted.
void AvisaSinModelos();

// The dialog's outcomes: a list entry accepted (its stored form goes to
// gModeloSeleccionado, gSeleccionAceptada 1), or nothing accepted.
void AceptaModelo(const std::string& entrada);
void RechazaModelo();

// Shows the model choice dialog modally and gives its outcome: the accepted
// model (stored form) in modelo, and non-zero when one was accepted. The GUI
// installs the dialog; without one nothing is accepted.
std::int16_t MuestraSeleccionModelo(std::string& modelo);
void InstalaSeleccionModelo(std::function<void()> muestraDialogo);
