// The four mask-and-value forms (prt_Ands, prt_Salidas, cnt_Salidas,
// cnt_BitDeMando): one class, one row of data each. A record picks signals
// out of one group of sixteen: the group is the chosen tab, the signals the
// ticked boxes, and a value per signal on the buttons beside them.
#pragma once

#include <array>

#include "forms/formularios_senyales.h"
#include "forms/ui/formulario_ajustes.h"
#include "forms/ui/pestanas_grupos.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabBar;

class FormularioMascaraUi : public FormularioAjustes {
    Q_OBJECT
public:
    explicit FormularioMascaraUi(const FormularioMascara& datos, QWidget* parent = nullptr);

    void CargarRegistroPantalla() override;

    void tb_GrupoSenyales_Click(int pestana);
    void btn_valor_Click(int k);
    void chk_mascara_Click(int k);

protected:
    void Carga() override;
    void PrimeraActivacion() override;
    bool Guarda() override;
    std::int16_t TextoEstado() const override { return datos_.textoEstado; }

private:
    void PonCasillas(const CasillasSenyales& casillas);
    CasillasSenyales LeeCasillas() const;
    void PonNombresMascara(int grupo);

    const FormularioMascara& datos_;
    QTabBar* tb_GrupoSenyales_ = nullptr;
    PestanasGrupos pestanas_{nullptr};
    std::array<QCheckBox*, 16> chk_mascara_{};
    std::array<QPushButton*, 16> btn_valor_{};
    QLabel* lbl_Bornas_ = nullptr;
    RegistroMascara guardado_;  // the current record as stored
};
