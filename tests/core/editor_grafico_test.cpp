// The display editor's logic on a working copy of the full demo model:
// placing, drawing again, modifying and deleting the kinds built so far, the
// identifiers, the object limit (a larger received display included), a
// table closed under the editor, bad stored rows, the fixed objects, and the
// display send against the relay simulator.
#include "display/editor_grafico.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/listas_grafico.h"
#include "common/pagina_437.h"
#include "common/rutinas_ficheros.h"
#include "configdb/inicializacion.h"
#include "configdb_fixture.h"
#include "display/tipos_objeto.h"
#include "editor_fixture.h"
#include "envio_fixture.h"
#include "support/dialogos_objeto_falsos.h"

namespace {

using configdb_test::kDemoFull;
using configdb_test::kDemoMini;

// A row of the working copy's display whose image agrees with its code,
// flags and place.
void Inserta(int id, int tipo, int apa, int x, int y, int pag) {
    db::Database::open(gFicheroTrabajo)
        ->execute("INSERT INTO [Grafico COMU] (Identificador, apaN2, apa, cpu, x, y, pag, Codificacion)"
                  " VALUES (?1, ?2, ?3, 4, ?4, ?5, ?6, printf('%02X0400000000000000%02X%02X%02X', ?3, ?4, ?5, ?6))",
                  {id, tipo, apa, x, y, pag});
}

class EditorGraficoTest : public editor_test::EditorFixture {
protected:
    std::string campo(std::size_t fila, const char* nombre) {
        return column(gFicheroTrabajo, "Grafico COMU", nombre).at(fila);
    }
    void inserta(int id, int tipo, int apa, int x, int y, int pag) { Inserta(id, tipo, apa, x, y, pag); }
};

struct CasoTipo {
    int tipo;
    int fila, columna;           // clicked cell on page 1
    int filaBloque, columnaBloque;  // the block's top-left cell
    const char* imagen;
};

class TipoConstruidoTest : public EditorGraficoTest, public ::testing::WithParamInterface<CasoTipo> {};

TEST_P(TipoConstruidoTest, PlacedDrawnAgainAndDeleted) {
    const CasoTipo& c = GetParam();
    const TipoObjeto& t = *Tipo(c.tipo);
    carga();
    pulsa(1, c.fila, c.columna, c.tipo);
    ASSERT_EQ(filas().size(), 1u) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(campo(0, "apaN2"), std::to_string(c.tipo));
    EXPECT_EQ(campo(0, "Codificacion"), c.imagen);
    EXPECT_EQ(campo(0, "Identificador"), "1");
    EXPECT_FALSE(gGuardado);
    // The cursor is back on the clicked cell; the block holds the glyphs.
    EXPECT_EQ(editor.pantallas().Actual().fila, c.fila);
    EXPECT_EQ(editor.pantallas().Actual().columna, c.columna);
    EXPECT_EQ(editor.pantallas().Celda(1, c.filaBloque, c.columnaBloque).glifo, t.glifos[0]);
    EXPECT_EQ(editor.pantallas().Mapa(1, c.filaBloque + t.alto - 1, c.columnaBloque + t.ancho - 1), 1);

    // Opened again, the stored row is drawn where it was placed.
    editor.Descarga();
    EditorGrafico otro;
    ASSERT_TRUE(otro.Carga());
    EXPECT_EQ(otro.pantallas().PaginaActual(), 0);
    EXPECT_EQ(otro.pantallas().Celda(1, c.filaBloque, c.columnaBloque).glifo, t.glifos[0]);
    EXPECT_EQ(otro.pantallas().Mapa(1, c.filaBloque + t.alto - 1, c.columnaBloque + t.ancho - 1), 1);

    // Modifying is refused with the kind's name; nothing changes.
    gGuardado = true;
    otro.pantallas().PaginaActual(1);
    otro.pantallas().PonActual(c.filaBloque, c.columnaBloque);
    otro.DobleClickCelda();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(2155, Mayusculas(text(t.textoNombre))));
    EXPECT_TRUE(gGuardado);

