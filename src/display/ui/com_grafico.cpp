/*
 * Builds the display editor form: a scrollable frame holding a stack of page grids, a palette of
 * checkable kind buttons, page controls, a read-only file name box, and print and send buttons.
 * Each PantallaGrafico paints its page from the shared EditorGrafico and turns clicks and arrow
 * keys into a change of the editor's current page and cell. Its signals reach the form, which
 * passes each one on to the editor, the press together with the palette's checked kind, and then
 * repaints every grid. Form_Load loads the editor's working copy and enables the palette; a failed
 * load returns to the cover. Resizes pick the largest grid scale that fits, and a timer with an
 * event filter shows a name hint under a palette button the mouse rests on.
 */
#include "display/ui/com_grafico.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/diccionario.h"
#include "common/listas_grafico.h"
#include "common/main_window.h"
#include "display/tipos_objeto.h"
#include "display/ui/dibujo_tipo.h"
#include "display/ui/hoja_glifos.h"
#include "display/ui/impresion_display.h"
#include "language/ui/pon_textos.h"

namespace {

constexpr std::int16_t kTextoPagina1 = 1961;
constexpr std::int16_t kTextoPagina2 = 2153;
constexpr int kRetrasoAyuda = 800;  // ms the mouse rests on a button before its hint
// Code sent through the tecla signal when Delete is pressed in a grid; the editor's TeclaCelda
// decides what it does.
constexpr int kTeclaSuprimir = 46;
constexpr std::int16_t kTextoImprimir = 3594;
constexpr int kColumnasPaleta = 5;  // the palette stands beside the grid, ten buttons high
// The largest number of screen pixels per glyph pixel that AjustaEscala tries; it steps down from
// here to 1.
constexpr int kEscalaMaxima = 3;

QString DeTexto(const std::string& texto) {
    return QString::fromStdString(texto);
}

}  // namespace

// The object name, e.g. "Pantalla(1)" for page 1, doubles as the accessible name. Mouse tracking
// lets moves with no button held reach mouseMoveEvent, so they can hide the palette hint. The
// fixed size starts at scale 1.
PantallaGrafico::PantallaGrafico(EditorGrafico& editor, int pagina, QWidget* parent)
    : QWidget(parent), editor_(editor), pagina_(pagina) {
    setObjectName(QString("Pantalla(%1)").arg(pagina));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setFixedSize(sizeHint());
    setAccessibleName(objectName());
}

// Returns early when the scale is unchanged, so AjustaEscala can set every grid on each step
// without needless repaints; otherwise the fixed size follows the new scale.
void PantallaGrafico::Escala(int escala) {
    if (escala == escala_) return;
    escala_ = escala;
    setFixedSize(sizeHint());
    update();
}

// The whole grid at the current scale: kColumnas glyph widths by kFilas glyph heights, each
// multiplied by escala_.
QSize PantallaGrafico::sizeHint() const {
    return {kColumnas * kAnchoGlifo * escala_, kFilas * kAltoGlifo * escala_};
}

// Cells tile the widget from its top-left corner with no gaps, which is what lets CeldaEn invert
// this by integer division.
QRect PantallaGrafico::RectanguloCelda(int fila, int columna) const {
    return {columna * kAnchoGlifo * escala_, fila * kAltoGlifo * escala_, kAnchoGlifo * escala_,
            kAltoGlifo * escala_};
}

// Integer division maps a pixel to its cell; at scale 2 a cell is 2*kAnchoGlifo pixels wide, so x
// = 2*kAnchoGlifo falls in column 1. The sign test is needed because division truncates toward
// zero: x = -1 would otherwise give column 0.
QPoint PantallaGrafico::CeldaEn(const QPoint& punto) const {
    const int columna = punto.x() / (kAnchoGlifo * escala_);
    const int fila = punto.y() / (kAltoGlifo * escala_);
    if (punto.x() < 0 || punto.y() < 0 || columna >= kColumnas || fila >= kFilas) return {-1, -1};
    return {columna, fila};
}

