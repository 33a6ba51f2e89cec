// The switchgear form: per item its name, whether it is in use, whether it
// has a single input contact, its transition state and its opening and
// closing timers. Item i of N owns rows i and N + i of "TiempoAperturaCierre
// CTRL" and bit i - 1 of each byte of the flag word of "Aparamenta CTRL".
#pragma once

#include "controlforms/ui/formulario_control.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class cnt_Aparamenta : public FormularioControlUi {
    Q_OBJECT
public:
    explicit cnt_Aparamenta(QWidget* parent = nullptr);

    void CargarRegistroPantalla() override;

    void chk_ContactoEntradas_Click();
    void btn_contacto_Click();

protected:
    void Carga() override;
    bool Guarda() override;

private:
    void PonTransicion(bool once);
    void LlenaLista();

    QCheckBox* chk_AparamentaSeleccionada_ = nullptr;
    QCheckBox* chk_ContactoEntradas_ = nullptr;
    QPushButton* btn_contacto_ = nullptr;
    QLabel* etiq_contacto_ = nullptr;
    QLineEdit* txt_TemporizadorApertura_ = nullptr;
    QLineEdit* txt_TemporizadorCierre_ = nullptr;
    bool conTransicion_ = false;
};
