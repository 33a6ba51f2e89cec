// The child forms of the main window: at most one is active at a time
// (gFormularioActivo), shown maximised in the main window's work area. The
// cover form "portada" is the active child whenever nothing else is open.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QMdiArea;
class QMdiSubWindow;

// A child form. Load runs when it is opened, unload when it closes (by its
// own exit button, by closing, or because another form takes its place).
class FormularioHijo : public QWidget {
    Q_OBJECT
public:
    explicit FormularioHijo(const QString& nombre, QWidget* parent = nullptr);

    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    // False when the form could not load: it is unloaded again at once.
    virtual bool Cargado() const { return true; }
    // Asked before the form closes or another form takes its place; false
    // keeps it open (the user chose to stay with unsaved edits).
    virtual bool PuedeDescargar() { return true; }
    // Unloads this form (its unload runs once, then it is deleted).
    void Unload();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool descargado_ = false;
};

// The work area and its active child. The main window owns one.
class FormulariosHijos {
public:
    // portada: makes a new cover form when one is needed.
    FormulariosHijos(QMdiArea* area, std::function<FormularioHijo*()> portada);
    ~FormulariosHijos();
    FormulariosHijos(const FormulariosHijos&) = delete;
    FormulariosHijos& operator=(const FormulariosHijos&) = delete;

    // The one the free functions below act on (the main window's).
    static FormulariosHijos* actual();

    // Hides and unloads the active child, then loads the form, shows it
    // maximised and makes it the active child.
    void Abre(FormularioHijo* formulario);
    // Makes the cover form the active child unless it already is.
    void MuestraPortada();
    // Unloads every child, the cover form included, without bringing the
    // cover form back (the main window is closing).
    void DescargaTodos();

    FormularioHijo* activo() const { return activo_; }
    // A form being unloaded tells its owner here.
    void Descargado(FormularioHijo* formulario);

private:
    bool Muestra(FormularioHijo* formulario);
    QMdiArea* area_;
    std::function<FormularioHijo*()> creaPortada_;
    QPointer<FormularioHijo> activo_;
    QPointer<FormularioHijo> portada_;
    bool cerrando_ = false;
};

// gFormularioActivo: the active child form (nullptr before start-up).
FormularioHijo* FormularioActivo();

// Makes the form the only open settings form of the main window.
void AbreFormularioAjustes(FormularioHijo* formulario);
