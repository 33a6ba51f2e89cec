// New, open, save and save as of configuration files: the choices, their
// checks and messages, the unsaved-changes question, and saves that fail
// without losing anything.
#include "shell/ficheros.h"

#include <gtest/gtest.h>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "common/file_checks.h"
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

// Each test gets a copy of the models list, a work folder, temporary files in its own folder and a
// model choice answered from eleccion. The helpers build new and saved configurations through the
// same File menu functions the user reaches.
class FicherosTest : public ConfigdbTest {
protected:
    void SetUp() override {
        ConfigdbTest::SetUp();
        // The list is copied into the models folder, so cases that edit it, such as
        // ListEntryWithoutDatabase, leave the program's copy untouched.
        gFicheroModelos = gDirModelos + "modelos.mdb";
        fs::copy_file(testing_support::programDir() + "modelos.mdb", gFicheroModelos);
        // The save dialogs start in this folder; some tests remove it to make saves fail.
        gDirTrabajo = folder.path() + "work/";
        fs::create_directory(gDirTrabajo);
        gDirTemporal = folder.path();
        // An unsaved new configuration carries this name in gFichero and in panel 4.
        gFicheroNuevo = folder.file("default.cnf");
        // The model choice answers with the entry the test puts in eleccion,
        // as the dialog shows it; empty cancels.
        InstalaSeleccionModelo([this] {
            // Counting the choices lets tests check that the dialog was skipped, as when the
            // unsaved-changes question is cancelled or a relay is connected.
            ++elecciones;
            if (eleccion.empty())
                RechazaModelo();
            else
                AceptaModelo(eleccion);
        });
    }
    void TearDown() override {
        // The hook's lambda captures this, so it is removed before the fixture goes away.
        InstalaSeleccionModelo(nullptr);
        ConfigdbTest::TearDown();
    }

    // A new configuration of the model, built through the File menu.
    void nueva(const DemoModel& model) {
        std::string visible = model.modelo;
        // The choice answers with the model in the form the dialog lists, not the stored form.
        eleccion = ModeloVisible(visible);
        NuevaConfiguracion();
        ASSERT_EQ(gFichero, gFicheroNuevo) << ::testing::PrintToString(messageTexts());
        // Later checks count only the test's own messages.
        ui.messages.clear();
    }
    // A configuration file of the model in the work folder, saved from a new one.
    std::string guardada(const DemoModel& model, const std::string& name) {
        nueva(model);
        const std::string path = gDirTrabajo + name;
        // The save dialog answers with path; GuardaConfiguracion asks for it because the
        // configuration is still unnamed.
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
    // gModelo keeps the stored form that is written to the Modelo table, while gModeloFichero and
    // panel 2 keep the listed form.
    EXPECT_EQ(gModelo, "QZ-DEMO-FULL??");
    EXPECT_EQ(gModeloFichero, "QZ-DEMO-FULL**");  // left in display form
    EXPECT_EQ(gBaseDatosModelo, "DEMOFULL.mdb");
    EXPECT_FALSE(gGuardado);
    EXPECT_EQ(column(gFicheroTrabajo, "Modelo", "Modelo"), std::vector<std::string>{"QZ-DEMO-FULL??"});
    EXPECT_EQ(window.panelText(2), "QZ-DEMO-FULL**");
    EXPECT_EQ(window.panelText(3), "DEMOFULL.mdb");
    EXPECT_EQ(window.panelText(4), "default.cnf");
    EXPECT_EQ(window.panelText(1), text(70));
    // The commands that need an open configuration are enabled, and the window is enabled again
    // once the work ends.
    for (const char* control :
         {"mnuGuardar", "btnGuardar", "mnuGuardarComo", "mnuInformacion", "mnuCrearInforme"})
        EXPECT_TRUE(window.isEnabled(control)) << control;
    EXPECT_TRUE(window.windowEnabled);
    // panelHistory[1] keeps every text panel 1 showed, so the progress texts 71 and 72 with "..."
    // are found even though panel 1 is back to text(70).
    const auto& status = window.panelHistory[1];
    EXPECT_NE(std::find(status.begin(), status.end(), text(71) + "..."), status.end());
    EXPECT_NE(std::find(status.begin(), status.end(), text(72) + "..."), status.end());
}

TEST_F(FicherosTest, CancelledModelChoiceChangesNothing) {
    eleccion.clear();
    NuevaConfiguracion();
    EXPECT_EQ(elecciones, 1);
    // Cancelling leaves no configuration, no working copy and no message.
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
    // Exactly one dialog, the save one: title text(3), starting in the work folder, the *.cnf
    // filter, and a name that need not exist yet.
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
    // The saved file is stamped with today's date, and no file with the .sav name is left next to
    // the working copy afterwards.
    EXPECT_EQ(column(path, "Varios", "UltimaModificacion"), std::vector<std::string>{FechaHoy()});
    EXPECT_FALSE(fs::exists(QuitaExtension(gFicheroTrabajo) + ".sav"));

    // Named now: the next save writes there without asking.
    exec(gFicheroTrabajo, "UPDATE Varios SET Linea = 'L2'");
    // exec changes the file behind the program's back, so the unsaved flag is set by hand; the
    // same pattern recurs below.
    gGuardado = false;
    ASSERT_TRUE(GuardaConfiguracion());
    // Still one dialog: a named configuration is saved where it is, without asking.
    EXPECT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(column(path, "Varios", "Linea"), std::vector<std::string>{"L2"});
}

TEST_F(FicherosTest, SavingOverAnExistingFileAsksAndNoWritesNothing) {
    nueva(kDemoMini);
    const std::string path = gDirTrabajo + "ocupado.cnf";
    testing_support::writeText(path, "someone else's");
    ui.files = {path};
    // The question about replacing path is answered No: the call returns false, the other file is
    // untouched, and the configuration stays unnamed and unsaved.
    ui.answers = {ui::Answer::No};
    EXPECT_FALSE(GuardaConfiguracion());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(500, path));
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
    // Save As always asks, with title text(4). The copy has the working copy's bytes, yet the
    // configuration keeps its name and stays unsaved.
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
    // Two saves and one open make three dialogs; the last has title text(567) and requires an
    // existing file.
    ASSERT_EQ(ui.fileRequests.size(), 3u);
    EXPECT_EQ(ui.fileRequests.back().title, text(567));
    EXPECT_TRUE(ui.fileRequests.back().mustExist);
    // The model comes from the opened file, not from the last new configuration, and the opened
    // file counts as saved.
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
    // Also the suffix of each test's name.
    const char* name;
    // Makes the file to open in the folder (and may change the models list);
    // the path.
    std::function<std::string(const std::string& carpeta)> make;
    // The text number that the second message must start with.
    std::int16_t message;
};

