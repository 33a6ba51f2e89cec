/*
 * Builds the communication error box as a fixed 420 by 170 modal dialog. A critical-message icon
 * sits beside a centred, word-wrapped Label1, with a single centred Aceptar button that accepts
 * the dialog. No message is set here. Form_Load centres the box and applies the texts under the
 * ERRCOM key.
 */
#include "shell/ui/comm_error.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "forms/place_form.h"
#include "forms/ui/place_window.h"
#include "language/ui/pon_textos.h"

CommError::CommError(QWidget* parent)
    : QDialog(parent), Label1_(new QLabel(this)), cmdAccept_(new QPushButton("Aceptar", this)) {
    setObjectName("CommError");
    setWindowTitle("Error de Comunicacion");
    setModal(true);
    auto* icono = new QLabel(this);
    // The style's standard critical icon, taken as a 32-pixel picture.
    icono->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    Label1_->setObjectName("Label1");
    Label1_->setAlignment(Qt::AlignCenter);
    Label1_->setWordWrap(true);
    cmdAccept_->setObjectName("cmdAccept");
    cmdAccept_->setDefault(true);
    connect(cmdAccept_, &QPushButton::clicked, this, &QDialog::accept);

    auto* mensaje = new QHBoxLayout;
    mensaje->addWidget(icono, 0, Qt::AlignTop);
    mensaje->addWidget(Label1_, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAccept_);
    // Stretches on both sides centre the single button.
    botones->addStretch();
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(16, 16, 16, 12);
    columna->addLayout(mensaje, 1);
    columna->addLayout(botones);
    setFixedSize(420, 170);
}

void CommError::Form_Load() {
    PlaceForm(this, placement::kCentro);
    PonTextosIdioma("ERRCOM", this);
}