// Draws every cell of this page from the editor's Pantallas, each with its glyph and text, then a
// dotted blue frame for the cursor.
void PantallaGrafico::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const Pantallas& pantallas = editor_.pantallas();
    for (int f = 0; f < kFilas; ++f)
        for (int c = 0; c < kColumnas; ++c) {
            const CeldaPantalla& contenido = pantallas.Celda(pagina_, f, c);
            DibujaCelda(p, RectanguloCelda(f, c), contenido.glifo, DeTexto(contenido.texto));
        }
    // The editing cursor.
    if (hasFocus() || pantallas.PaginaActual() == pagina_) {
        const Posicion a = editor_.pantallas().PaginaActual() == pagina_ ? editor_.pantallas().Actual() : Posicion{};
        p.setPen(QPen(Qt::blue, 1, Qt::DotLine));
        // Shrinking the rectangle by one pixel on the right and bottom keeps the pen's lines
        // inside the cell.
        p.drawRect(RectanguloCelda(a.fila, a.columna).adjusted(0, 0, -1, -1));
    }
}

// A point outside the grid changes nothing and returns false, so callers emit no signal. Otherwise
// this page becomes the editor's current page and the cell under the point its current cell, with
// the row taken from y and the column from x.
bool PantallaGrafico::HazActual(const QPoint& punto) {
    const QPoint celda = CeldaEn(punto);
    if (celda.x() < 0) return false;
    editor_.pantallas().PaginaActual(pagina_);
    editor_.pantallas().PonActual(celda.y(), celda.x());
    return true;
}

void PantallaGrafico::mousePressEvent(QMouseEvent* event) {
    // Focus is taken first so that the arrow keys then reach keyPressEvent on this grid.
    setFocus();
    if (HazActual(event->position().toPoint())) emit pulsada();
}

void PantallaGrafico::mouseDoubleClickEvent(QMouseEvent* event) {
    // The press of a double click reaches the grid first, as a press.
    if (!HazActual(event->position().toPoint())) return;
    // pulsada is emitted again before dobleClick, so the form runs PulsaCelda and then
    // DobleClickCelda for this cell.
    emit pulsada();
    emit dobleClick();
}

void PantallaGrafico::mouseMoveEvent(QMouseEvent*) {
    // Any move over the grid lets the form hide the palette hint.
    emit ratonMovido();
}

// A key makes this page current first. Delete is passed on as a code and moves nothing. Each arrow
// moves the current cell one step, clamped to the grid, so Left at column 0 stays at 0. Any other
// key goes to QWidget's default handling.
void PantallaGrafico::keyPressEvent(QKeyEvent* event) {
    Pantallas& pantallas = editor_.pantallas();
    pantallas.PaginaActual(pagina_);
    Posicion a = pantallas.Actual();
    switch (event->key()) {
    case Qt::Key_Delete: emit tecla(kTeclaSuprimir); return;
    case Qt::Key_Left: a.columna = std::max(0, a.columna - 1); break;
    case Qt::Key_Right: a.columna = std::min(kColumnas - 1, a.columna + 1); break;
    case Qt::Key_Up: a.fila = std::max(0, a.fila - 1); break;
    case Qt::Key_Down: a.fila = std::min(kFilas - 1, a.fila + 1); break;
    default: QWidget::keyPressEvent(event); return;
    }
    // Only arrow keys get here: the new position is stored and only this grid is repainted, with
    // no signal to the form.
    pantallas.PonActual(a.fila, a.columna);
    update();
}

