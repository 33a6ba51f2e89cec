// A working copy of a demo configuration, made as the program makes a new
// one, and a simulated relay of the same model connected on a
// pseudo-terminal (ports/COM7) and answering from the driver's waits, for the
// tests that send whole configurations. The driver's times are shrunk a
// hundredfold.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/comm_windows.h"
#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/grupos_const.h"
#include "configdb/inicializacion.h"
#include "configdb_fixture.h"
#include "link/comunicaciones_general.h"
#include "link/driver_drelk.h"
#include "platform/db.h"
#include "relay_server.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace envio_test {

using configdb_test::DemoModel;
using configdb_test::kDemoFull;
using configdb_test::kDemoMini;

constexpr int kPort = 7;
constexpr std::uint8_t kRelay = 3;
constexpr std::int32_t kPassword = 0x00012345;

class EnvioTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        ResetGlobales();
        common::installMainWindow(&window);
        common::installProgressWindow(&progress);
        common::installCommMonitor(&monitor);

        gDirPrograma = folder.path().substr(0, folder.path().size() - 1);
        gFicheroPrograma = folder.file("qz_tarvo32.dat");
        fs::copy_file(testing_support::programDir() + "qz_tarvo32.dat", gFicheroPrograma);
        gDirModelos = folder.path() + "models/";
        fs::create_directory(gDirModelos);
        for (const DemoModel& model : {kDemoFull, kDemoMini})
            fs::copy_file(testing_support::modelsDir() + model.baseDatos, gDirModelos + model.baseDatos);
        gFicheroTrabajo = folder.file("cnf00000.tmp");
        gFicheroCompactado = folder.file("cnf00002.tmp");
        gDirTrabajo = folder.path();
        ASSERT_TRUE(gDiccionario.CargarTextosIdiomas(gNombresIdiomas, gSufijosIdiomas));

        gFicheroIni = folder.file("qz_tarvo32.ini");
        testing_support::writeText(gFicheroIni, "[COMMS]\r\nPuerto=7\r\nVelocidad=19200\r\n");
        pty.linkAsPort(gDirPrograma, kPort);
        relay().setRelayNumber(kRelay);
        relay().setPassword(kPassword);
        gNumeroRele = kRelay;
        gClaveRele = kPassword;
        ui.whileEventsRun = [this] { pty.serve(); };
        Driver().setTimeScale(0.01);
    }

    void TearDown() override {
        relay().setObserver(nullptr);
        CierraComunicacion();
        Driver().setTimeScale(1.0);
        ui.whileEventsRun = nullptr;
        common::installMainWindow(nullptr);
        common::installProgressWindow(nullptr);
        common::installCommMonitor(nullptr);
    }

    // A new configuration of the model as the working copy, named `fichero`
    // and saved there, and the relay of that model connected.
    void connect(const DemoModel& model, const std::string& fichero = "linea.cnf") {
        gModelo = model.modelo;
        gBaseDatosModelo = model.baseDatos;
        gFichero = folder.file(fichero);
        ASSERT_TRUE(Inicializacion(0)) << ::testing::PrintToString(messageTexts());
        std::filesystem::copy_file(gFicheroTrabajo, gFichero);
        relay().loadModel(gDirModelos + model.baseDatos);
        gModoTrabajo = kModoConectado;
        Driver().PuertoAbierto(true);
        ASSERT_TRUE(Driver().PuertoAbierto());
        ui.messages.clear();
    }

    relaysim::Relay& relay() { return pty.relay(); }

    // Runs SQL on a configuration (test data, not the code under test).
    static void exec(const std::string& path, const std::string& sql,
                     const std::vector<db::Value>& params = {}) {
        auto bd = db::Database::open(path);
        bd->execute(sql, params);
    }

    // After the n-th confirm the relay receives, the fault applies.
    void faultAfterConfirm(int n, relaysim::FaultPlan plan) {
        auto confirms = std::make_shared<std::atomic<int>>(0);
        relay().setObserver([this, confirms, n, plan](const relaysim::LoggedRequest& request) {
            if (request.kind == relaysim::RequestKind::Confirm && ++*confirms == n) relay().injectFault(plan);
        });
    }

    // Requests of one kind the relay received, in order.
    std::vector<relaysim::LoggedRequest> requests(relaysim::RequestKind kind) const {
        std::vector<relaysim::LoggedRequest> found;
        for (const auto& entry : pty.relay().log())
            if (entry.kind == kind) found.push_back(entry);
        return found;
    }

    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : ui.messages) texts.push_back(m.text);
        return texts;
    }
    std::string text(std::int16_t n) const { return gDiccionario.Texto(n); }

    testing_support::TempFolder folder;
    testing_support::ScriptedUi ui;
    configdb_test::RecordingMainWindow window;
    common::MemoryProgressWindow progress;
    common::MemoryCommMonitor monitor;
    relaysim::PtyRelay pty{relaysim::Serving::OnCall};
};

}  // namespace envio_test
