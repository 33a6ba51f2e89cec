// The LED form: which relay events light each front-panel LED. A record
// picks events out of one group of sixteen of the relay's event list (the
// tab), a value for each, and whether the LED blinks and stays latched.
#pragma once

#include <array>

#include "forms/formularios_eventos.h"
#include "forms/ui/formulario_ajustes.h"
#include "forms/ui/pestanas_grupos.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTabBar;

class com_Leds : public FormularioAjustes {
    Q_OBJECT
public:
    explicit com_Leds(QWidget* parent = nullptr);

    void CargarRegistroPantalla() override;
    void tb_GrupoSenyales_Click(int pestana);
    void btn_valor_Click(int k);

    const TablaGruposEventos& GruposEventos() const { return grupos_; }

protected:
    void Carga() override;
    void PrimeraActivacion() override;
    bool Guarda() override;
    std::int16_t TextoEstado() const override { return 102; }
    std::string ClaveTextos() const override { return "Com_Leds"; }

private:
    void PonCasillas(const CasillasSenyales& casillas);
    void PonNombresEventos(int grupo);
    QRadioButton* Opcion(QGroupBox* marco, const char* nombre, const char* titulo);

    QTabBar* tb_GrupoSenyales_ = nullptr;
    PestanasGrupos pestanas_{nullptr};
    QRadioButton* Opt_ParOn_ = nullptr;
    QRadioButton* Opt_ParOff_ = nullptr;
    QRadioButton* Opt_ManOn_ = nullptr;
    QRadioButton* opt_ManOff_ = nullptr;
    std::array<QCheckBox*, 16> chk_mascara_{};
    std::array<QPushButton*, 16> btn_valor_{};
    TablaGruposEventos grupos_;
    EventosRele eventos_;
    RegistroLed guardado_;  // the current record as stored
};
