#include "forms/ui/filtro_caja.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace {

class FiltroCaja : public QValidator {
public:
    FiltroCaja(QLineEdit* caja, TipoCaja tipo) : QValidator(caja), caja_(caja), tipo_(tipo) {}

    State validate(QString& entrada, int&) const override {
        const std::string nuevo = entrada.toStdString();
        // Unmodified means set by the program (or every edit undone): the
        // user brought nothing in.
        if (!caja_->isModified() || AdmiteCambio(tipo_, aceptado_, nuevo)) {
            aceptado_ = nuevo;
            return Acceptable;
        }
        // The box undoes the edit when this returns; the message waits
        // until the box is itself again.
        QMetaObject::invokeMethod(
            caja_, [tipo = tipo_] { AvisaCaracterRechazado(tipo); }, Qt::QueuedConnection);
        return Invalid;
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return QValidator::eventFilter(objeto, evento);
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString texto = tecla->text();
        // Keys that type nothing (moving, modifiers), a control character
        // (Backspace) or a shortcut (Ctrl+V) are the box's own; what they
        // bring in is checked whole.
        if (texto.isEmpty() || texto.at(0).unicode() < 32 || texto.at(0).unicode() == 127 ||
            (tecla->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
            return false;
        const char32_t caracter = texto.toUcs4().value(0);
        if (tipo_ == TipoCaja::Numero) return !FiltraTeclaNumerica(caracter);
        return !FiltraTeclaNombre(caracter, static_cast<int>(caja_->text().size()));
    }

private:
    QLineEdit* caja_;
    TipoCaja tipo_;
    mutable std::string aceptado_;  // the text the box last took
};

}  // namespace

void InstalaFiltroCaja(QLineEdit* caja, TipoCaja tipo) {
    auto* filtro = new FiltroCaja(caja, tipo);
    caja->setValidator(filtro);
    caja->installEventFilter(filtro);
}
