#include "forms/ui/formulario_eventos.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/grupos_const.h"
#include "common/mensajes_estado.h"

namespace {

constexpr std::int16_t kTextoGrupo = 524;
constexpr std::int16_t kTextoGrupoPropio = 3501;

}  // namespace

void PestanasGrupos::Pon(const std::vector<int>& grupos) {
    const QSignalBlocker bloqueo(barra_);
    while (barra_->count() > 0) barra_->removeTab(0);
    grupos_ = grupos;
    propia_ = false;
    for (std::size_t i = 0; i < grupos_.size(); ++i) barra_->addTab(QString());
}

void PestanasGrupos::Titula() {
    const int n = Pestanas() - (propia_ ? 1 : 0);
    for (int i = 0; i < n; ++i) barra_->setTabText(i, QString::fromStdString(gDiccionario.Texto(kTextoGrupo, i + 1)));
}

void PestanasGrupos::Elige(int grupo) {
    const QSignalBlocker bloqueo(barra_);
    if (propia_) {
        barra_->removeTab(barra_->count() - 1);
        grupos_.pop_back();
        propia_ = false;
    }
    auto encontrado = std::find(grupos_.begin(), grupos_.end(), grupo);
    if (encontrado == grupos_.end()) {
        grupos_.push_back(grupo);
        propia_ = true;
        barra_->addTab(QString::fromStdString(gDiccionario.Texto(kTextoGrupoPropio, grupo + 1)));
        encontrado = grupos_.end() - 1;
    }
    barra_->setCurrentIndex(static_cast<int>(encontrado - grupos_.begin()));
}

int PestanasGrupos::Grupo(int pestana) const {
    if (pestana < 0 || pestana >= Pestanas()) return -1;
    return grupos_[static_cast<std::size_t>(pestana)];
}

int PestanasGrupos::GrupoActual() const {
    return Grupo(barra_->currentIndex());
}

std::array<QCheckBox*, 16> CasillasMascara(QWidget* padre, QGridLayout* rejilla, int primeraColumna) {
    std::array<QCheckBox*, 16> casillas{};
    for (int k = 0; k < 16; ++k) {
        // Two columns of eight (0-7 left, 8-15 right), each in two blocks of four.
        const int enColumna = k % 8;
        const int fila = enColumna + (enColumna >= 4 ? 1 : 0);
        auto* casilla = new QCheckBox(padre);
        casilla->setObjectName(QString("chk_mascara(%1)").arg(k));
        casilla->setMinimumWidth(220);
        rejilla->addWidget(casilla, fila, primeraColumna + (k < 8 ? 0 : 3));
        casillas[static_cast<std::size_t>(k)] = casilla;
    }
    rejilla->setRowMinimumHeight(4, 12);
    return casillas;
}

FormularioEventosUi::FormularioEventosUi(const FormularioEventos& datos, QWidget* parent)
    : FormularioAjustes(QString::fromUtf8(datos.nombre), true, parent),
      datos_(datos) {
    setWindowTitle(QString::fromUtf8(datos.titulo));
    auto* columna = new QVBoxLayout(frm());

    frm_alarma_ = new QGroupBox(frm());
    frm_alarma_->setObjectName("frm_alarma");
    auto* opciones = new QHBoxLayout(frm_alarma_);
    Opt_Alarma_ = new QRadioButton("Alarma", frm_alarma_);
    Opt_Alarma_->setObjectName("Opt_Alarma");
    Opt_Senyalizacion_ = new QRadioButton(QString::fromUtf8("Señalizacion"), frm_alarma_);
    Opt_Senyalizacion_->setObjectName("Opt_Senyalizacion");
    opciones->addWidget(Opt_Alarma_);
    opciones->addWidget(Opt_Senyalizacion_);
    opciones->addStretch(1);
    columna->addWidget(frm_alarma_);

    tb_GrupoSenyales_ = new QTabBar(frm());
    pestanas_ = PestanasGrupos(tb_GrupoSenyales_);
    tb_GrupoSenyales_->setObjectName("tb_GrupoSenyales");
    tb_GrupoSenyales_->setExpanding(false);
    columna->addWidget(tb_GrupoSenyales_);

    auto* pnl_Valores = new QWidget(frm());
    pnl_Valores->setObjectName("pnl_Valores");
    auto* rejilla = new QGridLayout(pnl_Valores);
    rejilla->setColumnMinimumWidth(1, 24);
    chk_mascara_ = CasillasMascara(pnl_Valores, rejilla, 0);
    columna->addWidget(pnl_Valores);

    for (QCheckBox* casilla : chk_mascara_) connect(casilla, &QCheckBox::clicked, this, [this] { Marca(); });
    connect(Opt_Alarma_, &QRadioButton::clicked, this, [this] { Marca(); });
    connect(Opt_Senyalizacion_, &QRadioButton::clicked, this, [this] { Marca(); });
    connect(tb_GrupoSenyales_, &QTabBar::currentChanged, this, &FormularioEventosUi::tb_GrupoSenyales_Click);
}

