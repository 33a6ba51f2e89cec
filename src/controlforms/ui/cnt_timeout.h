// The manoeuvre confirmation time-out form: how long the relay waits for a
// manoeuvre to be confirmed, in whole seconds from 1 to 60.
#pragma once

#include "controlforms/ui/formulario_control.h"

class QLabel;
class QLineEdit;

class cnt_TimeOut : public FormularioControlUi {
    Q_OBJECT
public:
    explicit cnt_TimeOut(QWidget* parent = nullptr);

    void CargarRegistroPantalla() override;

protected:
    void Carga() override;
    bool Guarda() override;

private:
    QLabel* lbl_Timeout_ = nullptr;
    QLineEdit* txt_Timeout_ = nullptr;
};
