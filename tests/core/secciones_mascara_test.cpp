#include <string>

#include "core/informe_fixture.h"
#include "report/informe.h"

namespace informe_test {
namespace {

// A set signal bit whose name entry (16 x group + bit) lies past the name
// table stops the report with a message naming the record; entry n itself
// (one past the model's last signal) is in the table and prints empty.
struct SenyalFuera {
    const char* tabla;
    const char* codificacion;  // mask, group byte, flags
    bool completo;
    const char* senyal;  // the message's signal and group, from 1
    const char* grupo;
};

class MascaraFuera : public InformeTest, public ::testing::WithParamInterface<SenyalFuera> {};

TEST_P(MascaraFuera, IsReportedNotPrintedWithoutAName) {
    const SenyalFuera& caso = GetParam();
    prepara(kDemoFull);
    // The full demo has 48 protection states (entries 0 to 48) and 96 event
    // slots (entries 0 to 96).
    exec(gFicheroTrabajo, "UPDATE " + db::quoteName(caso.tabla) +
                              " SET Codificacion = ? || substr(Codificacion, 9) WHERE Indice = 2",
         {std::string(caso.codificacion)});
    Informe informe;
    EXPECT_EQ(informe.CargaReport(), caso.completo);
    if (caso.completo) {
        EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());
        return;
    }
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.find(gDiccionario.Texto(3621, caso.senyal, caso.grupo, "2", caso.tabla)), 0u)
        << ui.messages[0].text;
    EXPECT_EQ(ui.messages[0].title, text(148));
}

INSTANTIATE_TEST_SUITE_P(Casos, MascaraFuera,
                         ::testing::Values(SenyalFuera{"Salidas PROT", "02000300", false, "2", "4"},  // entry 49
                                           SenyalFuera{"Salidas PROT", "01000300", true, "", ""},    // entry 48
                                           SenyalFuera{"LEDs COMU", "02000600", false, "2", "7"},    // entry 97
                                           SenyalFuera{"LEDs COMU", "01000600", true, "", ""}));     // entry 96

}  // namespace
}  // namespace informe_test
