// Building the working copy of a new or opened configuration from the shipped
// data, the settings menus it enables, and closing a configuration.
#include "configdb/inicializacion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "common/menus_ajustes.h"
#include "configdb_fixture.h"

namespace {

using configdb_test::ConfigdbTest;
using configdb_test::DemoModel;
using configdb_test::kDemoFull;
using configdb_test::kDemoMini;

// Fixture over ConfigdbTest with three helpers: choose() sets the globals that Inicializacion
// reads, progress() lists the percentages shown in status panel 1, and enabledItems() lists which
// settings items are enabled for one CPU.
class InicializacionTest : public ConfigdbTest {
protected:
    // Must run before Inicializacion. It sets the model name, the model database file name and the
    // target file from the demo model, and gFichero always names "nueva.cnf" inside the test
    // folder.
    void choose(const DemoModel& model) {
        gModelo = model.modelo;
        gBaseDatosModelo = model.baseDatos;
        gFichero = folder.file("nueva.cnf");
    }
    // Plain string concatenation, so gDirModelos must already end with its separator for the path
    // to be right.
    std::string modelPath() const { return gDirModelos + gBaseDatosModelo; }

    // The percentages shown in status panel 1, in order.
    std::vector<int> progress() const {
        std::vector<int> shown;
        // Captures the digits of a "(N%)" at the very end of a panel text, so a text ending in
        // "(40%)" gives 40; texts without a trailing percentage are skipped.
        const std::regex percent(R"(\((\d+)%\)$)");
        auto found = window.panelHistory.find(1);
        // With no history for panel 1, the result is an empty vector, so a comparison fails with a
        // readable diff instead of throwing.
        if (found == window.panelHistory.end()) return shown;
        for (const std::string& text : found->second) {
            std::smatch match;
            if (std::regex_search(text, match, percent)) shown.push_back(std::stoi(match[1]));
        }
        return shown;
    }

    // Enabled items of one CPU's settings array, by index.
    std::vector<int> enabledItems(int cpu) const {
        std::vector<int> items;
        // Only indexes 0 to 15 are checked, so an enabled item above 15 would not appear in the
        // result.
        for (int i = 0; i < 16; ++i)
            if (settingsItemEnabled(cpu, i)) items.push_back(i);
        return items;
    }
};

struct NewConfigurationCase {
    DemoModel model;
    std::map<std::string, long long> rows;  // every table of the new configuration
};

class NewConfiguration : public InicializacionTest,
                         public ::testing::WithParamInterface<NewConfigurationCase> {};

// A new configuration (mode 0) must hold exactly the model's tables with the expected row counts,
// a single Modelo row, equal creation and modification stamps, the full progress sequence, and the
// file name in panel 4, with no compacted file left behind.
TEST_P(NewConfiguration, HoldsExactlyTheModelsTablesAndRows) {
    choose(GetParam().model);
    // Printing the message texts makes a failing initialisation show what it reported.
    ASSERT_TRUE(Inicializacion(0)) << ::testing::PrintToString(messageTexts());
    EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());

    // Building a map of every table to its row count and comparing whole maps catches extra tables
    // as well as missing ones or wrong counts.
    std::map<std::string, long long> found;
    for (const std::string& table : tables(gFicheroTrabajo)) found[table] = count(gFicheroTrabajo, table);
    EXPECT_EQ(found, GetParam().rows);
    EXPECT_EQ(column(gFicheroTrabajo, "Modelo", "Modelo"),
              (std::vector<std::string>{GetParam().model.modelo}));
    // In a brand-new file both stamps are written together, so the two columns must match.
    EXPECT_EQ(column(gFicheroTrabajo, "Varios", "FechaCreacion"),
              (std::vector<std::string>{column(gFicheroTrabajo, "Varios", "UltimaModificacion")}));
    // Eight steps for a new file. An opened file shows a shorter sequence, as
    // OpensASavedConfigurationAsItIs checks.
    EXPECT_EQ(progress(), (std::vector<int>{10, 20, 30, 40, 60, 75, 90, 100}));
    EXPECT_EQ(window.panelText(4), "nueva.cnf");
    // The compacted intermediate file must be gone once initialisation succeeds.
    EXPECT_FALSE(std::filesystem::exists(gFicheroCompactado));
}

