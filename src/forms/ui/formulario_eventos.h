// The three event forms (prt_Eventos, cnt_Eventos, com_Eventos): one class,
// one row of data each. An event picks signals out of one group of sixteen
// (the tab) and, when the model has event texts, is an alarm, whose name is
// its alarm text, or a plain signalling.
#pragma once

#include <array>

#include "forms/formularios_eventos.h"
#include "forms/ui/formulario_ajustes.h"
#include "forms/ui/pestanas_grupos.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;
class QTabBar;

class FormularioEventosUi : public FormularioAjustes {
    Q_OBJECT
public:
    explicit FormularioEventosUi(const FormularioEventos& datos, QWidget* parent = nullptr);

    void CargarRegistroPantalla() override;
    void tb_GrupoSenyales_Click(int pestana);

    bool HayTextos() const { return hayTextos_; }

protected:
    void Carga() override;
    void PrimeraActivacion() override;
    bool Guarda() override;
    std::int16_t TextoEstado() const override { return datos_.textoEstado; }

private:
    void PonCasillas(const CasillasSenyales& casillas);
    void PonNombresMascara(int grupo);

    const FormularioEventos& datos_;
    QTabBar* tb_GrupoSenyales_ = nullptr;
    PestanasGrupos pestanas_{nullptr};
    QGroupBox* frm_alarma_ = nullptr;
    QRadioButton* Opt_Alarma_ = nullptr;
    QRadioButton* Opt_Senyalizacion_ = nullptr;
    std::array<QCheckBox*, 16> chk_mascara_{};
    bool hayTextos_ = false;
    RegistroEvento guardado_;  // the current record as stored
};
