#include "shell/ui/portada.h"

#include <QLabel>
#include <QResizeEvent>

#include "language/ui/pon_textos.h"
#include "shell/ui/dibujos.h"

namespace {

// The cover picture, drawn the first time it is painted: it needs two fonts
// and a large gradient of its own, none of which the window needs to open.
class DibujoAlPintarlo : public QLabel {
public:
    explicit DibujoAlPintarlo(QWidget* parent) : QLabel(parent) { resize(TamanoPortada()); }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (pixmap().isNull()) setPixmap(DibujoPortada());
        QLabel::paintEvent(event);
    }
};

}  // namespace

Portada::Portada(QWidget* parent) : FormularioHijo("portada", parent), frm_(new DibujoAlPintarlo(this)) {
    frm_->setObjectName("frm");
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
