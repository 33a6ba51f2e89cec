// The main window's receive command: into the open configuration, into
// another file, or into a file that is then opened; its questions, status
// texts and messages.
#include "shell/recibir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "common/rutinas_ficheros.h"
#include "recepcion_fixture.h"

namespace {

namespace fs = std::filesystem;
using recepcion_test::kDemoFull;
using recepcion_test::RecepcionTest;

// setImage writes these six bytes from byte 0 of the "ANDs PROT" group and zeros after them, so
// after any receive the first row's coding must read back exactly these twelve digits.
constexpr const char* kRecibido = "A50001000300";  // the relay's first AND gate

// Every test here starts with the full demo relay connected and the relay's memory holding
// kRecibido; each test then chooses whether a configuration is open and how the question and file
// dialog are answered.
class RecibirAjustesTest : public RecepcionTest {
protected:
    void SetUp() override {
        RecepcionTest::SetUp();
        connectTo(kDemoFull);
        // Set after connectTo, which had set the model's own name; the refused-file test expects
        // this name's pattern in its message.
        gModeloFichero = "QZ-DEMO-FULL01";  // the relay's own name
        // The receive looks up the model database in this list; one test points its first row at
        // another database to get the mismatch message.
        gFicheroModelos = gDirModelos + "modelos.mdb";
        fs::copy_file(testing_support::programDir() + "modelos.mdb", gFicheroModelos);
        // Named and new files go under this folder; a missing subfolder of it makes a file that
        // cannot be written.
        gDirTrabajo = folder.path() + "work/";
        fs::create_directory(gDirTrabajo);
        // The unsaved configuration's name; receiving into it must never create this file.
        gFicheroNuevo = folder.file("default.cnf");
        setImage("ANDs PROT", kRecibido);
    }

    // An open configuration: its working copy, and its file when named.
    void openConfiguration(bool named) {
        // prepared writes cnf00000.tmp into the test folder, which is taken to be the working
        // copy, so its contents start as a fresh configuration of the model.
        prepared("cnf00000.tmp");  // gFicheroTrabajo
        gFichero = named ? gDirTrabajo + "linea.cnf" : gFicheroNuevo;
        // A named configuration starts byte-for-byte equal to its working copy, so tests can tell
        // which of the two the receive wrote.
        if (named) fs::copy_file(gFicheroTrabajo, gFichero);
        // Starts saved, so a test can see whether the receive marks it unsaved.
        gGuardado = true;
    }

    static std::string firstAnd(const std::string& path) {
        return cell(path, "ANDs PROT", 1, "Codificacion");
    }

    // The question asked when a configuration is open: text 509 with the upper-cased file name, a
    // blank line, then 503. Yes receives into the open configuration, No asks for another file,
    // Cancel stops.
    std::string question() const {
        return gDiccionario.Texto(509, Mayusculas(gFichero)) + "\r\r " + text(503);
    }
};

TEST_F(RecibirAjustesTest, YesOnAnUnsavedConfigurationFillsItsWorkingCopy) {
    openConfiguration(false);
    ui.answers = {ui::Answer::Yes};
    RecibirAjustes();

    // 587 is the success message; the message box has three buttons, so both Yes and No lead to a
    // receive.
    ASSERT_EQ(messageTexts(), (std::vector<std::string>{question(), text(587)}));
    EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Question);
    EXPECT_EQ(ui.messages[0].title, text(148));
    EXPECT_EQ(firstAnd(gFicheroTrabajo), kRecibido);
    EXPECT_FALSE(gGuardado);
    EXPECT_FALSE(files::exists(gFicheroNuevo));
    // Panel 1 shows the receiving text with "..." and then text 70 once it is done.
    EXPECT_EQ(mainWindow.calls, std::vector<std::string>{"cover"});
    EXPECT_EQ(mainWindow.panelHistory[1], (std::vector<std::string>{text(73) + "...", text(70)}));
}

// With a real file behind the configuration, the receive also writes that file, so nothing is left
// unsaved.
TEST_F(RecibirAjustesTest, YesOnANamedConfigurationSavesItsFileAtOnce) {
    openConfiguration(true);
    ui.answers = {ui::Answer::Yes};
    RecibirAjustes();

    EXPECT_EQ(messageTexts(), (std::vector<std::string>{question(), text(587)}));
    EXPECT_EQ(firstAnd(gFicheroTrabajo), kRecibido);
    EXPECT_EQ(firstAnd(gFichero), kRecibido);
    EXPECT_TRUE(gGuardado);
}

