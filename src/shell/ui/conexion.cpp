/*
 * Builds a fixed 400 by 110 wait box: a network icon beside a word-wrapped message, with a title
 * bar that has no system buttons. Form_Load centres it and applies the texts under the CONEXION
 * key.
 */
#include "shell/ui/conexion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

#include "forms/place_form.h"
#include "forms/ui/place_window.h"
#include "language/ui/pon_textos.h"

Conexion::Conexion(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), Label1_(new QLabel(this)) {
    setObjectName("Conexion");
    setWindowTitle(QString::fromUtf8("Conexión"));
    // Modeless, so showing the box does not block the code that shows it.
    setModal(false);
    auto* icono = new QLabel(this);
    icono->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));
    Label1_->setObjectName("Label1");
    Label1_->setText(QString::fromUtf8("Realizando conexión, espere unos segundos ..."));
    Label1_->setWordWrap(true);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(18, 18, 18, 18);
    fila->setSpacing(14);
    fila->addWidget(icono, 0, Qt::AlignTop);
    fila->addWidget(Label1_, 1);
    setFixedSize(400, 110);
}

void Conexion::Form_Load() {
    PlaceForm(this, placement::kCentro);
    PonTextosIdioma("CONEXION", this);
}
