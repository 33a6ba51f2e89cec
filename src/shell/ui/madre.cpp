/*
 * Builds the main MDI window: the menus, a toolbar, a five-panel status bar and a work area whose
 * child forms FormulariosHijos manages, with Portada as the cover. Menu items, toolbar buttons,
 * double clicks on the status panels and F1 all pass through Atiende, which refuses them while a
 * transfer with the relay runs. File and mode commands run the function objects in comandos_
 * through Ejecuta, and forms registered by name in formularios_ open through AbreFormulario. Other
 * code drives the window by control name (accion, setControlEnabled and the like) and by panel
 * position 1 to 5. Closing goes through closeEvent and then MDIForm_Unload, which unloads only
 * once.
 */
#include "shell/ui/madre.h"

#include <QAction>
#include <QFontMetrics>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

#include "common/diccionario.h"
#include "common/mensajes_estado.h"
#include "common/transferencia.h"
#include "forms/place_form.h"
#include "forms/ui/formularios_hijos.h"
#include "forms/ui/place_window.h"
#include "language/ui/pon_textos.h"
#include "language/ui/traducciones_qt.h"
#include "platform/ui.h"
#include "shell/menus_madre.h"
#include "shell/ui/acerca_de.h"
#include "shell/ui/dibujos.h"
#include "shell/ui/portada.h"
#include "shell/ui/ventanas_enlace.h"

namespace {

// Numbers of dictionary texts, passed to gDiccionario.Texto.
constexpr std::int16_t kTextoAbriendoAjustes = 79;
constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoTransferenciaEnCurso = 3307;
constexpr std::int16_t kTextoBarraHerramientas = 2060;
// Twips per inch, used by setSizeTwips to turn twips into pixels.
constexpr int kTwipsPorPulgada = 1440;
// The name panels (model, model database, file) never get narrower.
constexpr int kAnchoMinimoNombres = 40;
// The status messages of the first panel.
constexpr std::int16_t kTextosEstado[] = {70, 71, 72, 73, 74, 77, 79, 80, 81, 82, 83, 84};

QString DeTexto(const std::string& texto) {
    return QString::fromStdString(texto);
}

// Builds item names such as "mnuAjusteControl(3)". mnuAjusteControl(int) and the other lookups
// find items by these names, and FormularioDeItem parses them back.
QString Elemento(const char* arreglo, int indice) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(arreglo)).arg(indice);
}

// Design captions of the settings menus, shown until the dictionary's texts
// are applied.
const char* const kCaptionsControl[shell::kItemsAjusteControl] = {"Aparamenta",
                                                                  "Temporizadores",
                                                                  "-",
                                                                  "Entradas digitales",
                                                                  "Entradas de pulsos",
                                                                  "Entradas RTU",
                                                                  "Entradas de aparamenta",
                                                                  "-",
                                                                  "Salidas",
                                                                  "Eventos",
                                                                  "Tiempo de confirmación",
                                                                  "Bits de mando",
                                                                  "-",
                                                                  "Condiciones de actuación",
                                                                  "Condiciones de fallo",
                                                                  "Condiciones de éxito"};
// One caption for each item position. A position that EsSeparadorAjusteControl marks becomes a
// separator, and its caption is never read.
const char* const kCaptionsProteccion[shell::kItemsAjusteProteccion] = {"Entradas", "Puertas AND", "Salidas",
                                                                        "Eventos"};
const char* const kCaptionsComunicacion[shell::kItemsAjusteComunicacion] = {"Eventos", "LEDs",
                                                                            "Pantalla gráfica"};

}  // namespace

// Menus, toolbar and status bar are built before the child forms, because the cover and other code
// find controls by name. installMainWindow then makes this window the one common::mainWindow
// returns.
Madre::Madre(QWidget* parent) : QMainWindow(parent), area_(new QMdiArea(this)) {
    setObjectName("Madre");
    setWindowTitle(kTituloPrograma);
    setWindowIcon(IconoPrograma());
    area_->setObjectName("areaHijos");
    area_->setBackground(QColor(0xd6, 0xdc, 0xe4));
    // A form larger than the work area (the window at its default size) is
    // scrolled rather than cut.
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(area_);

    CreaMenus();
    CreaBarraHerramientas();
    CreaBarraEstado();

    // FormulariosHijos gets a function that creates a new cover form whenever it needs one.
    hijos_ = std::make_unique<FormulariosHijos>(area_, [] { return new Portada; });
    ventanasEnlace_ = std::make_unique<VentanasEnlace>(this);
    common::installMainWindow(this);

    // The help key works anywhere in the window; the menu item has no key.
    auto* ayuda = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // F1 goes through Atiende with no action, so during a transfer it is ignored without a
    // warning.
    connect(ayuda, &QShortcut::activated, this, [this] {
        if (Atiende(nullptr)) shell::AbreAyuda();
    });
}

