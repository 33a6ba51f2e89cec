// The options dialog through its widgets, opened as the program opens it:
// from the menu, from the port panel and at the first run; what it writes to
// the options file and shows in the main window.
#include "shell/ui/opciones.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "platform/ini.h"
#include "shell/ui/comandos.h"
#include "support/dialogo_modal.h"
#include "support/program_folder.h"
#include "support/scripted_ui.h"

namespace {

namespace fs = std::filesystem;
using testing_support::AlMostrarse;

// Lists a combo's item texts in order, so a whole list can be checked in one expectation; a combo
// with no items gives an empty list.
QStringList Items(const QComboBox* lista) {
    QStringList items;
    for (int i = 0; i < lista->count(); ++i) items << lista->itemText(i);
    return items;
}

// Each test starts from reset globals, a program folder with empty "models" and "work" folders,
// and the models database copied from the program's bin folder into root's "models" folder. The
// main window is built later, by arranca, so a test can first write the ini or install a dialog
// watcher.
class OpcionesDialogoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobales();
        fs::create_directory(programa.root() + "models");
        fs::create_directory(programa.bin() + "/work");
        fs::copy_file(programa.bin() + "/modelos.mdb", programa.root() + "models/modelos.mdb");
    }
    void TearDown() override {
        // The main window is destroyed before the globals are reset, so its teardown still sees
        // the state it ran with.
        madre.reset();
        ResetGlobales();
    }
    // Port 2, speed 9600 and language 0 are what the loading test expects: COM2 selected, 9600
    // shown and the English radio button checked.
    void escribeIni() {
        ini::writeString(programa.ini(), "COMMS", "Puerto", "2");
        ini::writeString(programa.ini(), "COMMS", "Velocidad", "9600");
        ini::writeString(programa.ini(), "IDIOMA", "Idioma", "0");
    }
    // The default ports {1, 2} fill the port list with "COM1" and "COM2"; an empty set leaves the
    // program with no serial ports. The ASSERT inside this void helper only leaves the helper, so
    // the calling test carries on after a failed load.
    void arranca(std::set<int> puertos = {1, 2}) {
        madre = std::make_unique<Madre>();
        InstalaComandos(*madre);
        ASSERT_TRUE(madre->MDIForm_Load(programa.places(std::move(puertos))));
        madre->show();
    }
    // Opens the dialog from the menu and runs accion on it.
    void desdeMenu(std::function<void(Opciones*)> accion) {
        // The watcher must exist before the menu action fires, because the dialog is shown during
        // trigger(). Every accion passed here ends by clicking OK or Cancel, which closes the
        // dialog and lets trigger() return.
        AlMostrarse<Opciones> dialogo(std::move(accion));
        madre->accion("mnuConfiguracion")->trigger();
        EXPECT_TRUE(dialogo.visto());
    }
    std::string leeIni(const char* seccion, const char* clave) const {
        return ini::readString(programa.ini(), seccion, clave, "<none>");
    }

    testing_support::ScriptedUi ui;
    testing_support::ProgramFolder programa;
    std::unique_ptr<Madre> madre;
};

// findChild returns null when no child has that name, so a misspelt name makes the test
// dereference null rather than fail an expectation.
template <typename T>
T* Control(QWidget* dialogo, const char* nombre) {
    return dialogo->findChild<T*>(nombre);
}

TEST_F(OpcionesDialogoTest, LoadsTheSettingsIntoItsControls) {
    escribeIni();
    arranca();
    desdeMenu([](Opciones* dialogo) {
        EXPECT_EQ(dialogo->windowTitle().toStdString(), gDiccionario.Texto(1300));
        auto* pestanas = Control<QTabWidget>(dialogo, "TabOpciones");
        EXPECT_EQ(pestanas->currentIndex(), 0);
        EXPECT_EQ(pestanas->tabText(0).toStdString(), gDiccionario.Texto(1302));
        EXPECT_EQ(pestanas->tabText(1).toStdString(), gDiccionario.Texto(1301));
        EXPECT_EQ(Control<QLabel>(dialogo, "Label1")->text().toStdString(), gDiccionario.Texto(110) + ":");
        EXPECT_EQ(Control<QLabel>(dialogo, "lblBDPath")->text().toStdString(),
                  gDiccionario.Texto(1305) + ":");
        EXPECT_EQ(Items(Control<QComboBox>(dialogo, "cmbPuertos")), (QStringList{"COM1", "COM2"}));
        EXPECT_EQ(Control<QComboBox>(dialogo, "cmbPuertos")->currentText(), "COM2");
        // The speed combo holds 15 entries; only the count and the selected "9600" are checked
        // here.
        EXPECT_EQ(Control<QComboBox>(dialogo, "cmbVelocidad")->count(), 15);
        EXPECT_EQ(Control<QComboBox>(dialogo, "cmbVelocidad")->currentText(), "9600");
        EXPECT_EQ(Items(Control<QComboBox>(dialogo, "cmbBitsStop")), (QStringList{"1", "1,5", "2"}));
        EXPECT_EQ(Control<QComboBox>(dialogo, "cmbParidad")->currentText().toStdString(),
                  gDiccionario.Texto(116));
        ASSERT_NE(dialogo->Idiomas(1), nullptr);
        EXPECT_EQ(dialogo->Idiomas(0)->text(), "English");
        EXPECT_EQ(dialogo->Idiomas(1)->text(), QString::fromUtf8("Español"));
        EXPECT_TRUE(dialogo->Idiomas(0)->isChecked());
        EXPECT_EQ(Control<QLineEdit>(dialogo, "txtWorkPath")->text().toStdString(), gDirTrabajo);
        EXPECT_FALSE(Control<QPushButton>(dialogo, "cmdApply")->isEnabled());
        EXPECT_TRUE(Control<QPushButton>(dialogo, "cmdOK")->isDefault());
        Control<QPushButton>(dialogo, "cmdCancel")->click();
    });
}

