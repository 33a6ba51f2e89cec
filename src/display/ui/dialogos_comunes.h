// What the display object dialogs share: text and name helpers, the
// display font, list selection and the small widgets every dialog builds.
// Internal to src/display/ui.
#pragma once

#include <QFont>
#include <QString>
#include <cstdint>
#include <string>

#include "platform/ui.h"

class QLabel;
class QListWidget;
class QRadioButton;
class QWidget;

namespace dialogos_ui {

QString Q(const std::string& texto);
// A dictionary text; empty for a negative number.
QString Texto(std::int16_t numero);
// A dictionary text in a message box with the dialogs' title.
void Mensaje(std::int16_t numero, ui::Icon icono = ui::Icon::Critical);
// "Text1(2)"
QString Nombre(const char* control, int indice);
// The relay display font: the system's "Terminal" where it exists, else a
// bold fixed-pitch font of the same size.
QFont FuenteDisplay();
// The row of a list the user has taken: the highlighted one, -1 for none.
int FilaElegida(const QListWidget* lista);
void Resalta(QListWidget* lista, int fila);
QRadioButton* Opcion(const QString& nombre, QWidget* parent);
QLabel* Etiqueta(const QString& nombre, QWidget* parent);

}  // namespace dialogos_ui
