/*
 * Builds the shared base of the object parameter dialogs and connects them to the launchers.
 * DialogoParametros creates the two buttons; a click goes through C1_Click either to the
 * subclass's Aceptar or to Termina(false), and every way of closing sets ObjAceptado first. The
 * dialogos_ui helpers turn dictionary numbers into QStrings, create named controls and read the
 * selection of a list. InstalaDialogosObjetoQt gives the launchers a callback that clears
 * ObjAceptado, builds the dialog chosen by the enum, runs it modally and reports any
 * std::exception thrown while it is built or shown.
 */
#include "display/ui/dialogos_objeto.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>
#include <memory>

#include "common/diccionario.h"
#include "display/dialogos_objeto.h"
#include "display/parametros_objeto.h"
#include "display/rutinas_configuracion_grafica.h"
#include "language/ui/pon_textos.h"
#include "platform/ui.h"
#include "display/ui/dialogos_comunes.h"

namespace {

// Text numbers looked up in gDiccionario; kTextoTitulo is the title of every message box raised in
// this file.
constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoFalta = 755;
constexpr std::int16_t kTextoPuntoPerdido = 3550;
constexpr std::int16_t kTextoNoSeAbre = 3551;

// A display-text box keeps only the characters the display may show, cut
// to its limit, whether they are typed or pasted.
class ValidadorDisplay : public QValidator {
public:
    ValidadorDisplay(bool extendido, int limite, QObject* parent)
        : QValidator(parent), extendido_(extendido), limite_(limite) {}
    // Never refuses input: it rewrites it to its filtered form and always answers Acceptable, so a
    // typed or pasted text is trimmed, not rejected.
    State validate(QString& entrada, int& posicion) const override {
        const QString filtrada = Filtra(entrada);
        if (filtrada != entrada) {
            // The cursor moves to where the filtered text left of it ends; if the filter drops one
            // character before the cursor, the cursor moves back by one. The min keeps it inside
            // the filtered text.
            posicion = std::min(static_cast<int>(Filtra(entrada.left(posicion)).size()),
                                static_cast<int>(filtrada.size()));
            entrada = filtrada;
        }
        return Acceptable;
    }

private:
    QString Filtra(const QString& texto) const {
        // The text passes through std::string (toStdString is UTF-8) to reach FiltraTextoDisplay,
        // and comes back the same way.
        return dialogos_ui::Q(FiltraTextoDisplay(texto.toStdString(), extendido_, limite_));
    }
    bool extendido_;
    int limite_;
};

}  // namespace

namespace dialogos_ui {

QString Q(const std::string& texto) {
    return QString::fromStdString(texto);
}

QString Texto(std::int16_t numero) {
    // Negative numbers give an empty string without asking the dictionary, so callers can use -1
    // for "no text".
    return numero < 0 ? QString() : Q(gDiccionario.Texto(numero));
}

void Mensaje(std::int16_t numero, ui::Icon icono) {
    ui::message(gDiccionario.Texto(numero), ui::Buttons::Ok, icono, gDiccionario.Texto(kTextoTitulo));
}

QString Nombre(const char* control, int indice) {
    // For example, Nombre("Lista", 2) gives "Lista(2)".
    return QString("%1(%2)").arg(control).arg(indice);
}

QFont FuenteDisplay() {
    QFont fuente("Terminal", 9);
    // The style hint lets Qt's font matching pick another fixed-pitch font when "Terminal" is not
    // installed.
    fuente.setStyleHint(QFont::Monospace);
    fuente.setFixedPitch(true);
    fuente.setBold(true);
    return fuente;
}

int FilaElegida(const QListWidget* lista) {
    const QListWidgetItem* item = lista->currentItem();
    // A current row whose item is not selected, as left behind by clearSelection, counts as no
    // choice and gives -1.
    return item != nullptr && item->isSelected() ? lista->currentRow() : -1;
}

void Resalta(QListWidget* lista, int fila) {
    lista->setCurrentRow(fila);
}

QRadioButton* Opcion(const QString& nombre, QWidget* parent) {
    auto* opcion = new QRadioButton(parent);
    opcion->setObjectName(nombre);
    return opcion;
}

QLabel* Etiqueta(const QString& nombre, QWidget* parent) {
    auto* etiqueta = new QLabel(parent);
    etiqueta->setObjectName(nombre);
    return etiqueta;
}

}  // namespace dialogos_ui

using namespace dialogos_ui;

// ---- Shared -------------------------------------------------------------

DialogoParametros::DialogoParametros(const char* nombre, const char* nombreBotones, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    // With CustomizeWindowHint and only WindowTitleHint added, the title bar shows no close
    // button.
    setObjectName(nombre);
    setModal(true);
    for (int i = 0; i < 2; ++i) {
        auto* boton = new QPushButton(this);
        boton->setObjectName(Nombre(nombreBotones, i));
        // Without auto-default, a focused button does not take over Enter; Enter presses button 0,
        // which is set as the default below.
        boton->setAutoDefault(false);
        // Each button's index is captured, so C1_Click learns which of the two was pressed.
        connect(boton, &QPushButton::clicked, this, [this, i] { C1_Click(i); });
        botones_[static_cast<std::size_t>(i)] = boton;
    }
    botones_[0]->setDefault(true);
}

void DialogoParametros::C1_Click(int indice) {
    // Index 0 leaves closing to the subclass's Aceptar, which may keep the dialog open; any other
    // index cancels.
    if (indice == 0)
        Aceptar();
    else
        Termina(false);
}

