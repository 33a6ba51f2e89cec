// The configuration information form: the file, the relay model and the
// model database of the open configuration, and three texts of its own (the
// substation, the line and a comment) kept in its table Varios.
#pragma once

#include <cstdint>
#include <string>

#include "forms/ui/formularios_hijos.h"

class QFrame;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Informacion : public FormularioHijo {
    Q_OBJECT
public:
    explicit Informacion(QWidget* parent = nullptr);

    void Form_Load() override;
    // Another form takes this one's place: text typed but not applied is
    // offered for applying first.
    void Form_Unload() override;
    // The three texts from, and into, table Varios of the database at fichero;
    // 1 when done, 0 after a message.
    std::int16_t CargaTablaVarios(const std::string& fichero);
    std::int16_t ActualizaTablaVarios(const std::string& fichero);

    void cmdApply_Click();
    void cmdClose_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Form_Resize();
    // A text was typed: the configuration has unsaved changes.
    void Editado();
    // Asks whether to apply text typed but not applied; applies it on Yes.
    void PreguntaAplicar();

    bool cargando_ = false;
    QFrame* frm_;
    QLineEdit* Text1_;
    QLineEdit* Text2_;
    QPlainTextEdit* Text3_;
    QLineEdit* txtModeloRele_;
    QLineEdit* txtBaseDatos_;
    QLineEdit* txtFichero_;
    QPushButton* cmdApply_;
    QPushButton* cmdClose_;
};