TEST_F(RecibirAjustesTest, FileThatCannotTakeTheSettingsLeavesThemUnsaved) {
    openConfiguration(true);
    // The working copy still exists, but the file's folder does not, so saving fails with ENOENT.
    gFichero = gDirTrabajo + "gone/linea.cnf";  // its folder has vanished
    ui.answers = {ui::Answer::Yes};
    RecibirAjustes();

    // Not "received" and then "could not be received": where the settings are, and why.
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{
                  question(), gDiccionario.Texto(3300, Mayusculas(gFichero), std::strerror(ENOENT))}));
    EXPECT_EQ(firstAnd(gFicheroTrabajo), kRecibido);
    // The received settings are only in the working copy: closing must ask.
    EXPECT_FALSE(gGuardado);
}

// One block the relay refuses fails the whole receive: the open
// configuration's file and working copy stay byte for byte as they were.
class RefusedBlockTest : public RecibirAjustesTest, public ::testing::WithParamInterface<int> {};

TEST_P(RefusedBlockTest, LeavesTheOpenConfigurationAsItWas) {
    openConfiguration(true);
    const std::string file = bytesOf(gFichero);
    const std::string working = bytesOf(gFicheroTrabajo);
    // The relay refuses the read after GetParam() block reads.
    auto reads = std::make_shared<std::atomic<int>>(0);
    const int before = GetParam();
    // With 0 the fault is queued before anything is read, so the very first block read is refused
    // with code 2.
    if (before == 0) relay().injectFault({relaysim::Fault::Refuse, 1, relaysim::RequestKind::Read, 2});
    // Otherwise the fault is queued only once the before-th read has been seen, so the refused
    // read comes after that many successful ones.
    relay().setObserver([this, reads, before](const relaysim::LoggedRequest& request) {
        if (request.kind == relaysim::RequestKind::Read && ++*reads == before)
            relay().injectFault({relaysim::Fault::Refuse, 1, relaysim::RequestKind::Read, 2});
    });
    ui.answers = {ui::Answer::Yes};
    RecibirAjustes();
    // Cleared here because the observer captures this and must not outlive the test.
    relay().setObserver(nullptr);

    // 576 reports the failed read and 511 says that nothing changed; no success text comes between
    // them.
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{question(), text(576), text(511)}));
    EXPECT_EQ(bytesOf(gFichero), file);
    EXPECT_EQ(bytesOf(gFicheroTrabajo), working);
    // Still saved, because neither the file nor the working copy was touched.
    EXPECT_TRUE(gGuardado);
}

// The first block, one in the middle of the model, and the last group's.
INSTANTIATE_TEST_SUITE_P(Reads, RefusedBlockTest, ::testing::Values(0, 7, 27));

// A new file made for the receive stays behind after a failure: the message
// says so instead of "the file has not been changed".
TEST_F(RecibirAjustesTest, ANewFileLeftBehindByAFailedReceiveIsNamed) {
    const std::string path = gDirTrabajo + "nueva.cnf";
    // With nothing open there is no question; the dialog returns this path at once.
    ui.files = {path};
    // Refuses the first block read, after the new file has been made.
    relay().injectFault({relaysim::Fault::Refuse, 1, relaysim::RequestKind::Read, 2});
    RecibirAjustes();

    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{gDiccionario.Texto(3301, Mayusculas(path)), text(511)}));
    EXPECT_TRUE(files::exists(path));
    // The failed file is not opened, though it stays on disk.
    EXPECT_EQ(gFichero, "");
}

