// The options as the dialog applies them: the serial lists, the folders, the
// language, and what reaches the options file and the main window.
#include "shell/opciones.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "configdb/inicializacion.h"
#include "configdb_fixture.h"
#include "platform/ini.h"

namespace {

namespace fs = std::filesystem;
using configdb_test::ConfigdbTest;
using configdb_test::kDemoFull;

// One row of the selection table: the serial ports found, the stored settings, and the list
// indexes the dialog should show for them. In these cases the word-length index is the length
// minus 6, the parity and stop-bit indexes equal their values, and the speeds 110, 9600, 19200,
// 115200 and 256000 sit at indexes 0, 6, 8, 12 and 14.
struct SelectionCase {
    const char* name;
    std::vector<std::uint8_t> ports;
    ParametrosPuerto settings;
    SeleccionPuerto shown;
};

class SeleccionTest : public ::testing::TestWithParam<SelectionCase> {
protected:
    // Globals are reset before the ports are set, so nothing from an earlier test leaks in.
    // NumPuertos is kept equal to the list's size, as the code under test reads both.
    void SetUp() override {
        ResetGlobales();
        PuertosDisponibles = GetParam().ports;
        NumPuertos = static_cast<int>(PuertosDisponibles.size());
    }
    // Resetting again leaves the next suite with default globals, whatever this case set.
    void TearDown() override { ResetGlobales(); }
};

TEST_P(SeleccionTest, ListsShowTheSettings) {
    // The stored settings go through SeleccionDePuerto and then back through PuertoDeSeleccion, so
    // each case checks the mapping both ways.
    const SeleccionPuerto shown = SeleccionDePuerto(GetParam().settings);
    const SeleccionPuerto& expected = GetParam().shown;
    EXPECT_EQ(shown.puerto, expected.puerto);
    EXPECT_EQ(shown.velocidad, expected.velocidad);
    EXPECT_EQ(shown.longitudPalabra, expected.longitudPalabra);
    EXPECT_EQ(shown.paridad, expected.paridad);
    EXPECT_EQ(shown.bitsStop, expected.bitsStop);
    // Applying what is shown gives the settings back, and a list with no
    // item keeps its setting.
    const ParametrosPuerto back = PuertoDeSeleccion(shown, GetParam().settings);
    EXPECT_EQ(back.Velocidad, GetParam().settings.Velocidad);
    EXPECT_EQ(back.Paridad, GetParam().settings.Paridad);
    EXPECT_EQ(back.BitsStop, GetParam().settings.BitsStop);
    EXPECT_EQ(back.LongitudPalabra, GetParam().settings.LongitudPalabra);
}

// The lambda names each instance by its case name, which gtest needs to be made of letters, digits
// and underscores only. In "StoredPortNotFound", port 2 is not among {1, 3}, so the port list
// shows -1. In "HandEditedValues", a speed of 12345, parity 7, word length 5 and 3 stop bits match
// no item, so each shows -1. With a single port found, index 0 is shown even though the stored
// port is 2.
INSTANTIATE_TEST_SUITE_P(
    Settings, SeleccionTest,
    ::testing::Values(SelectionCase{"Usual", {1, 2, 3}, {2, 19200, 2, 8, 1}, {1, 8, 2, 2, 1}},
                      SelectionCase{
                          "OnePortFoundIsShownWhateverTheSetting", {5}, {2, 110, 0, 6, 0}, {0, 0, 0, 0, 0}},
                      SelectionCase{"StoredPortNotFound", {1, 3}, {2, 256000, 4, 7, 2}, {-1, 14, 1, 4, 2}},
                      SelectionCase{"HandEditedValues", {1}, {1, 12345, 7, 5, 3}, {0, -1, -1, -1, -1}}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });

// This is a plain TEST with no fixture, so it sets and clears the port globals itself.
TEST(PuertoDeSeleccionTest, ChosenItemsGiveTheirValues) {
    ResetGlobales();
    PuertosDisponibles = {1, 4};
    NumPuertos = 2;
    // Index 1 of {1, 4} gives port 4. Speed index 12 gives 115200, word-length index 0 gives 6,
    // and the parity and stop-bit indexes pass through as 3 and 1.
    const ParametrosPuerto puerto = PuertoDeSeleccion({1, 12, 0, 3, 1}, ParametrosPuerto{});
    EXPECT_EQ(puerto.Puerto, 4);
    EXPECT_EQ(puerto.Velocidad, 115200);
    EXPECT_EQ(puerto.LongitudPalabra, 6);
    EXPECT_EQ(puerto.Paridad, 3);
    EXPECT_EQ(puerto.BitsStop, 1);
    // Two ports found and the stored one neither: the stored one stays.
    EXPECT_EQ(PuertoDeSeleccion({-1, 6, 2, 0, 0}, ParametrosPuerto{}).Puerto, 2);
    ResetGlobales();
}

// Trailing slashes collapse to a single one, the root stays "/", and an empty string stays empty
// rather than becoming "/".
TEST(CarpetaConSeparadorTest, AddsTheFinalSlashOnce) {
    EXPECT_EQ(CarpetaConSeparador("/home/u/work"), "/home/u/work/");
    EXPECT_EQ(CarpetaConSeparador("/home/u/work/"), "/home/u/work/");
    EXPECT_EQ(CarpetaConSeparador("/"), "/");
    EXPECT_EQ(CarpetaConSeparador("/home/u/work///"), "/home/u/work/");
    EXPECT_EQ(CarpetaConSeparador(""), "");
}

// Each test gets a program folder with the options-file path inside it and an existing work
// folder. A copy of modelos.mdb sits in both the models folder and the program folder. Two ports
// are found, and port 2 at 9600 is stored.
class OpcionesTest : public ConfigdbTest {
protected:
    void SetUp() override {
        ConfigdbTest::SetUp();
        // folder.path() ends in a separator, so "bin" is appended directly, while gDirPrograma
        // itself has no final slash and the ini path adds one.
        gDirPrograma = folder.path() + "bin";
        fs::create_directory(gDirPrograma);
        gFicheroIni = gDirPrograma + "/qz_tarvo32.ini";
        gDirTrabajo = folder.path() + "work/";
        fs::create_directory(gDirTrabajo);
        fs::copy_file(testing_support::programDir() + "modelos.mdb", gDirModelos + "modelos.mdb");
        fs::copy_file(testing_support::programDir() + "modelos.mdb", gDirPrograma + "/modelos.mdb");
        PuertosDisponibles = {1, 2};
        NumPuertos = 2;
        gConfigPuerto = ParametrosPuerto{2, 9600, 0, 8, 0};
    }

