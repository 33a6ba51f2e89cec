// New, open, save and save as of configuration files: the choices, their
// checks and messages, the unsaved-changes question, and saves that fail
// without losing anything.
#include "shell/ficheros.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/rutinas_ficheros.h"
#include "configdb/fechas_configuracion.h"
#include "configdb/modelos.h"
#include "configdb_fixture.h"
#include "support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;
using configdb_test::ConfigdbTest;
using configdb_test::DemoModel;
using configdb_test::kDemoFull;
using configdb_test::kDemoMini;
using testing_support::readText;

class FicherosTest : public ConfigdbTest {
protected:
    void SetUp() override {
        ConfigdbTest::SetUp();
        gFicheroModelos = gDirModelos + "modelos.mdb";
        fs::copy_file(testing_support::programDir() + "modelos.mdb", gFicheroModelos);
        gDirTrabajo = folder.path() + "work/";
        fs::create_directory(gDirTrabajo);
        gDirTemporal = folder.path();
        gFicheroNuevo = folder.file("default.cnf");
        // The model choice answers with the entry the test puts in eleccion,
        // as the dialog shows it; empty cancels.
        InstalaSeleccionModelo([this] {
            ++elecciones;
            if (eleccion.empty())
                RechazaModelo();
            else
                AceptaModelo(eleccion);
        });
    }
    void TearDown() override {
        InstalaSeleccionModelo(nullptr);
        ConfigdbTest::TearDown();
    }

    // A new configuration of the model, built through the File menu.
    void nueva(const DemoModel& model) {
        std::string visible = model.modelo;
        eleccion = ModeloVisible(visible);
        NuevaConfiguracion();
        ASSERT_EQ(gFichero, gFicheroNuevo) << ::testing::PrintToString(messageTexts());
        ui.messages.clear();
    }
    // A configuration file of the model in the work folder, saved from a new one.
    std::string guardada(const DemoModel& model, const std::string& name) {
        nueva(model);
        const std::string path = gDirTrabajo + name;
        ui.files = {path};
        EXPECT_TRUE(GuardaConfiguracion());
        ui.messages.clear();
        return path;
    }

    std::string eleccion;
    int elecciones = 0;
};

TEST_F(FicherosTest, NewConfigurationOfTheChosenModelIsUnnamedAndUnsaved) {
    nueva(kDemoFull);
    EXPECT_EQ(elecciones, 1);
    EXPECT_EQ(gModelo, "QZ-DEMO-FULL??");
    EXPECT_EQ(gModeloFichero, "QZ-DEMO-FULL**");  // left in display form
    EXPECT_EQ(gBaseDatosModelo, "DEMOFULL.mdb");
    EXPECT_FALSE(gGuardado);
    EXPECT_EQ(column(gFicheroTrabajo, "Modelo", "Modelo"), std::vector<std::string>{"QZ-DEMO-FULL??"});
    EXPECT_EQ(window.panelText(2), "QZ-DEMO-FULL**");
    EXPECT_EQ(window.panelText(3), "DEMOFULL.mdb");
    EXPECT_EQ(window.panelText(4), "default.cnf");
    EXPECT_EQ(window.panelText(1), text(70));
    for (const char* control :
         {"mnuGuardar", "btnGuardar", "mnuGuardarComo", "mnuInformacion", "mnuCrearInforme"})
        EXPECT_TRUE(window.isEnabled(control)) << control;
    EXPECT_TRUE(window.windowEnabled);
    const auto& status = window.panelHistory[1];
    EXPECT_NE(std::find(status.begin(), status.end(), text(71) + "..."), status.end());
    EXPECT_NE(std::find(status.begin(), status.end(), text(72) + "..."), status.end());
}