    // Delete removes the row and frees every cell of the block.
    otro.TeclaCelda(46);
    EXPECT_TRUE(filas().empty());
    EXPECT_FALSE(otro.pantallas().IdentificadorEnUso(1));
    EXPECT_EQ(otro.pantallas().Celda(1, c.filaBloque, c.columnaBloque).glifo, kSinGlifo);
    EXPECT_FALSE(gGuardado);
    otro.Descarga();
}

INSTANTIATE_TEST_SUITE_P(
    Tipos, TipoConstruidoTest,
    ::testing::Values(CasoTipo{11, 5, 10, 5, 9, "040400000000000000050901"},
                      CasoTipo{12, 0, 0, 0, 0, "070400000000000000000001"},
                      CasoTipo{13, 14, 38, 14, 37, "1504000000000000000E2501"},
                      CasoTipo{14, 13, 39, 13, 39, "260400000000000000"
                                                   "0D2701"},
                      CasoTipo{15, 15, 37, 15, 35, "2704000000000000000F2301"},
                      CasoTipo{16, 7, 2, 7, 0, "280400000000000000070001"},
                      CasoTipo{17, 3, 10, 3, 10, "290400000000000000030A01"},
                      CasoTipo{18, 3, 10, 3, 10, "2A0400000000000000030A01"},
                      CasoTipo{19, 15, 39, 15, 39, "2504000000000000000F2701"},
                      CasoTipo{26, 5, 12, 5, 12, "0B0480000000000000050C01"},
                      CasoTipo{27, 5, 12, 5, 12, "0B04B3000000000000050C01"},
                      CasoTipo{28, 5, 12, 5, 12, "0B04B4000000000000050C01"},
                      CasoTipo{29, 5, 12, 5, 12, "0B04BF000000000000050C01"},
                      CasoTipo{30, 5, 12, 5, 12, "0B04C0000000000000050C01"},
                      CasoTipo{31, 5, 12, 5, 12, "0B04C1000000000000050C01"},
                      CasoTipo{32, 5, 12, 5, 12, "0B04C2000000000000050C01"},
                      CasoTipo{33, 5, 12, 5, 12, "0B04C3000000000000050C01"},
                      CasoTipo{34, 5, 12, 5, 12, "0B04C4000000000000050C01"},
                      CasoTipo{35, 5, 12, 5, 12, "0B04C5000000000000050C01"},
                      CasoTipo{36, 5, 12, 5, 12, "0B04D9000000000000050C01"},
                      CasoTipo{37, 5, 12, 5, 12, "0B04DA000000000000050C01"},
                      CasoTipo{38, 5, 12, 5, 12, "0B04F4000000000000050C01"},
                      CasoTipo{39, 5, 12, 5, 12, "0B04FC000000000000050C01"},
                      CasoTipo{40, 5, 12, 5, 12, "0B04FE000000000000050C01"},
                      CasoTipo{41, 5, 12, 5, 12, "0B04FF000000000000050C01"},
                      CasoTipo{48, 5, 12, 5, 12, "0B04B2000000000000050C01"},
                      CasoTipo{49, 15, 39, 15, 39, "0B04DD0000000000000F2701"}),
    [](const auto& info) { return "Tipo" + std::to_string(info.param.tipo); });

TEST_F(EditorGraficoTest, ARefusedPlacingChangesNothing) {
    carga();
    pulsa(0, 5, 8, 18);  // a reserved cell
    pulsa(1, 15, 10, 12);  // a two-row block on the last row
    pulsa(1, 0, 0, 11);    // a centred block at column 0
    pulsa(1, 3, 3, -1);    // no palette button pressed
    EXPECT_TRUE(filas().empty());
    EXPECT_TRUE(gGuardado);
    EXPECT_EQ(ui.beeps, 3);
}

TEST_F(EditorGraficoTest, KindsWithoutInstalledProceduresRefuseWithTheirName) {
    InstalaFamiliaObjeto(FamiliaTipo::Texto, {});
    carga();
    pulsa(1, 3, 3, 21);
    EXPECT_TRUE(filas().empty());
    ASSERT_EQ(ui.messages.size(), 1u) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3450, text(1400)));
    EXPECT_TRUE(gGuardado);
}

