// A relay link to a simulated relay, shared by the link tests: a program
// folder in a temporary folder whose ports/COM7 points at a pseudo-terminal
// served by the simulator (in this process, on call from the driver's waits),
// an options file with the serial settings, a dictionary holding the link's
// texts, the scripted UI and a recording double of the link's windows. The
// driver's times are shrunk tenfold so that time-outs cost little.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/grupos_const.h"
#include "link/comunicaciones_general.h"
#include "link/driver_drelk.h"
#include "link/link_windows.h"
#include "platform/db.h"
#include "relay_server.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace link_test {

constexpr int kPort = 7;
constexpr std::uint8_t kRelay = 5;
constexpr std::int32_t kPassword = 74565;  // 0x00012345: every byte different

// Texts the link shows; 803 has letters that upper-case beyond ASCII.
inline const std::vector<std::pair<int, std::string>> kTexts = {
    {591, "The relay does not answer"},
    {593, "Block read failed"},
    {594, "Block write failed"},
    {595, "Confirm failed"},
    {596, "Cancel failed"},
    {800, "Link failure"},
    {803, "Longitud errónea del año"},
};

// A program database holding just the dictionary texts above.
inline void MakeDictionary(const std::string& path) {
    auto database = db::Database::create(path);
    database->execute("CREATE TABLE Idioma (Indice INTEGER, English TEXT, Spanish TEXT)");
    for (const auto& [number, text] : kTexts)
        database->execute("INSERT INTO Idioma VALUES (?, ?, ?)", {number, text, text});
    database->execute("INSERT INTO Idioma VALUES (9999, '_ENG', '_ESP')");
}

// Records what the link asked of its windows, in order.
class RecordingLinkWindows : public LinkWindows {
public:
    RecordingLinkWindows() { installLinkWindows(this); }
    ~RecordingLinkWindows() override { installLinkWindows(nullptr); }
    void showConnectionWait() override { events.push_back("wait shown"); }
    void closeConnectionWait() override { events.push_back("wait closed"); }
    void showCommError(const std::string& text) override {
        events.push_back("comm error");
        commErrors.push_back(text);
    }
    void refreshProgress() override { events.push_back("progress refreshed"); }

    std::vector<std::string> events;
    std::vector<std::string> commErrors;
};

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobales();
        GruposCONST.clear();
        NumGruposCONST = 0;
        gDirPrograma = folder.path().substr(0, folder.path().size() - 1);
        gFicheroIni = folder.file("qz_tarvo32.ini");
        writeSettings("Puerto=7\r\nVelocidad=19200\r\n");
        gFicheroPrograma = folder.file("qz_tarvo32.dat");
        MakeDictionary(gFicheroPrograma);
        std::vector<std::string> names, suffixes;
        ASSERT_TRUE(gDiccionario.CargarTextosIdiomas(names, suffixes));

        pty.linkAsPort(gDirPrograma, kPort);
        relay().setRelayNumber(kRelay);
        relay().setPassword(kPassword);
        gNumeroRele = kRelay;
        gClaveRele = kPassword;
        // The relay answers while the driver waits for its reply, so that an
        // answer never depends on how soon a busy machine runs some other
        // thread; a relay told to stay silent lets the time-outs run out.
        ui.whileEventsRun = [this] { pty.serve(); };
        // A tenth, not less: the tests that send a reply in pieces need the
        // gap between bytes the port allows to stay well above a few
        // milliseconds.
        Driver().setTimeScale(0.1);
    }

    void TearDown() override {
        CierraComunicacion();
        Driver().setTimeScale(1.0);
        ui.whileEventsRun = nullptr;
    }

    void writeSettings(const std::string& keys) {
        testing_support::writeText(gFicheroIni, "[COMMS]\r\n" + keys);
    }

    void openPort() {
        Driver().PuertoAbierto(true);
        ASSERT_TRUE(Driver().PuertoAbierto());
    }

    relaysim::Relay& relay() { return pty.relay(); }

    // Requests of one kind the relay received, in order.
    std::vector<relaysim::LoggedRequest> requests(relaysim::RequestKind kind) const {
        std::vector<relaysim::LoggedRequest> found;
        for (const auto& entry : pty.relay().log())
            if (entry.kind == kind) found.push_back(entry);
        return found;
    }

    testing_support::TempFolder folder;
    testing_support::ScriptedUi ui;
    RecordingLinkWindows windows;
    relaysim::PtyRelay pty{relaysim::Serving::OnCall};
};

}  // namespace link_test
