// The work modes: the names taken from a relay's identification, the checks
// of the identification dialog, and the connection and the return to
// emulation against the relay simulator on a pseudo-terminal, with the real
// program database, models list and demo models in a temporary program
// folder and the main window kept in memory.
#include "shell/modo_trabajo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/grupos_const.h"
#include "common/main_window.h"
#include "common/rutinas_ficheros.h"
#include "configdb/inicializacion.h"
#include "link/comunicaciones_general.h"
#include "link/driver_drelk.h"
#include "link_test_fixture.h"
#include "platform/db.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "relay_server.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using link_test::RecordingLinkWindows;
using relaysim::RequestKind;

// ---------------------------------------------------------------------------
// Names from the identification

MatriculaRele Matricula(const std::string& modelo, const std::string& baseDatos) {
    // Pads each field with blanks or cuts it to a fixed width: 20 characters of model and 8 of
    // database, with 4 and 8 blanks for the other two fields.
    MatriculaRele matricula;
    matricula.Modelo = (modelo + std::string(20, ' ')).substr(0, 20);
    matricula.BaseDatos = (baseDatos + std::string(8, ' ')).substr(0, 8);
    matricula.Dato3 = std::string(4, ' ');
    matricula.Dato4 = std::string(8, ' ');
    return matricula;
}

struct Nombres {
    const char* modelo;
    const char* baseDatos;
    const char* nombreModelo;
    const char* nombreBaseDatos;
};

class NombresReleTest : public ::testing::TestWithParam<Nombres> {};

// The model name comes out upper-cased and trimmed; the database field, "  mini" padded to "  mini
// ", loses its leading blanks but keeps the trailing ones before ".MDB".
TEST_P(NombresReleTest, ModelAndDatabaseNamesComeFromTheirFields) {
    const Nombres& caso = GetParam();
    const MatriculaRele matricula = Matricula(caso.modelo, caso.baseDatos);
    EXPECT_EQ(NombreModeloRele(matricula), caso.nombreModelo);
    EXPECT_EQ(BaseDatosModeloRele(matricula), caso.nombreBaseDatos);
}

// "ABCDEFGHIJKLMNO*QRS" has its asterisk right after fifteen letters, so the name stops there.
INSTANTIATE_TEST_SUITE_P(Casos, NombresReleTest,
                         ::testing::Values(
                             // An asterisk from the 16th character on ends the name.
                             Nombres{"qz-demo-full01 x*zz", "demofull", "QZ-DEMO-FULL01 X", "DEMOFULL.MDB"},
                             Nombres{"ABCDEFGHIJKLMNO*QRS", "DEMOFULL", "ABCDEFGHIJKLMNO", "DEMOFULL.MDB"},
                             // One in the first fifteen belongs to the name.
                             Nombres{"QZ-D*EMO", "DEMOFULL", "QZ-D*EMO", "DEMOFULL.MDB"},
                             // Only the two ends are trimmed: blanks inside the field stay.
                             Nombres{"  QZ-DEMO-MINI", "  mini", "QZ-DEMO-MINI", "MINI  .MDB"}));

// ---------------------------------------------------------------------------
// The identification dialog's checks

struct Identificacion {
    const char* numero;
    const char* clave;
    bool valida;
    int numeroEsperado;
    long long claveEsperada;
};

class CompruebaIdentificacionTest : public ::testing::TestWithParam<Identificacion> {};

// Outputs start at -7 so a refusal can be seen to leave them untouched; accepted input is a number
// from 0 to 255 and a key from 0 to 99999, after rounding.
TEST_P(CompruebaIdentificacionTest, AcceptsNumbersInRangeRoundedHalfToEven) {
    const Identificacion& caso = GetParam();
    int numero = -7;
    long long clave = -7;
    EXPECT_EQ(CompruebaIdentificacion(caso.numero, caso.clave, numero, clave), caso.valida);
    if (caso.valida) {
        EXPECT_EQ(numero, caso.numeroEsperado);
        EXPECT_EQ(clave, caso.claveEsperada);
    } else {
        EXPECT_EQ(numero, -7) << "a refused identification changes nothing";
        EXPECT_EQ(clave, -7);
    }
}

