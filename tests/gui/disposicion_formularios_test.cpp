// Every settings form and the display editor in the main window at its own
// size (640 x 480), opened from their menu items on a new configuration of
// the full demo model: every control can be reached, either in view or
// brought into view by the scroll area around it, and nothing lies over it;
// a settings form keeps its record counter and button bar in view however
// its body is scrolled; the editor shows its grid and palette together.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "display/ui/com_grafico.h"
#include "forms/ui/formularios_hijos.h"
#include "programa_fixture.h"

namespace {

// The widget's rectangle in the main window's coordinates.
QRect EnVentana(QWidget* w, QWidget* ventana) {
    return {w->mapTo(ventana, QPoint(0, 0)), w->size()};
}

std::string Texto(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
           std::to_string(r.y());
}

// Whether the view shows the rectangle, or as much of it as the view can
// hold where it is the larger.
bool Cubre(const QRect& vista, const QRect& r) {
    const auto cubre = [](int v0, int v1, int r0, int r1) {
        return (v0 <= r0 && r1 <= v1) || (r0 <= v0 && v1 <= r1);
    };
    return cubre(vista.left(), vista.right(), r.left(), r.right()) &&
           cubre(vista.top(), vista.bottom(), r.top(), r.bottom());
}

// The scroll areas around a widget, innermost first (the main window's work
// area is one of them).
std::vector<QAbstractScrollArea*> Marcos(QWidget* w) {
    std::vector<QAbstractScrollArea*> marcos;
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* marco = qobject_cast<QAbstractScrollArea*>(p); marco && marco->viewport()->isAncestorOf(w))
            marcos.push_back(marco);
    return marcos;
}

// Whether the control can be used as it is now: its whole rectangle inside
// the main window and inside the view of every scroll area around it, and
// its middle not covered by another widget.
::testing::AssertionResult EnVista(QWidget* control, QWidget* ventana) {
    const QString nombre = control->objectName();
    const QRect r = EnVentana(control, ventana);
    if (!ventana->rect().contains(r))
        return ::testing::AssertionFailure() << nombre.toStdString() << " " << Texto(r) << " lies outside the window";
    for (QAbstractScrollArea* marco : Marcos(control))
        if (!Cubre(EnVentana(marco->viewport(), ventana), r))
            return ::testing::AssertionFailure() << nombre.toStdString() << " " << Texto(r) << " lies outside the view "
                                                 << Texto(EnVentana(marco->viewport(), ventana)) << " of "
                                                 << marco->objectName().toStdString();
    QWidget* encima = ventana->childAt(r.center());
    if (encima != control && !control->isAncestorOf(encima))
        return ::testing::AssertionFailure()
               << nombre.toStdString() << " is covered by "
               << (encima ? encima->objectName().toStdString() + " (" + encima->metaObject()->className() + ")"
                          : std::string("nothing"));
    return ::testing::AssertionSuccess();
}

// Brings the control into view through the scroll areas that can scroll to
// it, as a user would, then checks it is in view.
::testing::AssertionResult Alcanzable(QWidget* control, QWidget* ventana) {
    QApplication::processEvents();  // the scroll ranges of the last layout
    // The whole control, not only its cursor (which ensureWidgetVisible
    // settles for in a list): its far corner, then its near corner, which
    // wins when the control is larger than the view.
    for (QAbstractScrollArea* marco : Marcos(control))
        if (auto* area = qobject_cast<QScrollArea*>(marco); area && area->widget()) {
            const QRect r(control->mapTo(area->widget(), QPoint(0, 0)), control->size());
            area->ensureVisible(r.right() + 1, r.bottom() + 1, 0, 0);
            area->ensureVisible(r.left(), r.top(), 0, 0);
        }
    QApplication::processEvents();
    return EnVista(control, ventana);
}

// The form's controls as a user sees them: named widgets shown on the form
// that take the focus or show a text (containers and Qt's own parts left out).
std::vector<QWidget*> Controles(QWidget* formulario) {
    std::vector<QWidget*> controles;
    for (QWidget* w : formulario->findChildren<QWidget*>()) {
        const QString nombre = w->objectName();
        if (nombre.isEmpty() || nombre.startsWith("qt_") || !w->isVisibleTo(formulario)) continue;
        if (qobject_cast<QAbstractScrollArea*>(w) && !qobject_cast<QAbstractItemView*>(w)) continue;
        if (w->focusPolicy() == Qt::NoFocus && !qobject_cast<QLabel*>(w)) continue;
        controles.push_back(w);
    }
    return controles;
}

// The button bar's parts that come and go with the record's state, shown
// all at once: the bar at its fullest.
const char* const kBarraVariable[] = {"btn_Previous", "btn_Next", "btn_SaveChanges", "btn_UndoChanges",
                                      "pnl_Aviso"};
const char* const kBarra[] = {"btn_Exit",        "btn_Previous", "btn_Next",   "btn_UndoChanges",
                              "btn_SaveChanges", "SSCommand1",   "pnl_Aviso",  "cmb_ListaNombreAjustes",
                              "lbl_DisplayNumeroAjustes"};

struct FormularioMenu {
    const char* nombre;
    QAction* (Madre::*menu)(int) const;
    int indice;
    friend void PrintTo(const FormularioMenu& f, std::ostream* os) { *os << f.nombre; }
};

