// The main window through its real widgets: its controls, start-up,
// language, the relay functions without a port, the commands it dispatches
// and both ways of shutting down.
#include "shell/ui/madre.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <filesystem>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "forms/place_form.h"
#include "forms/ui/formularios_hijos.h"
#include "language/ui/traducciones_qt.h"
#include "platform/ini.h"
#include "shell/ui/acerca_de.h"
#include "shell/ui/dibujos.h"
#include "support/program_folder.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramFolder;
using testing_support::ScriptedUi;

// Returns actions as object names in order. For an entry that opens a submenu it takes the
// submenu's name, so whole menu trees can be compared by name; separators carry names too.
QStringList Nombres(const QList<QAction*>& acciones) {
    QStringList nombres;
    for (QAction* accion : acciones)
        nombres << (accion->menu() ? accion->menu()->objectName() : accion->objectName());
    return nombres;
}

// Dictionary text n in the current language; QTexto gives the same text as a QString for comparing
// with widget texts.
std::string Texto(std::int16_t n) {
    return gDiccionario.Texto(n);
}

QString QTexto(std::int16_t n) {
    return QString::fromStdString(gDiccionario.Texto(n));
}

// A settings form as the menus open it: it counts its loads and unloads and,
// like every settings form, brings the cover form back when it closes.
class FormularioDePrueba : public FormularioHijo {
public:
    // The counters are the test's own variables, held by reference. Every instance built by the
    // registered factory adds to the same pair, so loads and unloads are counted across reloads.
    explicit FormularioDePrueba(const QString& nombre, int& cargas, int& descargas)
        : FormularioHijo(nombre), cargas_(cargas), descargas_(descargas) {}
    void Form_Load() override { ++cargas_; }
    void Form_Unload() override {
        ++descargas_;
        // Counts the unload first, then brings the cover back, which the test checks through
        // activeForm.
        MuestraPortada();
    }

private:
    int& cargas_;
    int& descargas_;
};

class MadreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The globals and the dictionary language are reset before the window is built. Each test
        // then starts in language 0 with a new Madre.
        ResetGlobales();
        gDiccionario.Idioma(0);
        madre = std::make_unique<Madre>();
    }
    void TearDown() override {
        madre.reset();
        // Qt's translations are process-wide. A test that switched to language 1 would otherwise
        // leave Qt's own buttons translated for later tests.
        CargaTraduccionesQt(0);  // Qt's texts are the whole program's
    }

    // Starts the window with a program folder that offers the given serial ports; the default is
    // one port, and an empty set means none. Returns MDIForm_Load's result, false when start-up
    // ends.
    bool arranca(std::set<int> puertos = {1}) {
        return madre->MDIForm_Load(programa.places(std::move(puertos)));
    }

    // An options file of a later run in the given language.
    void escribeIni(const std::string& idioma) {
        // Creates the folders, model database and INI a later run would have, with port 1 and the
        // given language. Without them start-up takes the first-run path, as
        // FirstRunShowsTheOptions... shows.
        fs::create_directory(programa.root() + "models");
        fs::create_directory(programa.bin() + "/work");
        fs::copy_file(programa.bin() + "/modelos.mdb", programa.root() + "models/modelos.mdb");
        ini::writeString(programa.ini(), "COMMS", "Puerto", "1");
        ini::writeString(programa.ini(), "IDIOMA", "Idioma", idioma);
    }

    ScriptedUi ui;
    ProgramFolder programa;
    std::unique_ptr<Madre> madre;
};

