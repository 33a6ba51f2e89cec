/*
 * The protection inputs settings form: a grid with the input's name in a sunken label and a combo
 * of the model's input functions. Carga fills the combo, opens the inputs table and shows its
 * first record. CargarRegistroPantalla shows the current record. A value picked by the user marks
 * the record through Marca, and Guarda writes the combo's index and text.
 */
#include "forms/ui/prt_entradas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "common/definiciones.h"
#include "common/mensajes_estado.h"
#include "forms/formularios_senyales.h"

prt_Entradas::prt_Entradas(QWidget* parent) : FormularioAjustes("prt_Entradas", false, parent) {
    setWindowTitle(QString::fromUtf8("Entradas Protección"));
    auto* rejilla = new QGridLayout(frm());
    auto* etiquetaNombre = new QLabel(QString::fromUtf8("Nombre de la Entrada:"), frm());
    // The names "Label1(0)" and "Label1(1)" are the controls the "prt_Entradas" text table
    // captions.
    etiquetaNombre->setObjectName("Label1(0)");
    auto* etiquetaValor = new QLabel(QString::fromUtf8("Valor Asociado:"), frm());
    etiquetaValor->setObjectName("Label1(1)");
    lbl_NombreEntrada_ = new QLabel(frm());
    lbl_NombreEntrada_->setObjectName("lbl_NombreEntrada");
    lbl_NombreEntrada_->setFrameShape(QFrame::Panel);
    lbl_NombreEntrada_->setFrameShadow(QFrame::Sunken);
    lbl_NombreEntrada_->setMinimumWidth(300);
    cmb_ListaValoresAsociados_ = new QComboBox(frm());
    cmb_ListaValoresAsociados_->setObjectName("cmb_ListaValoresAsociados");
    cmb_ListaValoresAsociados_->setMinimumWidth(300);
    etiquetaValor->setBuddy(cmb_ListaValoresAsociados_);
    rejilla->addWidget(etiquetaNombre, 0, 0);
    rejilla->addWidget(lbl_NombreEntrada_, 1, 0);
    rejilla->setRowMinimumHeight(2, 16);
    rejilla->addWidget(etiquetaValor, 3, 0);
    rejilla->addWidget(cmb_ListaValoresAsociados_, 4, 0);
    // activated fires only on a user's choice, so setCurrentIndex in CargarRegistroPantalla does
    // not mark the record as edited.
    connect(cmb_ListaValoresAsociados_, &QComboBox::activated, this,
            &prt_Entradas::cmb_ListaValoresAsociados_Click);
}

void prt_Entradas::Carga() {
    // The combo is filled before any record is shown, so the stored indices have items to select.
    for (const std::string& funcion : LeeFuncionesEntradas())
        cmb_ListaValoresAsociados_->addItem(QString::fromStdString(funcion));
    const std::vector<std::string> malas =
        AbreTablaAjustes(kTablaEntradasPROT, {"NombreAjuste", "ValorEntrada", "ValorTextoEntrada", "Codificacion"});
    MuestraPrimerRegistro();
    MuestraProgreso(90);
    vista_.Inicializado = true;
    MuestraProgreso(100);
    // Bad encodings are reported only after the first record is shown and progress reaches 100.
    AvisaCodificacionMala(kTablaEntradasPROT, malas);
}

void prt_Entradas::CargarRegistroPantalla() {
    vista_.pnl_Aviso = false;
    // A function outside the list (the model's list changed) shows none.
    const int valor = LeeValorEntrada();
    // For example, value 7 with five functions selects nothing (-1).
    cmb_ListaValoresAsociados_->setCurrentIndex(valor < cmb_ListaValoresAsociados_->count() ? valor : -1);
    // gRegistroActual is 1-based; the list index is 0-based.
    vista_.ListIndex = gRegistroActual - 1;
    // A record number of 0 wraps to a huge position and so also shows an empty name.
    const auto posicion = static_cast<std::size_t>(gRegistroActual - 1);
    lbl_NombreEntrada_->setText(posicion < vista_.cmb_ListaNombreAjustes.size()
                                    ? QString::fromStdString(vista_.cmb_ListaNombreAjustes[posicion])
                                    : QString());
}

void prt_Entradas::cmb_ListaValoresAsociados_Click() {
    Marca();
}

bool prt_Entradas::Guarda() {
    // With nothing chosen, the index is -1 and the text is empty.
    if (!GuardaEntrada(cmb_ListaValoresAsociados_->currentIndex(),
                       cmb_ListaValoresAsociados_->currentText().toStdString()))
        return false;
    TrasGuardar(vista_, "");
    return true;
}
