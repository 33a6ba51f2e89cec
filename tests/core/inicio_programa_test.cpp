// Start-up and shut-down without a screen: a program folder of our own, the
// scripted UI and the main window kept in memory.
#include "shell/inicio_programa.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <stdexcept>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/main_window.h"
#include "platform/db.h"
#include "platform/ini.h"
#include "support/dictionary.h"
#include "support/program_folder.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramFolder;
using testing_support::ScriptedUi;

// Relay functions that are shown only when at least one serial port was found.
const char* const kFuncionesRele[] = {"mnuModoTrabajo", "pnl_PuertoCom", "btnReleOnOff", "btnEnviarAjustes",
                                      "btnRecibirAjustes"};

// Each test starts from reset globals and dictionary language 0, with the in-memory main window
// installed. TearDown uninstalls it, so no pointer to this fixture's window outlives the test.
class InicioProgramaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobales();
        gDiccionario.Idioma(0);
        common::installMainWindow(&ventana);
    }
    void TearDown() override { common::installMainWindow(nullptr); }

    // Position of a window call, or -1 when it never came.
    long posicion(const std::string& llamada) const {
        // The index in the recorded window calls gives their order; a call that never happened
        // gives -1.
        const auto it = std::find(ventana.calls.begin(), ventana.calls.end(), llamada);
        return it == ventana.calls.end() ? -1 : it - ventana.calls.begin();
    }

    // An options file of a later run, with both folders in place.
    void escribeIni(ProgramFolder& programa, const std::string& idioma) {
        const std::string trabajo = programa.root() + "mywork/";
        const std::string modelos = programa.root() + "mymodels/";
        fs::create_directory(trabajo);
        fs::create_directory(modelos);
        fs::copy_file(programa.bin() + "/modelos.mdb", modelos + "modelos.mdb");
        // Every key of a later run is written. The c_str pointers stay valid because idioma,
        // trabajo and modelos outlive the loop.
        for (auto [seccion, clave, valor] : {std::tuple{"COMMS", "Puerto", "2"},
                                             {"COMMS", "Velocidad", "9600"},
                                             {"COMMS", "Paridad", "2"},
                                             {"COMMS", "LongitudPalabra", "7"},
                                             {"COMMS", "BitsStop", "2"},
                                             {"IDIOMA", "Idioma", idioma.c_str()},
                                             {"DIRS", "Trabajo", trabajo.c_str()},
                                             {"DIRS", "Modelos", modelos.c_str()}})
            ini::writeString(programa.ini(), seccion, clave, valor);
    }

    // Records the messages the code shows and supplies the answers queued in ui.answers.
    ScriptedUi ui;
    common::MemoryMainWindow ventana;
};

