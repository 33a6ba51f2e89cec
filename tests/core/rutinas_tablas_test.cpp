// Table routines: table and field tests, copying a table's structure and a
// whole table between databases.
#include "common/rutinas_tablas.h"

#include <gtest/gtest.h>

#include "configdb_fixture.h"

namespace {

using configdb_test::ConfigdbTest;

class RutinasTablasTest : public ConfigdbTest {
protected:
    void SetUp() override {
        ConfigdbTest::SetUp();
        // The source database's Piezas has a NOT NULL field, an ALLOWZEROLENGTH field, two unique
        // indexes named with the table as prefix, and rows holding NULLs and an empty string.
        // Vacia has no rows, and destino starts empty.
        origen = db::Database::create(folder.file("origen.db"));
        origen->execute(
            "CREATE TABLE Piezas (Indice INTEGER NOT NULL, Nombre ALLOWZEROLENGTH VARCHAR(30) COLLATE "
            "NOCASE, "
            "Codigo VARCHAR(8) COLLATE NOCASE, Activa BOOLEAN, Notas TEXT COLLATE NOCASE)");
        origen->execute("CREATE UNIQUE INDEX \"Piezas.PrimaryKey\" ON Piezas (Indice /* primary key */)");
        origen->execute("CREATE UNIQUE INDEX \"Piezas.PorCodigo\" ON Piezas (Codigo, Nombre)");
        origen->execute(
            "INSERT INTO Piezas VALUES (1, 'uno', 'A1', -1, NULL), (2, '', 'B2', 0, 'nota'), "
            "(3, 'tres', NULL, -1, 'x')");
        origen->execute("CREATE TABLE Vacia (Indice INTEGER)");
        destino = db::Database::create(folder.file("destino.db"));
    }

    std::unique_ptr<db::Database> origen;
    std::unique_ptr<db::Database> destino;
};

TEST_F(RutinasTablasTest, ExisteTablaComparesNamesExactly) {
    auto bd = db::Database::open(gFicheroPrograma, db::OpenMode::ReadOnly);
    // Names must match exactly, in case and blanks alike; system tables such as sqlite_master
    // count too.
    EXPECT_TRUE(ExisteTabla("Varios", bd.get()));
    EXPECT_FALSE(ExisteTabla("varios", bd.get()));
    EXPECT_FALSE(ExisteTabla("Varios ", bd.get()));
    EXPECT_TRUE(ExisteTabla("sqlite_master", bd.get()));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(RutinasTablasTest, ExisteTablaWithoutADatabaseReportsAndAnswersNo) {
    // A null database and a closed one each answer false and show one message; the second message
    // carries (100).
    EXPECT_FALSE(ExisteTabla("Varios", nullptr));
    auto bd = db::Database::open(gFicheroPrograma, db::OpenMode::ReadOnly);
    bd->close();
    EXPECT_FALSE(ExisteTabla("Varios", bd.get()));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].icon, ui::Icon::Critical);
    EXPECT_NE(ui.messages[1].text.find("(100)"), std::string::npos) << ui.messages[1].text;
}

TEST_F(RutinasTablasTest, ExisteCampoComparesNamesExactly) {
    auto rs = origen->openRecordset("Piezas", db::RecordsetType::Snapshot);
    EXPECT_TRUE(ExisteCampo("Codigo", *rs));
    EXPECT_FALSE(ExisteCampo("codigo", *rs));
    EXPECT_FALSE(ExisteCampo("EstadoTransicion", *rs));
}

TEST_F(RutinasTablasTest, StructureCopyKeepsFieldsAndIndexesButNotExtraUniqueness) {
    // Returns 1 on success. The index names lose the "Piezas." prefix and PrimaryKey stays
    // primary, but PorCodigo is copied without its uniqueness. No rows are copied.
    ASSERT_EQ(CopiaEstructuraTabla("Piezas", *origen, "Copia", *destino), 1);
    const db::TableDef fuente = *origen->tableDef("Piezas");
    const db::TableDef copia = *destino->tableDef("Copia");
    ASSERT_EQ(copia.fields.size(), fuente.fields.size());
    for (std::size_t i = 0; i < fuente.fields.size(); ++i) {
        EXPECT_EQ(copia.fields[i].name, fuente.fields[i].name);
        EXPECT_EQ(copia.fields[i].type, fuente.fields[i].type);
        EXPECT_EQ(copia.fields[i].size, fuente.fields[i].size);
        EXPECT_EQ(copia.fields[i].allowZeroLength, fuente.fields[i].allowZeroLength) << fuente.fields[i].name;
    }
    ASSERT_EQ(copia.indexes.size(), 2u);
    EXPECT_EQ(copia.indexes[0].name, "PrimaryKey");
    EXPECT_TRUE(copia.indexes[0].primary);
    EXPECT_EQ(copia.indexes[1].name, "PorCodigo");
    EXPECT_FALSE(copia.indexes[1].unique);
    EXPECT_EQ(copia.indexes[1].fields, (std::vector<std::string>{"Codigo", "Nombre"}));
    EXPECT_EQ(copia.recordCount, 0);
}

