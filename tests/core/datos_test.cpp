// The databases the build ships: the program database with its dictionary,
// the models list and the demo model databases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/grupos_const.h"
#include "platform/db.h"
#include "relay_sim.h"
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

// The relay's refusal codes: the communication-error box explains code n with
// text 800 + n.
constexpr int kTextoErrorComunicacion = 800;
// Only these four refusal codes get their 800 + n text checked; a refusal code outside this set is
// not covered by the dictionary test.
const std::set<int> kCodigosRele = {relaysim::kCodeUnknownGroup, relaysim::kCodeUnknownBlock,
                                    relaysim::kCodeWrongLength, relaysim::kCodeWrongPassword};

// Every number the sources ask for: literally, as Texto(n ...), and through a
// named constant, "kTexto... = n" (how the sources name dictionary numbers)
// or any other "kName = n" that a Texto(kName ...) call uses.
std::set<int> textosDeLasFuentes() {
    // Scans every .cpp and .h under src with three patterns; literal arguments go straight in,
    // while named constants are gathered with every value each name is given, and are kept later
    // only if the name starts with kTexto or appears as Texto's first argument. For example
    // "kLimite = 60;" adds 60 only if some Texto(kLimite ...) call exists.
    std::set<int> numeros;
    // The optional ConArgumentos suffix also catches TextoConArgumentos calls, and the leading \b
    // keeps names that merely end in Texto from matching.
    const std::regex llamada(R"(\bTexto(?:ConArgumentos)?\s*\(\s*(\d+))");
    const std::regex llamadaConNombre(R"(\bTexto(?:ConArgumentos)?\s*\(\s*(k\w+))");
    // Only a plain decimal literal followed by a semicolon is taken; a hex literal or an
    // expression on the right-hand side is not collected.
    const std::regex constante(R"(\b(k\w+)\s*=\s*(\d+)\s*;)");
    // A set per name, because the same name may be given different values in different files, and
    // all of them are checked.
    std::map<std::string, std::set<int>> constantes;  // every value a name is given anywhere
    std::set<std::string> nombresUsados;
    // The walk is recursive, so sources in any subfolder of src count.
    for (const auto& entrada : fs::recursive_directory_iterator(fs::path(QZ_SOURCE_DIR) / "src")) {
        const auto extension = entrada.path().extension();
        if (extension != ".cpp" && extension != ".h") continue;
        const std::string texto = testing_support::readText(entrada.path().string());
        for (std::sregex_iterator it(texto.begin(), texto.end(), llamada), fin; it != fin; ++it)
            numeros.insert(std::stoi((*it)[1]));
        for (std::sregex_iterator it(texto.begin(), texto.end(), llamadaConNombre), fin; it != fin; ++it)
            nombresUsados.insert((*it)[1]);
        for (std::sregex_iterator it(texto.begin(), texto.end(), constante), fin; it != fin; ++it)
            constantes[(*it)[1]].insert(std::stoi((*it)[2]));
    }
    // The text codes of IntroduceTexto name a set-up of the text dialog, not
    // a dictionary text.
    for (const char* codigo : {"kTextoObjetoTexto", "kTextoMarcadorFuncion", "kTextoNombreFichero"})
        constantes.erase(codigo);
    // This runs after the three text-dialog codes were erased, so they are dropped even though
    // their names start with kTexto.
    for (const auto& [nombre, valores] : constantes)
        if (nombre.rfind("kTexto", 0) == 0 || nombresUsados.count(nombre))
            numeros.insert(valores.begin(), valores.end());
    return numeros;
}

// Each test starts from reset globals with gFicheroPrograma naming the shipped program database,
// which the tests below open directly.
class DatosTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobales();
        gFicheroPrograma = programDir() + "qz_tarvo32.dat";
    }
    // The scripted UI records each message box; tests compare its size before and after a call to
    // see whether a box appeared.
    ScriptedUi ui;
};