TEST_F(FicherosTest, CancelledModelChoiceChangesNothing) {
    eleccion.clear();
    NuevaConfiguracion();
    EXPECT_EQ(elecciones, 1);
    EXPECT_TRUE(gFichero.empty());
    EXPECT_FALSE(fs::exists(gFicheroTrabajo));
    EXPECT_EQ(window.panelText(1), text(70));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FicherosTest, FirstSaveAsksForANameAndWritesTheWorkingCopyThere) {
    nueva(kDemoMini);
    const std::string path = gDirTrabajo + "norte.cnf";
    ui.files = {path};
    ASSERT_TRUE(GuardaConfiguracion());
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    const ui::FileDialogRequest& pedido = ui.fileRequests[0];
    EXPECT_EQ(pedido.title, text(3));
    EXPECT_EQ(pedido.initialFolder, gDirTrabajo);
    EXPECT_EQ(pedido.filterName, "Ficheros   (*.cnf)");
    EXPECT_EQ(pedido.initialName, "*.cnf");
    EXPECT_FALSE(pedido.mustExist);
    EXPECT_TRUE(ui.messages.empty());

    EXPECT_EQ(gFichero, path);
    EXPECT_TRUE(gGuardado);
    EXPECT_EQ(window.panelText(4), "norte.cnf");
    // The saved file is the working copy, stamped with today's date.
    EXPECT_EQ(readText(path), readText(gFicheroTrabajo));
    EXPECT_EQ(column(path, "Varios", "UltimaModificacion"), std::vector<std::string>{FechaHoy()});
    EXPECT_FALSE(fs::exists(QuitaExtension(gFicheroTrabajo) + ".sav"));

    // Named now: the next save writes there without asking.
    exec(gFicheroTrabajo, "UPDATE Varios SET Linea = 'L2'");
    gGuardado = false;
    ASSERT_TRUE(GuardaConfiguracion());
    EXPECT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(column(path, "Varios", "Linea"), std::vector<std::string>{"L2"});
}

TEST_F(FicherosTest, SavingOverAnExistingFileAsksAndNoWritesNothing) {
    nueva(kDemoMini);
    const std::string path = gDirTrabajo + "ocupado.cnf";
    testing_support::writeText(path, "someone else's");
    ui.files = {path};
    ui.answers = {ui::Answer::No};
    EXPECT_FALSE(GuardaConfiguracion());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(500, Mayusculas(path)));
    EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(readText(path), "someone else's");
    EXPECT_EQ(gFichero, gFicheroNuevo);
    EXPECT_FALSE(gGuardado);
}

TEST_F(FicherosTest, SaveAsWritesACopyAndKeepsTheConfigurationAsItWas) {
    const std::string path = guardada(kDemoFull, "original.cnf");
    gGuardado = false;
    const std::string copia = gDirTrabajo + "copia.cnf";
    ui.files = {copia};
    ASSERT_TRUE(GuardaConfiguracionComo());
    EXPECT_EQ(ui.fileRequests.back().title, text(4));
    EXPECT_EQ(readText(copia), readText(gFicheroTrabajo));
    EXPECT_EQ(gFichero, path);
    EXPECT_FALSE(gGuardado);
    EXPECT_EQ(window.panelText(4), "original.cnf");
    const auto& status = window.panelHistory[1];
    EXPECT_NE(std::find(status.begin(), status.end(), text(84) + "..."), status.end());
}

TEST_F(FicherosTest, OpenTakesTheModelFromTheFile) {
    const std::string mini = guardada(kDemoMini, "mini.cnf");
    guardada(kDemoFull, "full.cnf");
    ui.files = {mini};
    AbreConfiguracion();
    EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());
    ASSERT_EQ(ui.fileRequests.size(), 3u);
    EXPECT_EQ(ui.fileRequests.back().title, text(567));
    EXPECT_TRUE(ui.fileRequests.back().mustExist);
    EXPECT_EQ(gFichero, mini);
    EXPECT_EQ(gModelo, "QZ-DEMO-MINI");
    EXPECT_EQ(gBaseDatosModelo, "DEMOMINI.mdb");
    EXPECT_TRUE(gGuardado);
    EXPECT_EQ(window.panelText(4), "mini.cnf");
    EXPECT_EQ(column(gFicheroTrabajo, "Modelo", "Modelo"), std::vector<std::string>{"QZ-DEMO-MINI"});
}