// The full model brings PROT, CTRL and COMU tables. The mini model has no CTRL tables and no "ANDs
// PROT", so its map is shorter. "Grafico COMU" exists in both cases but is empty.
INSTANTIATE_TEST_SUITE_P(DemoModels, NewConfiguration,
                         ::testing::Values(NewConfigurationCase{kDemoFull,
                                                                {{"Entradas PROT", 16},
                                                                 {"ANDs PROT", 8},
                                                                 {"Salidas PROT", 12},
                                                                 {"Eventos PROT", 32},
                                                                 {"Aparamenta CTRL", 1},
                                                                 {"TiempoAperturaCierre CTRL", 8},
                                                                 {"Entradas CTRL", 36},
                                                                 {"Salidas CTRL", 12},
                                                                 {"Eventos CTRL", 32},
                                                                 {"BitMando CTRL", 32},
                                                                 {"Actuacion CTRL", 32},
                                                                 {"Fallo CTRL", 24},
                                                                 {"Exito CTRL", 8},
                                                                 {"EsperaConfirmacion CTRL", 8},
                                                                 {"TiempoPrevio CTRL", 8},
                                                                 {"TiempoSalida CTRL", 8},
                                                                 {"TiempoFallo CTRL", 8},
                                                                 {"TiempoEntradas CTRL", 16},
                                                                 {"EntradasPulsos CTRL", 4},
                                                                 {"Eventos COMU", 16},
                                                                 {"LEDs COMU", 8},
                                                                 {"TextoEventos COMU", 80},
                                                                 {"Grafico COMU", 0},
                                                                 {"Modelo", 1},
                                                                 {"Varios", 1},
                                                                 {"Version", 1},
                                                                 {"Comunicaciones", 1}}},
                                           NewConfigurationCase{kDemoMini,
                                                                {{"Entradas PROT", 8},
                                                                 {"Salidas PROT", 4},
                                                                 {"Eventos PROT", 16},
                                                                 {"Eventos COMU", 16},
                                                                 {"LEDs COMU", 4},
                                                                 {"Grafico COMU", 0},
                                                                 {"TextoEventos COMU", 32},
                                                                 {"Modelo", 1},
                                                                 {"Varios", 1},
                                                                 {"Version", 1},
                                                                 {"Comunicaciones", 1}}}),
                         [](const auto& info) {
                             // Test names come from the first eight characters of the model
                             // database name. substr returns the whole string when it is shorter,
                             // and the two names must differ.
                             return std::string(info.param.model.baseDatos).substr(0, 8);
                         });

// Checks that preparation builds the full model's CTRL tables in group order, that unnamed entries
// get numbered default names, and that a new file keeps its per-language name columns.
TEST_F(InicializacionTest, TheFullModelsControlTablesArePrepared) {
    choose(kDemoFull);
    ASSERT_TRUE(Inicializacion(0));
    const std::string& cnf = gFicheroTrabajo;
    std::vector<std::string> tipos = column(cnf, "Entradas CTRL", "TipoEntrada");
    // std::unique collapses only adjacent repeats. Apa,Apa,Orden,ED,ED,Pulsos becomes the four
    // expected names, but an interleaved Apa,Orden,Apa would stay three long and fail, so this
    // proves each type forms one block.
    tipos.erase(std::unique(tipos.begin(), tipos.end()), tipos.end());
    EXPECT_EQ(tipos, (std::vector<std::string>{"Apa", "Orden", "ED", "Pulsos"}))
        << "blocks follow the group order";
    std::vector<std::string> textos = column(cnf, "TextoEventos COMU", "TipoTexto");
    textos.erase(std::unique(textos.begin(), textos.end()), textos.end());
    EXPECT_EQ(textos, (std::vector<std::string>{"prot", "cont", "comu"}));

    // Entries without a name of their own are expected to read as dictionary text 1914 followed by
    // a space and a number.
    const std::string t1 = text(1914) + " 1", t3 = text(1914) + " 3";
    EXPECT_EQ(column(cnf, "TiempoAperturaCierre CTRL", "NombreAjuste"),
              (std::vector<std::string>{"Circuit breaker", t1, "Earthing switch", t3, "Circuit breaker", t1,
                                        "Earthing switch", t3}));
    const auto ordenes = column(cnf, "TiempoPrevio CTRL", "NombreAjuste");
    EXPECT_EQ(std::vector<std::string>(ordenes.begin(), ordenes.begin() + 3),
              (std::vector<std::string>{"Open breaker", "Close breaker", "Order 3"}));
    // Of the 16 input timer rows, exactly 8 are expected to carry "-1" in TemporizadorAjustable.
    const auto ajustables = column(cnf, "TiempoEntradas CTRL", "TemporizadorAjustable");
    EXPECT_EQ(std::count(ajustables.begin(), ajustables.end(), "-1"), 8);
    // A new configuration keeps its per-language name columns.
    auto bd = db::Database::open(cnf, db::OpenMode::ReadOnly);
    // Opening read-only avoids interfering with the working copy while its columns are inspected.
    EXPECT_TRUE(bd->openRecordset("Eventos PROT", db::RecordsetType::Snapshot)->hasField("NombreAjuste_ESP"));
}

