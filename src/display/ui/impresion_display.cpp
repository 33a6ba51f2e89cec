/*
 * Prints the display sheet: ImprimeDisplay first asks the graphic number through NumeroDeGrafico,
 * then sets up an A4, high-resolution, full-page printer and hands it to the installed dialog or
 * to Qt's own. Only after a printer is chosen does an EstadoImprimiendo take the busy pointer and
 * status text, held until the call returns. The saved screens are loaded before painting begins,
 * and each copy's sheet is drawn through a fresh SuperficieQt fed with the glyph sheet and the
 * logo. Cancellation and failures end in a message box through Aviso; closing the number dialog
 * ends silently.
 */
#include "display/ui/impresion_display.h"

#include <QPainter>
#include <algorithm>
#include <QPrintDialog>
#include <QPrinter>

#include "common/diccionario.h"
#include "common/mensajes_estado.h"
#include "common/ui/superficie_qt.h"
#include "display/impresion_grafico.h"
#include "display/ui/hoja_glifos.h"
#include "display/ui/numero_grafico.h"
#include "platform/ui.h"

namespace {

// Dictionary texts.
constexpr std::int16_t kTextoListo = 70;
constexpr std::int16_t kTextoImprimiendo = 107;
constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoCancelada = 3592;
constexpr std::int16_t kTextoFallo = 3593;  // the reason

// Function-local static holding what InstalaDialogoImpresora put in for every later print; while
// it is empty, ImprimeDisplay falls back to DialogoQt.
DialogoImpresora& Dialogo() {
    static DialogoImpresora dialogo;
    return dialogo;
}

// The printer, file and copies chosen in Qt's dialog are written into `impresora`, which is why it
// is taken by reference and read again after the call.
bool DialogoQt(QPrinter& impresora, QWidget* padre) {
    QPrintDialog dialogo(&impresora, padre);
    // One sheet: no page range, no selection; the copies are asked.
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialogo.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialogo.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialogo.exec() == QDialog::Accepted;
}

// Resets the pointer first, because the box can appear while EstadoImprimiendo still holds the
// busy arrow; `motivo` goes into the dictionary text, as the printer or file name for kTextoFallo.
void Aviso(std::int16_t texto, ui::Icon icono, const std::string& motivo = {}) {
    ui::current().setPointer(ui::Pointer::Default);
    ui::message(gDiccionario.Texto(texto, motivo), ui::Buttons::Ok, icono, gDiccionario.Texto(kTextoTitulo));
}

// Pointer and status text back as they were before the print, on every way out.
class EstadoImprimiendo {
public:
    EstadoImprimiendo() {
        ui::current().setPointer(ui::Pointer::Arrow);
        MensajeEstado(gDiccionario.Texto(kTextoImprimiendo), true);
    }
    ~EstadoImprimiendo() {
        ui::current().setPointer(ui::Pointer::Default);
        MensajeEstado(gDiccionario.Texto(kTextoListo), false);
    }
    EstadoImprimiendo(const EstadoImprimiendo&) = delete;
    EstadoImprimiendo& operator=(const EstadoImprimiendo&) = delete;
};

}  // namespace

void InstalaDialogoImpresora(DialogoImpresora dialogo) {
    Dialogo() = std::move(dialogo);
}

QImage LogoImpresion() {
    QImage logo(48, 48, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 51, 102));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, 44, 44), 8, 8);
    p.setPen(Qt::white);
    QFont letra("Sans Serif");
    letra.setBold(true);
    letra.setPixelSize(20);
    p.setFont(letra);
    p.drawText(QRectF(2, 2, 44, 44), Qt::AlignCenter, "QZ");
    return logo;
}

bool ImprimeDisplay(QWidget* padre) {
    std::string numero;
    if (!NumeroDeGrafico::NumeroGrafico(numero, padre)) return false;

    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPageSize(QPageSize(QPageSize::A4));
    impresora.setFullPage(true);
    const bool elegida = Dialogo() ? Dialogo()(impresora, padre) : DialogoQt(impresora, padre);
    if (!elegida) {
        Aviso(kTextoCancelada, ui::Icon::Information);
        return false;
    }

    // Built only after the dialogs, so a cancellation leaves pointer and status alone; from here
    // every return, failure or not, restores them in the destructor.
    const EstadoImprimiendo estado;
    // Everything the sheet shows is read before the painter starts: a
    // message while a page is painted would run the event loop under it.
    GraficoLeido grafico;
    // On false this function returns without a message of its own.
    if (!CargaPantallasGuardadas(grafico)) return false;
    // A printer that cannot make copies itself gets the sheet once per copy.
    const int copias = std::max(1, impresora.copyCount());
    const int hojas = impresora.supportsMultipleCopies() ? 1 : copias;
    QPainter pintor;
    if (!pintor.begin(&impresora)) {
        const QString destino = impresora.outputFileName().isEmpty() ? impresora.printerName()
                                                                      : impresora.outputFileName();
        Aviso(kTextoFallo, ui::Icon::Critical, destino.toStdString());
        return false;
    }
    // Page rectangle in device pixels at the printer's resolution, the size each sheet's surface
    // scales to.
    const QRectF pagina = impresora.pageLayout().fullRectPixels(impresora.resolution());
    bool dibujada = true;
    for (int h = 0; h < hojas; ++h) {
        if (h > 0 && !impresora.newPage()) {
            dibujada = false;
            break;
        }
        pintor.save();  // each sheet scales the painter afresh
        SuperficieQt superficie(pintor, pagina.width(), pagina.height());
        superficie.PonGlifos([](int n) { return Glifo(n); });
        superficie.PonLogo(LogoImpresion());
        ImprimeHojaGrafico(superficie, numero, grafico);
        pintor.restore();
    }
    // end() runs first so the painter is closed even after a failed newPage; either failure gives
    // one message naming the printer.
    if (!pintor.end() || !dibujada) {
        Aviso(kTextoFallo, ui::Icon::Critical, impresora.printerName().toStdString());
        return false;
    }
    return true;
}
