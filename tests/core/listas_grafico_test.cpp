// The display editor's choice lists and palette, loaded from the demo models
// and a configuration made for them.
#include "configdb/listas_grafico.h"

#include <gtest/gtest.h>

#include "common/listas_grafico.h"
#include "configdb/inicializacion.h"
#include "configdb_fixture.h"

namespace {

using configdb_test::kDemoFull;
using configdb_test::kDemoMini;

// Fixture on the configuration database. It adds only the path of the model file, so tests can
// edit the model's tables before reloading them.
class ListasGraficoTest : public configdb_test::ConfigdbTest {
protected:
    std::string modelo() const { return gDirModelos + gBaseDatosModelo; }
};

// Collects the Boton of every entry in list order, so a test can check which buttons a list offers
// without depending on where each one sits.
std::vector<std::int16_t> Botones(const std::vector<ObjetoDisponible>& lista) {
    std::vector<std::int16_t> b;
    for (const ObjetoDisponible& o : lista) b.push_back(o.Boton);
    return b;
}

// EntradasDeCodigo maps a character code to zero or more entries. Code 43 gives two, with buttons
// 42 and 46. The codes looped over below give none, so their lists are empty rather than holding a
// -1 entry. BotonDeCaracter gives -1 for code 65, which has no button.
TEST(EntradasDeCodigoTest, CodesGiveTheirButtonsAndTexts) {
    ASSERT_EQ(EntradasDeCodigo(43).size(), 2u);
    EXPECT_EQ(EntradasDeCodigo(43)[0].boton, 42);
    EXPECT_EQ(EntradasDeCodigo(43)[1].boton, 46);
    EXPECT_EQ(EntradasDeCodigo(45)[0].boton, 43);
    EXPECT_EQ(EntradasDeCodigo(20)[0].texto, 544);
    EXPECT_EQ(EntradasDeCodigo(0)[0].boton, -1);
    EXPECT_EQ(EntradasDeCodigo(128)[0].boton, 25);
    for (std::int16_t sin : {44, 57, 127, 129, -1}) EXPECT_TRUE(EntradasDeCodigo(sin).empty()) << sin;
    EXPECT_EQ(BotonDeCaracter(196), 34);
    EXPECT_EQ(BotonDeCaracter(221), 49);
    EXPECT_EQ(BotonDeCaracter(65), -1);
}

// The palette's first entry is named by dictionary text 532 and has no button. The other buttons
// are checked by membership only, so reordering the model's rows does not break this test.
TEST_F(ListasGraficoTest, TheFullModelGivesItsPaletteAndCharacters) {
    nuevaConfiguracion(kDemoFull);
    ASSERT_TRUE(CargaTodosObjetos());
    ASSERT_GE(ObjetosGraficos.size(), 2u);
    EXPECT_EQ(ObjetosGraficos[0].Nombre, text(532));
    EXPECT_EQ(ObjetosGraficos[0].Boton, -1);
    const auto botones = Botones(ObjetosGraficos);
    for (std::int16_t b : {0, 4, 11, 12, 13, 19, 21, 25, 42, 43, 44, 46, 47})
        EXPECT_NE(std::find(botones.begin(), botones.end(), b), botones.end()) << b;
    ASSERT_EQ(ObjetosTexto.size(), 21u);
    EXPECT_EQ(ObjetosTexto[0].Codigo, 128);
    EXPECT_EQ(ObjetosTexto[0].Boton, 26);
    EXPECT_EQ(ObjetosTexto[18].Codigo, 130);  // an extended character with no button of its own
    EXPECT_EQ(ObjetosTexto[18].Boton, -1);
    EXPECT_EQ(ObjetosTexto[18].CodigoObjeto, 0);
}

// Each fixed-size choice list ends at the first entry whose Indice is -1. PMed has seven slots,
// and the seventh is that end mark.
TEST_F(ListasGraficoTest, ChoiceListsFollowTheModelAndTheConfiguration) {
    nuevaConfiguracion(kDemoFull);
    ASSERT_TRUE(CargaMedidas());
    ASSERT_EQ(PMed.size(), 7u);
    EXPECT_EQ(PMed[3].Nombre, "Line voltage");
    EXPECT_EQ(PMed[3].Unidades, "kV");
    EXPECT_EQ(PMed[6].Indice, -1);

    ASSERT_TRUE(CargaEstadoEventos(gFicheroTrabajo));
    EXPECT_EQ(PEst[0][1].Nombre, "Start");
    EXPECT_EQ(PEst[0][2].Indice, -1);  // the row with byte -1 is left out
    EXPECT_EQ(PEst[1][2].Nombre, "Local mode");
    EXPECT_EQ(PEst[1][2].Dato1, 12);
    EXPECT_EQ(PEst[1][2].Dato2, 2);
    // Events: communication ones end at slot 95, control ones just below.
    const long long nc = count(gFicheroTrabajo, "Eventos COMU");
    const long long nt = count(gFicheroTrabajo, "Eventos CTRL");
    ASSERT_GT(nc, 0);
    ASSERT_GT(nt, 0);
    // PEventos[2] holds the communication events and PEventos[1] the control ones; the end mark
    // follows the last communication event.
    const PuntoLista& ultimoComu = PEventos[2][static_cast<std::size_t>(nc - 1)];
    EXPECT_EQ(ultimoComu.Dato1 * 8 + ultimoComu.Dato2, 95);
    EXPECT_EQ(PEventos[1][0].Dato1 * 8 + PEventos[1][0].Dato2, 96 - nc - nt);
    EXPECT_EQ(PEventos[2][static_cast<std::size_t>(nc)].Indice, -1);

    ASSERT_TRUE(CargaEntradasSalidas());
    EXPECT_EQ(PIO[0][1].Nombre, "Input P2");
    EXPECT_EQ(PIO[1][0].Nombre, "Output P1");
    EXPECT_EQ(PIO[3][1].Dato2, 1);
    EXPECT_EQ(PIO[3][2].Indice, -1);

    ASSERT_TRUE(CargaContadoresAnalogicas());
    EXPECT_EQ(PContadores[0][1].Nombre, "Reactive energy");
    EXPECT_EQ(PContadores[1][0].Dato2, 2);
    EXPECT_EQ(PContadores[2][1].Indice, -1);

    // The gear list's Clase is derived from each piece's position, as the comments below show for
    // positions 1 and 12.
    ASSERT_TRUE(CargaAparamentaManiobras(gFicheroTrabajo));
    ASSERT_GE(PAparamenta.size(), 3u);
    EXPECT_EQ(PAparamenta[0].Clase, 1);  // position 1: below 4
    EXPECT_EQ(PAparamenta[1].Clase, 0);  // position 12: 4 modulo 8
    EXPECT_EQ(PAparamenta[2].Indice, -1);
    EXPECT_FALSE(PAparamenta[0].Nombre.empty());
    ASSERT_NE(POrdenes[0].Indice, -1);
    ASSERT_EQ(PMan.size(), 5u);
    EXPECT_EQ(PMan[1].Nombre, "Open breaker");
    // Its place in the manoeuvre list: right after the configuration's orders.
    std::int16_t ordenes = 0;
    while (POrdenes[static_cast<std::size_t>(ordenes)].Indice != -1) ++ordenes;
    EXPECT_EQ(PMan[1].Dato1, ordenes);
}

// Emptying a model table must still load, with no message box. PMed then starts with its end mark,
// and PMan keeps a single entry.
TEST_F(ListasGraficoTest, AnEmptyTableGivesAnEmptyListNotAFailure) {
    nuevaConfiguracion(kDemoFull);
    exec(modelo(), "DELETE FROM \"PMed DEMOFULL\"");
    exec(modelo(), "DELETE FROM \"PMan DEMOFULL\"");
    EXPECT_TRUE(CargaMedidas());
    EXPECT_EQ(PMed[0].Indice, -1);
    EXPECT_TRUE(CargaAparamentaManiobras(gFicheroTrabajo));
    EXPECT_EQ(PMan.size(), 1u);
    EXPECT_TRUE(ui.messages.empty());
}

// A NULL Version in one graphic object row makes the load fail with one critical box titled by
// text 148. In debug mode the box text starts with the function name and a carriage return; rfind
// at position 0 tests that prefix.
TEST_F(ListasGraficoTest, AnUnreadableValueIsReportedAndFails) {
    nuevaConfiguracion(kDemoFull);
    exec(modelo(), "UPDATE \"QZ_tarvo Objetos Graficos COMU\" SET Version = NULL WHERE ObjetoGrafico = 12");
    EXPECT_FALSE(CargaTodosObjetos());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, text(148));
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
    gDepuracion = true;
    EXPECT_FALSE(CargaTodosObjetos());
    EXPECT_EQ(ui.messages.back().text.rfind("CargaTodosObjetos()\r", 0), 0u);
}

