// The text dictionary against small Idioma tables made for each test.
#include "common/diccionario.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "common/definiciones.h"
#include "platform/db.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

using testing_support::ScriptedUi;
using testing_support::TempFolder;

// The message each failed load shows, once.
const char* const kErrorCarga =
    "There was an error loading language texts.\n\nPlease do reinstall the software.";
// What Texto returns for a number that is not loaded.
const char* const kTextoFijo = "You Should NEVER see this!";

// Writes a database with raw SQL, independent of the layer under test.
void crearBaseDatos(const std::string& path, const std::string& sql) {
    // An ASSERT in this void helper only returns from the helper. The error text is copied before
    // sqlite3_free, and the database is closed before the last check, so a failure leaves no
    // handle open. sqlite3_exec runs every statement in the string and adds to a file that already
    // exists.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string why = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << why;
}

// Two languages, with numbers 5 and 9999 each appearing twice and -3 as a negative number. Row
// 9999 holds each language's suffix.
const char* const kTablaDosIdiomas =
    "CREATE TABLE Idioma (Indice INTEGER, English TEXT COLLATE NOCASE, \"Español\" TEXT COLLATE NOCASE);"
    "INSERT INTO Idioma VALUES (70, 'Ready', 'Preparado');"
    "INSERT INTO Idioma VALUES (9999, '_ENG', '_ESP');"
    "INSERT INTO Idioma VALUES (5, 'first', 'primero');"
    "INSERT INTO Idioma VALUES (5, 'second', 'segundo');"
    "INSERT INTO Idioma VALUES (9999, '_XX', '_YY');"
    "INSERT INTO Idioma VALUES (-3, 'negative', 'negativo');";

class DiccionarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobales();
        // Each test gets its own program database path in a temporary folder, and no file exists
        // there until the test writes one.
        gFicheroPrograma = carpeta.file("qz_tarvo32.dat");
    }

    // A dictionary loaded from the given SQL; fails the test when the load does.
    void cargar(const std::string& sql) {
        // Writes the file, loads it, and requires that no message was shown.
        crearBaseDatos(gFicheroPrograma, sql);
        ASSERT_TRUE(diccionario.CargarTextosIdiomas(nombres, sufijos));
        ASSERT_TRUE(ui.messages.empty());
    }

    TempFolder carpeta;
    ScriptedUi ui;
    clsDiccionario diccionario;
    // Filled by each load: the language columns after Indice, and the matching texts of the first
    // 9999 row.
    std::vector<std::string> nombres;
    std::vector<std::string> sufijos;
};

TEST_F(DiccionarioTest, LoadGivesLanguageNamesAndSuffixesInColumnOrder) {
    cargar(kTablaDosIdiomas);
    EXPECT_EQ(nombres, (std::vector<std::string>{"English", "Español"}));
    EXPECT_EQ(sufijos, (std::vector<std::string>{"_ENG", "_ESP"}));  // the first row 9999 counts
}

TEST_F(DiccionarioTest, TextComesInTheCurrentLanguage) {
    cargar(kTablaDosIdiomas);
    // Language 0, the first column after Indice, is current until Idioma is set.
    EXPECT_EQ(diccionario.Idioma(), 0);
    EXPECT_EQ(diccionario.Texto(70), "Ready");
    EXPECT_EQ(diccionario.Texto(9999), "_ENG");
    // Negative numbers are ordinary keys.
    EXPECT_EQ(diccionario.Texto(-3), "negative");

    diccionario.Idioma(1);
    EXPECT_EQ(diccionario.Idioma(), 1);
    EXPECT_EQ(diccionario.Texto(70), "Preparado");
    EXPECT_EQ(diccionario.Texto(9999), "_ESP");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DiccionarioTest, FirstRowWinsWhenTwoShareANumber) {
    cargar(kTablaDosIdiomas);
    // The row with "first" was inserted before the one with "second".
    EXPECT_EQ(diccionario.Texto(5), "first");
    diccionario.Idioma(1);
    EXPECT_EQ(diccionario.Texto(5), "primero");
}

