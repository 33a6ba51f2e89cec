// The text dialogs: the free text, the two-state texts and the manoeuvre.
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

using namespace dialogos_ui;

// ---- Text ---------------------------------------------------------------

MeteTexto::MeteTexto(QWidget* parent) : DialogoParametros("MeteTexto", "C1", parent) {
    // The labels, the title and whether a second text is shown all come from PreparacionMeteTexto.
    // A negative title number falls back to "Texto".
    const PreparacionTexto& preparacion = PreparacionMeteTexto();
    setWindowTitle(preparacion.titulo < 0 ? "Texto" : Texto(preparacion.titulo));
    Label1_ = Etiqueta("Label1", this);
    Label2_ = Etiqueta("Label2", this);
    Label1_->setText(Texto(preparacion.etiqueta1));
    Label2_->setText(Texto(preparacion.etiqueta2));
    // A limit of zero or less becomes -1. The first box is extended only when ObjTextoExtendido is
    // set; the second box always is.
    Text1_ = CajaDisplay("Text1", ObjMaxTexto1 > 0 ? ObjMaxTexto1 : -1, ObjTextoExtendido);
    Text2_ = CajaDisplay("Text2", ObjMaxTexto2 > 0 ? ObjMaxTexto2 : -1, true);
    // When there is no second text, its label and box are hidden together, and Aceptar then stores
    // an empty ObjTexto2.
    Label2_->setHidden(!preparacion.segundoTexto);
    Text2_->setHidden(!preparacion.segundoTexto);

    auto* disposicion = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1_, Text1_, Label2_, Text2_,
                                                      CajaAyuda("Text4", AyudaCaracteres(kAyudaMeteTexto, 2))})
        disposicion->addWidget(w);
    disposicion->addWidget(Botones());
    // Called once every control has been created and given its object name.
    PonTextosIdioma("METETXT", this);
}

void MeteTexto::Aceptar() {
    // Empty texts are accepted as they are: the object decides what they mean.
    ObjTexto1 = Text1_->text().toStdString();
    ObjTexto2 = Text2_->isHidden() ? std::string() : Text2_->text().toStdString();
    Termina(true);
}

// ---- States, events and terminals ---------------------------------------

MeteDosEstados::MeteDosEstados(const char* nombre, int listas, QWidget* parent)
    : DialogoParametros(nombre, "C1", parent) {
    for (int k = 0; k < listas; ++k) {
        // DialogoParametros::Lista is named in full because this class's own Lista(int) hides it.
        // Each list's double-click passes on that list's index k.
        Lista_.push_back(DialogoParametros::Lista(Nombre("Lista", k)));
        connect(Lista_.back(), &QListWidget::itemDoubleClicked, this, [this, k] { Lista_DblClick(k); });
    }
    Label2_ = Etiqueta("Label2", this);
    Label2_->setFrameShape(QFrame::Box);
    // Both state texts are extended and limited to 3 characters, e.g. "ON" and "OFF".
    for (int i = 0; i < 2; ++i) Text1_[static_cast<std::size_t>(i)] = CajaDisplay(Nombre("Text1", i), 3, true);
}

// columnas needs at least one entry per list, because it is indexed by list number. A list with no
// names is disabled.
void MeteDosEstados::Carga(const std::vector<const std::vector<PuntoLista>*>& columnas) {
    for (std::size_t c = 0; c < Lista_.size(); ++c) {
        const std::vector<std::string> nombres = NombresLista(*columnas[c]);
        Lista_[c]->setEnabled(!nombres.empty());
        Llena(Lista_[c], nombres);
    }
    // Only with ObjOperacion 2 are the stored texts and point loaded; otherwise the dialog starts
    // with nothing chosen.
    if (ObjOperacion != 2) return;
    Text1_[0]->setText(Q(ObjTxtB0));
    Text1_[1]->setText(Q(ObjTxtB1));
    if (const auto hallado = Busca()) {
        QListWidget* lista = Lista_[static_cast<std::size_t>(hallado->first)];
        Resalta(lista, hallado->second);
        // The row from Busca is used directly as an item index, so it must be in range for that
        // list.
        Label2_->setText(lista->item(hallado->second)->text());
    } else {
        // When the stored point is not found, Label2_ stays blank, but the point still counts as
        // chosen, so Aceptar does not require a new one.
        AvisaPuntoPerdido();
    }
    ElementoElegido_ = true;  // the stored point, found or kept
}