    // The dialog as it loads: every list on the current settings.
    ValoresOpciones sinCambios() const {
        // Every field matches the current globals, so a test changes only the one it means to
        // apply.
        ValoresOpciones valores;
        valores.puerto = SeleccionDePuerto(gConfigPuerto);
        valores.idioma = gIdioma;
        valores.dirTrabajo = gDirTrabajo;
        valores.dirModelos = gDirModelos;
        return valores;
    }
    std::string leeIni(const char* seccion, const char* clave) const {
        return ini::readString(gFicheroIni, seccion, clave, "<none>");
    }
};

TEST_F(OpcionesTest, SerialSettingsGoToTheIniAndThePortPanel) {
    ValoresOpciones valores = sinCambios();
    // The indexes {0, 8, 1, 2, 2} select port 1 of {1, 2}, 19200, word length 7, parity 2 and 2
    // stop bits.
    valores.puerto = {0, 8, 1, 2, 2};
    // False here, and true when the language changes, as the language tests expect.
    EXPECT_FALSE(AplicaOpciones(valores, nullptr));
    EXPECT_EQ(gConfigPuerto.Puerto, 1);
    EXPECT_EQ(gConfigPuerto.Velocidad, 19200);
    EXPECT_EQ(leeIni("COMMS", "Puerto"), "1");
    EXPECT_EQ(leeIni("COMMS", "Velocidad"), "19200");
    EXPECT_EQ(leeIni("COMMS", "LongitudPalabra"), "7");
    EXPECT_EQ(leeIni("COMMS", "Paridad"), "2");
    EXPECT_EQ(leeIni("COMMS", "BitsStop"), "2");
    EXPECT_EQ(window.panelText(5), "COM1;19200;7;E;2 ");
    // Nothing else changed: no folders and no language written.
    EXPECT_EQ(leeIni("DIRS", "Trabajo"), "<none>");
    EXPECT_EQ(leeIni("IDIOMA", "Idioma"), "<none>");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(OpcionesTest, WithoutSerialPortsNoSerialSettingIsTouched) {
    PuertosDisponibles.clear();
    NumPuertos = 0;
    AplicaOpciones(sinCambios(), nullptr);
    // Not even the options file is created, since the ports, folders and language all stay as they
    // were.
    EXPECT_FALSE(fs::exists(gFicheroIni));
    EXPECT_EQ(window.panels.count(5), 0u);
}

TEST_F(OpcionesTest, FoldersTypedWithoutTheFinalSlashAreUsedAndWrittenWithIt) {
    ValoresOpciones valores = sinCambios();
    valores.dirTrabajo = folder.path() + "nuevo_trabajo";
    valores.dirModelos = folder.path() + "nuevos_modelos";
    AplicaOpciones(valores, nullptr);
    EXPECT_EQ(gDirTrabajo, folder.path() + "nuevo_trabajo/");
    EXPECT_EQ(gDirModelos, folder.path() + "nuevos_modelos/");
    EXPECT_EQ(leeIni("DIRS", "Trabajo"), gDirTrabajo);
    EXPECT_EQ(leeIni("DIRS", "Modelos"), gDirModelos);
    // Both made, and the models list copied in, after their messages.
    EXPECT_TRUE(fs::is_directory(gDirTrabajo));
    EXPECT_TRUE(fs::exists(gDirModelos + "modelos.mdb"));
    EXPECT_EQ(gFicheroModelos, gDirModelos + "modelos.mdb");
    EXPECT_EQ(ui.messages.size(), 3u) << ::testing::PrintToString(messageTexts());
}

// The relative name is joined to the program folder with one "/", and its doubled final slash
// collapses to one.
TEST_F(OpcionesTest, RelativeFolderIsTakenFromTheProgramFolderWithOneSlash) {
    ValoresOpciones valores = sinCambios();
    valores.dirTrabajo = "relativa//";
    AplicaOpciones(valores, nullptr);
    EXPECT_EQ(gDirTrabajo, gDirPrograma + "/relativa/");
    EXPECT_EQ(leeIni("DIRS", "Trabajo"), gDirTrabajo);
    EXPECT_TRUE(fs::is_directory(gDirTrabajo));
}

// A drive-letter path is refused with message 3360. It is neither stored nor made as a folder
// under the program folder, which is where a relative join would have put it.
TEST_F(OpcionesTest, FolderOfAnotherSystemIsRefusedWithAMessage) {
    const std::string antes = gDirTrabajo;
    ValoresOpciones valores = sinCambios();
    valores.dirTrabajo = "C:\\QZ\\work";
    AplicaOpciones(valores, nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3360, "C:\\QZ\\work"));
    EXPECT_EQ(gDirTrabajo, antes);
    EXPECT_EQ(leeIni("DIRS", "Trabajo"), "<none>");
    EXPECT_FALSE(fs::exists(gDirPrograma + "/C:\\QZ\\work"));
}

// An empty box keeps the current folder and writes nothing to the options file.
TEST_F(OpcionesTest, EmptiedFolderBoxKeepsTheFolder) {
    const std::string antes = gDirTrabajo;
    ValoresOpciones valores = sinCambios();
    valores.dirTrabajo = "";
    AplicaOpciones(valores, nullptr);
    EXPECT_EQ(gDirTrabajo, antes);
    EXPECT_EQ(leeIni("DIRS", "Trabajo"), "<none>");
}

// An open configuration of the full demo model is set up, plus a second models folder that has
// modelos.mdb but not the model's own database.
class OpcionesConFicheroTest : public OpcionesTest {
protected:
    void SetUp() override {
        OpcionesTest::SetUp();
        gModelo = kDemoFull.modelo;
        gBaseDatosModelo = kDemoFull.baseDatos;
        gFichero = folder.file("linea.cnf");
        // A failed ASSERT in SetUp ends the fixture there, so the test body is not run.
        ASSERT_TRUE(Inicializacion(0));
        nuevos = folder.path() + "otros_modelos/";
        fs::create_directory(nuevos);
        fs::copy_file(gDirModelos + "modelos.mdb", nuevos + "modelos.mdb");
    }
    std::string nuevos;
};

// Moving to the new folder copies the open configuration's database there, with one information
// message; the copy has the same contents as the old folder's file.
TEST_F(OpcionesConFicheroTest, NewModelsFolderGetsTheOpenConfigurationsModelDatabase) {
    ValoresOpciones valores = sinCambios();
    valores.dirModelos = nuevos;
    AplicaOpciones(valores, nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(601, nuevos + "DEMOFULL.mdb") + "\n\n" + text(606));
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Information);
    EXPECT_EQ(ui.messages[0].title, "QZ_TARVO32");
    EXPECT_EQ(testing_support::readText(nuevos + "DEMOFULL.mdb"),
              testing_support::readText(folder.path() + "models/DEMOFULL.mdb"));
}

