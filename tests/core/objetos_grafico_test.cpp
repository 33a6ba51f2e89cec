// The display object kinds through the editor's logic, on a working copy of
// the full demo model, with the dialogs answered as a user would: every
// kind's record image, drawing again, modification and deletion, the marker
// texts in both relay display languages, the manoeuvre's two rows, the
// width changes, the texts cut to their cells, the file name rules, stored
// rows with impossible values, and a full display sent to the relay
// simulator.
#include "displayobjects/objetos_grafico.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "common/listas_grafico.h"
#include "common/pagina_437.h"
#include "common/rutinas_ficheros.h"
#include "configdb/inicializacion.h"
#include "configdb_fixture.h"
#include "display/editor_grafico.h"
#include "display/tipos_objeto.h"
#include "editor_fixture.h"
#include "envio_fixture.h"
#include "support/dialogos_objeto_falsos.h"

namespace {

using configdb_test::kDemoFull;
using testing_support::RespuestaObjeto;

// One object of every kind: where it is clicked, what the user answers,
// and the record image the relay gets. The positions do not overlap, so the
// whole table is also one full display.
struct CasoObjeto {
    // Kind number passed to pulsa; each case's stored row must carry it back in apaN2, and the
    // test suites are named after it.
    int tipo;
    // The page, row and column clicked; after placement the current cell is expected to still be
    // this row and column.
    int pagina, fila, columna;
    // Copied into the fake dialogs before the click, so every dialog the kind opens is answered
    // from these fields; an empty answer {} means the kind asks for nothing the tests set.
    RespuestaObjeto respuesta;
    // Expected Codificacion text: 24 hex characters, which the relay test at the end reads back as
    // three 32-bit words.
    const char* imagen;
};

// Shared answer for the device kinds: CPU 1, operations 1, 2 and 3, place 4, and permission 8
// unless the caller passes another.
RespuestaObjeto Aparato(std::int16_t apa, std::int16_t permiso = 8) {
    return {.apa = apa, .cpu = 1, .operB = 1, .operC = 2, .operD = 3, .donde = 4, .permiso = permiso};
}

// Built once and shared by every suite; the entry at each index has that index as its kind, so
// Casos()[1] is kind 1 and Casos()[47] the manoeuvre, which later tests rely on.
const std::vector<CasoObjeto>& Casos() {
    static const std::vector<CasoObjeto> casos = {
        {0, 0, 5, 13, {.apa = 2, .cpu = 1, .operC = 3, .operD = 4, .donde = 10, .permiso = 0},
         "02050000030004000A050C00"},
        {1, 1, 8, 26, {.apa = 47, .cpu = 1, .operC = 1, .operD = 2, .donde = 3}, "2F0D00000100020003081501"},
        {2, 1, 2, 1, {.apa = 6, .cpu = 1, .operB = 9, .operC = 5, .operD = 6, .donde = 7}, "060D00000500060007020001"},
        {3, 1, 5, 32, Aparato(24), "180D00000000030004052401"},
        {4, 1, 4, 10, Aparato(3), "030D01000200030004040E01"},
        {5, 1, 5, 10, Aparato(8), "080D01000200000004050E01"},
        {6, 1, 6, 10, Aparato(34), "220D01000000000004060E01"},
        {7, 1, 7, 10, Aparato(35), "230D01000200030004070E01"},
        {8, 1, 8, 10, {}, "090D00000000000003080E01"},
        {9, 1, 9, 10, {}, "0A0D00000000000004090E01"},
        {10, 1, 10, 10, {}, "160D000000000000050A0E01"},
        {11, 1, 0, 1, {}, "040400000000000000000001"},
        {12, 1, 0, 4, {}, "070400000000000000000401"},
        {13, 1, 0, 7, {}, "150400000000000000000601"},
        {14, 1, 0, 10, {}, "260400000000000000000A01"},
        {15, 1, 0, 14, {}, "270400000000000000000C01"},
        {16, 1, 1, 14, {}, "280400000000000000010C01"},
        {17, 1, 0, 18, {}, "290400000000000000001201"},
        {18, 1, 0, 20, {}, "2A0400000000000000001401"},
        {19, 1, 0, 22, {}, "250400000000000000001601"},
        {20, 0, 13, 20, {.texto1 = "TR", .texto2 = "51"}, "2404353154520000000C1400"},
        {21, 1, 2, 5, {.texto1 = "ABC"}, "0B0441424300000000020501"},
        {22, 1, 11, 0, {.cpu = 1, .donde = 7, .unidad = 2, .txtM = "IA", .txtU = "A"}, "0C05494120200002070B0001"},
        {23, 1, 12, 0, {.apa = 15, .donde = 2, .txtb0 = "ON", .txtb1 = "OFF"}, "0F044F4E004F4646020C0001"},
        {24, 1, 12, 5, {.apa = 31, .donde = 1, .txtb0 = "A", .txtb1 = "B"}, "1F04410000420000010C0501"},
        {25, 1, 15, 30, {.texto1 = "DISP 01.CFG"}, "804449535030310000434647"},
        {26, 0, 15, 7, {}, "0B04800000000000000F0700"},
        {27, 0, 15, 8, {}, "0B04B30000000000000F0800"},
        {28, 0, 15, 9, {}, "0B04B40000000000000F0900"},
        {29, 0, 15, 10, {}, "0B04BF0000000000000F0A00"},
        {30, 0, 15, 11, {}, "0B04C00000000000000F0B00"},
        {31, 0, 15, 12, {}, "0B04C10000000000000F0C00"},
        {32, 0, 15, 13, {}, "0B04C20000000000000F0D00"},
        {33, 0, 15, 14, {}, "0B04C30000000000000F0E00"},
        {34, 0, 15, 15, {}, "0B04C40000000000000F0F00"},
        {35, 0, 15, 16, {}, "0B04C50000000000000F1000"},
        {36, 0, 15, 17, {}, "0B04D90000000000000F1100"},
        {37, 0, 15, 18, {}, "0B04DA0000000000000F1200"},
        {38, 0, 15, 19, {}, "0B04F40000000000000F1300"},
        {39, 0, 15, 20, {}, "0B04FC0000000000000F1400"},
        {40, 0, 15, 21, {}, "0B04FE0000000000000F1500"},
        {41, 0, 15, 22, {}, "0B04FF0000000000000F1600"},
        {42, 1, 13, 0, {.cpu = 1, .donde = 9, .unidad = 3}, "2B05000000000003090D0001"},
        {43, 1, 4, 31, {.cpu = 1, .donde = 7, .txtM = "0100FFFF42"}, "2D050100FFFF420007041F01"},
        {44, 1, 3, 12, {}, "2E0420DC0020DB0018030C01"},
        {45, 1, 14, 0, {.apa = 50, .donde = 4, .txtb0 = "0", .txtb1 = "1"}, "3204300000310000040E0001"},
        {46, 1, 14, 10, {.cpu = 2, .donde = 1, .txtM = "0000000030"}, "2D06000000003000010E0A01"},
        {47, 0, 2, 10, {.operD = 3, .texto1 = "ABRIR", .pman = true}, "380C00000000030000020A00"},
        {48, 0, 15, 23, {}, "0B04B20000000000000F1700"},
        {49, 0, 15, 24, {}, "0B04DD0000000000000F1800"},
    };
    // 50 entries, placed without overlap, so the full-display tests expect 51 rows once the
    // manoeuvre's extra row is counted.
    return casos;
}

// Adds the editor actions a user makes to EditorFixture, which supplies editor, carga, pulsa,
// filas, exec and the captured ui messages.
class ObjetosGraficoTest : public editor_test::EditorFixture {
protected:
    // Closes the editor and opens it again on the stored rows.
    void recarga() {
        // Unload first, then a fresh editor, so nothing drawn earlier survives and the next carga
        // builds every cell from the stored rows alone.
        editor.Descarga();
        editor = EditorGrafico();
        carga();
    }
    // DobleClickCelda works on the current cell, so the page must be chosen and the cell set
    // before it is called.
    void dobleClick(int pagina, int fila, int columna) {
        editor.pantallas().PaginaActual(pagina);
        editor.pantallas().PonActual(fila, columna);
        editor.DobleClickCelda();
    }
    void suprime(int pagina, int fila, int columna) {
        editor.pantallas().PaginaActual(pagina);
        editor.pantallas().PonActual(fila, columna);
        // Key 46 goes through the same handler as a typed key; the tests below expect the object
        // under the current cell and its rows to be gone after it.
        editor.TeclaCelda(46);
    }
    // One column of the working file's display table as text, one entry per stored row; the tests
    // index it in the order the rows were written.
    std::vector<std::string> campo(const char* nombre) { return column(gFicheroTrabajo, "Grafico COMU", nombre); }
    // What a row of a page shows from a column, one character per cell.
    std::string muestra(int pagina, int fila, int columna, int ancho) {
        // Builds the text by concatenating each cell's text for ancho cells, so a blank but taken
        // cell shows as a space.
        std::string texto;
        for (int c = columna; c < columna + ancho; ++c) texto += editor.pantallas().Celda(pagina, fila, c).texto;
        return texto;
    }
    // Writes rows straight into the working file, past the editor's checks, to set up stored
    // states the editor would not produce itself.
    void inserta(const std::string& columnas, const std::vector<db::Value>& valores) {
        std::string marcas;
        // One placeholder per value, comma separated: three values give "?, ?, ?".
        for (std::size_t i = 0; i < valores.size(); ++i) marcas += i ? ", ?" : "?";
        exec(gFicheroTrabajo, "INSERT INTO [Grafico COMU] (" + columnas + ") VALUES (" + marcas + ")", valores);
    }

