// Preparing a copy of the program database for a model: cutting tables,
// event texts, the text field coding, dropping language columns and the
// tables the model lacks, and the all-or-nothing rule of every step.
#include "configdb/preparacion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "configdb_fixture.h"
#include "platform/files.h"

namespace {

using configdb_test::ConfigdbTest;
using configdb_test::Grupo;
using configdb_test::Rows;
using configdb_test::SetGroups;

// The base SetUp runs first, and only then is a fresh copy of the program database made. Each test
// works on its own copy at ruta.
class PreparacionTest : public ConfigdbTest {
protected:
    void SetUp() override {
        ConfigdbTest::SetUp();
        ruta = copyOfProgram();
    }
    std::string ruta;
};

// The result is always 48 hex digits, that is 24 bytes. At most 23 characters are coded, and zero
// bytes fill the rest. For example, "abc" gives 616263 and then 42 zeros. The 30-character text
// keeps A through W, so W (57) sits at digits 44 and 45, and the final 00 follows.
TEST(CodificaTexto, CodesUpToTwentyThreeCharactersAndEndsWithZeros) {
    EXPECT_EQ(CodificaTexto(""), std::string(48, '0'));
    EXPECT_EQ(CodificaTexto("abc"), "616263" + std::string(42, '0'));
    const std::string largo = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
    EXPECT_EQ(CodificaTexto(largo).size(), 48u);
    EXPECT_EQ(CodificaTexto(largo).substr(0, 10), "4142434445");
    EXPECT_EQ(CodificaTexto(largo).substr(44), "5700") << "23 characters, then a zero byte";
}

TEST(CodificaTexto, WritesTheRelaysCodePage) {
    // Accented letters become single bytes of the relay's code page: é is 82 and ñ is A4. In
    // "Térmico", 82 appears right after the 54 of T.
    EXPECT_EQ(CodificaTexto("Térmico").substr(0, 16), "5482726D69636F00");
    EXPECT_EQ(CodificaTexto("Reléñ").substr(0, 12), "52656C82A400");
    EXPECT_EQ(CodificaTexto("5 €").substr(0, 6), "35203F") << "a character the relay lacks becomes ?";
    // Bytes that are not UTF-8 never become a 0 that would end the text.
    EXPECT_EQ(CodificaTexto(std::string("\xC0\x80" "A", 3)).substr(0, 8), "3F3F4100");
}

TEST(DecodificaTexto, ReadsTheRelaysCodePageUpToTheFirstZero) {
    // Decoding stops at the first 00, so the FF after it is ignored.
    EXPECT_EQ(DecodificaTexto("52656C82A400FF"), "Reléñ");
    EXPECT_EQ(DecodificaTexto("F8FDAD"), "°²¡");
}

TEST_F(PreparacionTest, APlainGroupKeepsTheRowsTheModelUses) {
    auto bd = db::Database::open(ruta);
    // The call returns 1 on success. Salidas CTRL keeps only Indice 1 to 3, and a group count of 0
    // leaves ANDs PROT with no rows.
    ASSERT_EQ(PreparaGrupoTemporal(Grupo("Salidas CTRL", 3), *bd), 1);
    ASSERT_EQ(PreparaGrupoTemporal(Grupo("ANDs PROT", 0, 0), *bd), 1);
    bd->close();
    EXPECT_EQ(column(ruta, "Salidas CTRL", "Indice"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(count(ruta, "ANDs PROT"), 0);
}

TEST_F(PreparacionTest, EventGroupsGetTheirTextRowsInGroupOrder) {
    auto bd = db::Database::open(ruta);
    ASSERT_EQ(CargaEventosTemporal(Grupo("Eventos PROT", 3, 0), *bd), 1);
    ASSERT_EQ(CargaEventosTemporal(Grupo("Eventos COMU", 2, 2), *bd), 1);
    bd->close();
    const std::string vacio(48, '0');
    // Both event groups write into this one text table. The PROT rows come first, then the COMU
    // rows, numbered 1 to 5 without a break. Each row has an empty text and the coding of an empty
    // text, 48 zeros.
    EXPECT_EQ(rows(ruta, "TextoEventos COMU"), (Rows{{"1", "prot", "1", "", vacio},
                                                     {"2", "prot", "2", "", vacio},
                                                     {"3", "prot", "3", "", vacio},
                                                     {"4", "comu", "1", "", vacio},
                                                     {"5", "comu", "2", "", vacio}}));
    EXPECT_EQ(count(ruta, "Eventos PROT"), 3);
}

TEST_F(PreparacionTest, AnEventTableLeftEmptyFails) {
    auto bd = db::Database::open(ruta);
    // Failure returns 0 and shows exactly one message, which carries the code 105.
    EXPECT_EQ(CargaEventosTemporal(Grupo("Eventos CTRL", 0), *bd), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("(105)"), std::string::npos) << ui.messages[0].text;
}

// A preparation that fails part-way: the steps before the failure did change
// the database, but nothing of it may reach the file.
TEST_F(PreparacionTest, AnInterruptedPreparationLeavesTheFileAsItWas) {
    // The switchgear step reads its template rows from the model database at gDirModelos +
    // gBaseDatosModelo.
    gBaseDatosModelo = "DEMOFULL.mdb";
    // The switchgear step fails after its template row is gone.
    exec(gDirModelos + gBaseDatosModelo,
         "DELETE FROM \"QZ_tarvo Aparamenta Configurable CTRL\" WHERE rowid > 1");
    SetGroups({Grupo("Eventos PROT", 4, 0), Grupo("Salidas CTRL", 2), Grupo("Aparamenta CTRL", 3),
               Grupo("TiempoAperturaCierre CTRL", 6)});
    const auto antes = content(ruta);

    // The call returns 0 and the file stays byte for byte as it was. Exactly one message is shown,
    // and the pointer ends back at Default.
    EXPECT_EQ(PreparaTablasTemporal(ruta), 0);
    EXPECT_EQ(content(ruta), antes);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.lastPointer(), ui::Pointer::Default);
}

TEST_F(PreparacionTest, AFileInUseIsNotPrepared) {
    SetGroups({Grupo("Salidas CTRL", 2)});
    // This second, read-only connection stays open while the preparation runs, and it is closed
    // only afterwards.
    auto otro = db::Database::open(ruta, db::OpenMode::ReadOnly);
    const auto antes = content(ruta);
    EXPECT_EQ(PreparaTablasTemporal(ruta), 0);
    otro->close();
    EXPECT_EQ(content(ruta), antes);
    ASSERT_EQ(ui.messages.size(), 1u);
    // Comparing rfind at position 0 with 0 checks that the message starts with text 529 followed
    // by " 102.".
    EXPECT_EQ(ui.messages[0].text.rfind(text(529) + " 102.", 0), 0u) << ui.messages[0].text;
}

TEST_F(PreparacionTest, AGroupTheDispatchDoesNotKnowIsLeftAndKept) {
    exec(ruta, "CREATE TABLE \"Especial CTRL\" (Indice INTEGER, Codificacion TEXT)");
    exec(ruta, "INSERT INTO \"Especial CTRL\" VALUES (1, 'A'), (2, 'B'), (3, 'C')");
    SetGroups({Grupo("Especial CTRL", 1), Grupo("Salidas CTRL", 2)});
    // The dispatch does not know Especial CTRL, so all three of its rows stay even though its
    // group says 1. BorraGruposTemporal keeps the table because a group names it.
    ASSERT_EQ(PreparaTablasTemporal(ruta), 1);
    ASSERT_EQ(BorraGruposTemporal(ruta), 1);
    EXPECT_EQ(rows(ruta, "Especial CTRL"), (Rows{{"1", "A"}, {"2", "B"}, {"3", "C"}}));
    EXPECT_EQ(count(ruta, "Salidas CTRL"), 2);
}

TEST_F(PreparacionTest, KeepsOnlyTheGroupsAndTheTablesEveryConfigurationHas) {
    exec(ruta, "CREATE TABLE \"Version \" (Version TEXT)");
    // The spaces around " Salidas CTRL " still match the table. "Version " with its trailing space
    // is not one of the tables kept, and the expected list shows it gone.
    SetGroups({Grupo(" Salidas CTRL ", 2), Grupo("Eventos COMU", 4, 2)});
    const long long antes = static_cast<long long>(std::filesystem::file_size(ruta));
    ASSERT_EQ(BorraGruposTemporal(ruta), 1);
    auto names = tables(ruta);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Comunicaciones", "Eventos COMU", "Modelo", "Salidas CTRL",
                                               "Varios", "Version"}));
    // Dropping tables must shrink the file, and no compaction file may remain.
    EXPECT_LT(static_cast<long long>(std::filesystem::file_size(ruta)), antes) << "the file is compacted";
    EXPECT_FALSE(files::exists(folder.file("cnf00002.*")));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PreparacionTest, AFileThatKeepsItsFreePagesIsCompactedThroughTheCompactionFile) {
    // The setting takes at the rebuild, on the same connection.
    exec(ruta, "PRAGMA auto_vacuum = NONE; VACUUM");
    SetGroups({Grupo("Salidas CTRL", 2)});
    const long long antes = static_cast<long long>(std::filesystem::file_size(ruta));
    ASSERT_EQ(BorraGruposTemporal(ruta), 1);
    EXPECT_LT(static_cast<long long>(std::filesystem::file_size(ruta)), antes);
    auto bd = db::Database::open(ruta, db::OpenMode::ReadOnly);
    // No free pages are left after the rebuild. The kept table is still there and the dropped one
    // is not.
    EXPECT_EQ(bd->freePageCount(), 0);
    EXPECT_TRUE(bd->hasTable("Salidas CTRL"));
    EXPECT_FALSE(bd->hasTable("Eventos PROT"));
    EXPECT_FALSE(files::exists(folder.file("cnf00002.*")));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PreparacionTest, AFailedCompactionLeavesTheFileAsItWas) {
    SetGroups({Grupo("Salidas CTRL", 2)});
    // The compaction file points into a folder that does not exist, so the compaction fails. The
    // routine must then return 0 with one message and leave the file unchanged.
    gFicheroCompactado = folder.file("no/such/folder/cnf00002.tmp");
    const auto antes = content(ruta);
    EXPECT_EQ(BorraGruposTemporal(ruta), 0);
    EXPECT_EQ(content(ruta), antes);
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(PreparacionTest, LanguageColumnsAreDroppedFromTheNamedTables) {
    ASSERT_TRUE(BorraColumnasIdioma(ruta));
    auto bd = db::Database::open(ruta, db::OpenMode::ReadOnly);
    // In every listed table, NombreAjuste stays while its _ENG and _ESP copies are gone.
    for (const char* tabla : kTablasConIdiomas) {
        auto rs = bd->openRecordset(tabla, db::RecordsetType::Snapshot);
        EXPECT_TRUE(rs->hasField("NombreAjuste")) << tabla;
        EXPECT_FALSE(rs->hasField("NombreAjuste_ENG")) << tabla;
        EXPECT_FALSE(rs->hasField("NombreAjuste_ESP")) << tabla;
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PreparacionTest, AMissingLanguageColumnStopsQuietlyAndChangesNothing) {
    exec(ruta, "ALTER TABLE \"Salidas CTRL\" DROP COLUMN NombreAjuste_ESP");
    const auto antes = content(ruta);
    // One table lacks a language column, so the routine returns false with no message, and no
    // table in the file changes.
    EXPECT_FALSE(BorraColumnasIdioma(ruta));
    EXPECT_EQ(content(ruta), antes);
    EXPECT_TRUE(ui.messages.empty());
}

TEST(PreparaGraficoCOMU, SucceedsOnAnyPath) {
    // The routine returns 1 even for a path that does not exist.
    EXPECT_EQ(PreparaGraficoCOMU("/no/such/file"), 1);
}

// Files that are not a configuration made from the program database.
struct BadFileCase {
    // The name becomes the test-name suffix and picks out BorraColumnasIdioma for the message
    // check.
    const char* name;
    // Each routine is wrapped to a common signature that returns 0 on failure.
    std::function<std::int16_t(const std::string&)> run;
};

class PreparacionBadFile : public PreparacionTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(PreparacionBadFile, ADamagedFileGivesTheOpeningMessageAndStaysAsItWas) {
    SetGroups({Grupo("Salidas CTRL", 2)});
    const std::string roto = folder.file("roto.cnf");
    testing_support::writeText(roto, "This is a text file, not a configuration.");
    EXPECT_EQ(GetParam().run(roto), 0);
    EXPECT_EQ(testing_support::readText(roto), "This is a text file, not a configuration.");
    ASSERT_EQ(ui.messages.size(), 1u);
    // A file that is not a database fails at opening: the message starts with text 529 followed by
    // " 101.".
    EXPECT_EQ(ui.messages[0].text.rfind(text(529) + " 101.", 0), 0u) << ui.messages[0].text;
}

TEST_P(PreparacionBadFile, AForeignDatabaseGivesTheErrorAndStaysAsItWas) {
    SetGroups({Grupo("Salidas CTRL", 2)});
    const std::string ajeno = folder.file("ajeno.db");
    {
        auto bd = db::Database::create(ajeno);
        bd->execute("CREATE TABLE Clientes (Nombre TEXT)");
        bd->execute("INSERT INTO Clientes VALUES ('Ana')");
    }
    const auto antes = content(ajeno);
    EXPECT_EQ(GetParam().run(ajeno), 0);
    EXPECT_EQ(content(ajeno), antes);
    // The routines that only drop tables find nothing to object to in a
    // foreign file; every other one says what it missed.
    if (std::string(GetParam().name) != "BorraColumnasIdioma") {
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_NE(ui.messages.back().text.find(" ("), std::string::npos) << ui.messages.back().text;
    }
}

INSTANTIATE_TEST_SUITE_P(Routines, PreparacionBadFile,
                         ::testing::Values(BadFileCase{"PreparaTablasTemporal", PreparaTablasTemporal},
                                           BadFileCase{"BorraColumnasIdioma",
                                                       [](const std::string& ruta) {
                                                           // BorraColumnasIdioma returns a bool, so false
                                                           // becomes 0 here, matching the other routine's
                                                           // failure value.
                                                           return static_cast<std::int16_t>(
                                                               BorraColumnasIdioma(ruta));
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
