// The value dialogs: counter, measurement and analogue value.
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

// The scale boxes of the analogue value: a text is kept when every one of
// its characters passes the box's key filter in turn.
class ValidadorEscala : public QValidator {
public:
    ValidadorEscala(int caja, QObject* parent) : QValidator(parent), caja_(caja) {}
    // Rebuilds the text one character at a time, asking AdmiteTeclaEscala whether each key is
    // accepted after the prefix built so far. A single rejection makes the whole text Invalid, and
    // Intermediate is never returned. For "12-" it asks for '1' after "", then '2' after "1", then
    // '-' after "12". The cursor position is ignored.
    State validate(QString& entrada, int&) const override {
        std::string hecho;
        for (const char32_t c : entrada.toStdU32String()) {
            if (!AdmiteTeclaEscala(caja_, hecho, c)) return Invalid;
            hecho += static_cast<char>(c);  // digits and "-" only
        }
        return Acceptable;
    }

private:
    // Which of the three scale boxes, 0 to 2, this validator checks; it is passed to
    // AdmiteTeclaEscala.
    int caja_;
};

}  // namespace

using namespace dialogos_ui;

// ---- Counter ------------------------------------------------------------

MeteContador::MeteContador(QWidget* parent) : DialogoParametros("MeteContador", "C1", parent) {
    setSizeGripEnabled(true);
    Lista_ = Lista("Lista");
    Text1_ = CajaBloqueada("Text1");
    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* marco = new QVBoxLayout(Frame1);
    for (int i = 0; i < 4; ++i) {
        Option1_[static_cast<std::size_t>(i)] = Opcion(Nombre("Option1", i), Frame1);
        marco->addWidget(Option1_[static_cast<std::size_t>(i)]);
    }
    auto* disposicion = new QGridLayout(this);
    disposicion->addWidget(Text1_, 0, 0);
    disposicion->addWidget(Lista_, 1, 0);
    disposicion->addWidget(Frame1, 1, 1);
    disposicion->addWidget(Botones(), 2, 0, 1, 2);
    connect(Lista_, &QListWidget::itemDoubleClicked, this, [this] { Lista_DblClick(); });

    // The list shows column 0 of PContadores.
    Llena(Lista_, NombresLista(Columna(PContadores, 0)));
    Option1_[0]->setChecked(true);
    // When ObjOperacion is 2, the stored counter is looked up and highlighted, or reported missing
    // and kept.
    if (ObjOperacion == 2) {
        if (const auto fila = BuscaContador()) {
            Resalta(Lista_, *fila);
            Text1_->setText(Lista_->item(*fila)->text());
        } else {
            AvisaPuntoPerdido();
        }
        ElementoElegido_ = true;  // the stored counter, found or kept
        // A unit outside 0 to 3 leaves the first option checked.
        if (ObjUnidadM >= 0 && ObjUnidadM < 4) Option1_[static_cast<std::size_t>(ObjUnidadM)]->setChecked(true);
    }
    PonTextosIdioma("METECONTA", this);
}

void MeteContador::Lista_DblClick() {
    const int fila = FilaElegida(Lista_);
    if (fila < 0) return;
    // TomaContador records the row before its name is shown in the box.
    TomaContador(fila);
    Text1_->setText(Lista_->item(fila)->text());
    ElementoElegido_ = true;
}

void MeteContador::Aceptar() {
    if (!ElementoElegido_) {
        Falta();
        return;
    }
    // The index of the checked option becomes ObjUnidadM; if several were checked, the last would
    // win.
    for (int i = 0; i < 4; ++i)
        if (Option1_[static_cast<std::size_t>(i)]->isChecked()) ObjUnidadM = static_cast<std::int16_t>(i);
    Termina(true);
}

// ---- Measurement --------------------------------------------------------

MeteMedidas::MeteMedidas(QWidget* parent) : DialogoParametros("MeteMedidas", "C1", parent) {
    setWindowTitle("MEDIDAS");
    Lista_ = Lista("Lista");
    text2_ = CajaBloqueada("text2");
    // Part 0 is the editable display box; parts 1 and 2 are locked and use the display font.
    parte_[0] = CajaDisplay("parte(0)", 4, true);
    for (int i = 1; i < 3; ++i) {
        parte_[static_cast<std::size_t>(i)] = CajaBloqueada(Nombre("parte", i));
        parte_[static_cast<std::size_t>(i)]->setFont(FuenteDisplay());
    }
    parte_[1]->setText(" 9999999");

    auto* disposicion = new QGridLayout(this);
    disposicion->addWidget(Etiqueta("Label1", this), 0, 0, 1, 3);
    disposicion->addWidget(Lista_, 1, 0, 1, 3);
    disposicion->addWidget(text2_, 2, 0, 1, 3);
    for (int i = 0; i < 3; ++i) {
        disposicion->addWidget(Etiqueta(Nombre("Label2", i), this), 3, i);
        disposicion->addWidget(parte_[static_cast<std::size_t>(i)], 4, i);
    }
    disposicion->addWidget(CajaAyuda("Text4", AyudaCaracteres(kAyudaDosPorLinea, 2)), 5, 0, 1, 3);
    disposicion->addWidget(Botones(), 6, 0, 1, 3);

    Llena(Lista_, NombresMedidas());
    // A click or the arrow keys choose: every change of the highlighted row.
    connect(Lista_, &QListWidget::itemSelectionChanged, this, [this] { Lista_Click(); });
    // When ObjOperacion is 2, box 0 gets the stored ObjTxtM. A found measurement is only
    // highlighted here; a missing one keeps its stored unit in box 2 and counts as chosen.
    if (ObjOperacion == 2) {
        parte_[0]->setText(Q(ObjTxtM));
        if (const auto fila = BuscaMedida()) {
            Resalta(Lista_, *fila);
        } else {
            // Kept as stored unless the user chooses another.
            parte_[2]->setText(Q(ObjTxtU));
            ElementoElegido_ = true;
            AvisaPuntoPerdido();
        }
    }
    PonTextosIdioma("METEMEDI", this);
}

