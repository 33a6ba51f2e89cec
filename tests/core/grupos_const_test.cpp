// The settings groups of a model: loading "QZ_tarvo Configuracion" and the
// look-ups over the loaded groups.
#include "common/grupos_const.h"

#include <gtest/gtest.h>

#include "configdb_fixture.h"

namespace {

using configdb_test::ConfigdbTest;
using configdb_test::Grupo;
using configdb_test::SetGroups;

// grupos starts with one "kept" group, so a failed load can be shown to leave the vector as it
// was.
class GruposCONSTTest : public ConfigdbTest {
protected:
    // A model database whose "QZ_tarvo Configuracion" has the given columns
    // (after the five fixed ones) and rows.
    std::string model(const std::string& blockColumns, const std::vector<std::string>& inserts) {
        const std::string path = folder.file("modelo.mdb");
        auto bd = db::Database::create(path);
        bd->execute(
            "CREATE TABLE \"QZ_tarvo Configuracion\" (CPU SMALLINT, GRUPO SMALLINT, "
            "NombreTablaCONST VARCHAR(50), NumeroEntidades SMALLINT, NumeroEntidadesTotal SMALLINT" +
            blockColumns + ")");
        for (const std::string& values : inserts)
            bd->execute("INSERT INTO \"QZ_tarvo Configuracion\" VALUES " + values);
        return path;
    }