ComGrafico::ComGrafico(QWidget* parent) : FormularioHijo("com_Grafico", parent) {
    setMouseTracking(true);
    // frm stays in the middle of the form; a form smaller than frm (a
    // large font, a small window) scrolls it.
    desplazamiento_ = new QScrollArea(this);
    desplazamiento_->setObjectName("scrollArea");
    desplazamiento_->setFrameShape(QFrame::NoFrame);
    desplazamiento_->setFocusPolicy(Qt::NoFocus);
    desplazamiento_->setAlignment(Qt::AlignCenter);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(desplazamiento_);
    // frm_ has no parent until setWidget hands it to the scroll area. The filter on it lets a move
    // over bare frame space hide the hint.
    frm_ = new QFrame;
    frm_->setObjectName("frm");
    frm_->setMouseTracking(true);
    frm_->installEventFilter(this);

    Label1_ = new QLabel(frm_);
    Label1_->setObjectName("Label1");
    cmb_ListaNombreAjustes_ = new QComboBox(frm_);
    cmb_ListaNombreAjustes_->setObjectName("cmb_ListaNombreAjustes");
    lbl_DisplayNumeroAjustes_ = new QLabel(frm_);
    lbl_DisplayNumeroAjustes_->setObjectName("lbl_DisplayNumeroAjustes");
    btn_Previous_ = new QPushButton("<", frm_);
    btn_Previous_->setObjectName("btn_Previous");
    btn_Next_ = new QPushButton(">", frm_);
    btn_Next_->setObjectName("btn_Next");
    btn_Exit_ = new QPushButton("X", frm_);
    btn_Exit_->setObjectName("btn_Exit");
    C1_ = new QPushButton("ENVIAR", frm_);
    C1_->setObjectName("C1");
    imprimir_ = new QPushButton(frm_);
    imprimir_->setObjectName("imprimir");
    imprimir_->setIcon(QIcon::fromTheme("document-print"));
    imprimir_->installEventFilter(this);  // a double click prints once
    auto* Label2 = new QLabel(frm_);
    Label2->setObjectName("Label2");
    Text1_ = new QLineEdit(frm_);
    Text1_->setObjectName("Text1");
    Text1_->setReadOnly(true);

    // One PantallaGrafico per page, all sharing editor_; the stack shows one at a time, and
    // MuestraPagina picks which.
    pila_ = new QStackedWidget(frm_);
    for (int p = 0; p < kPaginas; ++p) {
        auto* pantalla = new PantallaGrafico(editor_, p, pila_);
        pantallas_[static_cast<std::size_t>(p)] = pantalla;
        pila_->addWidget(pantalla);
        // Each grid signal goes to the editor and then to Redibuja, which repaints every grid and
        // refreshes the file name box; a press passes the palette's checked kind, or -1 when none
        // is checked.
        connect(pantalla, &PantallaGrafico::pulsada, this, [this] {
            editor_.PulsaCelda(TipoPulsado());
            Redibuja();
        });
        connect(pantalla, &PantallaGrafico::dobleClick, this, [this] {
            editor_.DobleClickCelda();
            Redibuja();
        });
        connect(pantalla, &PantallaGrafico::tecla, this, [this](int codigo) {
            editor_.TeclaCelda(codigo);
            Redibuja();
        });
        connect(pantalla, &PantallaGrafico::ratonMovido, this, &ComGrafico::OcultaAyuda);
    }

    // Button k sits at row k / kColumnasPaleta and column k % kColumnasPaleta, so button 12 is at
    // row 2, column 2. The filter on each button turns its moves and leaves into the hint's
    // timing.
    auto* paleta = new QGridLayout;
    paleta->setSpacing(1);
    for (int k = 0; k < kNumTipos; ++k) {
        auto* boton = new QToolButton(frm_);
        boton->setObjectName(QString("ss_objeto(%1)").arg(k));
        boton->setCheckable(true);
        boton->setMouseTracking(true);
        boton->setIcon(QIcon(QPixmap::fromImage(DibujoTipo(k))));
        boton->setIconSize(QSize(22, 22));
        boton->setFixedSize(30, 30);
        boton->installEventFilter(this);
        // A move over a button is the button's: passed on to the frame
        // beneath, it would hide the hint it has just armed.
        boton->setAttribute(Qt::WA_NoMousePropagation);
        botones_[static_cast<std::size_t>(k)] = boton;
        paleta->addWidget(boton, k / kColumnasPaleta, k % kColumnasPaleta);
    }
    // The hint is a child of the form itself rather than of frm_, so Timer1_Timer positions it in
    // form coordinates and it can lie over the palette.
    label_objeto_ = new QLineEdit(this);
    label_objeto_->setObjectName("label_objeto");
    label_objeto_->setReadOnly(true);
    // The hint lies over the buttons below its own: the pointer goes
    // through it to them.
    label_objeto_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_objeto_->hide();
    // Timer1_ repeats; Timer1_Timer stops it once it fires with a hint due.
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName("Timer1");
    connect(Timer1_, &QTimer::timeout, this, &ComGrafico::Timer1_Timer);

    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(Label1_);
    cabecera->addStretch();
    cabecera->addWidget(cmb_ListaNombreAjustes_);
    cabecera->addWidget(btn_Previous_);
    cabecera->addWidget(lbl_DisplayNumeroAjustes_);
    cabecera->addWidget(btn_Next_);
    cabecera->addWidget(btn_Exit_);
    auto* pie = new QHBoxLayout;
    pie->addWidget(Label2);
    pie->addWidget(Text1_);
    pie->addStretch();
    pie->addWidget(imprimir_);
    pie->addWidget(C1_);
    auto* centro = new QHBoxLayout;
    centro->addWidget(pila_, 0, Qt::AlignTop);
    centro->addLayout(paleta);
    auto* todo = new QVBoxLayout(frm_);
    todo->addLayout(cabecera);
    todo->addLayout(centro);
    todo->addLayout(pie);
    desplazamiento_->setWidget(frm_);

    connect(btn_Next_, &QPushButton::clicked, this, &ComGrafico::btn_Next_Click);
    connect(btn_Previous_, &QPushButton::clicked, this, &ComGrafico::btn_Previous_Click);
    connect(btn_Exit_, &QPushButton::clicked, this, [] { MuestraPortada(); });
    connect(C1_, &QPushButton::clicked, this, &ComGrafico::C1_Click);
    connect(imprimir_, &QPushButton::clicked, this, &ComGrafico::imprimir_Click);
    // The combo holds the two pages in Form_Load's order, so index 1 shows the second page and any
    // other index the first.
    connect(cmb_ListaNombreAjustes_, &QComboBox::activated, this,
            [this](int indice) { indice == 1 ? btn_Next_Click() : btn_Previous_Click(); });
}

