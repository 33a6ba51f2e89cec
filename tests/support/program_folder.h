// A program folder of our own for start-up tests: "<root>/bin" with copies of
// the built program database and models list, and "<root>/tmp/" as the
// private temporary folder. The models folder start-up computes is
// "<root>/models/", a sibling of the program folder.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "shell/inicio_programa.h"
#include "support/temp_folder.h"

namespace testing_support {

class ProgramFolder {
public:
    explicit ProgramFolder(bool withProgramDatabase = true) {
        namespace fs = std::filesystem;
        fs::create_directory(bin());
        fs::create_directory(tmp());
        if (withProgramDatabase) fs::copy_file(programDir() + "qz_tarvo32.dat", bin() + "/qz_tarvo32.dat");
        fs::copy_file(programDir() + "modelos.mdb", bin() + "/modelos.mdb");
    }

    std::string root() const { return root_.path(); }
    std::string bin() const { return root_.path() + "bin"; }  // no trailing "/", as the program folder
    std::string tmp() const { return root_.path() + "tmp/"; }
    std::string ini() const { return bin() + "/qz_tarvo32.ini"; }

    // Start-up places with the serial ports that open; every probe is counted.
    shell::StartupPlaces places(std::set<int> ports) {
        return {bin(), tmp(), [this, ports](int n) {
                    ++probes;
                    return ports.count(n) > 0;
                }};
    }

    int probes = 0;

private:
    TempFolder root_;
};

}  // namespace testing_support
