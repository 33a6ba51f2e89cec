// Form texts on real widgets: the controls of a form found by their object
// names ("mnuNuevo", "Label1(3)"), the form itself by an empty name.
#pragma once

#include <string>

#include "language/textos_formularios.h"

class QWidget;

// Stores each row's text into the named control of one form. Toolbar
// buttons are reached by their position among the toolbar's actions, status
// panels by their "posicion" property, tabs by their index.
class DestinoFormulario : public DestinoTextos {
public:
    explicit DestinoFormulario(QWidget* formulario) : formulario_(formulario) {}
    void PonTexto(const FilaTexto& fila, const std::string& texto) override;

private:
    QWidget* formulario_;
};

// PonTextosIdioma on a loaded form.
bool PonTextosIdioma(const std::string& clave, QWidget* formulario);
