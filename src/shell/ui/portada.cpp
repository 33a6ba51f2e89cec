#include "shell/ui/portada.h"

#include <QLabel>
#include <QResizeEvent>

#include "language/ui/pon_textos.h"
#include "shell/ui/dibujos.h"

Portada::Portada(QWidget* parent) : FormularioHijo("portada", parent), frm_(new QLabel(this)) {
    frm_->setObjectName("frm");
    frm_->setPixmap(DibujoPortada());
    frm_->resize(frm_->sizeHint());
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, QColor(0xd6, 0xdc, 0xe4));
    setPalette(fondo);
}

void Portada::Form_Load() {
    PonTextosIdioma("portada", this);
}

void Portada::resizeEvent(QResizeEvent* event) {
    FormularioHijo::resizeEvent(event);
    Form_Resize();
}

void Portada::Form_Resize() {
    frm_->move((width() - frm_->width()) / 2, (height() - frm_->height()) / 2);
}
