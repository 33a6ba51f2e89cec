// Preparing a new configuration for the full demo model (Inicializacion for
// a new file: menus, copy of the program database, groups, model row, table
// preparation, dropping and compaction, setting names), measured side by side
// with a plain copy of the program database, which is where that work
// starts. The program database is held open as the running program holds
// it. Reported: the time of each and their ratio.
//
//   build/bench/qz_configdb_bench
//
// The work is on one thread: pinned to one processor (taskset -c 1 ...) the
// figures vary least from run to run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "configdb/inicializacion.h"
#include "platform/db.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

// A throw-away program folder with copies of the shipped databases.
class ProgramFolder {
public:
    ProgramFolder() {
        std::string pattern = (fs::temp_directory_path() / "qz_configdb_bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern + "/";
        fs::copy_file(std::string(QZ_PROGRAM_DIR) + "/qz_tarvo32.dat", path_ + "qz_tarvo32.dat");
        fs::create_directory(path_ + "models");
        fs::copy_file(std::string(QZ_MODELS_DIR) + "/DEMOFULL.mdb", path_ + "models/DEMOFULL.mdb");
    }
    ~ProgramFolder() { fs::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void SetUpProgram(const ProgramFolder& folder) {
    ResetGlobales();
    gFicheroPrograma = folder.path() + "qz_tarvo32.dat";
    gDirModelos = folder.path() + "models/";
    gBaseDatosModelo = "DEMOFULL.mdb";
    gModelo = "QZ-DEMO-FULL??";
    gFichero = folder.path() + "nueva.cnf";
    gFicheroTrabajo = folder.path() + "cnf00000.tmp";
    gFicheroCompactado = folder.path() + "cnf00002.tmp";
    if (!gDiccionario.CargarTextosIdiomas(gNombresIdiomas, gSufijosIdiomas))
        throw std::runtime_error("the dictionary did not load");
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Every iteration makes the plain copy and then the new configuration, so
// that both are measured side by side under the same conditions. The figures
// are medians over the iterations, so that a few runs slowed by the disk or
// the machine do not decide them.
void BM_NewConfigurationAgainstAPlainCopy(benchmark::State& state) {
    ProgramFolder folder;
    SetUpProgram(folder);
    // The program keeps its own database open from start-up on.
    db::KeepOpen programa(gFicheroPrograma, db::OpenMode::ReadOnly);
    std::vector<double> copyMs, newMs;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!files::copyReplacing(gFicheroPrograma, gFicheroTrabajo)) {
            state.SkipWithError("the copy failed");
            return;
        }
        const auto copied = std::chrono::steady_clock::now();
        if (!Inicializacion(0)) {
            state.SkipWithError("the configuration was not prepared");
            return;
        }
        const auto prepared = std::chrono::steady_clock::now();
        copyMs.push_back(std::chrono::duration<double, std::milli>(copied - start).count());
        newMs.push_back(std::chrono::duration<double, std::milli>(prepared - copied).count());
        state.SetIterationTime(std::chrono::duration<double>(prepared - start).count());
    }
    const double copia = Median(copyMs);
    const double nueva = Median(newMs);
    state.counters["copy_ms"] = copia;
    state.counters["new_ms"] = nueva;
    state.counters["ratio"] = nueva / copia;
    state.counters["bytes"] = static_cast<double>(fs::file_size(gFicheroTrabajo));
}
BENCHMARK(BM_NewConfigurationAgainstAPlainCopy)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