// Files that cannot be opened: each gets its message, and the open
// configuration, its working copy and its state stay as they were.
struct OpenFailureCase {
    const char* name;
    // Makes the file to open in the folder (and may change the models list);
    // the path.
    std::function<std::string(const std::string& carpeta)> make;
    std::int16_t message;
};

class OpenFailure : public FicherosTest, public ::testing::WithParamInterface<OpenFailureCase> {};

TEST_P(OpenFailure, IsReportedAndLosesNothing) {
    const std::string open = guardada(kDemoFull, "abierta.cnf");
    exec(gFicheroTrabajo, "UPDATE Varios SET Linea = 'sin guardar'");
    gGuardado = false;
    const std::string working = readText(gFicheroTrabajo);
    const std::string path = GetParam().make(folder.path());
    ui.answers = {ui::Answer::No};  // do not save the open one first
    ui.files = {path};
    AbreConfiguracion();

    ASSERT_EQ(ui.messages.size(), 2u) << ::testing::PrintToString(messageTexts());
    const std::string plantilla = text(GetParam().message);
    EXPECT_EQ(ui.messages[1].text.rfind(plantilla.substr(0, plantilla.find('#')), 0), 0u)
        << ui.messages[1].text;
    EXPECT_EQ(ui.messages[1].icon, ui::Icon::Critical);
    EXPECT_EQ(gFichero, open);
    EXPECT_EQ(gBaseDatosModelo, "DEMOFULL.mdb");
    EXPECT_FALSE(gGuardado);
    EXPECT_EQ(readText(gFicheroTrabajo), working);
    EXPECT_EQ(window.panelText(1), text(70));
    EXPECT_EQ(ui.lastPointer(), ui::Pointer::Default);
}

void Sql(const std::string& path, const std::string& sql) {
    db::Database::open(path)->execute(sql);
}

std::string Messages(const std::vector<testing_support::RecordedMessage>& messages) {
    std::string all;
    for (const auto& m : messages) all += m.text + "|";
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenFailure,
    ::testing::Values(
        OpenFailureCase{"NotADatabase",
                        [](const std::string& carpeta) {
                            const std::string path = carpeta + "texto.cnf";
                            testing_support::writeText(path, "plain text, no database");
                            return path;
                        },
                        572},
        OpenFailureCase{"DatabaseWithoutModelTable",
                        [](const std::string&) { return gDirModelos + "DEMOMINI.mdb"; }, 572},
        OpenFailureCase{"Vanished", [](const std::string& carpeta) { return carpeta + "borrado.cnf"; }, 572},
        OpenFailureCase{"ModelNotInTheList",
                        [](const std::string& carpeta) {
                            const std::string path = carpeta + "otro.cnf";
                            fs::copy_file(gFicheroTrabajo, path);
                            Sql(path, "UPDATE Modelo SET Modelo = 'QZ-OTRO'");
                            return path;
                        },
                        570},
        OpenFailureCase{"ModelDatabaseMissing",
                        [](const std::string& carpeta) {
                            const std::string path = carpeta + "mini.cnf";
                            fs::copy_file(gFicheroTrabajo, path);
                            Sql(path, "UPDATE Modelo SET Modelo = 'QZ-DEMO-MINI'");
                            fs::remove(gDirModelos + "DEMOMINI.mdb");
                            return path;
                        },
                        513},
        OpenFailureCase{"ListEntryWithoutDatabase",
                        [](const std::string& carpeta) {
                            const std::string path = carpeta + "mini.cnf";
                            fs::copy_file(gFicheroTrabajo, path);
                            Sql(path, "UPDATE Modelo SET Modelo = 'QZ-DEMO-MINI'");
                            Sql(gFicheroModelos, "UPDATE Modelos SET BaseDatos = NULL WHERE Indice = 2");
                            return path;
                        },
                        568}),
    [](const ::testing::TestParamInfo<OpenFailureCase>& info) { return info.param.name; });