    // Fake dialogs: respuesta is what they answer, and vistos records what each opened dialog was
    // shown, in order.
    testing_support::DialogosFalsos dialogos;
};

class ImagenTipoTest : public ObjetosGraficoTest, public ::testing::WithParamInterface<CasoObjeto> {};

// One kind per instance: placed, checked as stored, reloaded and found at its cell, then deleted.
TEST_P(ImagenTipoTest, StoredAsTheRelayReadsItDrawnAgainAndDeleted) {
    const CasoObjeto& c = GetParam();
    carga();
    dialogos.respuesta = c.respuesta;
    pulsa(c.pagina, c.fila, c.columna, c.tipo);
    // Asserted so the [0] reads below have a row; on failure it prints the refusal messages.
    ASSERT_FALSE(filas().empty()) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(campo("Codificacion")[0], c.imagen);
    EXPECT_EQ(campo("apaN2")[0], std::to_string(c.tipo));
    // Expected false after a normal placement, unlike the load of impossible rows near the end.
    EXPECT_FALSE(gGuardado);
    EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(editor.pantallas().Actual().fila, c.fila);
    EXPECT_EQ(editor.pantallas().Actual().columna, c.columna);

    // Reload from the stored rows, which must raise no message for any kind.
    recarga();
    EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());
    // Kind 25 is the file name: it takes no cell, so it cannot be deleted by clicking and the case
    // ends here.
    if (c.tipo == 25) {
        // The file name marks no cell: the editor's box shows it.
        EXPECT_EQ(editor.TextoFichero(), "DISP01.CFG");
        EXPECT_EQ(editor.pantallas().Mapa(c.pagina, c.fila, c.columna), kCeldaLibre);
        return;
    }
    // Mapa gives the identifier of the object on a cell; the first object on an empty display gets
    // identifier 1.
    const std::int16_t id = editor.pantallas().Mapa(c.pagina, c.fila, c.columna);
    EXPECT_EQ(id, 1);

