/*
 * NumeroDeGrafico asks the graphic number for the printout. NumeroGrafico runs it modally and,
 * only on acceptance, copies out the text that Command1_Click stored. Keys typed in the box pass
 * through eventFilter, which turns Return and Enter into a button click and swallows printable
 * keys once ten characters are there. Command1_Click closes the dialog only when the trimmed text
 * parses as a number; otherwise it selects the text so it can be retyped.
 */
#include "display/ui/numero_grafico.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "language/ui/pon_textos.h"

namespace {

// Characters the box takes from the keyboard; a paste is not limited.
constexpr int kCaracteresMaximo = 10;

}  // namespace

NumeroDeGrafico::NumeroDeGrafico(QWidget* parent) : QDialog(parent) {
    setObjectName("NumeroDeGrafico");
    setWindowTitle(QString::fromUtf8("Identificación"));
    Label1_ = new QLabel(QString::fromUtf8("Número de gráfico:"), this);
    Label1_->setObjectName("Label1");
    Text1_ = new QLineEdit(this);
    Text1_->setObjectName("Text1");
    Label1_->setBuddy(Text1_);
    Text1_->installEventFilter(this);
    Command1_ = new QPushButton("Aceptar", this);
    Command1_->setObjectName("Command1");
    // With auto-default off, the button does not take Enter as the dialog's default; Enter reaches
    // eventFilter and goes through the same number check.
    Command1_->setAutoDefault(false);
    auto* fila = new QHBoxLayout;
    fila->addWidget(Label1_);
    fila->addWidget(Text1_);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(fila);
    todo->addWidget(Command1_, 0, Qt::AlignRight);
    connect(Command1_, &QPushButton::clicked, this, &NumeroDeGrafico::Command1_Click);
    PonTextosIdioma("NUMGRA", this);
}

void NumeroDeGrafico::Command1_Click() {
    // Stored untrimmed and before the check, so " 12 " is accepted and returned with its spaces; a
    // rejected text stored here is never returned, because exec then does not end Accepted.
    aceptado_ = Text1_->text().toStdString();
    bool numero = false;
    Text1_->text().trimmed().toDouble(&numero);
    if (numero) {
        accept();
        return;
    }
    Text1_->selectAll();
    Text1_->setFocus();
}

bool NumeroDeGrafico::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == Text1_ && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            Command1_Click();
            return true;
        }
        // At the limit, Backspace and keys with no printable text, such as arrows or Delete, still
        // pass. Example: with 10 characters typed, "5" is swallowed but Backspace shortens the
        // text.
        const bool escribe = !tecla->text().isEmpty() && tecla->text().at(0).isPrint();
        if (tecla->key() != Qt::Key_Backspace && escribe && Text1_->text().size() >= kCaracteresMaximo)
            return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

bool NumeroDeGrafico::NumeroGrafico(std::string& numero, QWidget* parent) {
    NumeroDeGrafico dialogo(parent);
    if (dialogo.exec() != QDialog::Accepted) return false;
    numero = dialogo.Aceptado();
    return true;
}