TEST_F(MadreTest, MenuTreeHasEveryEntryByNameAndInItsInitialState) {
    EXPECT_EQ(Nombres(madre->menuBar()->actions()),
              (QStringList{"mnuArchivo", "mnuModoTrabajo", "mnuAjustes", "mnuConfiguracion", "mnuAyuda"}));
    EXPECT_EQ(Nombres(madre->menu("mnuArchivo")->actions()),
              (QStringList{"mnuNuevo", "mnuAbrir", "mnuSeparador1", "mnuGuardar", "mnuGuardarComo",
                           "mnuSeparador2", "mnuInformacion", "mnuCrearInforme", "mnuSeparador3",
                           "mnuEnviarAjustes", "mnuRecibirAjustes", "mnuSeparador4", "mnuSalir"}));
    // With no configuration open, every file command other than New and Open is off.
    for (const char* apagado : {"mnuGuardar", "mnuGuardarComo", "mnuInformacion", "mnuCrearInforme",
                                "mnuEnviarAjustes", "mnuRecibirAjustes"})
        EXPECT_FALSE(madre->accion(apagado)->isEnabled()) << apagado;
    EXPECT_TRUE(madre->accion("mnuNuevo")->isEnabled());
    EXPECT_TRUE(madre->accion("mnuEmulacionRele")->isChecked());
    EXPECT_FALSE(madre->accion("mnuConexionRele")->isChecked());
    EXPECT_EQ(Nombres(madre->menu("mnuAyuda")->actions()),
              (QStringList{"mnuContenido", "mnuSeparador6", "mnuAcercaDe"}));

    EXPECT_EQ(Nombres(madre->menu("mnuAjustes")->actions()),
              (QStringList{"mnuAjustesControl", "mnuAjustesProteccion", "mnuAjustesComunicacion"}));
    for (const char* submenu : {"mnuAjustesControl", "mnuAjustesProteccion", "mnuAjustesComunicacion"})
        EXPECT_FALSE(madre->accion(submenu)->isEnabled()) << submenu;
    // These counts include separators; the control menu has three, at positions 2, 7 and 12, which
    // the loop below checks.
    EXPECT_EQ(madre->menu("mnuAjustesControl")->actions().size(), 16);
    EXPECT_EQ(madre->menu("mnuAjustesProteccion")->actions().size(), 4);
    EXPECT_EQ(madre->menu("mnuAjustesComunicacion")->actions().size(), 3);
    for (int i = 0; i < 16; ++i) {
        ASSERT_NE(madre->mnuAjusteControl(i), nullptr) << i;
        EXPECT_EQ(madre->mnuAjusteControl(i)->isSeparator(), i == 2 || i == 7 || i == 12) << i;
        EXPECT_FALSE(madre->mnuAjusteControl(i)->isEnabled()) << i;
    }
    // No menu entry has a shortcut key.
    for (QAction* accion : madre->findChildren<QAction*>()) {
        // Only actions whose names start with "mnu" are checked; the toolbar's "btn" actions are
        // not.
        if (accion->objectName().startsWith("mnu")) {
            EXPECT_TRUE(accion->shortcut().isEmpty()) << accion->objectName().toStdString();
        }
    }
}

TEST_F(MadreTest, ToolbarHasElevenPositionsWithPictures) {
    const QList<QAction*> botones = madre->Toolbar1()->actions();
    ASSERT_EQ(botones.size(), 11);
    // An empty key marks a separator, at positions 1, 5 and 9 counted from 1; every other position
    // must have its name and a picture.
    const QStringList claves = {"", "btnNuevo",     "btnAbrir",         "btnGuardar",
                                "", "btnReleOnOff", "btnEnviarAjustes", "btnRecibirAjustes",
                                "", "btnAyuda",     "btnSalir"};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(botones[i]->isSeparator(), claves[i].isEmpty()) << i + 1;
        if (claves[i].isEmpty()) continue;
        EXPECT_EQ(botones[i]->objectName(), claves[i]);
        EXPECT_FALSE(botones[i]->icon().isNull()) << claves[i].toStdString();
    }
    EXPECT_TRUE(madre->accion("btnReleOnOff")->isCheckable());
    for (const char* apagado : {"btnGuardar", "btnEnviarAjustes", "btnRecibirAjustes"})
        EXPECT_FALSE(madre->accion(apagado)->isEnabled()) << apagado;
    EXPECT_TRUE(madre->accion("btnNuevo")->isEnabled());
}

