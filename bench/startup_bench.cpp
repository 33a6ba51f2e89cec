// Start-up to the shown main window against an empty Qt main window, both
// started as programs under the offscreen platform, one after the other in
// every iteration. Reported: the time of each and their ratio.
//
// The program runs from a throw-away program folder (program database,
// models list, an options file of a later run, so that no first-run form
// opens) with a private temporary folder of its own. Its serial probe is the
// real one; COM1 is a pseudo-terminal held open here, so that one port is
// always found and no "no serial ports" message waits for an answer.
//
//   build/bench/qz_startup_bench
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

class ProgramFolder {
public:
    ProgramFolder() {
        std::string pattern = (fs::temp_directory_path() / "qz_startup_bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
        root_ = pattern + "/";
        fs::create_directories(bin() + "/work");
        fs::create_directories(bin() + "/ports");
        fs::create_directories(root_ + "models");
        fs::create_directories(root_ + "tmp");
        fs::copy_file(std::string(QZ_PROGRAM_DIR) + "/qz_tarvo32.dat", bin() + "/qz_tarvo32.dat");
        fs::copy_file(std::string(QZ_PROGRAM_DIR) + "/modelos.mdb", bin() + "/modelos.mdb");
        fs::copy_file(std::string(QZ_PROGRAM_DIR) + "/modelos.mdb", root_ + "models/modelos.mdb");
        std::ofstream(bin() + "/qz_tarvo32.ini") << "[COMMS]\r\nPuerto=1\r\n[IDIOMA]\r\nIdioma=0\r\n";

        pty_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (pty_ < 0 || grantpt(pty_) != 0 || unlockpt(pty_) != 0)
            throw std::runtime_error("cannot open a pseudo-terminal");
        fs::create_symlink(ptsname(pty_), bin() + "/ports/COM1");
    }
    ~ProgramFolder() {
        close(pty_);
        fs::remove_all(root_);
    }
    std::string bin() const { return root_ + "bin"; }
    std::string temporary() const { return root_ + "tmp"; }

private:
    std::string root_;
    int pty_ = -1;
};

// Runs a program to its end; its run time in seconds, or a negative number
// when it failed.
double RunSeconds(const std::vector<std::string>& arguments, const std::string& temporaryFolder) {
    std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen", "TMPDIR=" + temporaryFolder};
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string text = *variable;
        if (text.rfind("QT_QPA_PLATFORM=", 0) != 0 && text.rfind("TMPDIR=", 0) != 0)
            environment.push_back(text);
    }
    std::vector<char*> argv, envp;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_StartUpAgainstAnEmptyMainWindow(benchmark::State& state) {
    ProgramFolder folder;
    const std::string empty = std::string(QZ_BENCH_DIR) + "/qz_startup_empty_window";
    const std::string program = std::string(QZ_BENCH_DIR) + "/qz_startup_program_window";
    double emptySeconds = 0, programSeconds = 0;
    for (auto _ : state) {
        const double emptyRun = RunSeconds({empty}, folder.temporary());
        const double programRun = RunSeconds({program, folder.bin()}, folder.temporary());
        if (emptyRun < 0 || programRun < 0) {
            state.SkipWithError("a start-up failed");
            return;
        }
        emptySeconds += emptyRun;
        programSeconds += programRun;
        state.SetIterationTime(emptyRun + programRun);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["empty_ms"] = 1000.0 * emptySeconds / runs;
    state.counters["program_ms"] = 1000.0 * programSeconds / runs;
    state.counters["ratio"] = programSeconds / emptySeconds;
}
BENCHMARK(BM_StartUpAgainstAnEmptyMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
