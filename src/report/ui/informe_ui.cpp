/*
 * Shows the report's pages one at a time in a Qt window, pages through them, prints them and
 * deletes the report file on unload. InformeUi builds a button bar and a scroll area holding a
 * fixed-size PaginaInformeWidget, and both read the same PaginasInforme member, paginas_. Loading
 * and every button end in MuestraEstado, which refreshes the buttons, the page label and the
 * scroll position, then repaints. Form_Load builds the report with Informe::CargaReport before it
 * opens gFicheroInforme. Printing hands PaginasInforme a HojasQt, which gives one drawing surface
 * per sheet, while a SinOrdenes keeps the windows disabled.
 */
#include "report/ui/informe_ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/grupos_const.h"
#include "common/main_window.h"
#include "common/mensajes_estado.h"
#include "common/ui/superficie_qt.h"
#include "display/ui/hoja_glifos.h"
#include "platform/ui.h"
#include "report/informe.h"

namespace {

constexpr std::int16_t kTextoListo = 70;
constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoErrorBaseDatos = 529;
constexpr std::int16_t kTextoVentana = 3620;
constexpr std::int16_t kTextoImprimir = 3622;
constexpr std::int16_t kTextoSalir = 3623;
constexpr std::int16_t kTextoAnterior = 3624;
constexpr std::int16_t kTextoSiguiente = 3625;
// The page, twips.
constexpr double kAnchoPagina = 11500;
constexpr double kAltoPagina = 16000;

QString DeTexto(const std::string& texto) {
    // The length is passed, so the bytes are read as UTF-8 without relying on a terminator.
    return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}

// The sheets of one print job: the painter starts on the first sheet, each
// later one is a new page of the same job.
class HojasQt : public HojasImpresion {
public:
    explicit HojasQt(QPrinter& impresora) : impresora_(impresora) {}
    ~HojasQt() override {
        // Ends the painter only if a sheet was begun, which closes the print job.
        if (pintor_.isActive()) pintor_.end();
    }

    // The first call starts the painter on the printer; each later call asks for a new page.
    // Either failure throws, and ImprimeEn's catch ends the printing.
    SuperficiePagina& NuevaHoja() override {
        if (!pintor_.isActive()) {
            if (!pintor_.begin(&impresora_)) throw std::runtime_error("the printer cannot be used");
        } else if (!impresora_.newPage()) {
            throw std::runtime_error("the printer refused a new page");
        }
        // Clears any transform left from the previous sheet.
        pintor_.resetTransform();
        // The whole page, in its proportions, on the printable area.
        const QRectF area = impresora_.pageLayout().paintRectPixels(impresora_.resolution());
        // The smaller ratio keeps the page's proportions. For a 4800 x 6400 pixel area the ratios
        // are about 0.417 and 0.4, so the scale is 0.4 and the page drawn is 4600 x 6400.
        const double escala = std::min(area.width() / kAnchoPagina, area.height() / kAltoPagina);
        // Each sheet replaces the previous surface, so a returned reference holds only until the
        // next call.
        superficie_ = std::make_unique<SuperficieQt>(pintor_, kAnchoPagina * escala, kAltoPagina * escala);
        superficie_->PonGlifos(Glifo);
        return *superficie_;
    }

private:
    QPrinter& impresora_;
    QPainter pintor_;
    std::unique_ptr<SuperficieQt> superficie_;
};

// The main window and the report take no command while it lives.
class SinOrdenes {
public:
    explicit SinOrdenes(QWidget& informe) : informe_(informe) {
        // Disables the windows in the constructor and restores them in reverse order in the
        // destructor; copying is deleted, so the windows are restored only once.
        common::mainWindow().setWindowEnabled(false);
        informe_.setEnabled(false);
    }
    ~SinOrdenes() {
        informe_.setEnabled(true);
        common::mainWindow().setWindowEnabled(true);
    }
    SinOrdenes(const SinOrdenes&) = delete;
    SinOrdenes& operator=(const SinOrdenes&) = delete;

private:
    QWidget& informe_;
};

}  // namespace

PaginaInformeWidget::PaginaInformeWidget(PaginasInforme& paginas, QWidget* parent)
    : QWidget(parent), paginas_(paginas) {
    setObjectName("pag(1)");
    // A fixed size makes the scroll area scroll rather than shrink the page.
    setFixedSize(sizeHint());
}

QSize PaginaInformeWidget::sizeHint() const {
    // The page's twips converted to pixels at the surface's rate.
    return QSize(static_cast<int>(kAnchoPagina / SuperficieQt::kTwipsPorPixel),
                 static_cast<int>(kAltoPagina / SuperficieQt::kTwipsPorPixel));
}

void PaginaInformeWidget::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    // This surface maps the page's twips onto the widget's own size.
    SuperficieQt superficie(pintor, width(), height(), kAnchoPagina, kAltoPagina);
    superficie.PonGlifos(Glifo);
    if (paginas_.HayPaginas())
        paginas_.Dibuja(superficie);
    else
        superficie.Limpia();
}