class OpenFailure : public FicherosTest, public ::testing::WithParamInterface<OpenFailureCase> {};

// The message most cases expect; only for this one does the test also check that the path appears.
constexpr std::int16_t kFicheroInservible = 3350;

// What a path is on disk: its kind, and its bytes when it is a file.
struct FileState {
    fs::file_type type;
    std::string bytes;
    bool operator==(const FileState&) const = default;
};

FileState StateOf(const std::string& path) {
    std::error_code error;
    // symlink_status does not follow links, so a loop is seen as a link; this overload does not
    // throw, and a missing path has the kind not_found.
    const fs::file_type type = fs::symlink_status(path, error).type();
    // Only regular files are read; a folder, a link or a missing path is compared by its kind
    // alone.
    return {type, type == fs::file_type::regular ? readText(path) : ""};
}

// A saved configuration copied to name, then changed by hand.
std::string Copied(const std::string& carpeta, const char* name) {
    // The copy starts from the working copy that guardada has just saved, so the damage made
    // afterwards is the only thing wrong with it.
    const std::string path = carpeta + name;
    fs::copy_file(gFicheroTrabajo, path);
    return path;
}

// The bytes of path from offset on, overwritten.
void Overwrite(const std::string& path, std::size_t offset, const std::string& bytes) {
    std::string data = readText(path);
    // Replaces bytes.size() bytes at offset, which keeps the length when they fit inside the file.
    data.replace(offset, bytes.size(), bytes);
    testing_support::writeText(path, data);
}

// The first byte of the page where table's rows start.
std::size_t RootPageOffset(const std::string& path, const std::string& table) {
    auto bd = db::Database::open(path, db::OpenMode::ReadOnly);
    auto filas = bd->openRecordset("SELECT rootpage FROM sqlite_master WHERE name = '" + table + "'",
                                   db::RecordsetType::Snapshot);
    const long long page = filas->field(0).toInt();
    const std::string header = readText(path);
    // sqlite_master gives the table's root page number, and bytes 16 and 17 of the file header
    // give the page size, big-endian. Pages count from 1, so with a page size of 4096, root page 3
    // starts at byte 8192.
    const std::size_t size = (static_cast<unsigned char>(header[16]) << 8) | static_cast<unsigned char>(header[17]);
    return static_cast<std::size_t>(page - 1) * size;
}

