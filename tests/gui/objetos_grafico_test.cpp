// The display object families through the display editor's widgets, on a
// working copy of the full demo model, with the dialogs answered as a user
// would: placed by a click with the palette button down, shown again when
// the editor opens again, modified by a double click (or refused with the
// kind's name) and deleted with the Delete key.
#include "displayobjects/objetos_grafico.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "common/rutinas_ficheros.h"
#include "configdb/inicializacion.h"
#include "core/configdb_fixture.h"
#include "display/tipos_objeto.h"
#include "display/ui/com_grafico.h"
#include "display/ui/dialogos_objeto.h"
#include "support/dialogo_modal.h"
#include "support/dialogos_objeto_falsos.h"

namespace {

using testing_support::AlMostrarse;
using testing_support::RespuestaObjeto;

struct CasoFamilia {
    int tipo;
    int fila, columna;  // the clicked cell, on page 2
    RespuestaObjeto respuesta;
    bool modificable;
    const char* muestra;  // what the clicked cell shows ("" for a glyph)
};

// The editor open on page 2 of a new configuration of the full demo model.
class EditorObjetosTest : public configdb_test::ConfigdbTest {
protected:
    void SetUp() override {
        ConfigdbTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(nuevaConfiguracion());
        abreEditor();
    }
    void TearDown() override {
        if (formulario) cierraEditor();
        ConfigdbTest::TearDown();
    }
    void abreEditor() {
        formulario = new ComGrafico;
        formulario->Form_Load();
        formulario->show();
        formulario->btn_Next_Click();
    }
    void cierraEditor() {
        formulario->Form_Unload();
        delete formulario;
        formulario = nullptr;
    }
    QPoint centro(int fila, int columna) const {
        return formulario->Pantalla(1)->RectanguloCelda(fila, columna).center();
    }
    configdb_test::Rows filas() { return rows(gFicheroTrabajo, "Grafico COMU"); }

    testing_support::FamiliasInstaladas familias;
    testing_support::DialogosFalsos dialogos;
    ComGrafico* formulario = nullptr;
};

class ObjetosGraficoGuiTest : public EditorObjetosTest, public ::testing::WithParamInterface<CasoFamilia> {};

TEST_P(ObjetosGraficoGuiTest, PlacedShownAgainModifiedAndDeleted) {
    const CasoFamilia& c = GetParam();
    QToolButton* boton = formulario->ss_objeto(c.tipo);
    ASSERT_TRUE(boton->isEnabled());
    QTest::mouseClick(boton, Qt::LeftButton);
    dialogos.respuesta = c.respuesta;
    QTest::mouseClick(formulario->Pantalla(1), Qt::LeftButton, {}, centro(c.fila, c.columna));
    ASSERT_FALSE(filas().empty()) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(column(gFicheroTrabajo, "Grafico COMU", "apaN2")[0], std::to_string(c.tipo));

    cierraEditor();
    abreEditor();
    EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());
    const Pantallas& p = formulario->editor().pantallas();
    EXPECT_EQ(p.Mapa(1, c.fila, c.columna), 1);
    EXPECT_EQ(p.Celda(1, c.fila, c.columna).texto, c.muestra);
    const auto antes = filas();

    dialogos.vistos.clear();
    QTest::mouseDClick(formulario->Pantalla(1), Qt::LeftButton, {}, centro(c.fila, c.columna));
    if (c.modificable) {
        ASSERT_FALSE(dialogos.vistos.empty());
        EXPECT_EQ(dialogos.vistos.back().operacion, 2);
        EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());
    } else {
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text,
                  gDiccionario.Texto(2155, Mayusculas(gDiccionario.Texto(Tipo(c.tipo)->textoNombre))));
        EXPECT_EQ(filas(), antes);
    }

    QTest::keyClick(formulario->Pantalla(1), Qt::Key_Delete);
    EXPECT_TRUE(filas().empty());
    EXPECT_FALSE(p.IdentificadorEnUso(1));
}

