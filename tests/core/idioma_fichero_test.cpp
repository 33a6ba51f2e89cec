// Default setting names of a configuration brought into the current
// language, on a new configuration of the full demo model.
#include "language/idioma_fichero.h"

#include <gtest/gtest.h>

#include "configdb/inicializacion.h"
#include "configdb_fixture.h"

namespace {

using configdb_test::ConfigdbTest;
using configdb_test::kDemoFull;

// Each test works on a new configuration of the full demo model; cnf is the working file that
// PonIdiomaFichero rewrites.
class IdiomaFicheroTest : public ConfigdbTest {
protected:
    void SetUp() override {
        ConfigdbTest::SetUp();
        gModelo = kDemoFull.modelo;
        gBaseDatosModelo = kDemoFull.baseDatos;
        gFichero = folder.file("nueva.cnf");
        ASSERT_TRUE(Inicializacion(0));
        cnf = gFicheroTrabajo;
    }
    // The NombreAjuste column of the table, in stored order.
    std::vector<std::string> names(const std::string& table) { return column(cnf, table, "NombreAjuste"); }
    std::string cnf;
};

// A name counts as a default only if it is that row's own default; row 4 still counts once its
// blanks are trimmed. Default names are rewritten in the chosen language, and a Null name comes
// back as "". Switching back to language 0 restores the English defaults.
TEST_F(IdiomaFicheroTest, DefaultNamesFollowTheLanguageAndTypedNamesStay) {
    exec(cnf, "UPDATE \"Salidas CTRL\" SET NombreAjuste = 'Feeder 7 trip' WHERE Indice = 2");
    // Row 3 named as row 1's default: not its own default, so the user's.
    exec(cnf, "UPDATE \"Salidas CTRL\" SET NombreAjuste = 'Control output 1' WHERE Indice = 3");
    exec(cnf, "UPDATE \"Salidas CTRL\" SET NombreAjuste = '  Control output 4 ' WHERE Indice = 4");
    exec(cnf, "UPDATE \"Salidas CTRL\" SET NombreAjuste = NULL WHERE Indice = 5");

    setLanguage(1);
    ASSERT_TRUE(PonIdiomaFichero(cnf));
    const auto salidas = names("Salidas CTRL");
    EXPECT_EQ(std::vector<std::string>(salidas.begin(), salidas.begin() + 6),
              (std::vector<std::string>{"Salida de control 1", "Feeder 7 trip", "Control output 1",
                                        "Salida de control 4", "", "Salida de control 6"}));
    EXPECT_EQ(names("Eventos PROT")[0], "Arranque sobreint. fase");
    EXPECT_EQ(names("TiempoPrevio CTRL")[0], "Open breaker") << "a fixed name of the model stays";
    EXPECT_EQ(names("TiempoPrevio CTRL")[2], "Orden 3");
    EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());

    setLanguage(0);
    ASSERT_TRUE(PonIdiomaFichero(cnf));
    EXPECT_EQ(names("Salidas CTRL")[0], "Control output 1");
    EXPECT_EQ(names("Eventos PROT")[0], "Phase O/C start");
}

// Entradas CTRL row 2 keeps 'EC 12' while the other rows get text(530).
TEST_F(IdiomaFicheroTest, GeneratedNamesAreRebuiltInTheLanguage) {
    exec(cnf, "UPDATE \"Entradas CTRL\" SET NombreAjuste = 'EC 12', Codificacion = '0C' WHERE Indice = 2");
    // The second opening row is item 1: a 3 is not its number.
    exec(cnf, "UPDATE \"TiempoAperturaCierre CTRL\" SET NombreAjuste = 'Switchgear 3' WHERE Indice = 2");

    setLanguage(1);
    ASSERT_TRUE(PonIdiomaFichero(cnf));
    const auto entradas = names("Entradas CTRL");
    EXPECT_EQ(entradas[0], text(530));
    EXPECT_EQ(entradas[1], "EC 12");
    EXPECT_EQ(entradas[2], text(530));
    EXPECT_EQ(
        names("TiempoAperturaCierre CTRL"),
        (std::vector<std::string>{"Circuit breaker", "Switchgear 3", "Earthing switch", "Aparamenta 3",
                                  "Circuit breaker", "Aparamenta 1", "Earthing switch", "Aparamenta 3"}));
}

// With a single language, the event names stay exactly as they were and every Entradas CTRL name
// becomes text(530).
TEST_F(IdiomaFicheroTest, WithOneLanguageOnlyTheFreeInputsAreRenamed) {
    gNombresIdiomas = {"English"};
    gSufijosIdiomas = {"_ENG"};
    exec(cnf, "UPDATE \"Entradas CTRL\" SET NombreAjuste = 'old text'");
    const auto eventos = names("Eventos PROT");
    ASSERT_TRUE(PonIdiomaFichero(cnf));
    EXPECT_EQ(names("Eventos PROT"), eventos);
    for (const std::string& name : names("Entradas CTRL")) EXPECT_EQ(name, text(530));
}

// Indices 33 to 49 are added, 17 rows, which makes the table longer than the blank one. The file
// must stay byte for byte the same, and one message containing "(105)" is shown.
TEST_F(IdiomaFicheroTest, AConfigurationTableLongerThanTheBlankOneFailsAndChangesNothing) {
    // The model cut "Eventos PROT" to 32 rows; the blank table has 48.
    for (int i = 33; i <= 49; ++i)
        exec(cnf, "INSERT INTO \"Eventos PROT\" (Indice, NombreAjuste) VALUES (?, 'extra')", {db::Value(i)});
    setLanguage(1);
    const auto antes = content(cnf);
    EXPECT_FALSE(PonIdiomaFichero(cnf));
    EXPECT_EQ(content(cnf), antes);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("(105)"), std::string::npos) << ui.messages[0].text;
}

// An empty switchgear timer table is no error: the call succeeds and shows nothing.
TEST_F(IdiomaFicheroTest, AModelWithoutSwitchgearHasNothingToRename) {
    exec(cnf, "DELETE FROM \"TiempoAperturaCierre CTRL\"");
    setLanguage(1);
    EXPECT_TRUE(PonIdiomaFichero(cnf));
    EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());
}

// A missing file fails, and in debug mode the message begins with the procedure's name, then
// text(529) and " 101.".
TEST_F(IdiomaFicheroTest, AFileThatCannotBeOpenedIsReported) {
    gDepuracion = true;
    EXPECT_FALSE(PonIdiomaFichero(folder.file("missing.cnf")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind("MODULO PonIdiomaFichero()\r" + text(529) + " 101.", 0), 0u)
        << ui.messages[0].text;
}

}  // namespace
