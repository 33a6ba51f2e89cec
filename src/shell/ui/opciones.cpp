/*
 * Builds the options dialog's three tabs (languages, serial port, folders) and its OK, Cancel and
 * Apply buttons, then fills them from the program's globals in Form_Load, which must run before
 * exec, as MuestraOpciones does. Any edit by the user calls Cambio, which enables Apply, and the
 * flag cargando_ keeps the program's own fills from doing so. Apply gathers every control into a
 * ValoresOpciones for AplicaOpciones and then reloads the folder boxes from the globals. OK
 * applies only when Apply is enabled and then closes the dialog the way Cancel does.
 */
#include "shell/ui/opciones.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/definiciones.h"
#include "forms/place_form.h"
#include "forms/ui/place_window.h"
#include "language/ui/pon_textos.h"
#include "shell/opciones.h"

namespace {

// Dictionary text numbers that Examina passes to EligeCarpeta, one for each folder box.
constexpr std::int16_t kTextoDirTrabajo = 1304;
constexpr std::int16_t kTextoDirModelos = 1305;
// The language buttons stand 390 twips apart.
constexpr int kSeparacionIdiomasTwips = 390;

// fromStdString reads the bytes as UTF-8.
QString DeTexto(const std::string& texto) {
    return QString::fromStdString(texto);
}

QLabel* Etiqueta(const char* nombre, const char* texto, QWidget* padre) {
    auto* etiqueta = new QLabel(QString::fromUtf8(texto), padre);
    etiqueta->setObjectName(nombre);
    return etiqueta;
}

QComboBox* Lista(const char* nombre, QWidget* padre) {
    auto* lista = new QComboBox(padre);
    lista->setObjectName(nombre);
    lista->setEditable(false);  // a choice only, nothing typed
    return lista;
}

// Auto-default is off so that a focused button never takes Enter from cmdOK, the one default
// button.
QPushButton* Boton(const char* nombre, const char* texto, QWidget* padre) {
    auto* boton = new QPushButton(QString::fromUtf8(texto), padre);
    boton->setObjectName(nombre);
    boton->setAutoDefault(false);
    return boton;
}

}  // namespace

// Every control is parented to the dialog, so Qt deletes them with it. Frame1_ gets its parent
// when the tab's layout takes it.
Opciones::Opciones(UsoOpciones uso, QWidget* parent)
    : QDialog(parent),
      uso_(uso),
      TabOpciones_(new QTabWidget(this)),
      Frame1_(new QGroupBox),
      cmbPuertos_(Lista("cmbPuertos", this)),
      cmbVelocidad_(Lista("cmbVelocidad", this)),
      cmbLongPalabra_(Lista("cmbLongPalabra", this)),
      cmbParidad_(Lista("cmbParidad", this)),
      cmbBitsStop_(Lista("cmbBitsStop", this)),
      txtWorkPath_(new QLineEdit(this)),
      txtBDPath_(new QLineEdit(this)),
      cmdWorkPath_(Boton("cmdWorkPath", "...", this)),
      cmdBDPath_(Boton("cmdBDPath", "...", this)),
      cmdOK_(Boton("cmdOK", "Aceptar", this)),
      cmdCancel_(Boton("cmdCancel", "Cancelar", this)),
      cmdApply_(Boton("cmdApply", "Aplicar", this)) {
    setObjectName("Opciones");
    setWindowTitle("Opciones");
    setModal(true);
    TabOpciones_->setObjectName("TabOpciones");
    Frame1_->setObjectName("Frame1");
    txtWorkPath_->setObjectName("txtWorkPath");
    txtBDPath_->setObjectName("txtBDPath");
    cmdOK_->setDefault(true);  // Enter; Escape cancels, as in every dialog

    // Tab 0: the languages. Their buttons are made on load, one per language.
    auto* idiomas = new QWidget;
    auto* columnaIdiomas = new QVBoxLayout(idiomas);
    columnaIdiomas->addWidget(Frame1_);
    // The first language button is the anchor: Form_Load places every other button below its
    // position (16, 24).
    auto* primero = new QRadioButton(Frame1_);
    primero->setObjectName("Idiomas(0)");
    primero->move(16, 24);
    Idiomas_.push_back(primero);

    // Tab 1: the serial settings.
    auto* comunicaciones = new QWidget;
    auto* filas = new QFormLayout(comunicaciones);
    filas->addRow(Etiqueta("Label1", "Puerto:", this), cmbPuertos_);
    filas->addRow(Etiqueta("Label2", "Velocidad:", this), cmbVelocidad_);
    filas->addRow(Etiqueta("Label3", "Longitud de palabra:", this), cmbLongPalabra_);
    filas->addRow(Etiqueta("Label4", "Paridad:", this), cmbParidad_);
    filas->addRow(Etiqueta("Label5", "Bits de stop:", this), cmbBitsStop_);

    // Tab 2: the folders, typed or chosen.
    auto* directorios = new QWidget;
    auto* rejilla = new QGridLayout(directorios);
    rejilla->addWidget(Etiqueta("lblWorkPath", "Directorio de trabajo", this), 0, 0, 1, 2);
    rejilla->addWidget(txtWorkPath_, 1, 0);
    rejilla->addWidget(cmdWorkPath_, 1, 1);
    rejilla->addWidget(Etiqueta("lblBDPath", "Directorio de modelos", this), 2, 0, 1, 2);
    rejilla->addWidget(txtBDPath_, 3, 0);
    rejilla->addWidget(cmdBDPath_, 3, 1);
    rejilla->setRowStretch(4, 1);
    // The "..." buttons keep a fixed width, so the line edits take the spare width of the row.
    for (QPushButton* examinar : {cmdWorkPath_, cmdBDPath_}) examinar->setFixedWidth(36);

    TabOpciones_->addTab(idiomas, "Idiomas");
    TabOpciones_->addTab(comunicaciones, "Comunicaciones");
    TabOpciones_->addTab(directorios, "Directorios");

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdOK_);
    botones->addWidget(cmdCancel_);
    botones->addWidget(cmdApply_);
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(TabOpciones_, 1);
    columna->addLayout(botones);
    resize(460, 320);

    // Every change to a list or a folder box goes to Cambio. While cargando_ is set, that change
    // does not enable Apply.
    for (QComboBox* lista : {cmbPuertos_, cmbVelocidad_, cmbLongPalabra_, cmbParidad_, cmbBitsStop_})
        connect(lista, &QComboBox::currentIndexChanged, this, &Opciones::Cambio);
    for (QLineEdit* caja : {txtWorkPath_, txtBDPath_})
        connect(caja, &QLineEdit::textChanged, this, &Opciones::Cambio);
    connect(cmdWorkPath_, &QPushButton::clicked, this, &Opciones::cmdWorkPath_Click);
    connect(cmdBDPath_, &QPushButton::clicked, this, &Opciones::cmdBDPath_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &Opciones::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &Opciones::cmdCancel_Click);
    connect(cmdApply_, &QPushButton::clicked, this, &Opciones::cmdApply_Click);
}