// For each case, a configuration is open with an unsaved change, the user answers No to saving it,
// and the bad file is opened. The failure must be reported, and nothing of the open configuration
// may change.
TEST_P(OpenFailure, IsReportedAndLosesNothing) {
    const std::string open = guardada(kDemoFull, "abierta.cnf");
    exec(gFicheroTrabajo, "UPDATE Varios SET Linea = 'sin guardar'");
    gGuardado = false;
    const std::string working = readText(gFicheroTrabajo);
    const std::string path = GetParam().make(folder.path());
    // An empty path from make means the case cannot be built here, so the test is skipped.
    if (path.empty()) GTEST_SKIP() << "root reads any file";
    const FileState before = StateOf(path);
    ui.answers = {ui::Answer::No};  // do not save the open one first
    ui.files = {path};
    AbreConfiguracion();

    // The first message is the unsaved-changes question and the second is the failure.
    ASSERT_EQ(ui.messages.size(), 2u) << ::testing::PrintToString(messageTexts());
    const std::string plantilla = text(GetParam().message);
    // Templates mark their inserts with '#', so the message must start with the template's text up
    // to its first insert.
    EXPECT_EQ(ui.messages[1].text.rfind(plantilla.substr(0, plantilla.find('#')), 0), 0u)
        << ui.messages[1].text;
    // A refused file is named as it is, and left as it was.
    if (GetParam().message == kFicheroInservible) {
        // Only the kFicheroInservible message is also checked for the path.
        EXPECT_NE(ui.messages[1].text.find(path), std::string::npos) << ui.messages[1].text;
    }
    // The bad file is not touched: it keeps the same kind and the same bytes.
    EXPECT_EQ(StateOf(path), before);
    EXPECT_EQ(ui.messages[1].icon, ui::Icon::Critical);
    EXPECT_EQ(gFichero, open);
    EXPECT_EQ(gBaseDatosModelo, "DEMOFULL.mdb");
    EXPECT_FALSE(gGuardado);
    EXPECT_EQ(readText(gFicheroTrabajo), working);
    EXPECT_EQ(window.panelText(1), text(70));
    // The pointer is back to the default after the failure.
    EXPECT_EQ(ui.lastPointer(), ui::Pointer::Default);
}

// Runs one statement through a connection of its own.
void Sql(const std::string& path, const std::string& sql) {
    db::Database::open(path)->execute(sql);
}

// Joins all texts with '|' for failure output.
std::string Messages(const std::vector<testing_support::RecordedMessage>& messages) {
    std::string all;
    for (const auto& m : messages) all += m.text + "|";
    return all;
}

