// One settings group written, confirmed and read back through the simulated
// relay on a pseudo-terminal, the relay paced at the serial rate. Reported:
// the time taken against the wire time of every byte exchanged (10 bits a
// byte, both directions), and the fixed pauses the link takes after each
// write (200 ms) and confirm (300 ms) on their own. The 1 s settling pause of
// opening the port is outside the measurement.
//
//   build/bench/qz_link_bench
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/definiciones.h"
#include "link/comunicaciones_general.h"
#include "link/driver_drelk.h"
#include "relay_server.h"

namespace {

// A group like the larger ones of a model: three full blocks and a short one.
const std::vector<int> kBlockWords = {60, 60, 60, 12};
constexpr std::uint8_t kCpu = 0;
constexpr std::uint8_t kGroup = 3;
constexpr std::int32_t kPassword = 1234;

// A throw-away program folder holding the options file and ports/COM2.
class ProgramFolder {
public:
    ProgramFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qz_link_bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~ProgramFolder() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

BloqueRele Block(std::size_t index) {
    BloqueRele b;
    b.NumeroRele = 1;
    b.CPU = kCpu;
    b.GRUPO = kGroup;
    b.NumeroBloque = static_cast<std::int16_t>(index + 1);
    b.NumeroPalabras = static_cast<std::int16_t>(kBlockWords[index]);
    for (int k = 0; k < kBlockWords[index]; ++k)
        b.Palabras[static_cast<std::size_t>(k)] =
            static_cast<std::int32_t>(index * 1000 + static_cast<std::size_t>(k));
    return b;
}

void BM_WriteAndReadBackOneGroup(benchmark::State& state) {
    const auto baud = static_cast<std::int32_t>(state.range(0));
    ProgramFolder folder;
    gDirPrograma = folder.path();
    gFicheroIni = folder.path() + "/qz_tarvo32.ini";
    std::ofstream(gFicheroIni) << "[COMMS]\r\nPuerto=2\r\nVelocidad=" << baud << "\r\n";

    relaysim::PtyRelay pty;
    pty.relay().setRelayNumber(1);
    pty.relay().setPassword(kPassword);
    pty.relay().addGroup(kCpu, kGroup, kBlockWords);
    pty.server().setPacing(baud);
    pty.linkAsPort(folder.path(), 2);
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
        bool ok = true;
        for (std::size_t i = 0; i < kBlockWords.size(); ++i) ok = ok && EscribeBloque(Block(i)) == 0;
        ok = ok && ConfirmaEscritura(Block(0)) == 0;
        for (std::size_t i = 0; i < kBlockWords.size(); ++i) {
            BloqueRele read = Block(i);
            read.Palabras = {};
            ok = ok && LeeBloque(read) > 0 && read.Palabras == Block(i).Palabras;
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        if (!ok) {
            state.SkipWithError("the group did not travel whole");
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

BENCHMARK(BM_WriteAndReadBackOneGroup)
    ->ArgName("baud")
    ->Arg(9600)
    ->Arg(19200)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