TEST_F(FicherosTest, OpenFailureMessagesNameTheFileAndTheModel) {
    guardada(kDemoFull, "abierta.cnf");
    const std::string texto = folder.file("texto.cnf");
    testing_support::writeText(texto, "plain text");
    const std::string otro = folder.file("otro.cnf");
    fs::copy_file(gFicheroTrabajo, otro);
    exec(otro, "UPDATE Modelo SET Modelo = 'qz-otro'");
    const std::string mini = folder.file("mini.cnf");
    fs::copy_file(gFicheroTrabajo, mini);
    exec(mini, "UPDATE Modelo SET Modelo = 'QZ-DEMO-MINI'");
    fs::remove(gDirModelos + "DEMOMINI.mdb");

    ui.files = {texto, otro, mini};
    AbreConfiguracion();
    AbreConfiguracion();
    AbreConfiguracion();
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[0].text.substr(0, ui.messages[0].text.find('\n')),
              gDiccionario.Texto(572, 101, "TEXTO.CNF"));
    EXPECT_EQ(ui.messages[1].text, gDiccionario.Texto(570, "QZ-OTRO"));
    EXPECT_EQ(ui.messages[2].text, gDiccionario.Texto(513, "DEMOMINI.MDB", "QZ-DEMO-MINI"));
    for (const auto& m : ui.messages) EXPECT_EQ(m.title, text(148));
}

// Saves that fail: message 501 with the file name and the reason; the file on
// disk, the working copy and the configuration's name and state unchanged.
struct SaveFailureCase {
    const char* name;
    std::function<void(const std::string& target)> spoil;
    std::function<std::string(const std::string& target)> reason;
};

class SaveFailure : public FicherosTest, public ::testing::WithParamInterface<SaveFailureCase> {};

TEST_P(SaveFailure, LeavesTheFileAndTheWorkingCopyAsTheyWere) {
    const std::string path = guardada(kDemoMini, "linea.cnf");
    // An old date, so that a stamp that reached the working copy would show.
    exec(gFicheroTrabajo, "UPDATE Varios SET Subestacion = 'cambiada', UltimaModificacion = '2001-01-01'");
    gGuardado = false;
    const std::string before = readText(path);
    const std::string working = readText(gFicheroTrabajo);
    GetParam().spoil(path);

    bool saved = true;
    {
        // A full disk: no file of this process may grow beyond a few bytes.
        std::unique_ptr<testing_support::FileSizeLimit> full;
        if (std::string(GetParam().name) == "DiskFull")
            full = std::make_unique<testing_support::FileSizeLimit>(512);
        saved = GuardaConfiguracion();
    }
    EXPECT_FALSE(saved);
    ASSERT_FALSE(ui.messages.empty());
    const auto& message = ui.messages.back();
    EXPECT_EQ(message.text, text(501) + " LINEA.CNF\n" + GetParam().reason(path));
    EXPECT_EQ(message.icon, ui::Icon::Critical);
    EXPECT_EQ(message.title, text(148));
    if (fs::exists(path)) {
        EXPECT_EQ(readText(path), before);
    }
    EXPECT_EQ(readText(gFicheroTrabajo), working);
    EXPECT_EQ(column(gFicheroTrabajo, "Varios", "UltimaModificacion"),
              std::vector<std::string>{"2001-01-01"});
    EXPECT_FALSE(fs::exists(QuitaExtension(gFicheroTrabajo) + ".sav"));
    EXPECT_EQ(gFichero, path);
    EXPECT_FALSE(gGuardado);
    EXPECT_EQ(window.panelText(4), "linea.cnf");
    EXPECT_EQ(window.panelText(1), text(70));
    EXPECT_EQ(ui.lastPointer(), ui::Pointer::Default);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SaveFailure,
    ::testing::Values(
        SaveFailureCase{"ReadOnly", [](const std::string& t) { fs::permissions(t, fs::perms::owner_read); },
                        [](const std::string&) { return gDiccionario.Texto(574); }},
        SaveFailureCase{"FolderVanished",
                        [](const std::string& t) { fs::remove_all(fs::path(t).parent_path()); },
                        [](const std::string&) { return gDiccionario.Texto(604, gDirTrabajo); }},
        SaveFailureCase{"DiskFull", [](const std::string&) {},
                        [](const std::string&) { return gDiccionario.Texto(580); }}),
    [](const ::testing::TestParamInfo<SaveFailureCase>& info) { return info.param.name; });