// Returns true when no transfer runs. Otherwise it refuses the command: Qt has already toggled a
// checkable action, so clicking Conexión con relé would leave it checked, and setChecked puts the
// mark back. setChecked does not emit triggered, so no handler runs again. Only Salir, from the
// menu or the button, shows the warning.
bool Madre::Atiende(QAction* accion) {
    if (!TransferenciaEnCurso()) return true;
    // The click has already moved a check mark: put it back.
    if (accion && accion->isCheckable()) accion->setChecked(!accion->isChecked());
    const QString nombre = accion ? accion->objectName() : QString();
    if (nombre == "mnuSalir" || nombre == "btnSalir") AvisaTransferencia();
    return false;
}

void Madre::AvisaTransferencia() {
    ui::message(gDiccionario.Texto(kTextoTransferenciaEnCurso), ui::Buttons::Ok, ui::Icon::Exclamation,
                gDiccionario.Texto(kTextoTitulo));
}

// Clears the common main window only if it still points to this one, so a second Madre is not
// cleared by mistake.
Madre::~Madre() {
    if (&common::mainWindow() == this) common::installMainWindow(nullptr);
    // The children go before the work area that holds them.
    hijos_.reset();
    ventanasEnlace_.reset();
}

// Every action made here reaches its handler only through Atiende. The action is returned so that
// callers can disable it or make it checkable.
QAction* Madre::NuevaAccion(QMenu* menu, const QString& nombre, const QString& texto,
                            void (Madre::*manejador)()) {
    QAction* accion = menu->addAction(texto);
    accion->setObjectName(nombre);
    connect(accion, &QAction::triggered, this, [this, accion, manejador] {
        if (Atiende(accion)) (this->*manejador)();
    });
    return accion;
}

// With no parent menu, the new menu goes on the menu bar.
QMenu* Madre::NuevoMenu(QMenu* padre, const QString& nombre, const QString& texto) {
    QMenu* menu = padre ? padre->addMenu(texto) : menuBar()->addMenu(texto);
    menu->setObjectName(nombre);
    return menu;
}

