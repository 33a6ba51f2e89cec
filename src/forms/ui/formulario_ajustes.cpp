/*
 * Builds the frame that every settings form shares and runs its record-by-record editing. The
 * constructor lays out a scrolling body around frm_ and a fixed button bar. Each bar handler runs
 * its step inside Protegido and then calls Refleja, which brings the buttons, counter and record
 * list in line with vista_. Form_Load runs the derived Carga with vista_.Inicializado false, and
 * the first showEvent runs PrimeraActivacion before setting it true, so handlers that check the
 * flag do nothing while the widgets are being filled. Leaving a record (previous, next, list pick,
 * exit) first passes PuedeDescargar, which may save through Guarda.
 */
#include "forms/ui/formulario_ajustes.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/mensajes_estado.h"
#include "forms/envio_formulario.h"
#include "forms/formularios_senyales.h"
#include "forms/ui/filtro_caja.h"
#include "language/ui/pon_textos.h"
#include "platform/ui.h"

namespace {

// Keys into gDiccionario: the title of the critical error box, and the status text shown once
// loading or activation is over.
constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoPreparado = 70;
constexpr int kContenidoLista = 16;  // characters the record list shows at least
// Upper bound in pixels, so the Expanding list does not swallow the whole bar on a wide window.
constexpr int kAnchoMaximoLista = 360;

// The pointer goes back to the arrow before the box opens, so the hourglass set by Form_Load does
// not stay over the message.
void Critico(const std::string& texto) {
    ui::current().setPointer(ui::Pointer::Default);
    ui::message(texto, ui::Buttons::Ok, ui::Icon::Critical, gDiccionario.Texto(kTextoTitulo));
}

}  // namespace