// First run with ports 3 and 5 available: defaults go into the options file, the port is the first
// one found, the work folder goes under the program folder and the models folder under the root.
TEST_F(InicioProgramaTest, FirstRunWritesTheIniMakesTheFoldersAndShowsTheOptions) {
    ProgramFolder programa;
    shell::Startup inicio(programa.places({3, 5}));
    ASSERT_TRUE(inicio.run());

    EXPECT_EQ(PuertosDisponibles, (std::vector<std::uint8_t>{3, 5}));
    EXPECT_EQ(NumPuertos, 2);
    // 16 probes are counted even though only two ports open.
    EXPECT_EQ(programa.probes, 16);
    EXPECT_EQ(ini::readString(programa.ini(), "COMMS", "Puerto", ""), "3");
    EXPECT_EQ(ini::readString(programa.ini(), "COMMS", "Velocidad", ""), "19200");
    EXPECT_EQ(ini::readString(programa.ini(), "IDIOMA", "Idioma", ""), "0");
    EXPECT_EQ(ini::readString(programa.ini(), "DIRS", "Trabajo", ""), programa.bin() + "/work/");
    EXPECT_EQ(ini::readString(programa.ini(), "DIRS", "Modelos", ""), programa.root() + "models/");

    // The options dialog comes before the window is laid out and shown.
    ASSERT_GE(posicion("first-run options"), 0);
    // The ASSERT_GE above is needed: a missing call gives -1, which would pass this comparison.
    EXPECT_LT(posicion("first-run options"), posicion("cover"));

    // Both folders were missing and made, then the models list copied in.
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[0].text,
              "The folder " + programa.bin() + "/work/ does not exist.\n\nIt will be created now.");
    EXPECT_EQ(ui.messages[1].text,
              "The folder " + programa.root() + "models/ does not exist.\n\nIt will be created now.");
    EXPECT_EQ(ui.messages[2].text, "The file " + programa.root() + "models/modelos.mdb does not exist.\n\n" +
                                       "A copy will be placed there now.");
    for (const auto& mensaje : ui.messages) {
        EXPECT_EQ(mensaje.icon, ui::Icon::Information);
        EXPECT_EQ(mensaje.title, "QZ_TARVO32");
    }
    EXPECT_TRUE(fs::is_directory(programa.bin() + "/work"));
    EXPECT_TRUE(fs::is_regular_file(programa.root() + "models/modelos.mdb"));
    EXPECT_EQ(gFicheroModelos, programa.root() + "models/modelos.mdb");

    // Panel 5 joins port, speed, word length, parity letter and stop bits with ";", ending with a
    // space.
    EXPECT_EQ(ventana.panelText(5), "COM3;19200;8;N;1 ");
    EXPECT_EQ(ventana.panelText(4), "No file");
    EXPECT_EQ(ventana.panelText(1), "Ready");
    EXPECT_EQ(ventana.caption, "QZ_Tarvo32 v1.0.6");
    EXPECT_EQ(ventana.widthTwips, 9600);
    EXPECT_EQ(ventana.heightTwips, 7200);
    EXPECT_EQ(ventana.active, "portada");
    // The cover is shown before the window is centred, and centred before the main texts are
    // loaded.
    EXPECT_LT(posicion("cover"), posicion("centre"));
    EXPECT_LT(posicion("centre"), posicion("texts MADRE"));
    for (const char* control : kFuncionesRele) EXPECT_TRUE(ventana.isVisible(control)) << control;
    EXPECT_TRUE(ventana.isEnabled("mnuContenido"));
    EXPECT_TRUE(ventana.isEnabled("btnAyuda"));
    EXPECT_EQ(gFicheroAyuda, programa.bin() + "/qz_tarvo32.chm");

    EXPECT_EQ(gCampoGrupoSenyales, "GrupoSenyales");
    // The work, new-file and report files all live in the private temporary folder.
    EXPECT_EQ(gFicheroTrabajo, programa.tmp() + "cnf00000.tmp");
    EXPECT_EQ(gFicheroNuevo, programa.tmp() + "default.cnf");
    EXPECT_EQ(gFicheroInforme, programa.tmp() + "cnf00003.tmp");
    EXPECT_TRUE(gFichero.empty());
    EXPECT_EQ(gModoTrabajo, kModoEmulacion);
    EXPECT_EQ(gNumeroRele, -1);
    EXPECT_TRUE(gGuardado);
    EXPECT_FALSE(gDepuracion);
}