TEST_F(FicherosTest, FailedFirstSaveKeepsTheConfigurationUnnamed) {
    nueva(kDemoMini);
    fs::remove_all(gDirTrabajo);
    ui.files = {gDirTrabajo + "nueva.cnf"};
    EXPECT_FALSE(GuardaConfiguracion());
    EXPECT_EQ(gFichero, gFicheroNuevo);
    EXPECT_EQ(window.panelText(4), "default.cnf");
    EXPECT_FALSE(gGuardado);
}

TEST_F(FicherosTest, SaveAsThatFailsChangesNothing) {
    const std::string path = guardada(kDemoMini, "linea.cnf");
    ui.files = {folder.file("no-existe/copia.cnf")};
    EXPECT_FALSE(GuardaConfiguracionComo());
    EXPECT_EQ(ui.messages.back().text,
              text(501) + " COPIA.CNF\n" + gDiccionario.Texto(604, folder.file("no-existe/")));
    EXPECT_EQ(gFichero, path);
    EXPECT_TRUE(gGuardado);
    EXPECT_EQ(window.panelText(4), "linea.cnf");
}

// The unsaved-changes question before a new or an opened configuration.
TEST_F(FicherosTest, NewAfterUnsavedChangesCanBeCancelled) {
    nueva(kDemoFull);
    elecciones = 0;
    ui.answers = {ui::Answer::Cancel};
    NuevaConfiguracion();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(512, Mayusculas(gFicheroNuevo)));
    EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::None);
    EXPECT_EQ(elecciones, 0);
    EXPECT_EQ(gBaseDatosModelo, "DEMOFULL.mdb");
}

TEST_F(FicherosTest, YesOnAnUnnamedConfigurationSavesUnderTheChosenNameThenGoesOn) {
    nueva(kDemoFull);
    exec(gFicheroTrabajo, "UPDATE Varios SET Linea = 'primera'");
    const std::string path = gDirTrabajo + "primera.cnf";
    testing_support::writeText(path, "old");  // replaced without a second question
    ui.answers = {ui::Answer::Yes};
    ui.files = {path};
    std::string visible = kDemoMini.modelo;
    eleccion = ModeloVisible(visible);
    elecciones = 0;
    NuevaConfiguracion();
    ASSERT_EQ(ui.fileRequests.back().title, text(566));
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(column(path, "Varios", "Linea"), std::vector<std::string>{"primera"});
    EXPECT_EQ(elecciones, 1);
    EXPECT_EQ(gBaseDatosModelo, "DEMOMINI.mdb");
    EXPECT_EQ(gFichero, gFicheroNuevo);
}

TEST_F(FicherosTest, YesThenCancellingTheNameStopsTheNewConfiguration) {
    nueva(kDemoFull);
    ui.answers = {ui::Answer::Yes};
    ui.files = {""};
    elecciones = 0;
    NuevaConfiguracion();
    EXPECT_EQ(elecciones, 0);
    EXPECT_FALSE(gGuardado);
    EXPECT_EQ(gBaseDatosModelo, "DEMOFULL.mdb");
}

// The save the user asked for failed: going on would throw the work away.
TEST_F(FicherosTest, YesWhoseSaveFailsStopsNewAndOpen) {
    const std::string path = guardada(kDemoFull, "linea.cnf");
    exec(gFicheroTrabajo, "UPDATE Varios SET Linea = 'sin guardar'");
    gGuardado = false;
    const std::string working = readText(gFicheroTrabajo);
    fs::permissions(path, fs::perms::owner_read);
    elecciones = 0;
    const std::size_t dialogs = ui.fileRequests.size();

    ui.answers = {ui::Answer::Yes};
    NuevaConfiguracion();
    ui.answers = {ui::Answer::Yes};
    AbreConfiguracion();

    EXPECT_EQ(elecciones, 0);
    EXPECT_EQ(ui.fileRequests.size(), dialogs);  // no file asked for to open
    ASSERT_EQ(ui.messages.size(), 4u);
    EXPECT_EQ(ui.messages[1].text, text(501) + " LINEA.CNF\n" + text(574));
    EXPECT_EQ(ui.messages[3].text, ui.messages[1].text);
    EXPECT_EQ(gFichero, path);
    EXPECT_FALSE(gGuardado);
    EXPECT_EQ(readText(gFicheroTrabajo), working);
    EXPECT_EQ(window.panelText(4), "linea.cnf");
}