void Madre::CreaMenus() {
    menuBar()->setObjectName("menuBar");

    QMenu* archivo = NuevoMenu(nullptr, "mnuArchivo", "Archivo");
    NuevaAccion(archivo, "mnuNuevo", "Nuevo", &Madre::mnuNuevo_Click);
    NuevaAccion(archivo, "mnuAbrir", "Abrir...", &Madre::mnuAbrir_Click);
    archivo->addSeparator()->setObjectName("mnuSeparador1");
    // These items start disabled. Other code enables them by name through setControlEnabled.
    NuevaAccion(archivo, "mnuGuardar", "Guardar", &Madre::mnuGuardar_Click)->setEnabled(false);
    NuevaAccion(archivo, "mnuGuardarComo", "Guardar como...", &Madre::mnuGuardarComo_Click)
        ->setEnabled(false);
    archivo->addSeparator()->setObjectName("mnuSeparador2");
    NuevaAccion(archivo, "mnuInformacion", QString::fromUtf8("Información"), &Madre::mnuInformacion_Click)
        ->setEnabled(false);
    NuevaAccion(archivo, "mnuCrearInforme", "Crear informe", &Madre::mnuCrearInforme_Click)
        ->setEnabled(false);
    archivo->addSeparator()->setObjectName("mnuSeparador3");
    NuevaAccion(archivo, "mnuEnviarAjustes", "Enviar ajustes", &Madre::mnuEnviarAjustes_Click)
        ->setEnabled(false);
    NuevaAccion(archivo, "mnuRecibirAjustes", "Recibir ajustes", &Madre::mnuRecibirAjustes_Click)
        ->setEnabled(false);
    archivo->addSeparator()->setObjectName("mnuSeparador4");
    NuevaAccion(archivo, "mnuSalir", "Salir", &Madre::mnuSalir_Click);

    QMenu* modo = NuevoMenu(nullptr, "mnuModoTrabajo", "Modo de trabajo");
    QAction* emulacion = NuevaAccion(modo, "mnuEmulacionRele", QString::fromUtf8("Emulación de relé"),
                                     &Madre::mnuEmulacionRele_Click);
    // Emulación starts checked and Conexión unchecked. No action group joins them, so a click
    // toggles only its own mark.
    emulacion->setCheckable(true);
    emulacion->setChecked(true);
    NuevaAccion(modo, "mnuConexionRele", QString::fromUtf8("Conexión con relé"),
                &Madre::mnuConexionRele_Click)
        ->setCheckable(true);

    // The settings menus stay disabled until an open configuration's model
    // enables the items it has.
    QMenu* ajustes = NuevoMenu(nullptr, "mnuAjustes", "Ajustes");
    // One settings submenu: its object name and caption, the prefix of its item names, the item
    // captions and count, and the handler that receives the item's position.
    struct Arreglo {
        const char* submenu;
        const char* caption;
        const char* elemento;
        const char* const* captions;
        int items;
        void (Madre::*manejador)(int);
    };
    const Arreglo arreglos[] = {
        {"mnuAjustesControl", "Control", "mnuAjusteControl", kCaptionsControl, shell::kItemsAjusteControl,
         &Madre::mnuAjusteControl_Click},
        {"mnuAjustesProteccion", "Protección", "mnuAjusteProteccion", kCaptionsProteccion,
         shell::kItemsAjusteProteccion, &Madre::mnuAjusteProteccion_Click},
        {"mnuAjustesComunicacion", "Generales", "mnuAjusteComunicacion", kCaptionsComunicacion,
         shell::kItemsAjusteComunicacion, &Madre::mnuAjusteComunicacion_Click},
    };
    // Each item is named prefix(i) by its position, separators included, so indices match
    // positions. In the control group a separator at i = 2 is named "mnuAjusteControl(2)". The
    // submenu and every item start disabled, and only non-separator items are connected.
    for (const Arreglo& arreglo : arreglos) {
        QMenu* submenu = NuevoMenu(ajustes, arreglo.submenu, QString::fromUtf8(arreglo.caption));
        submenu->menuAction()->setEnabled(false);
        for (int i = 0; i < arreglo.items; ++i) {
            const bool separador =
                arreglo.elemento == std::string("mnuAjusteControl") && shell::EsSeparadorAjusteControl(i);
            QAction* item = separador ? submenu->addSeparator()
                                      : submenu->addAction(QString::fromUtf8(arreglo.captions[i]));
            item->setObjectName(Elemento(arreglo.elemento, i));
            item->setEnabled(false);
            if (!separador)
                connect(item, &QAction::triggered, this, [this, item, manejador = arreglo.manejador, i] {
                    if (Atiende(item)) (this->*manejador)(i);
                });
        }
    }

    // Configuración is an action placed directly on the menu bar, with no submenu, so a click runs
    // the command at once.
    QAction* configuracion = menuBar()->addAction(QString::fromUtf8("Configuración"));
    configuracion->setObjectName("mnuConfiguracion");
    connect(configuracion, &QAction::triggered, this, [this, configuracion] {
        if (Atiende(configuracion)) mnuConfiguracion_Click();
    });

    QMenu* ayuda = NuevoMenu(nullptr, "mnuAyuda", "Ayuda");
    NuevaAccion(ayuda, "mnuContenido", "Contenido", &Madre::mnuContenido_Click);
    ayuda->addSeparator()->setObjectName("mnuSeparador6");
    NuevaAccion(ayuda, "mnuAcercaDe", "Acerca de...", &Madre::mnuAcercaDe_Click);
}