void FormularioEventosUi::Carga() {
    const std::vector<std::string> malas = AbreTablaAjustes(datos_.tabla, CamposEventos());
    CargaNombresSenyales(datos_.tablaEstados);
    std::vector<int> grupos(static_cast<std::size_t>(NumeroGruposSenyales(datos_.tablaEstados, true)));
    for (std::size_t g = 0; g < grupos.size(); ++g) grupos[g] = static_cast<int>(g);
    pestanas_.Pon(grupos);
    hayTextos_ = ExisteGrupo(kTablaTextosEventos);
    frm_alarma_->setVisible(hayTextos_);

    MuestraProgreso(70);
    gRegistroActual = 1;
    std::vector<std::string> sinTexto;
    vista_.NumeroAjustes = LlenaListaEventos(vista_, datos_, hayTextos_, sinTexto);
    MuestraNumeroAjuste(vista_);
    gRS->moveFirst();
    MuestraProgreso(80);
    CargarRegistroPantalla();
    AvisaCodificacionMala(datos_.tabla, malas);
    AvisaCuentaEventos(datos_.tabla, vista_.NumeroAjustes);
    AvisaAlarmasSinTexto(datos_.tabla, sinTexto);
}

void FormularioEventosUi::PrimeraActivacion() {
    pestanas_.Titula();
    pestanas_.Elige(guardado_.grupo);
}

void FormularioEventosUi::PonCasillas(const CasillasSenyales& casillas) {
    for (std::size_t k = 0; k < 16; ++k) chk_mascara_[k]->setChecked(casillas.chk_mascara[k]);
}

void FormularioEventosUi::PonNombresMascara(int grupo) {
    for (int k = 0; k < 16; ++k)
        chk_mascara_[static_cast<std::size_t>(k)]->setText(QString::fromStdString(NombreMascara(grupo, k)));
}

void FormularioEventosUi::CargarRegistroPantalla() {
    vista_.pnl_Aviso = false;
    guardado_ = LeeRegistroEvento();
    PonCasillas(guardado_.casillas);
    if (hayTextos_) (guardado_.alarma ? Opt_Alarma_ : Opt_Senyalizacion_)->setChecked(true);
    txt_NombreAjustes()->setText(QString::fromStdString(guardado_.nombre));
    pestanas_.Elige(guardado_.grupo);
    PonNombresMascara(guardado_.grupo);
}

void FormularioEventosUi::tb_GrupoSenyales_Click(int pestana) {
    if (!vista_.Inicializado) return;
    const int grupo = pestanas_.Grupo(pestana);
    PonCasillas(grupo == guardado_.grupo ? guardado_.casillas : CasillasSenyales{});
    PonNombresMascara(grupo);
}

bool FormularioEventosUi::Guarda() {
    RegistroEvento registro;
    for (std::size_t k = 0; k < 16; ++k) registro.casillas.chk_mascara[k] = chk_mascara_[k]->isChecked();
    registro.grupo = pestanas_.GrupoActual();
    registro.nombre = txt_NombreAjustes()->text().toStdString();
    registro.alarma = hayTextos_ ? Opt_Alarma_->isChecked() : guardado_.alarma;
    if (!GuardaEvento(datos_, registro, hayTextos_)) return false;
    guardado_ = LeeRegistroEvento();
    TrasGuardar(vista_, "NombreAjuste");
    return true;
}