// The combo is cleared and refilled with the two page names on each load. If Carga fails, the
// return to the cover is queued with a zero-delay timer, so it runs after Form_Load has returned.
void ComGrafico::Form_Load() {
    cmb_ListaNombreAjustes_->clear();
    cmb_ListaNombreAjustes_->addItem(DeTexto(gDiccionario.Texto(kTextoPagina1)));
    cmb_ListaNombreAjustes_->addItem(DeTexto(gDiccionario.Texto(kTextoPagina2)));
    MuestraPagina(0);
    if (!editor_.Carga()) {
        // The working copy did not open (already reported): back to the cover.
        QTimer::singleShot(0, this, [] { MuestraPortada(); });
        return;
    }
    CargaBotones();
    PonTextosIdioma("Com_Grafico", this);
    const QString imprimir = DeTexto(gDiccionario.Texto(kTextoImprimir));
    imprimir_->setToolTip(imprimir);
    imprimir_->setAccessibleName(imprimir);
    // Without a print icon on this desktop the button says what it does.
    if (imprimir_->icon().isNull()) imprimir_->setText(imprimir);
    for (int k = 0; k < kNumTipos; ++k)
        botones_[static_cast<std::size_t>(k)]->setAccessibleName(DeTexto(gDiccionario.Texto(Tipo(k)->textoNombre)));
    // Page 0 is set again once the copy is loaded and the texts are applied, and Redibuja fills
    // the grids and the file box from the loaded copy.
    MuestraPagina(0);
    Redibuja();
}

