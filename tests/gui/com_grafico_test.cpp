// The display editor through its widgets, on a working copy of a demo model:
// the palette the model enables, placing each kind built so far by a click,
// seeing it again when the editor opens again, deleting it with the Delete
// key, the pages, the hint under the resting pointer and the form texts.
#include "display/ui/com_grafico.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "configdb/inicializacion.h"
#include "core/configdb_fixture.h"
#include "display/registro_grafico.h"
#include "display/tipos_objeto.h"
#include "display/ui/hoja_glifos.h"
#include "support/dialogos_objeto_falsos.h"

namespace {

using configdb_test::kDemoFull;
using configdb_test::kDemoMini;

class ComGraficoTest : public configdb_test::ConfigdbTest {
protected:
    void abreModelo(const configdb_test::DemoModel& model) {
        ASSERT_NO_FATAL_FAILURE(nuevaConfiguracion(model));
        abreEditor();
    }
    void abreEditor() {
        formulario = new ComGrafico;
        formulario->Form_Load();
        formulario->show();
    }
    void cierraEditor() {
        formulario->Form_Unload();
        delete formulario;
        formulario = nullptr;
    }
    void TearDown() override {
        if (formulario) cierraEditor();
        ConfigdbTest::TearDown();
    }
    void muestraPagina(int pagina) {
        pagina == 1 ? formulario->btn_Next_Click() : formulario->btn_Previous_Click();
    }
    void clic(int pagina, int fila, int columna) {
        muestraPagina(pagina);
        PantallaGrafico* p = formulario->Pantalla(pagina);
        QTest::mouseClick(p, Qt::LeftButton, {}, p->RectanguloCelda(fila, columna).center());
    }
    configdb_test::Rows filas() { return rows(gFicheroTrabajo, "Grafico COMU"); }

