/*
 * Builds the information form and keeps its three texts in step with table Varios of the working
 * file. A frame of fixed size sits centred in the child window. The frame holds two one-line boxes
 * and a multi-line comment box, all editable, and three read-only boxes for the model, the model
 * database and the file. Form_Load fills the texts through CargaTablaVarios with cargando_ set, so
 * that filling them is not taken for typing. Any edit goes through Editado, which marks the
 * configuration unsaved and enables Aplicar. Aplicar writes the texts back, and closing or
 * unloading first asks through PreguntaAplicar.
 */
#include "shell/ui/informacion.h"

#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/main_window.h"
#include "common/rutinas_ficheros.h"
#include "configdb/modelos.h"
#include "language/ui/pon_textos.h"
#include "platform/ui.h"
#include "shell/informacion.h"

namespace {

constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoAplicarEscrito = 3363;
// Subestacion and Linea of table Varios hold 50 characters.
constexpr int kLongitudTextos = 50;

QString DeTexto(const std::string& texto) {
    return QString::fromStdString(texto);
}

// Label, box and group helpers create a child widget and set its object name in one step.
QLabel* Etiqueta(const char* nombre, const char* texto, QWidget* padre) {
    auto* etiqueta = new QLabel(QString::fromUtf8(texto), padre);
    etiqueta->setObjectName(nombre);
    return etiqueta;
}

QLineEdit* Caja(const char* nombre, bool soloLectura, QWidget* padre) {
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(nombre);
    caja->setReadOnly(soloLectura);
    return caja;
}

QGroupBox* Marco(const char* nombre, const char* texto, QWidget* padre) {
    auto* marco = new QGroupBox(QString::fromUtf8(texto), padre);
    marco->setObjectName(nombre);
    return marco;
}

}  // namespace

Informacion::Informacion(QWidget* parent)
    : FormularioHijo("Informacion", parent),
      frm_(new QFrame(this)),
      Text1_(Caja("Text1", false, frm_)),
      Text2_(Caja("Text2", false, frm_)),
      Text3_(new QPlainTextEdit(frm_)),
      txtModeloRele_(Caja("txtModeloRele", true, frm_)),
      txtBaseDatos_(Caja("txtBaseDatos", true, frm_)),
      txtFichero_(Caja("txtFichero", true, frm_)),
      cmdApply_(new QPushButton("Aplicar", frm_)),
      cmdClose_(new QPushButton("Cerrar", frm_)) {
    setWindowTitle(QString::fromUtf8("Información"));
    frm_->setObjectName("frm");
    Text3_->setObjectName("Text3");
    cmdApply_->setObjectName("cmdApply");
    cmdClose_->setObjectName("cmdClose");

    QGroupBox* Frame1 = Marco("Frame1", "Información", frm_);
    auto* textos = new QFormLayout(Frame1);
    textos->addRow(Etiqueta("Label1", "Subestación:", frm_), Text1_);
    textos->addRow(Etiqueta("Label2", "Línea:", frm_), Text2_);
    textos->addRow(Etiqueta("Label3", "Texto libre para el usuario:", frm_), Text3_);
    // The comment box is four text lines tall. Tab leaves it instead of inserting a tab, which is
    // also why the event filter skips "\t".
    Text3_->setFixedHeight(Text3_->fontMetrics().lineSpacing() * 4);
    Text3_->setTabChangesFocus(true);
    // QLineEdit refuses characters past 50, but the key still reaches the event filter first.
    Text1_->setMaxLength(kLongitudTextos);
    Text2_->setMaxLength(kLongitudTextos);

    QGroupBox* Frame2 = Marco("Frame2", "Relé", frm_);
    auto* rele = new QFormLayout(Frame2);
    rele->addRow(Etiqueta("Label4", "Modelo de relé:", frm_), txtModeloRele_);
    rele->addRow(Etiqueta("Label5", "Base de datos:", frm_), txtBaseDatos_);

    auto* fichero = new QHBoxLayout;
    fichero->addWidget(Etiqueta("Label6", "Fichero:", frm_));
    fichero->addWidget(txtFichero_, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdApply_);
    botones->addWidget(cmdClose_);

    auto* columna = new QVBoxLayout(frm_);
    columna->addWidget(Frame1);
    columna->addWidget(Frame2);
    columna->addLayout(fichero);
    columna->addLayout(botones);
    // The frame keeps 520 pixels by its natural height whatever the window size, and Form_Resize
    // centres it.
    frm_->setFixedSize(520, frm_->sizeHint().height());

    // Every typed character counts as a change, whether it changes the text
    // or not; changes made without a key (pasting with the mouse) count too.
    for (QWidget* caja : std::initializer_list<QWidget*>{Text1_, Text2_, Text3_})
        caja->installEventFilter(this);
    // textEdited comes only from the user, never from setText, so loading the boxes does not fire
    // it. QPlainTextEdit has no such signal, which is why the lambda below checks cargando_.
    connect(Text1_, &QLineEdit::textEdited, this, &Informacion::Editado);
    connect(Text2_, &QLineEdit::textEdited, this, &Informacion::Editado);
    connect(Text3_, &QPlainTextEdit::textChanged, this, [this] {
        // The comment takes at most kLongitudComentarios characters.
        const QString texto = Text3_->toPlainText();
        // Pasting a long text keeps only its first kLongitudComentarios characters. setPlainText
        // re-enters this lambda with text already within the limit, so the cut happens once.
        if (texto.size() > kLongitudComentarios) {
            Text3_->setPlainText(texto.left(kLongitudComentarios));
            Text3_->moveCursor(QTextCursor::End);
        }
        if (!cargando_) Editado();
    });
    connect(cmdApply_, &QPushButton::clicked, this, &Informacion::cmdApply_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &Informacion::cmdClose_Click);
}