// A database already in the new folder is neither overwritten nor reported.
TEST_F(OpcionesConFicheroTest, ModelsFolderThatHasTheDatabaseIsLeftAlone) {
    testing_support::writeText(nuevos + "DEMOFULL.mdb", "theirs");
    ValoresOpciones valores = sinCambios();
    valores.dirModelos = nuevos;
    AplicaOpciones(valores, nullptr);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(testing_support::readText(nuevos + "DEMOFULL.mdb"), "theirs");
}

// With the source file gone, the second message is the critical copy failure. The new folder is
// still written to the options file.
TEST_F(OpcionesConFicheroTest, FailedCopyOfTheModelDatabaseIsReported) {
    const std::string viejo = gDirModelos;
    fs::remove(viejo + "DEMOFULL.mdb");  // nothing to copy from
    ValoresOpciones valores = sinCambios();
    valores.dirModelos = nuevos;
    AplicaOpciones(valores, nullptr);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, gDiccionario.Texto(2960, viejo + "DEMOFULL.mdb", nuevos + "DEMOFULL.mdb"));
    EXPECT_EQ(ui.messages[1].icon, ui::Icon::Critical);
    EXPECT_EQ(leeIni("DIRS", "Modelos"), nuevos);
}

// Changing the language runs the callback before the main window is retranslated, keeps the file
// name in panel 4, and renames the default setting names in the work file. A second apply with
// parity 1 shows that the port panel uses the new language's letter.
TEST_F(OpcionesConFicheroTest, LanguageChangeRetranslatesAndRenamesTheDefaultNames) {
    const std::vector<std::string> antes = column(gFicheroTrabajo, "Salidas CTRL", "NombreAjuste");
    window.panels[4] = "linea.cnf";
    ValoresOpciones valores = sinCambios();
    valores.idioma = 1;
    EXPECT_TRUE(AplicaOpciones(valores, [this] { window.calls.push_back("texts OPCIONE"); }));
    EXPECT_EQ(gIdioma, 1);
    EXPECT_EQ(gDiccionario.Idioma(), 1);
    EXPECT_EQ(leeIni("IDIOMA", "Idioma"), "1");
    EXPECT_EQ(window.calls, (std::vector<std::string>{"texts OPCIONE", "texts MADRE"}));
    EXPECT_EQ(window.panelText(1), "Preparado");
    EXPECT_EQ(window.panelText(4), "linea.cnf");
    EXPECT_EQ(column(gFicheroTrabajo, "Salidas CTRL", "NombreAjuste")[0], "Salida de control 1");
    EXPECT_NE(column(gFicheroTrabajo, "Salidas CTRL", "NombreAjuste"), antes);
    // Help is there in the first language only.
    EXPECT_FALSE(window.isEnabled("mnuContenido"));
    EXPECT_FALSE(window.isEnabled("btnAyuda"));
    EXPECT_EQ(gFicheroAyuda, "");
    // The port panel takes the parity letter of the new language.
    gConfigPuerto.Paridad = 1;
    valores.puerto.paridad = 1;
    AplicaOpciones(valores, nullptr);
    EXPECT_EQ(window.panelText(5), "COM2;9600;8;I;1 ");
}

