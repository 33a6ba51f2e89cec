#include "shell/ui/dibujos.h"

#include <QApplication>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyle>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "common/definiciones.h"

namespace {

const QColor kAzulOscuro(0x1d, 0x3a, 0x5f);
const QColor kAzulClaro(0x4f, 0x86, 0xc6);
const QColor kPanel(0xe8, 0xec, 0xf1);

// A relay front panel: a grey case, a small display and a row of LEDs.
void DibujaRele(QPainter& pintor, const QRectF& caja) {
    pintor.setPen(QPen(QColor(0x55, 0x5b, 0x63), 2));
    pintor.setBrush(kPanel);
    pintor.drawRoundedRect(caja, 8, 8);

    const QRectF pantalla(caja.left() + caja.width() * 0.12, caja.top() + caja.height() * 0.10,
                          caja.width() * 0.76, caja.height() * 0.34);
    pintor.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
    pintor.setBrush(QColor(0x9c, 0xc2, 0x8f));
    pintor.drawRect(pantalla);
    pintor.setPen(QPen(QColor(0x2d, 0x44, 0x2a), 1.5));
    for (int linea = 1; linea <= 3; ++linea) {
        const double y = pantalla.top() + pantalla.height() * linea / 4.0;
        pintor.drawLine(QPointF(pantalla.left() + 8, y), QPointF(pantalla.right() - 8 - linea * 10, y));
    }

    const QColor leds[] = {QColor(0x2e, 0xa0, 0x43), QColor(0xd9, 0x3b, 0x2b), QColor(0xe8, 0xa3, 0x17),
                           QColor(0x2e, 0xa0, 0x43)};
    const double radio = caja.width() * 0.045;
    for (int i = 0; i < 4; ++i) {
        const QPointF centro(caja.left() + caja.width() * (0.2 + 0.2 * i), caja.top() + caja.height() * 0.58);
        pintor.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        pintor.setBrush(leds[i]);
        pintor.drawEllipse(centro, radio, radio);
    }
    pintor.setBrush(QColor(0xb8, 0xc0, 0xca));
    for (int i = 0; i < 3; ++i) {
        const QRectF tecla(caja.left() + caja.width() * (0.17 + 0.24 * i), caja.top() + caja.height() * 0.72,
                           caja.width() * 0.18, caja.height() * 0.14);
        pintor.drawRoundedRect(tecla, 3, 3);
    }
}

// An icon whose pictures are made when something first asks for them.
// Drawing the program's pictures needs fonts at several sizes and the style's
// pictures are read from image files: none of that is needed to build and
// show the main window, only to paint a toolbar button or a window's title.
// Drawn pictures are made one size at a time: a request is answered with the
// picture the whole set would have given (the smallest size at least as
// large, else the largest), so every request gets the same picture as when
// all sizes are drawn at once.
class IconoDiferido : public QIconEngine {
public:
    // Pictures drawn by `dibuja` at the sides given.
    IconoDiferido(std::vector<int> lados, std::function<QPixmap(int)> dibuja)
        : lados_(std::move(lados)), pendientes_(lados_), dibuja_(std::move(dibuja)) {
        std::sort(lados_.begin(), lados_.end());
    }
    // An icon made whole by `crea`.
    explicit IconoDiferido(std::function<QIcon()> crea) : crea_(std::move(crea)) {}

    void paint(QPainter* pintor, const QRect& caja, QIcon::Mode modo, QIcon::State estado) override {
        const qreal escala = pintor->device() ? pintor->device()->devicePixelRatio() : qApp->devicePixelRatio();
        icono(caja.size() * escala).paint(pintor, caja, Qt::AlignCenter, modo, estado);
    }
    // The sizes asked here are in device pixels already.
    QPixmap pixmap(const QSize& tamano, QIcon::Mode modo, QIcon::State estado) override {
        return icono(tamano).pixmap(tamano, 1.0, modo, estado);
    }
    QPixmap scaledPixmap(const QSize& tamano, QIcon::Mode modo, QIcon::State estado, qreal) override {
        return pixmap(tamano, modo, estado);
    }
    QSize actualSize(const QSize& tamano, QIcon::Mode modo, QIcon::State estado) override {
        return pixmap(tamano, modo, estado).size();
    }
    QList<QSize> availableSizes(QIcon::Mode modo, QIcon::State estado) override {
        return entero().availableSizes(modo, estado);
    }
    void addPixmap(const QPixmap& dibujo, QIcon::Mode modo, QIcon::State estado) override {
        entero().addPixmap(dibujo, modo, estado);
    }
    void addFile(const QString& fichero, const QSize& tamano, QIcon::Mode modo, QIcon::State estado) override {
        entero().addFile(fichero, tamano, modo, estado);
    }
    // Asked while the window is built, so answered without making the icon:
    // the program's drawings and the style's standard pictures are never empty.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("IconoDiferido"); }
    QIconEngine* clone() const override { return new IconoDiferido(*this); }

private:
    // The icon, holding at least the picture a request of this size gets.
    QIcon& icono(const QSize& pedido) {
        if (crea_ || lados_.empty()) return entero();
        const auto mayor = std::find_if(lados_.begin(), lados_.end(), [&](int lado) {
            return lado * lado >= pedido.width() * pedido.height();
        });
        dibuja(mayor != lados_.end() ? *mayor : lados_.back());
        return icono_;
    }
    // The icon with every picture.
    QIcon& entero() {
        if (crea_) {
            icono_ = crea_();
            crea_ = nullptr;
        }
        for (int lado : std::vector<int>(pendientes_)) dibuja(lado);
        return icono_;
    }
    void dibuja(int lado) {
        const auto pendiente = std::find(pendientes_.begin(), pendientes_.end(), lado);
        if (pendiente == pendientes_.end()) return;
        pendientes_.erase(pendiente);
        icono_.addPixmap(dibuja_(lado));
    }

