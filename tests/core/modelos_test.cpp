// Model names and their patterns, the look-up in the models list and the list
// the model choice dialog offers.
#include "configdb/modelos.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "configdb_fixture.h"

namespace {

namespace fs = std::filesystem;
using configdb_test::ConfigdbTest;

// One input and the two forms expected from it, each both returned and left in the argument.
struct FormCase {
    const char* entrada;
    const char* visible;  // ModeloVisible
    const char* interno;  // ModeloInterno
};

class FormasTest : public ::testing::TestWithParam<FormCase> {};

// Both conversions trim and upper-case; the visible form writes wildcards as '*', the internal one
// as '?', so " ab?c? " gives "AB*C*" and "AB?C?".
TEST_P(FormasTest, ConvertTheArgumentAndGiveIt) {
    std::string visible = GetParam().entrada;
    EXPECT_EQ(ModeloVisible(visible), GetParam().visible);
    EXPECT_EQ(visible, GetParam().visible);
    std::string interno = GetParam().entrada;
    EXPECT_EQ(ModeloInterno(interno), GetParam().interno);
    EXPECT_EQ(interno, GetParam().interno);
}

// Input already converted comes back the same, an accented letter is upper-cased too, and an empty
// name stays empty.
INSTANTIATE_TEST_SUITE_P(Nombres, FormasTest,
                         ::testing::Values(FormCase{" ab?c? ", "AB*C*", "AB?C?"},
                                           FormCase{"ab*c*", "AB*C*", "AB?C?"},
                                           FormCase{"QZ-DEMO-FULL??", "QZ-DEMO-FULL**", "QZ-DEMO-FULL??"},
                                           FormCase{"relé", "RELÉ", "RELÉ"}, FormCase{"", "", ""}));

struct MatchCase {
    const char* nombre;
    const char* patron;
    bool coincide;
};

class CoincideTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(CoincideTest, MatchesPositionByPosition) {
    std::string nombre = GetParam().nombre;
    std::string patron = GetParam().patron;
    EXPECT_EQ(CoincideModelo(nombre, patron), GetParam().coincide)
        << "'" << GetParam().nombre << "' '" << GetParam().patron << "'";
}

INSTANTIATE_TEST_SUITE_P(Patrones, CoincideTest,
                         ::testing::Values(MatchCase{"ABC", "ABC??", true}, MatchCase{"ABCD", "ABC??", true},
                                           MatchCase{"ABCDE", "ABC??", true},
                                           MatchCase{"ABCDEF", "ABC??", false},
                                           MatchCase{"AB", "ABC??", false}, MatchCase{"abc", "ABC", false},
                                           MatchCase{" ABC ", "ABC", true}, MatchCase{"AB", "AB?D", false},
                                           MatchCase{"", "???", true}, MatchCase{"", "A", false},
                                           MatchCase{"QZ-DEMO-FULL??", "QZ-DEMO-FULL??", true}));

// Matching leaves both strings trimmed, so the caller's variables change.
TEST(CoincideModeloTest, TrimsBothArgumentsInPlace) {
    std::string nombre = " ABC ";
    std::string patron = "  ABC?";
    EXPECT_TRUE(CoincideModelo(nombre, patron));
    EXPECT_EQ(nombre, "ABC");
    EXPECT_EQ(patron, "ABC?");
}

// Each test works on its own copy of the program's models list in the models folder, so its
// inserts and deletes never reach the shared file.
class ListaModelosTest : public ConfigdbTest {
protected:
    void SetUp() override {
        ConfigdbTest::SetUp();
        gFicheroModelos = gDirModelos + "modelos.mdb";
        fs::copy_file(testing_support::programDir() + "modelos.mdb", gFicheroModelos);
    }
    void addModel(int indice, const std::string& modelo, const std::string& baseDatos) {
        exec(gFicheroModelos, "INSERT INTO Modelos (Indice, Modelo, BaseDatos) VALUES (?, ?, ?)",
             {indice, modelo, baseDatos});
    }
};

// The name is trimmed and upper-cased before matching; the look-up returns the list's pattern, not
// the name, and puts that row's database in the out argument.
TEST_F(ListaModelosTest, LookUpGivesTheListsEntryAndItsDatabase) {
    std::string baseDatos;
    EXPECT_EQ(BuscaModelo("  QZ-DEMO-FULL42 ", baseDatos), "QZ-DEMO-FULL??");
    EXPECT_EQ(baseDatos, "DEMOFULL.mdb");
    EXPECT_EQ(BuscaModelo("QZ-DEMO-MINI", baseDatos), "QZ-DEMO-MINI");
    EXPECT_EQ(baseDatos, "DEMOMINI.mdb");
    EXPECT_TRUE(ui.messages.empty());
}

// Rows are scanned in stored order, not by Indice: the row with index 9 was inserted first and
// wins over the narrower "QZ-A?", and its stored values come back trimmed.
TEST_F(ListaModelosTest, FirstMatchInStoredOrderWinsWhateverItsIndex) {
    exec(gFicheroModelos, "DELETE FROM Modelos");
    addModel(9, " QZ-?? ", " PRIMERA.mdb ");
    addModel(1, "QZ-A?", "SEGUNDA.mdb");
    std::string baseDatos;
    EXPECT_EQ(BuscaModelo("QZ-AB", baseDatos), "QZ-??");
    EXPECT_EQ(baseDatos, "PRIMERA.mdb");
}

// A miss returns an empty pattern, clears the database argument and shows one critical message,
// text 570 with the name upper-cased, under title 148.
TEST_F(ListaModelosTest, ModelNotListedIsReported) {
    std::string baseDatos = "antes";
    EXPECT_EQ(BuscaModelo("qz-otro", baseDatos), "");
    EXPECT_EQ(baseDatos, "");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(570, "QZ-OTRO"));
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
    EXPECT_EQ(ui.messages[0].title, text(148));
}

