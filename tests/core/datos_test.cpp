// The databases the build ships: the program database with its dictionary,
// the models list and the demo model databases.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/definiciones.h"
#include "platform/db.h"
#include "shell/diccionario.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::modelsDir;
using testing_support::programDir;
using testing_support::ScriptedUi;

// Texts that start-up and the shell take from the dictionary.
const std::set<int> kTextosArranque = {65,  70,  116, 117, 118, 119,  120,  148,  500,  501,  512, 513,
                                       529, 565, 566, 567, 568, 569,  570,  571,  572,  577,  578, 591,
                                       600, 601, 603, 604, 606, 1050, 1051, 1300, 1304, 1305, 9999};

// Every number the sources ask for literally, as Texto(n ...).
std::set<int> textosDeLasFuentes() {
    std::set<int> numeros;
    const std::regex llamada(R"(\bTexto(?:ConArgumentos)?\s*\(\s*(\d+))");
    for (const auto& entrada : fs::recursive_directory_iterator(fs::path(QZ_SOURCE_DIR) / "src")) {
        const auto extension = entrada.path().extension();
        if (extension != ".cpp" && extension != ".h") continue;
        const std::string texto = testing_support::readText(entrada.path().string());
        for (std::sregex_iterator it(texto.begin(), texto.end(), llamada), fin; it != fin; ++it)
            numeros.insert(std::stoi((*it)[1]));
    }
    return numeros;
}

class DatosTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobales();
        gFicheroPrograma = programDir() + "qz_tarvo32.dat";
    }
    ScriptedUi ui;
};

TEST_F(DatosTest, ProgramDatabaseLoadsTheDictionaryInBothLanguages) {
    clsDiccionario diccionario;
    std::vector<std::string> nombres;
    std::vector<std::string> sufijos;
    ASSERT_TRUE(diccionario.CargarTextosIdiomas(nombres, sufijos));
    EXPECT_EQ(nombres, (std::vector<std::string>{"English", "Español"}));
    EXPECT_EQ(sufijos, (std::vector<std::string>{"_ENG", "_ESP"}));
    EXPECT_EQ(diccionario.Texto(70), "Ready");
    diccionario.Idioma(1);
    EXPECT_EQ(diccionario.Texto(70), "Preparado");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DatosTest, EveryTextTheProgramUsesExistsInEveryLanguage) {
    clsDiccionario diccionario;
    std::vector<std::string> nombres;
    std::vector<std::string> sufijos;
    ASSERT_TRUE(diccionario.CargarTextosIdiomas(nombres, sufijos));

    std::set<int> numeros = textosDeLasFuentes();
    numeros.insert(kTextosArranque.begin(), kTextosArranque.end());
    for (std::size_t idioma = 0; idioma < nombres.size(); ++idioma) {
        diccionario.Idioma(static_cast<std::uint8_t>(idioma));
        for (int n : numeros) {
            const std::size_t mensajes = ui.messages.size();
            const std::string texto = diccionario.Texto(static_cast<std::int16_t>(n));
            EXPECT_EQ(ui.messages.size(), mensajes) << "text " << n << " missing in " << nombres[idioma];
            EXPECT_FALSE(texto.empty()) << "text " << n << " empty in " << nombres[idioma];
        }
    }
}

TEST_F(DatosTest, TextsWithAnArgumentCarryItsPlaceholder) {
    clsDiccionario diccionario;
    std::vector<std::string> nombres;
    std::vector<std::string> sufijos;
    ASSERT_TRUE(diccionario.CargarTextosIdiomas(nombres, sufijos));
    for (std::size_t idioma = 0; idioma < nombres.size(); ++idioma) {
        diccionario.Idioma(static_cast<std::uint8_t>(idioma));
        for (int n : {500, 512, 568, 570, 577, 600, 601, 604})
            EXPECT_NE(diccionario.Texto(static_cast<std::int16_t>(n)).find("#1"), std::string::npos)
                << "text " << n << " in " << nombres[idioma];
        for (int n : {513, 569, 572})
            EXPECT_NE(diccionario.Texto(static_cast<std::int16_t>(n)).find("#2"), std::string::npos)
                << "text " << n << " in " << nombres[idioma];
    }
}

TEST_F(DatosTest, ParityNamesBeginWithTheLettersOfTheSerialSettings) {
    clsDiccionario diccionario;
    std::vector<std::string> nombres;
    std::vector<std::string> sufijos;
    ASSERT_TRUE(diccionario.CargarTextosIdiomas(nombres, sufijos));
    std::string iniciales;
    for (std::int16_t n = 116; n <= 120; ++n) iniciales += diccionario.Texto(n).front();
    EXPECT_EQ(iniciales, "NOEMS");
}

TEST_F(DatosTest, CommandBitTableNamesItsSignalGroupFieldAndEveryLanguage) {
    auto bd = db::Database::open(gFicheroPrograma, db::OpenMode::ReadOnly);
    auto rs = bd->openRecordset("BitMando CTRL", db::RecordsetType::Snapshot);
    ASSERT_GE(rs->fieldCount(), 2);
    EXPECT_EQ(rs->fieldName(1), "GrupoSenyales");
    EXPECT_TRUE(rs->hasField("NombreAjuste"));
    EXPECT_TRUE(rs->hasField("Codificacion"));
    EXPECT_TRUE(rs->hasField("NombreAjuste_ENG"));
    EXPECT_TRUE(rs->hasField("NombreAjuste_ESP"));
    EXPECT_GT(rs->recordCount(), 0);
}

TEST_F(DatosTest, ModelsListNamesDemoModelsWhoseDatabasesAreShipped) {
    auto lista = db::Database::open(programDir() + "modelos.mdb", db::OpenMode::ReadOnly);
    auto modelos = lista->openRecordset("Modelos", db::RecordsetType::Snapshot);
    ASSERT_GE(modelos->recordCount(), 2);

    auto programa = db::Database::open(gFicheroPrograma, db::OpenMode::ReadOnly);
    for (modelos->moveFirst(); !modelos->eof(); modelos->moveNext()) {
        const std::string modelo = modelos->field("Modelo").toText();
        const std::string baseDatos = modelos->field("BaseDatos").toText();
        EXPECT_FALSE(modelo.empty());
        const std::string ruta = modelsDir() + baseDatos;
        ASSERT_TRUE(fs::is_regular_file(ruta)) << modelo << ": " << ruta;

        // Every group of the model is a table of the program database, which
        // is where a new configuration gets its tables from.
        auto bdModelo = db::Database::open(ruta, db::OpenMode::ReadOnly);
        auto grupos = bdModelo->openRecordset("QZ_tarvo Configuracion", db::RecordsetType::Snapshot);
        EXPECT_GT(grupos->recordCount(), 0) << modelo;
        for (grupos->moveFirst(); !grupos->eof(); grupos->moveNext()) {
            const std::string tabla = grupos->field("NombreTablaCONST").toText();
            EXPECT_TRUE(programa->hasTable(tabla)) << modelo << ": " << tabla;
            EXPECT_NE(grupos->field("indice1").toInt(), 0) << modelo << ": " << tabla;
        }
    }
}

}  // namespace