TEST_F(MadreTest, StartUpLaysOutTheWindowWithItsTextsAndTheCover) {
    escribeIni("0");
    ASSERT_TRUE(arranca({2}));

    EXPECT_EQ(madre->windowTitle(), "QZ_Tarvo32 v1.0.6");
    const int puntos = madre->logicalDpiX();
    // The default size is 9600 by 7200 twips at 1440 twips per inch. At 96 dots per inch that is
    // 9600*96/1440 = 640 by 480 pixels.
    EXPECT_EQ(madre->width(), 9600 * puntos / 1440);
    EXPECT_EQ(madre->height(), 7200 * puntos / 1440);
    const QRect pantalla = madre->screen()->geometry();
    const QRect marco = madre->frameGeometry();
    // The expected position is computed by the same placement function. The screen rectangle is
    // passed as left, top, right+1, bottom+1 because QRect's right() and bottom() are inclusive.
    const placement::Point centro = placement::PlaceFormPosition(
        {pantalla.left(), pantalla.top(), pantalla.right() + 1, pantalla.bottom() + 1},
        {0, 0, marco.width(), marco.height()}, placement::kCentro);
    EXPECT_EQ(madre->pos(), QPoint(centro.x, centro.y));

    // After start-up the only child window is the cover form, maximized and active.
    ASSERT_EQ(madre->areaHijos()->subWindowList().size(), 1);
    EXPECT_EQ(madre->areaHijos()->subWindowList()[0]->widget()->objectName(), "portada");
    EXPECT_TRUE(madre->areaHijos()->subWindowList()[0]->isMaximized());
    EXPECT_EQ(madre->activeForm(), "portada");

    EXPECT_EQ(madre->panel(1)->text().toStdString(), Texto(70));
    EXPECT_EQ(madre->panel(4)->text().toStdString(), Texto(65));
    // Port 1 comes from the INI even though the folder offers port 2. The other values are
    // defaults, and the trailing space is part of the expected text.
    EXPECT_EQ(madre->panel(5)->text(), "COM1;9600;8;N;1 ");  // the INI gives only the port
    EXPECT_EQ(madre->menu("mnuArchivo")->title(), QTexto(0));
    EXPECT_EQ(madre->accion("mnuSalir")->text(), QTexto(9));
    EXPECT_EQ(madre->mnuAjusteComunicacion(2)->text(), QTexto(36));
    EXPECT_EQ(madre->accion("mnuConfiguracion")->text(), QTexto(37));
    EXPECT_EQ(madre->accion("btnNuevo")->toolTip(), QTexto(50));
    EXPECT_EQ(madre->accion("btnNuevo")->whatsThis(), QTexto(50));
    EXPECT_EQ(madre->accion("btnSalir")->toolTip(), QTexto(9));
    EXPECT_EQ(madre->panel(5)->toolTip(), QTexto(64));
    EXPECT_TRUE(madre->accion("mnuContenido")->isEnabled());
    EXPECT_TRUE(ui.messages.empty());
}

// Every status message fits the first panel at the window's default size,
// in each language, with its dots or a percentage after it.
TEST_F(MadreTest, FirstPanelShowsEveryStatusMessageWholeAtTheDefaultSize) {
    escribeIni("0");
    ASSERT_TRUE(arranca({2}));
    madre->show();
    // Every status text, in both languages, is checked with "..." and with " (100%)" appended, the
    // two ways it can be shown.
    for (std::uint8_t idioma : {0, 1}) {
        gDiccionario.Idioma(idioma);
        madre->applyTexts();
        // Events are processed so the layout settles before panel 1's contents are measured.
        QApplication::processEvents();
        for (std::int16_t n : {70, 71, 72, 73, 74, 77, 79, 80, 81, 82, 83, 84}) {
            for (const std::string& texto : {Texto(n) + "...", Texto(n) + " (100%)"}) {
                madre->setPanelText(1, texto);
                QApplication::processEvents();
                QLabel* panel = madre->panel(1);
                EXPECT_GE(panel->contentsRect().width(),
                          panel->fontMetrics().horizontalAdvance(QString::fromStdString(texto)))
                    << texto;
            }
        }
    }
}

TEST_F(MadreTest, TextsFollowTheLanguageOfTheIniAndSwitchWithIt) {
    escribeIni("1");
    ASSERT_TRUE(arranca());
    EXPECT_EQ(madre->menu("mnuArchivo")->title(), "Archivo");
    EXPECT_EQ(madre->accion("mnuAbrir")->text(), "Abrir...");
    // The INI's language 1 is loaded at start-up. The tooltip is compared with the dictionary,
    // while the menu and panel 1 are compared with fixed texts.
    EXPECT_EQ(madre->accion("btnReleOnOff")->toolTip(), QTexto(53));
    EXPECT_EQ(madre->panel(1)->text(), "Preparado");
    // Help exists in the first language only.
    EXPECT_FALSE(madre->accion("mnuContenido")->isEnabled());
    EXPECT_FALSE(madre->accion("btnAyuda")->isEnabled());

    gDiccionario.Idioma(0);
    // Only applyTexts switches the menus; panel 1 keeps the text it was given at start-up.
    madre->applyTexts();
    EXPECT_EQ(madre->menu("mnuArchivo")->title(), "File");
    EXPECT_EQ(madre->accion("mnuAbrir")->text(), "Open...");
    EXPECT_EQ(madre->panel(2)->toolTip(), "Relay model");
    // The caption and the panel texts are not the form texts' business.
    EXPECT_EQ(madre->windowTitle(), "QZ_Tarvo32 v1.0.6");
    EXPECT_EQ(madre->panel(1)->text(), "Preparado");
}