// OK with nothing changed leaves the ini byte for byte as it was.
TEST_F(OpcionesDialogoTest, OkWithoutChangesWritesNothing) {
    escribeIni();
    arranca();
    const std::string antes = testing_support::readText(programa.ini());
    desdeMenu([](Opciones* dialogo) { Control<QPushButton>(dialogo, "cmdOK")->click(); });
    EXPECT_EQ(testing_support::readText(programa.ini()), antes);
}

// Changing the speed enables Apply. Cancel then drops the change: the ini text and the live port
// speed (still 9600) are both unchanged.
TEST_F(OpcionesDialogoTest, CancelDropsTheChanges) {
    escribeIni();
    arranca();
    const std::string antes = testing_support::readText(programa.ini());
    desdeMenu([](Opciones* dialogo) {
        Control<QComboBox>(dialogo, "cmbVelocidad")->setCurrentText("19200");
        EXPECT_TRUE(Control<QPushButton>(dialogo, "cmdApply")->isEnabled());
        Control<QPushButton>(dialogo, "cmdCancel")->click();
    });
    EXPECT_EQ(testing_support::readText(programa.ini()), antes);
    EXPECT_EQ(gConfigPuerto.Velocidad, 9600);
}

// OK writes every changed setting. Parity index 2 is stored as "2" and language 1 as "1". The
// typed work folder is stored with a "/" appended, is created on disk and becomes gDirTrabajo. The
// main window then shows the new language and port settings.
TEST_F(OpcionesDialogoTest, OkAppliesAndWritesTheIni) {
    escribeIni();
    arranca();
    const std::string trabajo = programa.root() + "configuraciones";
    desdeMenu([&trabajo](Opciones* dialogo) {
        Control<QComboBox>(dialogo, "cmbVelocidad")->setCurrentText("19200");
        Control<QComboBox>(dialogo, "cmbParidad")->setCurrentIndex(2);
        dialogo->Idiomas(1)->click();
        auto* caja = Control<QLineEdit>(dialogo, "txtWorkPath");
        caja->clear();
        QTest::keyClicks(caja, QString::fromStdString(trabajo));  // typed without its final "/"
        Control<QPushButton>(dialogo, "cmdOK")->click();
    });
    EXPECT_EQ(leeIni("COMMS", "Velocidad"), "19200");
    EXPECT_EQ(leeIni("COMMS", "Paridad"), "2");
    EXPECT_EQ(leeIni("IDIOMA", "Idioma"), "1");
    EXPECT_EQ(leeIni("DIRS", "Trabajo"), trabajo + "/");
    EXPECT_TRUE(fs::is_directory(trabajo));
    EXPECT_EQ(gDirTrabajo, trabajo + "/");
    // The main window speaks the new language and shows the new settings.
    EXPECT_EQ(madre->menu("mnuArchivo")->title(), "Archivo");
    EXPECT_EQ(madre->panel(1)->text(), "Preparado");
    EXPECT_EQ(madre->panel(4)->text().toStdString(), gDiccionario.Texto(65));
    EXPECT_EQ(madre->panel(5)->text(), "COM2;19200;8;P;1 ");
    EXPECT_FALSE(madre->accion("mnuContenido")->isEnabled());
}

// Apply takes effect at once and disables itself again. The labels are retranslated, and the
// parity combo is refilled in Spanish with its selection back at index 0. A later Cancel does not
// undo what Apply did.
TEST_F(OpcionesDialogoTest, ApplyRetranslatesTheDialogAndRefillsTheParities) {
    escribeIni();
    arranca();
    desdeMenu([](Opciones* dialogo) {
        dialogo->Idiomas(1)->click();
        auto* aplicar = Control<QPushButton>(dialogo, "cmdApply");
        EXPECT_TRUE(aplicar->isEnabled());
        aplicar->click();
        EXPECT_FALSE(aplicar->isEnabled());
        EXPECT_EQ(Control<QLabel>(dialogo, "Label1")->text(), "Puerto:");
        EXPECT_EQ(Control<QComboBox>(dialogo, "cmbParidad")->itemText(0), "Ninguna");
        EXPECT_EQ(Control<QComboBox>(dialogo, "cmbParidad")->currentIndex(), 0);
        EXPECT_EQ(dialogo->Idiomas(0)->text(), "English");  // each language keeps its own name
        Control<QPushButton>(dialogo, "cmdCancel")->click();
    });
    EXPECT_EQ(gIdioma, 1);  // what Apply did stays done
}