// Exponents are accepted ("1e2" is 100) and a comma is no decimal point; rounding comes before the
// range check, so "254.5" becomes 254 and passes, "9999.5" becomes 10000, and "255.5" becomes 256
// and fails.
INSTANTIATE_TEST_SUITE_P(
    Casos, CompruebaIdentificacionTest,
    ::testing::Values(Identificacion{"255", "99999", true, 255, 99999}, Identificacion{"0", "0", true, 0, 0},
                      Identificacion{" 7 ", "12", true, 7, 12},
                      // Halves go to the even neighbour.
                      Identificacion{"2.5", "1", true, 2, 1}, Identificacion{"3.5", "0.5", true, 4, 0},
                      Identificacion{"1e2", "1", true, 100, 1},
                      Identificacion{"254.5", "9999.5", true, 254, 10000},
                      Identificacion{"255.5", "1", false, 0, 0},  // 256
                      Identificacion{"256", "1", false, 0, 0}, Identificacion{"-1", "1", false, 0, 0},
                      Identificacion{"1", "-1", false, 0, 0}, Identificacion{"1", "100000", false, 0, 0},
                      Identificacion{"", "1", false, 0, 0}, Identificacion{"1", "", false, 0, 0},
                      Identificacion{"1a", "1", false, 0, 0}, Identificacion{"1", "1,5", false, 0, 0},
                      Identificacion{"inf", "1", false, 0, 0}, Identificacion{".", "1", false, 0, 0},
                      Identificacion{"1e", "1", false, 0, 0}));

// ---------------------------------------------------------------------------
// Connection and return to emulation against the simulated relay

constexpr int kPuerto = 7;
// The relay number and password set in the simulator; the dialog built by conecta gives the same
// pair.
constexpr std::uint8_t kRele = 5;
constexpr std::int32_t kClave = 74565;

// The models list entry that the relay's model matches, and the name the relay reports.
const char* const kPatronFull = "QZ-DEMO-FULL??";
const char* const kModeloFull = "QZ-DEMO-FULL01";

class ModoTrabajoTest : public ::testing::Test {
protected:
    // Builds a whole program folder in a temporary directory: it copies the program database, the
    // models list and both demo databases, writes the port number and speed to the ini file, loads
    // the dictionary in language 0 and starts in emulation.
    void SetUp() override {
        ResetGlobales();
        // Groups start empty so that tests can tell whether a connection loaded a model's groups.
        GruposCONST.clear();
        NumGruposCONST = 0;
        // The window member becomes the main window; TearDown removes it before the fixture is
        // destroyed.
        common::installMainWindow(&window);

        gDirPrograma = folder.path() + "bin";
        fs::create_directory(gDirPrograma);
        gDirTemporal = folder.path();
        gFicheroPrograma = gDirPrograma + "/qz_tarvo32.dat";
        fs::copy_file(testing_support::programDir() + "qz_tarvo32.dat", gFicheroPrograma);
        gDirModelos = folder.path() + "models/";
        fs::create_directory(gDirModelos);
        gFicheroModelos = gDirModelos + "modelos.mdb";
        fs::copy_file(testing_support::programDir() + "modelos.mdb", gFicheroModelos);
        for (const char* modelo : {"DEMOFULL.mdb", "DEMOMINI.mdb"})
            fs::copy_file(testing_support::modelsDir() + modelo, gDirModelos + modelo);
        gDirTrabajo = folder.path();
        gFicheroNuevo = folder.file("default.cnf");
        gFicheroTrabajo = folder.file("cnf00000.tmp");
        gFicheroCompactado = folder.file("cnf00002.tmp");
        gFicheroIni = gDirPrograma + "/qz_tarvo32.ini";
        ini::writeString(gFicheroIni, "COMMS", "Puerto", std::to_string(kPuerto));
        ini::writeString(gFicheroIni, "COMMS", "Velocidad", "19200");
        ASSERT_TRUE(gDiccionario.CargarTextosIdiomas(gNombresIdiomas, gSufijosIdiomas));
        gDiccionario.Idioma(0);
        gModoTrabajo = kModoEmulacion;

        // Links the pseudo-terminal as port 7 in the program folder, the port the ini file names,
        // and gives the simulated relay the full demo model's data, its identification, number and
        // password.
        pty.linkAsPort(gDirPrograma, kPuerto);
        relay().loadModel(gDirModelos + "DEMOFULL.mdb");
        relay().setIdentification(relaysim::Relay::identification(kModeloFull, "DEMOFULL"));
        relay().setRelayNumber(kRele);
        relay().setPassword(kClave);
        ui.whileEventsRun = [this] { pty.serve(); };  // the relay answers from the driver's waits
        // Shrinks the driver's waits to a hundredth so that timeouts pass quickly; TearDown puts
        // the scale back.
        Driver().setTimeScale(0.01);
    }

