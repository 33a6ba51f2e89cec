#include <string>

#include "core/informe_fixture.h"
#include "report/informe.h"

namespace informe_test {
namespace {

// A condition that requires a command bit or an external state without a
// name stops the report with a message naming table, record and signal; the
// last named one prints. The full demo names 32 command bits; here its model
// names 15 external states (the sixteenth is left without a name).
struct SenyalSinNombre {
    const char* nombre;
    const char* codificacion;  // record 9 of "Actuacion CTRL"
    std::int16_t mensaje;      // 0: the report is complete
    const char* senyal;        // from 1
    const char* nombrados;
};

class CondicionSinNombre : public InformeTest, public ::testing::WithParamInterface<SenyalSinNombre> {};

TEST_P(CondicionSinNombre, StopsTheReportNamingTheRecordAndTheSignal) {
    const SenyalSinNombre& caso = GetParam();
    prepara(kDemoFull);
    exec(gDirModelos + gBaseDatosModelo,
         "UPDATE [QZ_tarvo Estados Externos CTRL] SET Entrada = NULL WHERE rowid = "
         "(SELECT max(rowid) FROM [QZ_tarvo Estados Externos CTRL] WHERE Entrada <> '')");
    exec(gFicheroTrabajo, "UPDATE [Actuacion CTRL] SET Codificacion = ? WHERE Indice = 9",
         {std::string(caso.codificacion)});
    Informe informe;
    EXPECT_EQ(informe.CargaReport(), caso.mensaje == 0);
    if (caso.mensaje == 0) {
        EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());
        EXPECT_EQ(secciones().at(text(1862)).filas.size(), 1u);
        return;
    }
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.find(
                  gDiccionario.Texto(caso.mensaje, "Actuacion CTRL", "9", caso.senyal, caso.nombrados)),
              0u)
        << ui.messages[0].text;
    EXPECT_EQ(ui.messages[0].title, text(148));
}

// Images field by field, low byte first: command mask, state mask, command
// values, state values.
INSTANTIATE_TEST_SUITE_P(
    Casos, CondicionSinNombre,
    ::testing::Values(
        SenyalSinNombre{"LastCommandBit", "0000008000000000" "0000" "0000008000000000" "0000", 0, "", ""},
        SenyalSinNombre{"CommandBitPastTheNames", "0000000001000000" "0000" "0000000000000000" "0000", 3630, "33",
                        "32"},
        SenyalSinNombre{"LastExternalState", "0000000000000000" "0040" "0000000000000000" "0040", 0, "", ""},
        SenyalSinNombre{"ExternalStatePastTheNames", "0000000000000000" "0080" "0000000000000000" "0000", 3631,
                        "16", "15"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Command bit k is the record of "BitMando CTRL" with Indice k + 1, as the
// relay numbers them, wherever the file stores it.
TEST_F(InformeTest, CommandBitsAreNamedByTheirIndice) {
    prepara(kDemoFull);
    exec(gFicheroTrabajo, "UPDATE [BitMando CTRL] SET NombreAjuste = 'Bit ' || Indice");
    exec(gFicheroTrabajo, configdb_test::MoveToEnd("BitMando CTRL", 1));
    // Record 9 requires command bit 1 at 1.
    exec(gFicheroTrabajo, "UPDATE [Actuacion CTRL] SET Codificacion = ? WHERE Indice = 9",
         {std::string("0100000000000000" "0000" "0100000000000000" "0000")});
    Informe informe;
    ASSERT_TRUE(informe.CargaReport()) << ::testing::PrintToString(messageTexts());
    const std::vector<std::string> filas = secciones().at(text(1862)).filas;
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_NE(filas[0].find("Bit 1"), std::string::npos) << filas[0];
    EXPECT_EQ(filas[0].find("Bit 2"), std::string::npos) << filas[0];
}

}  // namespace
}  // namespace informe_test