// CierraConfiguracion empties the loaded lists. Reloading after a change, or loading a smaller
// model, must not leave earlier entries past the new end mark. For example, PEst[1][1] is "Breaker
// closed" under the full model but empty under the mini one.
TEST_F(ListasGraficoTest, NothingOfAnEarlierModelSurvivesAnotherModelOrAClose) {
    nuevaConfiguracion(kDemoFull);
    ASSERT_TRUE(CargaTodosObjetos());
    ASSERT_TRUE(CargaAparamentaManiobras(gFicheroTrabajo));
    ASSERT_TRUE(CargaEstadoEventos(gFicheroTrabajo));
    ASSERT_GT(PMan.size(), 1u);
    ASSERT_EQ(PEst[1][1].Nombre, "Breaker closed");
    CierraConfiguracion();
    EXPECT_TRUE(ObjetosGraficos.empty());
    EXPECT_TRUE(ObjetosTexto.empty());
    EXPECT_TRUE(PMan.empty());

    nuevaConfiguracion(kDemoFull);
    ASSERT_TRUE(CargaTodosObjetos());
    exec(modelo(), "DELETE FROM \"QZ_tarvo Objetos Graficos COMU\" WHERE ObjetoGrafico = 11");
    ASSERT_TRUE(CargaTodosObjetos());
    EXPECT_TRUE(ObjetosTexto.empty());  // no texts, no display characters

    nuevaConfiguracion(kDemoMini);
    ASSERT_TRUE(CargaEstadoEventos(gFicheroTrabajo));
    EXPECT_EQ(PEst[1][0].Indice, -1);
    EXPECT_EQ(PEst[1][1].Nombre, "");  // nothing of the full model's states past the end
    ASSERT_TRUE(CargaTodosObjetos());
    EXPECT_EQ(ObjetosTexto.size(), 6u);
    ASSERT_TRUE(CargaMedidas());
    EXPECT_EQ(PMed.size(), 2u);
}

}  // namespace