    void TearDown() override {
        // Communication is closed first, while the simulator and the window still exist.
        CierraComunicacion();
        Driver().setTimeScale(1.0);
        ui.whileEventsRun = nullptr;
        common::installMainWindow(nullptr);
    }

    relaysim::Relay& relay() { return pty.relay(); }

    // The dialog as the user fills it in: its result goes to the globals.
    std::function<void()> dialogo(int numero, long long clave) {
        // Counts each run and writes the number and key to the globals that the connection reads
        // after the dialog.
        return [this, numero, clave] {
            ++dialogos;
            gNumeroRele = numero;
            gClaveRele = clave;
        };
    }

    // Connects with the pair the simulator expects.
    void conecta() { ConexionRele(dialogo(kRele, kClave)); }

    // Counts the requests of one kind in the simulator's log, such as identifications sent.
    std::size_t peticiones(RequestKind kind) const {
        std::size_t n = 0;
        for (const auto& entrada : pty.relay().log())
            if (entrada.kind == kind) ++n;
        return n;
    }

    std::vector<std::string> mensajes() const {
        std::vector<std::string> textos;
        for (const auto& m : ui.messages) textos.push_back(m.text);
        return textos;
    }

    std::string texto(std::int16_t n) const { return gDiccionario.Texto(n); }

    // The window as emulation mode shows it after a connection attempt.
    void esperaEmulacion() {
        // Checks the window that a failed or refused attempt leaves: emulation mode, port closed,
        // relay button released, emulation item checked, status text 70, window enabled and
        // default pointer.
        EXPECT_EQ(gModoTrabajo, kModoEmulacion);
        EXPECT_FALSE(Driver().PuertoAbierto()) << "a refused connection closes the port";
        EXPECT_FALSE(window.isChecked("btnReleOnOff"));
        EXPECT_TRUE(window.isChecked("mnuEmulacionRele"));
        EXPECT_FALSE(window.isChecked("mnuConexionRele"));
        EXPECT_EQ(window.panelText(common::kPanelInformacion), texto(70));
        EXPECT_TRUE(window.windowEnabled);
        EXPECT_EQ(ui.lastPointer(), ui::Pointer::Default);
    }

    // Adds a row to the models list copy (test data).
    void agregaALista(const std::string& modelo, const std::string& baseDatos) {
        // Rows go in with Indice 99, after the shipped rows in index order.
        auto lista = db::Database::open(gFicheroModelos);
        lista->execute("INSERT INTO Modelos (Indice, Modelo, BaseDatos) VALUES (99, ?, ?)",
                       {modelo, baseDatos});
    }