// cargando_ stays set for the whole load, so neither the table's texts nor the language texts
// count as edits. Aplicar starts disabled because nothing has been typed yet.
void Informacion::Form_Load() {
    cargando_ = true;
    CargaTablaVarios(gFicheroTrabajo);
    std::string modelo = gModeloFichero;
    txtModeloRele_->setText(DeTexto(ModeloVisible(modelo)));
    txtBaseDatos_->setText(DeTexto(gBaseDatosModelo));
    // An unnamed configuration is the new one, not its temporary path.
    txtFichero_->setText(DeTexto(NombreConfiguracion()));
    cmdApply_->setEnabled(false);
    PonTextosIdioma("Informacion", this);
    cargando_ = false;
}

// textos starts as the boxes' current texts, and the boxes get whatever textos holds after the
// call. The caller's cargando_ is saved and restored, so this works inside Form_Load (already set)
// and on its own.
std::int16_t Informacion::CargaTablaVarios(const std::string& fichero) {
    TextosVarios textos{Text1_->text().toStdString(), Text2_->text().toStdString(),
                        Text3_->toPlainText().toStdString()};
    const std::int16_t resultado = ::CargaTablaVarios(fichero, textos);
    const bool cargando = cargando_;
    cargando_ = true;
    Text1_->setText(DeTexto(textos.Subestacion));
    Text2_->setText(DeTexto(textos.Linea));
    Text3_->setPlainText(DeTexto(textos.Comentarios));
    cargando_ = cargando;
    return resultado;
}

std::int16_t Informacion::ActualizaTablaVarios(const std::string& fichero) {
    const TextosVarios textos{Text1_->text().toStdString(), Text2_->text().toStdString(),
                              Text3_->toPlainText().toStdString()};
    return ::ActualizaTablaVarios(fichero, textos);
}

// The configuration becomes unsaved only when there is a file and the write returns 1. Aplicar is
// disabled whatever the result.
void Informacion::cmdApply_Click() {
    // What is applied changes the configuration: it must be saved.
    if (HayFichero() && ActualizaTablaVarios(gFicheroTrabajo) == 1) gGuardado = false;
    cmdApply_->setEnabled(false);
}

// Asks before the cover takes this form's place.
void Informacion::cmdClose_Click() {
    PreguntaAplicar();
    MuestraPortada();
}

void Informacion::Form_Unload() {
    PreguntaAplicar();
}

// Asks only when something was typed and not applied (Aplicar enabled) and a file is open. Both
// answers leave Aplicar disabled, so a later call, for instance Form_Unload after Cerrar, returns
// at once.
void Informacion::PreguntaAplicar() {
    if (!cmdApply_->isEnabled() || !HayFichero()) return;
    const ui::Answer respuesta = ui::message(gDiccionario.Texto(kTextoAplicarEscrito), ui::Buttons::YesNo,
                                             ui::Icon::Question, gDiccionario.Texto(kTextoTitulo));
    if (respuesta == ui::Answer::Yes)
        cmdApply_Click();
    else
        cmdApply_->setEnabled(false);  // asked once; the text typed is dropped
}

// The configuration is marked unsaved as soon as a text is typed, before it is applied.
void Informacion::Editado() {
    gGuardado = false;
    cmdApply_->setEnabled(true);
}

// The filter runs before the box sees the key, so a key the box then refuses (a character past the
// 50-character limit) still counts as an edit. Keys without text, such as arrows or Shift, do not
// count.
bool Informacion::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool intro = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        // Enter in a one-line text goes on to the next box: it must never
        // close the form and drop what was typed.
        if (intro && objeto != Text3_) {
            focusNextChild();
            return true;
        }
        if (!tecla->text().isEmpty() && tecla->text() != "\t") Editado();
    }
    return FormularioHijo::eventFilter(objeto, evento);
}

void Informacion::resizeEvent(QResizeEvent* event) {
    FormularioHijo::resizeEvent(event);
    Form_Resize();
}

// Centres the frame, clamped at zero. At a width of 720 the frame goes to x = (720 - 520) / 2 =
// 100. At a width of 400 the result is -60, which becomes 0, so the frame's left edge stays
// visible and the right part is cut.
void Informacion::Form_Resize() {
    frm_->move(std::max(0, (width() - frm_->width()) / 2), std::max(0, (height() - frm_->height()) / 2));
}
