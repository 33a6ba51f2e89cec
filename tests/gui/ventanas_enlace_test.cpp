// The windows the link and the transfers drive: progress bars, the
// communication monitor, the error box and the connection wait box.
#include "shell/ui/ventanas_enlace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "forms/place_form.h"
#include "shell/ui/comm_error.h"
#include "support/dictionary.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

using testing_support::ScriptedUi;

// Looks up entry n of the global gDiccionario. Expectations are compared against whatever text the
// loaded dictionary gives, not against literal words.
QString QTexto(std::int16_t n) {
    return QString::fromStdString(gDiccionario.Texto(n));
}

// Members are built in declaration order: the ScriptedUi first, then the owner widget, then
// VentanasEnlace, which takes the owner's address. They are destroyed in reverse, so the windows
// go before their owner.
class VentanasEnlaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobales();
        // ASSERT stops the test at setup if dictionary 0 does not load, because every QTexto
        // expectation depends on it.
        ASSERT_TRUE(testing_support::loadDictionary(0));
    }

    // The colour of a bar at a fraction of its width, half way down.
    static QColor ColorEn(QWidget* barra, double fraccion) {
        // The widget is rendered to an image and sampled at x = width * fraction, y = height / 2.
        // For a 200-pixel-wide bar, a fraction of 0.02 samples column 4 and 0.98 samples column
        // 196.
        const QImage imagen = barra->grab().toImage();
        return imagen.pixelColor(static_cast<int>(imagen.width() * fraccion), imagen.height() / 2);
    }

    // Counts the beeps the windows ask for; the out-of-range test reads ui.beeps.
    ScriptedUi ui;
    QWidget propietario;
    VentanasEnlace ventanas{&propietario};
};

// A freshly loaded window is visible, both bars read 0 and the filled part is empty, so the left
// edge still samples white.
TEST_F(VentanasEnlaceTest, ProgressWindowLoadsShownWithBothBarsEmpty) {
    ventanas.progreso().load();
    BarraProgreso* barra = ventanas.progreso().ventana();
    ASSERT_NE(barra, nullptr);
    EXPECT_TRUE(barra->isVisible());
    EXPECT_EQ(barra->windowTitle(), "Progresando...");
    EXPECT_EQ(barra->findChild<QLabel*>("Label1")->text(), QTexto(2900));
    EXPECT_EQ(barra->findChild<QLabel*>("Label2")->text(), QTexto(2901));
    auto* total = barra->findChild<BarraPorcentaje*>("Picture1");
    auto* actual = barra->findChild<BarraPorcentaje*>("Picture2");
    EXPECT_EQ(total->porcentaje(), 0);
    EXPECT_EQ(actual->porcentaje(), 0);
    EXPECT_EQ(ColorEn(total, 0.02), QColor(Qt::white));

    ventanas.progreso().setCaption("Sending settings to relay 7");
    EXPECT_EQ(barra->windowTitle(), "Sending settings to relay 7");
}

// A save or a transfer disables the main window while the progress window
// shows: its texts must still be drawn as enabled, not greyed out.
TEST_F(VentanasEnlaceTest, ProgressLabelsAreDrawnEnabledWhileTheOwnerIsDisabled) {
    // The owner is disabled before load here. The second half below reverses the order, so both
    // orders are covered.
    propietario.setEnabled(false);
    ventanas.progreso().load();
    BarraProgreso* barra = ventanas.progreso().ventana();
    ASSERT_NE(barra, nullptr);
    for (const char* nombre : {"Label1", "Label2"}) {
        QLabel* etiqueta = barra->findChild<QLabel*>(nombre);
        EXPECT_TRUE(etiqueta->isEnabled()) << nombre;
    }
    // Loaded first, then the owner disabled, as a save does it.
    propietario.setEnabled(true);
    // Unload then load builds a new window. ventana() is read again because after unload it
    // returns nullptr, and the old pointer must not be used.
    ventanas.progreso().unload();
    ventanas.progreso().load();
    barra = ventanas.progreso().ventana();
    propietario.setEnabled(false);
    for (const char* nombre : {"Label1", "Label2"}) {
        QLabel* etiqueta = barra->findChild<QLabel*>(nombre);
        EXPECT_TRUE(etiqueta->isEnabled()) << nombre;
    }
}

TEST_F(VentanasEnlaceTest, FullBarIsFilledAndAnOutOfRangeValueOnlyBeeps) {
    // No load comes first: ventana() is dereferenced right after, so PerCntTot leaves a window in
    // place.
    ventanas.progreso().PerCntTot(100);
    auto* total = ventanas.progreso().ventana()->findChild<BarraPorcentaje*>("Picture1");
    EXPECT_EQ(total->porcentaje(), 100);
    // At 100 the samples at 2% and 98% of the width are the same non-white colour, which means the
    // whole width is filled.
    const QColor lleno = ColorEn(total, 0.98);
    EXPECT_NE(lleno, QColor(Qt::white));
    EXPECT_EQ(ColorEn(total, 0.02), lleno);

    // 101 and -1 are each outside 0..100. Each gives one beep (two in all) and leaves the bar at
    // 100.
    ventanas.progreso().PerCntTot(101);
    ventanas.progreso().PerCntTot(-1);
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_EQ(total->porcentaje(), 100);

    // At 40% the sample at 20% of the width is filled and the one at 90% is still white.
    ventanas.progreso().PerCntTot(40);
    EXPECT_NE(ColorEn(total, 0.2), QColor(Qt::white));
    EXPECT_EQ(ColorEn(total, 0.9), QColor(Qt::white));
}