// Connected to a relay: its model decides.
TEST_F(FicherosTest, ConnectedNewTakesTheRelaysModelWithoutAChoice) {
    gModoTrabajo = kModoConectado;
    gModelo = kDemoMini.modelo;
    gModeloFichero = "QZ-DEMO-MINI";
    gBaseDatosModelo = kDemoMini.baseDatos;
    NuevaConfiguracion();
    EXPECT_EQ(elecciones, 0);
    EXPECT_EQ(gFichero, gFicheroNuevo);
    EXPECT_EQ(gBaseDatosModelo, "DEMOMINI.mdb");
    EXPECT_EQ(column(gFicheroTrabajo, "Modelo", "Modelo"), std::vector<std::string>{"QZ-DEMO-MINI"});
}

TEST_F(FicherosTest, ConnectedOpenRefusesAFileOfAnotherModelDatabase) {
    const std::string full = guardada(kDemoFull, "full.cnf");
    const std::string mini = guardada(kDemoMini, "mini.cnf");
    gModoTrabajo = kModoConectado;
    gModeloFichero = "QZ-DEMO-MINI";
    gBaseDatosModelo = " demomini.MDB ";  // compared without case or blanks
    ui.files = {full, mini};
    AbreConfiguracion();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(569, "DEMOFULL.MDB", "DEMOMINI.MDB"));
    EXPECT_EQ(gFichero, mini);
    AbreConfiguracion();
    EXPECT_EQ(ui.messages.size(), 1u) << Messages(ui.messages);
    EXPECT_EQ(gFichero, mini);
    EXPECT_EQ(gModeloFichero, "QZ-DEMO-MINI");
    EXPECT_TRUE(gGuardado);
}

// A settings form on screen keeps its database and its record across a save.
TEST_F(FicherosTest, SaveClosesAndReopensTheFormsDatabaseOnTheSameRecord) {
    const std::string path = guardada(kDemoFull, "linea.cnf");
    gBD = db::Database::open(gFicheroTrabajo);
    gTablaActual = "Entradas PROT";
    gRS = gBD->openRecordset(gTablaActual);
    gRS->move(3);
    gRegistroActual = 4;
    gBDAbierta = true;
    const std::string name = gRS->field(0).toText();
    gGuardado = false;

    ASSERT_TRUE(GuardaConfiguracion());
    EXPECT_TRUE(gBDAbierta);
    ASSERT_TRUE(gRS);
    EXPECT_EQ(gRS->absolutePosition(), 3);
    EXPECT_EQ(gRS->field(0).toText(), name);
    EXPECT_EQ(readText(path), readText(gFicheroTrabajo));
}

// The texts of the file commands, the model choice, the options and the
// information form, in both languages.
TEST_F(FicherosTest, EveryTextTheseWindowsShowExistsInBothLanguages) {
    const std::vector<int> numeros = {
        3,    4,    65,   70,   71,   72,   77,   83,   84,   110,  111,  112,  113,  114,  116,  117,
        118,  119,  120,  140,  141,  142,  147,  148,  500,  501,  512,  513,  529,  565,  566,  567,
        568,  569,  570,  571,  572,  574,  577,  578,  579,  580,  601,  603,  604,  606,  1030, 1031,
        1032, 1033, 1034, 1035, 1036, 1037, 1050, 1051, 1300, 1301, 1302, 1303, 1304, 1305, 1852, 2960};
    for (std::uint8_t idioma : {0, 1}) {
        setLanguage(idioma);
        for (int n : numeros) EXPECT_FALSE(text(static_cast<std::int16_t>(n)).empty()) << n;
    }
    EXPECT_TRUE(ui.messages.empty()) << Messages(ui.messages);  // a missing text is reported
}

}  // namespace