    // Deleting at the clicked cell must remove the only row and release identifier 1.
    suprime(c.pagina, c.fila, c.columna);
    EXPECT_TRUE(filas().empty());
    EXPECT_FALSE(editor.pantallas().IdentificadorEnUso(1));
}

// Suites are named Tipo0 to Tipo49 from each case's kind.
INSTANTIATE_TEST_SUITE_P(Tipos, ImagenTipoTest, ::testing::ValuesIn(Casos()),
                         [](const auto& info) { return "Tipo" + std::to_string(info.param.tipo); });

TEST_F(ObjetosGraficoTest, NoKindIsLeftWithoutItsProcedures) {
    carga();
    // All placed on one display; the positions are chosen not to collide, so no placement may be
    // refused.
    for (const CasoObjeto& c : Casos()) {
        dialogos.respuesta = c.respuesta;
        pulsa(c.pagina, c.fila, c.columna, c.tipo);
    }
    // Every kind placed once, the manoeuvre as two rows; no refusal.
    EXPECT_EQ(filas().size(), Casos().size() + 1);
    EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());
    // The loaded display must also draw back every kind without complaint.
    recarga();
    EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());
}

TEST_F(ObjetosGraficoTest, BreakerShapesAndModification) {
    carga();
    // Case 1 is the breaker placed at page 1, row 8, column 26.
    dialogos.respuesta = Casos()[1].respuesta;
    pulsa(1, 8, 26, 1);
    // Three breakers four columns apart; the columns between them belong to the object.
    EXPECT_EQ(editor.pantallas().Celda(1, 8, 21).glifo, 20);
    EXPECT_EQ(editor.pantallas().Celda(1, 9, 31).glifo, 32);
    EXPECT_EQ(editor.pantallas().Celda(1, 8, 24).glifo, kSinGlifo);
    // A cell between the drawn breakers, on the second row, still maps to the object.
    EXPECT_EQ(editor.pantallas().Mapa(1, 9, 28), 1);

    dialogos.respuesta = {.apa = 25, .cpu = 1, .operC = 7, .operD = 8, .donde = 9, .permiso = 0};
    // Double-clicked at column 24, away from the anchor, yet the breaker is found through its
    // taken cells.
    dobleClick(1, 9, 24);
    // One dialog from the placement and one from the modification.
    ASSERT_EQ(dialogos.vistos.size(), 2u);
    // The dialog starts from the stored CPU and permission.
    EXPECT_EQ(dialogos.vistos[1].operacion, 2);
    EXPECT_EQ(dialogos.vistos[1].cpu, 1);
    EXPECT_EQ(dialogos.vistos[1].permiso, 8);
    // Still one row: the modification rewrites the image in place rather than adding a row.
    EXPECT_EQ(campo("Codificacion"), std::vector<std::string>{"190500000700080009081501"});
}

TEST_F(ObjetosGraficoTest, ManoeuvresNotPermittedClearsTheBitOfAFixedObjectToo) {
    // The model's fixed breaker permits manoeuvres in its own cpu byte.
    exec(gDirModelos + gBaseDatosModelo,
         "INSERT INTO [QZ_tarvo ObjetosFijos COMU] (apa, cpu, oper_b, oper_c, oper_d, donde, unidad_m, x, y, pag) "
         "VALUES (1, 9, 5, 6, 7, 8, 0, 0, 0, 0)");
    // Loaded after the model row is written, so the editor sees the fixed breaker.
    carga();
    // Only the permission is answered; the other fields are taken from the fixed object.
    dialogos.respuesta = {.permiso = 0};
    pulsa(1, 5, 13, 0);
    // Only the permission dialog is shown, never the device dialogs.
    ASSERT_EQ(dialogos.vistos.size(), 1u);
    EXPECT_EQ(dialogos.vistos[0].dialogo, DialogoObjeto::MetePermiso);
    EXPECT_EQ(campo("cpu"), std::vector<std::string>{"5"});
    EXPECT_EQ(campo("Codificacion"), std::vector<std::string>{"010500000600070008050C01"});

    // Kept as proposed, manoeuvres are permitted.
    dialogos.respuesta = {.permiso = 8};
    // Permission 8 gives cpu 13 where permission 0 gave 5: 5 with the 8 bit set is 13.
    pulsa(1, 8, 13, 0);
    EXPECT_EQ(campo("cpu")[1], "13");

    // A breaker of a model with a fixed breaker is never modified.
    dobleClick(1, 5, 13);
    ASSERT_EQ(ui.messages.size(), 1u) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(2155, Mayusculas(text(1923))));
    EXPECT_EQ(dialogos.vistos.size(), 2u);
}