void Madre::CreaBarraHerramientas() {
    toolbar_ = addToolBar("Toolbar1");
    toolbar_->setObjectName("Toolbar1");
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(24, 24));
    // The toolbar cannot be moved, and it has no context menu, so it cannot be hidden through one.
    toolbar_->setContextMenuPolicy(Qt::PreventContextMenu);

    // Positions 1 to 11; an empty key is a separator.
    const char* const claves[] = {"", "btnNuevo",     "btnAbrir",         "btnGuardar",
                                  "", "btnReleOnOff", "btnEnviarAjustes", "btnRecibirAjustes",
                                  "", "btnAyuda",     "btnSalir"};
    for (const char* clave : claves) {
        if (*clave == '\0') {
            toolbar_->addSeparator();
            continue;
        }
        // The key serves as both object name and text until applyTexts replaces the text with the
        // tip. The click hands the key to Toolbar1_ButtonClick.
        const QString nombre = QLatin1String(clave);
        QAction* boton = toolbar_->addAction(IconoBoton(nombre, style()), nombre);
        boton->setObjectName(nombre);
        connect(boton, &QAction::triggered, this, [this, boton, nombre] {
            if (Atiende(boton)) Toolbar1_ButtonClick(nombre);
        });
    }
    // The buttons are found by object name, as with any other control.
    accion("btnReleOnOff")->setCheckable(true);
    for (const char* apagado : {"btnGuardar", "btnEnviarAjustes", "btnRecibirAjustes"})
        accion(apagado)->setEnabled(false);
}

void Madre::CreaBarraEstado() {
    QStatusBar* barra = statusBar();
    barra->setObjectName("StatusBar1");
    const char* const claves[] = {"pnl_Informacion", "pnl_ModeloRele", "pnl_BaseDatos", "pnl_NombreFichero",
                                  "pnl_PuertoCom"};
    // The message panel is the wide one (wide enough for every status
    // message, see AnchoPanelMensajes); the other four share the rest, the
    // serial settings panel wide enough for its text, the names cut when long.
    const int anchoPanel = fontMetrics().horizontalAdvance("COM1;19200;8;N;1 ") + 10;
    // Position i + 1 is stored in the "posicion" property, which eventFilter reads. The message
    // panel starts 80 pixels wide and stretches with weight 2, the others with weight 1.
    // AnchoPanelMensajes later sets the message panel's real width.
    for (int i = 0; i < 5; ++i) {
        auto* panel = new QLabel(barra);
        panel->setObjectName(claves[i]);
        panel->setProperty("posicion", i + 1);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMinimumWidth(i == 0 ? 80 : i == 4 ? anchoPanel : kAnchoMinimoNombres);
        // The texts never widen the window: a long file name is cut.
        panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        panel->installEventFilter(this);
        barra->addWidget(panel, i == 0 ? 2 : 1);
        paneles_[i] = panel;
    }
}

