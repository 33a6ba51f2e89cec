// A new configuration of a demo model as the working copy, ready for the
// settings report: the program's globals point at a temporary folder, and
// helpers read the report's work file back as sections of rows.
#pragma once

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "configdb/inicializacion.h"
#include "core/configdb_fixture.h"

namespace informe_test {

using configdb_test::DemoModel;
using configdb_test::kDemoFull;
using configdb_test::kDemoMini;

// One section of the work file: its title and its table rows (repeated
// headers, page lines and the display section's closing rows left out).
struct Seccion {
    std::string titulo;
    std::vector<std::string> filas;
};

class InformeTest : public configdb_test::ConfigdbTest {
protected:
    void SetUp() override {
        ConfigdbTest::SetUp();
        gCampoGrupoSenyales = "GrupoSenyales";
        gFicheroInforme = folder.file("cnf00003.tmp");
    }

    void prepara(const DemoModel& model) {
        useModel(model);
        gFichero = folder.file("linea.cnf");
        ASSERT_TRUE(Inicializacion(0)) << ::testing::PrintToString(messageTexts());
        ui.messages.clear();
    }

    static std::vector<std::string> lineas() {
        std::ifstream fichero(gFicheroInforme, std::ios::binary);
        std::vector<std::string> resultado;
        for (std::string linea; std::getline(fichero, linea);) {
            if (!linea.empty() && linea.back() == '\r') linea.pop_back();
            resultado.push_back(linea);
        }
        return resultado;
    }

    static std::map<std::string, Seccion> secciones() {
        std::map<std::string, Seccion> resultado;
        Seccion* actual = nullptr;
        for (const std::string& linea : lineas()) {
            if (linea.rfind("#3 ", 0) == 0) {
                actual = &resultado[linea.substr(3)];
                actual->titulo = linea.substr(3);
            } else if (linea.rfind("#1 ", 0) == 0) {
                actual = nullptr;
            } else if (actual && linea.rfind("#4 ", 0) == 0 && linea != "#4  #40 ") {
                actual->filas.push_back(linea.substr(3));
            }
        }
        return resultado;
    }
};

}  // namespace informe_test