INSTANTIATE_TEST_SUITE_P(
    Familias, ObjetosGraficoGuiTest,
    ::testing::Values(
        CasoFamilia{0, 6, 20, {.apa = 2, .cpu = 1, .operC = 3, .operD = 4, .donde = 10}, true, ""},
        CasoFamilia{4, 6, 20, {.apa = 3, .cpu = 1, .donde = 4}, true, ""},
        CasoFamilia{9, 6, 20, {}, false, ""},
        CasoFamilia{20, 6, 20, {.texto1 = "TR", .texto2 = "51"}, false, ""},
        CasoFamilia{21, 6, 20, {.texto1 = "HOLA"}, false, "H"},
        CasoFamilia{22, 6, 20, {.cpu = 1, .donde = 7, .txtM = "IA", .txtU = "A"}, true, "I"},
        CasoFamilia{23, 6, 20, {.apa = 15, .donde = 2, .txtb0 = "ON", .txtb1 = "OFF"}, true, "O"},
        CasoFamilia{42, 6, 20, {.cpu = 1, .donde = 9, .unidad = 1}, true, "9"},
        CasoFamilia{43, 6, 20, {.cpu = 1, .donde = 7, .txtM = "0100FFFF42"}, true, "9"},
        CasoFamilia{44, 6, 20, {}, false, " "},
        CasoFamilia{47, 6, 20, {.operD = 3, .texto1 = "ABRIR", .pman = true}, true, "A"}),
    [](const auto& info) { return "Tipo" + std::to_string(info.param.tipo); });

TEST_F(EditorObjetosTest, SwitchgearAndTheFunctionMarkerAreDrawnOnTheGrid) {
    struct Colocacion {
        int tipo, fila, columna;
        RespuestaObjeto respuesta;
    };
    for (const Colocacion& c : {Colocacion{0, 2, 5, {.apa = 2, .cpu = 1, .donde = 10}},
                                Colocacion{2, 2, 15, {.apa = 6, .cpu = 1, .donde = 7}},
                                Colocacion{20, 8, 5, {.texto1 = "TR", .texto2 = "51"}}}) {
        formulario->ss_objeto(c.tipo)->setChecked(true);
        dialogos.respuesta = c.respuesta;
        QTest::mouseClick(formulario->Pantalla(1), Qt::LeftButton, {}, centro(c.fila, c.columna));
        formulario->ss_objeto(c.tipo)->setChecked(false);
    }
    ASSERT_EQ(filas().size(), 3u) << ::testing::PrintToString(messageTexts());
    const QImage grid = formulario->Pantalla(1)->grab().toImage();
    const int escala = formulario->Pantalla(1)->Escala();
    // A pixel of a block whose top-left cell is (fila, columna), in the
    // display's own pixels, 11 by 15 a cell.
    const auto negro = [&](int fila, int columna, int x, int y) {
        return grid.pixelColor(escala * (columna * 11 + x) + escala / 2, escala * (fila * 15 + y) + escala / 2) ==
               QColor(Qt::black);
    };
    // The breaker from (2, 4): frame, circle, bar and lead.
    EXPECT_TRUE(negro(2, 4, 4, 14));
    EXPECT_TRUE(negro(2, 4, 8, 14));
    EXPECT_TRUE(negro(2, 4, 16, 14));
    EXPECT_TRUE(negro(2, 4, 16, 2));
    EXPECT_FALSE(negro(2, 4, 11, 14));
    // The disconnector from (2, 14): no frame.
    EXPECT_FALSE(negro(2, 14, 4, 14));
    EXPECT_TRUE(negro(2, 14, 8, 14));
    EXPECT_TRUE(negro(2, 14, 16, 27));
    // The function marker from (7, 5): the lead in, the circle's top and the lead out.
    EXPECT_TRUE(negro(7, 5, 0, 22));
    EXPECT_TRUE(negro(7, 5, 21, 7));
    EXPECT_TRUE(negro(7, 5, 43, 22));
}

// ---- A dialog cancelled ------------------------------------------------------

struct CasoCancelado {
    int tipo;
    const char* dialogo;        // the dialog the kind opens
    RespuestaObjeto respuesta;  // how the object to modify was placed
    bool modificable;
};

// Every cell of both pages: the map's value, the glyph and the text.
std::vector<std::string> Celdas(const Pantallas& p) {
    std::vector<std::string> celdas;
    for (int pagina = 0; pagina < kPaginas; ++pagina)
        for (int f = 0; f < kFilas; ++f)
            for (int c = 0; c < kColumnas; ++c)
                celdas.push_back(std::to_string(p.Mapa(pagina, f, c)) + " " +
                                 std::to_string(p.Celda(pagina, f, c).glifo) + " " + p.Celda(pagina, f, c).texto);
    return celdas;
}