TEST_F(InicializacionTest, TheFullModelEnablesEveryRealSettingsItem) {
    choose(kDemoFull);
    ASSERT_TRUE(Inicializacion(0));
    EXPECT_EQ(enabledItems(0), (std::vector<int>{0, 1, 2, 3}));
    // CPU 1 of the full model leaves items 2, 7 and 12 disabled; every other index up to 15 is
    // enabled.
    EXPECT_EQ(enabledItems(1), (std::vector<int>{0, 1, 3, 4, 5, 6, 8, 9, 10, 11, 13, 14, 15}));
    EXPECT_EQ(enabledItems(2), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(gMenusAjustes.mnuAjustes && gMenusAjustes.mnuAjustesProteccion &&
                gMenusAjustes.mnuAjustesControl && gMenusAjustes.mnuAjustesComunicacion);
    // Window controls are addressed by menu name with the item index in parentheses.
    EXPECT_TRUE(window.isEnabled("mnuAjusteControl(9)"));
    EXPECT_TRUE(window.isEnabled("mnuAjustesControl"));
}

// Runs the full model first, so any item the mini model does not reset would still show as enabled
// afterwards.
TEST_F(InicializacionTest, TheSmallModelEnablesOnlyItsOwnItems) {
    // Another model was open before: nothing of it may stay enabled.
    choose(kDemoFull);
    ASSERT_TRUE(Inicializacion(0));
    choose(kDemoMini);
    ASSERT_TRUE(Inicializacion(0));
    EXPECT_EQ(enabledItems(0), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(enabledItems(1), (std::vector<int>{}));
    EXPECT_EQ(enabledItems(2), (std::vector<int>{0, 1, 2}));  // events, LEDs, display
    EXPECT_TRUE(gMenusAjustes.mnuAjustes);
    EXPECT_FALSE(gMenusAjustes.mnuAjustesControl);
    EXPECT_FALSE(window.isEnabled("mnuAjustesControl"));
    EXPECT_FALSE(window.isEnabled("mnuAjusteControl(9)"));
    // The mini model loads 7 groups; the full model loads 23, as the connected-close test shows.
    EXPECT_EQ(NumGruposCONST, 7);
}

TEST_F(InicializacionTest, AModelThatCannotSetItsRTUInputsDisablesThatEntry) {
    choose(kDemoFull);
    // Clearing Configurable in the model database must disable only the RTU-inputs item. Item 4
    // staying enabled shows that the neighbouring entries are untouched.
    exec(modelPath(), "UPDATE \"QZ_tarvo RTU Configurable CTRL\" SET Configurable = 0");
    ASSERT_TRUE(Inicializacion(0));
    EXPECT_FALSE(settingsItemEnabled(1, kMenuEntradasRTU));
    EXPECT_FALSE(window.isEnabled("mnuAjusteControl(5)"));
    EXPECT_TRUE(settingsItemEnabled(1, 4));
}

TEST_F(InicializacionTest, AModelWithoutItemBearingGroupsLeavesEveryMenuDisabled) {
    choose(kDemoMini);
    // Leaves only the event-text group, which carries no settings items, so no CPU item and no top
    // settings menu may be enabled.
    exec(modelPath(), "DELETE FROM \"QZ_tarvo Configuracion\" WHERE NombreTablaCONST <> 'TextoEventos COMU'");
    ASSERT_TRUE(Inicializacion(0));
    for (int cpu = 0; cpu < kNumCPUs; ++cpu) EXPECT_TRUE(enabledItems(cpu).empty());
    EXPECT_FALSE(gMenusAjustes.mnuAjustes);
    EXPECT_FALSE(gMenusAjustes.mnuAjustesProteccion);
}

// Opening a saved file (mode 1) copies it as it is: a missing table is not recreated with rows,
// user edits survive, and the 36 CTRL inputs are not regenerated.
TEST_F(InicializacionTest, OpensASavedConfigurationAsItIs) {
    choose(kDemoFull);
    ASSERT_TRUE(Inicializacion(0));
    const std::string guardada = folder.file("guardada.cnf");
    std::filesystem::copy_file(gFicheroTrabajo, guardada);
    // An older file without the display table, and a change of the user's.
    exec(guardada, "DROP TABLE \"Grafico COMU\"");
    exec(guardada, "UPDATE \"Salidas CTRL\" SET NombreAjuste = 'Feeder 7 trip' WHERE Indice = 1");
    // Clearing the panel history makes progress() see only the second initialisation's steps.
    window.panelHistory.clear();

    gFichero = guardada;
    ASSERT_TRUE(Inicializacion(1)) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(progress(), (std::vector<int>{10, 20, 40, 80, 90, 100}));
    EXPECT_EQ(count(gFicheroTrabajo, "Grafico COMU"), 0);
    EXPECT_EQ(column(gFicheroTrabajo, "Salidas CTRL", "NombreAjuste")[0], "Feeder 7 trip");
    EXPECT_EQ(count(gFicheroTrabajo, "Entradas CTRL"), 36) << "an opened file is not prepared again";
    EXPECT_EQ(window.panelText(4), "guardada.cnf");
}

// After a language change, the working copy shows the default names in language 1, while the
// opened file still holds the first-language text because it is only read.
TEST_F(InicializacionTest, AnOpenedConfigurationShowsItsDefaultNamesInTheCurrentLanguage) {
    choose(kDemoMini);
    ASSERT_TRUE(Inicializacion(0));
    const std::string guardada = folder.file("guardada.cnf");
    std::filesystem::copy_file(gFicheroTrabajo, guardada);
    setLanguage(1);
    gFichero = guardada;
    ASSERT_TRUE(Inicializacion(1));
    EXPECT_EQ(column(gFicheroTrabajo, "Eventos PROT", "NombreAjuste")[0], "Arranque sobreint. fase");
    EXPECT_EQ(column(guardada, "Eventos PROT", "NombreAjuste")[0], "Phase O/C start")
        << "the file itself is only read";
}

// Emptying the switchgear configuration table makes preparation fail. Its own message, carrying
// code 105, must come first, then the general failure text with a critical icon, and the pointer
// must be back to default.
TEST_F(InicializacionTest, AFailingPreparationIsReportedAfterItsOwnMessage) {
    choose(kDemoFull);
    exec(modelPath(), "DELETE FROM \"QZ_tarvo Aparamenta Configurable CTRL\"");
    EXPECT_FALSE(Inicializacion(0));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[0].text.find("(105)"), std::string::npos) << ui.messages[0].text;
    EXPECT_EQ(ui.messages[1].text, text(531));
    EXPECT_EQ(ui.messages[1].title, text(148));
    EXPECT_EQ(ui.messages[1].icon, ui::Icon::Critical);
    EXPECT_EQ(ui.lastPointer(), ui::Pointer::Default);
}

TEST_F(InicializacionTest, AMissingModelDatabaseIsReported) {
    choose(kDemoFull);
    gBaseDatosModelo = "NOSUCH.mdb";
    EXPECT_FALSE(Inicializacion(0));
    ASSERT_EQ(ui.messages.size(), 2u);
    // rfind(prefix, 0) == 0 is a starts-with test: the message must begin with text 529 followed
    // by " 101.".
    EXPECT_EQ(ui.messages[0].text.rfind(text(529) + " 101.", 0), 0u) << ui.messages[0].text;
    EXPECT_EQ(ui.messages[1].text, text(531));
    EXPECT_FALSE(gMenusAjustes.mnuAjustes);
}

TEST_F(InicializacionTest, AFileThatCannotBeCopiedIsReported) {
    choose(kDemoMini);
    // In mode 1 the source file is copied, so a missing source fails with text 2960 naming both
    // paths.
    gFichero = folder.file("missing.cnf");
    EXPECT_FALSE(Inicializacion(1));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(2960, gFichero, gFicheroTrabajo));
    EXPECT_EQ(ui.messages[1].text, text(531));
}

