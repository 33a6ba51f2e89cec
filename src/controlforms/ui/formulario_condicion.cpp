/*
 * Drives the manoeuvre condition form over its settings table. Carga fills the command bit list
 * (lst_lista1) and the external state list (lst_lista2), where list row j stands for bit j of the
 * record's masks. It then shows the first record. CargarRegistroPantalla turns each record's masks
 * and values into selections and marks (marcas_). Every click rebuilds the condition list
 * (lst_lista3) from those selections, and Guarda turns the selections and marks back into a
 * record. Changes made by code run under QSignalBlocker, and the click handlers do nothing until
 * the view is initialised, so loading a record never counts as an edit.
 */
#include "controlforms/ui/formulario_condicion.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/definiciones.h"
#include "common/diccionario.h"

namespace {

// Fields opened in the settings table. AbreTablaAjustes returns the names it finds badly coded,
// and these are reported only after the first record is on screen.
constexpr const char* kCampos[] = {"Indice", "MascaraBitMando", "MascaraEstado", "ValorBitMando",
                                   "ValorEstado", "Codificacion"};
// Dictionary text used in the exception thrown when the table yields no condition records.
constexpr std::int16_t kTextoTablaVacia = 3402;

// MultiSelection lets a click toggle one signal without clearing the others, so any set of bits
// and states can take part at once.
QListWidget* Lista(const char* nombre, QWidget* padre) {
    auto* lista = new QListWidget(padre);
    lista->setObjectName(nombre);
    lista->setSelectionMode(QAbstractItemView::MultiSelection);
    lista->setMinimumSize(170, 160);
    return lista;
}

// A patch of the legend and its caption.
QWidget* Leyenda(const char* valor, const char* color, QWidget* padre) {
    auto* fila = new QWidget(padre);
    auto* disposicion = new QHBoxLayout(fila);
    disposicion->setContentsMargins(0, 0, 0, 0);
    auto* mancha = new QLabel(fila);
    mancha->setObjectName("Label1");
    mancha->setFixedSize(24, 14);
    mancha->setFrameShape(QFrame::Box);
    mancha->setStyleSheet(QString("background-color: %1;").arg(color));
    auto* texto = new QLabel(valor, fila);
    texto->setObjectName("Label2");
    disposicion->addWidget(mancha);
    disposicion->addWidget(texto);
    disposicion->addStretch(1);
    return fila;
}

// Row numbers of the selected items, in ascending order. For the signal lists a row number is also
// the bit number in the masks.
std::vector<int> Seleccionados(const QListWidget* lista) {
    std::vector<int> filas;
    for (int j = 0; j < lista->count(); ++j)
        if (lista->item(j)->isSelected()) filas.push_back(j);
    return filas;
}

}  // namespace

// The base form gets no name box. The signal group takes twice the stretch of the condition group.
// The three lists report only user changes, because every selection made by code is blocked.
FormularioCondicionUi::FormularioCondicionUi(const FormularioCondicion& datos, QWidget* parent)
    : FormularioControlUi(*FormularioControlDe(datos.nombre), false, parent), condicion_(datos) {
    auto* fila = new QHBoxLayout(frm());
    auto* SSFrame1 = new QGroupBox(QString::fromUtf8("Estado de Mando"), frm());
    SSFrame1->setObjectName("SSFrame1");
    auto* senyales = new QHBoxLayout(SSFrame1);
    lst_lista1_ = Lista("lst_lista1", SSFrame1);
    lst_lista2_ = Lista("lst_lista2", SSFrame1);
    senyales->addWidget(lst_lista1_);
    senyales->addWidget(lst_lista2_);

    auto* SSFrame3 = new QGroupBox(QString::fromUtf8("Interbloqueos"), frm());
    SSFrame3->setObjectName("SSFrame3");
    auto* condicion = new QVBoxLayout(SSFrame3);
    lst_lista3_ = Lista("lst_lista3", SSFrame3);
    condicion->addWidget(lst_lista3_);
    auto* Frame1 = new QFrame(SSFrame3);
    Frame1->setObjectName("Frame1");
    auto* leyenda = new QVBoxLayout(Frame1);
    leyenda->addWidget(Leyenda("1", "#3060d0", Frame1));
    leyenda->addWidget(Leyenda("0", "white", Frame1));
    condicion->addWidget(Frame1);

    fila->addWidget(SSFrame1, 2);
    fila->addWidget(SSFrame3, 1);

    connect(lst_lista1_, &QListWidget::itemSelectionChanged, this, &FormularioCondicionUi::lst_lista_Click);
    connect(lst_lista2_, &QListWidget::itemSelectionChanged, this, &FormularioCondicionUi::lst_lista_Click);
    connect(lst_lista3_, &QListWidget::itemSelectionChanged, this, &FormularioCondicionUi::lst_lista3_Click);
}