const FormularioMenu kAjustes[] = {
    {"prt_Entradas", &Madre::mnuAjusteProteccion, 0},
    {"prt_Ands", &Madre::mnuAjusteProteccion, 1},
    {"prt_Salidas", &Madre::mnuAjusteProteccion, 2},
    {"prt_Eventos", &Madre::mnuAjusteProteccion, 3},
    {"com_Eventos", &Madre::mnuAjusteComunicacion, 0},
    {"com_Leds", &Madre::mnuAjusteComunicacion, 1},
    {"cnt_Aparamenta", &Madre::mnuAjusteControl, 0},
    {"cnt_Temporizadores", &Madre::mnuAjusteControl, 1},
    {"cnt_EntradasDigitales", &Madre::mnuAjusteControl, 3},
    {"cnt_EntradasPulsos", &Madre::mnuAjusteControl, 4},
    {"cnt_EntradasRTU", &Madre::mnuAjusteControl, 5},
    {"cnt_EntradasAparamenta", &Madre::mnuAjusteControl, 6},
    {"cnt_Salidas", &Madre::mnuAjusteControl, 8},
    {"cnt_Eventos", &Madre::mnuAjusteControl, 9},
    {"cnt_TimeOut", &Madre::mnuAjusteControl, 10},
    {"cnt_BitDeMando", &Madre::mnuAjusteControl, 11},
    {"cnt_CondiActuacion", &Madre::mnuAjusteControl, 13},
    {"cnt_CondFallo", &Madre::mnuAjusteControl, 14},
    {"cnt_CondiExito", &Madre::mnuAjusteControl, 15},
};

class Disposicion : public programa_test::ProgramaConConfiguracion {
protected:
    // Starts the program at its own size and opens the form from its menu.
    QWidget* abre(const FormularioMenu& f) {
        arranca(0);
        if (HasFatalFailure()) return nullptr;
        EXPECT_EQ(madre->size(), QSize(640, 480));
        (madre.get()->*f.menu)(f.indice)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(madre->activeForm(), f.nombre);
        return FormularioActivo();
    }
    void todosAlcanzables(QWidget* formulario) {
        const std::vector<QWidget*> controles = Controles(formulario);
        EXPECT_FALSE(controles.empty());
        for (QWidget* control : controles) EXPECT_TRUE(Alcanzable(control, madre.get()));
    }
};

class DisposicionAjustes : public Disposicion, public ::testing::WithParamInterface<FormularioMenu> {};

// At the window's own size, and in a lower window where the larger bodies
// have to scroll (as they would with a larger font).
TEST_P(DisposicionAjustes, EveryControlIsReachableAndTheBarStaysInView) {
    QWidget* formulario = abre(GetParam());
    ASSERT_NE(formulario, nullptr);
    for (const char* nombre : kBarraVariable) formulario->findChild<QWidget*>(nombre)->show();
    for (const QSize tamano : {QSize(640, 480), QSize(640, 360)}) {
        SCOPED_TRACE(::testing::Message() << tamano.width() << " x " << tamano.height());
        madre->resize(tamano);
        QApplication::processEvents();
        todosAlcanzables(formulario);

        // The body scrolled to its far corner: the bar has not moved.
        std::vector<QRect> antes;
        for (const char* nombre : kBarra)
            antes.push_back(EnVentana(formulario->findChild<QWidget*>(nombre), madre.get()));
        for (QScrollArea* area : formulario->findChildren<QScrollArea*>()) {
            area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        }
        QApplication::processEvents();
        for (std::size_t i = 0; i < std::size(kBarra); ++i) {
            QWidget* control = formulario->findChild<QWidget*>(kBarra[i]);
            EXPECT_TRUE(EnVista(control, madre.get()));
            EXPECT_EQ(EnVentana(control, madre.get()), antes[i]) << kBarra[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formularios, DisposicionAjustes, ::testing::ValuesIn(kAjustes),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Disposicion, TheDisplayEditorShowsGridAndPaletteTogetherAndReachesEveryControl) {
    auto* editor = qobject_cast<ComGrafico*>(abre({"com_Grafico", &Madre::mnuAjusteComunicacion, 2}));
    ASSERT_NE(editor, nullptr);
    // Placing needs no scrolling: the page and every palette button in view at once.
    EXPECT_TRUE(EnVista(editor->Pantalla(0), madre.get()));
    for (int k = 0; k < 50; ++k) EXPECT_TRUE(EnVista(editor->ss_objeto(k), madre.get())) << k;
    todosAlcanzables(editor);

    // Page 2 by its button, clicked where it shows; then its grid and the way back.
    auto* siguiente = editor->findChild<QAbstractButton*>("btn_Next");
    ASSERT_TRUE(Alcanzable(siguiente, madre.get()));
    QTest::mouseClick(siguiente, Qt::LeftButton);
    ASSERT_EQ(editor->editor().pantallas().PaginaActual(), 1);
    QApplication::processEvents();
    EXPECT_TRUE(EnVista(editor->Pantalla(1), madre.get()));
    todosAlcanzables(editor);
    EXPECT_TRUE(editor->findChild<QWidget*>("btn_Previous")->isVisible());
}

// In a larger window the grid doubles (1400 x 900 holds the editor with a
// grid of 880 x 480 pixels, not one of 1320 x 720), all still in view.
TEST_F(Disposicion, ALargerWindowGetsALargerGrid) {
    arranca(0);
    if (HasFatalFailure()) return;
    madre->resize(1400, 900);
    madre->mnuAjusteComunicacion(2)->trigger();
    QApplication::processEvents();
    auto* editor = qobject_cast<ComGrafico*>(FormularioActivo());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Pantalla(0)->size(), QSize(880, 480));
    EXPECT_TRUE(EnVista(editor->Pantalla(0), madre.get()));
    for (int k = 0; k < 50; ++k) EXPECT_TRUE(EnVista(editor->ss_objeto(k), madre.get())) << k;
    // Back to the window's own size: the grid is small again.
    madre->resize(640, 480);
    QApplication::processEvents();
    EXPECT_EQ(editor->Pantalla(0)->size(), QSize(440, 240));
    todosAlcanzables(editor);
}

}  // namespace
