/*
 * Builds and runs the LED settings form: two radio groups for the blink and memory modes, a tab
 * bar that chooses a group of event signals, and sixteen mask boxes, each paired with a value
 * button. Carga opens the LED table, sets up the tabs from the event groups, reads the relay
 * events and shows the first record. CargarRegistroPantalla copies the current record into
 * guardado_ and the widgets; Guarda reads the widgets back, writes them and reads guardado_ again.
 * A click on a box or an option marks the form as changed through Marca.
 */
#include "forms/ui/com_leds.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "common/definiciones.h"
#include "common/grupos_const.h"
#include "common/mensajes_estado.h"

com_Leds::com_Leds(QWidget* parent) : FormularioAjustes("com_Leds", true, parent) {
    setWindowTitle("LEDS");
    auto* columna = new QVBoxLayout(frm());

    auto* modos = new QHBoxLayout;
    auto* Frame1 = new QGroupBox("Modo", frm());
    Frame1->setObjectName("Frame1");
    Opt_ParOn_ = Opcion(Frame1, "Opt_ParOn", "Parpadeo");
    Opt_ParOff_ = Opcion(Frame1, "Opt_ParOff", "Fijo");
    auto* Frame2 = new QGroupBox("Memoria", frm());
    Frame2->setObjectName("Frame2");
    Opt_ManOn_ = Opcion(Frame2, "Opt_ManOn", "Si");
    opt_ManOff_ = Opcion(Frame2, "opt_ManOff", "No");
    modos->addWidget(Frame1);
    modos->addWidget(Frame2);
    modos->addStretch(1);
    columna->addLayout(modos);

    tb_GrupoSenyales_ = new QTabBar(frm());
    // fromUtf8 keeps the ñ of the object name intact.
    tb_GrupoSenyales_->setObjectName(QString::fromUtf8("tb_GrupoSeñales"));
    tb_GrupoSenyales_->setExpanding(false);
    pestanas_ = PestanasGrupos(tb_GrupoSenyales_);
    columna->addWidget(tb_GrupoSenyales_);

    auto* pnl_Valores = new QWidget(frm());
    pnl_Valores->setObjectName("pnl_Valores");
    auto* rejilla = new QGridLayout(pnl_Valores);
    rejilla->setHorizontalSpacing(6);
    rejilla->setColumnMinimumWidth(2, 24);
    // CasillasMascara places the sixteen boxes in the grid; each value button goes in the same
    // row, at the column ColumnaCasilla(k, 0) gives, and comes just before its box in tab order.
    chk_mascara_ = CasillasMascara(pnl_Valores, rejilla, 1);
    for (int k = 0; k < 16; ++k) {
        auto* valor = new QPushButton("0", pnl_Valores);
        valor->setObjectName(QString("btn_valor(%1)").arg(k));
        valor->setFixedWidth(28);
        rejilla->addWidget(valor, FilaCasilla(k), ColumnaCasilla(k, 0));
        btn_valor_[static_cast<std::size_t>(k)] = valor;
        // k is captured by value, so each button reports its own index.
        connect(valor, &QPushButton::clicked, this, [this, k] { btn_valor_Click(k); });
        setTabOrder(valor, chk_mascara_[static_cast<std::size_t>(k)]);
    }
    columna->addWidget(pnl_Valores);

    for (QCheckBox* casilla : chk_mascara_) connect(casilla, &QCheckBox::clicked, this, [this] { Marca(); });
    connect(tb_GrupoSenyales_, &QTabBar::currentChanged, this, &com_Leds::tb_GrupoSenyales_Click);
}

QRadioButton* com_Leds::Opcion(QGroupBox* marco, const char* nombre, const char* titulo) {
    // The group box gets a vertical layout with its first option; later options reuse it.
    if (!marco->layout()) new QVBoxLayout(marco);
    auto* opcion = new QRadioButton(QString::fromUtf8(titulo), marco);
    opcion->setObjectName(nombre);
    marco->layout()->addWidget(opcion);
    connect(opcion, &QRadioButton::clicked, this, [this] { Marca(); });
    return opcion;
}

void com_Leds::Carga() {
    // The table is opened and checked before anything else, so a FalloTablaAjustes thrown here
    // leaves the tables closed and nothing of the form loaded.
    const std::vector<std::string> malas = AbreTablaAjustes(kTablaLeds, CamposLeds());
    grupos_ = CalculaGruposEventos();
    // Only the first grupos_.pestanas entries of GruposEventos become tabs.
    pestanas_.Pon(std::vector<int>(grupos_.GruposEventos.begin(), grupos_.GruposEventos.begin() + grupos_.pestanas));
    MuestraProgreso(70);
    eventos_ = LeeEventosRele();
    MuestraPrimerRegistro();
    // The warning comes after the first record is shown.
    AvisaCodificacionMala(kTablaLeds, malas);
}

void com_Leds::PrimeraActivacion() {
    pestanas_.Titula();
    pestanas_.Elige(guardado_.grupo);
}

void com_Leds::PonCasillas(const CasillasSenyales& casillas) {
    for (std::size_t k = 0; k < 16; ++k) {
        chk_mascara_[k]->setChecked(casillas.chk_mascara[k]);
        btn_valor_[k]->setText(QString::fromStdString(casillas.btn_valor[k]));
    }
}

void com_Leds::PonNombresEventos(int grupo) {
    for (int k = 0; k < 16; ++k)
        chk_mascara_[static_cast<std::size_t>(k)]->setText(QString::fromStdString(NombreEvento(eventos_, grupo, k)));
}

void com_Leds::CargarRegistroPantalla() {
    vista_.pnl_Aviso = false;
    guardado_ = LeeRegistroLed();
    PonCasillas(guardado_.casillas);
    txt_NombreAjustes()->setText(QString::fromStdString(guardado_.nombre));
    pestanas_.Elige(guardado_.grupo);
    (guardado_.mantenido ? Opt_ManOn_ : opt_ManOff_)->setChecked(true);
    (guardado_.parpadeo ? Opt_ParOn_ : Opt_ParOff_)->setChecked(true);
    PonNombresEventos(guardado_.grupo);
}

void com_Leds::tb_GrupoSenyales_Click(int pestana) {
    if (!vista_.Inicializado) return;
    const int grupo = pestanas_.Grupo(pestana);
    // A record holds the boxes of one group only, so the saved boxes appear only on the tab of
    // guardado_.grupo; any other tab shows empty boxes and default values.
    PonCasillas(grupo == guardado_.grupo ? guardado_.casillas : CasillasSenyales{});
    PonNombresEventos(grupo);
}

void com_Leds::btn_valor_Click(int k) {
    CambiaValor(btn_valor_[static_cast<std::size_t>(k)]);
}

bool com_Leds::Guarda() {
    RegistroLed registro;
    for (std::size_t k = 0; k < 16; ++k) {
        registro.casillas.chk_mascara[k] = chk_mascara_[k]->isChecked();
        registro.casillas.btn_valor[k] = btn_valor_[k]->text().toStdString();
    }
    // The group saved is the one whose tab is showing, so switching tabs before saving moves the
    // record's mask to that group.
    registro.grupo = pestanas_.GrupoActual();
    registro.nombre = txt_NombreAjustes()->text().toStdString();
    registro.parpadeo = Opt_ParOn_->isChecked();
    registro.mantenido = Opt_ManOn_->isChecked();
    GuardaRegistroLed(registro);
    // Read again so that guardado_ holds what the table now stores, which the tab handler compares
    // against.
    guardado_ = LeeRegistroLed();
    TrasGuardar(vista_, "NombreAjuste");
    return true;
}
