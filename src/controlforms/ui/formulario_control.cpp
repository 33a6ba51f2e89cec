#include "controlforms/ui/formulario_control.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "controlforms/ui/cnt_aparamenta.h"
#include "controlforms/ui/cnt_temporizadores.h"
#include "controlforms/ui/cnt_timeout.h"
#include "controlforms/ui/formulario_bornas.h"
#include "controlforms/ui/formulario_condicion.h"
#include "forms/filtros_teclas.h"

namespace {

// The key filter of a number or name box.
class FiltroTeclas : public QObject {
public:
    FiltroTeclas(QLineEdit* caja, bool numerico) : QObject(caja), caja_(caja), numerico_(numerico) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return QObject::eventFilter(objeto, evento);
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString texto = tecla->text();
        if (texto.isEmpty()) return false;  // moving keys, modifiers
        const char32_t caracter = texto.toUcs4().value(0);
        if (numerico_) return !FiltraTeclaNumerica(caracter);
        if (tecla->key() == Qt::Key_Backspace || caracter < 32) return false;
        return !FiltraTeclaNombre(caracter, static_cast<int>(caja_->text().size()));
    }

private:
    QLineEdit* caja_;
    bool numerico_;
};

}  // namespace

FormularioControlUi::FormularioControlUi(const FormularioControl& datos, bool conNombre, QWidget* parent)
    : FormularioAjustes(QString::fromUtf8(datos.nombre), conNombre, parent), datos_(datos) {
    setWindowTitle(QString::fromUtf8(datos.titulo));
}

QLineEdit* FormularioControlUi::CajaNumero(const char* nombre) {
    auto* caja = new QLineEdit(frm());
    caja->setObjectName(nombre);
    caja->setMaximumWidth(120);
    caja->installEventFilter(new FiltroTeclas(caja, true));
    connect(caja, &QLineEdit::textEdited, this, [this] { Marca(); });
    return caja;
}

QLineEdit* FormularioControlUi::CajaNombre(const char* nombre) {
    auto* caja = new QLineEdit(frm());
    caja->setObjectName(nombre);
    caja->setMaxLength(kLongitudNombre);
    caja->setMinimumWidth(260);
    caja->installEventFilter(new FiltroTeclas(caja, false));
    connect(caja, &QLineEdit::textEdited, this, [this] { Marca(); });
    return caja;
}

bool FormularioControlUi::Rechaza() {
    DeshaceCambios(vista_, [this] { CargarRegistroPantalla(); });
    return false;
}

FormularioAjustes* CreaFormularioControl(const std::string& nombre) {
    if (nombre == "cnt_Aparamenta") return new cnt_Aparamenta;
    if (nombre == "cnt_Temporizadores") return new cnt_Temporizadores;
    if (nombre == "cnt_TimeOut") return new cnt_TimeOut;
    if (const FormularioCondicion* datos = FormularioCondicionDe(nombre)) return new FormularioCondicionUi(*datos);
    if (const FormularioBornas* datos = FormularioBornasDe(nombre)) return new FormularioBornasUi(*datos);
    return nullptr;
}
