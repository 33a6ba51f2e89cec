// A list of records in a message: the first records named, the rest counted,
// so that a box that lists hundreds of records keeps to the screen.
#include "common/message_list.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "support/dictionary.h"
#include "support/scripted_ui.h"

namespace {

struct CasoLista {
    const char* nombre;
    std::size_t elementos;
    std::size_t maximo;
    const char* separador;
    std::size_t nombrados;  // the items named; the rest are counted
};

void PrintTo(const CasoLista& c, std::ostream* os) {
    *os << c.nombre;
}

class MessageListTest : public ::testing::TestWithParam<CasoLista> {
protected:
    void SetUp() override {
        ResetGlobales();
        ASSERT_TRUE(testing_support::loadDictionary(0));
    }
    testing_support::ScriptedUi ui;
};

TEST_P(MessageListTest, NamesTheFirstItemsAndCountsTheRest) {
    const CasoLista& c = GetParam();
    std::vector<std::string> elementos;
    for (std::size_t i = 1; i <= c.elementos; ++i) elementos.push_back("record " + std::to_string(i));
    std::string esperado;
    for (std::size_t i = 0; i < c.nombrados; ++i) esperado += (i ? c.separador : "") + elementos[i];
    if (c.nombrados < c.elementos)
        esperado += (c.nombrados ? c.separador : "") + gDiccionario.Texto(3680, c.elementos - c.nombrados);
    EXPECT_EQ(common::messageList(elementos, c.maximo, c.separador), esperado);
    EXPECT_TRUE(ui.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Listas, MessageListTest,
    ::testing::Values(CasoLista{"Empty", 0, 20, "\r\n", 0}, CasoLista{"Short", 5, 20, "\r\n", 5},
                      CasoLista{"AsManyAsAllowed", 20, 20, "\r\n", 20},
                      // One more than allowed: naming it takes no more room than counting it.
                      CasoLista{"OneMore", 21, 20, "\r\n", 21}, CasoLista{"TwoMore", 22, 20, "\r\n", 20},
                      CasoLista{"ThreeHundredRows", 300, 20, "\r\n", 20},
                      CasoLista{"CommaList", 50, 20, ", ", 20},
                      CasoLista{"Unlimited", 300, std::size_t(-1), "; ", 300},
                      CasoLista{"NoneNamed", 5, 0, "\r\n", 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The count speaks the user's language.
TEST(MessageListTexts, TheCountIsADictionaryTextInEveryLanguage) {
    testing_support::ScriptedUi ui;
    ResetGlobales();
    ASSERT_TRUE(testing_support::loadDictionary(0));
    const std::vector<std::string> filas(300, "row");
    EXPECT_EQ(common::messageList(filas, 2), "row\r\nrow\r\n... and 298 more");
    gDiccionario.Idioma(1);
    EXPECT_EQ(common::messageList(filas, 2), "row\r\nrow\r\n... y 298 más");
    gDiccionario.Idioma(0);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