class ObjetoCancelado : public EditorObjetosTest, public ::testing::WithParamInterface<CasoCancelado> {
protected:
    // Runs the action with the program's own dialogs; the one that opens is
    // cancelled with its Cancelar button. Afterwards the table, the cells and
    // the cursor are as before, and the configuration is not marked as changed.
    void cancela(const std::function<void()>& accion, int fila, int columna) {
        InstalaDialogosObjetoQt();
        const auto antes = filas();
        const std::vector<std::string> celdas = Celdas(formulario->editor().pantallas());
        gGuardado = true;
        std::string abierto;
        AlMostrarse<DialogoParametros> al([&abierto](DialogoParametros* d) {
            abierto = d->objectName().toStdString();
            const auto cancelar = d->findChildren<QPushButton*>(QRegularExpression("^[Cc]1\\(1\\)$"));
            ASSERT_EQ(cancelar.size(), 1);
            QTest::mouseClick(cancelar.front(), Qt::LeftButton);
        });
        accion();
        EXPECT_EQ(abierto, GetParam().dialogo);
        EXPECT_EQ(filas(), antes);
        EXPECT_EQ(Celdas(formulario->editor().pantallas()), celdas);
        EXPECT_TRUE(gGuardado);
        const Posicion cursor = formulario->editor().pantallas().Actual();
        EXPECT_EQ(cursor.fila, fila);
        EXPECT_EQ(cursor.columna, columna);
    }
};

TEST_P(ObjetoCancelado, PlacingOrModifyingChangesNothing) {
    const CasoCancelado& c = GetParam();
    ASSERT_TRUE(formulario->ss_objeto(c.tipo)->isEnabled());
    formulario->ss_objeto(c.tipo)->setChecked(true);
    cancela([&] { QTest::mouseClick(formulario->Pantalla(1), Qt::LeftButton, {}, centro(6, 20)); }, 6, 20);
    EXPECT_TRUE(filas().empty());
    if (!c.modificable) return;

    // The object placed (with the answers filled in), then a double click on it.
    testing_support::DialogosFalsos colocacion;
    colocacion.respuesta = c.respuesta;
    QTest::mouseClick(formulario->Pantalla(1), Qt::LeftButton, {}, centro(6, 20));
    ASSERT_FALSE(filas().empty()) << ::testing::PrintToString(messageTexts());
    cancela([&] { QTest::mouseDClick(formulario->Pantalla(1), Qt::LeftButton, {}, centro(6, 20)); }, 6, 20);
}

TEST_F(EditorObjetosTest, TheFileNameShowsInItsBox) {
    formulario->ss_objeto(25)->setChecked(true);
    dialogos.respuesta = {.texto1 = "DISP01.CFG"};
    QTest::mouseClick(formulario->Pantalla(1), Qt::LeftButton, {}, centro(5, 5));
    auto* caja = formulario->findChild<QLineEdit*>("Text1");
    EXPECT_EQ(caja->text(), "DISP01.CFG");
    cierraEditor();
    abreEditor();
    EXPECT_EQ(formulario->findChild<QLineEdit*>("Text1")->text(), "DISP01.CFG");
}

INSTANTIATE_TEST_SUITE_P(
    UnoPorDialogo, ObjetoCancelado,
    ::testing::Values(CasoCancelado{21, "MeteTexto", {}, false}, CasoCancelado{9, "MetePermiso", {}, false},
                      CasoCancelado{0, "MeteApa", {.apa = 2, .cpu = 1, .operC = 3, .operD = 4, .donde = 10}, true},
                      CasoCancelado{22, "MeteMedidas", {.cpu = 1, .donde = 7, .txtM = "IA", .txtU = "A"}, true},
                      CasoCancelado{23, "MeteEstadosEventos", {.apa = 15, .donde = 2, .txtb0 = "ON", .txtb1 = "OFF"}, true},
                      CasoCancelado{45, "MeteIO", {.apa = 49, .txtb0 = "IN", .txtb1 = "OUT"}, true},
                      CasoCancelado{42, "MeteContador", {.cpu = 1, .donde = 9, .unidad = 1}, true},
                      CasoCancelado{43, "MeteAnalogico", {.cpu = 1, .donde = 7, .txtM = "0100FFFF42"}, true},
                      CasoCancelado{47, "MeteManiobra", {.operD = 3, .texto1 = "ABRIR", .pman = true}, true}),
    [](const auto& info) { return std::string(info.param.dialogo); });

}  // namespace