// Any index out of range gives nullptr, including -1 or a gIdioma past the language list.
// Form_Load's check at the checked button relies on this.
QRadioButton* Opciones::Idiomas(int i) const {
    return i >= 0 && i < static_cast<int>(Idiomas_.size()) ? Idiomas_[static_cast<std::size_t>(i)] : nullptr;
}

void Opciones::Cambio() {
    if (!cargando_) cmdApply_->setEnabled(true);
}

void Opciones::LlenaLista(QComboBox* lista, const std::vector<std::string>& items, int actual) {
    lista->clear();
    for (const std::string& item : items) lista->addItem(DeTexto(item));
    lista->setCurrentIndex(actual);  // -1 leaves no item shown
}

void Opciones::Form_Load() {
    // cargando_ stays true until every control is filled, so the signals those fills raise leave
    // Apply disabled.
    cargando_ = true;
    PlaceForm(this, placement::kCentro);
    PonTextosIdioma("OPCIONE", this);
    TabOpciones_->setCurrentIndex(0);

    // Twips are turned into pixels on the vertical axis. At 96 dpi, 390 * 96 / 1440 = 26 pixels
    // between buttons.
    const int separacion = kSeparacionIdiomasTwips * logicalDpiY() / 1440;
    for (std::size_t i = 0; i < gNombresIdiomas.size(); ++i) {
        // Buttons are only ever added, never removed. A second Form_Load reuses the buttons
        // already made.
        if (i >= Idiomas_.size()) {
            auto* boton = new QRadioButton(Frame1_);
            boton->setObjectName(QStringLiteral("Idiomas(%1)").arg(i));
            Idiomas_.push_back(boton);
        }
        QRadioButton* boton = Idiomas_[i];
        // Button i sits i spacings below the anchor. At 96 dpi, button 2 lands at y = 24 + 52 =
        // 76.
        boton->move(Idiomas_[0]->x(), Idiomas_[0]->y() + separacion * static_cast<int>(i));
        boton->setText(DeTexto(gNombresIdiomas[i]));
        boton->adjustSize();
        boton->setVisible(true);
        // UniqueConnection keeps a reused button from being connected a second time when Form_Load
        // runs again.
        connect(boton, &QRadioButton::clicked, this, &Opciones::Cambio, Qt::UniqueConnection);
    }
    // The frame gets room for every button plus 8 pixels. Three buttons at 96 dpi give 24 + 78 + 8
    // = 110.
    Frame1_->setMinimumHeight(Idiomas_[0]->y() + separacion * static_cast<int>(Idiomas_.size()) + 8);
    if (QRadioButton* actual = Idiomas(gIdioma)) actual->setChecked(true);

    // With no serial port, the communications tab is disabled and its lists stay empty, so Apply
    // later reads -1 from each of them.
    if (NumPuertos > 0) {
        // SeleccionDePuerto turns gConfigPuerto into the index each list should show.
        const SeleccionPuerto seleccion = SeleccionDePuerto(gConfigPuerto);
        LlenaLista(cmbPuertos_, ItemsPuertos(), seleccion.puerto);
        LlenaLista(cmbVelocidad_, ItemsVelocidad(), seleccion.velocidad);
        LlenaLista(cmbLongPalabra_, ItemsLongitudPalabra(), seleccion.longitudPalabra);
        LlenaLista(cmbParidad_, ItemsParidad(), seleccion.paridad);
        LlenaLista(cmbBitsStop_, ItemsBitsStop(), seleccion.bitsStop);
    } else {
        TabOpciones_->setTabEnabled(1, false);
    }
    txtWorkPath_->setText(DeTexto(gDirTrabajo));
    txtBDPath_->setText(DeTexto(gDirModelos));
    cmdApply_->setEnabled(false);
    cargando_ = false;

    // This runs after cargando_ is cleared. Only tab states and the caption change here, and
    // neither of them calls Cambio.
    switch (uso_) {
        case UsoOpciones::Menu:
            break;
        // From the port panel only the communications tab can be used, and it is shown first.
        case UsoOpciones::PanelPuerto:
            TabOpciones_->setTabEnabled(0, false);
            TabOpciones_->setTabEnabled(2, false);
            TabOpciones_->setCurrentIndex(1);
            break;
        case UsoOpciones::PrimeraVez:
            setWindowTitle(QString(kTituloPrograma) + " Configuration Setup");
            cmdApply_->setEnabled(false);
            break;
    }
}

