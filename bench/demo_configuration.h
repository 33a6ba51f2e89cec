// A throw-away program folder for the link benchmarks: copies of the shipped
// program database and the full demo model, and a working copy of a new
// configuration for that model, with the program's globals pointing at them.
// Its display holds as many objects as the editor lets a user place, so that
// the display group travels with its full count of blocks.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/pagina_437.h"
#include "configdb/inicializacion.h"
#include "display/editor_grafico.h"
#include "display/registro_grafico.h"
#include "platform/db.h"

class DemoConfiguration {
public:
    explicit DemoConfiguration(const std::string& name) {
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
        fillDisplay();
    }
    ~DemoConfiguration() { std::filesystem::remove_all(path_); }
    DemoConfiguration(const DemoConfiguration&) = delete;
    DemoConfiguration& operator=(const DemoConfiguration&) = delete;

    const std::string& path() const { return path_; }

private:
    // kMaximoObjetos one-cell objects on the first page, rows 0 to 15,
    // columns 10 to 16: capacitor symbols and display characters in turn,
    // stored by the editor's own record writers.
    static void fillDisplay() {
        auto bd = db::Database::open(gFicheroTrabajo);
        auto rs = bd->openRecordset("Grafico COMU", db::RecordsetType::Dynaset);
        const std::string caracter = CaracterPagina437(179);
        for (std::int16_t n = 0; n < kMaximoObjetos; ++n) {
            const auto fila = static_cast<std::int16_t>(n / 4);
            const auto columna = static_cast<std::int16_t>(10 + 2 * (n % 4));
            const auto id = static_cast<std::int16_t>(n + 1);
            if (n % 2 == 0)
                GuardaObjetoSimbolo(*rs, id, 18, 42, 0, "", 0, fila, columna, 0);
            else
                GuardaObjetoTexto(*rs, 0, id, 27, 11, 0, caracter, fila, columna, 0);
        }
    }

    std::string path_;
};
