// The main window's send-settings command: which file goes to the relay,
// the question and the file dialog, and how it ends.
#include "shell/enviar_recibir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "envio_fixture.h"

namespace {

using envio_test::EnvioTest;
using relaysim::Fault;
using relaysim::FaultPlan;
using relaysim::RequestKind;

// SetUp connects the DEMOFULL relay, so every test begins with linea.cnf open as gFichero and its
// working copy in gFicheroTrabajo.
class EnviarAjustesTest : public EnvioTest {
protected:
    void SetUp() override {
        EnvioTest::SetUp();
        connect(envio_test::kDemoFull);
    }

    // A saved configuration of the connected model, with AND 2 edited, and another model's.
    std::string otherFile(const std::string& name, const std::string& modelo = envio_test::kDemoFull.modelo) {
        // Copies the working copy, so the file holds the open configuration plus the AND 2 edit,
        // with its Modelo set to the given model.
        const std::string path = folder.file(name);
        std::filesystem::copy_file(gFicheroTrabajo, path);
        exec(path, "UPDATE [ANDs PROT] SET Codificacion = '0100000000FF' WHERE Indice = 2");
        exec(path, "UPDATE Modelo SET Modelo = ?", {modelo});
        return path;
    }

    // Word w of block 1 of CPU 0, group 3, read back from the simulated relay as unsigned.
    std::uint32_t andWord(std::size_t w) { return static_cast<std::uint32_t>(relay().block(0, 3, 1).at(w)); }

    std::string question() const { return text(502) + "\r\r " + text(503); }
    std::string sent() const { return text(583) + "\r\n" + text(584); }
};

// The relay gets what the settings forms saved in the working copy; the
// configuration's file stays as it is.
TEST_F(EnviarAjustesTest, YesSendsTheOpenConfigurationWithItsUnsavedChanges) {
    // Only the working copy is edited, so this row can reach the relay only if the send reads
    // gFicheroTrabajo and not gFichero.
    exec(gFicheroTrabajo, "UPDATE [ANDs PROT] SET Codificacion = 'A50001000300' WHERE Indice = 2");
    const std::string saved = testing_support::readText(gFichero);
    ui.answers = {ui::Answer::Yes};

    EnviarAjustes();

    // The AND 2 coding 'A50001000300' shows up in word 1 as 0x00A50000.
    EXPECT_EQ(andWord(1), 0x00A50000u);
    EXPECT_EQ(testing_support::readText(gFichero), saved);
    ASSERT_EQ(messageTexts(), (std::vector<std::string>{question(), sent()}));
    EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Question);
    EXPECT_EQ(ui.messages[0].title, text(506));
    EXPECT_TRUE(ui.fileRequests.empty());
    // During the send, panel 1 showed text(82) followed by "...", and at the end it goes back to
    // text(70).
    const auto& panel = window.panelHistory[1];
    EXPECT_NE(std::find(panel.begin(), panel.end(), text(82) + "..."), panel.end());
    EXPECT_EQ(window.panelText(1), text(70));
}

// Answering No opens one file dialog for a *.cnf file that must exist, and the chosen file's AND 2
// edit reaches the relay.
TEST_F(EnviarAjustesTest, NoSendsAChosenFileOfTheRelaysModelWhereItLies) {
    const std::string other = otherFile("otra.cnf");
    ui.answers = {ui::Answer::No};
    ui.files = {other};

    EnviarAjustes();

    // The coding '0100000000FF' of AND 2 reads back as 0x00010000 in word 1 and 0xFF000000 in word
    // 2.
    EXPECT_EQ(andWord(1), 0x00010000u);
    EXPECT_EQ(andWord(2), 0xFF000000u);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{question(), sent()}));
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].title, text(507));
    EXPECT_EQ(ui.fileRequests[0].pattern, "*.cnf");
    EXPECT_TRUE(ui.fileRequests[0].mustExist);
    EXPECT_EQ(window.panelText(1), text(70));
}

// With gFichero empty there is no question: the dialog comes at once, and the only message is the
// success text.
TEST_F(EnviarAjustesTest, WithNoConfigurationOpenTheFileIsChosenAtOnce) {
    const std::string other = otherFile("otra.cnf");
    gFichero.clear();
    ui.files = {other};

    EnviarAjustes();

    EXPECT_EQ(andWord(2), 0xFF000000u);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{sent()}));
}

// The model check refuses the file before any write, then shows text(508) with a critical icon and
// the title text(148).
TEST_F(EnviarAjustesTest, AFileOfAnotherModelIsNotSent) {
    const std::string other = otherFile("mini.cnf", envio_test::kDemoMini.modelo);
    ui.answers = {ui::Answer::No};
    ui.files = {other};

    EnviarAjustes();

    EXPECT_TRUE(requests(RequestKind::Write).empty());
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{question(), text(508)}));
    EXPECT_EQ(ui.messages[1].icon, ui::Icon::Critical);
    EXPECT_EQ(ui.messages[1].title, text(148));
    EXPECT_EQ(window.panelText(1), text(70));
}

// A file that cannot be opened as a configuration first gets a message naming it, and then the
// same refusal text(508).
TEST_F(EnviarAjustesTest, AFileThatIsNoConfigurationIsReportedThenRefused) {
    const std::string other = folder.file("notas.cnf");
    testing_support::writeText(other, "not a database");
    ui.answers = {ui::Answer::No};
    ui.files = {other};

    EnviarAjustes();

    EXPECT_TRUE(requests(RequestKind::Write).empty());
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_NE(ui.messages[1].text.find("notas.cnf"), std::string::npos) << ui.messages[1].text;
    EXPECT_EQ(ui.messages[2].text, text(508));
}

// answers feeds the question, files feeds the dialog, and questions is the number of messages
// expected, which is the question alone.
struct CancelCase {
    std::vector<ui::Answer> answers;
    std::vector<std::string> files;
    std::size_t questions;
};

class Cancelled : public EnviarAjustesTest, public ::testing::WithParamInterface<CancelCase> {};

// Cancelling must leave the relay log empty and panel 1 as it was before the command.
TEST_P(Cancelled, EndsWithoutAMessageOrASend) {
    ui.answers = {GetParam().answers.begin(), GetParam().answers.end()};
    ui.files = {GetParam().files.begin(), GetParam().files.end()};
    const std::string statusBefore = window.panelText(1);

    EnviarAjustes();

    EXPECT_EQ(ui.messages.size(), GetParam().questions);
    EXPECT_TRUE(relay().log().empty());
    EXPECT_EQ(window.panelText(1), statusBefore);
}

// The first case cancels at the question; the second answers No and gets an empty name back from
// the dialog.
INSTANTIATE_TEST_SUITE_P(Cases, Cancelled,
                         ::testing::Values(CancelCase{{ui::Answer::Cancel}, {}, 1},  // the question
                                           CancelCase{{ui::Answer::No}, {""}, 1}));  // the file dialog

TEST_F(EnviarAjustesTest, AFailedSendEndsWithItsOwnMessageThenTheCommands) {
    // The relay stays silent on its first read request, which makes the send fail.
    relay().injectFault(FaultPlan(Fault::Silence, 1, RequestKind::Read));
    ui.answers = {ui::Answer::Yes};

    EnviarAjustes();

    // The failure shows its own message text(581) and text(582), then text(508); the pointer goes
    // back to default and panel 1 back to text(70).
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{question(), text(581) + "\r\n" + text(582), text(508)}));
    EXPECT_EQ(ui.lastPointer(), ui::Pointer::Default);
    EXPECT_EQ(window.panelText(1), text(70));
}

}  // namespace