TEST_F(ObjetosGraficoTest, FixedMarkersNeedTheModelsFixedObject) {
    // With the model's fixed object of apa 9 gone, kind 8 has nothing to take its values from.
    exec(gDirModelos + gBaseDatosModelo, "DELETE FROM [QZ_tarvo ObjetosFijos COMU] WHERE apa = 9");
    carga();
    // Refused silently: no row and no dialog.
    pulsa(1, 8, 10, 8);
    EXPECT_TRUE(filas().empty());
    EXPECT_TRUE(dialogos.vistos.empty());
    // Kind 9 is still placed near the right edge of row 8.
    pulsa(1, 8, 36, 9);
    // Stored y is 40 though the click was at column 36; the drawing is checked separately below.
    EXPECT_EQ(campo("y"), std::vector<std::string>{"40"});
    EXPECT_EQ(muestra(1, 8, 37, 3), " CR");
    EXPECT_EQ(editor.pantallas().Celda(1, 8, 36).glifo, 18);
    recarga();
    // After a reload the glyph is again at column 36 and the marker text still takes the cells up
    // to 39.
    EXPECT_EQ(editor.pantallas().Celda(1, 8, 36).glifo, 18);
    EXPECT_EQ(editor.pantallas().Mapa(1, 8, 39), 1);
}

// One marker kind with its text in relay language 0 and in the other language; both texts have the
// same length in each case.
struct CasoRotulo {
    int tipo;
    const char* primero;
    const char* otro;
};

class RotuloMarcadorTest : public ObjetosGraficoTest, public ::testing::WithParamInterface<CasoRotulo> {};

TEST_P(RotuloMarcadorTest, TheMarkerTextFollowsTheRelayDisplayLanguage) {
    const CasoRotulo& c = GetParam();
    carga();
    // The demo model starts in language 0.
    EXPECT_EQ(gIdiomaRele, 0);
    // The answer carries the kind's own apa, taken from its kind table entry.
    dialogos.respuesta = Aparato(Tipo(c.tipo)->apa);
    pulsa(1, 6, 10, c.tipo);
    // The text starts one column right of the click; for " REARME", 7 cells 11 to 17 show it, 17
    // maps to the object and 18 is free.
    const int largo = static_cast<int>(std::string(c.primero).size());
    EXPECT_EQ(muestra(1, 6, 11, largo), c.primero);
    EXPECT_EQ(editor.pantallas().Mapa(1, 6, 10 + largo), 1);
    EXPECT_EQ(editor.pantallas().Mapa(1, 6, 11 + largo), kCeldaLibre);
    const auto antes = filas();

    // The same row under a model whose relay display speaks another language.
    exec(gDirModelos + gBaseDatosModelo, "UPDATE [QZ_tarvo IdiomaRele] SET Idioma = 'Español'");
    recarga();
    EXPECT_NE(gIdiomaRele, 0);
    EXPECT_EQ(muestra(1, 6, 11, largo), c.otro);
    // The language affects the drawing only; the stored rows are identical.
    EXPECT_EQ(filas(), antes);
}

// Kinds 4 and 5 show the same text in both languages; " RESET " is padded to the width of "
// REARME".
INSTANTIATE_TEST_SUITE_P(Marcadores, RotuloMarcadorTest,
                         ::testing::Values(CasoRotulo{3, " REARME", " RESET "}, CasoRotulo{4, " 79Ext", " 79Ext"},
                                           CasoRotulo{5, " 84", " 84"}, CasoRotulo{6, " RemInt", " IntRem"},
                                           CasoRotulo{7, " SINCRO", " SYNCH."}),
                         [](const auto& info) { return "Tipo" + std::to_string(info.param.tipo); });

TEST_F(ObjetosGraficoTest, TheManoeuvreIsTwoRowsFoundByItsIdentifier) {
    carga();
    // Case 47 answers text ABRIR, operation 3 and pman true.
    dialogos.respuesta = Casos()[47].respuesta;
    pulsa(0, 2, 10, 47);
    ASSERT_EQ(filas().size(), 2u);
    // The manoeuvre row of kind 47 and its text row of kind 21, written in that order.
    EXPECT_EQ(campo("apaN2"), (std::vector<std::string>{"47", "21"}));
    EXPECT_EQ(campo("apa"), (std::vector<std::string>{"56", "11"}));
    EXPECT_EQ(campo("cpu"), (std::vector<std::string>{"12", "4"}));
    EXPECT_EQ(campo("Codificacion")[1], "0B0441425249520000020A00");
    // Six cells, the sixth blank but taken.
    EXPECT_EQ(muestra(0, 2, 10, 5), "ABRIR");
    EXPECT_EQ(editor.pantallas().Mapa(0, 2, 15), 1);

    // A free text placed later, then the table reordered: the text row of
    // the manoeuvre no longer follows it.
    dialogos.respuesta = {.texto1 = "XY"};
    pulsa(0, 3, 10, 21);
    // Rewrites the table sorted by kind, then identifier descending: free text 2, the manoeuvre's
    // text 1, then manoeuvre 1, so pairing must go by identifier rather than row order.
    exec(gFicheroTrabajo, "CREATE TABLE t AS SELECT * FROM [Grafico COMU] ORDER BY apaN2, Identificador DESC");
    exec(gFicheroTrabajo, "DELETE FROM [Grafico COMU]");
    exec(gFicheroTrabajo, "INSERT INTO [Grafico COMU] SELECT * FROM t");
    exec(gFicheroTrabajo, "DROP TABLE t");
    recarga();
    // The reordered rows load without a message and each text is drawn at its own place.
    EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(muestra(0, 2, 10, 5), "ABRIR");
    EXPECT_EQ(muestra(0, 3, 10, 2), "XY");

    // Modified from the other list with a shorter text: nothing of the old one stays.
    dialogos.respuesta = {.operD = 4, .texto1 = "AB", .pman = false};
    // Column 14 lies inside the manoeuvre's six cells, away from its anchor at 10.
    dobleClick(0, 2, 14);
    // The dialog starts from the stored text and operation, not from the new answer.
    EXPECT_EQ(dialogos.vistos.back().txt, "ABRIR");
    EXPECT_EQ(dialogos.vistos.back().operD, 3);
    // All six cells are rewritten, so no letter of the longer old text remains.
    EXPECT_EQ(muestra(0, 2, 10, 6), "AB    ");
    EXPECT_EQ(editor.pantallas().Actual().columna, 14);
    recarga();
    EXPECT_EQ(muestra(0, 2, 10, 2), "AB");
    const auto codificacion = campo("Codificacion");
    const auto tipos = campo("apaN2");
    // Row order is not fixed after the reorder, so each row is found by its kind or its image.
    for (std::size_t i = 0; i < tipos.size(); ++i) {
        if (tipos[i] == "47") {
            EXPECT_EQ(codificacion[i], "380D00000000040000020A00");
        } else if (codificacion[i].substr(4, 4) == "4142") {
            EXPECT_EQ(codificacion[i], "0B0441420000000000020A00");
        }
    }

    // Deleting it takes both of its rows and no other.
    suprime(0, 2, 11);
    EXPECT_EQ(campo("Identificador"), std::vector<std::string>{"2"});
    EXPECT_EQ(muestra(0, 3, 10, 2), "XY");
}

