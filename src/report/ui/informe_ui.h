// The report window "Informe": builds the settings report when it opens,
// shows it page by page on a white page surface inside a scrolling area,
// pages forwards and backwards, prints every page in the copies chosen in
// the print dialog (a printer or a PDF file), and deletes the work file when
// it closes.
#pragma once

#include <QWidget>

#include "forms/ui/formularios_hijos.h"
#include "report/paginas_informe.h"

class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

// The page surface pag(1): draws the shown page of the report.
class PaginaInformeWidget : public QWidget {
    Q_OBJECT
public:
    PaginaInformeWidget(PaginasInforme& paginas, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PaginasInforme& paginas_;
};

class InformeUi : public FormularioHijo {
    Q_OBJECT
public:
    explicit InformeUi(QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_Unload() override;

    void btn_Next_Click();
    void btn_Previous_Click();
    void btn_Exit_Click();
    // The print dialog, then every page on the chosen printer.
    void imprimir_Click();
    // Every page, in the printer's number of copies, as one job.
    void ImprimeEn(QPrinter& impresora);

    PaginasInforme& paginas() { return paginas_; }

private:
    // Buttons and caption after a page change.
    void MuestraEstado();

    PaginasInforme paginas_;
    QPushButton* imprimir_ = nullptr;
    QPushButton* btn_Previous_ = nullptr;
    QPushButton* btn_Next_ = nullptr;
    QPushButton* btn_Exit_ = nullptr;
    QLabel* paginator_ = nullptr;
    QScrollArea* area_ = nullptr;
    PaginaInformeWidget* pagina_ = nullptr;
};
