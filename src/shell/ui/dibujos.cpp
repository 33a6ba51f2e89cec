#include "shell/ui/dibujos.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <algorithm>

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
    QIcon icono;
    for (int lado : {16, 24, 32, 48, 64, 128}) icono.addPixmap(PixmapPrograma(lado));
    return icono;
}

QPixmap DibujoPortada() {
    constexpr int kAncho = 520;
    constexpr int kAlto = 260;
    QPixmap dibujo(kAncho, kAlto);
    QPainter pintor(&dibujo);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient fondo(0, 0, kAncho, kAlto);
    fondo.setColorAt(0, kAzulOscuro);
    fondo.setColorAt(1, kAzulClaro);
    pintor.fillRect(dibujo.rect(), fondo);

    DibujaRele(pintor, QRectF(kAncho - 160, 45, 125, 170));

    QFont titulo("Sans Serif");
    titulo.setBold(true);
    titulo.setPixelSize(38);
    pintor.setFont(titulo);
    pintor.setPen(Qt::white);
    pintor.drawText(QRectF(36, 70, kAncho - 210, 70), Qt::AlignLeft | Qt::AlignVCenter, kTituloPrograma);

    QFont version("Sans Serif");
    version.setPixelSize(18);
    pintor.setFont(version);
    pintor.setPen(QColor(0xdd, 0xe6, 0xf2));
    pintor.drawText(QRectF(38, 140, kAncho - 230, 30), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("v%1.%2.%3").arg(kVersionMayor).arg(kVersionMenor).arg(kVersionRevision));
    pintor.setPen(QPen(QColor(255, 255, 255, 140), 2));
    pintor.drawLine(QPointF(38, 182), QPointF(kAncho - 220, 182));
    return dibujo;
}

namespace {

// A round badge with a white sign drawn on it by `signo`.
template <typename Signo>
QIcon Insignia(const QColor& color, Signo signo) {
    QIcon icono;
    for (int lado : {16, 24, 32}) {
        QPixmap dibujo(lado, lado);
        dibujo.fill(Qt::transparent);
        QPainter pintor(&dibujo);
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setPen(QPen(color.darker(130), 1));
        pintor.setBrush(color);
        pintor.drawEllipse(QRectF(1, 1, lado - 2, lado - 2));
        signo(pintor, lado);
        icono.addPixmap(dibujo);
    }
    return icono;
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
    for (const auto& [boton, icono] : kIconos)
        if (boton == clave) return estilo->standardIcon(icono);
    return {};
}