TEST_F(DiccionarioTest, LanguageBeyondTheLoadedColumnsReadsTheFirstLanguage) {
    cargar(kTablaDosIdiomas);
    // Only two columns are loaded, so index 7 falls back to language 0 without showing a message.
    diccionario.Idioma(7);
    EXPECT_EQ(diccionario.Texto(70), "Ready");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DiccionarioTest, MissingNumberIsReportedOncePerRequest) {
    cargar(kTablaDosIdiomas);
    // Each missing number shows its own message, with the number in it, and returns the fixed
    // text.
    EXPECT_EQ(diccionario.Texto(71), kTextoFijo);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "ERROR: The string number 71 doesn't exist.");
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::Ok);
    EXPECT_EQ(ui.messages[0].title, "QZ_TARVO32");

    // The extra argument does not appear in the message; -32768 is the lowest 16-bit number.
    EXPECT_EQ(diccionario.Texto(-32768, "argument"), kTextoFijo);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, "ERROR: The string number -32768 doesn't exist.");
}

TEST_F(DiccionarioTest, BeforeTheLoadEveryNumberIsMissing) {
    // Without a load, no number is known.
    EXPECT_EQ(diccionario.Texto(70), kTextoFijo);
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(DiccionarioTest, ArgumentsOfAnyKindAreWrittenPlainly) {
    cargar(
        "CREATE TABLE Idioma (Indice INTEGER, English TEXT);"
        "INSERT INTO Idioma VALUES (1, '#1|#2|#3|#4|#5|#6|#7|#8');");
    const std::string texto = "text";
    // Each argument is written as text: the uint8_t as 200 rather than as a character, the char as
    // c, and the bool as True.
    EXPECT_EQ(diccionario.Texto(1, texto, "literal", -12, std::uint8_t{200}, 2.5, 'c', 123456789012LL, true),
              "text|literal|-12|200|2.5|c|123456789012|True");
}

TEST_F(DiccionarioTest, ASecondLoadReplacesTheTexts) {
    cargar(kTablaDosIdiomas);
    // The file is removed so the second write creates a new database; creating Idioma again in the
    // old file would fail.
    std::remove(gFicheroPrograma.c_str());
    cargar(
        "CREATE TABLE Idioma (Indice INTEGER, Deutsch TEXT);"
        "INSERT INTO Idioma VALUES (70, 'Bereit');");
    EXPECT_EQ(nombres, std::vector<std::string>{"Deutsch"});
    EXPECT_EQ(sufijos, std::vector<std::string>{""});  // no row 9999
    EXPECT_EQ(diccionario.Texto(70), "Bereit");
    // Number 5 from the first load is gone.
    EXPECT_EQ(diccionario.Texto(5), kTextoFijo);
}

// --- Placeholders ---

struct CasoMarcas {
    const char* nombre;
    const char* texto;
    // Filled into #1, #2 and so on, in order.
    std::vector<std::string> argumentos;
    const char* esperado;
};

void PrintTo(const CasoMarcas& caso, std::ostream* out) {
    *out << caso.nombre;
}

class MarcasTest : public DiccionarioTest, public ::testing::WithParamInterface<CasoMarcas> {};

TEST_P(MarcasTest, FillsPlaceholders) {
    const CasoMarcas& caso = GetParam();
    // Two writes to the same file, first the table and then the row. The text goes inside single
    // quotes in the SQL, so no case text may hold one.
    crearBaseDatos(gFicheroPrograma, "CREATE TABLE Idioma (Indice INTEGER, English TEXT);");
    crearBaseDatos(gFicheroPrograma, "INSERT INTO Idioma VALUES (1, '" + std::string(caso.texto) + "');");
    ASSERT_TRUE(diccionario.CargarTextosIdiomas(nombres, sufijos));
    EXPECT_EQ(diccionario.TextoConArgumentos(1, caso.argumentos), caso.esperado);
    EXPECT_TRUE(ui.messages.empty());
}

// With one argument, "#10" is read as #1 followed by 0, giving X0; with ten arguments it is the
// tenth. A # that is not followed by a digit stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Diccionario, MarcasTest,
    ::testing::Values(
        CasoMarcas{"TwoArguments", "Cannot open #1 (#2)", {"A.CNF", "3"}, "Cannot open A.CNF (3)"},
        CasoMarcas{"OneAndTenGivenOneArgument", "#1 and #10", {"X"}, "X and X0"},
        CasoMarcas{"RepeatedPlaceholder", "#1-#1-#1", {"ab"}, "ab-ab-ab"},
        CasoMarcas{"NoPlaceholders", "Ready", {"a", "b"}, "Ready"},
        CasoMarcas{"PlaceholderWithoutArgumentStays", "#1 #2 #3", {"a"}, "a #2 #3"},
        CasoMarcas{"EmptyArgument", "[#1]", {""}, "[]"},
        CasoMarcas{"ArgumentHoldingItsOwnPlaceholder", "File #1 open", {"#1.cnf"}, "File #1.cnf open"},
        CasoMarcas{"ArgumentHoldingItsPlaceholderTwice", "#1/#1", {"#1#1"}, "#1#1/#1#1"},
        // What is inserted for one argument is never searched for the next.
        CasoMarcas{"ArgumentHoldingALaterPlaceholder", "#1 #2", {"#2", "b"}, "#2 b"},
        CasoMarcas{"FileNameWithAHash", "The file #1 already exists (#2)", {"RELAY#2.cnf", "x"},
                   "The file RELAY#2.cnf already exists (x)"},
        CasoMarcas{"TenthArgumentWhenThereAreTen", "#10", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"},
                   "ten"},
        CasoMarcas{"HashWithoutNumber", "# and #x #1", {"a"}, "# and #x a"}),
    [](const ::testing::TestParamInfo<CasoMarcas>& info) { return std::string(info.param.nombre); });