    std::vector<int> lados_;
    std::vector<int> pendientes_;
    std::function<QPixmap(int)> dibuja_;
    std::function<QIcon()> crea_;
    QIcon icono_;
};

}  // namespace

QPixmap PixmapPrograma(int lado) {
    QPixmap dibujo(lado, lado);
    dibujo.fill(Qt::transparent);
    QPainter pintor(&dibujo);
    pintor.setRenderHint(QPainter::Antialiasing);
    QLinearGradient degradado(0, 0, 0, lado);
    degradado.setColorAt(0, kAzulClaro);
    degradado.setColorAt(1, kAzulOscuro);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(degradado);
    pintor.drawRoundedRect(QRectF(0.5, 0.5, lado - 1, lado - 1), lado * 0.18, lado * 0.18);
    QFont letra("Sans Serif");
    letra.setBold(true);
    letra.setPixelSize(static_cast<int>(lado * 0.42));
    pintor.setFont(letra);
    pintor.setPen(Qt::white);
    pintor.drawText(QRectF(0, 0, lado, lado), Qt::AlignCenter, "QZ");
    return dibujo;
}

QIcon IconoPrograma() {
    return QIcon(new IconoDiferido({16, 24, 32, 48, 64, 128}, PixmapPrograma));
}

QSize TamanoPortada() {
    return {520, 260};
}

QPixmap DibujoPortada() {
    const int ancho = TamanoPortada().width();
    const int alto = TamanoPortada().height();
    QPixmap dibujo(ancho, alto);
    QPainter pintor(&dibujo);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient fondo(0, 0, ancho, alto);
    fondo.setColorAt(0, kAzulOscuro);
    fondo.setColorAt(1, kAzulClaro);
    pintor.fillRect(dibujo.rect(), fondo);

    DibujaRele(pintor, QRectF(ancho - 160, 45, 125, 170));

    QFont titulo("Sans Serif");
    titulo.setBold(true);
    titulo.setPixelSize(38);
    pintor.setFont(titulo);
    pintor.setPen(Qt::white);
    pintor.drawText(QRectF(36, 70, ancho - 210, 70), Qt::AlignLeft | Qt::AlignVCenter, kTituloPrograma);

    QFont version("Sans Serif");
    version.setPixelSize(18);
    pintor.setFont(version);
    pintor.setPen(QColor(0xdd, 0xe6, 0xf2));
    pintor.drawText(QRectF(38, 140, ancho - 230, 30), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("v%1.%2.%3").arg(kVersionMayor).arg(kVersionMenor).arg(kVersionRevision));
    pintor.setPen(QPen(QColor(255, 255, 255, 140), 2));
    pintor.drawLine(QPointF(38, 182), QPointF(ancho - 220, 182));
    return dibujo;
}

namespace {

// A round badge with a white sign drawn on it by `signo`.
template <typename Signo>
QIcon Insignia(const QColor& color, Signo signo) {
    return QIcon(new IconoDiferido({16, 24, 32}, [color, signo](int lado) {
        QPixmap dibujo(lado, lado);
        dibujo.fill(Qt::transparent);
        QPainter pintor(&dibujo);
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setPen(QPen(color.darker(130), 1));
        pintor.setBrush(color);
        pintor.drawEllipse(QRectF(1, 1, lado - 2, lado - 2));
        signo(pintor, lado);
        return dibujo;
    }));
}

QIcon IconoAyuda() {
    return Insignia(QColor(0x2f, 0x6f, 0xc0), [](QPainter& pintor, int lado) {
        QFont letra("Sans Serif");
        letra.setBold(true);
        letra.setPixelSize(lado * 2 / 3);
        pintor.setFont(letra);
        pintor.setPen(Qt::white);
        pintor.drawText(QRectF(0, 0, lado, lado), Qt::AlignCenter, "?");
    });
}

// The usual power sign: an open ring with a bar through its gap.
QIcon IconoSalir() {
    return Insignia(QColor(0xb8, 0x32, 0x2a), [](QPainter& pintor, int lado) {
        const double c = lado / 2.0;
        const double r = lado * 0.24;
        pintor.setPen(QPen(Qt::white, std::max(1.5, lado / 11.0), Qt::SolidLine, Qt::RoundCap));
        pintor.setBrush(Qt::NoBrush);
        pintor.drawArc(QRectF(c - r, c - r + lado * 0.04, 2 * r, 2 * r), 120 * 16, 300 * 16);
        pintor.drawLine(QPointF(c, c - r - lado * 0.06), QPointF(c, c));
    });
}

}  // namespace

QIcon IconoBoton(const QString& clave, const QStyle* estilo) {
    if (clave == "btnAyuda") return IconoAyuda();
    if (clave == "btnSalir") return IconoSalir();
    static const QList<QPair<QString, QStyle::StandardPixmap>> kIconos = {
        {"btnNuevo", QStyle::SP_FileIcon},           {"btnAbrir", QStyle::SP_DialogOpenButton},
        {"btnGuardar", QStyle::SP_DialogSaveButton}, {"btnReleOnOff", QStyle::SP_DriveNetIcon},
        {"btnEnviarAjustes", QStyle::SP_ArrowUp},    {"btnRecibirAjustes", QStyle::SP_ArrowDown},
    };
    for (const auto& [boton, icono] : kIconos) {
        if (boton != clave) continue;
        // The style may be replaced before the picture is first painted.
        return QIcon(new IconoDiferido([estilo = QPointer<const QStyle>(estilo), icono = icono] {
            return (estilo ? estilo.data() : QApplication::style())->standardIcon(icono);
        }));
    }
    return {};
}