TEST_F(InicializacionTest, DebugModeNamesTheFailingStep) {
    choose(kDemoFull);
    gDepuracion = true;
    // With CONST-Menu emptied and debug mode on, the first message must start with the name of the
    // failing step and a carriage return.
    exec(gFicheroPrograma, "DELETE FROM \"CONST-Menu\"");
    EXPECT_FALSE(Inicializacion(0));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text.rfind("MODULO DesactivaTodosAjustes()\r", 0), 0u) << ui.messages[0].text;
}

TEST_F(InicializacionTest, AMenuRowForAMissingItemIsAnError) {
    // The menu row names index 16, one past the 16 items, so resetting the settings items returns
    // 0 and reports code 100. No model is chosen because only the program database is read.
    exec(gFicheroPrograma, "INSERT INTO \"CONST-Menu\" VALUES ('Salidas CTRL', 16, 1)");
    EXPECT_EQ(DesactivaTodosAjustes(), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("(100)"), std::string::npos) << ui.messages[0].text;
}

// Closing in emulation mode forgets the file, the model and its groups, marks everything saved,
// drops the open-database flag, disables save, report and settings controls, and clears panels 2
// and 3.
TEST_F(InicializacionTest, ClosingInEmulationForgetsTheModelAndItsGroups) {
    choose(kDemoFull);
    ASSERT_TRUE(Inicializacion(0));
    // Simulates an edited, unsaved configuration with an open database, so each reset below is
    // visible.
    gModeloFichero = "QZ-DEMO-FULL01";
    gGuardado = false;
    gBDAbierta = true;
    window.setControlEnabled("btnGuardar", true);
    window.setPanelText(2, "QZ-DEMO-FULL**");

    CierraConfiguracion();
    EXPECT_EQ(gFichero, "");
    EXPECT_EQ(gModelo, "");
    EXPECT_EQ(gModeloFichero, "");
    EXPECT_EQ(gBaseDatosModelo, "");
    EXPECT_EQ(NumGruposCONST, 0);
    EXPECT_FALSE(ExisteGrupo("Eventos PROT"));
    EXPECT_TRUE(gGuardado);
    EXPECT_FALSE(gBDAbierta);
    for (const char* control :
         {"btnGuardar", "mnuGuardar", "mnuGuardarComo", "mnuInformacion", "mnuCrearInforme",
          "mnuAjustesControl", "mnuAjustesProteccion", "mnuAjustesComunicacion"})
        EXPECT_FALSE(window.isEnabled(control)) << control;
    EXPECT_EQ(window.panelText(2), "");
    EXPECT_EQ(window.panelText(3), "");
    EXPECT_EQ(window.panelText(4), "nueva.cnf") << "panel 4 is left as it is";
    EXPECT_TRUE(gMenusAjustes.mnuAjustes) << "the settings menu itself is left as it is";
}