// PerCntCur only sets the current bar and leaves a hidden window hidden. PerCntTot brings the
// window up again.
TEST_F(VentanasEnlaceTest, CurrentBarDoesNotBringTheWindowUp) {
    ventanas.progreso().load();
    BarraProgreso* barra = ventanas.progreso().ventana();
    barra->hide();
    ventanas.progreso().PerCntCur(50);
    EXPECT_FALSE(barra->isVisible());
    EXPECT_EQ(barra->findChild<BarraPorcentaje*>("Picture2")->porcentaje(), 50);
    ventanas.progreso().PerCntTot(10);
    EXPECT_TRUE(barra->isVisible());
    ventanas.progreso().unload();
    EXPECT_EQ(ventanas.progreso().ventana(), nullptr);
}

// The monitor is non-modal. Command1 empties only Text1 and Command2 empties only Text2; the other
// log keeps its text.
TEST_F(VentanasEnlaceTest, MonitorClearButtonsEmptyOnlyTheirOwnLog) {
    ventanas.monitor().show();
    DebugCom* monitor = ventanas.monitor().ventana();
    ASSERT_NE(monitor, nullptr);
    EXPECT_TRUE(monitor->isVisible());
    EXPECT_FALSE(monitor->isModal());
    EXPECT_EQ(monitor->windowTitle(), QTexto(2000));
    EXPECT_EQ(monitor->findChild<QPushButton*>("Command1")->text(), QTexto(2001));
    EXPECT_EQ(monitor->findChild<QPushButton*>("Command2")->text(), QTexto(2002));

    ventanas.monitor().Text1("Enviar (byte a byte):\n02 07 03");
    ventanas.monitor().Text2("Recibir (byte a byte):\n02 08 03");
    EXPECT_EQ(ventanas.monitor().Text1(), "Enviar (byte a byte):\n02 07 03");
    monitor->findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(ventanas.monitor().Text1(), "");
    EXPECT_EQ(ventanas.monitor().Text2(), "Recibir (byte a byte):\n02 08 03");
    monitor->findChild<QPushButton*>("Command2")->click();
    EXPECT_EQ(ventanas.monitor().Text2(), "");
}

TEST_F(VentanasEnlaceTest, ErrorBoxShowsTheCallersMessageCentred) {
    QString titulo, mensaje, boton;
    Qt::Alignment alineacion;
    // showCommError runs a modal loop and does not return until the box closes. The inspection is
    // queued with singleShot(0) so it runs inside that loop, and clicking cmdAccept ends the loop.
    // An ASSERT inside the lambda returns only from the lambda.
    QTimer::singleShot(0, [&] {
        auto* caja = qobject_cast<CommError*>(QApplication::activeModalWidget());
        ASSERT_NE(caja, nullptr);
        titulo = caja->windowTitle();
        mensaje = caja->Label1()->text();
        alineacion = caja->Label1()->alignment();
        boton = caja->findChild<QPushButton*>("cmdAccept")->text();
        caja->findChild<QPushButton*>("cmdAccept")->click();
    });
    // The caller's message, leading CR LF included, must reach Label1 unchanged and centred
    // horizontally.
    ventanas.showCommError("\r\nTHE RELAY DOES NOT ANSWER");
    EXPECT_EQ(titulo, QTexto(2050));
    EXPECT_EQ(mensaje, "\r\nTHE RELAY DOES NOT ANSWER");
    EXPECT_TRUE(alineacion & Qt::AlignHCenter);
    EXPECT_EQ(boton, QTexto(140));
}

// The wait box is non-modal. After closeConnectionWait, conexion() reads nullptr.
TEST_F(VentanasEnlaceTest, ConnectionWaitBoxShowsItsTextsUntilClosed) {
    ventanas.showConnectionWait();
    Conexion* caja = ventanas.conexion();
    ASSERT_NE(caja, nullptr);
    EXPECT_TRUE(caja->isVisible());
    EXPECT_FALSE(caja->isModal());
    EXPECT_EQ(caja->windowTitle(), QTexto(2051));
    EXPECT_EQ(caja->findChild<QLabel*>("Label1")->text(), QTexto(2052));
    ventanas.closeConnectionWait();
    EXPECT_EQ(ventanas.conexion(), nullptr);
}

// Each Form_Load must place its dialog where PlaceFormPosition with kCentro puts a frame of the
// same size on the primary screen. right() + 1 and bottom() + 1 turn QRect's inclusive edges into
// exclusive ones: on a 1920-wide screen, right() is 1919 and becomes 1920.
TEST_F(VentanasEnlaceTest, SmallDialogsCentreThemselvesWhenLoaded) {
    Conexion conexion(&propietario);
    CommError error(&propietario);
    DebugCom monitor(&propietario);
    const QRect pantalla = QGuiApplication::primaryScreen()->geometry();
    auto centrada = [&](QWidget* ventana) {
        const QRect marco = ventana->frameGeometry();
        const placement::Point centro = placement::PlaceFormPosition(
            {pantalla.left(), pantalla.top(), pantalla.right() + 1, pantalla.bottom() + 1},
            {0, 0, marco.width(), marco.height()}, placement::kCentro);
        return ventana->pos() == QPoint(centro.x, centro.y);
    };
    conexion.Form_Load();
    error.Form_Load();
    monitor.Form_Load();
    EXPECT_TRUE(centrada(&conexion));
    EXPECT_TRUE(centrada(&error));
    EXPECT_TRUE(centrada(&monitor));
}

// Constructing a VentanasEnlace installs its windows: the common accessors and currentLinkWindows
// return this fixture's objects.
TEST_F(VentanasEnlaceTest, LinkCodeReachesTheInstalledWindows) {
    EXPECT_EQ(&common::progressWindow(), &ventanas.progreso());
    EXPECT_EQ(&common::commMonitor(), &ventanas.monitor());
    EXPECT_EQ(&currentLinkWindows(), &ventanas);
}

}  // namespace
