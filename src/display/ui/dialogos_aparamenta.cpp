// The switchgear dialogs: the permission and the switchgear object.
#include "display/ui/dialogos_objeto.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>
#include <memory>

#include "common/diccionario.h"
#include "display/dialogos_objeto.h"
#include "display/parametros_objeto.h"
#include "display/rutinas_configuracion_grafica.h"
#include "language/ui/pon_textos.h"
#include "platform/ui.h"
#include "display/ui/dialogos_comunes.h"

namespace {

// Dictionary text shown by the switchgear dialog's delayed warning.
constexpr std::int16_t kTextoTripolar = 1757;
constexpr int kRetrasoAvisoTripolar = 150;  // ms after the three-pole dialog is up

}  // namespace

using namespace dialogos_ui;

// ---- Permission ---------------------------------------------------------

MetePermiso::MetePermiso(QWidget* parent) : DialogoParametros("MetePermiso", "C1", parent) {
    // The title is the object's name in upper case. An ObjPermiso of 8 checks the first option;
    // any other value checks the second.
    setWindowTitle(Q(ObjNombre).toUpper());
    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* marco = new QVBoxLayout(Frame1);
    for (int i = 0; i < 2; ++i) {
        Option1_[static_cast<std::size_t>(i)] = Opcion(Nombre("Option1", i), Frame1);
        marco->addWidget(Option1_[static_cast<std::size_t>(i)]);
    }
    Option1_[ObjPermiso == 8 ? 0 : 1]->setChecked(true);
    // Connected after the initial check, so that check does not run Option1_Click and ObjPermiso
    // stays as it was.
    for (int i = 0; i < 2; ++i)
        connect(Option1_[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool marcada) {
            if (marcada) Option1_Click(i);
        });
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(Frame1);
    disposicion->addWidget(Botones());
    PonTextosIdioma("METEPERMI", this);
}

void MetePermiso::Option1_Click(int indice) {
    // The same mapping the constructor reads back: first option 8, second 0.
    ObjPermiso = indice == 0 ? 8 : 0;
}

void MetePermiso::Aceptar() {
    // Nothing is checked on accept, because each toggle has already written ObjPermiso.
    Termina(true);
}

// ---- Switchgear ---------------------------------------------------------

MeteApa::MeteApa(QWidget* parent) : DialogoParametros("MeteApa", "C1", parent) {
    // Llena replaces this title when ObjTipo is a switchgear kind.
    setWindowTitle("APARAMENTA");
    auto* rejilla = new QGridLayout(this);
    const int filas[3] = {0, 0, 3};  // list 0 beside the two order lists
    const int columnas[3] = {0, 1, 1};
    for (int k = 0; k < 3; ++k) {
        const auto i = static_cast<std::size_t>(k);
        Label1_[i] = Etiqueta(Nombre("Label1", k), this);
        Text1_[i] = CajaBloqueada(Nombre("Text1", k));
        List1_[i] = Lista(Nombre("List1", k));
        rejilla->addWidget(Label1_[i], filas[k], columnas[k]);
        rejilla->addWidget(Text1_[i], filas[k] + 1, columnas[k]);
        // List 0 spans four rows, 2 to 5, so it runs down beside both order lists, which start at
        // rows 2 and 5.
        rejilla->addWidget(List1_[i], filas[k] + 2, columnas[k], k == 0 ? 4 : 1, 1);
        connect(List1_[i], &QListWidget::itemDoubleClicked, this, [this, k] { List1_DblClick(k); });
    }
    Frame1_ = new QGroupBox(this);
    Frame1_->setObjectName("Frame1");
    auto* marco = new QVBoxLayout(Frame1_);
    for (int i = 0; i < 2; ++i) {
        Option1_[static_cast<std::size_t>(i)] = Opcion(Nombre("Option1", i), Frame1_);
        marco->addWidget(Option1_[static_cast<std::size_t>(i)]);
    }
    Option1_[0]->setChecked(true);
    for (int i = 0; i < 2; ++i)
        connect(Option1_[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool marcada) {
            if (marcada) Option1_Click(i);
        });
    rejilla->addWidget(Frame1_, 6, 0);
    rejilla->addWidget(Botones(), 7, 0, 1, 2);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    Timer1_->setSingleShot(true);
    // Mensaje shows the text with its default Critical icon.
    connect(Timer1_, &QTimer::timeout, this, [] { Mensaje(kTextoTripolar); });

    // Llena runs before Preselecciona, because the preselection highlights rows that exist only
    // once the lists are filled.
    Llena();
    if (ObjOperacion == 2) Preselecciona();
    PonTextosIdioma("METEAPARA", this);
}

