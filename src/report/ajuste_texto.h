// Fitting the report's texts into the room the page gives them, measured in
// the font the page surface draws with: a text cut with an ellipsis, a path
// cut in its middle, a long text broken into lines, and the widths of a
// table's columns from what their texts need.
#pragma once

#include <string>
#include <vector>

class SuperficiePagina;

// The ellipsis that ends a cut text.
inline constexpr const char* kElipsis = "\xE2\x80\xA6";

// The text as it is when it fits `ancho` twips in the surface's current font;
// otherwise its longest beginning that fits followed by the ellipsis (just
// the ellipsis, or nothing, when even that does not fit).
std::string Recorta(const SuperficiePagina& s, const std::string& texto, double ancho);

// As Recorta, but the cut is in the middle: the beginning and the end of a
// path stay, so the file's name is still read.
std::string RecortaCentro(const SuperficiePagina& s, const std::string& texto, double ancho);

// The text broken at blanks into lines of at most `ancho` twips (a word
// wider than a line is broken where it must); at most `maxLineas` lines, the
// last one cut with the ellipsis when text is left over.
std::vector<std::string> Parte(const SuperficiePagina& s, const std::string& texto, double ancho, int maxLineas);

// The widths of a table's columns in `disponible` twips. `base` holds the
// width each column is given by its width class, `necesario` the width its
// widest text needs (gap included). Every column gets at least what it
// needs and at most its class width when that leaves room for the others;
// when the room is short, the columns that need the most are narrowed to a
// common width, so that the narrow ones stay whole.
std::vector<double> AnchosColumnas(const std::vector<double>& base, const std::vector<double>& necesario,
                                   double disponible);