// DatabaseWithoutModelTable offers a model database as a configuration, Vanished a path that never
// exists; each case's name becomes its test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenFailure,
    ::testing::Values(
        OpenFailureCase{"NotADatabase",
                        [](const std::string& carpeta) {
                            const std::string path = carpeta + "texto.cnf";
                            testing_support::writeText(path, "plain text, no database");
                            return path;
                        },
                        kFicheroInservible},
        OpenFailureCase{"DatabaseWithoutModelTable",
                        [](const std::string&) { return gDirModelos + "DEMOMINI.mdb"; }, kFicheroInservible},
        OpenFailureCase{"Vanished", [](const std::string& carpeta) { return carpeta + "borrado.cnf"; },
                        kFicheroInservible},
        // Damaged files: the engine's quick check or the tables the program reads.
        OpenFailureCase{"Truncated",
                        [](const std::string& carpeta) {
                            const std::string path = Copied(carpeta, "cortada.cnf");
                            // Half the bytes plus 100 are kept.
                            fs::resize_file(path, fs::file_size(path) / 2 + 100);
                            return path;
                        },
                        kFicheroInservible},
        OpenFailureCase{"BitFlippedHeader",
                        [](const std::string& carpeta) {
                            const std::string path = Copied(carpeta, "cabecera.cnf");
                            Overwrite(path, 3, "X");  // "SQLite format 3" no more
                            return path;
                        },
                        kFicheroInservible},
        OpenFailureCase{"BitFlippedPage",
                        [](const std::string& carpeta) {
                            const std::string path = Copied(carpeta, "pagina.cnf");
                            // Three bytes at the start of the page holding Modelo's rows are
                            // overwritten, which leaves the file header intact.
                            Overwrite(path, RootPageOffset(path, "Modelo"), "\x7F\xFF\xFF");
                            return path;
                        },
                        kFicheroInservible},
        OpenFailureCase{"MissingTable",
                        [](const std::string& carpeta) {
                            const std::string path = Copied(carpeta, "sin_tabla.cnf");
                            Sql(path, "DROP TABLE Modelo");
                            return path;
                        },
                        kFicheroInservible},
        OpenFailureCase{"MissingField",
                        [](const std::string& carpeta) {
                            const std::string path = Copied(carpeta, "sin_campo.cnf");
                            // The table is there but its column is not.
                            Sql(path, "ALTER TABLE Modelo RENAME COLUMN Modelo TO Otro");
                            return path;
                        },
                        kFicheroInservible},
        OpenFailureCase{"WrongType",
                        [](const std::string& carpeta) {
                            const std::string path = Copied(carpeta, "tipo.cnf");
                            Sql(path, "DROP TABLE Modelo");
                            // Modelo gets an INTEGER column with an integer value in it.
                            Sql(path, "CREATE TABLE Modelo (Modelo INTEGER)");
                            Sql(path, "INSERT INTO Modelo VALUES (7)");
                            return path;
                        },
                        kFicheroInservible},
        OpenFailureCase{"Directory",
                        [](const std::string& carpeta) {
                            const std::string path = carpeta + "carpeta.cnf";
                            fs::create_directory(path);
                            return path;
                        },
                        kFicheroInservible},
        OpenFailureCase{"SymbolicLinkLoop",
                        [](const std::string& carpeta) {
                            // Each link points at the other, so the path never resolves to a file.
                            fs::create_symlink(carpeta + "bucle2.cnf", carpeta + "bucle1.cnf");
                            fs::create_symlink(carpeta + "bucle1.cnf", carpeta + "bucle2.cnf");
                            return carpeta + "bucle1.cnf";
                        },
                        kFicheroInservible},
        OpenFailureCase{"Unreadable",
                        [](const std::string& carpeta) {
                            // Root reads files whatever their permissions, so the case returns an
                            // empty path and the test is skipped.
                            if (::geteuid() == 0) return std::string();
                            const std::string path = Copied(carpeta, "ilegible.cnf");
                            fs::permissions(path, fs::perms::none);
                            return path;
                        },
                        kFicheroInservible},
        OpenFailureCase{"ModelNotInTheList",
                        [](const std::string& carpeta) {
                            const std::string path = carpeta + "otro.cnf";
                            fs::copy_file(gFicheroTrabajo, path);
                            // A model the list does not hold leads to message 570.
                            Sql(path, "UPDATE Modelo SET Modelo = 'QZ-OTRO'");
                            return path;
                        },
                        570},
        OpenFailureCase{"ModelDatabaseMissing",
                        [](const std::string& carpeta) {
                            const std::string path = carpeta + "mini.cnf";
                            fs::copy_file(gFicheroTrabajo, path);
                            Sql(path, "UPDATE Modelo SET Modelo = 'QZ-DEMO-MINI'");
                            // The model is listed but its database file is gone, which leads to
                            // message 513.
                            fs::remove(gDirModelos + "DEMOMINI.mdb");
                            return path;
                        },
                        513},
        OpenFailureCase{"ListEntryWithoutDatabase",
                        [](const std::string& carpeta) {
                            const std::string path = carpeta + "mini.cnf";
                            fs::copy_file(gFicheroTrabajo, path);
                            Sql(path, "UPDATE Modelo SET Modelo = 'QZ-DEMO-MINI'");
                            // The list entry with Indice 2 loses its database name, which leads to
                            // message 568.
                            Sql(gFicheroModelos, "UPDATE Modelos SET BaseDatos = NULL WHERE Indice = 2");
                            return path;
                        },
                        568}),
    [](const ::testing::TestParamInfo<OpenFailureCase>& info) { return info.param.name; });

// Three files, one per call from the queue: a text file, a model missing from the list, and a
// model whose database is gone. No question comes first, since the open configuration was just
// saved.
TEST_F(FicherosTest, OpenFailureMessagesNameTheFileAndTheModel) {
    guardada(kDemoFull, "abierta.cnf");
    const std::string texto = folder.file("texto.cnf");
    testing_support::writeText(texto, "plain text");
    const std::string otro = folder.file("otro.cnf");
    fs::copy_file(gFicheroTrabajo, otro);
    // The model is lower case here but upper case in the message.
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
    // The text file's message carries text(3354) as its second insert, and all three messages
    // share title text(148).
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3350, texto, text(3354)));
    EXPECT_EQ(ui.messages[1].text, gDiccionario.Texto(570, "QZ-OTRO"));
    EXPECT_EQ(ui.messages[2].text, gDiccionario.Texto(513, "DEMOMINI.mdb", "QZ-DEMO-MINI"));
    for (const auto& m : ui.messages) EXPECT_EQ(m.title, text(148));
}

