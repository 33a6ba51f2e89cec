// The control inputs table of a database being prepared: the blocks of
// inputs each owner group appends, and the adjustable digital input timers.
#include "configdb/entradas_ctrl.h"

#include <gtest/gtest.h>

#include "configdb_fixture.h"

namespace {

using configdb_test::ConfigdbTest;
using configdb_test::Grupo;
using configdb_test::Rows;

// Each test starts from the database at ruta, which comes from copyOfProgram(), and uses
// DEMOFULL.mdb as the model; the digital input tests edit that model at gDirModelos +
// gBaseDatosModelo.
class EntradasCTRLTest : public ConfigdbTest {
protected:
    void SetUp() override {
        ConfigdbTest::SetUp();
        ruta = copyOfProgram();
        gBaseDatosModelo = "DEMOFULL.mdb";
    }

    // Opens ruta again on every call, as exec does, so no connection stays open across the SQL
    // edits a test makes between calls.
    std::int16_t prepara(const GrupoCONST& grupo) {
        auto bd = db::Database::open(ruta);
        return PreparaEntradasCTRL(grupo, *bd);
    }
    // Returns 1 when every row was set and 0 after reporting a failure through ui.messages, as the
    // tests below check.
    std::int16_t ponDigitales() {
        auto bd = db::Database::open(ruta);
        return PonEntradasDigitalCfg(*bd);
    }
    // Indice, NumeroOrden, NombreAjuste, TipoEntrada, Codificacion of every row.
    Rows entradas() { return rows(ruta, "Entradas CTRL"); }
    // One text value per row of the timer table: "-1" marks an adjustable timer and "0" a fixed
    // one.
    std::vector<std::string> ajustables() {
        return column(ruta, "TiempoEntradas CTRL", "TemporizadorAjustable");
    }

    std::string ruta;
};

// Three switchgear items give six rows, and item k points first to row k and then to row k + 3:
// 1,4 then 2,5 then 3,6.
TEST_F(EntradasCTRLTest, SwitchgearInputsPointToTheOpeningThenTheClosingRowOfEachItem) {
    ASSERT_EQ(prepara(Grupo("Aparamenta CTRL", 3)), 1);
    // Every new row gets this dictionary text as its NombreAjuste.
    const std::string libre = text(530);
    EXPECT_EQ(entradas(), (Rows{{"1", "1", libre, "Apa", "00"},
                                {"2", "4", libre, "Apa", "00"},
                                {"3", "2", libre, "Apa", "00"},
                                {"4", "5", libre, "Apa", "00"},
                                {"5", "3", libre, "Apa", "00"},
                                {"6", "6", libre, "Apa", "00"}}));
    EXPECT_TRUE(ui.messages.empty());
}

// The second block goes on after the six switchgear rows, so its rows get Indice 7 and 8, but its
// NumeroOrden starts again at 1 and its type is "Orden".
TEST_F(EntradasCTRLTest, EachBlockContinuesTheNumberingAndCountsItsOwnerFromOne) {
    ASSERT_EQ(prepara(Grupo("Aparamenta CTRL", 3)), 1);
    // Cutting the previous-time table to two rows makes it match the group's count of 2, so the
    // expected rows hold whichever of the two the block follows.
    exec(ruta, "DELETE FROM \"TiempoPrevio CTRL\" WHERE Indice > 2");
    ASSERT_EQ(prepara(Grupo("TiempoPrevio CTRL", 2)), 1);
    const Rows all = entradas();
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[6], (std::vector<std::string>{"7", "1", text(530), "Orden", "00"}));
    EXPECT_EQ(all[7], (std::vector<std::string>{"8", "2", text(530), "Orden", "00"}));
}

// The ten stored rows have Indice 100, 103, …, 127, yet the new row gets 11, the row count plus
// one, not 128.
TEST_F(EntradasCTRLTest, NumberingFollowsTheRowCountWhateverTheStoredIndices) {
    for (int i = 0; i < 10; ++i)
        exec(ruta,
             "INSERT INTO \"Entradas CTRL\" (Indice, NumeroOrden, TipoEntrada, Codificacion) VALUES (?, 1, "
             "'ED', '00')",
             {db::Value(100 + 3 * i)});
    ASSERT_EQ(prepara(Grupo("EntradasPulsos CTRL", 1)), 1);
    EXPECT_EQ(entradas().back()[0], "11");
}

