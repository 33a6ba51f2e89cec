// The settings form every settings form is: a child of the main window that
// edits one table of the working copy record by record. It owns the button
// bar (record list, counter, previous and next, save and undo, the saved
// notice, the send button and the exit button), the question about unsaved
// edits, loading and closing. A form adds its own controls to frm() and
// provides how a record is shown and saved.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "forms/rutinas_formularios.h"
#include "forms/ui/formularios_hijos.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class FormularioAjustes : public FormularioHijo {
    Q_OBJECT
public:
    // conNombre: the form edits the record's name in txt_NombreAjustes.
    FormularioAjustes(const QString& nombre, bool conNombre, QWidget* parent = nullptr);

    void Form_Load() final;
    void Form_Unload() override;
    bool Cargado() const final { return cargado_; }
    bool PuedeDescargar() final;

    // Shows the current record of gRS.
    virtual void CargarRegistroPantalla() = 0;

    const VistaAjustes& vista() const { return vista_; }

    // The button bar's handlers.
    void btn_Next_Click();
    void btn_Previous_Click();
    void cmb_ListaNombreAjustes_Click(int indice);
    void btn_SaveChanges_Click();
    void btn_UndoChanges_Click();
    void btn_Exit_Click();
    void SSCommand1_Click();

protected:
    // The form's own loading: its lists, its table (AbreTablaAjustes), the
    // record list. Failures throw; the form then closes with a message.
    virtual void Carga() = 0;
    // Called once the form is shown for the first time.
    virtual void PrimeraActivacion() {}
    // Saves the screen into the current record; false when refused.
    virtual bool Guarda() = 0;
    // The status text while loading and activating.
    virtual std::int16_t TextoEstado() const = 0;
    // The key of the form's texts; the form's name unless it differs.
    virtual std::string ClaveTextos() const { return objectName().toStdString(); }
    // The tables the send button sends: by default the signal forms' own.
    virtual std::vector<std::string> TablasEnvio() const;

    // The end of every form's loading: the record list filled from the
    // table's names and the first record shown.
    void MuestraPrimerRegistro();
    // An edit on the screen (MarcaCambios) and the widgets brought in line.
    void Marca();
    // The widgets of the button bar brought in line with vista().
    void Refleja();
    // A value button turned between "1" and "0". Only the save and undo
    // buttons show the edit; the saved notice stays.
    void CambiaValor(QPushButton* boton);
    // Runs a handler, reporting any failure in the error box.
    bool Protegido(const char* procedimiento, const std::function<void()>& accion);

    QFrame* frm() const { return frm_; }
    QFrame* barra() const { return pnl_ButtonBar_; }
    QLineEdit* txt_NombreAjustes() const { return txt_NombreAjustes_; }
    VistaAjustes vista_;

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QPushButton* Boton(const char* nombre, int icono, std::int16_t texto);
    bool GuardaProtegido();

    QFrame* frm_ = nullptr;
    QFrame* pnl_ButtonBar_ = nullptr;
    QPushButton* btn_Exit_ = nullptr;
    QPushButton* btn_Previous_ = nullptr;
    QPushButton* btn_Next_ = nullptr;
    QPushButton* btn_UndoChanges_ = nullptr;
    QPushButton* btn_SaveChanges_ = nullptr;
    QPushButton* SSCommand1_ = nullptr;
    QLabel* pnl_Aviso_ = nullptr;
    QComboBox* cmb_ListaNombreAjustes_ = nullptr;
    QLineEdit* txt_NombreAjustes_ = nullptr;
    QLabel* lbl_DisplayNumeroAjustes_ = nullptr;
    bool cargado_ = false;
    bool activado_ = false;
};