// Saves that fail: message 501 with the file name and the reason; the file on
// disk, the working copy and the configuration's name and state unchanged.
struct SaveFailureCase {
    const char* name;
    // Damages the target before the save.
    std::function<void(const std::string& target)> spoil;
    // Builds the expected second line of the message from the target.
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
        // Only DiskFull limits file sizes; its spoil does nothing.
        if (std::string(GetParam().name) == "DiskFull")
            full = std::make_unique<testing_support::FileSizeLimit>(512);
        // full is destroyed at the block's end, before the checks read any file.
        saved = GuardaConfiguracion();
    }
    EXPECT_FALSE(saved);
    ASSERT_FALSE(ui.messages.empty());
    const auto& message = ui.messages.back();
    // The message names the file by its name alone, then gives the reason on its own line.
    EXPECT_EQ(message.text, text(501) + " linea.cnf\n" + GetParam().reason(path));
    EXPECT_EQ(message.icon, ui::Icon::Critical);
    EXPECT_EQ(message.title, text(148));
    // FolderVanished leaves no file to compare.
    if (fs::exists(path)) {
        EXPECT_EQ(readText(path), before);
    }
    EXPECT_EQ(readText(gFicheroTrabajo), working);
    // The working copy keeps the 2001 date, so a failed save leaves no stamp behind.
    EXPECT_EQ(column(gFicheroTrabajo, "Varios", "UltimaModificacion"),
              std::vector<std::string>{"2001-01-01"});
    EXPECT_FALSE(fs::exists(QuitaExtension(gFicheroTrabajo) + ".sav"));
    EXPECT_EQ(gFichero, path);
    EXPECT_FALSE(gGuardado);
    EXPECT_EQ(window.panelText(4), "linea.cnf");
    EXPECT_EQ(window.panelText(1), text(70));
    EXPECT_EQ(ui.lastPointer(), ui::Pointer::Default);
}

// ReadOnly leaves only owner read. FolderVanished removes the work folder holding the target, so
// its reason names gDirTrabajo. DiskFull relies on the size limit.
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
    // With the work folder gone before the first save, the call returns false and the
    // configuration keeps the new name in gFichero and in panel 4.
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
    // The reason names the missing folder with its trailing slash, and the open configuration
    // stays named and saved.
    EXPECT_EQ(ui.messages.back().text,
              text(501) + " copia.cnf\n" + gDiccionario.Texto(604, folder.file("no-existe/")));
    EXPECT_EQ(gFichero, path);
    EXPECT_TRUE(gGuardado);
    EXPECT_EQ(window.panelText(4), "linea.cnf");
}

// The unsaved-changes question before a new or an opened configuration.
TEST_F(FicherosTest, NewAfterUnsavedChangesCanBeCancelled) {
    nueva(kDemoFull);
    elecciones = 0;
    // Cancel to the unsaved-changes question gives one message and no model choice, and the
    // configuration of the earlier model remains.
    ui.answers = {ui::Answer::Cancel};
    NuevaConfiguracion();
    ASSERT_EQ(ui.messages.size(), 1u);
    // Unnamed, it is the new configuration, not a temporary path.
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(512, text(71)));
    // This question has three buttons and no icon.
    EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::None);
    EXPECT_EQ(elecciones, 0);
    EXPECT_EQ(gBaseDatosModelo, "DEMOFULL.mdb");
}

TEST_F(FicherosTest, YesOnAnUnnamedConfigurationSavesUnderTheChosenNameThenGoesOn) {
    nueva(kDemoFull);
    exec(gFicheroTrabajo, "UPDATE Varios SET Linea = 'primera'");
    const std::string path = gDirTrabajo + "primera.cnf";
    // Answering Yes to saving first asks for a name. The name exists, so the replace question,
    // message 500, comes before the file is replaced.
    testing_support::writeText(path, "old");  // replaced only after a second question
    ui.answers = {ui::Answer::Yes, ui::Answer::Yes};
    // The saved file gets .cnf added, which makes it path.
    ui.files = {gDirTrabajo + "primera"};  // typed without its extension
    std::string visible = kDemoMini.modelo;
    eleccion = ModeloVisible(visible);
    elecciones = 0;
    NuevaConfiguracion();
    // The name dialog has title text(566).
    ASSERT_EQ(ui.fileRequests.back().title, text(566));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, gDiccionario.Texto(500, path));
    // The unsaved change reached the saved file. Then the new configuration went ahead with one
    // choice and the other model, again under the unnamed new name.
    EXPECT_EQ(column(path, "Varios", "Linea"), std::vector<std::string>{"primera"});
    EXPECT_EQ(elecciones, 1);
    EXPECT_EQ(gBaseDatosModelo, "DEMOMINI.mdb");
    EXPECT_EQ(gFichero, gFicheroNuevo);
}