// Names and suffixes come back in the same order, index 0 being English; Idioma(1) switches later
// Texto calls to Spanish.
TEST_F(DatosTest, ProgramDatabaseLoadsTheDictionaryInBothLanguages) {
    clsDiccionario diccionario;
    std::vector<std::string> nombres;
    std::vector<std::string> sufijos;
    ASSERT_TRUE(diccionario.CargarTextosIdiomas(nombres, sufijos));
    EXPECT_EQ(nombres, (std::vector<std::string>{"English", "Español"}));
    EXPECT_EQ(sufijos, (std::vector<std::string>{"_ENG", "_ESP"}));
    // Before any Idioma call the dictionary answers in the first language.
    EXPECT_EQ(diccionario.Texto(70), "Ready");
    diccionario.Idioma(1);
    EXPECT_EQ(diccionario.Texto(70), "Preparado");
    // An empty message list means neither the load nor the lookups showed a box.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DatosTest, EveryTextTheProgramUsesExistsInEveryLanguage) {
    clsDiccionario diccionario;
    std::vector<std::string> nombres;
    std::vector<std::string> sufijos;
    ASSERT_TRUE(diccionario.CargarTextosIdiomas(nombres, sufijos));

    // The checked numbers unite those found in the sources, the fixed start-up numbers and 800 + n
    // for each relay refusal code.
    std::set<int> numeros = textosDeLasFuentes();
    numeros.insert(kTextosArranque.begin(), kTextosArranque.end());
    for (int codigo : kCodigosRele) numeros.insert(kTextoErrorComunicacion + codigo);
    for (std::size_t idioma = 0; idioma < nombres.size(); ++idioma) {
        diccionario.Idioma(static_cast<std::uint8_t>(idioma));
        for (int n : numeros) {
            // A message box appearing during one lookup is taken as that number's missing-text
            // report; the emptiness check separately catches an entry that exists but is blank.
            const std::size_t mensajes = ui.messages.size();
            const std::string texto = diccionario.Texto(static_cast<std::int16_t>(n));
            EXPECT_EQ(ui.messages.size(), mensajes) << "text " << n << " missing in " << nombres[idioma];
            EXPECT_FALSE(texto.empty()) << "text " << n << " empty in " << nombres[idioma];
        }
    }
}

// Every language is checked: the first list must contain #1 and the second list #2; texts in the
// second list are not checked for #1 here.
TEST_F(DatosTest, TextsWithAnArgumentCarryItsPlaceholder) {
    clsDiccionario diccionario;
    std::vector<std::string> nombres;
    std::vector<std::string> sufijos;
    ASSERT_TRUE(diccionario.CargarTextosIdiomas(nombres, sufijos));
    for (std::size_t idioma = 0; idioma < nombres.size(); ++idioma) {
        diccionario.Idioma(static_cast<std::uint8_t>(idioma));
        for (int n : {500, 512, 517, 520, 568, 570, 577, 600, 601, 604})
            EXPECT_NE(diccionario.Texto(static_cast<std::int16_t>(n)).find("#1"), std::string::npos)
                << "text " << n << " in " << nombres[idioma];
        for (int n : {513, 515, 569, 572})
            EXPECT_NE(diccionario.Texto(static_cast<std::int16_t>(n)).find("#2"), std::string::npos)
                << "text " << n << " in " << nombres[idioma];
    }
}

// Idioma is never called, so only the first language is checked; texts 116 to 120, read in order,
// must begin with N, O, E, M and S. front() takes the first byte, so a name starting with a
// multibyte character could not match.
TEST_F(DatosTest, ParityNamesBeginWithTheLettersOfTheSerialSettings) {
    clsDiccionario diccionario;
    std::vector<std::string> nombres;
    std::vector<std::string> sufijos;
    ASSERT_TRUE(diccionario.CargarTextosIdiomas(nombres, sufijos));
    std::string iniciales;
    for (std::int16_t n = 116; n <= 120; ++n) iniciales += diccionario.Texto(n).front();
    EXPECT_EQ(iniciales, "NOEMS");
}