    // The main window whose Save saves (marks the configuration saved) or
    // fails, as the test says.
    class VentanaQueGuarda : public common::MemoryMainWindow {
    public:
        // The base call keeps the window's record of "save" for the tests; the configuration
        // counts as saved only when guardaBien is set, so clearing it makes the save fail.
        void save() override {
            MemoryMainWindow::save();
            if (guardaBien) gGuardado = true;
        }
        bool guardaBien = true;
    };

    testing_support::TempFolder folder;
    testing_support::ScriptedUi ui;
    VentanaQueGuarda window;
    RecordingLinkWindows windows;
    // Serves on call: the simulator answers only when pty.serve() runs, which the UI's event loop
    // does while the driver waits.
    relaysim::PtyRelay pty{relaysim::Serving::OnCall};
    // How many times the identification dialog ran.
    int dialogos = 0;
};

// With no configuration open, one dialog and one identification request lead to the relay's model
// being found in the list and a new configuration of it being created.
TEST_F(ModoTrabajoTest, ConnectingWithNoConfigurationCreatesAnUnsavedOneOfTheRelaysModel) {
    conecta();

    EXPECT_TRUE(mensajes().empty()) << mensajes().front();
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(peticiones(RequestKind::Identification), 1u);
    EXPECT_EQ(gModoTrabajo, kModoConectado);
    EXPECT_TRUE(Driver().PuertoAbierto());
    // gModelo gets the list's pattern, gModeloFichero the relay's own name.
    EXPECT_EQ(gModelo, kPatronFull);
    EXPECT_EQ(gModeloFichero, kModeloFull);
    // The relay says "DEMOFULL"; the file in the models folder is DEMOFULL.mdb.
    EXPECT_EQ(gBaseDatosModelo, "DEMOFULL.mdb");
    // SetUp cleared the groups, so a count above ten shows that the model's groups were loaded.
    EXPECT_GT(NumGruposCONST, 10);

    // A new configuration of that model, unnamed and unsaved.
    EXPECT_EQ(gFichero, gFicheroNuevo);
    EXPECT_FALSE(gGuardado);
    // The working file records the model by its pattern.
    auto trabajo = db::Database::open(gFicheroTrabajo, db::OpenMode::ReadOnly);
    auto modelo = trabajo->openRecordset("Modelo", db::RecordsetType::Snapshot);
    EXPECT_EQ(modelo->field("Modelo").toText(), kPatronFull);

    EXPECT_TRUE(window.isChecked("btnReleOnOff"));
    EXPECT_TRUE(window.isEnabled("btnReleOnOff"));
    EXPECT_TRUE(window.isChecked("mnuConexionRele"));
    EXPECT_FALSE(window.isChecked("mnuEmulacionRele"));
    for (const char* control :
         {"mnuEnviarAjustes", "mnuRecibirAjustes", "btnEnviarAjustes", "btnRecibirAjustes"})
        EXPECT_TRUE(window.isEnabled(control)) << control;
    EXPECT_TRUE(window.isEnabled("mnuGuardar"));
    EXPECT_EQ(window.panelText(common::kPanelModeloRele), kModeloFull);
    EXPECT_EQ(window.panelText(common::kPanelBaseDatos), "DEMOFULL.mdb");
    EXPECT_EQ(window.panelText(common::kPanelInformacion), texto(70));
    EXPECT_TRUE(window.windowEnabled);
    // The wait window is shown once and then closed.
    EXPECT_EQ(windows.events, (std::vector<std::string>{"wait shown", "wait closed"}));

    // The password went to the relay, and nowhere else.
    const std::string clave = std::to_string(kClave);
    // No message and no status panel contains the password's digits.
    for (const std::string& m : mensajes()) EXPECT_EQ(m.find(clave), std::string::npos);
    for (const auto& [panel, textoPanel] : window.panels)
        EXPECT_EQ(textoPanel.find(clave), std::string::npos);
}