TEST_F(EditorGraficoTest, IdentifiersAreTheLowestFreeOnesAndSkipStoredRowsWithoutCells) {
    // A file-name row holds identifier 1 and marks no cell.
    inserta(1, 25, 128, 67, 78, 70);
    carga();
    pulsa(1, 3, 10, 18);
    pulsa(0, 3, 10, 18);
    pulsa(0, 3, 11, 18);
    EXPECT_EQ(column(gFicheroTrabajo, "Grafico COMU", "Identificador"),
              (std::vector<std::string>{"1", "2", "3", "4"}));
    editor.pantallas().PaginaActual(0);
    editor.pantallas().PonActual(3, 10);
    editor.TeclaCelda(46);
    pulsa(0, 8, 12, 18);
    EXPECT_EQ(column(gFicheroTrabajo, "Grafico COMU", "Identificador").back(), "3");
}

TEST_F(EditorGraficoTest, TheTableNeverExceedsSixtyFourRows) {
    for (int i = 1; i <= 63; ++i) inserta(i, 18, 42, 4 + i / 30, 10 + i % 30, 1);
    carga();
    pulsa(1, 10, 10, 18);
    EXPECT_EQ(filas().size(), 64u);
    EXPECT_TRUE(ui.messages.empty());
    pulsa(1, 11, 10, 18);
    EXPECT_EQ(filas().size(), 64u);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, text(780));
}

// A relay set by another tool may hold more rows than a user may place:
// all are shown, and no new object is taken until the table is back under
// the limit.
TEST_F(EditorGraficoTest, ADisplayBeyondTheLimitIsShownWholeAndTakesNoNewObject) {
    // 70 capacitors on page 2: rows 0 to 13, columns 10, 13, 16, 19 and 22.
    for (int i = 0; i < 70; ++i) inserta(i + 1, 18, 42, i / 5, 10 + 3 * (i % 5), 1);
    carga();
    EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(editor.pantallas().Mapa(1, 13, 22), 70);
    EXPECT_EQ(editor.pantallas().Celda(1, 13, 22).glifo, Tipo(18)->glifos[0]);

    pulsa(1, 15, 30, 18);
    EXPECT_EQ(filas().size(), 70u);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{text(780)});
    // One deleted: still over the limit, still refused.
    editor.pantallas().PonActual(0, 10);
    editor.TeclaCelda(46);
    pulsa(1, 15, 30, 18);
    EXPECT_EQ(filas().size(), 69u);
    EXPECT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(editor.pantallas().Mapa(1, 15, 30), kCeldaLibre);
}

TEST_F(EditorGraficoTest, AManoeuvreNeedsRoomForItsTwoRows) {
    for (int i = 1; i <= 63; ++i) inserta(i, 18, 42, 4 + i / 30, 10 + i % 30, 1);
    carga();
    EXPECT_FALSE(editor.PermitidoObjetoNuevo(47));
    EXPECT_TRUE(editor.PermitidoObjetoNuevo(18));
}

// A save around which the working copy did not open again leaves the editor
// without its table: a click opens it anew, or says why it cannot.
TEST_F(EditorGraficoTest, AClickOnAClosedTableOpensItAgainOrSaysWhy) {
    carga();
    const std::string aparte = gFicheroTrabajo + ".aparte";
    CierraReabreBaseDatos(1);
    std::filesystem::rename(gFicheroTrabajo, aparte);
    CierraReabreBaseDatos(0);
    ASSERT_FALSE(gRS);
    pulsa(1, 3, 10, 18);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
    EXPECT_EQ(editor.pantallas().Mapa(1, 3, 10), kCeldaLibre);

    std::filesystem::rename(aparte, gFicheroTrabajo);
    pulsa(1, 3, 10, 18);
    EXPECT_EQ(filas().size(), 1u);
    EXPECT_EQ(editor.pantallas().Mapa(1, 3, 10), 1);
    EXPECT_TRUE(gBDAbierta);
}