void MeteDosEstados::Lista_DblClick(int indice) {
    QListWidget* lista = Lista_[static_cast<std::size_t>(indice)];
    const int fila = FilaElegida(lista);
    if (fila < 0) return;
    // Clearing the other lists leaves only the list just used showing a selection.
    for (QListWidget* otra : Lista_)
        if (otra != lista) {
            otra->setCurrentRow(-1);
            otra->clearSelection();
        }
    // Toma stores the point before the label changes, so the label only ever names a point that
    // has been taken.
    Toma(indice, fila);
    Label2_->setText(lista->item(fila)->text());
    ElementoElegido_ = true;
}

void MeteDosEstados::Aceptar() {
    // Both texts must be non-empty and a point chosen; otherwise Falta warns and the dialog stays
    // open.
    if (Text1_[0]->text().isEmpty() || Text1_[1]->text().isEmpty() || !ElementoElegido_) {
        Falta();
        return;
    }
    ObjTxtB0 = Text1_[0]->text().toStdString();
    ObjTxtB1 = Text1_[1]->text().toStdString();
    Termina(true);
}

MeteEstadosEventos::MeteEstadosEventos(QWidget* parent) : MeteDosEstados("MeteEstadosEventos", 3, parent) {
    // The title and the assigned-point label use different text numbers for a state than for any
    // other ObjTipo.
    const bool estado = ObjTipo == kTipoEstado;
    setWindowTitle(Texto(estado ? 544 : 549));
    auto* disposicion = new QGridLayout(this);
    // Row 0 holds the column labels Label1(2)..Label1(4); row 1 holds the three lists, in the
    // order of the columns loaded below.
    for (int c = 0; c < 3; ++c) {
        disposicion->addWidget(Etiqueta(Nombre("Label1", c + 2), this), 0, c);
        disposicion->addWidget(Lista_[static_cast<std::size_t>(c)], 1, c);
    }
    QLabel* asignado = Etiqueta(Nombre("Label1", 5), this);
    asignado->setText(Texto(estado ? 756 : 757));
    disposicion->addWidget(asignado, 2, 0);
    disposicion->addWidget(Label2_, 2, 1, 1, 2);
    for (int i = 0; i < 2; ++i) {
        disposicion->addWidget(Etiqueta(Nombre("Label1", i), this), 3 + i, 0, 1, 2);
        disposicion->addWidget(Text1_[static_cast<std::size_t>(i)], 3 + i, 2);
    }
    disposicion->addWidget(CajaAyuda("Text3", AyudaCaracteres(kAyudaTresPorLinea, 3)), 5, 0, 1, 3);
    disposicion->addWidget(Botones(), 6, 0, 1, 3);

    const ColumnasPuntos& fuente = FuenteEstadosEventos(ObjTipo);
    // Column c fills list c, and the same index later reaches TomaEstadoEvento as its list number.
    Carga({&Columna(fuente, 0), &Columna(fuente, 1), &Columna(fuente, 2)});
    PonTextosIdioma("METEESEV", this);
}

void MeteEstadosEventos::Toma(int lista, int fila) {
    TomaEstadoEvento(ObjTipo, lista, fila);
}

std::optional<std::pair<int, int>> MeteEstadosEventos::Busca() {
    const auto hallado = BuscaEstadoEvento(ObjTipo);
    if (!hallado) return std::nullopt;
    // The search result is turned into the (list, row) pair that Carga expects.
    return std::pair{hallado->lista, hallado->fila};
}

