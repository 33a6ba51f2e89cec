// The picture on a kind's palette button: the cells an object of the kind
// shows on the display, drawn from the glyph sheet as the grid draws them.
#pragma once

#include <QImage>

// The picture of kind `tipo` (0 to 49) at the display's own size, 11 by 15
// pixels a cell; a null image outside.
QImage DibujoTipo(int tipo);