// A stored manoeuvre whose text alone is edited: the user leaves the list
// choice as the dialog shows it, so the list must come from the manoeuvre's
// own row, whether its text row stands after it or before it.
struct CasoManiobra {
    // Suite name, used as the test name.
    const char* nombre;
    // Whether the text row is written before the manoeuvre row.
    bool textoPrimero;
    // Values 13 and 12 are the only two the suite uses.
    int cpu;  // the manoeuvre row's flags: 13 an order, 12 from the model's list
};

class ManiobraTextoTest : public ObjetosGraficoTest, public ::testing::WithParamInterface<CasoManiobra> {};

TEST_P(ManiobraTextoTest, EditingOnlyTheTextKeepsTheManoeuvresList) {
    const CasoManiobra& c = GetParam();
    // The second byte of the image is the cpu in hex: 13 gives 0D, 12 gives 0C.
    const std::string imagen = std::string("38") + (c.cpu == 13 ? "0D" : "0C") + "00000000030000020A00";
    // Both rows share identifier 1 and sit at page 0, row 2, column 10.
    const auto maniobra = [&] {
        inserta("Identificador, apaN2, apa, cpu, oper_d, x, y, pag, Codificacion",
                {1, 47, 56, c.cpu, 3, 2, 10, 0, imagen});
    };
    const auto texto = [&] {
        inserta("Identificador, apaN2, apa, cpu, txt, x, y, pag, Codificacion",
                {1, 21, 11, 4, "ABRIR", 2, 10, 0, "0B0441425249520000020A00"});
    };
    // Writes the text row before or after the manoeuvre row as the case asks.
    if (c.textoPrimero) texto();
    maniobra();
    if (!c.textoPrimero) texto();
    carga();
    ASSERT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());

    bool listaVista = false;
    // Replaces the fake answers: only the manoeuvre dialog may open, the list flag it sees is
    // recorded, and only the text is changed before accepting.
    InstalaDialogosObjeto([&](DialogoObjeto d) {
        ASSERT_EQ(d, DialogoObjeto::MeteManiobra);
        listaVista = gManiobraPMan;
        ObjTxt = "CERRAR";
        ObjAceptado = true;
    });
    // Column 12 is inside the manoeuvre's cells.
    dobleClick(0, 2, 12);
    // The dialog must have been shown the list choice from the manoeuvre row, true only for cpu
    // 12.
    EXPECT_EQ(listaVista, c.cpu == 12);
    const auto tipos = campo("apaN2");
    const auto cpus = campo("cpu");
    const auto imagenes = campo("Codificacion");
    ASSERT_EQ(tipos.size(), 2u);
    for (std::size_t i = 0; i < tipos.size(); ++i) {
        if (tipos[i] == "47") {
            // The manoeuvre row keeps its cpu and image; only the text row is rewritten.
            EXPECT_EQ(cpus[i], std::to_string(c.cpu));
            EXPECT_EQ(imagenes[i], imagen);
        } else {
            EXPECT_EQ(imagenes[i], "0B0443455252415200020A00");
        }
    }
}