InformeUi::InformeUi(QWidget* parent) : FormularioHijo("Informe", parent) {
    // The window has no key of form texts: its caption and buttons take
    // texts of their own from the dictionary.
    setWindowTitle(DeTexto(gDiccionario.Texto(kTextoVentana)));
    setAutoFillBackground(true);
    QPalette gris = palette();
    gris.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(gris);

    auto* barra = new QWidget(this);
    barra->setObjectName("pnl_ButtonBar");
    auto* botones = new QHBoxLayout(barra);
    // Each button takes its tooltip from the dictionary, uses the tooltip as its accessible name
    // and calls the given member when clicked.
    const auto boton = [&](const char* nombre, const QString& texto, std::int16_t ayuda,
                           void (InformeUi::*accion)()) {
        auto* b = new QPushButton(texto, barra);
        b->setObjectName(nombre);
        b->setToolTip(DeTexto(gDiccionario.Texto(ayuda)));
        b->setAccessibleName(b->toolTip());
        connect(b, &QPushButton::clicked, this, accion);
        botones->addWidget(b);
        return b;
    };
    const auto texto = [](std::int16_t n) { return DeTexto(gDiccionario.Texto(n)); };
    imprimir_ = boton("imprimir", texto(kTextoImprimir), kTextoImprimir, &InformeUi::imprimir_Click);
    // The page buttons show arrows as text, with their help in the tooltip.
    btn_Previous_ = boton("btn_Previous", "<", kTextoAnterior, &InformeUi::btn_Previous_Click);
    btn_Next_ = boton("btn_Next", ">", kTextoSiguiente, &InformeUi::btn_Next_Click);
    paginator_ = new QLabel(barra);
    paginator_->setObjectName("paginator");
    botones->addWidget(paginator_);
    botones->addStretch();
    btn_Exit_ = boton("btn_Exit", texto(kTextoSalir), kTextoSalir, &InformeUi::btn_Exit_Click);

    area_ = new QScrollArea(this);
    area_->setObjectName("pag(0)");
    area_->horizontalScrollBar()->setObjectName("hscroll");
    area_->verticalScrollBar()->setObjectName("vscroll");
    pagina_ = new PaginaInformeWidget(paginas_);
    area_->setWidget(pagina_);

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(barra);
    columna->addWidget(area_, 1);
    // Run before any loading: with no pages yet, printing and paging start disabled.
    MuestraEstado();
}

void InformeUi::Form_Load() {
    Informe informe;
    // If the report is not built, nothing is opened, but the state is still refreshed.
    if (informe.CargaReport()) {
        if (paginas_.Abre(gFicheroInforme)) {
            paginas_.PonPaginas(informe.NumeroPaginas, ExisteGrupo("Grafico COMU"));
        } else {
            ui::current().setPointer(ui::Pointer::Default);
            // The message names the report file that could not be opened.
            ui::message(gDiccionario.Texto(kTextoErrorBaseDatos) + " " + gFicheroInforme, ui::Buttons::Ok,
                        ui::Icon::Critical, gDiccionario.Texto(kTextoTitulo));
        }
    }
    MuestraEstado();
    MensajeEstado(gDiccionario.Texto(kTextoListo), false);
    ui::current().setPointer(ui::Pointer::Default);
}

void InformeUi::Form_Unload() {
    // Deletes the report file; a failure is not checked.
    std::remove(gFicheroInforme.c_str());
}

void InformeUi::MuestraEstado() {
    // Without a page there is nothing to print or to page through.
    imprimir_->setEnabled(paginas_.HayPaginas());
    btn_Next_->setEnabled(paginas_.HaySiguiente());
    btn_Previous_->setEnabled(paginas_.HayAnterior());
    paginator_->setText(paginas_.HayPaginas() ? DeTexto(paginas_.Titulo()) : QString());
    // Every refresh scrolls back to the page's top-left corner.
    area_->horizontalScrollBar()->setValue(0);
    area_->verticalScrollBar()->setValue(0);
    pagina_->update();
}

void InformeUi::btn_Next_Click() {
    paginas_.Siguiente();
    MuestraEstado();
}

void InformeUi::btn_Previous_Click() {
    paginas_.Anterior();
    MuestraEstado();
}

void InformeUi::btn_Exit_Click() {
    MuestraPortada();
}

void InformeUi::imprimir_Click() {
    // Nothing is printed, and no dialog opens, without a page.
    if (!paginas_.HayPaginas()) return;
    QPrinter impresora(QPrinter::HighResolution);
    QPrintDialog dialogo(&impresora, this);
    // Selection and page-range options are turned off, so the whole report prints.
    dialogo.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialogo.exec() != QDialog::Accepted) return;
    ImprimeEn(impresora);
}

void InformeUi::ImprimeEn(QPrinter& impresora) {
    // The copies are drawn here, so that a PDF file holds them all too.
    const int copias = std::max(1, impresora.copyCount());
    impresora.setCopyCount(1);
    std::string fallo;
    {
        // The status updates between pages let events run while the printer
        // is painted: meanwhile the windows take no command, so that no
        // dialog opens and nothing closes under the painter.
        const SinOrdenes sinOrdenes(*this);
        try {
            HojasQt hojas(impresora);
            // hojas is destroyed at the end of the try block, which ends the painter before the
            // windows are enabled again.
            paginas_.Imprime(hojas, copias);
        } catch (const std::exception& e) {
            // Only std::exception is caught here; its text is kept for the message.
            fallo = e.what();
        }
    }
    // Said once the painter has ended.
    if (!fallo.empty()) ui::message(fallo, ui::Buttons::Ok, ui::Icon::Critical, gDiccionario.Texto(kTextoTitulo));
    // Repaints the page on screen after printing.
    pagina_->update();
}
