// The relay display language read from the model database.
#include "language/idioma_rele.h"

#include <gtest/gtest.h>

#include "configdb_fixture.h"

namespace {

using configdb_test::ConfigdbTest;

// Points at DEMOFULL and sets four language names. setRelayLanguage empties "QZ_tarvo IdiomaRele"
// and then inserts a single row.
class IdiomaReleTest : public ConfigdbTest {
protected:
    void SetUp() override {
        ConfigdbTest::SetUp();
        gBaseDatosModelo = "DEMOFULL.mdb";
        modelo = gDirModelos + gBaseDatosModelo;
        gNombresIdiomas = {"English", "Español", "Português", "Deutsch"};
    }
    void setRelayLanguage(const db::Value& idioma) {
        exec(modelo, "DELETE FROM \"QZ_tarvo IdiomaRele\"");
        exec(modelo, "INSERT INTO \"QZ_tarvo IdiomaRele\" VALUES (?)", {idioma});
    }
    std::string modelo;
};

struct LanguageCase {
    const char* name;
    db::Value idioma;
    int expected;
};

class IdiomaReleCases : public IdiomaReleTest, public ::testing::WithParamInterface<LanguageCase> {};

// gIdiomaRele starts at 9, so a result of 0 proves the call wrote it. The match ignores case,
// including accented capitals such as "ÑOL". "utschland" matches because its first four letters,
// "utsc", occur inside "Deutsch". "ol", shorter than four letters, is matched whole.
TEST_P(IdiomaReleCases, MatchesTheFirstFourLettersAnywhereInALanguageName) {
    gIdiomaRele = 9;
    setRelayLanguage(GetParam().idioma);
    LeeIdiomaRele();
    EXPECT_EQ(gIdiomaRele, GetParam().expected);
    EXPECT_TRUE(ui.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, IdiomaReleCases,
                         ::testing::Values(LanguageCase{"FullName", db::Value("Português do Brasil"), 2},
                                           LanguageCase{"AnyCase", db::Value("ESPAÑOL"), 1},
                                           LanguageCase{"InsideTheName", db::Value("tuguese"), 2},
                                           LanguageCase{"AccentedCapitals", db::Value("ÑOL"), 1},
                                           LanguageCase{"InsideAnotherName", db::Value("utschland"), 3},
                                           LanguageCase{"ShortWhole", db::Value("ol"), 1},
                                           LanguageCase{"NoMatch", db::Value("Français"), 0},
                                           LanguageCase{"Empty", db::Value(""), 0},
                                           LanguageCase{"Null", db::Value(), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the first row is read. "Español de México" contains the first four letters of both language
// 1 and language 2, and the lower index, 1, wins.
TEST_F(IdiomaReleTest, OnlyTheFirstRowCountsAndTheLowerLanguageWins) {
    gNombresIdiomas = {"English", "Español", "Español de México"};
    setRelayLanguage(db::Value("Español de México"));
    exec(modelo, "INSERT INTO \"QZ_tarvo IdiomaRele\" VALUES ('Deutsch')");
    LeeIdiomaRele();
    EXPECT_EQ(gIdiomaRele, 1);
}

// Once the table is dropped, the result is 0 with no message: nothing from the previous call
// carries over.
TEST_F(IdiomaReleTest, AModelWithoutTheTableGivesTheFirstLanguage) {
    setRelayLanguage(db::Value("Deutsch"));
    LeeIdiomaRele();
    ASSERT_EQ(gIdiomaRele, 3);
    exec(modelo, "DROP TABLE \"QZ_tarvo IdiomaRele\"");
    LeeIdiomaRele();
    EXPECT_EQ(gIdiomaRele, 0) << "each call starts again";
    EXPECT_TRUE(ui.messages.empty());
}

// An absent model database gives language 0 and exactly one message.
TEST_F(IdiomaReleTest, AMissingModelDatabaseIsReportedOnce) {
    gIdiomaRele = 2;
    gBaseDatosModelo = "NOSUCH.mdb";
    LeeIdiomaRele();
    EXPECT_EQ(gIdiomaRele, 0);
    EXPECT_EQ(ui.messages.size(), 1u);
}

// With English and Español, DEMOFULL reads as language 0 and DEMOMINI as language 1.
TEST_F(IdiomaReleTest, TheDemoModelsNameTheirDisplayLanguages) {
    gNombresIdiomas = {"English", "Español"};
    LeeIdiomaRele();
    EXPECT_EQ(gIdiomaRele, 0);
    gBaseDatosModelo = "DEMOMINI.mdb";
    LeeIdiomaRele();
    EXPECT_EQ(gIdiomaRele, 1);
}

}  // namespace