FormularioAjustes::FormularioAjustes(const QString& nombre, bool conNombre, QWidget* parent)
    : FormularioHijo(nombre, parent) {
    // The body (frm in the middle) scrolls when the window is small; the
    // bar below it stays in view.
    auto* desplazamiento = new QScrollArea(this);
    desplazamiento->setObjectName("scrollArea");
    desplazamiento->setFrameShape(QFrame::NoFrame);
    desplazamiento->setFocusPolicy(Qt::NoFocus);
    desplazamiento->setWidgetResizable(true);
    auto* cuerpo = new QWidget;
    frm_ = new QFrame(cuerpo);
    frm_->setObjectName("frm");
    frm_->setFrameShape(QFrame::StyledPanel);

    pnl_ButtonBar_ = new QFrame(this);
    pnl_ButtonBar_->setObjectName("pnl_ButtonBar");
    pnl_ButtonBar_->setFrameShape(QFrame::StyledPanel);
    auto* fila = new QHBoxLayout(pnl_ButtonBar_);
    // Each number is the gDiccionario key for that button's tool tip and accessible name; the
    // order of creation is the order in the bar.
    btn_Exit_ = Boton("btn_Exit", QStyle::SP_DialogCloseButton, 3411);
    btn_Previous_ = Boton("btn_Previous", QStyle::SP_ArrowLeft, 3412);
    btn_Next_ = Boton("btn_Next", QStyle::SP_ArrowRight, 3413);
    btn_UndoChanges_ = Boton("btn_UndoChanges", QStyle::SP_DialogDiscardButton, 3414);
    btn_SaveChanges_ = Boton("btn_SaveChanges", QStyle::SP_DialogSaveButton, 3415);
    SSCommand1_ = Boton("SSCommand1", QStyle::SP_ArrowUp, 3416);
    for (QPushButton* boton :
         {btn_Exit_, btn_Previous_, btn_Next_, btn_UndoChanges_, btn_SaveChanges_, SSCommand1_})
        fila->addWidget(boton);
    // The hidden buttons keep their place, so the bar does not jump.
    for (QPushButton* boton : {btn_Previous_, btn_Next_, btn_UndoChanges_, btn_SaveChanges_}) {
        QSizePolicy politica = boton->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        boton->setSizePolicy(politica);
    }

    // The saved notice also keeps its place when hidden, so showing it after a save does not shift
    // the list beside it.
    pnl_Aviso_ = new QLabel("Guardado", pnl_ButtonBar_);
    pnl_Aviso_->setObjectName("pnl_Aviso");
    pnl_Aviso_->setFrameShape(QFrame::Panel);
    pnl_Aviso_->setFrameShadow(QFrame::Sunken);
    pnl_Aviso_->setAlignment(Qt::AlignCenter);
    pnl_Aviso_->setMinimumWidth(90);
    QSizePolicy politicaAviso = pnl_Aviso_->sizePolicy();
    politicaAviso.setRetainSizeWhenHidden(true);
    pnl_Aviso_->setSizePolicy(politicaAviso);
    fila->addWidget(pnl_Aviso_);

    cmb_ListaNombreAjustes_ = new QComboBox(pnl_ButtonBar_);
    cmb_ListaNombreAjustes_->setObjectName("cmb_ListaNombreAjustes");
    // The list takes the bar's spare room, down to a width that lets the bar
    // fit the window at its own size.
    cmb_ListaNombreAjustes_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmb_ListaNombreAjustes_->setMinimumContentsLength(kContenidoLista);
    cmb_ListaNombreAjustes_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    cmb_ListaNombreAjustes_->setMaximumWidth(kAnchoMaximoLista);
    fila->addWidget(cmb_ListaNombreAjustes_);
    if (conNombre) {
        // The name box lies over the list, leaving its drop-down button free.
        txt_NombreAjustes_ = new QLineEdit(cmb_ListaNombreAjustes_);
        txt_NombreAjustes_->setObjectName("txt_NombreAjustes");
        txt_NombreAjustes_->setMaxLength(kLongitudNombre);
        InstalaFiltroCaja(txt_NombreAjustes_, TipoCaja::Nombre);
        // The form watches the list's resizes in eventFilter to keep the name box sized to it.
        cmb_ListaNombreAjustes_->installEventFilter(this);
        // textEdited fires only on user edits, not on the setText a form makes when showing a
        // record, so showing a record never marks it changed.
        connect(txt_NombreAjustes_, &QLineEdit::textEdited, this, [this] { Marca(); });
    }
    lbl_DisplayNumeroAjustes_ = new QLabel(pnl_ButtonBar_);
    lbl_DisplayNumeroAjustes_->setObjectName("lbl_DisplayNumeroAjustes");
    lbl_DisplayNumeroAjustes_->setMinimumWidth(50);
    lbl_DisplayNumeroAjustes_->setAlignment(Qt::AlignCenter);
    fila->addWidget(lbl_DisplayNumeroAjustes_);

    // Stretches above, below and on both sides keep frm_ centred in the body when the window is
    // larger than it.
    auto* columna = new QVBoxLayout(cuerpo);
    columna->addStretch(1);
    auto* centro = new QHBoxLayout;
    centro->addStretch(1);
    centro->addWidget(frm_);
    centro->addStretch(1);
    columna->addLayout(centro);
    columna->addStretch(1);
    desplazamiento->setWidget(cuerpo);
    auto* todo = new QVBoxLayout(this);
    // Stretch 1 gives the scroll area all the spare height; the bar keeps its own.
    todo->addWidget(desplazamiento, 1);
    todo->addWidget(pnl_ButtonBar_);

    connect(btn_Exit_, &QPushButton::clicked, this, &FormularioAjustes::btn_Exit_Click);
    connect(btn_Previous_, &QPushButton::clicked, this, &FormularioAjustes::btn_Previous_Click);
    connect(btn_Next_, &QPushButton::clicked, this, &FormularioAjustes::btn_Next_Click);
    connect(btn_SaveChanges_, &QPushButton::clicked, this, &FormularioAjustes::btn_SaveChanges_Click);
    connect(btn_UndoChanges_, &QPushButton::clicked, this, &FormularioAjustes::btn_UndoChanges_Click);
    connect(SSCommand1_, &QPushButton::clicked, this, &FormularioAjustes::SSCommand1_Click);
    // activated fires only when the user picks an item, so the setCurrentIndex in Refleja never
    // calls the handler.
    connect(cmb_ListaNombreAjustes_, &QComboBox::activated, this,
            &FormularioAjustes::cmb_ListaNombreAjustes_Click);
}

// The bar's buttons show pictures; their tool tip and accessible name say
// what they do.
QPushButton* FormularioAjustes::Boton(const char* nombre, int icono, std::int16_t texto) {
    auto* boton = new QPushButton(pnl_ButtonBar_);
    boton->setObjectName(nombre);
    // The icon arrives as an int and is cast back to a QStyle standard pixmap.
    boton->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icono)));
    const QString descripcion = QString::fromStdString(gDiccionario.Texto(texto));
    boton->setToolTip(descripcion);
    boton->setAccessibleName(descripcion);
    return boton;
}