// Column 1, the second one, must be named GrupoSenyales; the other fields are looked up by name
// and may sit anywhere.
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

// The models list must name at least two models, and each must have its database in the models
// folder together with groups that the program database can supply.
TEST_F(DatosTest, ModelsListNamesDemoModelsWhoseDatabasesAreShipped) {
    auto lista = db::Database::open(programDir() + "modelos.mdb", db::OpenMode::ReadOnly);
    auto modelos = lista->openRecordset("Modelos", db::RecordsetType::Snapshot);
    ASSERT_GE(modelos->recordCount(), 2);

    auto programa = db::Database::open(gFicheroPrograma, db::OpenMode::ReadOnly);
    for (modelos->moveFirst(); !modelos->eof(); modelos->moveNext()) {
        const std::string modelo = modelos->field("Modelo").toText();
        const std::string baseDatos = modelos->field("BaseDatos").toText();
        EXPECT_FALSE(modelo.empty());
        // BaseDatos holds a file name relative to the models folder.
        const std::string ruta = modelsDir() + baseDatos;
        // ASSERT ends the test at the first missing file, because the open below needs it.
        ASSERT_TRUE(fs::is_regular_file(ruta)) << modelo << ": " << ruta;

        // Every group of the model is a table of the program database, which
        // is where a new configuration gets its tables from.
        auto bdModelo = db::Database::open(ruta, db::OpenMode::ReadOnly);
        // Each row of the model's configuration table is one group; NombreTablaCONST must be a
        // table of the program database, and indice1 may not be 0.
        auto grupos = bdModelo->openRecordset("QZ_tarvo Configuracion", db::RecordsetType::Snapshot);
        EXPECT_GT(grupos->recordCount(), 0) << modelo;
        for (grupos->moveFirst(); !grupos->eof(); grupos->moveNext()) {
            const std::string tabla = grupos->field("NombreTablaCONST").toText();
            EXPECT_TRUE(programa->hasTable(tabla)) << modelo << ": " << tabla;
            EXPECT_NE(grupos->field("indice1").toInt(), 0) << modelo << ": " << tabla;
        }
    }
}

// The GROUP BY with HAVING returns only the numbers stored more than once, and each such row
// becomes one failure; an empty result passes.
TEST_F(DatosTest, EveryTextNumberIsUnique) {
    // A number given twice would show only its first text.
    auto bd = db::Database::open(gFicheroPrograma, db::OpenMode::ReadOnly);
    auto rs =
        bd->openRecordset("SELECT Indice, count(*) AS Veces FROM Idioma GROUP BY Indice HAVING count(*) > 1",
                          db::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->moveNext())
        ADD_FAILURE() << "text " << rs->field("Indice").toInt() << " appears twice";
}

// ---------------------------------------------------------------------------
// The configuration tables of the program database and the demo models, as
// the configuration routines, the forms and the relay link read them.

// The settings group tables any model can have.
const std::vector<std::string> kTablasGrupo = {"Entradas PROT",       "ANDs PROT",
                                               "Salidas PROT",        "Eventos PROT",
                                               "Aparamenta CTRL",     "TiempoAperturaCierre CTRL",
                                               "Entradas CTRL",       "Salidas CTRL",
                                               "Eventos CTRL",        "BitMando CTRL",
                                               "Actuacion CTRL",      "Fallo CTRL",
                                               "Exito CTRL",          "EsperaConfirmacion CTRL",
                                               "TiempoPrevio CTRL",   "TiempoSalida CTRL",
                                               "TiempoFallo CTRL",    "TiempoEntradas CTRL",
                                               "EntradasPulsos CTRL", "Eventos COMU",
                                               "LEDs COMU",           "TextoEventos COMU",
                                               "Grafico COMU"};

// The group tables whose rows carry a default name in every language.
const std::vector<std::string> kTablasConNombres = {
    "Entradas PROT",           "Eventos PROT", "Salidas PROT", "Eventos COMU",        "BitMando CTRL",
    "EsperaConfirmacion CTRL", "Eventos CTRL", "Salidas CTRL", "TiempoEntradas CTRL", "TiempoPrevio CTRL",
    "EntradasPulsos CTRL",     "ANDs PROT",    "LEDs COMU"};

