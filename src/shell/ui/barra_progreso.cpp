/*
 * Draws the transfer progress window as two BarraPorcentaje bars under dictionary labels, in a
 * fixed 380 by 150 modeless dialog whose title bar has no system buttons. Each bar paints its
 * stored percentage as a filled part with the number written across it. PerCntTot and PerCntCur
 * check the value with common::PercentageInRange and beep on a bad one; otherwise they store it in
 * their bar, which repaints later through update(). Only PerCntTot calls show(), so Form_Load, by
 * zeroing both bars, also makes the window visible.
 */
#include "shell/ui/barra_progreso.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/comm_windows.h"
#include "common/diccionario.h"
#include "platform/ui.h"

namespace {

// Dictionary keys of the labels above the total bar and the current bar.
constexpr std::int16_t kTextoTotal = 2900;
constexpr std::int16_t kTextoActual = 2901;

const QColor kRelleno(0x2f, 0x5f, 0x9e);

}  // namespace

BarraPorcentaje::BarraPorcentaje(const QString& nombre, QWidget* parent) : QWidget(parent) {
    setObjectName(nombre);
    setMinimumHeight(22);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BarraPorcentaje::Dibuja(std::int16_t porcentaje) {
    // Only stores the value and schedules a repaint; no range check is done here.
    porcentaje_ = porcentaje;
    update();
}

void BarraPorcentaje::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    // One pixel in from the right and bottom edges, so the border drawn last with drawRect falls
    // inside the widget.
    const QRect caja = rect().adjusted(0, 0, -1, -1);
    pintor.fillRect(caja, Qt::white);

    // The bar's own scale is 100 wide and 10 high; the text starts a
    // fifteenth of the width left of the middle, one unit down.
    const double unidadX = width() / 100.0;
    const double unidadY = height() / 10.0;
    // On a 300 by 22 bar, unidadX is 3 and unidadY is 2.2. The text then starts at 3 × (50 − 6.67)
    // ≈ 130 and its box runs from y 2.2 down to 22.
    const QRectF zonaTexto(unidadX * (50.0 - 100.0 / 15.0), unidadY, width(), height() - unidadY);
    const QString texto = QString::number(porcentaje_) + "%";
    // At 40% on that 300-wide bar the fill is 120 pixels wide.
    const QRectF lleno(0, 0, unidadX * porcentaje_, height());

    pintor.setPen(Qt::black);
    pintor.drawText(zonaTexto, Qt::AlignLeft | Qt::AlignVCenter, texto);
    pintor.fillRect(lleno, kRelleno);
    // Over the filled part the text is written again in white, so it stays
    // readable wherever the bar reaches.
    pintor.save();
    pintor.setClipRect(lleno);
    pintor.setPen(Qt::white);
    pintor.drawText(zonaTexto, Qt::AlignLeft | Qt::AlignVCenter, texto);
    // Restoring drops the clip, so the grey border below is drawn all the way round.
    pintor.restore();

    pintor.setPen(QColor(0x80, 0x80, 0x80));
    pintor.drawRect(caja);
}

BarraProgreso::BarraProgreso(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Label1_(new QLabel(this)),
      Label2_(new QLabel(this)),
      Picture1_(new BarraPorcentaje("Picture1", this)),
      Picture2_(new BarraPorcentaje("Picture2", this)) {
    setObjectName("BarraProgreso");
    setWindowTitle("Progresando...");
    setModal(false);
    Label1_->setObjectName("Label1");
    Label2_->setObjectName("Label2");
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(Label1_);
    columna->addWidget(Picture1_);
    columna->addSpacing(8);
    columna->addWidget(Label2_);
    columna->addWidget(Picture2_);
    setFixedSize(380, 150);
}

void BarraProgreso::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // A window may be enabled on its own even when its owner is not.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) setEnabled(true);
}

void BarraProgreso::Form_Load() {
    Label1_->setText(QString::fromStdString(gDiccionario.Texto(kTextoTotal)));
    Label2_->setText(QString::fromStdString(gDiccionario.Texto(kTextoActual)));
    PerCntTot(0);
    PerCntCur(0);
}

void BarraProgreso::PerCntTot(std::int16_t porcentaje) {
    // An out-of-range value beeps and returns before drawing or showing, so the bar keeps its
    // previous value.
    if (!common::PercentageInRange(porcentaje)) {
        ui::current().beep();
        return;
    }
    Picture1_->Dibuja(porcentaje);
    show();
}

void BarraProgreso::PerCntCur(std::int16_t porcentaje) {
    if (!common::PercentageInRange(porcentaje)) {
        ui::current().beep();
        return;
    }
    Picture2_->Dibuja(porcentaje);
}
