// The configuration's general information in its table Varios, read and
// written as the information form does.
#include "shell/informacion.h"

#include <gtest/gtest.h>

#include "configdb_fixture.h"

namespace {

using configdb_test::ConfigdbTest;

// SetUp runs before each test, so every test starts from its own cnf path taken from
// copyOfProgram("linea.cnf").
class InformacionTest : public ConfigdbTest {
protected:
    void SetUp() override {
        ConfigdbTest::SetUp();
        cnf = copyOfProgram("linea.cnf");
    }
    std::string cnf;
};

TEST_F(InformacionTest, TextsAreWrittenAndReadBack) {
    // Both procedures return 1 when they succeed and 0 when they fail, so ASSERT stops the test
    // before any field is read after a failed call.
    ASSERT_EQ(ActualizaTablaVarios(cnf, {"Subestación Norte", "Línea 2", "Revisada"}), 1);
    TextosVarios leidos;
    ASSERT_EQ(CargaTablaVarios(cnf, leidos), 1);
    EXPECT_EQ(leidos.Subestacion, "Subestación Norte");
    EXPECT_EQ(leidos.Linea, "Línea 2");
    EXPECT_EQ(leidos.Comentarios, "Revisada");
    // The dates are not this form's business.
    EXPECT_EQ(column(cnf, "Varios", "FechaCreacion"), std::vector<std::string>{"2024-01-01"});
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(InformacionTest, NullFieldsReadAsEmptyTexts) {
    // All three columns are NULL here, so the test checks that loading overwrites the prior "a",
    // "b" and "c" with empty strings instead of leaving them.
    exec(cnf, "UPDATE Varios SET Subestacion = NULL, Linea = NULL, Comentarios = NULL");
    TextosVarios leidos{"a", "b", "c"};
    ASSERT_EQ(CargaTablaVarios(cnf, leidos), 1);
    EXPECT_EQ(leidos.Subestacion, "");
    EXPECT_EQ(leidos.Linea, "");
    EXPECT_EQ(leidos.Comentarios, "");
}

TEST_F(InformacionTest, FileWithoutVariosGetsTheProgramsTableOnTheFirstWrite) {
    exec(cnf, "DROP TABLE Varios");
    TextosVarios leidos{"a", "b", "c"};
    // With no Varios table, loading still returns 1 and leaves the struct as it was.
    ASSERT_EQ(CargaTablaVarios(cnf, leidos), 1);
    EXPECT_EQ(leidos.Subestacion, "a");  // nothing read, nothing changed

    ASSERT_EQ(ActualizaTablaVarios(cnf, {"", "L1", ""}), 1) << ::testing::PrintToString(messageTexts());
    // The first write creates the table with one row: the three texts, then the two date columns,
    // both 2024-01-01 here.
    EXPECT_EQ(rows(cnf, "Varios"), (configdb_test::Rows{{"", "L1", "", "2024-01-01", "2024-01-01"}}));
    auto bd = db::Database::open(cnf, db::OpenMode::ReadOnly);
    const std::optional<db::TableDef> varios = bd->tableDef("Varios");
    ASSERT_TRUE(varios);
    // Only Text and Memo fields are checked, since storing an empty Subestacion or Comentarios
    // needs allowZeroLength.
    for (const db::FieldDef& field : varios->fields)
        if (field.type == db::FieldType::Text || field.type == db::FieldType::Memo) {
            EXPECT_TRUE(field.allowZeroLength) << field.name;
        }
}

TEST_F(InformacionTest, FileThatDoesNotOpenIsADatabaseError) {
    TextosVarios leidos;
    // A missing file makes both calls return 0 with one message each; the first begins with
    // text(529) and error number 101.
    EXPECT_EQ(CargaTablaVarios(folder.file("no-esta.cnf"), leidos), 0);
    EXPECT_EQ(ActualizaTablaVarios(folder.file("no-esta.cnf"), leidos), 0);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text.rfind(text(529) + " 101.", 0), 0u) << ui.messages[0].text;
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
    EXPECT_EQ(ui.messages[0].title, text(148));
}

TEST_F(InformacionTest, DebugModeNamesTheProcedure) {
    gDepuracion = true;
    exec(cnf, "DELETE FROM Varios");
    // An emptied Varios makes the update return 0; in debug mode its message opens with the
    // procedure name and a carriage return and holds code 105.
    EXPECT_EQ(ActualizaTablaVarios(cnf, {"a", "b", "c"}), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind("MODULO ActualizaTablaVarios()\r", 0), 0u) << ui.messages[0].text;
    EXPECT_NE(ui.messages[0].text.find("(105)"), std::string::npos);
}

}  // namespace