// All four combinations of list source and row order.
INSTANTIATE_TEST_SUITE_P(Orden, ManiobraTextoTest,
                         ::testing::Values(CasoManiobra{"OrderTextAfter", false, 13},
                                           CasoManiobra{"OrderTextBefore", true, 13},
                                           CasoManiobra{"ModelListTextAfter", false, 12},
                                           CasoManiobra{"ModelListTextBefore", true, 12}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ObjetosGraficoTest, AManoeuvreRowWithoutItsTextIsDrawnNamedAndDeletesOnlyItself) {
    // Manoeuvre 5 at row 6, column 10, and a text row 6 at column 20, which is not placed as its
    // partner.
    inserta("Identificador, apaN2, apa, cpu, oper_d, x, y, pag, Codificacion",
            {5, 47, 56, 13, 2, 6, 10, 1, "380D00000000020000060A01"});
    inserta("Identificador, apaN2, apa, cpu, txt, x, y, pag, Codificacion",
            {6, 21, 11, 4, "HI", 6, 20, 1, "0B0448490000000000061401"});
    carga();
    // One message, naming the first stored row, the manoeuvre.
    ASSERT_EQ(ui.messages.size(), 1u) << ::testing::PrintToString(messageTexts());
    EXPECT_NE(ui.messages[0].text.find(gDiccionario.Texto(3571, 1)), std::string::npos);
    // The manoeuvre is still drawn over its six cells, 10 to 15.
    EXPECT_EQ(editor.pantallas().Mapa(1, 6, 15), 5);
    EXPECT_EQ(muestra(1, 6, 20, 2), "HI");
    // Deleting the manoeuvre leaves the unrelated text row 6.
    suprime(1, 6, 10);
    EXPECT_EQ(campo("Identificador"), std::vector<std::string>{"6"});
}

TEST_F(ObjetosGraficoTest, TypedAndPastedTextsAreCutToTheirCells) {
    carga();
    dialogos.respuesta = {.texto1 = "ABCDEFGHIJ"};
    // Ten letters typed for a free text; seven are stored and drawn, cells 20 to 26, so cell 27
    // stays free.
    pulsa(1, 5, 20, 21);
    EXPECT_EQ(campo("txt"), std::vector<std::string>{"ABCDEFG"});
    EXPECT_EQ(editor.pantallas().Mapa(1, 5, 27), kCeldaLibre);

    // A character the display lacks is what the relay will show: "?".
    dialogos.respuesta = {.apa = 13, .donde = 1, .txtb0 = "€ON", .txtb1 = "OFFLINE"};
    pulsa(1, 7, 20, 23);
    EXPECT_EQ(campo("txtb0")[1], "?ON");
    EXPECT_EQ(campo("txtb1")[1], "OFF");
    EXPECT_EQ(muestra(1, 7, 20, 3), "?ON");
    EXPECT_EQ(campo("Codificacion")[1], "0D043F4F4E4F464601071401");

    // A function marker: the first text is cut to four characters into txtb1 and the second to two
    // into txtb0.
    dialogos.respuesta = {.texto1 = "LONGLABEL", .texto2 = "123"};
    pulsa(1, 10, 10, 20);
    EXPECT_EQ(campo("txtb1")[2], "LONG");
    EXPECT_EQ(campo("txtb0")[2], "12");
    // Drawn one row lower from column 14, cells 14 to 17, with 18 left free.
    EXPECT_EQ(muestra(1, 11, 14, 4), "LONG");
    EXPECT_EQ(editor.pantallas().Mapa(1, 11, 18), kCeldaLibre);

    // A measurement: its name is cut to four characters.
    dialogos.respuesta = {.cpu = 1, .donde = 2, .txtM = "HEADER", .txtU = "V"};
    pulsa(1, 13, 0, 22);
    EXPECT_EQ(campo("txt_m")[3], "HEAD");
    // Thirteen cells: the name, a blank, a run of 9s and the unit letter.
    EXPECT_EQ(muestra(1, 13, 0, 13), "HEAD 9999999V");
}

TEST_F(ObjetosGraficoTest, AFunctionMarkerNeedsAColumnRightOfItsCircle) {
    carga();
    dialogos.respuesta = {.texto1 = "", .texto2 = "1"};
    // Column 36 leaves too little room right of the circle: no row, no dialog, identifier 1 not
    // used, message 3574.
    pulsa(1, 8, 36, 20);
    EXPECT_TRUE(filas().empty());
    EXPECT_TRUE(dialogos.vistos.empty());
    EXPECT_FALSE(editor.pantallas().IdentificadorEnUso(1));
    ASSERT_EQ(ui.messages.size(), 1u) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(ui.messages[0].text, text(3574));
    // In row 0 nothing happens; at column 35 it fits.
    pulsa(1, 0, 10, 20);
    EXPECT_EQ(ui.beeps, 0);
    // At column 35 it fits; its glyphs span rows 7 to 9 and columns 35 to 38.
    pulsa(1, 8, 35, 20);
    EXPECT_EQ(campo("Codificacion"), std::vector<std::string>{"240431000000000000072301"});
    EXPECT_EQ(editor.pantallas().Celda(1, 7, 35).glifo, 45);
    EXPECT_EQ(editor.pantallas().Celda(1, 9, 38).glifo, 68);
}

TEST_F(ObjetosGraficoTest, TheFileNameIsReplacedAndClearedAsOneRow) {
    // A name row left by an earlier version under another identifier.
    inserta("Identificador, apaN2, apa, cpu, txt, donde, x, y, pag, Codificacion",
            {1999, 25, 128, 65, "", 0, 0, 0, 0, "804100000000000000000000"});
    carga();
    // The loaded name shows in the editor's box.
    EXPECT_EQ(editor.TextoFichero(), "A");
    dialogos.respuesta = {.texto1 = "MY FILE.TXT"};
    // The new name replaces the old row: one row only, identifier 2000, one past 1999.
    pulsa(1, 5, 5, 25);
    EXPECT_EQ(campo("Codificacion"), std::vector<std::string>{"804D5946494C450000545854"});
    EXPECT_EQ(campo("Identificador"), std::vector<std::string>{"2000"});
    // The space is dropped from the shown name, and no cell is marked.
    EXPECT_EQ(editor.TextoFichero(), "MYFILE.TXT");
    EXPECT_EQ(editor.pantallas().Mapa(1, 5, 5), kCeldaLibre);

    // Each bad name is refused with message 3572 naming the text as typed, and the stored row and
    // shown name are kept.
    for (const char* malo : {".CFG", "LONGNAME9.TXT", "A.B.C", "AB.CDEF"}) {
        ui.messages.clear();
        dialogos.respuesta = {.texto1 = malo};
        pulsa(1, 5, 5, 25);
        ASSERT_EQ(ui.messages.size(), 1u) << malo << ::testing::PrintToString(messageTexts());
        EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3572, malo));
        EXPECT_EQ(campo("Identificador"), std::vector<std::string>{"2000"});
    }
    EXPECT_EQ(editor.TextoFichero(), "MYFILE.TXT");

    // A blank answer deletes the name row and empties the box.
    dialogos.respuesta = {.texto1 = "   "};
    pulsa(1, 5, 5, 25);
    EXPECT_TRUE(filas().empty());
    EXPECT_EQ(editor.TextoFichero(), "");
}