TEST_F(EditorGraficoTest, BadStoredRowsAreNamedLeftOutAndKept) {
    inserta(1, 18, 42, 3, 10, 0);
    inserta(2, 18, 42, 3, 40, 0);   // column off the page
    inserta(3, 18, 99, 4, 10, 0);   // a code no object has
    inserta(1, 18, 42, 5, 10, 0);   // identifier 1 again
    inserta(4, 11, 4, 15, 12, 1);   // a two-row symbol from the last row
    inserta(5, 18, 42, 3, 10, 0);   // the cell of row 1
    inserta(6, 34, 11, 6, 12, 1);
    inserta(7, 18, 42, 3, 0, 0);    // a cell the display keeps for itself
    const auto antes = filas();
    carga();
    ASSERT_EQ(ui.messages.size(), 1u);
    const std::string& m = ui.messages[0].text;
    EXPECT_NE(m.find(gDiccionario.Texto(3454, 2)), std::string::npos);
    // The unknown code is damage: the row is marked where it lies.
    const std::string fila3 = gDiccionario.Texto(3463, 3, "3") + " " + gDiccionario.Texto(3470, 99);
    EXPECT_NE(m.find(fila3 + "; " + gDiccionario.Texto(3474, 1, 5, 11)), std::string::npos);
    EXPECT_EQ(editor.pantallas().Celda(0, 4, 10).texto, "!");
    EXPECT_LT(editor.pantallas().Mapa(0, 4, 10), kCeldaReservada);
    EXPECT_NE(m.find(gDiccionario.Texto(3456, 4, 1)), std::string::npos);
    EXPECT_NE(m.find(gDiccionario.Texto(3454, 5)), std::string::npos);
    EXPECT_NE(m.find(gDiccionario.Texto(3457, 6)), std::string::npos);
    EXPECT_NE(m.find(gDiccionario.Texto(3458, 8)), std::string::npos);
    EXPECT_EQ(m.find(gDiccionario.Texto(3457, 8)), std::string::npos);
    EXPECT_EQ(m.find(gDiccionario.Texto(3454, 1)), std::string::npos);
    EXPECT_EQ(editor.pantallas().Celda(0, 3, 10).glifo, 44);
    EXPECT_EQ(editor.pantallas().Celda(1, 6, 12).glifo, 7);
    EXPECT_EQ(filas(), antes);
    EXPECT_TRUE(gGuardado);
}

// A row the editor leaves undrawn keeps every free cell it covers taken:
// a transformer (3 columns by 2 rows from row 5, column 10 of page 1) that
// is damaged, repeats an identifier or lies partly under another object.
// No click places an object on those cells, the message names the row and
// where its mark is, and Delete on any of its cells removes that row alone.
struct CasoSinDibujar {
    const char* nombre;
    void (*prepara)();
    int filaTabla;        // the undrawn row's position in the table, from 1
    int filaMarca, columnaMarca;  // where the message says its mark is
};

class SinDibujarTest : public EditorGraficoTest, public ::testing::WithParamInterface<CasoSinDibujar> {};

TEST_P(SinDibujarTest, EveryFreeCellOfTheRowStaysTakenUntilItIsDeleted) {
    const CasoSinDibujar& caso = GetParam();
    caso.prepara();
    auto antes = filas();
    carga();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find(gDiccionario.Texto(3474, 1, caso.filaMarca, caso.columnaMarca)),
              std::string::npos)
        << ui.messages[0].text;
    for (int f = 5; f <= 6; ++f)
        for (int c = 10; c <= 12; ++c) {
            EXPECT_NE(editor.pantallas().Mapa(0, f, c), kCeldaLibre) << f << "," << c;
            pulsa(0, f, c, 18);
        }
    EXPECT_EQ(filas(), antes);
    // A free cell still takes the object.
    pulsa(0, 10, 20, 18);
    ASSERT_EQ(filas().size(), antes.size() + 1);
    antes = filas();

    editor.pantallas().PaginaActual(0);
    editor.pantallas().PonActual(6, 12);
    editor.TeclaCelda(46);
    antes.erase(antes.begin() + (caso.filaTabla - 1));
    EXPECT_EQ(filas(), antes);
    EXPECT_EQ(editor.pantallas().Mapa(0, 6, 12), kCeldaLibre);
}