// A later run in language 1 reads the options file without rewriting it byte for byte, shows no
// first-run dialog, takes both folders from the file, and writes the panels in that language.
TEST_F(InicioProgramaTest, LaterRunReadsTheIniInItsLanguageAndLeavesItAlone) {
    ProgramFolder programa;
    escribeIni(programa, "1");
    const std::string antes = testing_support::readText(programa.ini());

    shell::Startup inicio(programa.places({2}));
    ASSERT_TRUE(inicio.run());

    EXPECT_EQ(testing_support::readText(programa.ini()), antes);
    EXPECT_EQ(posicion("first-run options"), -1);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(gDirTrabajo, programa.root() + "mywork/");
    EXPECT_EQ(gDirModelos, programa.root() + "mymodels/");
    EXPECT_EQ(gIdioma, 1);
    EXPECT_EQ(ventana.panelText(5), "COM2;9600;7;P;2 ");  // "Par": even parity in Spanish
    EXPECT_EQ(ventana.panelText(4), "Sin fichero");
    EXPECT_EQ(ventana.panelText(1), "Preparado");
    // Help exists in the first language only.
    EXPECT_FALSE(ventana.isEnabled("mnuContenido"));
    EXPECT_FALSE(ventana.isEnabled("btnAyuda"));
    EXPECT_TRUE(gFicheroAyuda.empty());
}

// Without the program database the run ends with one critical message, before any port probe,
// options file or window call.
TEST_F(InicioProgramaTest, MissingProgramDatabaseEndsBeforeProbingOrWritingAnything) {
    ProgramFolder programa(false);
    shell::Startup inicio(programa.places({1}));
    EXPECT_FALSE(inicio.run());

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The required file " + programa.bin() +
                                       "/qz_tarvo32.dat doesn't exist.\n\nPlease do reinstall the software.");
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
    EXPECT_EQ(ui.messages[0].title, "QZ_TARVO32");
    EXPECT_EQ(programa.probes, 0);
    EXPECT_FALSE(fs::exists(programa.ini()));
    EXPECT_TRUE(ventana.calls.empty());
}

TEST_F(InicioProgramaTest, DamagedProgramDatabaseIsReportedAndEndsTheRun) {
    ProgramFolder programa(false);
    testing_support::writeText(programa.bin() + "/qz_tarvo32.dat", "not a database");
    shell::Startup inicio(programa.places({1}));
    EXPECT_FALSE(inicio.run());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
    EXPECT_NE(ui.messages[0].text.find("Please do reinstall the software."), std::string::npos);
    // The message must begin with the path and the reason, and still end with the reinstall
    // advice.
    EXPECT_EQ(ui.messages[0].text.rfind("The required file " + programa.bin() + "/qz_tarvo32.dat cannot be used: "
                                        "the file is not a database.", 0), 0u) << ui.messages[0].text;
    EXPECT_EQ(programa.probes, 0);
}

TEST_F(InicioProgramaTest, ProgramDatabaseWithoutATableItReadsIsNamedWithTheTable) {
    ProgramFolder programa;
    // Dropping a table the start-up reads makes the message name that table.
    db::Database::open(programa.bin() + "/qz_tarvo32.dat")->execute("DROP TABLE \"CONST-Menu\"");
    shell::Startup inicio(programa.places({1}));
    EXPECT_FALSE(inicio.run());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("qz_tarvo32.dat cannot be used: the table CONST-Menu is missing."),
              std::string::npos) << ui.messages[0].text;
}

TEST_F(InicioProgramaTest, SignalGroupFieldIsNamedAsTheProgramDatabaseNamesIt) {
    ProgramFolder programa;
    // After the column is renamed, gCampoGrupoSenyales must take the new name, so the field is
    // read from the database, not fixed.
    db::Database::open(programa.bin() + "/qz_tarvo32.dat")
        ->execute("ALTER TABLE \"BitMando CTRL\" RENAME COLUMN GrupoSenyales TO Grupo");
    shell::Startup inicio(programa.places({1}));
    ASSERT_TRUE(inicio.run());
    EXPECT_EQ(gCampoGrupoSenyales, "Grupo");
}