// Outside text is quoted at a readable length, cut between characters.
TEST_F(DiccionarioTest, LongArgumentIsCutBetweenCharacters) {
    crearBaseDatos(gFicheroPrograma, "CREATE TABLE Idioma (Indice INTEGER, English TEXT);");
    crearBaseDatos(gFicheroPrograma, "INSERT INTO Idioma VALUES (1, '[#1]');");
    ASSERT_TRUE(diccionario.CargarTextosIdiomas(nombres, sufijos));
    std::string largo;
    for (int i = 0; i < 1'000'000; ++i) largo += "\xC3\xB1";  // "ñ", two bytes each
    const std::string texto = diccionario.Texto(1, largo);
    EXPECT_LT(texto.size(), 1000u);
    // The cut keeps 600 bytes, which is 300 ñ, and adds "...". A text of 300 plain characters
    // passes whole, so the limit is 300 counted by character, not by byte.
    EXPECT_EQ(texto, "[" + largo.substr(0, 600) + "...]");
    EXPECT_EQ(diccionario.Texto(1, std::string(300, 'a')), "[" + std::string(300, 'a') + "]");
}

// Text the program composed itself (a list of its own names) goes in whole,
// beside outside text that is still cut.
TEST_F(DiccionarioTest, AWholeTextArgumentIsNeverCut) {
    crearBaseDatos(gFicheroPrograma, "CREATE TABLE Idioma (Indice INTEGER, English TEXT);");
    crearBaseDatos(gFicheroPrograma, "INSERT INTO Idioma VALUES (1, '#1 | #2');");
    ASSERT_TRUE(diccionario.CargarTextosIdiomas(nombres, sufijos));
    std::string lista;
    for (int i = 0; i < 100; ++i) lista += "Grupo ñ; ";
    const std::string fuera(400, 'x');
    // TextoCompleto marks the 900-character list to go in whole, while the 400 x are cut to 300
    // followed by "...".
    EXPECT_EQ(diccionario.Texto(1, TextoCompleto{lista}, fuera),
              lista + " | " + std::string(300, 'x') + "...");
}

// --- Load failures ---

struct CasoFallo {
    const char* nombre;
    const char* sql;  // nullptr: no database file at all
};

void PrintTo(const CasoFallo& caso, std::ostream* out) {
    *out << caso.nombre;
}

class FalloCargaTest : public DiccionarioTest, public ::testing::WithParamInterface<CasoFallo> {};

TEST_P(FalloCargaTest, ReportsOnceAndKeepsTheTextsItHad) {
    // A good load comes first so the test can check that its texts and suffixes survive.
    crearBaseDatos(carpeta.file("bueno.dat"), kTablaDosIdiomas);
    gFicheroPrograma = carpeta.file("bueno.dat");
    ASSERT_TRUE(diccionario.CargarTextosIdiomas(nombres, sufijos));

    gFicheroPrograma = carpeta.file("malo.dat");
    // With a null sql, malo.dat is never created.
    if (GetParam().sql != nullptr) crearBaseDatos(gFicheroPrograma, GetParam().sql);
    EXPECT_FALSE(diccionario.CargarTextosIdiomas(nombres, sufijos));

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kErrorCarga);
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
    EXPECT_EQ(ui.messages[0].title, "QZ_TARVO32");
    // The texts and suffixes of bueno.dat remain.
    EXPECT_EQ(diccionario.Texto(70), "Ready");
    EXPECT_EQ(sufijos, (std::vector<std::string>{"_ENG", "_ESP"}));
}

