// Pictures drawn by the program itself: its icon, the cover picture and the
// toolbar pictures (the style's standard icons).
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

class QStyle;

QIcon IconoPrograma();
QPixmap PixmapPrograma(int lado);

// The cover picture: the program's title on a gradient, with a relay front
// panel drawn beside it.
QPixmap DibujoPortada();

// The picture of a toolbar button, by its key.
QIcon IconoBoton(const QString& clave, const QStyle* estilo);