// With no ports found, the relay functions are hidden and port 1 is stored in the options file.
TEST_F(InicioProgramaTest, NoSerialPortHidesTheRelayFunctionsAndStoresPortOne) {
    ProgramFolder programa;
    shell::Startup inicio(programa.places({}));
    ASSERT_TRUE(inicio.run());

    EXPECT_EQ(NumPuertos, 0);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(600, "\n\n"));
    // Checks that the separator passed to text 600 really appears, so the message uses its
    // placeholder.
    EXPECT_NE(ui.messages[0].text.find("\n\n"), std::string::npos);
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
    EXPECT_EQ(ui.messages[0].title, "QZ_TARVO32");
    for (const char* control : kFuncionesRele) EXPECT_FALSE(ventana.isVisible(control)) << control;
    EXPECT_EQ(ini::readString(programa.ini(), "COMMS", "Puerto", ""), "1");
}

TEST_F(InicioProgramaTest, DebugMarkerFileSwitchesDebugModeAndMarksTheCaption) {
    ProgramFolder programa;
    // An empty marker file in the program folder is enough to switch debug mode on.
    testing_support::writeText(programa.bin() + "/DEBUG.RWT", "");
    shell::Startup inicio(programa.places({1}));
    ASSERT_TRUE(inicio.run());
    EXPECT_TRUE(gDepuracion);
    EXPECT_EQ(ventana.caption, "QZ_Tarvo32 v1.0.6 {DEBUG}");
}

// A lock held by a first instance makes the run refuse without probing or writing. The unload that
// follows must not delete the first instance's working file.
TEST_F(InicioProgramaTest, SecondInstanceIsRefusedAndDeletesNothing) {
    ProgramFolder programa;
    shell::InstanceLock primera(programa.tmp());
    ASSERT_TRUE(primera.held());
    testing_support::writeText(programa.tmp() + "cnf00000.tmp", "first instance's work");

    shell::Startup inicio(programa.places({1}));
    EXPECT_FALSE(inicio.run());
    DescargaPrograma();

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Previous instance is already running");
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Information);
    EXPECT_EQ(ui.messages[0].title, "QZ_Tarvo32");
    EXPECT_EQ(programa.probes, 0);
    EXPECT_FALSE(fs::exists(programa.ini()));
    EXPECT_TRUE(fs::exists(programa.tmp() + "cnf00000.tmp"));
}

// What a killed run left in the private folder goes before anything uses it;
// other files there are not ours to delete.
TEST_F(InicioProgramaTest, StartRemovesWhatAKilledRunLeftInThePrivateFolder) {
    ProgramFolder programa;
    escribeIni(programa, "0");
    const std::vector<std::string> restos = {"cnf00000.tmp", "cnf00000.tmp-journal", "cnf00000.sav",
                                             "cnf00001.tmp", "cnf00002.tmp-journal", "cnf00003.tmp",
                                             ".qz_tmp-" + std::to_string(::getpid()) + "-7"};
    for (const std::string& resto : restos) testing_support::writeText(programa.tmp() + resto, "left over");
    testing_support::writeText(programa.tmp() + "notas.txt", "not ours");

    shell::Startup inicio(programa.places({1}));
    ASSERT_TRUE(inicio.run());
    // Every leftover pattern is removed, while an unrelated file in the same folder stays.
    for (const std::string& resto : restos) EXPECT_FALSE(fs::exists(programa.tmp() + resto)) << resto;
    EXPECT_TRUE(fs::exists(programa.tmp() + "notas.txt"));
}

// The program database and the models list are checked like a configuration.
TEST_F(InicioProgramaTest, DamagedModelsListIsNamedAtStart) {
    ProgramFolder programa;
    escribeIni(programa, "0");
    const std::string lista = programa.root() + "mymodels/modelos.mdb";
    // Renaming a column the models list needs still lets the run start, with one critical message:
    // text 3350 with text 3357 nested inside it.
    db::Database::open(lista)->execute("ALTER TABLE Modelos RENAME COLUMN BaseDatos TO Otra");
    shell::Startup inicio(programa.places({1}));
    ASSERT_TRUE(inicio.run());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3350, lista, gDiccionario.Texto(3357, "BaseDatos", "Modelos")));
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
}

