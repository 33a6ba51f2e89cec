// Pictures drawn by the program itself: its icon, the cover picture and the
// toolbar pictures (the style's standard icons).
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

class QStyle;

// Each size is drawn the first time it is asked for.
QIcon IconoPrograma();
QPixmap PixmapPrograma(int lado);

// The cover picture: the program's title on a gradient, with a relay front
// panel drawn beside it.
QPixmap DibujoPortada();
QSize TamanoPortada();

// The picture of a toolbar button, by its key; made when first painted.
QIcon IconoBoton(const QString& clave, const QStyle* estilo);
