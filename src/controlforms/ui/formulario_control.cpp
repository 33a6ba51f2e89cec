/*
 * Base of the control settings forms, plus the factory that builds them. The constructor hands the
 * form's name and title to the settings form and keeps the row of data that TextoEstado and
 * TablasEnvio read. CajaNumero and CajaNombre create filtered edit boxes that flag the record when
 * the user types. Rechaza reloads the stored record through the subclass's CargarRegistroPantalla.
 */
#include "controlforms/ui/formulario_control.h"

#include <QLineEdit>

#include "controlforms/ui/cnt_aparamenta.h"
#include "controlforms/ui/cnt_temporizadores.h"
#include "controlforms/ui/cnt_timeout.h"
#include "controlforms/ui/formulario_bornas.h"
#include "controlforms/ui/formulario_condicion.h"
#include "forms/ui/filtro_caja.h"

FormularioControlUi::FormularioControlUi(const FormularioControl& datos, bool conNombre, QWidget* parent)
    : FormularioAjustes(QString::fromUtf8(datos.nombre), conNombre, parent), datos_(datos) {
    setWindowTitle(QString::fromUtf8(datos.titulo));
}

QLineEdit* FormularioControlUi::CajaNumero(const char* nombre) {
    auto* caja = new QLineEdit(frm());
    caja->setObjectName(nombre);
    caja->setMaximumWidth(120);
    InstalaFiltroCaja(caja, TipoCaja::Numero);
    // textEdited fires only for user edits, not for setText, so loading a record into the box does
    // not flag it as changed.
    connect(caja, &QLineEdit::textEdited, this, [this] { Marca(); });
    return caja;
}

QLineEdit* FormularioControlUi::CajaNombre(const char* nombre) {
    auto* caja = new QLineEdit(frm());
    caja->setObjectName(nombre);
    caja->setMaxLength(kLongitudNombre);
    caja->setMinimumWidth(260);
    InstalaFiltroCaja(caja, TipoCaja::Nombre);
    connect(caja, &QLineEdit::textEdited, this, [this] { Marca(); });
    return caja;
}

bool FormularioControlUi::Rechaza() {
    // The callback redraws the screen from the stored record, so every pending edit is replaced.
    DeshaceCambios(vista_, [this] { CargarRegistroPantalla(); });
    return false;
}

// The three named forms are checked first, then the condition forms, then the terminal forms. The
// form is created without a parent.
FormularioAjustes* CreaFormularioControl(const std::string& nombre) {
    if (nombre == "cnt_Aparamenta") return new cnt_Aparamenta;
    if (nombre == "cnt_Temporizadores") return new cnt_Temporizadores;
    if (nombre == "cnt_TimeOut") return new cnt_TimeOut;
    if (const FormularioCondicion* datos = FormularioCondicionDe(nombre)) return new FormularioCondicionUi(*datos);
    if (const FormularioBornas* datos = FormularioBornasDe(nombre)) return new FormularioBornasUi(*datos);
    return nullptr;
}