void MeteApa::Llena() {
    const TipoAparamenta* t = TipoDeAparamenta(ObjTipo);
    if (t == nullptr) return;  // not a switchgear kind: the dialog stays empty
    // A list the kind lacks starts as already chosen, so Aceptar never asks for it; list 0 starts
    // unchosen. A kind with lists {yes, yes, no} gives {false, false, true}.
    ListaElegida_ = {false, !t->listas[1], !t->listas[2]};
    setWindowTitle(Texto(t->titulo));
    for (std::size_t k = 0; k < 3; ++k) {
        Label1_[k]->setText(Texto(t->etiquetas[k]));
        List1_[k]->setHidden(!t->listas[k]);
        Text1_[k]->setHidden(!t->listas[k]);
    }
    Frame1_->setHidden(t->ocultaPermiso);
    std::vector<std::string> elementos;
    // List 0 holds the first ElementosAparamenta(*t) names of PAparamenta; each order list the
    // kind has holds the names of POrdenes.
    for (int i = 0; i < ElementosAparamenta(*t); ++i) elementos.push_back(PAparamenta[static_cast<std::size_t>(i)].Nombre);
    DialogoParametros::Llena(List1_[0], elementos);
    for (std::size_t k = 1; k < 3; ++k)
        if (t->listas[k]) DialogoParametros::Llena(List1_[k], NombresLista(POrdenes));
}

void MeteApa::Preselecciona() {
    const TipoAparamenta* t = TipoDeAparamenta(ObjTipo);
    if (t == nullptr) return;
    const std::array<int, 3> filas = PreseleccionAparamenta(*t);
    if (filas[0] >= 0) {
        Resalta(List1_[0], filas[0]);
        Text1_[0]->setText(List1_[0]->item(filas[0])->text());
    } else {
        // The stored item is kept, and said to be missing.
        AvisaPuntoPerdido();
    }
    // An order list the kind lacks, or whose stored row was not found, is left blank.
    for (std::size_t k = 1; k < 3; ++k) {
        if (!t->listas[k] || filas[k] < 0) continue;
        Resalta(List1_[k], filas[k]);
        Text1_[k]->setText(List1_[k]->item(filas[k])->text());
    }
    // Checking the second option here runs Option1_Click(1) through the connection made in the
    // constructor, which clears the order boxes and selections filled just above and sets
    // ObjPermiso to 0.
    Option1_[ObjPermiso == 8 ? 0 : 1]->setChecked(true);
    // List 0 counts as chosen even when its item was not found, because the stored one is kept.
    // The orders count as chosen only under the first option; under the second their lists are
    // disabled.
    ListaElegida_[0] = true;
    if (!Option1_[1]->isChecked()) {
        ListaElegida_[1] = ListaElegida_[2] = true;
    } else {
        List1_[1]->setEnabled(false);
        List1_[2]->setEnabled(false);
    }
}

void MeteApa::showEvent(QShowEvent* evento) {
    DialogoParametros::showEvent(evento);
    const TipoAparamenta* t = TipoDeAparamenta(ObjTipo);
    // The warning is queued on every show for kinds that ask for it; a timer already running is
    // not restarted.
    if (t != nullptr && t->aviso && !Timer1_->isActive()) Timer1_->start(kRetrasoAvisoTripolar);
}

void MeteApa::Lee() {
    const TipoAparamenta* t = TipoDeAparamenta(ObjTipo);
    if (t == nullptr) return;
    // Each list's highlighted row, -1 for none, goes with the chosen flags to
    // LeeEleccionAparamenta.
    LeeEleccionAparamenta(*t, ListaElegida_, {FilaElegida(List1_[0]), FilaElegida(List1_[1]), FilaElegida(List1_[2])});
}

void MeteApa::List1_DblClick(int indice) {
    const auto k = static_cast<std::size_t>(indice);
    const int fila = FilaElegida(List1_[k]);
    if (fila < 0) return;  // nothing highlighted: nothing to take
    // The highlighted row's text goes into the list's box, that list is marked chosen, and all
    // three lists are read again at once.
    Text1_[k]->setText(List1_[k]->item(fila)->text());
    ListaElegida_[k] = true;
    Lee();
}

void MeteApa::Option1_Click(int indice) {
    // The second option forbids orders: the boxes and selections of lists 1 and 2 are cleared,
    // both lists are disabled, ObjPermiso becomes 0 and the order lists the kind has are marked
    // unchosen. The first option enables them and writes 8, without restoring earlier choices.
    const bool permitidas = indice != 1;
    for (std::size_t k = 1; k < 3; ++k) {
        if (!permitidas) {
            Text1_[k]->clear();
            List1_[k]->setCurrentRow(-1);
            List1_[k]->clearSelection();
        }
        Text1_[k]->setEnabled(permitidas);
        List1_[k]->setEnabled(permitidas);
    }
    ObjPermiso = permitidas ? 8 : 0;
    const TipoAparamenta* t = TipoDeAparamenta(ObjTipo);
    if (!permitidas && t != nullptr)
        for (std::size_t k = 1; k < 3; ++k)
            if (t->listas[k]) ListaElegida_[k] = false;
}

void MeteApa::Aceptar() {
    // SeleccionValidaAparamenta gets the chosen flags and whether orders are allowed; when it
    // fails, Falta runs and the dialog stays open.
    if (!SeleccionValidaAparamenta(ListaElegida_, !Option1_[1]->isChecked())) {
        Falta();
        return;
    }
    Termina(true);
}