TEST_F(RutinasTablasTest, StructureCopyOntoAnExistingTableFailsAndChangesNothing) {
    destino->execute("CREATE TABLE Copia (Otro INTEGER)");
    // An existing destination table returns 0, keeps its single field and shows a message carrying
    // (109).
    EXPECT_EQ(CopiaEstructuraTabla("Piezas", *origen, "Copia", *destino), 0);
    EXPECT_EQ(destino->tableDef("Copia")->fields.size(), 1u);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("(109)"), std::string::npos) << ui.messages[0].text;
}

TEST_F(RutinasTablasTest, CopiesAllRowsInStoredOrderWithTheirNulls) {
    ASSERT_EQ(CopiaTabla("Piezas", *origen, "Piezas", *destino), 1);
    // Rows match in stored order. The last row's NULL Codigo stays NULL instead of becoming empty
    // text.
    EXPECT_EQ(rows(*destino, "Piezas"), rows(*origen, "Piezas"));
    auto rs = destino->openRecordset("Piezas", db::RecordsetType::Snapshot);
    rs->moveLast();
    EXPECT_TRUE(rs->field("Codigo").isNull());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(RutinasTablasTest, CopiesOnlyTheRowsAskedFor) {
    // The last argument limits the rows: 2 copies two, and 0 copies the structure alone. An empty
    // source table is still created in destino.
    ASSERT_EQ(CopiaTabla("Piezas", *origen, "Dos", *destino, 2), 1);
    EXPECT_EQ(destino->tableDef("Dos")->recordCount, 2);
    ASSERT_EQ(CopiaTabla("Piezas", *origen, "Ninguna", *destino, 0), 1);
    EXPECT_EQ(destino->tableDef("Ninguna")->recordCount, 0);
    ASSERT_EQ(CopiaTabla("Vacia", *origen, "Vacia", *destino), 1);
    EXPECT_TRUE(destino->hasTable("Vacia"));
}

TEST_F(RutinasTablasTest, NeverAppendsToATableTheDestinationAlreadyHas) {
    destino->execute(
        "CREATE TABLE Piezas (Indice INTEGER, Nombre TEXT, Codigo TEXT, Activa BOOLEAN, Notas TEXT)");
    destino->execute("INSERT INTO Piezas VALUES (7, 'mía', 'Z', 0, NULL)");
    // An existing destination is refused with 0, and its own row is left as it was.
    EXPECT_EQ(CopiaTabla("Piezas", *origen, "Piezas", *destino), 0);
    EXPECT_EQ(rows(*destino, "Piezas"), (configdb_test::Rows{{"7", "mía", "Z", "0", ""}}));
}

TEST_F(RutinasTablasTest, AFailedCopyLeavesNoTableBehind) {
    // More rows than the source has: the copy fails at the fourth.
    EXPECT_EQ(CopiaTabla("Piezas", *origen, "Cuatro", *destino, 4), 0);
    EXPECT_FALSE(destino->hasTable("Cuatro"));
    EXPECT_NE(ui.messages.back().text.find("(105)"), std::string::npos) << ui.messages.back().text;
    // A missing source: the structure copy's message only, and nothing made.
    ui.messages.clear();
    // The source table is missing, so only the structure copy reports, and nothing is created.
    EXPECT_EQ(CopiaTabla("Falta", *origen, "Falta", *destino), 0);
    EXPECT_FALSE(destino->hasTable("Falta"));
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(RutinasTablasTest, ACopyInsideTheCallersTransactionIsUndoneWithIt) {
    {
        // The copy joins the caller's transaction; leaving the scope without a commit undoes the
        // new table as well.
        db::Database::Transaction cambios(*destino);
        ASSERT_EQ(CopiaTabla("Piezas", *origen, "Piezas", *destino), 1);
        EXPECT_TRUE(destino->hasTable("Piezas"));
    }
    EXPECT_FALSE(destino->hasTable("Piezas"));
}

}  // namespace
