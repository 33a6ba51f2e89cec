// The manoeuvre timers form: each manoeuvre's name and its actuation,
// failure and output times, kept in three tables joined row by row.
#pragma once

#include "controlforms/ui/formulario_control.h"

class QLineEdit;

class cnt_Temporizadores : public FormularioControlUi {
    Q_OBJECT
public:
    explicit cnt_Temporizadores(QWidget* parent = nullptr);

    void CargarRegistroPantalla() override;

protected:
    void Carga() override;
    bool Guarda() override;

private:
    QLineEdit* txt_TemporizadorActuacion_ = nullptr;
    QLineEdit* txt_TemporizadorFallo_ = nullptr;
    QLineEdit* txt_TemporizadorSalida_ = nullptr;
};
