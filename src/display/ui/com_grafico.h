// The display editor form com_Grafico: two grids (one per display page), the
// palette of fifty two-state buttons with its resting-mouse hint, the page
// buttons, the file name box and the send button. The grids draw the editor's
// pages and pass their clicks and keys to the editor's logic
// (display/editor_grafico.h); everything else is decided there.
#pragma once

#include <QWidget>
#include <array>

#include "display/editor_grafico.h"
#include "forms/ui/formularios_hijos.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QToolButton;

// One page of the display as a grid of 16 by 40 cells.
class PantallaGrafico : public QWidget {
    Q_OBJECT
public:
    PantallaGrafico(EditorGrafico& editor, int pagina, QWidget* parent = nullptr);

    // Screen pixels per glyph pixel: 1 at the window's own size, more when
    // the editor has room for a larger grid.
    int Escala() const { return escala_; }
    void Escala(int escala);
    QSize sizeHint() const override;
    // The cell under a point of the widget.
    QPoint CeldaEn(const QPoint& punto) const;  // (column, row); (-1, -1) outside
    QRect RectanguloCelda(int fila, int columna) const;

signals:
    void pulsada();
    void dobleClick();
    void tecla(int codigo);
    void ratonMovido();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool HazActual(const QPoint& punto);
    EditorGrafico& editor_;
    int pagina_;
    int escala_ = 1;
};

class ComGrafico : public FormularioHijo {
    Q_OBJECT
public:
    explicit ComGrafico(QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_Unload() override;

    void btn_Next_Click();
    void btn_Previous_Click();
    void C1_Click();
    // The print button: the display sheet to a printer or a PDF file.
    void imprimir_Click();
    void Timer1_Timer();
    // The mouse moved over palette button `indice`: its hint is due in 800 ms.
    void ss_objeto_MouseMove(int indice);

    EditorGrafico& editor() { return editor_; }
    PantallaGrafico* Pantalla(int pagina) const { return pantallas_[static_cast<std::size_t>(pagina)]; }
    QToolButton* ss_objeto(int tipo) const { return botones_[static_cast<std::size_t>(tipo)]; }
    // The palette's pressed kind: the highest pressed button, -1 for none.
    int TipoPulsado() const;
    // Enables the buttons the model's palettes name.
    bool CargaBotones();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MuestraPagina(int pagina);
    // The largest grid that the form shows whole with everything around it.
    void AjustaEscala();
    void OcultaAyuda();
    void Redibuja();

    EditorGrafico editor_;
    QScrollArea* desplazamiento_;
    QFrame* frm_;
    QLabel* Label1_;
    QComboBox* cmb_ListaNombreAjustes_;
    QLabel* lbl_DisplayNumeroAjustes_;
    QPushButton* btn_Next_;
    QPushButton* btn_Previous_;
    QPushButton* btn_Exit_;
    QPushButton* C1_;
    QPushButton* imprimir_;
    QLineEdit* Text1_;
    QStackedWidget* pila_;
    std::array<PantallaGrafico*, kPaginas> pantallas_{};
    std::array<QToolButton*, 50> botones_{};
    QLineEdit* label_objeto_;
    QTimer* Timer1_;
    int TipoSeleccionado_ = -1;
    bool MostrarAyuda_ = false;
    bool imprimirDobleClic_ = false;  // the print button's double click is under way
};