TEST_F(InicioProgramaTest, LockIsReleasedWithTheInstance) {
    ProgramFolder programa;
    { shell::InstanceLock primera(programa.tmp()); }
    shell::InstanceLock segunda(programa.tmp());
    EXPECT_TRUE(segunda.held());
}

TEST_F(InicioProgramaTest, RealProbeOpensAPortLinkedFromThePortsFolder) {
    ProgramFolder programa;
    gDirPrograma = programa.bin();
    // A pseudo-terminal stands in for a serial device; grantpt and unlockpt are needed before its
    // slave side can be opened.
    const int maestro = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(maestro, 0);
    ASSERT_EQ(::grantpt(maestro), 0);
    ASSERT_EQ(::unlockpt(maestro), 0);
    fs::create_directory(programa.bin() + "/ports");
    // COM3 points at the pseudo-terminal's slave path and COM4 at a path that does not exist.
    fs::create_symlink(::ptsname(maestro), programa.bin() + "/ports/COM3");
    fs::create_symlink(programa.root() + "gone", programa.bin() + "/ports/COM4");

    EXPECT_TRUE(shell::PuertoSerieSeAbre(3));
    EXPECT_TRUE(shell::PuertoSerieSeAbre(3));  // closed again after the probe
    EXPECT_FALSE(shell::PuertoSerieSeAbre(4));
    ::close(maestro);
}

TEST_F(InicioProgramaTest, UnexpectedFailureIsReportedAndEndsCleanly) {
    ProgramFolder programa;
    shell::StartupPlaces lugares = programa.places({});
    // A probe that throws must end the run with the exception text followed by "(0)" in a critical
    // message.
    lugares.portOpens = [](int) -> bool { throw std::runtime_error("port probe failed"); };
    shell::Startup inicio(lugares);
    EXPECT_FALSE(inicio.run());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "port probe failed (0)");
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
}

TEST_F(InicioProgramaTest, FolderThatCannotBeMadeStopsTheCheckButNotTheStart) {
    ProgramFolder programa;
    escribeIni(programa, "0");
    // The parent of this folder does not exist, so it cannot be made. The start still finishes,
    // with no models file set and panel 1 ready.
    ini::writeString(programa.ini(), "DIRS", "Modelos", programa.root() + "missing/parent/");
    shell::Startup inicio(programa.places({1}));
    ASSERT_TRUE(inicio.run());
    // The folder's message, then which folder could not be made and why.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[0].text.find(programa.root() + "missing/parent/"), std::string::npos);
    EXPECT_EQ(ui.messages[1].text,
              gDiccionario.Texto(3361, programa.root() + "missing/parent/", std::strerror(ENOENT)));
    EXPECT_TRUE(gFicheroModelos.empty());
    EXPECT_EQ(ventana.panelText(1), "Ready");
}

// A serial option out of range is said once, in words; the other options
// keep the file's values, and the file stays as it was.
TEST_F(InicioProgramaTest, OutOfRangeSerialOptionIsReportedAndTheOthersKept) {
    ProgramFolder programa;
    escribeIni(programa, "0");
    // Both values are invalid: the speed cannot be represented and the parity is beyond the codes
    // used.
    ini::writeString(programa.ini(), "COMMS", "Velocidad", "99999999999");
    ini::writeString(programa.ini(), "COMMS", "Paridad", "7");
    const std::string antes = testing_support::readText(programa.ini());
    shell::Startup inicio(programa.places({1}));
    ASSERT_TRUE(inicio.run());
    ASSERT_EQ(ui.messages.size(), 1u);
    // Both problems go into one message, one 3359 text per line, each with its key, the rejected
    // value and the value used instead.
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3359, "Velocidad", "99999999999", 9600) + "\n" +
                                       gDiccionario.Texto(3359, "Paridad", "7", 0));
    EXPECT_EQ(gConfigPuerto.Puerto, 2);
    EXPECT_EQ(gConfigPuerto.Velocidad, 9600);
    EXPECT_EQ(gConfigPuerto.Paridad, 0);
    EXPECT_EQ(gConfigPuerto.LongitudPalabra, 7);  // after the bad ones in the file, still read
    EXPECT_EQ(gConfigPuerto.BitsStop, 2);
    EXPECT_EQ(testing_support::readText(programa.ini()), antes);
}

