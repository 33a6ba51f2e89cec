/*
 * Shows the model names read by LeeListaModelos in a single-choice list and reports the outcome
 * through AceptaModelo or RechazaModelo. Form_Load fills the list before exec. Every way out calls
 * RechazaModelo except Accept with a current item, which calls AceptaModelo.
 */
#include "shell/ui/seleccion_modelo.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "common/diccionario.h"
#include "configdb/modelos.h"
#include "forms/place_form.h"
#include "forms/ui/place_window.h"
#include "language/ui/pon_textos.h"

namespace {

constexpr std::int16_t kTextoSinModelos = 578;

// The dialog was laid out in twips (1/1440 inch).
int Puntos(const QWidget* ventana, int twips) {
    // For example, 3720 twips at 96 dpi give 3720 * 96 / 1440 = 248 pixels. The horizontal dpi is
    // used for heights as well.
    return twips * ventana->logicalDpiX() / 1440;
}

void Coloca(QWidget* control, int left, int top, int width, int height) {
    // This is the dialog itself, since every control is its child, so all four values scale with
    // the same dpi.
    const QWidget* ventana = control->window();
    control->setGeometry(Puntos(ventana, left), Puntos(ventana, top), Puntos(ventana, width),
                         Puntos(ventana, height));
}

}  // namespace

SeleccionModelo::SeleccionModelo(QWidget* parent)
    : QDialog(parent),
      lbl_Etiqueta_(new QLabel("Por favor,selecione modelo:", this)),
      lst_Modelos_(new QListWidget(this)),
      btn_Aceptar_(new QPushButton("Aceptar", this)),
      btn_Cancelar_(new QPushButton("Cancelar", this)) {
    setObjectName("SeleccionModelo");
    setWindowTitle("Seleccion de Modelo");
    setModal(true);
    lbl_Etiqueta_->setObjectName("lbl_Etiqueta");
    lst_Modelos_->setObjectName("lst_Modelos");
    lst_Modelos_->setSelectionMode(QAbstractItemView::SingleSelection);
    lst_Modelos_->setSortingEnabled(false);
    btn_Aceptar_->setObjectName("btn_Aceptar");
    btn_Cancelar_->setObjectName("btn_Cancelar");
    // Neither button answers Enter on its own.
    btn_Aceptar_->setAutoDefault(false);
    btn_Cancelar_->setAutoDefault(false);

    setFixedSize(Puntos(this, 3720), Puntos(this, 4260));
    Coloca(lbl_Etiqueta_, 240, 240, 2805, 195);
    Coloca(lst_Modelos_, 225, 480, 3240, 2985);
    Coloca(btn_Aceptar_, 240, 3720, 1455, 375);
    Coloca(btn_Cancelar_, 2040, 3720, 1455, 375);
    lbl_Etiqueta_->adjustSize();

    connect(btn_Aceptar_, &QPushButton::clicked, this, &SeleccionModelo::btn_Aceptar_Click);
    connect(btn_Cancelar_, &QPushButton::clicked, this, &SeleccionModelo::btn_Cancelar_Click);
    connect(lst_Modelos_, &QListWidget::itemDoubleClicked, this, &SeleccionModelo::lst_Modelos_DblClick);
}

void SeleccionModelo::Form_Load() {
    std::vector<std::string> modelos;
    // Names are added to the list even when the read did not succeed, because they go in before
    // the status is checked.
    const LecturaModelos lectura = LeeListaModelos(modelos);
    for (const std::string& modelo : modelos) lst_Modelos_->addItem(QString::fromStdString(modelo));
    // A list that could not be read keeps the dialog as it was designed.
    if (lectura != LecturaModelos::Leida) return;
    PlaceForm(this, placement::kCentro);
    PonTextosIdioma("SELECCIO", this);
    // An empty folder leaves one placeholder line in the list and Accept disabled. That also stops
    // a double click from accepting the placeholder.
    if (modelos.empty()) {
        AvisaSinModelos();
        lst_Modelos_->addItem(QString::fromStdString(gDiccionario.Texto(kTextoSinModelos)));
        btn_Aceptar_->setEnabled(false);
        return;
    }
    // The first model is preselected, so Accept works without a click.
    lst_Modelos_->setCurrentRow(0);
}

void SeleccionModelo::btn_Aceptar_Click() {
    QListWidgetItem* actual = lst_Modelos_->currentItem();
    // Accept with no current item rejects the model, but the dialog still closes as Accepted.
    if (lst_Modelos_->count() == 0 || actual == nullptr)
        RechazaModelo();
    else
        AceptaModelo(actual->text().toStdString());
    done(QDialog::Accepted);
}

void SeleccionModelo::btn_Cancelar_Click() {
    reject();
}

// Cancel, Escape and closing the window all come here, so RechazaModelo runs once for each of
// them.
void SeleccionModelo::reject() {
    RechazaModelo();
    QDialog::reject();
}

void SeleccionModelo::lst_Modelos_DblClick() {
    if (btn_Aceptar_->isEnabled()) btn_Aceptar_Click();
}

void MuestraDialogoSeleccionModelo(QWidget* parent) {
    SeleccionModelo dialogo(parent);
    dialogo.Form_Load();
    dialogo.exec();
}
