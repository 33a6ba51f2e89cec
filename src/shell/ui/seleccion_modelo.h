// The model choice dialog: the models whose database is in the models folder,
// one to accept for a new configuration.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class SeleccionModelo : public QDialog {
    Q_OBJECT
public:
    explicit SeleccionModelo(QWidget* parent = nullptr);

    // Fills the list, centres the dialog and sets its texts.
    void Form_Load();
    void btn_Aceptar_Click();
    void btn_Cancelar_Click();
    void lst_Modelos_DblClick();

protected:
    // Closing the window or pressing Escape accepts nothing.
    void reject() override;

private:
    QLabel* lbl_Etiqueta_;
    QListWidget* lst_Modelos_;
    QPushButton* btn_Aceptar_;
    QPushButton* btn_Cancelar_;
};

// Shows the dialog modally over the given window.
void MuestraDialogoSeleccionModelo(QWidget* parent);