// A second connection shows no dialog and sends no identification; it only restores the status
// text and checks again the item the click cleared.
TEST_F(ModoTrabajoTest, ConnectingWhileConnectedOnlyResetsTheStatusText) {
    conecta();
    ASSERT_EQ(gModoTrabajo, kModoConectado);
    window.setPanelText(common::kPanelInformacion, "busy");
    window.setControlChecked("mnuConexionRele", false);  // as a click on the item leaves it

    conecta();

    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(peticiones(RequestKind::Identification), 1u);
    EXPECT_EQ(window.panelText(common::kPanelInformacion), texto(70));
    EXPECT_TRUE(window.isChecked("mnuConexionRele"));
    EXPECT_TRUE(Driver().PuertoAbierto());
}

TEST_F(ModoTrabajoTest, CancelledDialogReleasesTheButtonAndSendsNothing) {
    window.setControlChecked("btnReleOnOff", true);  // pressed by the click
    // A key of -1 from the dialog ends the attempt before any request is sent.
    ConexionRele(dialogo(kRele, -1));

    EXPECT_EQ(peticiones(RequestKind::Identification), 0u);
    EXPECT_TRUE(mensajes().empty());
    esperaEmulacion();
}

// With debug mode on, a relay that stays silent gives message 591 and one communication error
// window whose text names the failure, and no model or configuration remains.
TEST_F(ModoTrabajoTest, SilentRelayLeavesEmulationAndExplainsTheFaultInDebugMode) {
    gDepuracion = true;
    relay().injectFault(relaysim::FaultPlan(relaysim::Fault::Silence, 1));
    window.setControlChecked("btnReleOnOff", true);

    conecta();

    EXPECT_EQ(mensajes(), (std::vector<std::string>{texto(591)}));
    ASSERT_EQ(windows.commErrors.size(), 1u);
    EXPECT_NE(windows.commErrors[0].find("COMMUNICATION WITH THE RELAY FAILED"), std::string::npos)
        << windows.commErrors[0];
    esperaEmulacion();
    EXPECT_TRUE(gModelo.empty());
    EXPECT_FALSE(HayFichero());
}

// A message the user should see: a dictionary text with its arguments, and
// what follows it; number 0 stands for the model loader's own message.
struct Mensaje {
    int numero;
    std::vector<std::string> argumentos;
    std::string sufijo;
};

// One refused relay: the model and database it reports, and the messages expected in order.
struct Rechazo {
    const char* nombre;
    const char* modeloRele;
    const char* baseDatosRele;
    std::vector<Mensaje> mensajes;
};

class RechazoTest : public ModoTrabajoTest, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(RechazoTest, RefusedRelayClosesThePortAndPutsTheMenusBack) {
    // A model in the list whose database holds no groups.
    db::Database::create(gDirModelos + "SINGRUPO.mdb")->execute("CREATE TABLE Otra (Campo INTEGER)");
    // Lists a model whose database has a table but no groups, for the NoGroups case.
    agregaALista("QZ-SIN-GRUPOS", "SINGRUPO.mdb");
    relay().setIdentification(
        relaysim::Relay::identification(GetParam().modeloRele, GetParam().baseDatosRele));
    window.setControlChecked("btnReleOnOff", true);
    window.setControlChecked("mnuConexionRele", true);

    conecta();

    const std::vector<Mensaje>& esperados = GetParam().mensajes;
    // On a count mismatch the last message shown is printed.
    ASSERT_EQ(ui.messages.size(), esperados.size()) << (ui.messages.empty() ? "" : ui.messages.back().text);
    for (std::size_t i = 0; i < esperados.size(); ++i) {
        EXPECT_EQ(ui.messages[i].icon, ui::Icon::Critical);
        // For a loader message only the icon is checked.
        if (esperados[i].numero == 0) continue;
        EXPECT_EQ(ui.messages[i].text,
                  gDiccionario.TextoConArgumentos(static_cast<std::int16_t>(esperados[i].numero),
                                                  esperados[i].argumentos) +
                      esperados[i].sufijo);
        EXPECT_EQ(ui.messages[i].title, texto(148));
    }
    esperaEmulacion();
    EXPECT_FALSE(HayFichero());
    EXPECT_TRUE(gModelo.empty());
    EXPECT_TRUE(gBaseDatosModelo.empty());
}

