// What the ten control settings forms add to the settings form: their row of
// data (texts, status text, the tables their send button sends) and the
// number and name boxes with their key filters.
#pragma once

#include "controlforms/formularios_control.h"
#include "forms/ui/formulario_ajustes.h"

class QLineEdit;

class FormularioControlUi : public FormularioAjustes {
    Q_OBJECT
public:
    FormularioControlUi(const FormularioControl& datos, bool conNombre, QWidget* parent = nullptr);

protected:
    std::int16_t TextoEstado() const override { return datos_.textoEstado; }
    std::vector<std::string> TablasEnvio() const override { return TablasControl(datos_); }

    // A box in frm that takes digits only; an edit marks the record changed.
    QLineEdit* CajaNumero(const char* nombre);
    // A setting name box in frm (23 characters the relay can show).
    QLineEdit* CajaNombre(const char* nombre);
    // A value refused by its check (the range message is out): the stored
    // record is shown again, every edit of it dropped. Returns false.
    bool Rechaza();

private:
    const FormularioControl& datos_;
};

// A new control settings form of that name; nullptr for any other name.
FormularioAjustes* CreaFormularioControl(const std::string& nombre);
