/*
 * Builds and runs the event forms: an alarm or signalling choice, a tab bar of signal groups and
 * sixteen signal boxes, all placed in frm(). Carga opens the table, loads the signal names and the
 * number of tabs, fills the record list and shows the first record, and only then gives its
 * warnings. guardado_ holds the record as last read: it decides what a tab switch shows and
 * supplies the alarm flag when the model has no event texts. Ticking a box or choosing an option
 * goes through Marca; switching tabs does not.
 */
#include "forms/ui/formulario_eventos.h"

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
    // Offset 0: no value buttons share this grid, unlike the mask form, which passes 1 and puts
    // its buttons at offset 0.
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
    pestanas_.PonPrimeros(NumeroGruposSenyales(datos_.tablaEstados, true));
    // Without the event-text group the alarm choice is hidden, and Guarda keeps the stored flag.
    hayTextos_ = ExisteGrupo(kTablaTextosEventos);
    frm_alarma_->setVisible(hayTextos_);

    MuestraProgreso(70);
    // Unlike MuestraPrimerRegistro, the list comes from LlenaListaEventos, which also collects
    // into sinTexto; gRS is moved to its first row before the record is read.
    gRegistroActual = 1;
    std::vector<std::string> sinTexto;
    vista_.NumeroAjustes = LlenaListaEventos(vista_, datos_, hayTextos_, sinTexto);
    MuestraNumeroAjuste(vista_);
    gRS->moveFirst();
    MuestraProgreso(80);
    CargarRegistroPantalla();
    // The warnings come after the first record is on screen, so the user sees the form behind
    // them.
    AvisaCodificacionMala(datos_.tabla, malas);
    AvisaCuentaEventos(datos_.tabla, vista_.NumeroAjustes);
    AvisaAlarmasSinTexto(datos_.tabla, sinTexto);
}

void FormularioEventosUi::PrimeraActivacion() {
    // The tabs get their titles at the first show, and the stored record's group is then chosen
    // again.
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
    // A newly shown record hides the saved notice; the caller's Refleja applies it.
    vista_.pnl_Aviso = false;
    // guardado_ is read first, so if choosing the tab below raises tb_GrupoSenyales_Click, the
    // handler finds the record's own group and its boxes.
    guardado_ = LeeRegistroEvento();
    PonCasillas(guardado_.casillas);
    // Without event texts the options keep whatever they showed before, since the group is hidden.
    if (hayTextos_) (guardado_.alarma ? Opt_Alarma_ : Opt_Senyalizacion_)->setChecked(true);
    txt_NombreAjustes()->setText(QString::fromStdString(guardado_.nombre));
    pestanas_.Elige(guardado_.grupo);
    PonNombresMascara(guardado_.grupo);
}

void FormularioEventosUi::tb_GrupoSenyales_Click(int pestana) {
    if (!vista_.Inicializado) return;
    const int grupo = pestanas_.Grupo(pestana);
    // The boxes belong only to the stored group. For a record in group 2 with boxes 0 and 3
    // ticked, switching to group 5 shows all sixteen clear, and switching back shows 0 and 3
    // again, dropping any unsaved ticks.
    PonCasillas(grupo == guardado_.grupo ? guardado_.casillas : CasillasSenyales{});
    PonNombresMascara(grupo);
}

bool FormularioEventosUi::Guarda() {
    RegistroEvento registro;
    for (std::size_t k = 0; k < 16; ++k) registro.casillas.chk_mascara[k] = chk_mascara_[k]->isChecked();
    registro.grupo = pestanas_.GrupoActual();
    registro.nombre = txt_NombreAjustes()->text().toStdString();
    registro.alarma = hayTextos_ ? Opt_Alarma_->isChecked() : guardado_.alarma;
    // When GuardaEvento refuses, guardado_ is left as it was and the edits stay on screen.
    if (!GuardaEvento(datos_, registro, hayTextos_)) return false;
    // Re-read after writing, so guardado_ matches what the table now holds.
    guardado_ = LeeRegistroEvento();
    TrasGuardar(vista_, "NombreAjuste");
    return true;
}