    testing_support::FamiliasInstaladas familias;
    ComGrafico* formulario = nullptr;
};

class ComGraficoTipoTest : public ComGraficoTest, public ::testing::WithParamInterface<int> {};

TEST_P(ComGraficoTipoTest, PlacedByAClickShownAgainAndDeletedWithTheDeleteKey) {
    const int tipo = GetParam();
    const TipoObjeto& t = *Tipo(tipo);
    abreModelo(kDemoFull);
    QToolButton* boton = formulario->ss_objeto(tipo);
    ASSERT_TRUE(boton->isEnabled());
    QTest::mouseClick(boton, Qt::LeftButton);
    ASSERT_TRUE(boton->isChecked());

    // Page 2, row 6, column 20: the block's first cell lies at its offset.
    clic(1, 6, 20);
    ASSERT_EQ(filas().size(), 1u) << ::testing::PrintToString(messageTexts());
    const int fila = 6 + t.dFila, columna = 20 + t.dColumna;
    EXPECT_EQ(column(gFicheroTrabajo, "Grafico COMU", "y")[0], std::to_string(columna));
    EXPECT_TRUE(boton->isChecked());  // ready for the next one
    EXPECT_FALSE(gGuardado);

    cierraEditor();
    abreEditor();
    const Pantallas& p = formulario->editor().pantallas();
    for (int i = 0; i < t.alto; ++i)
        for (int j = 0; j < t.ancho; ++j)
            EXPECT_EQ(p.Celda(1, fila + i, columna + j).glifo, t.glifos[static_cast<std::size_t>(i * t.ancho + j)]);
    EXPECT_EQ(formulario->findChild<QLabel*>("lbl_DisplayNumeroAjustes")->text(), "1/2");

    clic(1, fila, columna);  // a press on an occupied cell only beeps
    EXPECT_EQ(filas().size(), 1u);
    QTest::keyClick(formulario->Pantalla(1), Qt::Key_Delete);
    EXPECT_TRUE(filas().empty());
    EXPECT_EQ(p.Celda(1, fila, columna).glifo, kSinGlifo);
    EXPECT_EQ(p.Mapa(1, fila + t.alto - 1, columna + t.ancho - 1), kCeldaLibre);
}

INSTANTIATE_TEST_SUITE_P(Tipos, ComGraficoTipoTest,
                         ::testing::Values(11, 12, 13, 14, 15, 16, 17, 18, 19, 26, 27, 28, 29, 30, 31, 32, 33, 34,
                                           35, 36, 37, 38, 39, 40, 41, 48, 49));

// A damaged row among sound ones: the sound ones are drawn, the damaged one
// is named and marked; a click on a cell of any stored object places
// nothing, and Delete on the mark removes the damaged row.
TEST_F(ComGraficoTest, ADamagedRowIsMarkedAndNothingIsPlacedOverAStoredObject) {
    ASSERT_NO_FATAL_FAILURE(nuevaConfiguracion(kDemoFull));
    {
        auto bd = db::Database::open(gFicheroTrabajo);
        auto rs = bd->openRecordset("Grafico COMU", db::RecordsetType::Dynaset);
        GuardaObjetoSimbolo(*rs, 1, 18, 42, 0, "", 0, 3, 10, 1);  // a capacitor
        GuardaObjetoEstado(*rs, 0, 2, 23, 13, 0, "OFF", "ON", 0, 6, 20, 1);
        GuardaObjetoTexto(*rs, 0, 3, 21, 11, 0, "AB", 9, 5, 1);
    }
    exec(gFicheroTrabajo, "UPDATE [Grafico COMU] SET unidad_m = 100000 WHERE Identificador = 2");
    abreEditor();
    ASSERT_EQ(ui.messages.size(), 1u) << ::testing::PrintToString(messageTexts());
    const std::string& m = ui.messages[0].text;
    EXPECT_NE(m.find("\"Grafico COMU\""), std::string::npos) << m;
    EXPECT_NE(m.find(gDiccionario.Texto(3463, 2, "2") + " " + gDiccionario.Texto(3466, "unidad_m", 100000, 0, 255)),
              std::string::npos)
        << m;
    const Pantallas& p = formulario->editor().pantallas();
    EXPECT_EQ(p.Celda(1, 3, 10).glifo, 44);
    EXPECT_EQ(p.Celda(1, 9, 5).texto + p.Celda(1, 9, 6).texto, "AB");
    EXPECT_EQ(p.Celda(1, 6, 20).texto, "!");

    formulario->ss_objeto(18)->setChecked(true);
    for (const auto& [fila, columna] : {std::pair{3, 10}, std::pair{9, 6}, std::pair{6, 20}}) {
        clic(1, fila, columna);
        EXPECT_EQ(filas().size(), 3u) << fila << ", " << columna;
    }
    QTest::keyClick(formulario->Pantalla(1), Qt::Key_Delete);  // on the mark, the cell last clicked
    EXPECT_EQ(column(gFicheroTrabajo, "Grafico COMU", "Identificador"), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(p.Celda(1, 6, 20).texto, "");
    clic(1, 6, 20);
    EXPECT_EQ(filas().size(), 3u);
    EXPECT_EQ(p.Celda(1, 6, 20).glifo, 44);
}

TEST_F(ComGraficoTest, ThePaletteOffersWhatTheModelLists) {
    abreModelo(kDemoMini);
    for (int k : {11, 12, 13, 18, 19, 27, 29, 30, 34, 36, 37})
        EXPECT_TRUE(formulario->ss_objeto(k)->isEnabled()) << k;
    for (int k : {0, 14, 22, 26, 28, 44, 47, 48, 49})
        EXPECT_FALSE(formulario->ss_objeto(k)->isEnabled()) << k;
    EXPECT_EQ(formulario->windowTitle().toStdString(), text(2150));
    EXPECT_EQ(formulario->findChild<QPushButton*>("C1")->text().toStdString(), text(2152));
}

TEST_F(ComGraficoTest, PagesSwitchWithTheirTitlesAndCounter) {
    abreModelo(kDemoFull);
    auto* titulo = formulario->findChild<QLabel*>("Label1");
    EXPECT_EQ(titulo->text().toStdString(), text(1961));
    formulario->btn_Next_Click();
    EXPECT_EQ(titulo->text().toStdString(), text(2153));
    EXPECT_EQ(formulario->findChild<QLabel*>("lbl_DisplayNumeroAjustes")->text(), "2/2");
    EXPECT_FALSE(formulario->findChild<QPushButton*>("btn_Next")->isVisible());
    EXPECT_EQ(formulario->editor().pantallas().PaginaActual(), 1);
    // A reserved cell of page 1 is free on page 2.
    formulario->ss_objeto(18)->setChecked(true);
    clic(0, 5, 8);
    EXPECT_TRUE(filas().empty());
    clic(1, 5, 8);
    EXPECT_EQ(filas().size(), 1u);
}

// The pointer moves as a user's does: through the window, which hands each
// move to the widget under the pointer and tells the widgets it leaves.
class ComGraficoAyudaTest : public ComGraficoTest {
protected:
    void SetUp() override {
        ComGraficoTest::SetUp();
        abreModelo(kDemoFull);
        formulario->resize(640, 480);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(formulario));
        ayuda = formulario->findChild<QLineEdit*>("label_objeto");
        temporizador = formulario->findChild<QTimer*>("Timer1");
    }
    // QTRY_VERIFY's wait, with a failure GoogleTest sees.
    bool apareceAyuda(std::int16_t nombre) {
        const QString texto = QString::fromStdString(text(nombre));
        return QTest::qWaitFor([&] { return ayuda->isVisible() && ayuda->text() == texto; });
    }
    void mueveA(QWidget* w, QPoint punto = {}) {
        if (punto.isNull()) punto = w->rect().center();
        QTest::mouseMove(formulario->windowHandle(), w->mapTo(formulario, punto));
    }
    QPoint centro(int tipo) const {
        QToolButton* b = formulario->ss_objeto(tipo);
        return b->mapTo(formulario, b->rect().center());
    }

    QLineEdit* ayuda = nullptr;
    QTimer* temporizador = nullptr;
};

TEST_F(ComGraficoAyudaTest, NamesTheKindUnderTheRestingPointerInFrontAndInsideTheWindow) {
    // Buttons whose pictures look alike: the hint tells them apart. The
    // pointer goes straight from one button to the next; button 8 lies
    // under the hint of button 4.
    const std::pair<int, std::int16_t> botones[] = {{4, 1927}, {8, 1935}, {43, 1956}, {46, 1959}};
    for (const auto& [tipo, nombre] : botones) {
        QToolButton* boton = formulario->ss_objeto(tipo);
        mueveA(boton);  // one move, and the pointer rests
        ASSERT_TRUE(apareceAyuda(nombre)) << tipo;
        // Just under the button, whole inside the form and in front of everything.
        const QRect caja = ayuda->geometry();
        EXPECT_EQ(caja.top(), boton->mapTo(formulario, QPoint(0, boton->height())).y()) << tipo;
        EXPECT_TRUE(formulario->rect().contains(caja)) << tipo;
        EXPECT_EQ(formulario->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).back(), ayuda) << tipo;
        EXPECT_GE(caja.width(), ayuda->fontMetrics().horizontalAdvance(ayuda->text())) << tipo;
        if (tipo == 4) {
            ASSERT_TRUE(caja.contains(centro(8)));
        }
    }
    mueveA(formulario->Pantalla(0), {3, 3});
    EXPECT_FALSE(ayuda->isVisible());
    EXPECT_FALSE(temporizador->isActive());
}

