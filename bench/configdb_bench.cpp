// Preparing a new configuration for the full demo model (Inicializacion for
// a new file: menus, copy of the program database, groups, model row, table
// preparation, dropping and compaction, setting names), reported next to a
// plain copy of the program database, which is where that work starts. The
// difference is the cost of the preparation itself.
//
//   build/bench/qz_configdb_bench
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "configdb/inicializacion.h"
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

void BM_PlainCopyOfTheProgramDatabase(benchmark::State& state) {
    ProgramFolder folder;
    SetUpProgram(folder);
    for (auto _ : state) {
        if (!files::copyReplacing(gFicheroPrograma, gFicheroTrabajo)) state.SkipWithError("the copy failed");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(gFicheroPrograma));
}
BENCHMARK(BM_PlainCopyOfTheProgramDatabase)->Unit(benchmark::kMillisecond);

void BM_NewConfigurationForTheFullDemoModel(benchmark::State& state) {
    ProgramFolder folder;
    SetUpProgram(folder);
    for (auto _ : state) {
        if (!Inicializacion(0)) state.SkipWithError("the configuration was not prepared");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(gFicheroTrabajo));
}
BENCHMARK(BM_NewConfigurationForTheFullDemoModel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
