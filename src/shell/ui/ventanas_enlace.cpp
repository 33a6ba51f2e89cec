/*
 * Gives the link and transfer code real windows through the interfaces it installs. Cargada
 * creates the progress window and the communication monitor on first use, and unload deletes them.
 * The connection wait box is held in a QPointer, and the error box is a modal box made for each
 * call. Each QPointer turns null when its window is deleted, so a later call makes a new window.
 */
#include "shell/ui/ventanas_enlace.h"

#include <QLabel>
#include <QPlainTextEdit>

#include "forms/ui/formularios_hijos.h"
#include "shell/ui/barra_progreso.h"
#include "shell/ui/comm_error.h"
#include "shell/ui/conexion.h"
#include "shell/ui/debug_com.h"

namespace {

QString DeTexto(const std::string& texto) {
    return QString::fromStdString(texto);
}

// Unloading a window: closed and deleted.
template <typename Ventana>
void Descarga(QPointer<Ventana>& ventana) {
    // A window never loaded, or already deleted, is skipped.
    if (!ventana) return;
    ventana->close();
    // The window is closed before it is deleted, and the QPointer then reads null.
    delete ventana.data();
}

}  // namespace

BarraProgreso* VentanaProgreso::Cargada() {
    // Form_Load runs once for each window object, right after it is created.
    if (!ventana_) {
        ventana_ = new BarraProgreso(propietario_);
        ventana_->Form_Load();
    }
    return ventana_;
}

void VentanaProgreso::load() {
    Cargada();
}

void VentanaProgreso::setCaption(const std::string& caption) {
    Cargada()->setWindowTitle(DeTexto(caption));
}

void VentanaProgreso::show() {
    Cargada()->show();
}

// A refresh never creates the window: nothing is repainted unless the window is loaded and
// visible.
void VentanaProgreso::refresh() {
    if (ventana_ && ventana_->isVisible()) ventana_->repaint();
}

void VentanaProgreso::PerCntTot(std::int16_t percent) {
    Cargada()->PerCntTot(percent);
}

void VentanaProgreso::PerCntCur(std::int16_t percent) {
    Cargada()->PerCntCur(percent);
}

void VentanaProgreso::unload() {
    Descarga(ventana_);
}

DebugCom* MonitorComunicacion::Cargada() {
    if (!ventana_) {
        ventana_ = new DebugCom(propietario_);
        ventana_->Form_Load();
    }
    return ventana_;
}

void MonitorComunicacion::show() {
    Cargada()->show();
}

std::string MonitorComunicacion::Text1() const {
    // Reading the text of a monitor never loaded gives an empty string and does not load it.
    return ventana_ ? ventana_->Text1()->toPlainText().toStdString() : std::string();
}

void MonitorComunicacion::Text1(const std::string& text) {
    QPlainTextEdit* registro = Cargada()->Text1();
    registro->setPlainText(DeTexto(text));
    registro->moveCursor(QTextCursor::End);  // the newest bytes in view
}

std::string MonitorComunicacion::Text2() const {
    return ventana_ ? ventana_->Text2()->toPlainText().toStdString() : std::string();
}

void MonitorComunicacion::Text2(const std::string& text) {
    QPlainTextEdit* registro = Cargada()->Text2();
    registro->setPlainText(DeTexto(text));
    registro->moveCursor(QTextCursor::End);
}

void MonitorComunicacion::refresh() {
    if (ventana_ && ventana_->isVisible()) ventana_->repaint();
}

void MonitorComunicacion::unload() {
    Descarga(ventana_);
}

VentanasEnlace::VentanasEnlace(QWidget* propietario)
    : propietario_(propietario), progreso_(propietario), monitor_(propietario) {
    // The program-wide hooks point at this object's windows until the destructor clears them.
    installLinkWindows(this);
    common::installProgressWindow(&progreso_);
    common::installCommMonitor(&monitor_);
}

VentanasEnlace::~VentanasEnlace() {
    // The hooks are cleared first, then every window still loaded is unloaded.
    installLinkWindows(nullptr);
    common::installProgressWindow(nullptr);
    common::installCommMonitor(nullptr);
    descargaTodas();
}

void VentanasEnlace::descargaTodas() {
    Descarga(conexion_);
    progreso_.unload();
    monitor_.unload();
}

void VentanasEnlace::showConnectionWait() {
    if (!conexion_) {
        conexion_ = new Conexion(propietario_);
        conexion_->Form_Load();
    }
    conexion_->show();
}

void VentanasEnlace::closeConnectionWait() {
    Descarga(conexion_);
    // Once the wait box is gone, the active child form, if there is one, is shown and brought to
    // the front again.
    if (FormularioHijo* activo = FormularioActivo()) {
        activo->show();
        activo->activateWindow();
    }
}

void VentanasEnlace::showCommError(const std::string& text) {
    // A fresh box is made on each call, and exec blocks until the user closes it.
    CommError caja(propietario_);
    caja.Form_Load();
    caja.Label1()->setText(DeTexto(text));
    caja.exec();
}

void VentanasEnlace::refreshProgress() {
    progreso_.refresh();
}
