// The dates of a configuration and the tables an older configuration may
// lack.
#include "configdb/fechas_configuracion.h"

#include <gtest/gtest.h>

#include <regex>

#include "configdb_fixture.h"

namespace {

using configdb_test::ConfigdbTest;
using configdb_test::Rows;

// ruta is each test's own copy; gFicheroPrograma is the program's file, the source of any missing
// table.
class FechasTest : public ConfigdbTest {
protected:
    void SetUp() override {
        ConfigdbTest::SetUp();
        ruta = copyOfProgram();
    }
    Rows varios() { return rows(ruta, "Varios"); }
    std::string ruta;
};

TEST_F(FechasTest, TodayIsAnIsoDate) {
    // Only the YYYY-MM-DD shape is checked, since the day varies.
    EXPECT_TRUE(std::regex_match(FechaHoy(), std::regex(R"(\d{4}-\d{2}-\d{2})"))) << FechaHoy();
}

TEST_F(FechasTest, APreparedDatabaseIsCreatedAndChangedToday) {
    auto bd = db::Database::open(ruta);
    // 1 means success; the database is closed before varios() reads the file.
    ASSERT_EQ(InicializaVarios(*bd), 1);
    bd->close();
    EXPECT_EQ(varios(), (Rows{{"", "", "", FechaHoy(), FechaHoy()}}));
}

TEST_F(FechasTest, OnlyTheFirstRowIsDated) {
    // A second row with old dates keeps them after the call, so only row 0 is stamped.
    exec(ruta, "INSERT INTO Varios VALUES ('S', 'L', 'C', '2020-05-05', '2020-05-05')");
    auto bd = db::Database::open(ruta);
    ASSERT_EQ(InicializaVarios(*bd), 1);
    bd->close();
    EXPECT_EQ(varios()[1], (std::vector<std::string>{"S", "L", "C", "2020-05-05", "2020-05-05"}));
}

TEST_F(FechasTest, AVariosWithoutRowsFails) {
    // With an empty Varios both calls return 0, and each reports one message containing "(105)".
    exec(ruta, "DELETE FROM Varios");
    auto bd = db::Database::open(ruta);
    EXPECT_EQ(InicializaVarios(*bd), 0);
    bd->close();
    EXPECT_EQ(ActualizaUltimaModificacion(ruta), 0);
    ASSERT_EQ(ui.messages.size(), 2u);
    for (const auto& message : ui.messages)
        EXPECT_NE(message.text.find("(105)"), std::string::npos) << message.text;
}

TEST_F(FechasTest, SavingStampsOnlyTheLastChange) {
    // After two saves the creation date and Subestacion stay; only UltimaModificacion becomes
    // today.
    exec(ruta,
         "UPDATE Varios SET Subestacion = 'Norte', FechaCreacion = '2021-02-03', UltimaModificacion = "
         "'2021-02-03'");
    ASSERT_EQ(ActualizaUltimaModificacion(ruta), 1);
    ASSERT_EQ(ActualizaUltimaModificacion(ruta), 1);
    EXPECT_EQ(varios(), (Rows{{"Norte", "", "", "2021-02-03", FechaHoy()}}));
}

TEST_F(FechasTest, AConfigurationWithoutVariosGetsTheProgramsRow) {
    // The row comes from the program file, with its creation date 2024-01-01, and is then stamped,
    // with no message.
    exec(ruta, "DROP TABLE Varios");
    ASSERT_EQ(ActualizaUltimaModificacion(ruta), 1);
    EXPECT_EQ(varios(), (Rows{{"", "", "", "2024-01-01", FechaHoy()}}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FechasTest, AFailedCopyOfVariosLeavesTheFileAsItWas) {
    exec(ruta, "DROP TABLE Varios");
    // The program file lacks the table too, so the copy fails: 0, the file unchanged byte for
    // byte, and one message.
    exec(gFicheroPrograma, "DROP TABLE Varios");
    const auto antes = content(ruta);
    EXPECT_EQ(ActualizaUltimaModificacion(ruta), 0);
    EXPECT_EQ(content(ruta), antes);
    EXPECT_EQ(ui.messages.size(), 1u) << "the copy's own message only";
}

TEST_F(FechasTest, TheDisplayTableIsAddedOnlyWhenMissing) {
    // The table is rebuilt from the program file with its row 2000; once present, even empty, it
    // is left alone.
    exec(ruta, "DROP TABLE \"Grafico COMU\"");
    exec(gFicheroPrograma,
         "INSERT INTO \"Grafico COMU\" (Identificador, apa, Codificacion) VALUES (2000, 128, 'AB')");
    ASSERT_TRUE(CompatibilizaGrafico(ruta));
    EXPECT_EQ(column(ruta, "Grafico COMU", "Identificador"), (std::vector<std::string>{"2000"}));

    exec(ruta, "DELETE FROM \"Grafico COMU\"");
    ASSERT_TRUE(CompatibilizaGrafico(ruta));
    EXPECT_EQ(count(ruta, "Grafico COMU"), 0) << "a file that has the table is left alone";
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FechasTest, AFileThatCannotBeOpenedIsReported) {
    EXPECT_FALSE(CompatibilizaGrafico(folder.file("missing.cnf")));
    EXPECT_EQ(ActualizaUltimaModificacion(folder.file("missing.cnf")), 0);
    ASSERT_EQ(ui.messages.size(), 2u);
    // rfind(prefix, 0) == 0 means the text starts with text(529).
    for (const auto& message : ui.messages) EXPECT_EQ(message.text.rfind(text(529), 0), 0u) << message.text;
}

}  // namespace