// Returns the index of the first checked language button, or -1 when none is checked, as when
// gIdioma matched no button.
int Opciones::IdiomaElegido() const {
    for (std::size_t i = 0; i < Idiomas_.size(); ++i)
        if (Idiomas_[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

void Opciones::cmdApply_Click() {
    // Each list gives its selected index, not its text. A list left empty gives -1.
    ValoresOpciones valores;
    valores.puerto.puerto = cmbPuertos_->currentIndex();
    valores.puerto.velocidad = cmbVelocidad_->currentIndex();
    valores.puerto.longitudPalabra = cmbLongPalabra_->currentIndex();
    valores.puerto.paridad = cmbParidad_->currentIndex();
    valores.puerto.bitsStop = cmbBitsStop_->currentIndex();
    valores.idioma = IdiomaElegido();
    valores.dirTrabajo = txtWorkPath_->text().toStdString();
    valores.dirModelos = txtBDPath_->text().toStdString();

    // AplicaOpciones gets a callback that sets this dialog's texts again, and it returns whether
    // the language changed.
    const bool idiomaCambiado = AplicaOpciones(valores, [this] { PonTextosIdioma("OPCIONE", this); });
    // The refills below run with cargando_ set, so they do not enable Apply. Apply is then
    // disabled, since nothing is left pending.
    cargando_ = true;
    // The boxes show the folders as the program now uses them.
    txtWorkPath_->setText(DeTexto(gDirTrabajo));
    txtBDPath_->setText(DeTexto(gDirModelos));
    // After a language change the parity list is rebuilt, and its selection is taken again from
    // gConfigPuerto.
    if (idiomaCambiado && NumPuertos > 0)
        LlenaLista(cmbParidad_, ItemsParidad(), SeleccionDePuerto(gConfigPuerto).paridad);
    cargando_ = false;
    cmdApply_->setEnabled(false);
}

// Apply runs only when something is pending. Either way the dialog then closes through reject, so
// exec returns Rejected after OK as well.
void Opciones::cmdOK_Click() {
    if (cmdApply_->isEnabled()) cmdApply_Click();
    cmdCancel_Click();
}

void Opciones::cmdCancel_Click() {
    reject();
}

// EligeCarpeta starts from the box's text and writes the chosen folder back into carpeta. A false
// return leaves both the box and Apply as they were.
void Opciones::Examina(QLineEdit* caja, std::int16_t textoEtiqueta) {
    std::string carpeta = caja->text().toStdString();
    if (!EligeCarpeta(textoEtiqueta, carpeta)) return;
    caja->setText(DeTexto(carpeta));
    // Apply is enabled here directly, not only through textChanged.
    cmdApply_->setEnabled(true);
}

void Opciones::cmdWorkPath_Click() {
    Examina(txtWorkPath_, kTextoDirTrabajo);
}

void Opciones::cmdBDPath_Click() {
    Examina(txtBDPath_, kTextoDirModelos);
}

// The dialog lives on the stack: exec blocks until it closes, and the dialog is destroyed on
// return.
void MuestraOpciones(UsoOpciones uso, QWidget* parent) {
    Opciones dialogo(uso, parent);
    dialogo.Form_Load();
    dialogo.exec();
}