// Folder options: relative ones from the program folder, one "/" at the
// end, and values of another system refused with a message.
struct CasoCarpeta {
    const char* nombre;
    const char* valor;     // DIRS/Trabajo; "<root>" stands for the test's folder
    const char* esperado;  // gDirTrabajo; "<bin>" the program folder, "<root>" as above
    bool aviso;
};

class CarpetaIniTest : public InicioProgramaTest, public ::testing::WithParamInterface<CasoCarpeta> {};

// Only the first occurrence of each marker is replaced, "<root>" before "<bin>", so
// "<bin>/relativa/" becomes the program folder followed by "/relativa/".
std::string Sustituye(std::string texto, const ProgramFolder& programa) {
    for (auto [marca, valor] : {std::pair<std::string, std::string>{"<root>", programa.root()},
                                {"<bin>", programa.bin()}})
        if (auto at = texto.find(marca); at != std::string::npos) texto.replace(at, marca.size(), valor);
    return texto;
}

TEST_P(CarpetaIniTest, IsTakenAsAFolderOfThisSystem) {
    ProgramFolder programa;
    escribeIni(programa, "0");
    const std::string valor = Sustituye(GetParam().valor, programa);
    ini::writeString(programa.ini(), "DIRS", "Trabajo", valor);
    shell::Startup inicio(programa.places({1}));
    ASSERT_TRUE(inicio.run());
    EXPECT_EQ(gDirTrabajo, Sustituye(GetParam().esperado, programa));
    const std::string aviso = gDiccionario.Texto(3359, "Trabajo", valor, programa.bin() + "/work/");
    // any_of is used because folder-creation messages may appear alongside the warning.
    const bool avisado = std::any_of(ui.messages.begin(), ui.messages.end(),
                                     [&](const auto& m) { return m.text == aviso; });
    EXPECT_EQ(avisado, GetParam().aviso) << ::testing::PrintToString(ui.messages.size());
    EXPECT_TRUE(fs::is_directory(gDirTrabajo));
}

// Relative values are resolved from the program folder and final slashes are normalised to one.
// Drive letters and backslashes are refused and fall back to the program folder's "work/" with a
// warning.
INSTANTIATE_TEST_SUITE_P(
    Opciones, CarpetaIniTest,
    ::testing::Values(CasoCarpeta{"Relative", "relativa", "<bin>/relativa/", false},
                      CasoCarpeta{"SeveralFinalSlashes", "<root>mywork//", "<root>mywork/", false},
                      CasoCarpeta{"WithoutFinalSlash", "<root>mywork", "<root>mywork/", false},
                      CasoCarpeta{"DriveLetter", "C:\\QZ\\work\\", "<bin>/work/", true},
                      CasoCarpeta{"Backslashes", "<root>mywork\\sub", "<bin>/work/", true}),
    [](const ::testing::TestParamInfo<CasoCarpeta>& info) { return std::string(info.param.nombre); });

