// The dialog NumeroDeGrafico: asks the number printed in the display
// printout's header. The box takes at most 10 typed characters; Enter or the
// button accepts a number (signs and decimals included) and closes the
// dialog, anything else stays with the text selected.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class NumeroDeGrafico : public QDialog {
    Q_OBJECT
public:
    explicit NumeroDeGrafico(QWidget* parent = nullptr);

    // Shows the dialog modally. True with the accepted number; false, numero
    // unchanged, when it was closed without accepting.
    static bool NumeroGrafico(std::string& numero, QWidget* parent = nullptr);

    void Command1_Click();
    std::string Aceptado() const { return aceptado_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QLabel* Label1_;
    QLineEdit* Text1_;
    QPushButton* Command1_;
    std::string aceptado_;
};