TEST_F(FicherosTest, YesOnAnUnnamedConfigurationThenNoToReplacingKeepsBothFiles) {
    nueva(kDemoFull);
    const std::string path = gDirTrabajo + "ajena.cnf";
    testing_support::writeText(path, "someone else's");
    const std::string working = readText(gFicheroTrabajo);
    // Yes, then No to replacing: the new configuration stops before the model choice, and both
    // files keep their bytes.
    ui.answers = {ui::Answer::Yes, ui::Answer::No};
    ui.files = {path};
    elecciones = 0;
    NuevaConfiguracion();
    EXPECT_EQ(elecciones, 0);
    EXPECT_EQ(readText(path), "someone else's");
    EXPECT_EQ(readText(gFicheroTrabajo), working);
    EXPECT_EQ(gFichero, gFicheroNuevo);
    EXPECT_FALSE(gGuardado);
}

// A failed date stamp fails the save: nothing is written, nothing counts as saved.
TEST_F(FicherosTest, FailedDateStampFailsTheSave) {
    nueva(kDemoMini);
    // A Varios without the date columns makes the stamp fail.
    exec(gFicheroTrabajo, "DROP TABLE Varios");
    exec(gFicheroTrabajo, "CREATE TABLE Varios (Otro INTEGER)");
    exec(gFicheroTrabajo, "INSERT INTO Varios VALUES (1)");
    const std::string path = gDirTrabajo + "sellada.cnf";
    ui.files = {path};
    EXPECT_FALSE(GuardaConfiguracion());
    // Nothing is written under the name, the configuration is not marked saved and stays unnamed.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(gGuardado);
    EXPECT_EQ(gFichero, gFicheroNuevo);
    // The stamp's own message, then the save's.
    ASSERT_EQ(ui.messages.size(), 2u);
    // The save's message gives text(579) as its reason.
    EXPECT_EQ(ui.messages[1].text, text(501) + " sellada.cnf\n" + text(579));
    EXPECT_FALSE(fs::exists(QuitaExtension(gFicheroTrabajo) + ".sav"));
}

TEST_F(FicherosTest, NameTypedWithoutExtensionGetsCnfAndHashesStayInMessages) {
    nueva(kDemoMini);
    // '#' marks inserts in templates; a file name holding one must appear as it is.
    ui.files = {gDirTrabajo + "RELAY#2"};
    ASSERT_TRUE(GuardaConfiguracion());
    // A typed name without an extension gets .cnf added.
    EXPECT_EQ(gFichero, gDirTrabajo + "RELAY#2.cnf");
    EXPECT_TRUE(fs::exists(gDirTrabajo + "RELAY#2.cnf"));
    gGuardado = false;
    ui.answers = {ui::Answer::Cancel};
    NuevaConfiguracion();
    ASSERT_EQ(ui.messages.size(), 1u);
    // The question quotes the full path, hash included.
    EXPECT_EQ(ui.messages[0].text, "The configuration " + gDirTrabajo +
                                       "RELAY#2.cnf has unsaved changes. Do you want to save them?");
}

// The models folder could not be made: New and Open name the list and the
// option to fix, not an empty file name.
TEST_F(FicherosTest, WithoutTheModelsListNewAndOpenSayWhichOptionToFix) {
    // With gFicheroModelos empty, both calls report 3362 with gDirModelos plus modelos.mdb, and
    // show no dialog and no choice.
    gFicheroModelos.clear();
    NuevaConfiguracion();
    AbreConfiguracion();
    ASSERT_EQ(ui.messages.size(), 2u);
    for (const auto& m : ui.messages) EXPECT_EQ(m.text, gDiccionario.Texto(3362, gDirModelos + "modelos.mdb"));
    EXPECT_EQ(elecciones, 0);
    EXPECT_TRUE(ui.fileRequests.empty());
    EXPECT_TRUE(gFichero.empty());
}

TEST_F(FicherosTest, YesThenCancellingTheNameStopsTheNewConfiguration) {
    nueva(kDemoFull);
    ui.answers = {ui::Answer::Yes};
    // An empty name is a cancelled dialog: the new configuration stops and the old one stays.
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
    // Making the target read-only makes the requested save fail, with text(574).
    fs::permissions(path, fs::perms::owner_read);
    elecciones = 0;
    const std::size_t dialogs = ui.fileRequests.size();

    ui.answers = {ui::Answer::Yes};
    NuevaConfiguracion();
    ui.answers = {ui::Answer::Yes};
    AbreConfiguracion();

    EXPECT_EQ(elecciones, 0);
    EXPECT_EQ(ui.fileRequests.size(), dialogs);  // no file asked for to open
    // Each command shows the question and then the save failure, and neither goes on to a choice
    // or an open dialog.
    ASSERT_EQ(ui.messages.size(), 4u);
    EXPECT_EQ(ui.messages[1].text, text(501) + " linea.cnf\n" + text(574));
    EXPECT_EQ(ui.messages[3].text, ui.messages[1].text);
    EXPECT_EQ(gFichero, path);
    EXPECT_FALSE(gGuardado);
    EXPECT_EQ(readText(gFicheroTrabajo), working);
    EXPECT_EQ(window.panelText(4), "linea.cnf");
}