INSTANTIATE_TEST_SUITE_P(
    Filas, SinDibujarTest,
    ::testing::Values(
        CasoSinDibujar{"Damaged",
                       [] {
                           Inserta(1, 11, 4, 5, 10, 0);
                           // The image puts it on row 7: it disagrees with the row.
                           db::Database::open(gFicheroTrabajo)
                               ->execute("UPDATE [Grafico COMU] SET Codificacion = '040400000000000000070A00'");
                       },
                       1, 6, 11},
        CasoSinDibujar{"RepeatedIdentifier",
                       [] {
                           Inserta(1, 18, 42, 3, 10, 0);
                           Inserta(1, 11, 4, 5, 10, 0);
                       },
                       2, 6, 11},
        CasoSinDibujar{"PartlyUnderAnother",
                       [] {
                           Inserta(1, 18, 42, 5, 10, 0);
                           Inserta(2, 11, 4, 5, 10, 0);
                       },
                       2, 6, 12}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(EditorGraficoTest, FixedObjectsAreFoundByCode) {
    ASSERT_TRUE(CargaObjetosFijos());
    EXPECT_EQ(EsObjetoFijo(10), 1);
    EXPECT_EQ(EsObjetoFijo(1), -1);
    EXPECT_EQ(ObjetosFijos.back().Indice, -1);
    exec(gDirModelos + gBaseDatosModelo, "DELETE FROM \"QZ_tarvo ObjetosFijos COMU\"");
    ASSERT_TRUE(CargaObjetosFijos());
    ASSERT_EQ(ObjetosFijos.size(), 1u);
    EXPECT_EQ(EsObjetoFijo(9), -1);
}

// Names left empty (Null) in several lists of one load: one message names
// every such record once, by its Indice in a table that has one (a
// configuration's events) and by its position from 1 in a model table
// without one (the measurements).
TEST_F(EditorGraficoTest, EmptyNamesOfOneLoadAreNamedOnceEachInOneMessage) {
    const std::string medidas = "PMed " + gBaseDatosModelo.substr(0, gBaseDatosModelo.find('.'));
    exec(gFicheroTrabajo, "UPDATE [Eventos PROT] SET NombreAjuste = NULL WHERE Indice IN (2, 5)");
    exec(gDirModelos + gBaseDatosModelo,
         "UPDATE " + db::quoteName(medidas) + " SET Nombre = NULL WHERE rowid IN (2, 4)");
    ASSERT_EQ(column(gDirModelos + gBaseDatosModelo, medidas, "Nombre").at(1), "");
    carga();
    ASSERT_EQ(ui.messages.size(), 1u) << ::testing::PrintToString(messageTexts());
    const std::string& m = ui.messages[0].text;
    std::vector<std::string> lineas;
    for (std::size_t i = 0, fin; i <= m.size(); i = fin + 2) {
        fin = std::min(m.find("\r\n", i), m.size());
        lineas.push_back(m.substr(i, fin - i));
    }
    const std::vector<std::string> esperadas = {
        gDiccionario.Texto(3651, "Eventos PROT", gDiccionario.Texto(3114, "2"), "NombreAjuste"),
        gDiccionario.Texto(3651, "Eventos PROT", gDiccionario.Texto(3114, "5"), "NombreAjuste"),
        gDiccionario.Texto(3651, medidas, gDiccionario.Texto(3115, 2), "Nombre"),
        gDiccionario.Texto(3651, medidas, gDiccionario.Texto(3115, 4), "Nombre"),
    };
    ASSERT_EQ(lineas.size(), esperadas.size() + 1) << m;
    EXPECT_EQ(lineas[0], text(3650));
    for (const std::string& esperada : esperadas)
        EXPECT_EQ(std::count(lineas.begin(), lineas.end(), esperada), 1) << esperada << "\n" << m;
}

TEST_F(EditorGraficoTest, TheLoadFillsThePaletteAndTheChoiceLists) {
    carga();
    EXPECT_FALSE(ObjetosGraficos.empty());
    EXPECT_FALSE(ObjetosTexto.empty());
    EXPECT_GT(PMan.size(), 1u);
    EXPECT_TRUE(gBDAbierta);
    EXPECT_EQ(window.panelText(1), text(70));
}

// The display send, against the simulated relay.
class EnvioGraficoTest : public envio_test::EnvioTest {};

TEST_F(EnvioGraficoTest, TheDisplayAloneReachesTheRelay) {
    connect(envio_test::kDemoFull);
    exec(gFicheroTrabajo, "INSERT INTO [Grafico COMU] (Identificador, apaN2, apa, cpu, x, y, pag, Codificacion) "
                          "VALUES (1, 34, 11, 4, 5, 12, 1, '0B04C4000000000000050C01')");
    EnviaPantallaGrafico("Display");
    ASSERT_EQ(ui.messages.size(), 1u) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(ui.messages[0].text, text(583) + "\r\n" + text(584));
    const std::vector<std::int32_t> bloque = relay().block(2, 5, 1);
    ASSERT_EQ(bloque.size(), 12u);
    EXPECT_EQ(static_cast<std::uint32_t>(bloque[0]), 0x00C4040Bu);
    EXPECT_EQ(static_cast<std::uint32_t>(bloque[2]), 0x010C0500u);
    EXPECT_EQ(bloque[3], 0);
    EXPECT_EQ(requests(relaysim::RequestKind::Write).size(), 6u + 1u);  // six mode words, one block
    EXPECT_EQ(relay().modeWord(0), 1);
    EXPECT_TRUE(window.windowEnabled);
}

// A display whose every row is damaged is refused before any block of it
// travels, with the rows named; the configuration stays as it was.
TEST_F(EnvioGraficoTest, ADamagedDisplayIsRefusedAndNothingOfItTravels) {
    connect(envio_test::kDemoFull);
    exec(gFicheroTrabajo, "INSERT INTO [Grafico COMU] (Identificador, apaN2, apa, cpu, x, y, pag, Codificacion) "
                          "VALUES (1, 34, 11, 4, 5, 12, 1, '000400000000000000050C01'), "
                          "(2, 18, 42, 4, 3, 10, 0, '2A04')");
    const auto contenido = [] {
        std::ifstream f(gFicheroTrabajo, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    const std::string antes = contenido();
    const std::vector<std::int32_t> bloque = relay().block(2, 5, 1);
    EnviaPantallaGrafico("Display");
    const std::string filas = "\r\n" + gDiccionario.Texto(3463, 1, "1") + " " + text(3469) + "\r\n" +
                              gDiccionario.Texto(3463, 2, "2") + " " + gDiccionario.Texto(3467, 4);
    ASSERT_FALSE(ui.messages.empty());
    // Inside the send's own refusal, which says that nothing was sent.
    EXPECT_NE(ui.messages[0].text.find(gDiccionario.Texto(3462, "Grafico COMU") + filas), std::string::npos)
        << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(relay().block(2, 5, 1), bloque);
    for (const auto& escrito : requests(relaysim::RequestKind::Write))
        EXPECT_NE(escrito.request.group, 5) << escrito.describe();
    EXPECT_EQ(contenido(), antes);
}

TEST_F(EnvioGraficoTest, AFailedGroupLeavesSettingsModeAndSaysSo) {
    connect(envio_test::kDemoFull);
    // The three mode words confirmed; the display's first block refused.
    faultAfterConfirm(3, relaysim::FaultPlan(relaysim::Fault::Refuse, 1, relaysim::RequestKind::Write,
                                             relaysim::kCodeWrongLength));
    EnviaPantallaGrafico("Display");
    // The relay's refusal, nothing stored before it, still in settings mode.
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{text(585) + "\r\n" + gDiccionario.Texto(3305, 3, text(803)) +
                                                        "\r\n" + text(3103) + "\r\n" +
                                                        gDiccionario.Texto(3302, text(3303)) + "\r\n" + text(3304)}));
    for (std::uint8_t cpu : {0, 1, 2}) EXPECT_EQ(relay().modeWord(cpu), 0);
    EXPECT_FALSE(progress.loaded);
    EXPECT_TRUE(window.windowEnabled);
}

TEST_F(EnvioGraficoTest, AModelWithoutTheDisplayGroupSendsNothingAndSaysSo) {
    connect(envio_test::kDemoMini);
    std::erase_if(GruposCONST, [](const GrupoCONST& g) { return g.NombreTablaCONST == "Grafico COMU"; });
    NumGruposCONST = static_cast<std::int16_t>(GruposCONST.size());
    relay().clearLog();
    EnviaPantallaGrafico("Display");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, text(3451));
    EXPECT_TRUE(relay().log().empty());
}

TEST_F(EnvioGraficoTest, InEmulationNothingIsSent) {
    connect(envio_test::kDemoFull);
    gModoTrabajo = kModoEmulacion;
    EnviaPantallaGrafico("Display");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, text(586));
    EXPECT_TRUE(relay().log().empty());
}

}  // namespace