// Without its private folder the program cannot tell instances apart: it
// says why and ends, before it writes anything anywhere.
TEST_F(InicioProgramaTest, WithoutAPrivateTemporaryFolderItSaysWhyAndEnds) {
    ProgramFolder programa;
    const char* antes = std::getenv("TMPDIR");
    const std::string guardado = antes != nullptr ? antes : "";
    ::setenv("TMPDIR", (programa.root() + "no/such/folder").c_str(), 1);
    shell::StartupPlaces lugares = programa.places({1});
    lugares.temporaryFolder.clear();
    bool arrancado = true;
    {
        shell::Startup inicio(lugares);
        arrancado = inicio.run();
    }
    // Restores or removes TMPDIR so later tests see the original environment.
    if (antes != nullptr)
        ::setenv("TMPDIR", guardado.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_FALSE(arrancado);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find(programa.root() + "no/such/folder"), std::string::npos);
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
    EXPECT_EQ(programa.probes, 0);
    EXPECT_FALSE(fs::exists(programa.ini()));
    // Checks that no working file was made in the current directory as a fallback.
    EXPECT_FALSE(fs::exists("cnf00000.tmp"));
}

struct PanelCase {
    ParametrosPuerto puerto;
    std::string texto;
};

// Lets gtest print a failing case as its expected text instead of raw bytes.
void PrintTo(const PanelCase& c, std::ostream* out) {
    *out << '"' << c.texto << '"';
}

class PanelPuertoTest : public ::testing::TestWithParam<PanelCase> {
protected:
    void SetUp() override {
        ResetGlobales();
        ASSERT_TRUE(testing_support::loadDictionary(0));
    }
    ScriptedUi ui;
};

TEST_P(PanelPuertoTest, ShowsTheSerialSettings) {
    EXPECT_EQ(shell::TextoPuertoSerie(GetParam().puerto), GetParam().texto);
    EXPECT_TRUE(ui.messages.empty());
}

// Parity codes 0 to 4 give N, O, E, M and S. Stop codes 0, 1 and 2 give "1 ", "1,5 " and "2 ",
// while code 3 adds no stop text at all.
INSTANTIATE_TEST_SUITE_P(StopBitsAndParity, PanelPuertoTest,
                         ::testing::Values(PanelCase{{2, 19200, 0, 8, 0}, "COM2;19200;8;N;1 "},
                                           PanelCase{{1, 9600, 1, 7, 1}, "COM1;9600;7;O;1,5 "},
                                           PanelCase{{16, 115200, 2, 8, 2}, "COM16;115200;8;E;2 "},
                                           PanelCase{{3, 4800, 3, 6, 3}, "COM3;4800;6;M"},
                                           PanelCase{{4, 1200, 4, 5, 0}, "COM4;1200;5;S;1 "}));

// Shut-down: a configuration with unsaved changes and the three answers.
class ApagadoTest : public InicioProgramaTest {
protected:
    // An unsaved configuration whose path has a space and a non-ASCII letter, plus five work files
    // in a temporary folder, so each answer's effect on them can be checked.
    void SetUp() override {
        InicioProgramaTest::SetUp();
        ASSERT_TRUE(testing_support::loadDictionary());
        InicializaRutas(temporal.path());
        gFichero = "/home/user/Subestación Norte.cnf";
        gGuardado = false;
        for (const char* nombre :
             {"cnf00000.tmp", "cnf00000.lck", "cnf00001.tmp", "cnf00002.tmp", "cnf00003.tmp"})
            testing_support::writeText(temporal.file(nombre), "x");
    }

    // True only when every named file still exists.
    bool quedan(std::initializer_list<const char*> nombres) const {
        return std::all_of(nombres.begin(), nombres.end(),
                           [this](const char* nombre) { return fs::exists(temporal.file(nombre)); });
    }
    // True only when none of the named files exists.
    bool ninguno(std::initializer_list<const char*> nombres) const {
        return std::none_of(nombres.begin(), nombres.end(),
                            [this](const char* nombre) { return fs::exists(temporal.file(nombre)); });
    }

    testing_support::TempFolder temporal;
};