void ComGrafico::Form_Unload() {
    // Stopping the timer first means no hint can fire after the editor is unloaded.
    Timer1_->stop();
    editor_.Descarga();
}

// All buttons are disabled first, then each one named by an entry of ObjetosGraficos or
// ObjetosTexto is enabled; a Boton outside 0 to kNumTipos-1 is skipped. The result is always true.
bool ComGrafico::CargaBotones() {
    for (QToolButton* boton : botones_) boton->setEnabled(false);
    for (const auto* lista : {&ObjetosGraficos, &ObjetosTexto})
        for (const ObjetoDisponible& o : *lista)
            if (o.Boton >= 0 && o.Boton < kNumTipos) botones_[static_cast<std::size_t>(o.Boton)]->setEnabled(true);
    return true;
}

int ComGrafico::TipoPulsado() const {
    int tipo = -1;
    for (int k = 0; k < kNumTipos; ++k)
        if (botones_[static_cast<std::size_t>(k)]->isChecked()) tipo = k;
    return tipo;
}

// Any page other than 0 shows the second page's name, hides Next and says "2/2", but Previous
// shows only for exactly 1. Setting the combo's index from code does not emit activated, so this
// does not loop back into the click handlers.
void ComGrafico::MuestraPagina(int pagina) {
    pila_->setCurrentIndex(pagina);
    btn_Next_->setVisible(pagina == 0);
    btn_Previous_->setVisible(pagina == 1);
    cmb_ListaNombreAjustes_->setCurrentIndex(pagina);
    Label1_->setText(DeTexto(gDiccionario.Texto(pagina == 0 ? kTextoPagina1 : kTextoPagina2)));
    lbl_DisplayNumeroAjustes_->setText(pagina == 0 ? "1/2" : "2/2");
    editor_.pantallas().PaginaActual(pagina);
    Redibuja();
}

void ComGrafico::btn_Next_Click() {
    MuestraPagina(1);
}

void ComGrafico::btn_Previous_Click() {
    MuestraPagina(0);
}

void ComGrafico::C1_Click() {
    // The form's window title is the argument of the send; the form is then shown again.
    EnviaPantallaGrafico(windowTitle().toStdString());
    show();
}

void ComGrafico::imprimir_Click() {
    // Redibuja runs first, so the grids and the file box hold the editor's current state when
    // ImprimeDisplay is given the form.
    Redibuja();
    ImprimeDisplay(this);
}

void ComGrafico::Redibuja() {
    for (PantallaGrafico* p : pantallas_) p->update();
    Text1_->setText(DeTexto(editor_.TextoFichero()));
}

// Clearing the flag and stopping the timer cancels a hint that is still pending as well as hiding
// one already shown.
void ComGrafico::OcultaAyuda() {
    label_objeto_->hide();
    Timer1_->stop();
    MostrarAyuda_ = false;
}

