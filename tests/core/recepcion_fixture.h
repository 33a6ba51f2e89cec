// Receiving settings from a simulated relay, shared by the receive tests: the
// configuration database test folder (program database, demo models,
// dictionary, scripted UI, main window in memory) plus a relay simulator on
// a pseudo-terminal that the program reaches as COM7 (answering from the
// driver's waits), windows that record
// what the receive shows, and helpers that fill the relay's memory with
// hand-made group images.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/comm_windows.h"
#include "common/definiciones.h"
#include "common/grupos_const.h"
#include "configdb/inicializacion.h"
#include "configdb/preparacion.h"
#include "configdb_fixture.h"
#include "link/comunicaciones_general.h"
#include "link/conversiones.h"
#include "link/driver_drelk.h"
#include "platform/files.h"
#include "relay_server.h"

namespace recepcion_test {

using configdb_test::DemoModel;
using configdb_test::kDemoFull;
using configdb_test::kDemoMini;

constexpr int kPort = 7;
constexpr std::uint8_t kRelay = 5;
constexpr std::int32_t kPassword = 74565;

// The progress window as it was told things, kept after it is unloaded.
class RecordingProgress : public common::MemoryProgressWindow {
public:
    void load() override {
        events.push_back("load");
        MemoryProgressWindow::load();
        // Only what the receive sets counts, not the zeros of loading.
        totals.clear();
        currents.clear();
    }
    void setCaption(const std::string& text) override {
        captions.push_back(text);
        MemoryProgressWindow::setCaption(text);
    }
    void PerCntTot(std::int16_t percent) override {
        totals.push_back(percent);
        MemoryProgressWindow::PerCntTot(percent);
    }
    void PerCntCur(std::int16_t percent) override {
        currents.push_back(percent);
        MemoryProgressWindow::PerCntCur(percent);
    }
    void unload() override {
        events.push_back("unload");
        MemoryProgressWindow::unload();
    }
    std::vector<std::string> events, captions;
    std::vector<std::int16_t> totals, currents;
};

class RecordingWindow : public configdb_test::RecordingMainWindow {
public:
    void setWindowEnabled(bool enabled) override {
        enabledHistory.push_back(enabled);
        RecordingMainWindow::setWindowEnabled(enabled);
    }
    std::vector<bool> enabledHistory;
};

class RecepcionTest : public configdb_test::ConfigdbTest {
protected:
    void SetUp() override {
        ConfigdbTest::SetUp();
        common::installMainWindow(&mainWindow);
        common::installProgressWindow(&progress);
        common::installCommMonitor(&monitor);
        gDirPrograma = folder.path().substr(0, folder.path().size() - 1);
        gFicheroIni = folder.file("qz_tarvo32.ini");
        testing_support::writeText(gFicheroIni, "[COMMS]\r\nPuerto=7\r\nVelocidad=19200\r\n");
        gFicheroRecepcion = folder.file("cnf00001.tmp");
        gCampoGrupoSenyales = "GrupoSenyales";
        gModoTrabajo = kModoConectado;

        pty.linkAsPort(gDirPrograma, kPort);
        relay().setRelayNumber(kRelay);
        relay().setPassword(kPassword);
        gNumeroRele = kRelay;
        gClaveRele = kPassword;
        ui.whileEventsRun = [this] { pty.serve(); };
        Driver().setTimeScale(0.1);
    }

    void TearDown() override {
        CierraComunicacion();
        Driver().setTimeScale(1.0);
        ui.whileEventsRun = nullptr;
        common::installProgressWindow(nullptr);
        common::installCommMonitor(nullptr);
        ConfigdbTest::TearDown();
    }

    // The relay of this model is connected: its groups are loaded on both
    // sides and the port is open.
    void connectTo(const DemoModel& model) {
        useModel(model);
        gModeloFichero = model.modelo;
        relay().loadModel(gDirModelos + model.baseDatos);
        Driver().PuertoAbierto(true);
        ASSERT_TRUE(Driver().PuertoAbierto());
    }

    // A configuration prepared for the loaded model, as a new one is made.
    // The preparation runs once per model; each test gets its own copy.
    std::string prepared(const std::string& name) {
        static testing_support::TempFolder templates;
        const std::string model = templates.file(gBaseDatosModelo + ".cnf");
        if (!files::exists(model)) {
            const std::string path = copyOfProgram(name);
            EXPECT_EQ(CargaModeloTemporal(gModelo, path), 1);
            EXPECT_EQ(PreparaTablasTemporal(path), 1);
            EXPECT_TRUE(BorraColumnasIdioma(path));
            EXPECT_EQ(BorraGruposTemporal(path), 1);
            std::filesystem::copy_file(path, model);
        }
        const std::string path = folder.file(name);
        std::filesystem::copy_file(model, path, std::filesystem::copy_options::overwrite_existing);
        return path;
    }

    static const GrupoCONST& group(const std::string& table) {
        for (const GrupoCONST& g : GruposCONST)
            if (g.NombreTablaCONST == table) return g;
        throw std::runtime_error("no group " + table);
    }

    // Puts the bytes (hex, 2 digits a byte) into the relay's memory of the
    // table's group from byte 0, block after block, zeros after them.
    void setImage(const std::string& table, const std::string& hex) {
        const GrupoCONST& g = group(table);
        std::size_t digit = 0;
        for (std::size_t k = 0; g.indice[k] != 0; ++k) {
            std::vector<std::int32_t> words;
            for (int w = 0; w < g.indice[k]; ++w) {
                std::string bytes;
                for (int b = 0; b < 4; ++b, digit += 2) {
                    const std::string pair = digit + 2 <= hex.size() ? hex.substr(digit, 2) : "00";
                    bytes += static_cast<char>(std::stoi(pair, nullptr, 16));
                }
                words.push_back(CadenaALong(bytes));
            }
            relay().setBlock(static_cast<std::uint8_t>(g.CPU), static_cast<std::uint8_t>(g.GRUPO),
                             static_cast<std::uint16_t>(k + 1), words);
        }
    }

    // The cells of one row (Indice counted from 1) of a table, by field.
    static std::string cell(const std::string& path, const std::string& table, int row,
                            const std::string& field) {
        return column(path, table, field).at(static_cast<std::size_t>(row - 1));
    }

    static std::string bytesOf(const std::string& path) {
        std::string contents;
        EXPECT_TRUE(files::readFile(path, contents)) << path;
        return contents;
    }

    // Block reads the relay was asked for, as "CPU/group".
    std::vector<std::string> groupsRead() const {
        std::vector<std::string> read;
        for (const auto& entry : pty.relay().log())
            if (entry.kind == relaysim::RequestKind::Read) {
                const std::string name =
                    std::to_string(entry.request.cpu) + "/" + std::to_string(entry.request.group);
                if (read.empty() || read.back() != name) read.push_back(name);
            }
        return read;
    }

    bool scratchLeft() const { return files::exists(folder.file("cnf00001.*")); }

    relaysim::Relay& relay() { return pty.relay(); }

    RecordingWindow mainWindow;
    RecordingProgress progress;
    common::MemoryCommMonitor monitor;
    relaysim::PtyRelay pty{relaysim::Serving::OnCall};
};

}  // namespace recepcion_test
