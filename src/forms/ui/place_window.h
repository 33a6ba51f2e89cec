// Moves a window to its place on the desktop, keeping its size.
#pragma once

class QWidget;

// code: 1001 to 1009 (1005 excepted) the places of a three-by-three grid
// over the desktop, 1055 the centre; any other code the top-left corner.
void PlaceForm(QWidget* ventana, int codigo);