// Row j of lst_lista2 must stay state j, so disabled states are still added. Giving them
// NoItemFlags is enough to keep them out of every selection and mask.
void FormularioCondicionUi::Carga() {
    const std::vector<std::string> malas = AbreTablaAjustes(condicion_.tabla, {std::begin(kCampos), std::end(kCampos)});
    for (const std::string& estado : LeeEstadosExternos()) {
        auto* elemento = new QListWidgetItem(QString::fromStdString(estado), lst_lista2_);
        // A state named by blanks keeps its number but cannot take part.
        if (!EstadoSeleccionable(estado)) elemento->setFlags(Qt::NoItemFlags);
    }
    for (const std::string& bit : LeeBitsMando()) lst_lista1_->addItem(QString::fromStdString(bit));
    // One entry per condition record: never one the table does not have.
    vista_.cmb_ListaNombreAjustes = ListaManiobras(condicion_, LeeManiobras(), CuentaRegistros(condicion_.tabla));
    vista_.NumeroAjustes = static_cast<int>(vista_.cmb_ListaNombreAjustes.size());
    // With no records there is nothing to show or save, so loading stops here and the form is not
    // filled.
    if (vista_.NumeroAjustes == 0) throw FalloTablaAjustes(gDiccionario.Texto(kTextoTablaVacia, kTablaTiempoPrevio));
    // gRegistroActual counts from 1 and ListIndex from 0. Both point at the record moveFirst
    // selects.
    gRegistroActual = 1;
    vista_.ListIndex = 0;
    gRS->moveFirst();
    MuestraNumeroAjuste(vista_);
    CargarRegistroPantalla();
    // Reported last, so the warning appears with a record already on the screen.
    AvisaCodificacionMala(condicion_.tabla, malas);
}

// A set mask bit selects the matching row. A value bit that is also set adds the signal's name to
// marcas_. For example, MascaraBitMando 0b101 with ValorBitMando 0b100 selects rows 0 and 2; row 2
// must be 1 and row 0 must be 0.
void FormularioCondicionUi::CargarRegistroPantalla() {
    vista_.pnl_Aviso = false;
    vista_.ListIndex = gRegistroActual - 1;
    const LecturaCondicion lectura = LeeCondicion();
    const CondicionManiobra& condicion = lectura.condicion;
    // Marks from the previous record would otherwise carry over to signals of the same name.
    marcas_.clear();
    {
        // Blocked so that lst_lista_Click neither flags the record as changed nor rebuilds the
        // condition list halfway through.
        const QSignalBlocker bloqueo1(lst_lista1_);
        const QSignalBlocker bloqueo2(lst_lista2_);
        for (int j = 0; j < lst_lista1_->count(); ++j) {
            const bool toma = (condicion.MascaraBitMando >> j & 1u) != 0;
            lst_lista1_->item(j)->setSelected(toma);
            if (toma && (condicion.ValorBitMando >> j & 1u) != 0) marcas_.insert(lst_lista1_->item(j)->text().toStdString());
        }
        for (int j = 0; j < lst_lista2_->count(); ++j) {
            // A disabled state is shown unselected even when its mask bit is set.
            const bool toma = (condicion.MascaraEstado >> j & 1u) != 0 &&
                              (lst_lista2_->item(j)->flags() & Qt::ItemIsSelectable) != 0;
            lst_lista2_->item(j)->setSelected(toma);
            if (toma && (condicion.ValorEstado >> j & 1u) != 0) marcas_.insert(lst_lista2_->item(j)->text().toStdString());
        }
    }
    ActualizaListaCondicion();
    // Signals the condition requires that the lists cannot show as taking
    // part, numbered from 1: a save would drop them.
    std::vector<int> bitsOcultos, estadosOcultos;
    // Mask bits past the end of a list, or states that cannot be selected, are collected so the
    // user learns of them before saving. The numbers are j + 1, so bit 0 is reported as 1.
    for (int j = 0; j < kBitsMando; ++j)
        if ((condicion.MascaraBitMando >> j & 1u) != 0 && j >= lst_lista1_->count())
            bitsOcultos.push_back(j + 1);
    for (int j = 0; j < kEstadosExternos; ++j)
        if ((condicion.MascaraEstado >> j & 1u) != 0 &&
            (j >= lst_lista2_->count() || (lst_lista2_->item(j)->flags() & Qt::ItemIsSelectable) == 0))
            estadosOcultos.push_back(j + 1);
    if (lectura.camposMalos.empty() && bitsOcultos.empty() && estadosOcultos.empty()) return;
    // Once per record, with the record it speaks of already on the screen.
    const std::string indice = gRS->field("Indice").toText();
    // insert gives false for an Indice already in avisados_, so each record warns only once while
    // the form lives.
    if (!avisados_.insert(indice).second) return;
    Refleja();
    if (!lectura.camposMalos.empty()) AvisaCondicionMala(condicion_.tabla, indice, lectura);
    if (!bitsOcultos.empty() || !estadosOcultos.empty())
        AvisaSenyalesOcultas(condicion_.tabla, indice, bitsOcultos, estadosOcultos);
}