// The toolbar and its buttons are named by dictionary texts wherever a name
// shows (the overflow menu, screen readers), and Qt's own buttons speak the
// chosen language; both follow a switch of language.
TEST_F(MadreTest, ToolbarNamesAndQtsOwnButtonsFollowTheLanguage) {
    escribeIni("1");
    ASSERT_TRUE(arranca());
    // Reads the name a screen reader gets from the toolbar button that shows the action, or an
    // empty string when Qt offers no interface.
    const auto nombreAccesible = [this](const char* boton) {
        QWidget* widget = madre->Toolbar1()->widgetForAction(madre->accion(boton));
        QAccessibleInterface* accesible = QAccessible::queryAccessibleInterface(widget);
        return accesible ? accesible->text(QAccessible::Name) : QString();
    };
    // A fresh message box shows which of Qt's own translations is loaded at that moment.
    const auto botonSi = [] {
        QMessageBox pregunta(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
        return pregunta.button(QMessageBox::Yes)->text();
    };
    EXPECT_EQ(madre->accion("btnNuevo")->text(), QString::fromUtf8("Nueva configuración"));
    EXPECT_EQ(nombreAccesible("btnSalir"), "Salir");
    EXPECT_EQ(madre->Toolbar1()->windowTitle(), "Barra de herramientas");
    EXPECT_EQ(botonSi(), QString::fromUtf8("&Sí"));

    gDiccionario.Idioma(0);
    madre->applyTexts();
    EXPECT_EQ(madre->accion("btnNuevo")->text(), "New configuration");
    EXPECT_EQ(nombreAccesible("btnSalir"), "Exit");
    EXPECT_EQ(madre->Toolbar1()->windowTitle(), "Toolbar");
    EXPECT_EQ(madre->Toolbar1()->accessibleName(), "Toolbar");
    EXPECT_EQ(botonSi(), "&Yes");
    // In language 0 every button's text equals its tooltip, so the overflow menu and the tooltip
    // agree.
    for (QAction* boton : madre->Toolbar1()->actions()) {
        if (!boton->isSeparator()) {
            EXPECT_EQ(boton->text(), boton->toolTip()) << boton->objectName().toStdString();
        }
    }
}

TEST_F(MadreTest, WithoutSerialPortsTheRelayFunctionsAreHidden) {
    escribeIni("0");
    // With no serial port the work-mode menu, the port panel and toolbar positions 6 to 8 are
    // hidden. Positions are counted from 1, hence index posicion - 1.
    ASSERT_TRUE(arranca({}));
    EXPECT_FALSE(madre->accion("mnuModoTrabajo")->isVisible());
    EXPECT_TRUE(madre->panel(5)->isHidden());
    const QList<QAction*> botones = madre->Toolbar1()->actions();
    for (int posicion : {6, 7, 8}) EXPECT_FALSE(botones[posicion - 1]->isVisible()) << posicion;
    for (int posicion : {2, 3, 4, 10, 11}) EXPECT_TRUE(botones[posicion - 1]->isVisible()) << posicion;
    EXPECT_FALSE(madre->panel(4)->isHidden());
}

TEST_F(MadreTest, DebugMarkerFileMarksTheCaption) {
    escribeIni("0");
    // An empty DEBUG.RWT next to the program is enough to add " {DEBUG}" to the caption.
    testing_support::writeText(programa.bin() + "/DEBUG.RWT", "");
    ASSERT_TRUE(arranca());
    EXPECT_EQ(madre->windowTitle(), "QZ_Tarvo32 v1.0.6 {DEBUG}");
}

TEST_F(MadreTest, FirstRunShowsTheOptionsBeforeTheWindowWithTheIniWritten) {
    std::vector<UsoOpciones> usos;
    bool visible = true;
    bool iniEscrito = false;
    // No INI is written first, so this is a first run. The hook records, at the moment the options
    // open, whether the window shows and whether the INI exists.
    madre->comandos().Opciones = [&](UsoOpciones uso) {
        usos.push_back(uso);
        visible = madre->isVisible();
        iniEscrito = fs::exists(programa.ini());
    };
    ASSERT_TRUE(arranca());
    EXPECT_EQ(usos, std::vector<UsoOpciones>{UsoOpciones::PrimeraVez});
    EXPECT_FALSE(visible);
    EXPECT_TRUE(iniEscrito);
}

TEST_F(MadreTest, MissingProgramDatabaseEndsTheStartUp) {
    // Without the program database start-up fails. descargada is emitted once, one message titled
    // QZ_TARVO32 is shown and no INI is left behind.
    fs::remove(programa.bin() + "/qz_tarvo32.dat");
    QSignalSpy descargada(madre.get(), &Madre::descargada);
    EXPECT_FALSE(arranca());
    EXPECT_EQ(descargada.count(), 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "QZ_TARVO32");
    EXPECT_FALSE(fs::exists(programa.ini()));
}

// Shut-down with a configuration that has unsaved changes.
class MadreApagadoTest : public MadreTest {
protected:
    // Leaves an unsaved configuration with its working file on disk. The save command is replaced
    // by a counter that also marks the configuration saved.
    void SetUp() override {
        MadreTest::SetUp();
        escribeIni("0");
        ASSERT_TRUE(arranca());
        madre->show();
        gFichero = "/home/user/norte.cnf";
        gGuardado = false;
        testing_support::writeText(gFicheroTrabajo, "work");
        madre->comandos().mnuGuardar_Click = [this] {
            ++guardados;
            gGuardado = true;
        };
    }
    int guardados = 0;
};

TEST_F(MadreApagadoTest, ExitWithCancelKeepsTheProgramRunning) {
    QSignalSpy descargada(madre.get(), &Madre::descargada);
    // Cancel keeps everything: the window stays, descargada is not emitted and the working file
    // remains. The question offers three answers.
    ui.answers = {ui::Answer::Cancel};
    madre->accion("mnuSalir")->trigger();
    EXPECT_TRUE(madre->isVisible());
    EXPECT_EQ(descargada.count(), 0);
    EXPECT_TRUE(fs::exists(gFicheroTrabajo));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::YesNoCancel);
}

