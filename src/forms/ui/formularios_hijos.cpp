/*
 * Keeps one active child form at a time in the main window's work area, with a cover form shown
 * whenever nothing else is. Opening a form first asks the active one whether it may unload. If it
 * may, the active form is unloaded and the new one is loaded and shown maximised in a frameless
 * subwindow. Each form's unload runs once, reports to its owner through Descargado so the owner
 * drops its pointers, and takes its subwindow frame with it. The free functions reach the owner
 * through a file-level pointer set by its constructor.
 */
#include "forms/ui/formularios_hijos.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/ui.h"

namespace {

// The owner constructed last; the destructor clears it only while it still points to the one being
// destroyed.
FormulariosHijos* hijosActuales = nullptr;

}  // namespace

FormularioHijo::FormularioHijo(const QString& nombre, QWidget* parent) : QWidget(parent) {
    // The name is compared elsewhere: MuestraPortada looks for "portada", and the subwindow frame
    // is named after it with "_marco".
    setObjectName(nombre);
}

void FormularioHijo::Unload() {
    // A form's unload may bring the cover form back, which unloads the
    // active form: the same form must not unload twice.
    if (descargado_) return;
    // Set before Form_Unload, so a nested Unload reached from inside it returns at once.
    descargado_ = true;
    hide();
    Form_Unload();
    // Told before deletion is queued, so activo_ and portada_ are cleared now and not only when
    // the deferred delete runs.
    if (FormulariosHijos* hijos = FormulariosHijos::actual()) hijos->Descargado(this);
    // The work area's frame goes with the form.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        marco->hide();
        marco->deleteLater();
    } else {
        deleteLater();
    }
}

void FormularioHijo::closeEvent(QCloseEvent* event) {
    // A form that is already unloaded closes without being asked again; a refusal leaves the
    // window open.
    if (!descargado_ && !PuedeDescargar()) {
        event->ignore();
        return;
    }
    Unload();
    event->accept();
}

FormulariosHijos::FormulariosHijos(QMdiArea* area, std::function<FormularioHijo*()> portada)
    : area_(area), creaPortada_(std::move(portada)) {
    hijosActuales = this;
}

FormulariosHijos::~FormulariosHijos() {
    if (hijosActuales == this) hijosActuales = nullptr;
}

FormulariosHijos* FormulariosHijos::actual() {
    return hijosActuales;
}

bool FormulariosHijos::Muestra(FormularioHijo* formulario) {
    formulario->Form_Load();
    if (!formulario->Cargado()) {
        // With activo_ set to this form by Abre, Unload clears it through Descargado, so the cover
        // comes back.
        formulario->Unload();
        if (!activo_) MuestraPortada();
        return false;
    }
    // Children fill the work area: no frame, no buttons of their own there.
    QMdiSubWindow* marco = area_->addSubWindow(formulario, Qt::FramelessWindowHint);
    marco->setObjectName(formulario->objectName() + "_marco");
    marco->showMaximized();
    area_->setActiveSubWindow(marco);
    return true;
}

void FormulariosHijos::Abre(FormularioHijo* formulario) {
    // Abre takes ownership: a refused switch deletes the new form, which was never loaded.
    if (activo_ && !activo_->PuedeDescargar()) {
        delete formulario;
        return;
    }
    if (activo_) activo_->Unload();
    // Set before Muestra so that a form that fails to load is cleared again and replaced by the
    // cover.
    activo_ = formulario;
    Muestra(formulario);
    ui::current().processEvents();
}

void FormulariosHijos::MuestraPortada() {
    // While DescargaTodos runs, unloads that ask for the cover get nothing.
    if (cerrando_) return;
    if (activo_ && activo_->objectName() == "portada") return;
    if (activo_) activo_->Unload();
    if (portada_) {
        activo_ = portada_;
        auto* marco = qobject_cast<QMdiSubWindow*>(portada_->parentWidget());
        if (marco) {
            marco->showMaximized();
            area_->setActiveSubWindow(marco);
        }
        portada_->show();
        return;
    }
    // The check above recognises the cover only if the factory names its form "portada".
    portada_ = creaPortada_();
    activo_ = portada_;
    Muestra(portada_);
}

void FormulariosHijos::DescargaTodos() {
    cerrando_ = true;
    // subWindowList returns a list taken before the loop, and frames are only deleted later, so
    // unloading during iteration leaves the loop intact.
    for (QMdiSubWindow* marco : area_->subWindowList())
        if (auto* formulario = qobject_cast<FormularioHijo*>(marco->widget())) formulario->Unload();
}

void FormulariosHijos::Descargado(FormularioHijo* formulario) {
    if (activo_ == formulario) activo_ = nullptr;
    if (portada_ == formulario) portada_ = nullptr;
}

FormularioHijo* FormularioActivo() {
    FormulariosHijos* hijos = FormulariosHijos::actual();
    return hijos ? hijos->activo() : nullptr;
}

// Takes ownership: the form either goes to Abre or is deleted.
void AbreFormularioAjustes(FormularioHijo* formulario) {
    if (FormulariosHijos* hijos = FormulariosHijos::actual())
        hijos->Abre(formulario);
    else
        delete formulario;  // no main window to show it in
}