TEST_F(RecibirAjustesTest, NoReceivesIntoANewFileAndLeavesTheOpenConfigurationAlone) {
    openConfiguration(true);
    const std::string working = bytesOf(gFicheroTrabajo);
    const std::string opened = gFichero;
    // The new file is under the work folder; the open configuration is linea.cnf there.
    const std::string path = gDirTrabajo + "nueva.cnf";
    ui.answers = {ui::Answer::No};
    ui.files = {path};
    RecibirAjustes();

    EXPECT_EQ(messageTexts(), (std::vector<std::string>{question(), text(587)}));
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    // The save dialog uses title 510, accepts a file that does not exist yet and lists *.cnf
    // files.
    EXPECT_EQ(ui.fileRequests[0].title, text(510));
    EXPECT_FALSE(ui.fileRequests[0].mustExist);
    EXPECT_EQ(ui.fileRequests[0].pattern, "*.cnf");
    EXPECT_EQ(firstAnd(path), kRecibido);
    // The new file holds one Modelo row naming the relay's model.
    EXPECT_EQ(column(path, "Modelo", "Modelo"), std::vector<std::string>{kDemoFull.modelo});
    EXPECT_EQ(bytesOf(gFicheroTrabajo), working);
    EXPECT_EQ(gFichero, opened);
    EXPECT_TRUE(gGuardado);
    // The receive into a new file adds text 74 before the usual receiving text.
    EXPECT_EQ(mainWindow.panelHistory[1],
              (std::vector<std::string>{text(74) + "...", text(73) + "...", text(70)}));
}

TEST_F(RecibirAjustesTest, CancellingTheQuestionOrTheDialogDoesNothing) {
    openConfiguration(true);
    // The first call takes Cancel and stops; the second takes No, and the dialog's empty answer
    // ends it too.
    ui.answers = {ui::Answer::Cancel, ui::Answer::No};
    ui.files = {""};
    RecibirAjustes();
    RecibirAjustes();

    EXPECT_EQ(messageTexts(), (std::vector<std::string>{question(), question()}));
    EXPECT_EQ(ui.fileRequests.size(), 1u);
    // Neither call reached the relay.
    EXPECT_TRUE(relay().log().empty());
    EXPECT_TRUE(mainWindow.panelHistory[1].empty());
}

TEST_F(RecibirAjustesTest, WithNothingOpenTheReceivedFileIsOpened) {
    const std::string path = gDirTrabajo + "nueva.cnf";
    ui.files = {path};
    RecibirAjustes();

    EXPECT_EQ(messageTexts(), std::vector<std::string>{text(587)});
    EXPECT_EQ(gFichero, path);
    EXPECT_TRUE(gGuardado);
    EXPECT_EQ(gModelo, kDemoFull.modelo);
    EXPECT_EQ(gBaseDatosModelo, kDemoFull.baseDatos);
    // Panel 4 shows the opened file's name and panel 3 its model database.
    EXPECT_EQ(mainWindow.panelText(4), "nueva.cnf");
    EXPECT_EQ(mainWindow.panelText(3), kDemoFull.baseDatos);
    EXPECT_TRUE(mainWindow.isEnabled("mnuGuardar"));
    EXPECT_EQ(firstAnd(gFicheroTrabajo), kRecibido);
}

TEST_F(RecibirAjustesTest, WithNothingOpenAFileOfAnotherModelIsRefused) {
    const std::string path = prepared("otra.cnf");
    // The file's model row is changed to another model, so it cannot take this relay's settings.
    exec(path, "UPDATE Modelo SET Modelo = 'QZ-DEMO-MINI'");
    ui.files = {path};
    RecibirAjustes();

    // The file is checked before any read: message 573 names the file and the expected pattern,
    // and 511 follows.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(573, Mayusculas(path), "QZ-DEMO-FULL??"));
    EXPECT_EQ(ui.messages[1].text, text(511));
    // The pointer is back to normal after the refusal.
    EXPECT_EQ(ui.lastPointer(), ui::Pointer::Default);
    EXPECT_EQ(gFichero, "");
    EXPECT_TRUE(relay().log().empty());
}

TEST_F(RecibirAjustesTest, WithNothingOpenAnotherModelDatabaseIsRefusedAfterTheReceive) {
    // The model list now sends this relay's model to another database, so the received file can't
    // be opened with the loaded model.
    exec(gFicheroModelos, "UPDATE Modelos SET BaseDatos = 'OTRO.mdb' WHERE Indice = 1");
    const std::string path = gDirTrabajo + "nueva.cnf";
    ui.files = {path};
    RecibirAjustes();

    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{text(587), gDiccionario.Texto(569, "OTRO.MDB", "DEMOFULL.MDB"),
                                        text(511)}));
    EXPECT_EQ(firstAnd(path), kRecibido);  // received, but not opened
    EXPECT_EQ(gFichero, "");
}

}  // namespace