// With the list file gone, the message's first line is text 571 with code 101 and the upper-cased
// name, and the pointer is back to the default afterwards.
TEST_F(ListaModelosTest, UnreadableListIsReportedWithTheErrorAndTheModel) {
    fs::remove(gFicheroModelos);
    std::string baseDatos;
    EXPECT_EQ(BuscaModelo("qz-demo-mini", baseDatos), "");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.substr(0, ui.messages[0].text.find('\n')),
              gDiccionario.Texto(571, 101, "", "QZ-DEMO-MINI"));
    EXPECT_EQ(ui.lastPointer(), ui::Pointer::Default);
}

// Rows whose database file is not in the models folder are left out, as FALTA.mdb is; the rest
// come in Indice order, index 0 first, in visible form.
TEST_F(ListaModelosTest, ListOffersOnlyModelsWhoseDatabaseIsThereInIndexOrder) {
    addModel(0, "qz-primero?", "DEMOMINI.mdb");
    addModel(3, "QZ-SIN-BASE", "FALTA.mdb");
    std::vector<std::string> modelos;
    EXPECT_EQ(LeeListaModelos(modelos), LecturaModelos::Leida);
    EXPECT_EQ(modelos, (std::vector<std::string>{"QZ-PRIMERO*", "QZ-DEMO-FULL**", "QZ-DEMO-MINI"}));
    EXPECT_TRUE(ui.messages.empty());
}

// Reading succeeds with an empty list when no database is present; warning about it shows text 578
// and clears the accepted flag that was set beforehand.
TEST_F(ListaModelosTest, NoDatabaseInTheModelsFolderLeavesTheListEmpty) {
    fs::remove(gDirModelos + "DEMOFULL.mdb");
    fs::remove(gDirModelos + "DEMOMINI.mdb");
    gSeleccionAceptada = 1;
    std::vector<std::string> modelos;
    EXPECT_EQ(LeeListaModelos(modelos), LecturaModelos::Leida);
    EXPECT_TRUE(modelos.empty());
    AvisaSinModelos();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, text(578));
    EXPECT_EQ(gSeleccionAceptada, 0);
}

// A list file with no rows counts as a reading error, reported as text 577 with code 105.
TEST_F(ListaModelosTest, EmptyListIsAReadingError) {
    exec(gFicheroModelos, "DELETE FROM Modelos");
    std::vector<std::string> modelos;
    EXPECT_EQ(LeeListaModelos(modelos), LecturaModelos::ErrorLectura);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.substr(0, ui.messages[0].text.find('\n')), gDiccionario.Texto(577, 105));
}

// When the list cannot be opened, accepting a model stores nothing, and the one message shown
// starts with text 578, then 577 with code 101, each on its own line.
TEST_F(ListaModelosTest, MissingListSaysSoAndAcceptsNothing) {
    fs::remove(gFicheroModelos);
    AceptaModelo("QZ-DEMO-MINI");
    std::vector<std::string> modelos;
    EXPECT_EQ(LeeListaModelos(modelos), LecturaModelos::NoAbierta);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind(text(578) + "\n" + gDiccionario.Texto(577, 101) + "\n", 0), 0u);
    EXPECT_EQ(gModeloSeleccionado, "");
    EXPECT_EQ(gSeleccionAceptada, 0);
}

// Accepting trims a visible entry and stores it in internal form, with the accepted flag at 1.
TEST_F(ListaModelosTest, AcceptedEntryIsKeptInStoredForm) {
    AceptaModelo(" QZ-DEMO-FULL** ");
    EXPECT_EQ(gModeloSeleccionado, "QZ-DEMO-FULL??");
    EXPECT_EQ(gSeleccionAceptada, 1);
    std::string modelo;
    // With no dialog installed nothing is accepted.
    EXPECT_EQ(MuestraSeleccionModelo(modelo), 0);
    EXPECT_EQ(modelo, "");
    // The installed dialog accepts a model itself; showing it then returns 1 and hands back the
    // accepted entry.
    InstalaSeleccionModelo([] { AceptaModelo("QZ-DEMO-MINI"); });
    EXPECT_EQ(MuestraSeleccionModelo(modelo), 1);
    EXPECT_EQ(modelo, "QZ-DEMO-MINI");
    // Removes the dialog so later tests find none installed.
    InstalaSeleccionModelo(nullptr);
}

}  // namespace