// Bytes of one record's relay image, for the tables whose image is their
// records one after another.
const std::map<std::string, int> kBytesRegistro = {{"Entradas PROT", 1},
                                                   {"ANDs PROT", 6},
                                                   {"Salidas PROT", 6},
                                                   {"Eventos PROT", 4},
                                                   {"Salidas CTRL", 6},
                                                   {"Eventos CTRL", 4},
                                                   {"BitMando CTRL", 4},
                                                   {"Actuacion CTRL", 20},
                                                   {"Fallo CTRL", 20},
                                                   {"Exito CTRL", 20},
                                                   {"EsperaConfirmacion CTRL", 2},
                                                   {"TiempoPrevio CTRL", 2},
                                                   {"TiempoSalida CTRL", 2},
                                                   {"TiempoFallo CTRL", 2},
                                                   {"TiempoEntradas CTRL", 2},
                                                   {"Eventos COMU", 4},
                                                   {"LEDs COMU", 6},
                                                   {"TiempoAperturaCierre CTRL", 2},
                                                   {"Aparamenta CTRL", 4}};

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx); "Español" is 8 bytes but 7
// characters, since the second byte of ñ is a continuation byte.
std::size_t Caracteres(const std::string& texto) {
    return static_cast<std::size_t>(std::count_if(
        texto.begin(), texto.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Every row of each named table is checked: NombreAjuste must equal the English name, and both the
// English and the Spanish name must be non-empty and at most 23 characters long.
TEST_F(DatosTest, NamedTablesHoldTheirDefaultNameInEveryLanguage) {
    auto bd = db::Database::open(gFicheroPrograma, db::OpenMode::ReadOnly);
    for (const std::string& tabla : kTablasConNombres) {
        auto rs = bd->openRecordset(tabla, db::RecordsetType::Snapshot);
        // ASSERT stops the test at the first empty table.
        ASSERT_GT(rs->recordCount(), 0) << tabla;
        for (; !rs->eof(); rs->moveNext()) {
            // A new configuration starts in English, the first language.
            EXPECT_EQ(rs->field("NombreAjuste").toText(), rs->field("NombreAjuste_ENG").toText()) << tabla;
            // Only the two listed suffixes are checked; a column for a further language would not
            // be covered here.
            for (const char* sufijo : {"_ENG", "_ESP"}) {
                const std::string nombre = rs->field(std::string("NombreAjuste") + sufijo).toText();
                EXPECT_FALSE(nombre.empty()) << tabla;
                // The name box takes 23 characters, and so does a relay text.
                EXPECT_LE(Caracteres(nombre), 23u) << tabla << ": " << nombre;
            }
        }
    }
}

// Each group table must exist and have a Codificacion field; all except Grafico COMU must also
// number their rows from 1, and those in the width map must have a first image of two hex digits
// per byte, e.g. 12 characters for the 6-byte records of ANDs PROT.
TEST_F(DatosTest, BlankTablesAreAsTheConfigurationRoutinesExpectThem) {
    auto bd = db::Database::open(gFicheroPrograma, db::OpenMode::ReadOnly);
    for (const std::string& tabla : kTablasGrupo) {
        ASSERT_TRUE(bd->hasTable(tabla)) << tabla;
        auto rs = bd->openRecordset(tabla, db::RecordsetType::Snapshot);
        EXPECT_TRUE(rs->hasField("Codificacion")) << tabla;
        if (tabla == "Grafico COMU") continue;
        // Rows numbered 1, 2, ... in stored order: cutting keeps a prefix.
        long long esperado = 1;
        // esperado keeps counting after a mismatch, so with rows 1, 3, 4 both the 3 and the 4 are
        // reported.
        for (; !rs->eof(); rs->moveNext()) EXPECT_EQ(rs->field("Indice").toInt(), esperado++) << tabla;
        // The decoders take the record width from the first record's image.
        const auto bytes = kBytesRegistro.find(tabla);
        // The loop above left the recordset at its end, so moveFirst is needed; an empty table has
        // no image to measure and is skipped.
        if (bytes != kBytesRegistro.end() && rs->recordCount() > 0) {
            rs->moveFirst();
            EXPECT_EQ(rs->field("Codificacion").toText().size(), static_cast<std::size_t>(2 * bytes->second))
                << tabla;
        }
    }
    // The blank TiempoAperturaCierre table ships one template row, and that row's limits, timer
    // and image must all be filled.
    EXPECT_EQ(bd->tableDef("TiempoAperturaCierre CTRL")->recordCount, 1) << "the template row alone";
    auto plantilla = bd->openRecordset("TiempoAperturaCierre CTRL", db::RecordsetType::Snapshot);
    for (const char* campo : {"Minimo", "Maximo", "Temporizador", "Codificacion"})
        EXPECT_FALSE(plantilla->field(campo).isNull()) << campo;
    // These tables ship empty, and the next three ship with exactly one row.
    EXPECT_EQ(bd->tableDef("Entradas CTRL")->recordCount, 0);
    EXPECT_EQ(bd->tableDef("TextoEventos COMU")->recordCount, 0);
    EXPECT_EQ(bd->tableDef("Modelo")->recordCount, 0);
    EXPECT_EQ(bd->tableDef("Varios")->recordCount, 1);
    EXPECT_EQ(bd->tableDef("Version")->recordCount, 1);
    EXPECT_EQ(bd->tableDef("Comunicaciones")->recordCount, 1);
    // Every signal-assignment table names its signal group field alike.
    for (const char* tabla : {"ANDs PROT", "Salidas PROT", "Eventos PROT", "Salidas CTRL", "Eventos CTRL",
                              "Eventos COMU", "LEDs COMU"})
        EXPECT_TRUE(bd->openRecordset(tabla, db::RecordsetType::Snapshot)->hasField("GrupoSenyales"))
            << tabla;
}

// CONST-Menu maps each (CPU, MenuIndex) item to a group table; the three CPU menus have 4, 16 and
// 3 items, and CPU 1's items 2, 7 and 12 are separators, which no row may name. A row with a
// negative MenuIndex is off the menus and only needs to name a known table.
TEST_F(DatosTest, SettingsMenuRowsCoverEveryItemAndNameProgramTables) {
    auto bd = db::Database::open(gFicheroPrograma, db::OpenMode::ReadOnly);
    const int tamano[3] = {4, 16, 3};
    const std::set<std::pair<int, int>> separadores = {{1, 2}, {1, 7}, {1, 12}};
    std::map<std::pair<int, int>, std::set<std::string>> tablasDeItem;
    auto rs = bd->openRecordset("CONST-Menu", db::RecordsetType::Snapshot);
    ASSERT_GT(rs->recordCount(), 0);
    for (; !rs->eof(); rs->moveNext()) {
        const std::string tabla = rs->field("TablaCONST").toText();
        const int indice = static_cast<int>(rs->field("MenuIndex").toInt());
        const int cpu = static_cast<int>(rs->field("CPU").toInt());
        EXPECT_NE(std::find(kTablasGrupo.begin(), kTablasGrupo.end(), tabla), kTablasGrupo.end()) << tabla;
        if (indice < 0) continue;
        // ASSERT also guards the tamano[cpu] read below, which needs cpu in 0..2.
        ASSERT_TRUE(cpu >= 0 && cpu <= 2) << tabla;
        EXPECT_LT(indice, tamano[cpu]) << tabla;
        EXPECT_EQ(separadores.count({cpu, indice}), 0u) << tabla;
        tablasDeItem[{cpu, indice}].insert(tabla);
    }
    for (int cpu = 0; cpu < 3; ++cpu)
        for (int indice = 0; indice < tamano[cpu]; ++indice)
            if (separadores.count({cpu, indice}) == 0) {
                // The map holds each key once, so this checks that the item has at least one row,
                // not that it has exactly one.
                EXPECT_EQ(tablasDeItem.count({cpu, indice}), 1u) << "item " << indice << " of CPU " << cpu;
            }
    // The LED form reads these two items as "the model has these events".
    const std::set<std::string> eventosControl{"Eventos CTRL"}, eventosProteccion{"Eventos PROT"};
    // operator[] inserts an empty set for an item without rows, so such an item fails the
    // comparison instead of being looked up out of range.
    EXPECT_EQ(tablasDeItem[std::make_pair(1, 9)], eventosControl);
    EXPECT_EQ(tablasDeItem[std::make_pair(0, 3)], eventosProteccion);
}

struct ModeloDemo {
    std::string baseDatos;
    std::map<std::string, GrupoCONST> grupos;
};

// gtest calls this while registering the parameterised suite, before any test runs, so it opens
// modelos.mdb itself and cannot rely on a fixture's SetUp; file names come back in stored order.
std::vector<std::string> BasesDeDatosDemo() {
    std::vector<std::string> bases;
    auto lista = db::Database::open(programDir() + "modelos.mdb", db::OpenMode::ReadOnly);
    auto rs = lista->openRecordset("Modelos", db::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->moveNext()) bases.push_back(rs->field("BaseDatos").toText());
    return bases;
}

// Runs once per demo database; SetUp loads that model's groups into the global GruposCONST and
// NumGruposCONST, the state that ExisteGrupo, ExisteCPU and n() consult in the tests.
class DatosModeloTest : public DatosTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        DatosTest::SetUp();
        ruta = modelsDir() + GetParam();
        NumGruposCONST = CargaGruposCONST(ruta, GruposCONST);
        // A fatal failure in SetUp makes gtest skip the test body, so a model with no groups is
        // reported once here.
        ASSERT_GT(NumGruposCONST, 0) << ruta;
        modelo = db::Database::open(ruta, db::OpenMode::ReadOnly);
    }
    std::int16_t n(const std::string& tabla) { return NumeroEntidadesGrupo(tabla); }
    // Returns -1 for a table the model lacks, so an equality with a count fails instead of reading
    // tableDef of a missing table.
    long long filasModelo(const std::string& tabla) {
        return modelo->hasTable(tabla) ? modelo->tableDef(tabla)->recordCount : -1;
    }
    std::string ruta;
    std::unique_ptr<db::Database> modelo;
};

// For each loaded group this checks its CPU, its group number and its table's rows, and that its
// blocks have room for its relay image.
TEST_P(DatosModeloTest, GroupsAreTablesOfTheirCPUWithRoomInTheirBlocks) {
    auto programa = db::Database::open(gFicheroPrograma, db::OpenMode::ReadOnly);
    std::set<std::pair<int, int>> numeros;
    for (const GrupoCONST& grupo : GruposCONST) {
        const std::string& tabla = grupo.NombreTablaCONST;
        ASSERT_NE(std::find(kTablasGrupo.begin(), kTablasGrupo.end(), tabla), kTablasGrupo.end()) << tabla;
        // The ASSERT above guarantees a known name longer than five characters; " PROT" means CPU
        // 0, " CTRL" CPU 1, and any other suffix CPU 2.
        const std::string sufijo = tabla.substr(tabla.size() - 5);
        EXPECT_EQ(grupo.CPU, sufijo == " PROT" ? 0 : sufijo == " CTRL" ? 1 : 2) << tabla;
        // Group 1 of each CPU carries the CPU's mode word.
        EXPECT_NE(grupo.GRUPO, 1) << tabla;
        // insert reports false when the (CPU, group) pair was already seen, which flags two groups
        // sharing a number.
        EXPECT_TRUE(numeros.insert({grupo.CPU, grupo.GRUPO}).second) << tabla << " shares its group number";
        // Tables cut to the model must hold that many rows.
        if (kBytesRegistro.count(tabla) && tabla != "Aparamenta CTRL" &&
            tabla != "TiempoAperturaCierre CTRL") {
            // Aparamenta CTRL and TiempoAperturaCierre CTRL are excluded from this row count; the
            // blank TiempoAperturaCierre table holds only its template row.
            EXPECT_GE(programa->tableDef(tabla)->recordCount, grupo.NumeroEntidades) << tabla;
        }

        // indice holds block sizes in 4-byte words, read until the first 0 or the end; blocks 60,
        // 60 and 12 give 132 words, room for 528 bytes.
        int palabras = 0;
        for (std::int16_t bloque : grupo.indice) {
            if (bloque == 0) break;
            EXPECT_LE(bloque, 60) << tabla << ": a write carries 60 words at most";
            palabras += bloque;
        }
        EXPECT_GT(palabras, 0) << tabla;
        EXPECT_LE(palabras, 901) << tabla;
        int bytes = 0;
        // Aparamenta CTRL is one fixed 4-byte word; TextoEventos COMU is 96 entries of 24 bytes;
        // Entradas CTRL counts 2 bytes per Aparamenta item plus 1 per item of the three timer and
        // pulse groups; the others use bytes per record times entities, e.g. 8 AND gates need 48
        // bytes, hence 12 words.
        if (tabla == "Aparamenta CTRL")
            bytes = 4;
        else if (tabla == "TextoEventos COMU")
            bytes = 96 * 24;
        else if (tabla == "Entradas CTRL")
            bytes = 2 * n("Aparamenta CTRL") + n("TiempoPrevio CTRL") + n("TiempoEntradas CTRL") +
                    n("EntradasPulsos CTRL");
        else if (kBytesRegistro.count(tabla))
            bytes = kBytesRegistro.at(tabla) * grupo.NumeroEntidades;
        EXPECT_GE(4 * palabras, bytes) << tabla << ": the image does not fit in the blocks";
    }
}

TEST_P(DatosModeloTest, GroupsThatGoTogetherAreThereTogether) {
    // Entradas CTRL must exist exactly when at least one of the four groups counted in its image
    // exists, and TextoEventos COMU exactly when any event group does.
    const bool propietarios = ExisteGrupo("Aparamenta CTRL") || ExisteGrupo("TiempoPrevio CTRL") ||
                              ExisteGrupo("TiempoEntradas CTRL") || ExisteGrupo("EntradasPulsos CTRL");
    EXPECT_EQ(ExisteGrupo("Entradas CTRL"), propietarios);
    const bool eventos =
        ExisteGrupo("Eventos PROT") || ExisteGrupo("Eventos CTRL") || ExisteGrupo("Eventos COMU");
    EXPECT_EQ(ExisteGrupo("TextoEventos COMU"), eventos);
    EXPECT_EQ(ExisteGrupo("Aparamenta CTRL"), ExisteGrupo("TiempoAperturaCierre CTRL"));
    if (ExisteGrupo("Aparamenta CTRL")) {
        EXPECT_LE(n("Aparamenta CTRL"), 8) << "the flag word holds 8 items";
        // TiempoAperturaCierre CTRL holds two entries for each Aparamenta item.
        EXPECT_EQ(n("TiempoAperturaCierre CTRL"), 2 * n("Aparamenta CTRL"));
    }
    if (ExisteGrupo("TiempoPrevio CTRL")) {
        for (const char* tabla : {"TiempoFallo CTRL", "TiempoSalida CTRL"})
            EXPECT_EQ(n(tabla), n("TiempoPrevio CTRL")) << tabla;
        // Each TiempoPrevio entry has 4 Actuacion, 3 Fallo and 1 Exito entries; with 5 that is 20,
        // 15 and 5.
        EXPECT_EQ(n("Actuacion CTRL"), 4 * n("TiempoPrevio CTRL"));
        EXPECT_EQ(n("Fallo CTRL"), 3 * n("TiempoPrevio CTRL"));
        EXPECT_EQ(n("Exito CTRL"), n("TiempoPrevio CTRL"));
    }
    if (ExisteGrupo("Entradas CTRL")) {
        EXPECT_GE(n("Entradas CTRL"), 1);
        EXPECT_LE(n("Entradas CTRL"), 255) << "a terminal is one byte";
    }
    EXPECT_LE(n("BitMando CTRL"), 64) << "conditions hold 64 command bits";
    // Events fill whole groups of 16 of the relay's 96 event slots.
    int slots = 0;
    for (const char* tabla : {"Eventos PROT", "Eventos CTRL", "Eventos COMU"}) {
        if (!ExisteGrupo(tabla)) continue;
        EXPECT_GE(n(tabla), 16) << tabla;
        EXPECT_EQ(n(tabla) % 16, 0) << tabla;
        slots += n(tabla);
    }
    EXPECT_LE(slots, 96);
}

TEST_P(DatosModeloTest, ModelTablesDescribeEveryRowThePreparationReads) {
    EXPECT_EQ(filasModelo("QZ_tarvo IdiomaRele"), 1);
    if (ExisteGrupo("TiempoPrevio CTRL")) {
        EXPECT_EQ(filasModelo("QZ_tarvo Orden Configurable CTRL"), n("TiempoPrevio CTRL"));
        EXPECT_EQ(filasModelo("QZ_tarvo RTU Configurable CTRL"), 1);
    }
    if (ExisteGrupo("Aparamenta CTRL")) {
        EXPECT_GE(filasModelo("QZ_tarvo Aparamenta Configurable CTRL"), n("Aparamenta CTRL"));
    }
    if (ExisteGrupo("TiempoEntradas CTRL")) {
        auto rs =
            modelo->openRecordset("QZ_tarvo Entrada Digital Configurable CTRL", db::RecordsetType::Snapshot);
        ASSERT_GT(rs->recordCount(), 0);
        // Only the first row's Ajustable value is compared with the input timer count.
        EXPECT_LE(rs->field("Ajustable").toInt(), n("TiempoEntradas CTRL"));
    }
    // Signal names come 16 to a signal group.
    const char* estados[3] = {"QZ_tarvo Estados Proteccion", "QZ_tarvo Estados Control",
                              "QZ_tarvo Estados Comunicaciones"};
    // estados is indexed by CPU in the same order as the suffix rule: protection, control,
    // communications; a missing table gives -1, which fails both checks.
    for (std::int16_t cpu = 0; cpu < 3; ++cpu) {
        if (!ExisteCPU(cpu)) continue;
        EXPECT_GT(filasModelo(estados[cpu]), 0) << estados[cpu];
        EXPECT_EQ(filasModelo(estados[cpu]) % 16, 0) << estados[cpu];
    }
}

// Each case is named by its file name up to the first dot, so DEMOFULL.mdb runs as the DEMOFULL
// case.
INSTANTIATE_TEST_SUITE_P(DemoModels, DatosModeloTest, ::testing::ValuesIn(BasesDeDatosDemo()),
                         [](const auto& info) { return info.param.substr(0, info.param.find('.')); });

// DatosTest's SetUp loads no model, so this test loads DEMOFULL and then DEMOMINI into the same
// global group list, checking each in turn.
TEST_F(DatosTest, TheFullDemoModelHasEverySettingsTableOnAllThreeCPUs) {
    NumGruposCONST = CargaGruposCONST(modelsDir() + "DEMOFULL.mdb", GruposCONST);
    for (const std::string& tabla : kTablasGrupo) EXPECT_TRUE(ExisteGrupo(tabla)) << tabla;
    for (std::int16_t cpu = 0; cpu < 3; ++cpu) EXPECT_TRUE(ExisteCPU(cpu));

    NumGruposCONST = CargaGruposCONST(modelsDir() + "DEMOMINI.mdb", GruposCONST);
    EXPECT_LT(NumGruposCONST, 10) << "the small model keeps few groups";
}

}  // namespace