void MeteMedidas::Lista_Click() {
    const int fila = FilaElegida(Lista_);
    if (fila < 0) return;
    // TomaMedida comes first, so box 2 shows ObjTxtU as it stands after the row is taken.
    TomaMedida(fila);
    parte_[2]->setText(Q(ObjTxtU));
    text2_->setText(Lista_->item(fila)->text());
    ElementoElegido_ = true;
}

void MeteMedidas::Aceptar() {
    if (!ElementoElegido_) {
        Falta();
        return;
    }
    // The text of box 0 goes through CabeceraMedida before it is stored in ObjTxtM.
    ObjTxtM = CabeceraMedida(parte_[0]->text().toStdString());
    Termina(true);
}

// ---- Analogue value -----------------------------------------------------

MeteAnalogico::MeteAnalogico(QWidget* parent) : DialogoParametros("MeteAnalogico", "C1", parent) {
    // The scale kind decides the title text and which frame shows: the three scale boxes for it,
    // the three format options for every other kind.
    const bool escala = ObjTipo == kTipoAnalogicoEscala;
    setWindowTitle(Texto(escala ? 561 : 759));
    Text2_ = CajaBloqueada("Text2");
    Lista_ = Lista("Lista");

    auto* Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    auto* rejilla = new QGridLayout(Frame2);
    for (int i = 0; i < 3; ++i) {
        auto* caja = new QLineEdit(Frame2);
        caja->setObjectName(Nombre("Text1", i));
        // Each box gets a validator for its own index, parented to the box.
        caja->setValidator(new ValidadorEscala(i, caja));
        Text1_[static_cast<std::size_t>(i)] = caja;
        rejilla->addWidget(Etiqueta(Nombre("Label1", i), Frame2), i, 0);
        rejilla->addWidget(caja, i, 1);
    }
    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* marco = new QVBoxLayout(Frame1);
    for (int i = 0; i < 3; ++i) {
        Option1_[static_cast<std::size_t>(i)] = Opcion(Nombre("Option1", i), Frame1);
        marco->addWidget(Option1_[static_cast<std::size_t>(i)]);
    }
    Option1_[0]->setChecked(true);
    Frame1->setHidden(escala);
    Frame2->setHidden(!escala);

    auto* disposicion = new QGridLayout(this);
    disposicion->addWidget(Text2_, 0, 0);
    disposicion->addWidget(Lista_, 1, 0);
    disposicion->addWidget(Frame1, 1, 1);
    disposicion->addWidget(Frame2, 1, 2);
    disposicion->addWidget(Botones(), 2, 0, 1, 3);
    connect(Lista_, &QListWidget::itemDoubleClicked, this, [this] { Lista_DblClick(); });

    // The list shows the PContadores column that ColumnaAnalogico gives for this kind.
    Llena(Lista_, NombresLista(Columna(PContadores, ColumnaAnalogico(ObjTipo))));
    if (ObjOperacion == 2) {
        if (const auto fila = BuscaAnalogico(ObjTipo)) {
            Resalta(Lista_, *fila);
            Text2_->setText(Lista_->item(*fila)->text());
        } else {
            AvisaPuntoPerdido();
        }
        ElementoElegido_ = true;  // the stored value, found or kept
        // Stored settings come back only when ObjTxtM unpacks; otherwise the scale boxes stay
        // empty, or the first format stays checked.
        if (escala) {
            if (const auto guardada = DesempaquetaEscala(ObjTxtM)) {
                Text1_[0]->setText(Q(guardada->maximo));
                Text1_[1]->setText(Q(guardada->minimo));
                Text1_[2]->setText(Q(guardada->decimales));
            }
        } else if (const auto formato = DesempaquetaFormato(ObjTxtM)) {
            Option1_[static_cast<std::size_t>(*formato)]->setChecked(true);
        }
    }
    PonTextosIdioma("METEANALO", this);
}

void MeteAnalogico::Lista_DblClick() {
    const int fila = FilaElegida(Lista_);
    if (fila < 0) return;
    // TomaAnalogico records the row for this kind before the name goes into the box.
    TomaAnalogico(ObjTipo, fila);
    Text2_->setText(Lista_->item(fila)->text());
    ElementoElegido_ = true;
}

void MeteAnalogico::Aceptar() {
    if (!ElementoElegido_) {
        Falta();
        return;
    }
    // Other kinds pack the index of the checked format into ObjTxtM and close.
    if (ObjTipo != kTipoAnalogicoEscala) {
        for (int i = 0; i < 3; ++i)
            if (Option1_[static_cast<std::size_t>(i)]->isChecked()) ObjTxtM = EmpaquetaFormato(i);
        Termina(true);
        return;
    }
    const EscalaAnalogica escala{Text1_[0]->text().toStdString(), Text1_[1]->text().toStdString(),
                                 Text1_[2]->text().toStdString()};
    // A nonzero result from ValidaEscala is a dictionary text number, shown by Mensaje while the
    // dialog stays open; zero lets the three boxes be packed into ObjTxtM.
    if (const std::int16_t fallo = ValidaEscala(escala); fallo != 0) {
        Mensaje(fallo);
        return;
    }
    ObjTxtM = EmpaquetaEscala(escala);
    Termina(true);
}
