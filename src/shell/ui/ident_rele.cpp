/*
 * Asks for the relay's number and password in a modal dialog and keeps them in gNumeroRele and
 * gClaveRele. Form_Load centres the dialog, applies the IDRELE texts and pre-fills both boxes from
 * those globals. OK passes the raw texts to CompruebaIdentificacion. If it fails, an error message
 * is shown and the dialog stays open; if it succeeds, both parsed values are stored and the dialog
 * is accepted. Cancel and a plain Escape set gClaveRele to -1 and reject, leaving gNumeroRele as
 * it was.
 */
#include "shell/ui/ident_rele.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "forms/place_form.h"
#include "forms/ui/place_window.h"
#include "language/ui/pon_textos.h"
#include "platform/ui.h"
#include "shell/modo_trabajo.h"

namespace {

// Dictionary keys of the invalid-identification message and its title.
constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoIdentificacionNoValida = 765;

// Maximum lengths typed into the boxes: 3 characters for the number, 5 for the password. The
// contents themselves are judged by CompruebaIdentificacion.
constexpr int kCifrasNumero = 3;
constexpr int kCifrasClave = 5;

QLineEdit* CajaTexto(const QString& nombre, int longitud, QWidget* padre) {
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(nombre);
    caja->setMaxLength(longitud);
    return caja;
}

}  // namespace

IdentRele::IdentRele(QWidget* parent)
    : QDialog(parent),
      Label1_(new QLabel(QString::fromUtf8("Número:"), this)),
      Label2_(new QLabel(QString::fromUtf8("Contraseña:"), this)),
      numrele_(CajaTexto("numrele", kCifrasNumero, this)),
      passrele_(CajaTexto("passrele", kCifrasClave, this)),
      cmdOK_(new QPushButton("Aceptar", this)),
      cmdCancel_(new QPushButton("Cancelar", this)) {
    setObjectName("IdentRele");
    setWindowTitle(QString::fromUtf8("Identificación del relé"));
    setModal(true);
    Label1_->setObjectName("Label1");
    Label2_->setObjectName("Label2");
    Label1_->setBuddy(numrele_);
    Label2_->setBuddy(passrele_);
    // Masked, one "*" a character; the box also refuses copying its text out.
    passrele_->setEchoMode(QLineEdit::Password);
    passrele_->setStyleSheet("lineedit-password-character: 42");
    cmdOK_->setObjectName("cmdOK");
    cmdCancel_->setObjectName("cmdCancel");
    // Enter anywhere in the dialog, the text boxes included, is OK.
    cmdOK_->setDefault(true);
    cmdCancel_->setAutoDefault(false);
    connect(cmdOK_, &QPushButton::clicked, this, &IdentRele::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &IdentRele::cmdCancel_Click);

    auto* campos = new QGridLayout;
    campos->addWidget(Label1_, 0, 0);
    campos->addWidget(numrele_, 0, 1);
    campos->addWidget(Label2_, 1, 0);
    campos->addWidget(passrele_, 1, 1);
    campos->setColumnStretch(1, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdOK_);
    botones->addWidget(cmdCancel_);
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(16, 16, 16, 12);
    todo->setSpacing(14);
    todo->addLayout(campos);
    todo->addLayout(botones);
    // At least 300 pixels wide, wider if the laid-out texts need it, then fixed.
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

void IdentRele::Form_Load() {
    PlaceForm(this, placement::kCentro);
    PonTextosIdioma("IDRELE", this);
    // A number or password of 0 is accepted but not offered again.
    numrele_->setText(gNumeroRele > 0 ? QString::number(gNumeroRele) : QString());
    passrele_->setText(gClaveRele > 0 ? QString::number(gClaveRele) : QString());
    numrele_->setFocus();
}

void IdentRele::cmdOK_Click() {
    // Outputs of CompruebaIdentificacion, copied into the globals only when it returns true.
    int numero = 0;
    long long clave = 0;
    if (!CompruebaIdentificacion(numrele_->text().toStdString(), passrele_->text().toStdString(), numero,
                                 clave)) {
        // The dialog stays open with the typed texts kept, so the user can correct them.
        ui::message(gDiccionario.Texto(kTextoIdentificacionNoValida), ui::Buttons::Ok, ui::Icon::Critical,
                    gDiccionario.Texto(kTextoTitulo));
        return;
    }
    gNumeroRele = numero;
    gClaveRele = clave;
    accept();
}

void IdentRele::cmdCancel_Click() {
    // Only the password global is changed on cancel; gNumeroRele keeps its value.
    gClaveRele = -1;
    reject();
}

void IdentRele::keyPressEvent(QKeyEvent* event) {
    // A plain Escape is routed through cmdCancel_Click so that it also sets gClaveRele. QDialog's
    // own Escape handling would reject without touching it. Other keys, and Escape with modifiers,
    // get the default handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
