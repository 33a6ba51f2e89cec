// The protection inputs form: for each input of the relay, the function it
// performs, chosen from the model's list of input functions.
#pragma once

#include "forms/ui/formulario_ajustes.h"

class QComboBox;
class QLabel;

class prt_Entradas : public FormularioAjustes {
    Q_OBJECT
public:
    explicit prt_Entradas(QWidget* parent = nullptr);

    void CargarRegistroPantalla() override;
    void cmb_ListaValoresAsociados_Click();

protected:
    void Carga() override;
    bool Guarda() override;
    std::int16_t TextoEstado() const override { return 97; }

private:
    QLabel* lbl_NombreEntrada_ = nullptr;
    QComboBox* cmb_ListaValoresAsociados_ = nullptr;
};
