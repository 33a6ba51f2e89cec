// A program folder for the configuration database tests, in a temporary
// folder: copies of the shipped program database and of the demo model
// databases, the dictionary loaded from that copy, the working and compaction
// file names, the scripted UI and a main window in memory that records every
// status panel text it is given.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/grupos_const.h"
#include "common/main_window.h"
#include "configdb/inicializacion.h"
#include "platform/db.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace configdb_test {

// The demo models as the models list names them.
struct DemoModel {
    const char* modelo;     // stored form
    const char* baseDatos;  // model database file
};
inline constexpr DemoModel kDemoFull{"QZ-DEMO-FULL??", "DEMOFULL.mdb"};
inline constexpr DemoModel kDemoMini{"QZ-DEMO-MINI", "DEMOMINI.mdb"};

class RecordingMainWindow : public common::MemoryMainWindow {
public:
    void setPanelText(int panel, const std::string& text) override {
        panelHistory[panel].push_back(text);
        MemoryMainWindow::setPanelText(panel, text);
    }
    std::map<int, std::vector<std::string>> panelHistory;
};

// Every row of a table in stored order, cells as text ("" for Null).
using Rows = std::vector<std::vector<std::string>>;

class ConfigdbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobales();
        common::installMainWindow(&window);
        namespace fs = std::filesystem;
        gFicheroPrograma = folder.file("qz_tarvo32.dat");
        fs::copy_file(testing_support::programDir() + "qz_tarvo32.dat", gFicheroPrograma);
        gDirModelos = folder.path() + "models/";
        fs::create_directory(gDirModelos);
        for (const DemoModel& model : {kDemoFull, kDemoMini})
            fs::copy_file(testing_support::modelsDir() + model.baseDatos, gDirModelos + model.baseDatos);
        gFicheroTrabajo = folder.file("cnf00000.tmp");
        gFicheroCompactado = folder.file("cnf00002.tmp");
        ASSERT_TRUE(gDiccionario.CargarTextosIdiomas(gNombresIdiomas, gSufijosIdiomas));
        setLanguage(0);
    }

    void TearDown() override {
        common::installMainWindow(nullptr);
        gDiccionario.Idioma(0);
    }

    void setLanguage(std::uint8_t idioma) {
        gIdioma = idioma;
        gDiccionario.Idioma(idioma);
    }

    // Chooses the model and loads its groups.
    void useModel(const DemoModel& model) {
        gModelo = model.modelo;
        gBaseDatosModelo = model.baseDatos;
        NumGruposCONST = CargaGruposCONST(gDirModelos + gBaseDatosModelo, GruposCONST);
        ASSERT_GT(NumGruposCONST, 0);
    }

    // A new configuration of the model as the working copy, as File > New
    // makes it; what the preparation said is cleared. Callers wrap it in
    // ASSERT_NO_FATAL_FAILURE when nothing can go on without it.
    void nuevaConfiguracion(const DemoModel& model = kDemoFull) {
        gModelo = model.modelo;
        gBaseDatosModelo = model.baseDatos;
        gFichero = folder.file("nueva.cnf");
        ASSERT_TRUE(Inicializacion(0)) << ::testing::PrintToString(messageTexts());
        ui.messages.clear();
    }

    // A fresh copy of the program database, as a new configuration starts.
    std::string copyOfProgram(const std::string& name = "cnf00000.tmp") {
        const std::string path = folder.file(name);
        std::filesystem::copy_file(gFicheroPrograma, path, std::filesystem::copy_options::overwrite_existing);
        return path;
    }

    // Runs SQL on a database file (changing test data, not the code under test).
    static void exec(const std::string& path, const std::string& sql,
                     const std::vector<db::Value>& params = {}) {
        auto bd = db::Database::open(path);
        bd->execute(sql, params);
    }

    static Rows rows(const std::string& path, const std::string& table) {
        auto bd = db::Database::open(path, db::OpenMode::ReadOnly);
        return rows(*bd, table);
    }
    static Rows rows(db::Database& bd, const std::string& table) {
        Rows result;
        auto rs = bd.openRecordset(table, db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) {
            std::vector<std::string> row;
            for (int c = 0; c < rs->fieldCount(); ++c) row.push_back(rs->field(c).toText());
            result.push_back(row);
        }
        return result;
    }
    // One column of a table, in stored order.
    static std::vector<std::string> column(const std::string& path, const std::string& table,
                                           const std::string& field) {
        std::vector<std::string> values;
        auto bd = db::Database::open(path, db::OpenMode::ReadOnly);
        auto rs = bd->openRecordset(table, db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) values.push_back(rs->field(field).toText());
        return values;
    }
    static long long count(const std::string& path, const std::string& table) {
        auto bd = db::Database::open(path, db::OpenMode::ReadOnly);
        return bd->tableDef(table)->recordCount;
    }
    // User tables, in creation order.
    static std::vector<std::string> tables(const std::string& path) {
        std::vector<std::string> names;
        auto bd = db::Database::open(path, db::OpenMode::ReadOnly);
        for (const db::TableDef& def : bd->tableDefs())
            if (!def.systemTable) names.push_back(def.name);
        return names;
    }
    // The whole content of a database: every table's rows and columns.
    static std::map<std::string, Rows> content(const std::string& path) {
        std::map<std::string, Rows> all;
        auto bd = db::Database::open(path, db::OpenMode::ReadOnly);
        for (const db::TableDef& def : bd->tableDefs()) {
            if (def.systemTable) continue;
            Rows table = rows(*bd, def.name);
            std::vector<std::string> header;
            for (const db::FieldDef& field : def.fields) header.push_back(field.name);
            table.insert(table.begin(), header);
            all[def.name] = table;
        }
        return all;
    }

    std::string text(std::int16_t n) const { return gDiccionario.Texto(n); }
    // Messages shown so far, texts only.
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : ui.messages) texts.push_back(m.text);
        return texts;
    }

    testing_support::TempFolder folder;
    testing_support::ScriptedUi ui;
    RecordingMainWindow window;
};

// A group entry made in a test.
inline GrupoCONST Grupo(const std::string& tabla, std::int16_t entidades, std::int16_t cpu = 1) {
    GrupoCONST grupo;
    grupo.CPU = cpu;
    grupo.GRUPO = 2;
    grupo.NombreTablaCONST = tabla;
    grupo.NumeroEntidades = entidades;
    grupo.NumeroEntidadesTotal = entidades;
    grupo.indice[0] = 1;
    return grupo;
}

// Makes these groups the loaded ones.
inline void SetGroups(const std::vector<GrupoCONST>& grupos) {
    GruposCONST = grupos;
    NumGruposCONST = static_cast<std::int16_t>(grupos.size());
}

// SQL that moves a record to the end of its table's stored order, as another
// database tool may leave it.
inline std::string MoveToEnd(const std::string& tabla, int indice) {
    const std::string t = db::quoteName(tabla);
    return "UPDATE " + t + " SET rowid = (SELECT max(rowid) + 1 FROM " + t + ") WHERE Indice = " +
           std::to_string(indice);
}

}  // namespace configdb_test