// Command bits come first and then states, each group in row order. A rebuilt item is selected
// only if its name is still marked. Marks for signals no longer picked are dropped, so a signal
// picked again starts at 0.
void FormularioCondicionUi::ActualizaListaCondicion() {
    // Without the blocker, selecting items here would run lst_lista3_Click and overwrite marcas_
    // from a half-built list.
    const QSignalBlocker bloqueo(lst_lista3_);
    lst_lista3_->clear();
    for (const QListWidget* lista : {lst_lista1_, lst_lista2_})
        for (int j : Seleccionados(lista)) lst_lista3_->addItem(lista->item(j)->text());
    std::set<std::string> quedan;
    for (int i = 0; i < lst_lista3_->count(); ++i) {
        const std::string texto = lst_lista3_->item(i)->text().toStdString();
        if (marcas_.count(texto)) {
            lst_lista3_->item(i)->setSelected(true);
            quedan.insert(texto);
        }
    }
    marcas_ = quedan;
}

// Runs for both signal lists. Marca flags the record as changed before the condition list follows
// the new selection.
void FormularioCondicionUi::lst_lista_Click() {
    if (!vista_.Inicializado) return;
    Marca();
    ActualizaListaCondicion();
}

void FormularioCondicionUi::lst_lista3_Click() {
    if (!vista_.Inicializado) return;
    Marca();
    marcas_.clear();
    // The user's selection in the condition list becomes the full set of marks, which means must
    // be 1. The rebuild afterwards keeps it unchanged.
    for (int i : Seleccionados(lst_lista3_)) marcas_.insert(lst_lista3_->item(i)->text().toStdString());
    ActualizaListaCondicion();
}

// Every selected signal takes part. A selected signal whose name is marked also goes to the "one"
// lists that set value bits. The save is never refused here.
bool FormularioCondicionUi::Guarda() {
    std::vector<int> bitsUno, estadosUno;
    const std::vector<int> bits = Seleccionados(lst_lista1_);
    const std::vector<int> estados = Seleccionados(lst_lista2_);
    for (int j : bits)
        if (marcas_.count(lst_lista1_->item(j)->text().toStdString())) bitsUno.push_back(j);
    for (int j : estados)
        if (marcas_.count(lst_lista2_->item(j)->text().toStdString())) estadosUno.push_back(j);
    GuardaCondicion(CondicionDeSelecciones(bits, estados, bitsUno, estadosUno));
    TrasGuardar(vista_, "");
    return true;
}