// The list pairs QZ-DEMO-MINI with DEMOMINI.mdb, so a relay that says DEMOFULL for it gets 515; a
// model missing from the list gets 570 and then 515; a database missing from the models folder
// gets 513, followed by " .".
INSTANTIATE_TEST_SUITE_P(
    Casos, RechazoTest,
    ::testing::Values(
        // Names in capitals, whatever case the relay sends.
        Rechazo{"NoModelDatabase",
                "qz-demo-full01",
                "nosuchdb",
                {{513, {"NOSUCHDB.MDB", "QZ-DEMO-FULL01"}, " ."}}},
        Rechazo{"ModelNotListed",
                "QZ-OTHER",
                "DEMOFULL",
                {{570, {"QZ-OTHER"}, ""}, {515, {"DEMOFULL.MDB", "QZ-OTHER"}, ""}}},
        Rechazo{"ListGivesAnotherDatabase",
                "QZ-DEMO-MINI",
                "DEMOFULL",
                {{515, {"DEMOFULL.MDB", "QZ-DEMO-MINI"}, ""}}},
        Rechazo{"NoGroups", "QZ-SIN-GRUPOS", "SINGRUPO", {{0, {}, ""}, {520, {"SINGRUPO.MDB"}, ""}}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A configuration of the small demo model, open and named.
class ConConfiguracionTest : public ModoTrabajoTest {
protected:
    // Sets up a configuration named mia.cnf: it sets the model and database, builds the working
    // file with Inicializacion(0), marks it saved and clears the window's call record so that only
    // the connection's calls are seen.
    void abreConfiguracion(const char* patron, const char* baseDatos) {
        gFichero = folder.file("mia.cnf");
        gModelo = patron;
        gModeloFichero = patron;
        gBaseDatosModelo = baseDatos;
        ASSERT_TRUE(Inicializacion(0));
        gGuardado = true;
        window.calls.clear();
    }
};

// Connects twice against a configuration of the small model, answering No and then Yes to the save
// question; before the Yes round the relay goes back to emulation and the configuration is
// reopened.
TEST_F(ConConfiguracionTest, ConfigurationOfAnotherModelIsOfferedForSavingThenReplaced) {
    abreConfiguracion("QZ-DEMO-MINI", "DEMOMINI.mdb");
    for (ui::Answer respuesta : {ui::Answer::No, ui::Answer::Yes}) {
        SCOPED_TRACE(respuesta == ui::Answer::Yes ? "Yes" : "No");
        if (respuesta == ui::Answer::Yes) {
            EmulacionRele();
            abreConfiguracion("QZ-DEMO-MINI", "DEMOMINI.mdb");
            ui.messages.clear();
        }
        ui.answers = {respuesta};

        conecta();

        ASSERT_GE(ui.messages.size(), 1u);
        // The question is text 517 with the relay's model, two carriage returns and then text 519,
        // with Yes, No and Cancel.
        EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(517, "QZ-DEMO-FULL01") + "\r\r" + texto(519));
        EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::YesNoCancel);
        EXPECT_EQ(ui.messages.size(), 1u);
        const bool guardado =
            std::find(window.calls.begin(), window.calls.end(), "save") != window.calls.end();
        // Save is called only after Yes; either way the configuration is replaced.
        EXPECT_EQ(guardado, respuesta == ui::Answer::Yes);
        // The new configuration is of the relay's model.
        EXPECT_EQ(gModoTrabajo, kModoConectado);
        EXPECT_EQ(gFichero, gFicheroNuevo);
        EXPECT_EQ(gModelo, kPatronFull);
        EXPECT_FALSE(gGuardado);
        auto trabajo = db::Database::open(gFicheroTrabajo, db::OpenMode::ReadOnly);
        EXPECT_EQ(trabajo->openRecordset("Modelo", db::RecordsetType::Snapshot)->field("Modelo").toText(),
                  kPatronFull);
    }
}

// The open configuration of another model is never lost: a Cancel, a Yes
// whose save fails, or a relay model whose groups do not load stop the
// connection with the configuration open and unchanged.
struct Conserva {
    const char* nombre;
    ui::Answer respuesta;
    bool guardaBien;
    bool sinGrupos;
};

class ConservaConfiguracionTest : public ConConfiguracionTest,
                                  public ::testing::WithParamInterface<Conserva> {};

// The working file's bytes, the group count and a known group of the small model are taken before
// and compared after, to show that nothing was reloaded or rewritten.
TEST_P(ConservaConfiguracionTest, TheConnectionStopsWithTheConfigurationStillOpen) {
    abreConfiguracion("QZ-DEMO-MINI", "DEMOMINI.mdb");
    gGuardado = false;  // unsaved changes
    const std::int16_t grupos = NumGruposCONST;
    std::string trabajo;
    ASSERT_TRUE(files::readFile(gFicheroTrabajo, trabajo));
    // In the last case the relay reports a listed model whose database holds no groups, so loading
    // fails after the No answer.
    if (GetParam().sinGrupos) {
        db::Database::create(gDirModelos + "SINGRUPO.mdb")->execute("CREATE TABLE Otra (Campo INTEGER)");
        agregaALista("QZ-SIN-GRUPOS", "SINGRUPO.mdb");
        relay().setIdentification(relaysim::Relay::identification("QZ-SIN-GRUPOS", "SINGRUPO"));
    }
    window.guardaBien = GetParam().guardaBien;
    ui.answers = {GetParam().respuesta};

    conecta();

    ASSERT_GE(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::YesNoCancel);
    // That case ends with message 520 naming the database; the others show only the question.
    if (GetParam().sinGrupos) {
        EXPECT_EQ(ui.messages.back().text, gDiccionario.Texto(520, "SINGRUPO.MDB"));
    } else {
        EXPECT_EQ(ui.messages.size(), 1u);
    }
    esperaEmulacion();
    EXPECT_EQ(gFichero, folder.file("mia.cnf"));
    EXPECT_EQ(gModelo, "QZ-DEMO-MINI");
    EXPECT_EQ(gBaseDatosModelo, "DEMOMINI.mdb");
    EXPECT_FALSE(gGuardado);
    EXPECT_EQ(NumGruposCONST, grupos);
    EXPECT_TRUE(ExisteGrupo("Salidas PROT"));
    std::string despues;
    ASSERT_TRUE(files::readFile(gFicheroTrabajo, despues));
    EXPECT_EQ(despues, trabajo);
}

INSTANTIATE_TEST_SUITE_P(Casos, ConservaConfiguracionTest,
                         ::testing::Values(Conserva{"Cancel", ui::Answer::Cancel, true, false},
                                           Conserva{"FailedSave", ui::Answer::Yes, false, false},
                                           Conserva{"GroupsThatDoNotLoad", ui::Answer::No, true, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A configuration already of the relay's model gets no question; the same file stays open and
// saved, and the groups cleared here are loaded again to the same count.
TEST_F(ConConfiguracionTest, ConfigurationOfTheSameModelStaysOpenAndItsGroupsAreReloaded) {
    abreConfiguracion(kPatronFull, "DEMOFULL.mdb");
    const std::int16_t grupos = NumGruposCONST;
    GruposCONST.clear();
    NumGruposCONST = 0;

    conecta();

    EXPECT_TRUE(mensajes().empty());
    EXPECT_EQ(gModoTrabajo, kModoConectado);
    EXPECT_EQ(gFichero, folder.file("mia.cnf"));
    EXPECT_TRUE(gGuardado);
    EXPECT_EQ(NumGruposCONST, grupos);
    EXPECT_EQ(window.panelText(common::kPanelModeloRele), kModeloFull);
}

// Going back asks question 588 with Yes and No under the program's title; No leaves the port open
// and presses the button back in.
TEST_F(ModoTrabajoTest, ReturningToEmulationAsksFirstAndNoKeepsTheConnection) {
    conecta();
    ASSERT_EQ(gModoTrabajo, kModoConectado);
    window.setControlChecked("btnReleOnOff", false);  // released by the click
    ui.answers = {ui::Answer::No};

    EmulacionRele();

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, texto(588));
    EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Question);
    EXPECT_EQ(ui.messages[0].title, "QZ_Tarvo32");
    EXPECT_EQ(gModoTrabajo, kModoConectado);
    EXPECT_TRUE(Driver().PuertoAbierto());
    EXPECT_TRUE(window.isChecked("btnReleOnOff"));
    EXPECT_TRUE(window.isChecked("mnuConexionRele"));
}

// Yes closes the port, unchecks the relay controls, disables sending and receiving settings and
// empties the model and database panels, while the configuration stays open.
TEST_F(ModoTrabajoTest, ReturningToEmulationClosesThePortAndKeepsTheConfiguration) {
    conecta();
    ASSERT_EQ(gModoTrabajo, kModoConectado);
    const std::string fichero = gFichero;

    EmulacionRele();  // the scripted answer is Yes

    EXPECT_EQ(gModoTrabajo, kModoEmulacion);
    EXPECT_FALSE(Driver().PuertoAbierto());
    EXPECT_FALSE(window.isChecked("btnReleOnOff"));
    EXPECT_TRUE(window.isChecked("mnuEmulacionRele"));
    EXPECT_FALSE(window.isChecked("mnuConexionRele"));
    for (const char* control :
         {"mnuEnviarAjustes", "mnuRecibirAjustes", "btnEnviarAjustes", "btnRecibirAjustes"})
        EXPECT_FALSE(window.isEnabled(control)) << control;
    EXPECT_EQ(window.panelText(common::kPanelModeloRele), "");
    EXPECT_EQ(window.panelText(common::kPanelBaseDatos), "");
    // The configuration stays open, with its model.
    EXPECT_EQ(gFichero, fichero);
    EXPECT_EQ(gModelo, kPatronFull);
    EXPECT_EQ(gBaseDatosModelo, "DEMOFULL.mdb");

    // The relay can be connected again.
    ui.messages.clear();
    // The same model connects again with no message, since the open configuration matches it.
    conecta();
    EXPECT_TRUE(mensajes().empty());
    EXPECT_EQ(gModoTrabajo, kModoConectado);
}

// With the configuration closed, going back to emulation clears the model names, the database and
// the version; the version is set beforehand so that its clearing shows.
TEST_F(ModoTrabajoTest, ReturningToEmulationWithNoConfigurationForgetsTheModel) {
    conecta();
    ASSERT_EQ(gModoTrabajo, kModoConectado);
    CierraConfiguracion();
    gVersionModelo = "1.0";

    EmulacionRele();

    EXPECT_EQ(gModoTrabajo, kModoEmulacion);
    EXPECT_TRUE(gModelo.empty());
    EXPECT_TRUE(gModeloFichero.empty());
    EXPECT_TRUE(gBaseDatosModelo.empty());
    EXPECT_TRUE(gVersionModelo.empty());
}

// Already in emulation, nothing is asked, and the item the click unchecked is checked again.
TEST_F(ModoTrabajoTest, ReturningToEmulationInEmulationDoesNothing) {
    window.setControlChecked("mnuEmulacionRele", false);  // as a click on the item leaves it
    EmulacionRele();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(window.isChecked("mnuEmulacionRele"));
    EXPECT_EQ(gModoTrabajo, kModoEmulacion);
}

}  // namespace