// Names of up to eight characters and an optional dot with up to three more; a trailing dot is
// accepted.
TEST(NombreFicheroTest, EightThreeNamesOnly) {
    for (const char* bueno : {"A", "DISP01.CFG", "ABCDEFGH.IJK", "NAME.", "X.Y"})
        EXPECT_TRUE(NombreFicheroValido(bueno)) << bueno;
    // Empty, leading dot, nine characters, four-character extension, two dots and a space are
    // refused.
    for (const char* malo : {"", ".A", "ABCDEFGHI", "A.BCDE", "A..B", "A.B.C", "AB CD"})
        EXPECT_FALSE(NombreFicheroValido(malo)) << malo;
}

TEST_F(ObjetosGraficoTest, ACounterChangesWidthOnlyWhereItsCellsAreFree) {
    carga();
    dialogos.respuesta = {.cpu = 1, .donde = 9, .unidad = 3};
    // A counter with unit 3 reaches at least column 14.
    pulsa(1, 6, 0, 42);
    EXPECT_EQ(editor.pantallas().Mapa(1, 6, 14), 1);

    // Narrower: the tail is freed.
    dialogos.respuesta.unidad = 0;
    dobleClick(1, 6, 12);
    EXPECT_EQ(dialogos.vistos.back().cpu, 1);  // found by its CPU and its place
    // With unit 0 the counter takes ten cells, 0 to 9, and the freed tail becomes free cells.
    EXPECT_EQ(editor.pantallas().Mapa(1, 6, 9), 1);
    EXPECT_EQ(editor.pantallas().Mapa(1, 6, 10), kCeldaLibre);
    EXPECT_EQ(muestra(1, 6, 0, 10), "999999 MWh");
    EXPECT_EQ(campo("txt_u"), std::vector<std::string>{"MWh"});
    // The current cell stays at column 12 even though that cell is now free.
    EXPECT_EQ(editor.pantallas().Actual().columna, 12);

    // Wider into another object: nothing changes, no message.
    dialogos.respuesta = {.texto1 = "Z"};
    // A free text at column 12 now sits where the wider counter would go.
    pulsa(1, 6, 12, 21);
    const auto antes = filas();
    dialogos.respuesta = {.cpu = 1, .donde = 9, .unidad = 3};
    dobleClick(1, 6, 0);
    // Widening back into it is dropped: rows unchanged, drawing unchanged, and no message.
    EXPECT_EQ(filas(), antes);
    EXPECT_EQ(muestra(1, 6, 0, 10), "999999 MWh");
    EXPECT_TRUE(ui.messages.empty());

    // An object that ends at the last column is never widened past it.
    dialogos.respuesta = {.apa = 14, .donde = 1, .txtb0 = "A", .txtb1 = "B"};
    // A state text at column 39 with one-character texts.
    pulsa(1, 9, 39, 23);
    dialogos.respuesta = {.apa = 14, .donde = 1, .txtb0 = "ABC", .txtb1 = "B"};
    dobleClick(1, 9, 39);
    // The wider text is refused, so txtb0 keeps its old value.
    EXPECT_EQ(campo("txtb0").back(), "A");
    // A measurement is handed its CPU without the flag bits.
    dialogos.respuesta = {.cpu = 2, .donde = 3, .txtM = "V", .txtU = ""};
    pulsa(1, 12, 0, 22);
    // Double-clicked inside the measurement, away from its anchor.
    dobleClick(1, 12, 5);
    EXPECT_EQ(dialogos.vistos.back().cpu, 2);
    EXPECT_EQ(dialogos.vistos.back().donde, 3);
}

TEST_F(ObjetosGraficoTest, AStateTextChangesWidthFromItsAnchor) {
    carga();
    dialogos.respuesta = {.apa = 14, .donde = 1, .txtb0 = "ABC", .txtb1 = "D"};
    // A three-character state text anchored at column 10.
    pulsa(1, 9, 10, 23);
    dialogos.respuesta = {.apa = 16, .donde = 2, .txtb0 = "X", .txtb1 = "Y"};
    // Clicked at column 12, its last cell, and given one-character texts.
    dobleClick(1, 9, 12);
    EXPECT_EQ(muestra(1, 9, 10, 1), "X");
    // The text stays at the anchor and the two freed cells are released.
    EXPECT_EQ(editor.pantallas().Mapa(1, 9, 11), kCeldaLibre);
    EXPECT_EQ(campo("Codificacion"), std::vector<std::string>{"100458000059000002090A01"});
    // The current cell stays at 12 although it is now free.
    EXPECT_EQ(editor.pantallas().Actual().columna, 12);
}