// A NULL cell fails the load even in a language nothing reads. A NULL number, 32768 beyond 16
// bits, text in Indice and a table with no rows fail it too.
INSTANTIATE_TEST_SUITE_P(
    Diccionario, FalloCargaTest,
    ::testing::Values(
        CasoFallo{"MissingFile", nullptr},
        CasoFallo{"MissingTable", "CREATE TABLE Otra (Indice INTEGER, English TEXT);"},
        CasoFallo{"NoLanguageColumn", "CREATE TABLE Idioma (Indice INTEGER); INSERT INTO Idioma VALUES (1);"},
        CasoFallo{"MissingIndiceColumn",
                  "CREATE TABLE Idioma (Numero INTEGER, English TEXT); INSERT INTO Idioma VALUES (1, 'a');"},
        CasoFallo{"NullCellInAnUnusedLanguage",
                  "CREATE TABLE Idioma (Indice INTEGER, English TEXT, Other TEXT);"
                  "INSERT INTO Idioma VALUES (1, 'a', 'b'); INSERT INTO Idioma VALUES (2, 'c', NULL);"},
        CasoFallo{
            "NullNumber",
            "CREATE TABLE Idioma (Indice INTEGER, English TEXT); INSERT INTO Idioma VALUES (NULL, 'a');"},
        CasoFallo{
            "NumberBeyond16Bits",
            "CREATE TABLE Idioma (Indice INTEGER, English TEXT); INSERT INTO Idioma VALUES (32768, 'a');"},
        CasoFallo{"NumberThatIsNotANumber",
                  "CREATE TABLE Idioma (Indice TEXT, English TEXT); INSERT INTO Idioma VALUES ('x1', 'a');"},
        CasoFallo{"EmptyTable", "CREATE TABLE Idioma (Indice INTEGER, English TEXT);"}),
    [](const ::testing::TestParamInfo<CasoFallo>& info) { return std::string(info.param.nombre); });

// Start-up reads the texts from the program database it already has open;
// the file stays open for its caller and a bad table fails the same way.
TEST_F(DiccionarioTest, LoadFromAnOpenDatabaseReadsTheSameTextsAndLeavesItOpen) {
    crearBaseDatos(gFicheroPrograma, kTablaDosIdiomas);
    auto bd = db::Database::open(gFicheroPrograma, db::OpenMode::ReadOnly);
    // The overload that takes an open database reads the same table and leaves the database open.
    ASSERT_TRUE(diccionario.CargarTextosIdiomas(*bd, nombres, sufijos));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(nombres, (std::vector<std::string>{"English", "Español"}));
    EXPECT_EQ(sufijos, (std::vector<std::string>{"_ENG", "_ESP"}));
    EXPECT_EQ(diccionario.Texto(70), "Ready");
    ASSERT_TRUE(bd->isOpen());
    // All six rows are still readable through the same handle.
    EXPECT_EQ(bd->openRecordset("Idioma", db::RecordsetType::Snapshot)->recordCount(), 6);

    crearBaseDatos(carpeta.file("malo.dat"), "CREATE TABLE Otra (Indice INTEGER, English TEXT);");
    auto mala = db::Database::open(carpeta.file("malo.dat"), db::OpenMode::ReadOnly);
    // A bad table fails with the same message, keeps the texts loaded before, and leaves its own
    // database open.
    EXPECT_FALSE(diccionario.CargarTextosIdiomas(*mala, nombres, sufijos));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kErrorCarga);
    EXPECT_EQ(diccionario.Texto(70), "Ready");
    EXPECT_TRUE(mala->isOpen());
}

TEST_F(DiccionarioTest, AFileThatIsNotADatabaseFailsTheLoad) {
    // A text file at the program path fails the load with the same message.
    testing_support::writeText(gFicheroPrograma, "this is not a database, only some text\n");
    EXPECT_FALSE(diccionario.CargarTextosIdiomas(nombres, sufijos));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kErrorCarga);
}

}  // namespace