MeteIO::MeteIO(QWidget* parent) : MeteDosEstados("MeteIO", 4, parent) {
    setWindowTitle("BORNAS DE ENTRADAS/SALIDAS");
    auto* disposicion = new QGridLayout(this);
    // Each of the two header labels spans two of the four terminal lists.
    disposicion->addWidget(Etiqueta(Nombre("Label1", 1), this), 0, 0, 1, 2);  // protection
    disposicion->addWidget(Etiqueta(Nombre("Label1", 2), this), 0, 2, 1, 2);  // control
    for (int c = 0; c < 4; ++c) {
        disposicion->addWidget(Etiqueta(Nombre("Label1", c + 3), this), 1, c);
        disposicion->addWidget(Lista_[static_cast<std::size_t>(c)], 2, c);
    }
    disposicion->addWidget(Etiqueta(Nombre("Label1", 0), this), 3, 0);
    disposicion->addWidget(Label2_, 3, 1, 1, 3);
    for (int i = 0; i < 2; ++i) {
        disposicion->addWidget(Etiqueta(Nombre("Label1", 7 + i), this), 4 + i, 0, 1, 3);
        disposicion->addWidget(Text1_[static_cast<std::size_t>(i)], 4 + i, 3);
    }
    disposicion->addWidget(CajaAyuda("Text2", AyudaCaracteres(kAyudaTresPorLinea, 3)), 6, 0, 1, 4);
    disposicion->addWidget(Botones(), 7, 0, 1, 4);

    // The four PIO columns fill lists 0 to 3; TomaIO gets the same list numbers.
    Carga({&Columna(PIO, 0), &Columna(PIO, 1), &Columna(PIO, 2), &Columna(PIO, 3)});
    PonTextosIdioma("METEIOS", this);
}

void MeteIO::Toma(int lista, int fila) {
    TomaIO(lista, fila);
}

std::optional<std::pair<int, int>> MeteIO::Busca() {
    const auto hallado = BuscaIO();
    if (!hallado) return std::nullopt;
    return std::pair{hallado->lista, hallado->fila};
}

// ---- Manoeuvre ----------------------------------------------------------

MeteManiobra::MeteManiobra(QWidget* parent) : DialogoParametros("MeteManiobra", "c1", parent) {
    setWindowTitle("MANIOBRA");
    Lista_ = Lista("Lista");
    // Read-only: it shows only the name of the manoeuvre taken from the list.
    Text1_ = CajaBloqueada("Text1");
    Text2_ = CajaDisplay("Text2", 6, true);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->addWidget(Text1_);
    disposicion->addWidget(Lista_);
    disposicion->addWidget(Etiqueta("Label1", this));
    disposicion->addWidget(Text2_);
    disposicion->addWidget(CajaAyuda("Text3", AyudaCaracteres(kAyudaDosPorLinea, 2, true)));
    disposicion->addWidget(Botones());
    connect(Lista_, &QListWidget::itemDoubleClicked, this, [this] { Lista_DblClick(); });

    // In ObjOperacion 2, ObjTxt is loaded into Text2_ whether or not the stored manoeuvre is still
    // listed.
    Llena(Lista_, NombresManiobras());
    if (ObjOperacion == 2) {
        if (const auto fila = BuscaManiobra()) {
            Resalta(Lista_, *fila);
            Text1_->setText(Lista_->item(*fila)->text());
        } else {
            AvisaPuntoPerdido();  // ObjEditaManiobra keeps the stored manoeuvre
        }
        Text2_->setText(Q(ObjTxt));
    }
    PonTextosIdioma("METEMANIO", this);
}

void MeteManiobra::Lista_DblClick() {
    const int fila = FilaElegida(Lista_);
    // When TomaManiobra refuses the row, neither the name box nor ObjEditaManiobra changes.
    if (fila < 0 || !TomaManiobra(fila)) return;
    Text1_->setText(Lista_->item(fila)->text());
    ObjEditaManiobra = true;
}

void MeteManiobra::Aceptar() {
    // A manoeuvre must be taken, as ObjEditaManiobra shows, and Text2_ must not be empty;
    // otherwise the dialog stays open.
    if (Text2_->text().isEmpty() || !ObjEditaManiobra) {
        Falta();
        return;
    }
    ObjTxt = Text2_->text().toStdString();
    Termina(true);
}