void DialogoParametros::reject() {
    // Any way of closing the window other than Aceptar is a cancel.
    ObjAceptado = false;
    QDialog::reject();
}

void DialogoParametros::Termina(bool aceptado) {
    // ObjAceptado is set before the dialog closes, so the launcher can read it as soon as exec
    // returns. The base QDialog calls used here bypass the reject override.
    ObjAceptado = aceptado;
    if (aceptado)
        QDialog::accept();
    else
        QDialog::reject();
}

void DialogoParametros::Falta() {
    Mensaje(kTextoFalta);
}

void DialogoParametros::AvisaPuntoPerdido() {
    Mensaje(kTextoPuntoPerdido, ui::Icon::Exclamation);
}

void DialogoParametros::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) return;  // only the two buttons close the dialog
    // Other keys reach QDialog; Enter there presses the default button, Aceptar.
    QDialog::keyPressEvent(evento);
}

QLineEdit* DialogoParametros::CajaDisplay(const QString& nombre, int limite, bool extendido) {
    auto* caja = new QLineEdit(this);
    caja->setObjectName(nombre);
    caja->setFont(FuenteDisplay());
    // The validator is a child of its box and is deleted with it. Callers pass -1 as the limit
    // when there is no set maximum.
    caja->setValidator(new ValidadorDisplay(extendido, limite, caja));
    return caja;
}

QLineEdit* DialogoParametros::CajaBloqueada(const QString& nombre) {
    auto* caja = new QLineEdit(this);
    caja->setObjectName(nombre);
    caja->setReadOnly(true);
    return caja;
}

QPlainTextEdit* DialogoParametros::CajaAyuda(const QString& nombre, const std::string& texto) {
    auto* caja = new QPlainTextEdit(this);
    caja->setObjectName(nombre);
    caja->setReadOnly(true);
    caja->setFont(FuenteDisplay());
    QPalette paleta = caja->palette();
    paleta.setColor(QPalette::Base, QColor(192, 192, 192));
    paleta.setColor(QPalette::Text, Qt::black);
    caja->setPalette(paleta);
    // Removing '\r' keeps CR LF line ends from showing as stray characters; the box is then fixed
    // at seven lines high.
    caja->setPlainText(Q(texto).remove('\r'));
    caja->setFixedHeight(caja->fontMetrics().lineSpacing() * 7);
    return caja;
}

QListWidget* DialogoParametros::Lista(const QString& nombre) {
    auto* lista = new QListWidget(this);
    lista->setObjectName(nombre);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    return lista;
}

// Places the two buttons made in the constructor in one row, centred by a stretch on each side.
QWidget* DialogoParametros::Botones() {
    auto* fila = new QWidget(this);
    auto* disposicion = new QHBoxLayout(fila);
    disposicion->addStretch();
    disposicion->addWidget(botones_[0]);
    disposicion->addWidget(botones_[1]);
    disposicion->addStretch();
    return fila;
}

void DialogoParametros::Llena(QListWidget* lista, const std::vector<std::string>& nombres) {
    // Clearing first means a second fill replaces the list rather than adding to it.
    lista->clear();
    for (const std::string& nombre : nombres) lista->addItem(Q(nombre));
}

// ---- The launchers' window seam -----------------------------------------

namespace {

std::unique_ptr<DialogoParametros> CreaDialogo(DialogoObjeto dialogo, QWidget* padre) {
    switch (dialogo) {
        case DialogoObjeto::MeteAnalogico:
            return std::make_unique<MeteAnalogico>(padre);
        case DialogoObjeto::MeteApa:
            return std::make_unique<MeteApa>(padre);
        case DialogoObjeto::MeteContador:
            return std::make_unique<MeteContador>(padre);
        case DialogoObjeto::MeteEstadosEventos:
            return std::make_unique<MeteEstadosEventos>(padre);
        case DialogoObjeto::MeteIO:
            return std::make_unique<MeteIO>(padre);
        case DialogoObjeto::MeteManiobra:
            return std::make_unique<MeteManiobra>(padre);
        case DialogoObjeto::MeteMedidas:
            return std::make_unique<MeteMedidas>(padre);
        case DialogoObjeto::MetePermiso:
            return std::make_unique<MetePermiso>(padre);
        case DialogoObjeto::MeteTexto:
            return std::make_unique<MeteTexto>(padre);
    }
    // An enum value without a case gives nullptr, and the launcher then shows nothing.
    return nullptr;
}

}  // namespace

void InstalaDialogosObjetoQt() {
    InstalaDialogosObjeto([](DialogoObjeto dialogo) {
        // Cleared before anything is built, so a dialog that never opens, or throws, counts as
        // cancelled.
        ObjAceptado = false;
        try {
            // QApplication::activeWindow may be null, and then the dialog has no parent. The
            // unique_ptr deletes the dialog when this block ends.
            std::unique_ptr<DialogoParametros> ventana = CreaDialogo(dialogo, QApplication::activeWindow());
            if (ventana) ventana->exec();
        } catch (const std::exception& fallo) {
            // Cleared again because the dialog may already have set it before throwing. The
            // pointer is reset to the default, since a busy pointer may still be showing.
            ObjAceptado = false;
            ui::current().setPointer(ui::Pointer::Default);
            ui::message(gDiccionario.Texto(kTextoNoSeAbre) + "\r\r" + fallo.what(), ui::Buttons::Ok,
                        ui::Icon::Critical, gDiccionario.Texto(kTextoTitulo));
        }
    });
}
