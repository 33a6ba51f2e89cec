// Receiving the full demo configuration (every group read block by block and
// decoded into a scratch copy that then replaces the file) from the simulated
// relay on a pseudo-terminal, the relay paced at the serial rate. The relay's
// display holds as many objects as the editor lets a user place. Reported:
// the time taken against the wire time of every byte exchanged (10 bits a
// byte, both directions). Reads take no fixed pauses; the 1 s settling pause
// of opening the port is outside the measurement.
//
//   build/bench/qz_receive_bench
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/grupos_const.h"
#include "configdb/inicializacion.h"
#include "demo_configuration.h"
#include "link/comunicaciones_general.h"
#include "link/comunicaciones_recibir.h"
#include "link/driver_drelk.h"
#include "link/imagen_grupo.h"
#include "relay_server.h"

namespace {

constexpr std::int32_t kPassword = 1234;
constexpr int kPort = 2;

// The working copy's display, as the send would lay it out, put into the
// relay's display group block by block.
void PutDisplayIntoRelay(relaysim::Relay& relay) {
    ImagenGrupo imagen;
    const GrupoCONST* grupo = GrupoDeTabla("Grafico COMU");
    if (!grupo || !CargaAjustesDeTablaGrafico(gFicheroTrabajo, imagen))
        throw std::runtime_error("the display image was not built");
    constexpr auto kWords = static_cast<std::size_t>(kPalabrasBloqueGrafico);
    for (std::size_t b = 0; b * kWords < imagen.usadas; ++b) {
        const auto first = imagen.palabras.begin() + static_cast<std::ptrdiff_t>(b * kWords);
        std::vector<std::int32_t> palabras(first, first + static_cast<std::ptrdiff_t>(kWords));
        relay.setBlock(static_cast<std::uint8_t>(grupo->CPU), static_cast<std::uint8_t>(grupo->GRUPO),
                       static_cast<std::uint16_t>(b + 1), palabras);
    }
}

// The display rows of the configuration at ruta.
long long DisplayRows(const std::string& ruta) {
    auto bd = db::Database::open(ruta, db::OpenMode::ReadOnly);
    return bd->rows("SELECT count(*) FROM [Grafico COMU]")[0][0].toInt();
}

void BM_ReceiveTheFullDemoConfiguration(benchmark::State& state) {
    const auto baud = static_cast<std::int32_t>(state.range(0));
    DemoConfiguration folder("qz_receive_bench");
    gFicheroIni = folder.path() + "qz_tarvo32.ini";
    std::ofstream(gFicheroIni) << "[COMMS]\r\nPuerto=" << kPort << "\r\nVelocidad=" << baud << "\r\n";

    relaysim::PtyRelay pty;
    pty.relay().setRelayNumber(1);
    pty.relay().setPassword(kPassword);
    pty.relay().loadModel(gDirModelos + gBaseDatosModelo);
    PutDisplayIntoRelay(pty.relay());
    pty.server().setPacing(baud);
    pty.linkAsPort(gDirPrograma, kPort);
    gNumeroRele = 1;
    gClaveRele = kPassword;
    gCampoGrupoSenyales = "GrupoSenyales";

    Driver().setTimeScale(1.0);
    Driver().PuertoAbierto(true);
    if (!Driver().PuertoAbierto()) {
        state.SkipWithError("the port did not open");
        return;
    }

    double wireSeconds = 0, bytes = 0, elapsedSeconds = 0;
    for (auto _ : state) {
        pty.relay().clearLog();
        const auto start = std::chrono::steady_clock::now();
        const bool received = LeeTodosGrupos(gFicheroTrabajo);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        if (!received) {
            state.SkipWithError("the configuration was not received");
            break;
        }

        double exchanged = 0;
        for (const relaysim::LoggedRequest& request : pty.relay().log())
            exchanged += static_cast<double>(request.frame.size() + request.replyBytes);
        bytes += exchanged;
        wireSeconds += exchanged * 10.0 / baud;
        elapsedSeconds += elapsed.count();
    }
    Driver().PuertoAbierto(false);

    const double n = static_cast<double>(state.iterations());
    state.counters["bytes"] = bytes / n;
    state.counters["wire_s"] = wireSeconds / n;
    state.counters["time_to_wire"] = elapsedSeconds / wireSeconds;
    state.counters["display_rows"] = static_cast<double>(DisplayRows(gFicheroTrabajo));
}

BENCHMARK(BM_ReceiveTheFullDemoConfiguration)
    ->ArgName("baud")
    ->Arg(9600)
    ->Arg(19200)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
