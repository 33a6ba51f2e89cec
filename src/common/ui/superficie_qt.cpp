#include "common/ui/superficie_qt.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>

namespace {

constexpr double kTwipsPorPunto = 20;

// "Terminal" is the relay display's fixed-pitch font; everything else is
// drawn in the system's sans-serif face.
QFont FuenteQt(const FuentePagina& f) {
    QFont fuente;
    if (f.nombre == "Terminal") {
        fuente.setFamily("Monospace");
        fuente.setStyleHint(QFont::TypeWriter);
    } else {
        fuente.setFamily("Sans Serif");
        fuente.setStyleHint(QFont::SansSerif);
    }
    // The painter works in twips, so a point is 20 units.
    fuente.setPixelSize(std::max(1, static_cast<int>(f.puntos * kTwipsPorPunto + 0.5)));
    fuente.setBold(f.negrita);
    fuente.setItalic(f.cursiva);
    fuente.setUnderline(f.subrayada);
    return fuente;
}

}  // namespace

SuperficieQt::SuperficieQt(QPainter& pintor, double anchoDispositivo, double altoDispositivo, double ancho,
                           double alto)
    : pintor_(pintor), ancho_(ancho), alto_(alto) {
    pintor_.scale(anchoDispositivo / ancho_, altoDispositivo / alto_);
    pintor_.setRenderHint(QPainter::Antialiasing);
    pintor_.setRenderHint(QPainter::TextAntialiasing);
}

void SuperficieQt::Aplica() const {
    pintor_.setFont(FuenteQt(fuente));
    pintor_.setPen(QPen(Qt::black, kTwipsPorPixel));
}

double SuperficieQt::AnchoTexto(const std::string& texto) const {
    return QFontMetricsF(FuenteQt(fuente)).horizontalAdvance(QString::fromStdString(texto));
}

double SuperficieQt::AltoTexto(const std::string&) const {
    return QFontMetricsF(FuenteQt(fuente)).height();
}

void SuperficieQt::Imprime(const std::string& texto) {
    Aplica();
    const QFontMetricsF medidas(pintor_.font());
    if (!texto.empty()) pintor_.drawText(QPointF(x, y + medidas.ascent()), QString::fromStdString(texto));
    x = 0;
    y += medidas.height();
}

void SuperficieQt::Linea(double x1, double y1, double x2, double y2) {
    Aplica();
    pintor_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void SuperficieQt::Glifo(double gx, double gy, int n) {
    if (!glifos_) return;
    const QImage glifo = glifos_(n);
    if (glifo.isNull()) return;
    pintor_.drawImage(QRectF(gx, gy, glifo.width() * kTwipsPorPixel, glifo.height() * kTwipsPorPixel), glifo);
}

void SuperficieQt::Logo(double lx, double ly) {
    if (logo_.isNull()) return;
    pintor_.drawImage(QRectF(lx, ly, logo_.width() * kTwipsPorPixel, logo_.height() * kTwipsPorPixel), logo_);
}

void SuperficieQt::Limpia() {
    pintor_.fillRect(QRectF(0, 0, ancho_, alto_), Qt::white);
    x = y = 0;
}
