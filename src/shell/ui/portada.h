// The cover form: the main window's child whenever no other form is open.
// It carries no data, only the cover picture "frm", kept in the middle.
#pragma once

#include "forms/ui/formularios_hijos.h"

class QLabel;

class Portada : public FormularioHijo {
    Q_OBJECT
public:
    explicit Portada(QWidget* parent = nullptr);
    void Form_Load() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Resize();
    QLabel* frm_;
};