TEST_F(ComGraficoAyudaTest, GoesWhenThePointerLeavesTheButton) {
    QToolButton* boton = formulario->ss_objeto(34);
    mueveA(boton);
    ASSERT_TRUE(apareceAyuda(1954));
    mueveA(formulario->findChild<QLabel*>("Label1"));
    EXPECT_FALSE(ayuda->isVisible());

    // Off the button before the delay is over: no hint at all.
    mueveA(boton);
    mueveA(formulario->findChild<QLabel*>("Label1"));
    EXPECT_FALSE(temporizador->isActive());
    EXPECT_FALSE(ayuda->isVisible());
}

TEST_F(ComGraficoTest, NoHintForADisabledButton) {
    abreModelo(kDemoMini);
    formulario->resize(640, 480);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(formulario));
    QToolButton* boton = formulario->ss_objeto(22);
    ASSERT_FALSE(boton->isEnabled());
    QTest::mouseMove(formulario->windowHandle(), boton->mapTo(formulario, boton->rect().center()));
    QTimer* temporizador = formulario->findChild<QTimer*>("Timer1");
    ASSERT_TRUE(QTest::qWaitFor([temporizador] { return !temporizador->isActive(); }));
    EXPECT_FALSE(formulario->findChild<QLineEdit*>("label_objeto")->isVisible());
}

TEST_F(ComGraficoTest, EveryPaletteButtonCarriesAPictureAndItsKindsName) {
    abreModelo(kDemoFull);
    for (int k = 0; k < kNumTipos; ++k) {
        QToolButton* boton = formulario->ss_objeto(k);
        EXPECT_FALSE(boton->icon().isNull()) << k;
        EXPECT_TRUE(boton->text().isEmpty()) << k;
        EXPECT_EQ(boton->accessibleName().toStdString(), text(Tipo(k)->textoNombre)) << k;
    }
}

TEST_F(ComGraficoTest, TheGlyphSheetHasItsBackgroundAndReservedCells) {
    const QImage& hoja = HojaGlifos();
    EXPECT_EQ(hoja.size(), QSize(110, 120));
    const QImage fondo = Glifo(kGlifoFondo);
    // Yellow and olive pixels alternate.
    const QColor a = fondo.pixelColor(0, 0), b = fondo.pixelColor(1, 0);
    EXPECT_TRUE((a == QColor(255, 255, 0) && b == QColor(128, 128, 0)) ||
                (a == QColor(128, 128, 0) && b == QColor(255, 255, 0)));
    EXPECT_EQ(fondo.pixelColor(1, 1), a);
    EXPECT_EQ(Glifo(kGlifoReservado).pixelColor(5, 7), QColor(128, 128, 128));
    // A vertical line piece meets both edges at the middle columns.
    const QImage vertical = Glifo(0);
    for (int y : {0, 7, 14}) EXPECT_EQ(vertical.pixelColor(5, y), QColor(Qt::black)) << y;
    EXPECT_NE(vertical.pixelColor(1, 7), QColor(Qt::black));
}

}  // namespace