// Returns true when accion finishes. On a std::exception it resets the pointer, reports under the
// object name and procedimiento (a form named X running btn_Next_Click reports as
// "X.btn_Next_Click"), re-syncs the bar and returns false. Exceptions of other types are not
// caught here.
bool FormularioAjustes::Protegido(const char* procedimiento, const std::function<void()>& accion) {
    try {
        accion();
        return true;
    } catch (const std::exception& error) {
        ui::current().setPointer(ui::Pointer::Default);
        common::reportFailure(std::string(objectName().toStdString()) + "." + procedimiento, error);
        Refleja();
        return false;
    }
}

// Progress goes 60 here, then whatever Carga shows, then 85; showEvent carries it on to 90 and
// 100.
void FormularioAjustes::Form_Load() {
    ui::current().setPointer(ui::Pointer::Hourglass);
    MensajeEstado(gDiccionario.Texto(TextoEstado()), true);
    MuestraProgreso(60);
    // Kept false while Carga fills the widgets, so tab, list and value handlers ignore the signals
    // this raises; showEvent sets it true after the first activation.
    vista_.Inicializado = false;
    try {
        Carga();
        cargado_ = true;
    } catch (const FalloTablaAjustes& fallo) {
        Critico(fallo.what());
    } catch (const std::exception& error) {
        ui::current().setPointer(ui::Pointer::Default);
        common::reportFailure(objectName().toStdString() + ".Form_Load", error);
    }
    // A form that failed to load shows the ready text and stays unloaded: showEvent then does
    // nothing and PuedeDescargar lets it close without a question.
    if (!cargado_) {
        MensajeEstado(gDiccionario.Texto(kTextoPreparado), false);
        return;
    }
    // EstadoInicial sets the bar's starting state in vista_, and Refleja then applies it to the
    // widgets.
    EstadoInicial(vista_);
    Refleja();
    MuestraProgreso(85);
    PonTextosIdioma(ClaveTextos(), this);
    ui::current().setPointer(ui::Pointer::Default);
}

void FormularioAjustes::MuestraPrimerRegistro() {
    MuestraProgreso(70);
    // Records count from 1. The list is filled from the table's NombreAjuste field, and its count
    // becomes NumeroAjustes.
    gRegistroActual = 1;
    vista_.NumeroAjustes = LlenaListaAjustes(vista_, "NombreAjuste", gRegistroActual);
    MuestraNumeroAjuste(vista_);
    MuestraProgreso(80);
    CargarRegistroPantalla();
}

void FormularioAjustes::showEvent(QShowEvent* event) {
    FormularioHijo::showEvent(event);
    // Runs on every show: the status and progress steps each time, PrimeraActivacion only the
    // first time.
    if (!cargado_) return;
    MensajeEstado(gDiccionario.Texto(TextoEstado()), true);
    MuestraProgreso(90);
    if (!activado_) {
        // activado_ is set before the call, so a PrimeraActivacion that throws is not tried again
        // on a later show; Inicializado becomes true either way.
        activado_ = true;
        Protegido("Form_Activate", [this] { PrimeraActivacion(); });
        vista_.Inicializado = true;
    }
    MuestraProgreso(100);
    MensajeEstado(gDiccionario.Texto(kTextoPreparado), false);
}

void FormularioAjustes::Form_Unload() {
    BorraNombresSenyales();
    CierraTablaAjustes();
}

void FormularioAjustes::Refleja() {
    btn_Previous_->setVisible(vista_.btn_Previous);
    btn_Next_->setVisible(vista_.btn_Next);
    btn_SaveChanges_->setVisible(vista_.btn_SaveChanges);
    btn_UndoChanges_->setVisible(vista_.btn_UndoChanges);
    pnl_Aviso_->setVisible(vista_.pnl_Aviso);
    lbl_DisplayNumeroAjustes_->setText(QString::fromStdString(vista_.lbl_DisplayNumeroAjustes));
    // The blocker keeps the rebuild and the index change below from emitting the list's signals.
    const QSignalBlocker bloqueo(cmb_ListaNombreAjustes_);
    const int n = static_cast<int>(vista_.cmb_ListaNombreAjustes.size());
    // The items are rebuilt only when the count or any name differs, so a plain move between
    // records leaves the list as it is.
    bool iguales = cmb_ListaNombreAjustes_->count() == n;
    for (int i = 0; iguales && i < n; ++i)
        iguales = cmb_ListaNombreAjustes_->itemText(i).toStdString() == vista_.cmb_ListaNombreAjustes[static_cast<std::size_t>(i)];
    if (!iguales) {
        cmb_ListaNombreAjustes_->clear();
        for (const std::string& nombre : vista_.cmb_ListaNombreAjustes)
            cmb_ListaNombreAjustes_->addItem(QString::fromStdString(nombre));
    }
    cmb_ListaNombreAjustes_->setCurrentIndex(vista_.ListIndex);
}