TEST_F(ObjetosGraficoTest, AnAnalogueValueNeedsTenHexDigits) {
    carga();
    dialogos.respuesta = {.cpu = 1, .donde = 7, .txtM = "12345"};
    // Five hex digits for an analogue value are refused with message 3573 naming them, and
    // identifier 1 stays unused.
    pulsa(1, 5, 10, 43);
    EXPECT_TRUE(filas().empty());
    EXPECT_FALSE(editor.pantallas().IdentificadorEnUso(1));
    ASSERT_EQ(ui.messages.size(), 1u) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3573, "12345"));

    // Lower-case hex is accepted; the stored image holds it in upper case.
    dialogos.respuesta.txtM = "e803000040";
    pulsa(1, 5, 10, 43);
    EXPECT_EQ(campo("Codificacion"), std::vector<std::string>{"2D05E8030000400007050A01"});
    // Modified: same nine cells, the kind kept.
    dialogos.respuesta = {.cpu = 2, .donde = 8, .txtM = "0000000010"};
    // Column 18 is the last of its nine cells, 10 to 18.
    dobleClick(1, 5, 18);
    // The dialog is shown the stored CPU, 1, not the new answer.
    EXPECT_EQ(dialogos.vistos.back().cpu, 1);
    EXPECT_EQ(campo("Codificacion"), std::vector<std::string>{"2D0600000000100008050A01"});
    EXPECT_EQ(campo("apaN2"), std::vector<std::string>{"43"});
    // Redrawn over the same nine cells, all 9s.
    EXPECT_EQ(muestra(1, 5, 10, 9), "999999999");
}

TEST_F(ObjetosGraficoTest, StoredRowsWithImpossibleValuesAreDrawnAsFarAsTheyGoAndNamed) {
    // A counter row whose unit value the editor does not accept.
    inserta("Identificador, apaN2, apa, cpu, unidad_m, x, y, pag, Codificacion",
            {1, 42, 43, 5, 7, 5, 0, 1, "2B0500000000000709050001"});
    // An analogue row whose value is too short.
    inserta("Identificador, apaN2, apa, cpu, txt_m, x, y, pag, Codificacion",
            {2, 43, 45, 5, "12", 6, 0, 1, "2D0512000000000000060001"});
    // A nine-letter text at column 35, where only five cells remain.
    inserta("Identificador, apaN2, apa, cpu, txt, x, y, pag, Codificacion",
            {3, 21, 11, 4, "ABCDEFGHI", 7, 35, 1, "0B0441424344454647072301"});
    const auto antes = filas();
    carga();
    // One message for the whole load, naming each bad row by its place.
    ASSERT_EQ(ui.messages.size(), 1u) << ::testing::PrintToString(messageTexts());
    const std::string& m = ui.messages[0].text;
    for (int fila : {1, 2, 3}) EXPECT_NE(m.find(gDiccionario.Texto(3571, fila)), std::string::npos) << fila;
    // The counter is not drawn at all, while the other two are drawn as far as they go.
    EXPECT_EQ(editor.pantallas().Mapa(1, 5, 0), kCeldaLibre);
    EXPECT_EQ(muestra(1, 6, 0, 9), "999999999");
    EXPECT_EQ(muestra(1, 7, 35, 5), "ABCDE");
    // Loading leaves the stored rows unchanged.
    EXPECT_EQ(filas(), antes);
    // Expected true here, unlike a normal placement in the first suite.
    EXPECT_TRUE(gGuardado);
}

// The full display, every kind placed, sent to the simulated relay: each
// row's image is what the relay stores, row by row.
class EnvioObjetosTest : public envio_test::EnvioTest {
protected:
    // Installed families and fake dialogs for an editor created inside the test.
    testing_support::FamiliasInstaladas familias;
    testing_support::DialogosFalsos dialogos;
};

TEST_F(EnvioObjetosTest, EveryKindReachesTheRelayAsItsImage) {
    // Connects to the relay simulator with the full demo model.
    connect(envio_test::kDemoFull);
    {
        // Scoped so the editor is unloaded before the working file is read.
        EditorGrafico editor;
        ASSERT_TRUE(editor.Carga());
        for (const CasoObjeto& c : Casos()) {
            dialogos.respuesta = c.respuesta;
            editor.pantallas().PaginaActual(c.pagina);
            editor.pantallas().PonActual(c.fila, c.columna);
            editor.PulsaCelda(c.tipo);
        }
        // Unloaded so the rows are complete before the file is read.
        editor.Descarga();
    }
    ASSERT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());
    std::vector<std::string> imagenes;
    {
        // Read-only snapshot in stored row order, which is the order the rows are sent and
        // checked.
        auto bd = db::Database::open(gFicheroTrabajo, db::OpenMode::ReadOnly);
        auto rs = bd->openRecordset("Grafico COMU", db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) imagenes.push_back(rs->field("Codificacion").toText());
    }
    // 50 kinds plus the manoeuvre's second row.
    ASSERT_EQ(imagenes.size(), Casos().size() + 1);
    // The manoeuvre row's image is in the file.
    EXPECT_NE(std::find(imagenes.begin(), imagenes.end(), "380C00000000030000020A00"), imagenes.end());

    // A successful send shows one message made of texts 583 and 584 on two lines.
    EnviaPantallaGrafico("Display");
    ASSERT_EQ(ui.messages.size(), 1u) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(ui.messages[0].text, text(583) + "\r\n" + text(584));
    // Four objects of three words per block, each word low byte first.
    for (std::size_t i = 0; i < imagenes.size(); ++i) {
        // Four rows per block from block 1: row 5 is in block 2, slot 1, words 3 to 5.
        const std::vector<std::int32_t> bloque = relay().block(2, 5, static_cast<std::uint16_t>(i / 4 + 1));
        ASSERT_EQ(bloque.size(), 12u);
        std::string hex;
        for (std::size_t w = 0; w < 3; ++w) {
            const auto palabra = static_cast<std::uint32_t>(bloque[(i % 4) * 3 + w]);
            for (int b = 0; b < 4; ++b) {
                char dos[3];
                // Bytes from lowest to highest: a word of 0x04030201 gives "01020304".
                std::snprintf(dos, sizeof dos, "%02X", (palabra >> (8 * b)) & 0xFFu);
                hex += dos;
            }
        }
        EXPECT_EQ(hex, imagenes[i]) << "row " << i + 1;
    }
}

}  // namespace