// No database handle outlives the working copy it points at.
TEST_F(InicializacionTest, ClosingClosesTheSettingsDatabaseHandle) {
    choose(kDemoFull);
    ASSERT_TRUE(Inicializacion(0));
    // Holds a database and a recordset on the working copy, as editing the settings would.
    gBD = db::Database::open(gFicheroTrabajo);
    gRS = gBD->openRecordset("ANDs PROT", db::RecordsetType::Dynaset);
    gBDAbierta = true;

    CierraConfiguracion();
    EXPECT_EQ(gRS, nullptr);
    EXPECT_EQ(gBD, nullptr);
    EXPECT_FALSE(gBDAbierta);
    // The working copy is free to be replaced and opened alone.
    EXPECT_NO_THROW(db::Database::open(gFicheroTrabajo, db::OpenMode::Exclusive));
}

// While connected to a relay, closing clears only the file name; the model, its database and its
// 23 groups stay loaded.
TEST_F(InicializacionTest, ClosingWhileConnectedKeepsTheRelaysModel) {
    choose(kDemoFull);
    ASSERT_TRUE(Inicializacion(0));
    gModoTrabajo = kModoConectado;
    CierraConfiguracion();
    EXPECT_EQ(gFichero, "");
    EXPECT_EQ(gModelo, kDemoFull.modelo);
    EXPECT_EQ(gBaseDatosModelo, kDemoFull.baseDatos);
    EXPECT_EQ(NumGruposCONST, 23);
}

TEST_F(InicializacionTest, TheModelRowIsReplacedNotAdded) {
    const std::string ruta = copyOfProgram("modelo.cnf");
    // CargaModeloTemporal returns 1 on success. Writing twice into the same file must leave one
    // Modelo row holding the second name.
    ASSERT_EQ(CargaModeloTemporal("QZ-DEMO-MINI", ruta), 1);
    ASSERT_EQ(CargaModeloTemporal("QZ-DEMO-FULL??", ruta, "0001"), 1);
    EXPECT_EQ(column(ruta, "Modelo", "Modelo"), (std::vector<std::string>{"QZ-DEMO-FULL??"}));
}

// With another handle open on the file, the model write returns 0, adds no row, and reports text
// 529 followed by " 102.".
TEST_F(InicializacionTest, TheModelIsNotWrittenIntoAFileInUse) {
    const std::string ruta = copyOfProgram("modelo.cnf");
    auto otro = db::Database::open(ruta, db::OpenMode::ReadOnly);
    EXPECT_EQ(CargaModeloTemporal("QZ-DEMO-MINI", ruta), 0);
    otro->close();
    EXPECT_EQ(count(ruta, "Modelo"), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind(text(529) + " 102.", 0), 0u) << ui.messages[0].text;
}

}  // namespace
