/*
 * Builds the about box as a fixed 460 by 270 modal dialog. The program picture sits on the left,
 * and beside it a column holds the two-part title, the version, the build date and a read-only
 * description. The OK and system-information buttons sit below a sunken line. The constructor only
 * creates, names and lays out the widgets and wires the buttons. The version and date texts, the
 * centring and the dictionary texts are set by Form_Load, so a caller runs it before exec().
 */
#include "shell/ui/acerca_de.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/definiciones.h"
#include "forms/place_form.h"
#include "forms/ui/place_window.h"
#include "language/ui/pon_textos.h"
#include "shell/acerca_de.h"
#include "shell/ui/dibujos.h"

namespace {

// "QZ_Tarvo" and "32" stand side by side in the same large bold font.
QLabel* EtiquetaTitulo(const QString& nombre, const QString& texto, QWidget* padre) {
    auto* etiqueta = new QLabel(texto, padre);
    etiqueta->setObjectName(nombre);
    QFont letra = etiqueta->font();
    letra.setBold(true);
    // Twice the label's default point size, so a 9-point default becomes 18.
    letra.setPointSize(letra.pointSize() * 2);
    etiqueta->setFont(letra);
    return etiqueta;
}

}  // namespace

Acerca_De::Acerca_De(QWidget* parent)
    : QDialog(parent),
      Picture1_(new QLabel(this)),
      lblTitulo_(EtiquetaTitulo("lblTitulo", "QZ_Tarvo", this)),
      Label1_(EtiquetaTitulo("Label1", "32", this)),
      lblVersion_(new QLabel(this)),
      lblCompDate_(new QLabel(this)),
      txtDescription_(new QPlainTextEdit(this)),
      cmdOK_(new QPushButton("Aceptar", this)),
      cmdSysInfo_(new QPushButton("&Info. del sistema...", this)) {
    setObjectName("Acerca_De");
    setWindowTitle("Acerca de QZ_Tarvo32");
    setModal(true);
    Picture1_->setObjectName("Picture1");
    // The same drawn picture used for the program icon, here at 64 pixels.
    Picture1_->setPixmap(PixmapPrograma(64));
    lblVersion_->setObjectName("lblVersion");
    lblCompDate_->setObjectName("lblCompDate");
    txtDescription_->setObjectName("txtDescription");
    // Read-only, frameless and with an unfilled viewport, so the description reads as text on the
    // dialog's own background rather than as an edit box.
    txtDescription_->setReadOnly(true);
    txtDescription_->setFrameShape(QFrame::NoFrame);
    txtDescription_->viewport()->setAutoFillBackground(false);
    cmdOK_->setObjectName("cmdOK");
    // OK is the default so Enter closes the box; auto-default is off on the other button so
    // focusing it does not take Enter away from OK.
    cmdOK_->setDefault(true);
    cmdSysInfo_->setObjectName("cmdSysInfo");
    cmdSysInfo_->setAutoDefault(false);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
    // The lambda ignores the clicked flag and never closes the dialog, so the about box stays open
    // while the tool starts.
    connect(cmdSysInfo_, &QPushButton::clicked, this, [] { shell::StartSysInfo(); });

    auto* nombre = new QHBoxLayout;
    // No spacing, so "QZ_Tarvo" and "32" read as one word; the stretch keeps them pressed to the
    // left.
    nombre->setSpacing(0);
    nombre->addWidget(lblTitulo_);
    nombre->addWidget(Label1_);
    nombre->addStretch();
    auto* datos = new QVBoxLayout;
    datos->addLayout(nombre);
    datos->addWidget(lblVersion_);
    datos->addWidget(lblCompDate_);
    datos->addSpacing(8);
    // Stretch 1 lets the description take any height left over in the column.
    datos->addWidget(txtDescription_, 1);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->setSpacing(16);
    cuerpo->addWidget(Picture1_, 0, Qt::AlignTop);
    cuerpo->addLayout(datos, 1);

    auto* linea = new QFrame(this);
    linea->setFrameShape(QFrame::HLine);
    linea->setFrameShadow(QFrame::Sunken);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdOK_);
    botones->addWidget(cmdSysInfo_);

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(18, 18, 18, 12);
    columna->addLayout(cuerpo, 1);
    columna->addWidget(linea);
    columna->addLayout(botones);
    // The size is fixed, so the layouts arrange the widgets inside 460 by 270 and never resize the
    // window.
    setFixedSize(460, 270);
}

void Acerca_De::Form_Load() {
    lblCompDate_->setText(shell::kFechaCompilacion);
    // A "v" is prefixed to the stored version, so "1.2" is shown as "v1.2".
    lblVersion_->setText("v" + QString::fromStdString(gVersionPrograma));
    PlaceForm(this, placement::kCentro);
    PonTextosIdioma("ACERCA", this);
}