// Connected to a relay: its model decides.
TEST_F(FicherosTest, ConnectedNewTakesTheRelaysModelWithoutAChoice) {
    // When connected, NuevaConfiguracion uses gModelo and gBaseDatosModelo as set and offers no
    // choice.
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
    // The database name has blanks and a different case, and the check still matches it.
    gBaseDatosModelo = " demomini.MDB ";  // compared without case or blanks
    ui.files = {full, mini};
    AbreConfiguracion();
    ASSERT_EQ(ui.messages.size(), 1u);
    // full.cnf's database differs, so it is refused with message 569, which names both databases,
    // the second one trimmed. The configuration already open, mini.cnf, stays.
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(569, "DEMOFULL.mdb", "demomini.MDB"));
    EXPECT_EQ(gFichero, mini);
    // The second queued file, mini.cnf, matches and opens with no message.
    AbreConfiguracion();
    EXPECT_EQ(ui.messages.size(), 1u) << Messages(ui.messages);
    EXPECT_EQ(gFichero, mini);
    EXPECT_EQ(gModeloFichero, "QZ-DEMO-MINI");
    EXPECT_TRUE(gGuardado);
}

// A settings form on screen keeps its database and its record across a save.
TEST_F(FicherosTest, SaveClosesAndReopensTheFormsDatabaseOnTheSameRecord) {
    const std::string path = guardada(kDemoFull, "linea.cnf");
    // Sets up a form's connection to the working copy, with its table and a recordset moved to
    // position 3, while gRegistroActual holds 4.
    gBD = db::Database::open(gFicheroTrabajo);
    gTablaActual = "Entradas PROT";
    gRS = gBD->openRecordset(gTablaActual);
    gRS->move(3);
    gRegistroActual = 4;
    gBDAbierta = true;
    const std::string name = gRS->field(0).toText();
    gGuardado = false;

    // After the save the form's connection is open again, at the same position and on the same
    // record, and the saved file matches the working copy.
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
    // Every text number these windows use. An empty text in either language fails the test, and a
    // missing one would also show a message.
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

namespace {

// A run killed in the middle of a transaction on its working copy leaves a
// journal that the database engine would replay into whatever file next
// takes that name.
TEST_F(FicherosTest, JournalOfAKilledRunIsNotReplayedIntoTheNextConfiguration) {
    const std::string otra = guardada(kDemoFull, "otra.cnf");
    exec(otra, "UPDATE Varios SET Linea = 'de la otra'");
    // The new configuration's working copy is the file the child changes.
    nueva(kDemoMini);
    // A child process dies in the middle of a transaction on the working copy.
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        // An exception must not return the child into the test run; it ends with _exit(1), which
        // the parent sees as not signalled.
        try {
            auto bd = db::Database::open(gFicheroTrabajo);
            // A tiny cache makes the engine write changed pages before the commit.
            bd->execute("PRAGMA cache_size = 2");
            bd->execute("BEGIN");
            bd->execute("UPDATE Varios SET Linea = 'del hijo'");
            bd->execute("CREATE TABLE Relleno (x)");
            // About 300000 random bytes, more than two cache pages can hold, so changed pages
            // reach the file while the journal keeps the old ones.
            bd->execute("INSERT INTO Relleno VALUES (randomblob(300000))");
            bd->execute("UPDATE Modelo SET Modelo = 'del hijo'");
            ::raise(SIGKILL);
        } catch (...) {
        }
        ::_exit(1);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    // The child was killed by the signal, not ended by _exit(1).
    ASSERT_TRUE(WIFSIGNALED(estado));
    // The journal is still on disk, which is the state the test needs.
    ASSERT_TRUE(fs::exists(gFicheroTrabajo + "-journal"));

    // Marked saved, so opening asks nothing.
    gGuardado = true;
    ui.files = {otra};
    AbreConfiguracion();
    ASSERT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());
    EXPECT_TRUE(db::checkDatabase(gFicheroTrabajo, common::configurationTables()).ok());
    // The working copy holds the opened file and none of the child's changes: both Linea and
    // Modelo are otra's.
    EXPECT_EQ(column(gFicheroTrabajo, "Varios", "Linea"), std::vector<std::string>{"de la otra"});
    EXPECT_EQ(column(gFicheroTrabajo, "Modelo", "Modelo"), std::vector<std::string>{"QZ-DEMO-FULL??"});
}

// Whether a replacement is being written in folder.
bool MedioEscrito(const std::string& folder) {
    // Returns true when any entry's name starts with ".qz_tmp-"; a folder that cannot be read
    // gives false.
    std::error_code error;
    for (const auto& entrada : fs::directory_iterator(folder, error))
        if (entrada.path().filename().string().rfind(".qz_tmp-", 0) == 0) return true;
    return false;
}

// Killed at any moment while preparing a new configuration or saving one, a
// run leaves nothing that changes the next configuration opened or saved:
// not its working copy's journal, not its half-written temporaries.
TEST_F(FicherosTest, KillingARunMidSaveOrMidPreparationLosesNothing) {
    const std::string otra = guardada(kDemoFull, "otra.cnf");
    exec(otra, "UPDATE Varios SET Linea = 'de la otra'");
    const std::string otraAntes = readText(otra);
    const std::string repetida = gDirTrabajo + "repetida.cnf";

    // Twelve children, each killed at one of three kinds of moment.
    for (int vez = 0; vez < 12; ++vez) {
        const pid_t hijo = ::fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            // The child prepares and saves again and again until it is killed.
            for (;;) {
                // Marked saved, so New never asks about unsaved changes.
                gGuardado = true;
                // Odd runs use the full model and even runs the mini one.
                std::string visible = (vez % 2 ? kDemoFull : kDemoMini).modelo;
                eleccion = ModeloVisible(visible);
                NuevaConfiguracion();
                exec(gFicheroTrabajo, "UPDATE Varios SET Linea = 'del hijo'");
                ui.files = {repetida};
                // After the first save repetida exists, and Yes answers the replace question.
                ui.answers = {ui::Answer::Yes};
                GuardaConfiguracion();
                // Clearing these keeps the recorded lists from growing without end in a child that
                // runs until it is killed.
                ui.messages.clear();
                ui.fileRequests.clear();
                window.panelHistory.clear();
            }
        }
        // The moment: while the working copy has a journal, while a save is
        // half written into the work folder, or after a growing delay.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        auto momento = [&] {
            // Runs 0, 3, 6 and 9 wait for a journal, runs 1, 4, 7 and 10 for a temporary in the
            // work folder; runs 2, 5, 8 and 11 just sleep.
            switch (vez % 3) {
                case 0:
                    return fs::exists(gFicheroTrabajo + "-journal");
                case 1:
                    return MedioEscrito(gDirTrabajo);
                default:
                    return false;
            }
        };
        // The sleep is 40 + 60 * vez milliseconds: 160 ms for run 2, up to 700 ms for run 11.
        if (vez % 3 == 2) std::this_thread::sleep_for(std::chrono::milliseconds(40 + 60 * vez));
        // The wait polls every 200 microseconds and gives up after 3 seconds, and the child is
        // killed either way.
        while (vez % 3 != 2 && !momento() && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        ::kill(hijo, SIGKILL);
        int estado = 0;
        ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
        // A child that ended on its own would mean its endless loop was left.
        ASSERT_TRUE(WIFSIGNALED(estado)) << "the child ended on its own";
    }

    // The other configuration, opened and saved under a new name.
    ui.messages.clear();
    gGuardado = true;
    ui.files = {otra};
    AbreConfiguracion();
    ASSERT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());
    ASSERT_EQ(gFichero, otra);
    EXPECT_EQ(column(gFicheroTrabajo, "Varios", "Linea"), std::vector<std::string>{"de la otra"});
    const std::string copia = gDirTrabajo + "copia.cnf";
    ui.files = {copia};
    ASSERT_TRUE(GuardaConfiguracionComo());

    // Neither the killed runs nor the open wrote to otra.
    EXPECT_EQ(readText(otra), otraAntes);
    // All three files must pass the check against the configuration tables.
    for (const std::string& path : {otra, copia, gFicheroTrabajo})
        EXPECT_TRUE(db::checkDatabase(path, common::configurationTables()).ok()) << path;
    EXPECT_EQ(column(copia, "Varios", "Linea"), std::vector<std::string>{"de la otra"});
    // The file the killed runs saved to is whole: an old save or a new one.
    if (fs::exists(repetida)) {
        // The file exists only if some killed run finished a save.
        EXPECT_TRUE(db::checkDatabase(repetida, common::configurationTables()).ok());
    }
    // Saving into the work folder removed what the killed saves left there.
    for (const auto& entrada : fs::directory_iterator(gDirTrabajo))
        EXPECT_EQ(entrada.path().filename().string().rfind(".qz_tmp-", 0), std::string::npos) << entrada.path();
}

}  // namespace