void FormularioAjustes::Marca() {
    // MarcaCambios records the edit in vista_, and Refleja shows it on the bar.
    MarcaCambios(vista_);
    Refleja();
}

void FormularioAjustes::CambiaValor(QPushButton* boton) {
    // Ignored until the form is initialized. Any text other than "1" becomes "1": "0" gives "1"
    // and "1" gives "0". Only the save and undo flags are set, without MarcaCambios, so pnl_Aviso
    // keeps its state.
    if (!vista_.Inicializado) return;
    boton->setText(boton->text() == "1" ? "0" : "1");
    vista_.btn_SaveChanges = true;
    vista_.btn_UndoChanges = true;
    Refleja();
}

bool FormularioAjustes::GuardaProtegido() {
    // Stays false when Guarda refuses or throws; the bar is re-synced in both cases.
    bool guardado = false;
    Protegido("btn_SaveChanges_Click", [this, &guardado] { guardado = Guarda(); });
    Refleja();
    return guardado;
}

bool FormularioAjustes::PuedeDescargar() {
    // A form that never loaded has nothing to save and may always close.
    if (!cargado_) return true;
    return PreguntaGuardar(vista_, [this] { return GuardaProtegido(); });
}

void FormularioAjustes::btn_Next_Click() {
    if (!PuedeDescargar()) return;
    Protegido("btn_Next_Click", [this] { AjusteSiguiente(vista_, [this] { CargarRegistroPantalla(); }); });
    // Set true even when the move failed, so the handlers stay live afterwards.
    vista_.Inicializado = true;
    Refleja();
}

void FormularioAjustes::btn_Previous_Click() {
    if (!PuedeDescargar()) return;
    Protegido("btn_Previous_Click", [this] { AjusteAnterior(vista_, [this] { CargarRegistroPantalla(); }); });
    vista_.Inicializado = true;
    Refleja();
}

void FormularioAjustes::cmb_ListaNombreAjustes_Click(int indice) {
    if (!vista_.Inicializado) return;
    // Picking the shown record again needs no question; Refleja just reasserts the list.
    if (indice == vista_.ListIndex) {
        Refleja();
        return;
    }
    // Cancel keeps the record on the screen, and the list on its name.
    if (!PuedeDescargar()) {
        // The combo already shows the name that was picked, so Refleja puts it back on
        // vista_.ListIndex.
        Refleja();
        return;
    }
    Protegido("cmb_ListaNombreAjustes_Click",
              [this, indice] { SeleccionaAjusteLista(vista_, indice, [this] { CargarRegistroPantalla(); }); });
    vista_.Inicializado = true;
    Refleja();
}

void FormularioAjustes::btn_SaveChanges_Click() {
    GuardaProtegido();
}

void FormularioAjustes::btn_UndoChanges_Click() {
    // Undo asks nothing: DeshaceCambios reloads the screen through CargarRegistroPantalla.
    Protegido("btn_UndoChanges_Click", [this] { DeshaceCambios(vista_, [this] { CargarRegistroPantalla(); }); });
    Refleja();
}

void FormularioAjustes::btn_Exit_Click() {
    // Closes only when the question about unsaved edits allows it.
    if (PuedeDescargar()) Unload();
}

std::vector<std::string> FormularioAjustes::TablasEnvio() const {
    // Keyed by the form's object name, so each form sends its own tables unless it overrides this.
    return TablasDeFormulario(objectName().toStdString());
}

void FormularioAjustes::SSCommand1_Click() {
    // The window title goes with the tables as the sending's label.
    EnviaTablasFormulario(windowTitle().toStdString(), TablasEnvio());
}

bool FormularioAjustes::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == cmb_ListaNombreAjustes_ && evento->type() == QEvent::Resize && txt_NombreAjustes_) {
        // Room for the list's drop-down button at the right end.
        const int boton = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 6;
        txt_NombreAjustes_->setGeometry(0, 0, cmb_ListaNombreAjustes_->width() - boton,
                                        cmb_ListaNombreAjustes_->height());
    }
    // The event always goes on to the base filter; nothing is consumed here.
    return FormularioHijo::eventFilter(objeto, evento);
}