// Runs kRetrasoAyuda ms after the last move over a palette button. With the flag cleared it only
// hides the hint. Otherwise it stops the timer and shows the name of kind TipoSeleccionado_,
// unless that kind, its name text or its button is missing, or the button is disabled.
void ComGrafico::Timer1_Timer() {
    if (!MostrarAyuda_) {
        label_objeto_->hide();
        return;
    }
    Timer1_->stop();
    const TipoObjeto* t = Tipo(TipoSeleccionado_);
    const QString texto = t ? DeTexto(gDiccionario.Texto(t->textoNombre)) : QString();
    QToolButton* b = t ? ss_objeto(TipoSeleccionado_) : nullptr;
    if (!b || texto.isEmpty() || !b->isEnabled()) {
        label_objeto_->hide();
        return;
    }
    label_objeto_->setText(texto);
    // The width follows the text: its advance in the box's font plus 12 pixels.
    label_objeto_->setFixedWidth(label_objeto_->fontMetrics().horizontalAdvance(texto) + 12);
    // Under the button from its middle; a name too long for the room on the
    // right moves left, so the hint is always read whole.
    QPoint debajo = b->mapTo(this, QPoint(b->width() / 2, b->height()));
    // Clamped to the range 0 to width() minus the hint's width: on a form 600 wide, with a hint
    // 150 wide and a button whose middle is at x = 520, the hint moves to x = 450.
    debajo.setX(std::max(0, std::min(debajo.x(), width() - label_objeto_->width())));
    label_objeto_->move(debajo);
    // Raising puts the hint above the palette buttons it overlaps.
    label_objeto_->raise();
    label_objeto_->show();
}

void ComGrafico::ss_objeto_MouseMove(int indice) {
    // Each move restarts the wait, so the hint comes only once the pointer rests; a move onto
    // another button switches the kind.
    Timer1_->start(kRetrasoAyuda);
    MostrarAyuda_ = true;
    TipoSeleccionado_ = indice;
}

void ComGrafico::resizeEvent(QResizeEvent* event) {
    FormularioHijo::resizeEvent(event);
    AjustaEscala();
}

// Tries scales 3, 2 and 1 in turn and keeps the first at which frm_'s preferred size fits the
// scroll area's viewport. Scale 1 is kept even when it does not fit, and the scroll area then
// scrolls. For example, if frm_ needs 900 pixels at scale 2 and the viewport is 800 wide, scale 1
// is used.
void ComGrafico::AjustaEscala() {
    const QSize sitio = desplazamiento_->maximumViewportSize();
    for (int escala = kEscalaMaxima; escala >= 1; --escala) {
        for (PantallaGrafico* p : pantallas_) p->Escala(escala);
        // The layouts keep their sizes until the next turn of the event
        // loop: they are asked afresh.
        pila_->updateGeometry();
        for (QLayout* capa : frm_->findChildren<QLayout*>()) capa->invalidate();
        const QSize frm = frm_->sizeHint();
        if (escala == 1 || (frm.width() <= sitio.width() && frm.height() <= sitio.height())) break;
    }
    // frm_ takes its preferred size for the chosen scale; a smaller frame is centred by the scroll
    // area's alignment.
    frm_->resize(frm_->sizeHint());
}

// Filters three kinds of source: the print button, the palette buttons and frm_. Whatever is not
// consumed here goes on to FormularioHijo::eventFilter.
bool ComGrafico::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == imprimir_) {
        // The second press of a double click does not print a second time.
        if (evento->type() == QEvent::MouseButtonDblClick) {
            // The double-click event is swallowed and remembered, then the release after it is
            // swallowed too, so clicked is not emitted for the second press; setDown clears the
            // pressed look.
            imprimirDobleClic_ = true;
            return true;
        }
        if (evento->type() == QEvent::MouseButtonRelease && imprimirDobleClic_) {
            imprimirDobleClic_ = false;
            imprimir_->setDown(false);
            return true;
        }
    }
    if (evento->type() == QEvent::MouseMove || evento->type() == QEvent::Leave) {
        for (int k = 0; k < kNumTipos; ++k)
            if (objeto == botones_[static_cast<std::size_t>(k)]) {
                // The pointer leaving a button may land on a widget that
                // does not follow the mouse: the hint goes with it.
                evento->type() == QEvent::MouseMove ? ss_objeto_MouseMove(k) : OcultaAyuda();
                // Returning false lets the button still handle its own move or leave.
                return false;
            }
        // Only moves over frm_ itself get here, since moves over a palette button do not propagate
        // to the frame.
        if (objeto == frm_ && evento->type() == QEvent::MouseMove) OcultaAyuda();
    }
    return FormularioHijo::eventFilter(objeto, evento);
}
