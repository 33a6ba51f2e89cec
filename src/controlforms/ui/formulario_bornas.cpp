/*
 * Serves every terminal assignment form, shaped by its FormularioBornas entry. The name box and
 * the timer row exist only when the entry asks for them, so each use of them checks for null. The
 * list holds "no input" followed by the control inputs. On display the stored code picks the
 * selected item; on save the selected row gives both the text and the code that GuardaBorna
 * writes. Forms with two contacts per item build their record list from the names in gRS.
 */
#include "controlforms/ui/formulario_bornas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"

namespace {

constexpr std::int16_t kTextoTemporizador = 3525;  // the timer's name in the range message

}  // namespace

FormularioBornasUi::FormularioBornasUi(const FormularioBornas& datos, QWidget* parent)
    : FormularioControlUi(*FormularioControlDe(datos.nombre), false, parent), bornas_(datos) {
    auto* rejilla = new QGridLayout(frm());
    // Counts the grid rows used, so a missing name or timer row moves the terminal and the list
    // up.
    int fila = 0;
    if (datos.nombres) {
        txt_NombreAjuste_ = CajaNombre("txt_NombreAjuste");
        rejilla->addWidget(txt_NombreAjuste_, fila++, 0, 1, 2);
    }
    if (datos.temporizador) {
        lbl_Temporizador_ = new QLabel(QString::fromUtf8("Temporizador:"), frm());
        lbl_Temporizador_->setObjectName("lbl_Temporizador");
        txt_Temporizador_ = CajaNumero("txt_Temporizador");
        lbl_Temporizador_->setBuddy(txt_Temporizador_);
        rejilla->addWidget(lbl_Temporizador_, fila, 0);
        rejilla->addWidget(txt_Temporizador_, fila++, 1);
    }
    auto* Label3 = new QLabel(QString::fromUtf8("Borna:"), frm());
    Label3->setObjectName("Label3");
    // A label, not a box: the terminal changes only through the list.
    txt_Borna_ = new QLabel(frm());
    txt_Borna_->setObjectName("txt_Borna");
    txt_Borna_->setFrameShape(QFrame::Panel);
    txt_Borna_->setFrameShadow(QFrame::Sunken);
    txt_Borna_->setMinimumWidth(160);
    rejilla->addWidget(Label3, fila, 0);
    rejilla->addWidget(txt_Borna_, fila++, 1);

    auto* Frame3 = new QGroupBox(QString::fromUtf8("Selección de Bornas"), frm());
    Frame3->setObjectName("Frame3");
    auto* marco = new QVBoxLayout(Frame3);
    lst_EntradasControl_ = new QListWidget(Frame3);
    lst_EntradasControl_->setObjectName("lst_EntradasControl");
    lst_EntradasControl_->setSelectionMode(QAbstractItemView::SingleSelection);
    lst_EntradasControl_->setMinimumSize(180, 160);
    Label3->setBuddy(lst_EntradasControl_);
    marco->addWidget(lst_EntradasControl_);
    rejilla->addWidget(Frame3, fila, 0, 1, 2);

    connect(lst_EntradasControl_, &QListWidget::itemSelectionChanged, this,
            &FormularioBornasUi::lst_EntradasControl_Click);
}

void FormularioBornasUi::Carga() {
    // The list is filled before the table opens, because CargarRegistroPantalla measures stored
    // codes against its count.
    for (const std::string& entrada : ListaEntradasControl(NumeroEntradasControl()))
        lst_EntradasControl_->addItem(QString::fromStdString(entrada));
    AbreTablaBornas(bornas_);
    if (bornas_.contactos) {
        std::vector<std::string> nombres;
        // This walk leaves gRS at eof; the moveFirst below puts it back on record 1 to match
        // gRegistroActual.
        for (gRS->moveFirst(); !gRS->eof(); gRS->moveNext()) nombres.push_back(gRS->field("NombreAjuste").toText());
        vista_.cmb_ListaNombreAjustes = ListaContactos(nombres);
        vista_.NumeroAjustes = static_cast<int>(nombres.size());
        gRegistroActual = 1;
        vista_.ListIndex = 0;
        gRS->moveFirst();
        MuestraNumeroAjuste(vista_);
        CargarRegistroPantalla();
    } else {
        MuestraPrimerRegistro();
    }
}

