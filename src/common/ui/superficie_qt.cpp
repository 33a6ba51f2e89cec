/*
 * Draws the page through a QPainter scaled so that one painter unit is one twip of the page. Each
 * distinct page font gets one cached FuenteQt the first time it is used: Actual finds or builds
 * the entry for the current font, and Aplica also sets it on the painter when it is not already
 * there. AnchoTexto and AltoTexto measure with metrics of the font alone, while Imprime moves down
 * by the metrics of the font as the painter holds it. Pictures are drawn at 15 twips per image
 * pixel.
 */
#include "common/ui/superficie_qt.h"

#include <QPainter>
#include <QString>
#include <algorithm>

namespace {

constexpr double kTwipsPorPunto = 20;

// "Terminal" is the relay display's fixed-pitch font; everything else is
// drawn in the system's sans-serif face.
QFont HazFuente(const FuentePagina& f) {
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
    // Maps twips to device pixels. For example, the default 11500-twip page shown on a
    // 1150-pixel-wide widget scales x by 0.1.
    pintor_.scale(anchoDispositivo / ancho_, altoDispositivo / alto_);
    pintor_.setRenderHint(QPainter::Antialiasing);
    pintor_.setRenderHint(QPainter::TextAntialiasing);
    // A PDF keeps the display's glyphs exact and small (about 200 bytes
    // each, where JPEG took a kilobyte and blurred their edges).
    pintor_.setRenderHint(QPainter::LosslessImageRendering);
    // A pen 15 twips wide, one screen pixel at natural size, keeps lines as thin as on screen
    // whatever the device.
    pintor_.setPen(QPen(Qt::black, kTwipsPorPixel));
}

std::size_t SuperficieQt::Actual() const {
    // Calls that repeat the same font find it here without a search.
    if (ultima_ < fuentes_.size() && fuentes_[ultima_].pagina == fuente) return ultima_;
    // ultima_ doubles as the loop counter, so a hit is remembered. When nothing matches, the loop
    // leaves ultima_ equal to the old size, which is the index the new entry gets below.
    for (ultima_ = 0; ultima_ < fuentes_.size(); ++ultima_)
        if (fuentes_[ultima_].pagina == fuente) return ultima_;
    const QFont qt = HazFuente(fuente);
    fuentes_.push_back({fuente, qt, QFontMetricsF(qt), std::nullopt, {}});
    return ultima_;
}

const SuperficieQt::FuenteQt& SuperficieQt::Aplica() {
    const std::size_t i = Actual();
    FuenteQt& f = fuentes_[i];
    // aplicada_ starts empty, so the first call always sets the font. The painter-bound metrics
    // are taken once per font, right after it is first set.
    if (aplicada_ != i) {
        pintor_.setFont(f.fuente);
        aplicada_ = i;
        if (!f.medidasPintor) f.medidasPintor = QFontMetricsF(pintor_.font());
    }
    return f;
}

double SuperficieQt::AnchoTexto(const std::string& texto) const {
    FuenteQt& f = fuentes_[Actual()];
    // try_emplace stores a 0.0 placeholder and reports whether the text is new, so each text is
    // shaped only once per font.
    const auto [sitio, nuevo] = f.anchos.try_emplace(texto, 0.0);
    if (nuevo) sitio->second = f.medidas.horizontalAdvance(QString::fromStdString(texto));
    return sitio->second;
}

// Every text reports the line height of the font, whatever its content.
double SuperficieQt::AltoTexto(const std::string&) const {
    return fuentes_[Actual()].medidas.height();
}

void SuperficieQt::Imprime(const std::string& texto) {
    const QFontMetricsF& medidas = *Aplica().medidasPintor;
    // drawText places the baseline at the point, so adding the ascent puts the text's top edge at
    // y.
    if (!texto.empty()) pintor_.drawText(QPointF(x, y + medidas.ascent()), QString::fromStdString(texto));
    x = 0;
    y += medidas.height();
}

void SuperficieQt::Linea(double x1, double y1, double x2, double y2) {
    pintor_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void SuperficieQt::Glifo(double gx, double gy, int n) {
    if (!glifos_) return;
    const QImage glifo = glifos_(n);
    if (glifo.isNull()) return;
    // For example, a glyph of 8 by 16 pixels fills 120 by 240 twips.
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
