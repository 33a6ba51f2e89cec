// The one filter of the settings forms' name and number boxes. A typed key
// goes through the key filters (FiltraTeclaNombre, FiltraTeclaNumerica);
// every other way text comes in (pasted, dropped, an input method, the
// context menu) is checked whole before the box takes it: text with a
// character the box may not hold is refused with the message of a refused
// key, and the box keeps the text it had. Texts the program sets (a record
// shown) are taken as they are.
#pragma once

#include "forms/filtros_teclas.h"

class QLineEdit;

void InstalaFiltroCaja(QLineEdit* caja, TipoCaja tipo);
