// The options dialog: the serial settings of the relay link, the language
// and the two folders, applied to the running program and its options file.
#pragma once

#include <QDialog>
#include <vector>

#include "shell/ui/madre.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class Opciones : public QDialog {
    Q_OBJECT
public:
    // uso: how the dialog was opened (the menu, the port panel, the first run).
    explicit Opciones(UsoOpciones uso = UsoOpciones::Menu, QWidget* parent = nullptr);

    void Form_Load();
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdWorkPath_Click();
    void cmdBDPath_Click();

    // The language button of index i (nullptr when there is none).
    QRadioButton* Idiomas(int i) const;

private:
    void Cambio();
    void LlenaLista(QComboBox* lista, const std::vector<std::string>& items, int actual);
    void Examina(QLineEdit* caja, std::int16_t textoEtiqueta);
    int IdiomaElegido() const;

    UsoOpciones uso_;
    bool cargando_ = false;
    QTabWidget* TabOpciones_;
    QGroupBox* Frame1_;
    std::vector<QRadioButton*> Idiomas_;
    QComboBox* cmbPuertos_;
    QComboBox* cmbVelocidad_;
    QComboBox* cmbLongPalabra_;
    QComboBox* cmbParidad_;
    QComboBox* cmbBitsStop_;
    QLineEdit* txtWorkPath_;
    QLineEdit* txtBDPath_;
    QPushButton* cmdWorkPath_;
    QPushButton* cmdBDPath_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdApply_;
};

// Shows the options dialog modally, as uso says.
void MuestraOpciones(UsoOpciones uso, QWidget* parent);