// ui.folders is the scripted answer to the folder picker. Choosing a folder enables Apply, and
// after OK the ini points to the new folder, where modelos.mdb is now found.
TEST_F(OpcionesDialogoTest, BrowseButtonPutsTheChosenFolder) {
    escribeIni();
    arranca();
    ui.folders = {programa.root() + "otros_modelos/"};
    desdeMenu([this](Opciones* dialogo) {
        Control<QPushButton>(dialogo, "cmdBDPath")->click();
        EXPECT_EQ(Control<QLineEdit>(dialogo, "txtBDPath")->text().toStdString(),
                  programa.root() + "otros_modelos/");
        EXPECT_TRUE(Control<QPushButton>(dialogo, "cmdApply")->isEnabled());
        Control<QPushButton>(dialogo, "cmdOK")->click();
    });
    EXPECT_EQ(leeIni("DIRS", "Modelos"), programa.root() + "otros_modelos/");
    EXPECT_TRUE(fs::exists(programa.root() + "otros_modelos/modelos.mdb"));
}

// A double click on status panel 5 opens the dialog with only tab 1 enabled; tabs 0 and 2 are
// disabled.
TEST_F(OpcionesDialogoTest, FromThePortPanelOnlyTheSerialTabIsUsable) {
    escribeIni();
    arranca();
    AlMostrarse<Opciones> dialogo([](Opciones* mostrado) {
        auto* pestanas = Control<QTabWidget>(mostrado, "TabOpciones");
        EXPECT_FALSE(pestanas->isTabEnabled(0));
        EXPECT_TRUE(pestanas->isTabEnabled(1));
        EXPECT_FALSE(pestanas->isTabEnabled(2));
        Control<QPushButton>(mostrado, "cmdCancel")->click();
    });
    QTest::mouseDClick(madre->panel(5), Qt::LeftButton);
    EXPECT_TRUE(dialogo.visto());
}

// With no ports, tab 1 is disabled and the port combo is empty. Pressing Apply and then Cancel
// still leaves the ini untouched.
TEST_F(OpcionesDialogoTest, WithoutSerialPortsTheSerialTabIsDisabledAndEmpty) {
    escribeIni();
    arranca({});
    const std::string antes = testing_support::readText(programa.ini());
    desdeMenu([](Opciones* dialogo) {
        EXPECT_FALSE(Control<QTabWidget>(dialogo, "TabOpciones")->isTabEnabled(1));
        EXPECT_EQ(Control<QComboBox>(dialogo, "cmbPuertos")->count(), 0);
        Control<QPushButton>(dialogo, "cmdApply")->click();
        Control<QPushButton>(dialogo, "cmdCancel")->click();
    });
    EXPECT_EQ(testing_support::readText(programa.ini()), antes);
}

// No escribeIni here, so the program folder has none of these settings. The watcher is installed
// before arranca because the setup dialog appears while the main window loads. After OK the ini
// also gains a VERSION entry, and the live port speed is 38400.
TEST_F(OpcionesDialogoTest, FirstRunShowsTheSetupAndItsChoicesTakeEffect) {
    AlMostrarse<Opciones> dialogo([](Opciones* mostrado) {
        EXPECT_EQ(mostrado->windowTitle(), "QZ_Tarvo32 Configuration Setup");
        EXPECT_FALSE(Control<QPushButton>(mostrado, "cmdApply")->isEnabled());
        mostrado->Idiomas(1)->click();
        Control<QComboBox>(mostrado, "cmbVelocidad")->setCurrentText("38400");
        Control<QPushButton>(mostrado, "cmdApply")->click();
        // The caption follows the new language.
        EXPECT_EQ(mostrado->windowTitle(), "Opciones");
        Control<QPushButton>(mostrado, "cmdOK")->click();
    });
    arranca();
    EXPECT_TRUE(dialogo.visto());
    EXPECT_EQ(leeIni("IDIOMA", "Idioma"), "1");
    EXPECT_EQ(leeIni("COMMS", "Velocidad"), "38400");
    EXPECT_EQ(leeIni("VERSION", "Version"), "1.0.6");
    EXPECT_EQ(madre->menu("mnuArchivo")->title(), "Archivo");
    EXPECT_EQ(gConfigPuerto.Velocidad, 38400);
}

}  // namespace