void FormularioBornasUi::CargarRegistroPantalla() {
    vista_.pnl_Aviso = false;
    vista_.ListIndex = gRegistroActual - 1;
    const std::string codigo = gRS->field(bornas_.campoCodigo).toText();
    // With 12 control inputs the list has 13 items, so "0C" selects item 12 and "0D" finds none.
    std::optional<int> indice = IndiceBorna(codigo, lst_EntradasControl_->count());
    if (!indice) {
        // The record is named by its list entry when it has one, otherwise by its number, and item
        // 0 is shown in place of the code.
        const auto posicion = static_cast<std::size_t>(gRegistroActual - 1);
        AvisaBornaFueraDeLista(posicion < vista_.cmb_ListaNombreAjustes.size() ? vista_.cmb_ListaNombreAjustes[posicion]
                                                                               : std::to_string(gRegistroActual),
                               codigo);
        indice = 0;
    }
    {
        // Selecting here must not reach lst_EntradasControl_Click, which would mark the record as
        // changed.
        const QSignalBlocker bloqueo(lst_EntradasControl_);
        lst_EntradasControl_->clearSelection();
        lst_EntradasControl_->item(*indice)->setSelected(true);
        // NoUpdate moves the current row without undoing the selection just made.
        lst_EntradasControl_->setCurrentRow(*indice, QItemSelectionModel::NoUpdate);
        lst_EntradasControl_->scrollToItem(lst_EntradasControl_->item(*indice));
    }
    txt_Borna_->setText(lst_EntradasControl_->item(*indice)->text());
    if (txt_NombreAjuste_)
        txt_NombreAjuste_->setText(QString::fromStdString(common::trimBlanks(gRS->field("NombreAjuste").toText())));
    if (txt_Temporizador_) {
        // Kept for Guarda: when the timer is not adjustable, its row is hidden and no timer is
        // checked or written.
        ajustable_ = gRS->field("TemporizadorAjustable").toBool();
        if (ajustable_) txt_Temporizador_->setText(QString::fromStdString(gRS->field("Temporizador").toText()));
        lbl_Temporizador_->setVisible(ajustable_);
        txt_Temporizador_->setVisible(ajustable_);
    }
}

void FormularioBornasUi::lst_EntradasControl_Click() {
    // Selection changes made before vista_.Inicializado is set neither show nor mark anything.
    if (!vista_.Inicializado) return;
    const QList<QListWidgetItem*> elegidos = lst_EntradasControl_->selectedItems();
    if (!elegidos.isEmpty()) txt_Borna_->setText(elegidos.first()->text());
    Marca();
}

bool FormularioBornasUi::Guarda() {
    std::optional<std::uint16_t> temporizador;
    if (txt_Temporizador_ && ajustable_) {
        temporizador = CompruebaTiempo(txt_Temporizador_->text().toStdString(), gRS->field("Minimo"),
                                       gRS->field("Maximo"), gDiccionario.Texto(kTextoTemporizador));
        if (!temporizador) return Rechaza();
    }
    const QList<QListWidgetItem*> elegidos = lst_EntradasControl_->selectedItems();
    // With nothing selected, item 0, the no-input entry, is saved.
    const int indice = elegidos.isEmpty() ? 0 : lst_EntradasControl_->row(elegidos.first());
    const std::string nombre = txt_NombreAjuste_ ? txt_NombreAjuste_->text().toStdString() : std::string();
    GuardaBorna(indice, lst_EntradasControl_->item(indice)->text().toStdString(), bornas_.campoCodigo,
                txt_NombreAjuste_ ? &nombre : nullptr, temporizador);
    // The label shows the item just saved, which is item 0 when nothing was selected.
    txt_Borna_->setText(lst_EntradasControl_->item(indice)->text());
    TrasGuardar(vista_, bornas_.nombres ? "NombreAjuste" : "");
    return true;
}
