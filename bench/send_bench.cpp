// Sending the full demo configuration (every group between the CPU mode
// words, the display holding as many objects as the editor lets a user
// place) to the simulated relay on a pseudo-terminal, the relay paced at the
// serial rate. Reported: the time taken against the wire time of every byte
// exchanged (10 bits a byte, both directions), and the fixed pauses the link
// takes after each write (200 ms), confirm (300 ms) and cancel (200 ms) on
// their own. The 1 s settling pause of opening the port is outside the
// measurement. Also the processor time to build the image of every group of
// that configuration.
//
//   build/bench/qz_send_bench
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/grupos_const.h"
#include "configdb/inicializacion.h"
#include "demo_configuration.h"
#include "link/comunicaciones_enviar.h"
#include "link/comunicaciones_general.h"
#include "link/driver_drelk.h"
#include "link/imagen_grupo.h"
#include "relay_server.h"

namespace {

constexpr std::int32_t kPassword = 1234;
constexpr int kPort = 2;

void BM_SendTheFullDemoConfiguration(benchmark::State& state) {
    const auto baud = static_cast<std::int32_t>(state.range(0));
    DemoConfiguration folder("qz_send_bench");
    gFicheroIni = folder.path() + "qz_tarvo32.ini";
    std::ofstream(gFicheroIni) << "[COMMS]\r\nPuerto=" << kPort << "\r\nVelocidad=" << baud << "\r\n";

    relaysim::PtyRelay pty;
    pty.relay().setRelayNumber(1);
    pty.relay().setPassword(kPassword);
    pty.relay().loadModel(gDirModelos + gBaseDatosModelo);
    pty.server().setPacing(baud);
    pty.linkAsPort(gDirPrograma, kPort);
    gNumeroRele = 1;
    gClaveRele = kPassword;

    Driver().setTimeScale(1.0);
    Driver().PuertoAbierto(true);
    if (!Driver().PuertoAbierto()) {
        state.SkipWithError("the port did not open");
        return;
    }

    double wireSeconds = 0, pauseSeconds = 0, bytes = 0, elapsedSeconds = 0;
    for (auto _ : state) {
        pty.relay().clearLog();
        const auto start = std::chrono::steady_clock::now();
        const bool sent = EnviaTodosGrupos(gFicheroTrabajo);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        if (!sent) {
            state.SkipWithError("the configuration was not sent");
            break;
        }

        double exchanged = 0, pauses = 0;
        for (const relaysim::LoggedRequest& request : pty.relay().log()) {
            exchanged += static_cast<double>(request.frame.size() + request.replyBytes);
            if (request.kind == relaysim::RequestKind::Write) pauses += 0.2;
            if (request.kind == relaysim::RequestKind::Confirm) pauses += 0.3;
            if (request.kind == relaysim::RequestKind::Cancel) pauses += 0.2;
        }
        bytes += exchanged;
        wireSeconds += exchanged * 10.0 / baud;
        pauseSeconds += pauses;
        elapsedSeconds += elapsed.count();
    }
    Driver().PuertoAbierto(false);

    const double n = static_cast<double>(state.iterations());
    state.counters["bytes"] = bytes / n;
    state.counters["wire_s"] = wireSeconds / n;
    state.counters["pauses_s"] = pauseSeconds / n;
    state.counters["time_to_wire"] = elapsedSeconds / wireSeconds;
    state.counters["time_less_pauses_to_wire"] = (elapsedSeconds - pauseSeconds) / wireSeconds;
}

BENCHMARK(BM_SendTheFullDemoConfiguration)
    ->ArgName("baud")
    ->Arg(9600)
    ->Arg(19200)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_BuildEveryGroupImageOfTheFullDemoConfiguration(benchmark::State& state) {
    DemoConfiguration folder("qz_send_bench");
    const std::vector<GrupoCONST> grupos = GruposCONST;
    std::size_t words = 0, built = 0;
    for (auto _ : state) {
        words = 0;
        built = 0;
        for (const GrupoCONST& grupo : grupos) {
            // The pulse inputs travel in "Entradas CTRL": their table has no image.
            if (grupo.NombreTablaCONST == "EntradasPulsos CTRL") continue;
            ImagenGrupo imagen;
            if (!CargaImagenGrupo(gFicheroTrabajo, grupo.NombreTablaCONST, imagen)) {
                state.SkipWithError("an image was not built");
                return;
            }
            words += imagen.usadas;
            ++built;
            benchmark::DoNotOptimize(imagen);
        }
    }
    state.counters["groups"] = static_cast<double>(built);
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_BuildEveryGroupImageOfTheFullDemoConfiguration)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