// Only the status panels have "posicion". A double click on one is consumed even when a transfer
// refuses it, and it passes position 1 to 5 on.
bool Madre::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonDblClick) {
        const QVariant posicion = objeto->property("posicion");
        if (posicion.isValid()) {
            if (Atiende(nullptr)) StatusBar1_PanelDblClick(posicion.toInt());
            return true;
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

// The Startup object is kept in inicio_. When run fails, everything is unloaded, so a later
// closeEvent finds descargada_ set and closes without asking.
bool Madre::MDIForm_Load(shell::StartupPlaces lugares) {
    inicio_ = std::make_unique<shell::Startup>(std::move(lugares));
    if (inicio_->run()) return true;
    MDIForm_Unload();
    return false;
}

// Registering a name again replaces its earlier factory.
void Madre::registraFormulario(const QString& nombre, std::function<FormularioHijo*()> crea) {
    formularios_[nombre] = std::move(crea);
}

// Checks for a transfer again because some paths, such as save(), reach the handlers without
// Atiende. An empty command does nothing.
void Madre::Ejecuta(const std::function<void()>& comando) {
    // No command of a feature runs inside a transfer with the relay.
    if (comando && !TransferenciaEnCurso()) comando();
}

void Madre::mnuNuevo_Click() {
    Ejecuta(comandos_.mnuNuevo_Click);
}
void Madre::mnuAbrir_Click() {
    Ejecuta(comandos_.mnuAbrir_Click);
}
void Madre::mnuGuardar_Click() {
    Ejecuta(comandos_.mnuGuardar_Click);
}
void Madre::mnuGuardarComo_Click() {
    Ejecuta(comandos_.mnuGuardarComo_Click);
}
void Madre::mnuEnviarAjustes_Click() {
    Ejecuta(comandos_.mnuEnviarAjustes_Click);
}
void Madre::mnuRecibirAjustes_Click() {
    Ejecuta(comandos_.mnuRecibirAjustes_Click);
}
void Madre::mnuEmulacionRele_Click() {
    Ejecuta(comandos_.mnuEmulacionRele_Click);
}
void Madre::mnuConexionRele_Click() {
    Ejecuta(comandos_.mnuConexionRele_Click);
}

void Madre::mnuInformacion_Click() {
    AbreFormulario("Informacion");
}

void Madre::mnuCrearInforme_Click() {
    AbreFormulario("Informe");
}

// Does nothing for an empty name, an unregistered name or an empty factory. Otherwise a new form
// is created on each call and handed to AbreFormularioAjustes.
void Madre::AbreFormulario(const std::string& nombre) {
    const auto encontrado = formularios_.find(DeTexto(nombre));
    if (nombre.empty() || encontrado == formularios_.end() || !encontrado->second) return;
    AbreFormularioAjustes(encontrado->second());
}

// The three settings handlers differ only in the lookup that turns the item's position into a form
// name. The pointer goes to Arrow while the form opens and back to Default afterwards.
void Madre::mnuAjusteControl_Click(int indice) {
    ui::current().setPointer(ui::Pointer::Arrow);
    MensajeEstado(gDiccionario.Texto(kTextoAbriendoAjustes), true);
    AbreFormulario(shell::FormularioAjusteControl(indice));
    ui::current().setPointer(ui::Pointer::Default);
}

void Madre::mnuAjusteProteccion_Click(int indice) {
    ui::current().setPointer(ui::Pointer::Arrow);
    MensajeEstado(gDiccionario.Texto(kTextoAbriendoAjustes), true);
    AbreFormulario(shell::FormularioAjusteProteccion(indice));
    ui::current().setPointer(ui::Pointer::Default);
}

void Madre::mnuAjusteComunicacion_Click(int indice) {
    ui::current().setPointer(ui::Pointer::Arrow);
    MensajeEstado(gDiccionario.Texto(kTextoAbriendoAjustes), true);
    AbreFormulario(shell::FormularioAjusteComunicacion(indice));
    ui::current().setPointer(ui::Pointer::Default);
}

// The same options command serves the menu, the port panel (PanelPuerto) and the first run
// (PrimeraVez); only the UsoOpciones value differs.
void Madre::mnuConfiguracion_Click() {
    if (comandos_.Opciones) comandos_.Opciones(UsoOpciones::Menu);
}

void Madre::mnuContenido_Click() {
    shell::AbreAyuda();
}

// A modal about box, loaded before it is shown.
void Madre::mnuAcercaDe_Click() {
    Acerca_De caja(this);
    caja.Form_Load();
    caja.exec();
}

// When SalirPrograma refuses, the window stays open. close() still passes through closeEvent,
// whose checks run unless the window has already been unloaded.
void Madre::mnuSalir_Click() {
    if (TransferenciaEnCurso()) {
        AvisaTransferencia();
        return;
    }
    if (!SalirPrograma()) return;
    close();
    ui::current().setPointer(ui::Pointer::Default);
}

// ManejadorBotonBarra turns a button key into a menu item name, and the item's handler then runs.
// A name missing from the table does nothing. Atiende has already run at the click, so no check
// repeats here.
void Madre::Toolbar1_ButtonClick(const QString& clave) {
    using Manejador = void (Madre::*)();
    static const std::map<std::string, Manejador> kManejadores = {
        {"mnuNuevo", &Madre::mnuNuevo_Click},
        {"mnuAbrir", &Madre::mnuAbrir_Click},
        {"mnuGuardar", &Madre::mnuGuardar_Click},
        {"mnuEmulacionRele", &Madre::mnuEmulacionRele_Click},
        {"mnuConexionRele", &Madre::mnuConexionRele_Click},
        {"mnuEnviarAjustes", &Madre::mnuEnviarAjustes_Click},
        {"mnuRecibirAjustes", &Madre::mnuRecibirAjustes_Click},
        {"mnuContenido", &Madre::mnuContenido_Click},
        {"mnuSalir", &Madre::mnuSalir_Click},
    };
    const auto encontrado = kManejadores.find(shell::ManejadorBotonBarra(clave.toStdString()));
    if (encontrado != kManejadores.end()) (this->*encontrado->second)();
}

// Only a double click on the serial port panel does something.
void Madre::StatusBar1_PanelDblClick(int panel) {
    if (panel == common::kPanelPuertoCom && comandos_.Opciones) comandos_.Opciones(UsoOpciones::PanelPuerto);
}

// The three refusals apply only before unloading. Once descargada_ is set, for instance after
// MDIForm_Load failed, the close is accepted at once.
void Madre::closeEvent(QCloseEvent* event) {
    // The program cannot end under a transfer: the port and the files it
    // works on would go from under it.
    if (!descargada_ && TransferenciaEnCurso()) {
        AvisaTransferencia();
        event->ignore();
        return;
    }
    // A window that takes no command (pages being printed, a connection
    // being made) is not closed either: no question may open under a
    // painter, and the work under way would go from under it.
    if (!descargada_ && !isEnabled()) {
        event->ignore();
        return;
    }
    if (!descargada_ && !GuardaAlCerrar()) {
        event->ignore();
        return;
    }
    MDIForm_Unload();
    event->accept();
}

// descargada_ makes a second call, from closeEvent after a failed load or after Salir, do nothing.
// Link windows close after the program is unloaded, and the descargada signal goes out last.
void Madre::MDIForm_Unload() {
    if (descargada_) return;
    descargada_ = true;
    // The child forms close their tables before the temporary files go.
    hijos_->DescargaTodos();
    DescargaPrograma();
    ventanasEnlace_->descargaTodas();
    emit descargada();
}

QMenu* Madre::menu(const QString& nombre) const {
    return findChild<QMenu*>(nombre);
}

// A name that belongs to a menu yields the menu's own action, so "mnuAjustesControl" enables or
// hides the whole submenu. Otherwise the first action found with that name is returned, or null.
QAction* Madre::accion(const QString& nombre) const {
    if (QMenu* submenu = menu(nombre)) return submenu->menuAction();
    return findChild<QAction*>(nombre);
}

QAction* Madre::mnuAjusteControl(int indice) const {
    return accion(Elemento("mnuAjusteControl", indice));
}

QAction* Madre::mnuAjusteProteccion(int indice) const {
    return accion(Elemento("mnuAjusteProteccion", indice));
}

QAction* Madre::mnuAjusteComunicacion(int indice) const {
    return accion(Elemento("mnuAjusteComunicacion", indice));
}

// Positions 1 to 5 map to paneles_[0] to [4]. Any other position gives null, so panelText returns
// an empty string and setPanelText does nothing.
QLabel* Madre::panel(int posicion) const {
    return posicion >= 1 && posicion <= 5 ? paneles_[posicion - 1] : nullptr;
}

// Only the status panels are searched, so controls other than actions can only be panels.
QWidget* Madre::Control(const QString& nombre) const {
    for (QLabel* panel : paneles_)
        if (panel->objectName() == nombre) return panel;
    return nullptr;
}

std::string Madre::panelText(int posicion) const {
    QLabel* etiqueta = panel(posicion);
    return etiqueta ? etiqueta->text().toStdString() : std::string();
}

void Madre::setPanelText(int posicion, const std::string& text) {
    if (QLabel* etiqueta = panel(posicion)) etiqueta->setText(DeTexto(text));
}

// Actions are tried first, then panels. An unknown name is ignored.
void Madre::setControlVisible(const std::string& control, bool visible) {
    const QString nombre = DeTexto(control);
    if (QAction* item = accion(nombre))
        item->setVisible(visible);
    else if (QWidget* widget = Control(nombre))
        widget->setVisible(visible);
}

// The form a menu item opens ("mnuAjusteControl(5)" -> "cnt_EntradasRTU"),
// empty for items that open no form.
static std::string FormularioDeItem(const std::string& control) {
    if (control == "mnuInformacion") return "Informacion";
    if (control == "mnuCrearInforme") return "Informe";
    const auto abre = control.find('(');
    if (abre == std::string::npos || control.back() != ')') return {};
    const std::string arreglo = control.substr(0, abre);
    // atoi stops at the closing bracket: "mnuAjusteProteccion(2)" gives arreglo
    // "mnuAjusteProteccion" and indice 2.
    const int indice = std::atoi(control.c_str() + abre + 1);
    if (arreglo == "mnuAjusteControl") return shell::FormularioAjusteControl(indice);
    if (arreglo == "mnuAjusteProteccion") return shell::FormularioAjusteProteccion(indice);
    if (arreglo == "mnuAjusteComunicacion") return shell::FormularioAjusteComunicacion(indice);
    return {};
}

// Only enabling is refused. Disabling always goes through, as do names that map to no form, such
// as "mnuGuardar".
void Madre::setControlEnabled(const std::string& control, bool enabled) {
    // An item whose form this build does not have yet stays disabled, even
    // when the model has that settings group.
    const std::string formulario = FormularioDeItem(control);
    if (enabled && !formulario.empty() && !formularios_.count(DeTexto(formulario))) enabled = false;
    const QString nombre = DeTexto(control);
    if (QAction* item = accion(nombre))
        item->setEnabled(enabled);
    else if (QWidget* widget = Control(nombre))
        widget->setEnabled(enabled);
}

void Madre::setControlChecked(const std::string& control, bool checked) {
    if (QAction* item = accion(DeTexto(control))) item->setChecked(checked);
}

void Madre::setWindowEnabled(bool enabled) {
    QMainWindow::setEnabled(enabled);
}

void Madre::setCaption(const std::string& caption) {
    setWindowTitle(DeTexto(caption));
}

// Converts twips with the logical DPI and integer division: 9600 twips at 96 DPI give 9600 * 96 /
// 1440 = 640 pixels.
void Madre::setSizeTwips(int width, int height) {
    const int puntos = logicalDpiX();
    resize(width * puntos / kTwipsPorPulgada, height * puntos / kTwipsPorPulgada);
}

void Madre::centre() {
    PlaceForm(this, placement::kCentro);
}

// Qt's own translations are loaded before the dictionary texts. The message panel is measured
// again because each language's messages have different lengths.
void Madre::applyTexts() {
    CargaTraduccionesQt(gDiccionario.Idioma());
    PonTextosIdioma("MADRE", this);
    // A toolbar button is named by its tip wherever its name shows: the
    // overflow menu when the window is narrow, screen readers.
    for (QAction* boton : toolbar_->actions())
        if (!boton->isSeparator()) boton->setText(boton->toolTip());
    toolbar_->setWindowTitle(DeTexto(gDiccionario.Texto(kTextoBarraHerramientas)));
    toolbar_->setAccessibleName(toolbar_->windowTitle());
    AnchoPanelMensajes();
}

// For each message, both text + "..." and text + " (100%)" are measured and the widest is kept.
// The panel's minimum width is that figure plus its contents margins, twice its margin and 4
// pixels.
void Madre::AnchoPanelMensajes() {
    // The message panel is as wide as the longest status message of this
    // language, with its dots or a percentage after it, so that none is cut
    // at the window's default size.
    QLabel* mensajes = paneles_[0];
    const QFontMetrics medidas = mensajes->fontMetrics();
    int ancho = 0;
    for (std::int16_t n : kTextosEstado) {
        const QString texto = DeTexto(gDiccionario.Texto(n));
        ancho = std::max({ancho, medidas.horizontalAdvance(texto + "..."), medidas.horizontalAdvance(texto + " (100%)")});
    }
    const QMargins margenes = mensajes->contentsMargins();
    mensajes->setMinimumWidth(ancho + margenes.left() + margenes.right() + 2 * mensajes->margin() + 4);
}

void Madre::showCover() {
    hijos_->MuestraPortada();
}

// The object name of the active child form, or an empty string when there is none.
std::string Madre::activeForm() const {
    FormularioHijo* activo = hijos_->activo();
    return activo ? activo->objectName().toStdString() : std::string();
}

void Madre::showFirstRunOptions() {
    if (comandos_.Opciones) comandos_.Opciones(UsoOpciones::PrimeraVez);
}

// Goes through Ejecuta's transfer check but not through Atiende.
void Madre::save() {
    mnuGuardar_Click();
}
