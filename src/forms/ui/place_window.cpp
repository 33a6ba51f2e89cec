/*
 * Moves a window so that its outer frame lands where placement::PlaceFormPosition puts it on the
 * window's screen, keeping its size; both rectangles are passed as left, top, right and bottom,
 * with right and bottom one past the edge.
 */
#include "forms/ui/place_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "forms/place_form.h"

void PlaceForm(QWidget* ventana, int codigo) {
    // A window that is not yet on a screen is placed on the primary one.
    QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    const QRect escritorio = pantalla->geometry();
    // The outer rectangle, frame included, as the window manager shows it.
    const QRect marco = ventana->frameGeometry();
    const placement::Point esquina = placement::PlaceFormPosition(
        {escritorio.left(), escritorio.top(), escritorio.left() + escritorio.width(),
         escritorio.top() + escritorio.height()},
        {marco.left(), marco.top(), marco.left() + marco.width(), marco.top() + marco.height()}, codigo);
    ventana->move(esquina.x, esquina.y);
    ventana->update();
}