// The path as it is on disk: upper-cased it would name another file.
TEST_F(ApagadoTest, ExitAsksYesNoCancelAboutTheFileAsItIsOnDisk) {
    ui.answers = {ui::Answer::Cancel};
    EXPECT_FALSE(SalirPrograma());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(
        ui.messages[0].text,
        "The configuration /home/user/Subestación Norte.cnf has unsaved changes. Do you want to save them?");
    EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(ui.messages[0].title, "QZ_Tarvo32");
    // Cancel: the program keeps running with its work.
    EXPECT_TRUE(quedan({"cnf00000.tmp", "cnf00000.lck", "cnf00001.tmp", "cnf00002.tmp"}));
    EXPECT_FALSE(gGuardado);
    EXPECT_TRUE(ventana.calls.empty());
    EXPECT_EQ(ui.lastPointer(), ui::Pointer::Default);
}

// No returns true and deletes the working files except the report's. The unload afterwards adds no
// second question.
TEST_F(ApagadoTest, ExitWithNoDeletesTheTemporaryFilesAndTheUnloadDoesNotAskAgain) {
    ui.answers = {ui::Answer::No};
    EXPECT_TRUE(SalirPrograma());
    DescargaPrograma();
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ventana.calls.empty());  // not saved
    EXPECT_TRUE(ninguno({"cnf00000.tmp", "cnf00000.lck", "cnf00001.tmp", "cnf00002.tmp"}));
    EXPECT_TRUE(quedan({"cnf00003.tmp"}));  // the report's work file stays
}

// Yes calls the window's save. Because that save leaves gGuardado false, exit returns false and
// the work files stay.
TEST_F(ApagadoTest, ExitWithYesWhoseSaveFailsKeepsTheProgramAndItsWork) {
    ui.answers = {ui::Answer::Yes};
    // The memory window's save saves nothing, as a failed save.
    EXPECT_FALSE(SalirPrograma());
    EXPECT_EQ(ventana.calls, std::vector<std::string>{"save"});
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_FALSE(gGuardado);
    EXPECT_TRUE(quedan({"cnf00000.tmp", "cnf00001.tmp", "cnf00002.tmp"}));
    EXPECT_EQ(ui.lastPointer(), ui::Pointer::Default);
}

// Closing the window after a failed save is refused. A later No lets it close, and the unload does
// not ask again, so only two questions are shown.
TEST_F(ApagadoTest, ClosingTheWindowWithYesWhoseSaveFailsIsRefused) {
    ui.answers = {ui::Answer::Yes};
    EXPECT_FALSE(GuardaAlCerrar());
    EXPECT_EQ(ventana.calls, std::vector<std::string>{"save"});
    EXPECT_TRUE(quedan({"cnf00000.tmp", "cnf00001.tmp", "cnf00002.tmp"}));
    // No: closing goes on, and the unload does not ask a second time.
    ui.answers = {ui::Answer::No};
    EXPECT_TRUE(GuardaAlCerrar());
    DescargaPrograma();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].buttons, ui::Buttons::YesNo);
    EXPECT_TRUE(ninguno({"cnf00000.tmp", "cnf00001.tmp", "cnf00002.tmp"}));
}

// The unload alone asks Yes/No only. After Yes and the save call, the working files are deleted.
TEST_F(ApagadoTest, ClosingTheWindowOffersOnlyYesAndNo) {
    ui.answers = {ui::Answer::Yes};
    DescargaPrograma();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(ventana.calls, std::vector<std::string>{"save"});
    EXPECT_TRUE(ninguno({"cnf00000.tmp", "cnf00000.lck", "cnf00001.tmp", "cnf00002.tmp"}));
    EXPECT_EQ(ui.lastPointer(), ui::Pointer::Default);
}

// With nothing unsaved, exit asks nothing and still deletes the working files.
TEST_F(ApagadoTest, NothingIsAskedWhenEverythingIsSaved) {
    gGuardado = true;
    EXPECT_TRUE(SalirPrograma());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ninguno({"cnf00000.tmp", "cnf00001.tmp", "cnf00002.tmp"}));
}

}  // namespace
