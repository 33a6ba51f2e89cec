/*
 * Stores dictionary texts into the widgets and actions of a loaded Qt form. Destino resolves a
 * table row to a Qt object: the form, a named child, a toolbar action, a status-bar panel or a tab
 * widget. DestinoFormulario::PonTexto then picks the setter for the row's property on that
 * object's type. Both report a row they cannot serve by throwing FalloTexto. The free
 * PonTextosIdioma wraps the form in a DestinoFormulario and hands it to the table routine, which
 * calls PonTexto for the rows of the table.
 */
#include "language/ui/pon_textos.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>

namespace {

// Throws instead of returning, so it can serve as the last statement of a function that must
// return a value.
[[noreturn]] void Falla(FalloTexto::Numero numero, const std::string& descripcion) {
    throw FalloTexto(numero, descripcion);
}

// Builds the label used in failure messages: the control name, plus the position when one is
// given, so control "tbHerramientas" at position 3 gives "tbHerramientas 3".
std::string Nombre(const FilaTexto& fila) {
    std::string nombre = fila.control;
    if (fila.posicion >= 0) nombre += " " + std::to_string(fila.posicion);
    return nombre;
}

// The object a row names.
QObject* Destino(QWidget* formulario, const FilaTexto& fila) {
    const QString nombre = QString::fromUtf8(fila.control);
    if (nombre.isEmpty()) return formulario;
    // A row may name the form by its own object name; findChild searches only the form's
    // descendants, so that case is tested first.
    QObject* control =
        formulario->objectName() == nombre ? formulario : formulario->findChild<QObject*>(nombre);
    if (control == nullptr) Falla(FalloTexto::ControlInexistente, "Control not found: " + Nombre(fila));
    if (fila.posicion < 0) return control;

    if (auto* barra = qobject_cast<QToolBar*>(control)) {
        const QList<QAction*> botones = barra->actions();
        // Separators take up positions too, so a position that lands on a separator ends in the
        // failure below, as does one outside 1..size.
        if (fila.posicion >= 1 && fila.posicion <= botones.size() &&
            !botones[fila.posicion - 1]->isSeparator())
            return botones[fila.posicion - 1];
    } else if (qobject_cast<QStatusBar*>(control) != nullptr) {
        // A panel matches on its dynamic property "posicion"; the first child found with that
        // value wins.
        for (QWidget* panel : control->findChildren<QWidget*>())
            if (panel->property("posicion").toInt() == fila.posicion) return panel;
    } else if (qobject_cast<QTabWidget*>(control) != nullptr) {
        return control;  // the tab index is applied when the text is stored
    }
    // Reached for any other control type given a position, and when no toolbar button or status
    // panel matches.
    Falla(FalloTexto::ControlInexistente, "Control not found: " + Nombre(fila));
}

}  // namespace

void DestinoFormulario::PonTexto(const FilaTexto& fila, const std::string& texto) {
    QObject* control = Destino(formulario_, fila);
    const QString valor = QString::fromStdString(texto);
    const Propiedad propiedad = fila.propiedad;

    // An action takes a caption, a tooltip or a description (stored as its What's This text); Text
    // breaks out to the unsupported-property failure.
    if (auto* accion = qobject_cast<QAction*>(control)) {
        switch (propiedad) {
            case Propiedad::Caption:
                accion->setText(valor);
                return;
            case Propiedad::ToolTipText:
                accion->setToolTip(valor);
                return;
            case Propiedad::Description:
                accion->setWhatsThis(valor);
                return;
            case Propiedad::Text:
                break;
        }
    } else if (auto* pestanas = qobject_cast<QTabWidget*>(control); pestanas && fila.posicion >= 0) {
        if (propiedad == Propiedad::Caption && fila.posicion < pestanas->count()) {
            pestanas->setTabText(fila.posicion, valor);
            return;
        }
    } else if (auto* widget = qobject_cast<QWidget*>(control)) {
        if (propiedad == Propiedad::ToolTipText) {
            widget->setToolTip(valor);
            return;
        }
        if (propiedad == Propiedad::Caption) {
            // Checked before the type tests, so the form's Caption becomes its window title
            // whatever widget class the form is.
            if (widget == formulario_) {
                widget->setWindowTitle(valor);
                return;
            }
            if (auto* menu = qobject_cast<QMenu*>(widget)) {
                menu->setTitle(valor);
                return;
            }
            if (auto* boton = qobject_cast<QAbstractButton*>(widget)) {
                boton->setText(valor);
                return;
            }
            if (auto* etiqueta = qobject_cast<QLabel*>(widget)) {
                etiqueta->setText(valor);
                return;
            }
            if (auto* marco = qobject_cast<QGroupBox*>(widget)) {
                marco->setTitle(valor);
                return;
            }
        }
        if (propiedad == Propiedad::Text) {
            if (auto* linea = qobject_cast<QLineEdit*>(widget)) {
                linea->setText(valor);
                return;
            }
            // QPlainTextEdit is not a QTextEdit subclass, so both are tested; each receives the
            // value as plain text.
            if (auto* texto = qobject_cast<QPlainTextEdit*>(widget)) {
                texto->setPlainText(valor);
                return;
            }
            if (auto* texto = qobject_cast<QTextEdit*>(widget)) {
                texto->setPlainText(valor);
                return;
            }
        }
    }
    // Every property and type combination not matched above ends here.
    Falla(FalloTexto::PropiedadNoAdmitida, "Property not supported: " + Nombre(fila));
}

bool PonTextosIdioma(const std::string& clave, QWidget* formulario) {
    DestinoFormulario destino(formulario);
    return ::PonTextosIdioma(clave, destino);
}