// With no file open, panel 4 gets text 65, and help comes back with its file in the program
// folder.
TEST_F(OpcionesTest, LanguageBackToTheFirstGivesTheHelpBackAndNoFileTheNoFileText) {
    setLanguage(1);
    ValoresOpciones valores = sinCambios();
    valores.idioma = 0;
    EXPECT_TRUE(AplicaOpciones(valores, nullptr));
    EXPECT_EQ(window.panelText(4), text(65));
    EXPECT_TRUE(window.isEnabled("mnuContenido"));
    EXPECT_EQ(gFicheroAyuda, gDirPrograma + "/qz_tarvo32.chm");
    EXPECT_EQ(leeIni("IDIOMA", "Idioma"), "0");
}

// Each EligeCarpeta call takes the next answer from ui.folders. An empty answer (cancel) or the
// folder already shown returns false and leaves the string as it was; only a different folder
// returns true and replaces it.
TEST_F(OpcionesTest, BrowsingPutsTheChosenFolderWithItsSlash) {
    std::string carpeta = "/home/u/work/";
    ui.folders = {"", "/home/u/work/", "/srv/configs/"};
    EXPECT_FALSE(EligeCarpeta(1304, carpeta));  // cancelled
    EXPECT_FALSE(EligeCarpeta(1304, carpeta));  // the same folder
    EXPECT_TRUE(EligeCarpeta(1304, carpeta));
    EXPECT_EQ(carpeta, "/srv/configs/");
}

}  // namespace
