// The four terminal assignment forms (cnt_EntradasAparamenta,
// cnt_EntradasRTU, cnt_EntradasDigitales, cnt_EntradasPulsos): one class,
// one row of data each. Every record is one function that reads a control
// input; the user picks its input from lst_EntradasControl. The digital and
// pulse input forms also edit the input's name, the digital one its filter
// timer where the model lets it be set.
#pragma once

#include "controlforms/ui/formulario_control.h"

class QLabel;
class QLineEdit;
class QListWidget;

class FormularioBornasUi : public FormularioControlUi {
    Q_OBJECT
public:
    explicit FormularioBornasUi(const FormularioBornas& datos, QWidget* parent = nullptr);

    void CargarRegistroPantalla() override;
    void lst_EntradasControl_Click();

protected:
    void Carga() override;
    bool Guarda() override;

private:
    const FormularioBornas& bornas_;
    QLabel* txt_Borna_ = nullptr;
    QListWidget* lst_EntradasControl_ = nullptr;
    QLineEdit* txt_NombreAjuste_ = nullptr;
    QLabel* lbl_Temporizador_ = nullptr;
    QLineEdit* txt_Temporizador_ = nullptr;
    bool ajustable_ = false;  // the shown digital input's timer may be set
};
