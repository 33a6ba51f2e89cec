// A throw-away program folder for the link benchmarks: copies of the shipped
// program database and the full demo model, and a working copy of a new
// configuration for that model, with the program's globals pointing at them.
// Its display holds as many objects as the editor lets a user place, so that
// the display group travels with its full count of blocks: one-cell objects
// unless the caller gives other ones.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "configdb/inicializacion.h"
#include "display/editor_grafico.h"
#include "display_objects.h"

// kMaximoObjetos one-cell objects on the first page, rows 0 to 15, columns
// 10 to 16: capacitor symbols and vertical line characters in turn.
inline std::vector<DisplayClick> OneCellDisplay() {
    std::vector<DisplayClick> clicks;
    for (int n = 0; n < kMaximoObjetos; ++n)
        clicks.push_back({0, n / 4, 10 + 2 * (n % 4), static_cast<std::int16_t>(n % 2 == 0 ? 18 : 27), {}});
    return clicks;
}

class DemoConfiguration {
public:
    explicit DemoConfiguration(const std::string& name, const std::vector<DisplayClick>& display = OneCellDisplay()) {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern + "/";
        fs::copy_file(std::string(QZ_PROGRAM_DIR) + "/qz_tarvo32.dat", path_ + "qz_tarvo32.dat");
        fs::create_directory(path_ + "models");
        fs::copy_file(std::string(QZ_MODELS_DIR) + "/DEMOFULL.mdb", path_ + "models/DEMOFULL.mdb");

        ResetGlobales();
        gDirPrograma = pattern;
        gFicheroPrograma = path_ + "qz_tarvo32.dat";
        gDirModelos = path_ + "models/";
        gBaseDatosModelo = "DEMOFULL.mdb";
        gModelo = "QZ-DEMO-FULL??";
        gFichero = path_ + "linea.cnf";
        gFicheroTrabajo = path_ + "cnf00000.tmp";
        gFicheroRecepcion = path_ + "cnf00001.tmp";
        gFicheroCompactado = path_ + "cnf00002.tmp";
        if (!gDiccionario.CargarTextosIdiomas(gNombresIdiomas, gSufijosIdiomas))
            throw std::runtime_error("the dictionary did not load");
        if (!Inicializacion(0)) throw std::runtime_error("the configuration was not prepared");
        PlaceDisplayObjects(display);
    }
    ~DemoConfiguration() { std::filesystem::remove_all(path_); }
    DemoConfiguration(const DemoConfiguration&) = delete;
    DemoConfiguration& operator=(const DemoConfiguration&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