TEST_F(MadreApagadoTest, ExitWithNoEndsWithoutASecondQuestion) {
    QSignalSpy descargada(madre.get(), &Madre::descargada);
    // No ends the program after one question, without saving, and the working file is deleted.
    ui.answers = {ui::Answer::No};
    madre->accion("mnuSalir")->trigger();
    EXPECT_FALSE(madre->isVisible());
    EXPECT_EQ(descargada.count(), 1);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(guardados, 0);
    EXPECT_FALSE(fs::exists(gFicheroTrabajo));
}

TEST_F(MadreApagadoTest, ExitWithYesSavesThenEnds) {
    ui.answers = {ui::Answer::Yes};
    // The toolbar's exit runs the same path as the menu: Yes saves once, then the window closes.
    madre->Toolbar1_ButtonClick("btnSalir");
    EXPECT_EQ(guardados, 1);
    EXPECT_FALSE(madre->isVisible());
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(MadreApagadoTest, ClosingTheWindowAsksOnlyYesOrNo) {
    QSignalSpy descargada(madre.get(), &Madre::descargada);
    ui.answers = {ui::Answer::No};
    // Closing the window offers only Yes or No, so close() is accepted and shut-down goes ahead
    // with No.
    EXPECT_TRUE(madre->close());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(guardados, 0);
    EXPECT_EQ(descargada.count(), 1);
    EXPECT_FALSE(fs::exists(gFicheroTrabajo));
}

TEST_F(MadreTest, ToolbarButtonsRunTheirMenuCommands) {
    std::vector<std::string> corridos;
    auto anota = [&](const char* nombre) { return [&corridos, nombre] { corridos.push_back(nombre); }; };
    madre->comandos().mnuNuevo_Click = anota("nuevo");
    madre->comandos().mnuAbrir_Click = anota("abrir");
    madre->comandos().mnuConexionRele_Click = anota("conexion");
    madre->comandos().mnuEmulacionRele_Click = anota("emulacion");
    madre->accion("btnNuevo")->trigger();
    madre->accion("btnAbrir")->trigger();
    // The relay button runs the command for the other mode: connection while emulating, which is
    // the start-up mode, and emulation once gModoTrabajo is kModoConectado. An unknown key runs
    // nothing.
    madre->accion("btnReleOnOff")->trigger();
    gModoTrabajo = kModoConectado;
    madre->accion("btnReleOnOff")->trigger();
    madre->Toolbar1_ButtonClick("btnDesconocido");
    EXPECT_EQ(corridos, (std::vector<std::string>{"nuevo", "abrir", "conexion", "emulacion"}));
}

TEST_F(MadreTest, DoubleClickOnThePortPanelOnlyOpensTheOptions) {
    std::vector<UsoOpciones> usos;
    escribeIni("0");
    ASSERT_TRUE(arranca());
    madre->comandos().Opciones = [&](UsoOpciones uso) { usos.push_back(uso); };
    madre->show();
    // Panels 1 to 4 ignore double clicks. Only the port panel opens the options, and the menu
    // opens them with a different use.
    for (int panel = 1; panel <= 4; ++panel) QTest::mouseDClick(madre->panel(panel), Qt::LeftButton);
    EXPECT_TRUE(usos.empty());
    QTest::mouseDClick(madre->panel(5), Qt::LeftButton);
    EXPECT_EQ(usos, std::vector<UsoOpciones>{UsoOpciones::PanelPuerto});
    madre->accion("mnuConfiguracion")->trigger();
    EXPECT_EQ(usos.back(), UsoOpciones::Menu);
}

TEST_F(MadreTest, SettingsItemOpensItsFormAndClosingItBringsTheCoverBack) {
    escribeIni("0");
    ASSERT_TRUE(arranca());
    int cargas = 0, descargas = 0;
    // Registers a factory for the form by name. The item is enabled by hand because every control
    // item starts disabled.
    madre->registraFormulario("cnt_Aparamenta",
                              [&] { return new FormularioDePrueba("cnt_Aparamenta", cargas, descargas); });
    madre->mnuAjusteControl(0)->setEnabled(true);

    madre->mnuAjusteControl(0)->trigger();
    // Opening a form writes status text 79 followed by "..." in panel 1.
    EXPECT_EQ(madre->panel(1)->text().toStdString(), Texto(79) + "...");
    EXPECT_EQ(madre->activeForm(), "cnt_Aparamenta");
    EXPECT_EQ(cargas, 1);
    // A guarded pointer, so the comparison below stays valid after the first instance is deleted.
    QPointer<FormularioHijo> primero = FormularioActivo();

    // The same item again: the open form is unloaded and loaded anew.
    madre->mnuAjusteControl(0)->trigger();
    EXPECT_EQ(descargas, 1);
    EXPECT_EQ(cargas, 2);
    EXPECT_NE(FormularioActivo(), primero.data());
    EXPECT_EQ(madre->activeForm(), "cnt_Aparamenta");

    // Closing the form runs its Form_Unload, which brings the cover back.
    FormularioActivo()->close();
    EXPECT_EQ(descargas, 2);
    EXPECT_EQ(madre->activeForm(), "portada");
    // The cover form already active is left as it is.
    FormularioHijo* portada = FormularioActivo();
    MuestraPortada();
    EXPECT_EQ(FormularioActivo(), portada);

    // A separator or an item without a form opens nothing.
    madre->mnuAjusteControl_Click(2);
    madre->mnuAjusteProteccion_Click(0);
    EXPECT_EQ(FormularioActivo(), portada);
    // Deferred deletions are flushed so the replaced forms' sub-windows are gone, leaving only the
    // cover.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(madre->areaHijos()->subWindowList().size(), 1);
}

TEST_F(MadreTest, ModelCannotEnableAnItemWhoseFormIsNotBuilt) {
    escribeIni("0");
    ASSERT_TRUE(arranca());
    // Enabling is refused while no form is registered for the item; once cnt_EntradasRTU is
    // registered the same call enables item 5.
    madre->setControlEnabled("mnuAjusteControl(5)", true);
    madre->setControlEnabled("mnuInformacion", true);
    EXPECT_FALSE(madre->mnuAjusteControl(5)->isEnabled());
    EXPECT_FALSE(madre->findChild<QAction*>("mnuInformacion")->isEnabled());

    int cargas = 0, descargas = 0;
    madre->registraFormulario("cnt_EntradasRTU",
                              [&] { return new FormularioDePrueba("cnt_EntradasRTU", cargas, descargas); });
    madre->setControlEnabled("mnuAjusteControl(5)", true);
    EXPECT_TRUE(madre->mnuAjusteControl(5)->isEnabled());
}

TEST_F(MadreTest, CoverPictureStaysInTheMiddle) {
    escribeIni("0");
    ASSERT_TRUE(arranca());
    madre->show();
    for (QSize tamano : {QSize(700, 520), QSize(1100, 760)}) {
        madre->resize(tamano);
        QApplication::processEvents();
        QWidget* portada = FormularioActivo();
        auto* frm = portada->findChild<QLabel*>("frm");
        ASSERT_NE(frm, nullptr);
        // The picture is centred with integer division at both sizes, so an odd leftover pixel
        // goes to the right or bottom.
        EXPECT_EQ(frm->x(), (portada->width() - frm->width()) / 2);
        EXPECT_EQ(frm->y(), (portada->height() - frm->height()) / 2);
    }
}

// The cover picture is drawn by its first paint, at the size it is laid out with.
TEST_F(MadreTest, CoverPictureIsDrawnWhenFirstPainted) {
    escribeIni("0");
    ASSERT_TRUE(arranca());
    auto* frm = FormularioActivo()->findChild<QLabel*>("frm");
    ASSERT_NE(frm, nullptr);
    // The label already has its laid-out size before any paint, but no pixmap. grab() forces the
    // first paint, which draws DibujoPortada at that size.
    EXPECT_EQ(frm->size(), TamanoPortada());
    EXPECT_TRUE(frm->pixmap().isNull());
    frm->grab();
    EXPECT_EQ(frm->size(), TamanoPortada());
    EXPECT_TRUE(frm->pixmap().toImage() == DibujoPortada().toImage());
}

TEST_F(MadreTest, AboutBoxShowsVersionDateAndItsTexts) {
    escribeIni("0");
    ASSERT_TRUE(arranca());
    QString titulo, version, fecha, descripcion, aceptar;
    // The About box is modal, so its widgets are read from a zero-delay timer that runs inside the
    // dialog's own event loop. Clicking System Info records one message, and OK ends the dialog so
    // trigger() returns.
    QTimer::singleShot(0, [&] {
        auto* caja = qobject_cast<Acerca_De*>(QApplication::activeModalWidget());
        ASSERT_NE(caja, nullptr);
        titulo = caja->windowTitle();
        version = caja->findChild<QLabel*>("lblVersion")->text();
        fecha = caja->findChild<QLabel*>("lblCompDate")->text();
        descripcion = caja->findChild<QPlainTextEdit*>("txtDescription")->toPlainText();
        aceptar = caja->findChild<QPushButton*>("cmdOK")->text();
        caja->findChild<QPushButton*>("cmdSysInfo")->click();
        caja->findChild<QPushButton*>("cmdOK")->click();
    });
    madre->accion("mnuAcercaDe")->trigger();
    EXPECT_EQ(titulo.toStdString(), gDiccionario.Texto(1000, "QZ_Tarvo32"));
    EXPECT_EQ(version, "v1.0.6");
    EXPECT_EQ(fecha, "01-Abr-2011");
    EXPECT_EQ(descripcion, QTexto(1002));
    EXPECT_EQ(aceptar, QTexto(140));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "La información del sistema no está disponible en este momento");
}

TEST_F(MadreTest, HelpOpensTheHelpFileWhenThereIsOne) {
    escribeIni("0");
    ASSERT_TRUE(arranca());
    madre->accion("mnuContenido")->trigger();
    // A help file is only opened when it exists next to the program. The menu entry and the
    // toolbar button open the same file, recorded by ScriptedUi instead of being launched.
    EXPECT_TRUE(ui.openedDocuments.empty());  // no help file next to the program
    testing_support::writeText(programa.bin() + "/qz_tarvo32.chm", "help");
    madre->accion("btnAyuda")->trigger();
    EXPECT_EQ(ui.openedDocuments, std::vector<std::string>{programa.bin() + "/qz_tarvo32.chm"});
}

}  // namespace