TEST_F(EntradasCTRLTest, DigitalInputsFollowTheTableAndPulseInputsTheModel) {
    // The digital input table as cut: 5 rows; the pulse table keeps its 8.
    exec(ruta, "DELETE FROM \"TiempoEntradas CTRL\" WHERE Indice > 5");
    // The padded name is still recognised, and the count of 99 is ignored: the digital block takes
    // its five rows from the cut table, while the pulse block follows its count of 3 and not the
    // table's 8 rows.
    ASSERT_EQ(prepara(Grupo(" TiempoEntradas CTRL  ", 99)), 1);
    ASSERT_EQ(prepara(Grupo("EntradasPulsos CTRL", 3)), 1);
    std::vector<std::string> tipos, ordenes;
    for (const auto& row : entradas()) {
        tipos.push_back(row[3]);
        ordenes.push_back(row[1]);
    }
    EXPECT_EQ(tipos, (std::vector<std::string>{"ED", "ED", "ED", "ED", "ED", "Pulsos", "Pulsos", "Pulsos"}));
    EXPECT_EQ(ordenes, (std::vector<std::string>{"1", "2", "3", "4", "5", "1", "2", "3"}));
}

// A zero count, or a group that owns no inputs, still returns success but adds no rows.
TEST_F(EntradasCTRLTest, NoSwitchgearOrAnotherGroupAddsNothing) {
    EXPECT_EQ(prepara(Grupo("Aparamenta CTRL", 0)), 1);
    EXPECT_EQ(prepara(Grupo("Salidas CTRL", 12)), 1);
    EXPECT_TRUE(entradas().empty());
}

// The model asks for 4 adjustable timers out of 8 rows, so rows 1 to 4 become -1. Row 7 was
// already -1 and stays so, because only the first four rows are set and the others are not
// cleared.
TEST_F(EntradasCTRLTest, TheFirstAjustableDigitalInputsBecomeAdjustable) {
    exec(ruta, "DELETE FROM \"TiempoEntradas CTRL\" WHERE Indice > 8");
    exec(ruta, "UPDATE \"TiempoEntradas CTRL\" SET TemporizadorAjustable = -1 WHERE Indice = 7");
    exec(gDirModelos + gBaseDatosModelo,
         "UPDATE \"QZ_tarvo Entrada Digital Configurable CTRL\" SET Ajustable = 4");
    ASSERT_EQ(ponDigitales(), 1);
    EXPECT_EQ(ajustables(), (std::vector<std::string>{"-1", "-1", "-1", "-1", "0", "0", "-1", "0"}));
}

// Both values run on the same database in turn, and each must succeed and leave every timer at 0.
TEST_F(EntradasCTRLTest, NoneOrANegativeNumberChangesNothing) {
    for (int ajustable : {0, -3}) {
        exec(gDirModelos + gBaseDatosModelo,
             "UPDATE \"QZ_tarvo Entrada Digital Configurable CTRL\" SET Ajustable = ?",
             {db::Value(ajustable)});
        ASSERT_EQ(ponDigitales(), 1);
        for (const std::string& value : ajustables()) EXPECT_EQ(value, "0");
    }
}

// Four adjustable timers with only three rows fails with a single message that carries the code
// "(105)".
TEST_F(EntradasCTRLTest, MoreAdjustableInputsThanRowsFails) {
    exec(ruta, "DELETE FROM \"TiempoEntradas CTRL\" WHERE Indice > 3");
    exec(gDirModelos + gBaseDatosModelo,
         "UPDATE \"QZ_tarvo Entrada Digital Configurable CTRL\" SET Ajustable = 4");
    EXPECT_EQ(ponDigitales(), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("(105)"), std::string::npos) << ui.messages[0].text;
}

// The messages are cleared on each pass so that each case counts only its own message; an empty
// model table and a dropped one both fail and change no timer.
TEST_F(EntradasCTRLTest, AModelWithoutTheTableFailsAndChangesNothing) {
    for (const char* sql : {"DELETE FROM \"QZ_tarvo Entrada Digital Configurable CTRL\"",
                            "DROP TABLE \"QZ_tarvo Entrada Digital Configurable CTRL\""}) {
        ui.messages.clear();
        exec(gDirModelos + gBaseDatosModelo, sql);
        EXPECT_EQ(ponDigitales(), 0) << sql;
        EXPECT_EQ(ui.messages.size(), 1u);
        for (const std::string& value : ajustables()) EXPECT_EQ(value, "0");
    }
}

// rfind(…, 0) == 0 checks that the message starts with text(529) followed by " 101.".
TEST_F(EntradasCTRLTest, AMissingModelDatabaseGivesTheOpeningMessage) {
    gBaseDatosModelo = "NOSUCH.mdb";
    EXPECT_EQ(ponDigitales(), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind(text(529) + " 101.", 0), 0u) << ui.messages[0].text;
}

}  // namespace
