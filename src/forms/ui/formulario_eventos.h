// The three event forms (prt_Eventos, cnt_Eventos, com_Eventos): one class,
// one row of data each. An event picks signals out of one group of sixteen
// (the tab) and, when the model has event texts, is an alarm, whose name is
// its alarm text, or a plain signalling.
#pragma once

#include <array>
#include <vector>

#include "forms/formularios_eventos.h"
#include "forms/ui/formulario_ajustes.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;
class QTabBar;
class QGridLayout;

// A tab strip whose tabs each show one signal group. A record whose group
// no tab shows gets a tab of its own while it is shown, so that it is shown
// and saved back as the same group.
class PestanasGrupos {
public:
    explicit PestanasGrupos(QTabBar* barra) : barra_(barra) {}
    // One tab per group, in order, without captions yet.
    void Pon(const std::vector<int>& grupos);
    // Captions the tabs with their 1-based numbers.
    void Titula();
    // Selects the tab of `grupo`, adding one for it when none shows it.
    void Elige(int grupo);
    // The group the tab shows.
    int Grupo(int pestana) const;
    int GrupoActual() const;
    int Pestanas() const { return static_cast<int>(grupos_.size()); }

private:
    QTabBar* barra_;
    std::vector<int> grupos_;
    bool propia_ = false;  // the last tab is the shown record's own
};

// The sixteen mask boxes in two columns of eight, in `padre`'s grid. The
// LED form puts its value buttons in the columns before them.
std::array<QCheckBox*, 16> CasillasMascara(QWidget* padre, QGridLayout* rejilla, int primeraColumna);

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