    std::vector<GrupoCONST> grupos{Grupo("kept", 1)};
};

// DEMOFULL yields 23 groups in stored order. Each group's block list ends with a 0, as indice[1]
// of the first group and indice[3] of group 16 show.
TEST_F(GruposCONSTTest, LoadsTheFullDemoModelInStoredOrder) {
    ASSERT_EQ(CargaGruposCONST(gDirModelos + "DEMOFULL.mdb", grupos), 23);
    EXPECT_EQ(grupos[0].NombreTablaCONST, "Entradas PROT");
    EXPECT_EQ(grupos[0].CPU, 0);
    EXPECT_EQ(grupos[0].GRUPO, 2);
    EXPECT_EQ(grupos[0].NumeroEntidades, 16);
    EXPECT_EQ(grupos[0].NumeroEntidadesTotal, 24);
    EXPECT_EQ(grupos[0].indice[0], 4);
    EXPECT_EQ(grupos[0].indice[1], 0);
    const GrupoCONST& actuacion = grupos[16];
    EXPECT_EQ(actuacion.NombreTablaCONST, "Actuacion CTRL");
    EXPECT_EQ((std::vector<int>{actuacion.indice[0], actuacion.indice[1], actuacion.indice[2],
                                actuacion.indice[3]}),
              (std::vector<int>{60, 60, 40, 0}));
    EXPECT_EQ(grupos.back().NombreTablaCONST, "Grafico COMU");
    EXPECT_TRUE(ui.messages.empty());
}

// Three rows over 75 indice columns. "all" fills every column, so 75 entries are read and
// indice[75] stays 0. "early" has 7, then 0, then 99s, and no 99 may be read. "none" starts with
// 0, so it gives an empty list.
TEST_F(GruposCONSTTest, BlockListsEndAtTheFirstZeroAndNeverPassSeventyFive) {
    std::string columns, all = "(1, 3, 'Todos', 4, 4", early = "(1, 4, 'Corto', 2, 2",
                         none = "(1, 5, 'Vacio', 0, 0";
    for (int k = 1; k <= 75; ++k) {
        columns += ", indice" + std::to_string(k) + " SMALLINT";
        all += ", " + std::to_string(k);
        early += k == 1 ? ", 7" : k == 2 ? ", 0" : ", 99";
        none += ", 0";
    }
    const std::string path = model(columns, {all + ")", early + ")", none + ")"});

    ASSERT_EQ(CargaGruposCONST(path, grupos), 3);
    for (int k = 0; k < 75; ++k) EXPECT_EQ(grupos[0].indice[static_cast<std::size_t>(k)], k + 1);
    EXPECT_EQ(grupos[0].indice[75], 0);
    EXPECT_EQ(grupos[1].indice[0], 7);
    EXPECT_EQ(grupos[1].indice[1], 0);
    EXPECT_EQ(grupos[1].indice[2], 0) << "nothing is read after the first 0";
    EXPECT_EQ(grupos[2].indice[0], 0);
}

// The list ends at indice2 = 0, so the loader never looks for an indice3 column, which this table
// lacks.
TEST_F(GruposCONSTTest, AListEndingEarlyNeedsNoFurtherColumns) {
    const std::string path =
        model(", indice1 SMALLINT, indice2 SMALLINT", {"(2, 3, 'Eventos COMU', 16, 32, 16, 0)"});
    ASSERT_EQ(CargaGruposCONST(path, grupos), 1);
    EXPECT_EQ(grupos[0].indice[0], 16);
}

struct BadModelCase {
    const char* name;
    const char* columns;
    const char* row;  // nullptr: no row at all
};

class GruposCONSTBadModel : public GruposCONSTTest, public ::testing::WithParamInterface<BadModelCase> {};

// Every bad model makes the load return 0 and leaves the single "kept" group untouched. It gives
// exactly one critical message, titled text(148), whose text contains " (".
TEST_P(GruposCONSTBadModel, ShowsTheErrorAndLeavesTheGroupsAsTheyWere) {
    const BadModelCase& c = GetParam();
    std::vector<std::string> inserts;
    if (c.row != nullptr) inserts.push_back(c.row);
    const std::string path = model(c.columns, inserts);

    EXPECT_EQ(CargaGruposCONST(path, grupos), 0);
    ASSERT_EQ(grupos.size(), 1u);
    EXPECT_EQ(grupos[0].NombreTablaCONST, "kept");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
    EXPECT_EQ(ui.messages[0].title, text(148));
    EXPECT_NE(ui.messages[0].text.find(" ("), std::string::npos) << ui.messages[0].text;
}

// In MissingBlockColumn, indice1 is 1, not 0, so the list goes on to an indice2 column that does
// not exist. NotANumber puts text into the count column.
INSTANTIATE_TEST_SUITE_P(
    Cases, GruposCONSTBadModel,
    ::testing::Values(
        BadModelCase{"EmptyTable", ", indice1 SMALLINT", nullptr},
        BadModelCase{"NullCount", ", indice1 SMALLINT", "(1, 3, 'Salidas CTRL', NULL, 4, 1)"},
        BadModelCase{"NotANumber", ", indice1 SMALLINT", "(1, 3, 'Salidas CTRL', 'many', 4, 1)"},
        BadModelCase{"NullTable", ", indice1 SMALLINT", "(1, 3, NULL, 4, 4, 1)"},
        BadModelCase{"MissingBlockColumn", ", indice1 SMALLINT", "(1, 3, 'Salidas CTRL', 4, 4, 1)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that is plain text cannot be opened as a database. The message starts with text(529)
// followed by " 101.".
TEST_F(GruposCONSTTest, AFileThatIsNoDatabaseGivesTheOpeningMessage) {
    testing_support::writeText(folder.file("roto.mdb"), "not a database at all");
    EXPECT_EQ(CargaGruposCONST(folder.file("roto.mdb"), grupos), 0);
    EXPECT_EQ(grupos.size(), 1u);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind(text(529) + " 101.", 0), 0u) << ui.messages[0].text;
}

// With gDepuracion set, the message is prefixed by the procedure's name and a carriage return.
TEST_F(GruposCONSTTest, DebugModeNamesTheProcedure) {
    gDepuracion = true;
    EXPECT_EQ(CargaGruposCONST(folder.file("missing.mdb"), grupos), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind("MODULO CargaGruposCONST()\r" + text(529), 0), 0u);
}

// Look-ups trim blanks on both sides of the stored name and of the queried name, but "salidas
// ctrl" does not match. With two rows of the same name, the first answers: CPU 1 and count 12. An
// unknown name gives CPU -1 and count 0.
TEST_F(GruposCONSTTest, LookUpsTrimNamesButRespectLetterCase) {
    GrupoCONST first = Grupo("  Salidas CTRL ", 12, 1);
    GrupoCONST second = Grupo("Salidas CTRL", 99, 2);
    SetGroups({Grupo("Eventos PROT", 32, 0), first, second});
    EXPECT_TRUE(ExisteGrupo(" Salidas CTRL  "));
    EXPECT_EQ(CPUGrupo("Salidas CTRL"), 1) << "the first of two rows answers";
    EXPECT_EQ(NumeroEntidadesGrupo("Salidas CTRL"), 12);
    EXPECT_FALSE(ExisteGrupo("salidas ctrl"));
    EXPECT_EQ(CPUGrupo("Grafico COMU"), -1);
    EXPECT_EQ(NumeroEntidadesGrupo("Grafico COMU"), 0);
    EXPECT_TRUE(ExisteCPU(0));
    EXPECT_FALSE(ExisteCPU(3));
}

// Only the first NumGruposCONST groups are searched, whatever the vector holds. With 0, no group
// answers and CPUGrupo gives -1.
TEST_F(GruposCONSTTest, OnlyTheCountedGroupsAnswer) {
    SetGroups({Grupo("Eventos PROT", 32, 0), Grupo("Salidas CTRL", 12, 1)});
    NumGruposCONST = 1;
    EXPECT_TRUE(ExisteGrupo("Eventos PROT"));
    EXPECT_FALSE(ExisteGrupo("Salidas CTRL"));
    EXPECT_FALSE(ExisteCPU(1));
    NumGruposCONST = 0;
    EXPECT_FALSE(ExisteGrupo("Eventos PROT"));
    EXPECT_EQ(CPUGrupo("Eventos PROT"), -1);
}

// The small model's groups use CPUs 0 and 2, and never 1.
TEST_F(GruposCONSTTest, TheSmallModelHasNoControlCPU) {
    useModel(configdb_test::kDemoMini);
    EXPECT_TRUE(ExisteCPU(0));
    EXPECT_FALSE(ExisteCPU(1));
    EXPECT_TRUE(ExisteCPU(2));
}

}  // namespace
