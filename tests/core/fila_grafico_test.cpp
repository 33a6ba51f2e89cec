// One reading of each display row: a damaged row, among sound ones written by
// the editor's record writers, is named alike by the reader, the editor's
// load (which marks it and keeps its cell taken), the report's display
// section and the display's image loader (which refuses to build the image).
#include "link/fila_grafico.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "core/informe_fixture.h"
#include "display/editor_grafico.h"
#include "display/registro_grafico.h"
#include "link/imagen_grupo.h"
#include "report/informe.h"
#include "support/dialogos_objeto_falsos.h"

namespace informe_test {
namespace {

struct CasoDanado {
    const char* nombre;
    const char* cambio;         // SET clause applied to row 2
    const char* campo;          // the field the damage is told against
    std::int16_t texto;         // the dictionary text that says what is wrong
    std::vector<std::string> argumentos;
    const char* identificador;  // as the row is named
    int filaMarca;              // the mark's row on page 2 (column 12)
};

void PrintTo(const CasoDanado& c, std::ostream* os) {
    *os << c.nombre;
}

// Row 2 is a measurement: code 12 (0C), flags 04, "12345", unit 3, point 7,
// row 5, column 12 (0C), page 1.
const char* const kImagenMedida = "0C0431323334350307050C01";

const CasoDanado kCasos[] = {
    {"CodigoFin", "Codificacion = '00' || substr(Codificacion, 3)", "Codificacion", 3469, {}, "2", 5},
    {"CodigoDesconocido", "Codificacion = '2C' || substr(Codificacion, 3)", "Codificacion", 3470, {"44"}, "2", 5},
    {"ImagenCorta", "Codificacion = substr(Codificacion, 1, 22)", "Codificacion", 3467, {"22"}, "2", 5},
    {"ImagenLarga", "Codificacion = Codificacion || '00'", "Codificacion", 3467, {"26"}, "2", 5},
    {"ImagenNoHex", "Codificacion = 'ZZ' || substr(Codificacion, 3)", "Codificacion", 3468,
     {"ZZ0431323334350307050C01"}, "2", 5},
    {"TextoEnNumero", "Identificador = 'ZZ'", "Identificador", 3464, {"Identificador", "ZZ"}, "ZZ", 5},
    {"FueraDeRango", "unidad_m = 100000", "unidad_m", 3466, {"unidad_m", "100000", "0", "255"}, "2", 5},
    {"SinObjetoPresente", "cpu = 0, Codificacion = '0C00' || substr(Codificacion, 5)", "Codificacion", 3473, {},
     "2", 5},
    {"OtroLugar", "x = 6", "Codificacion", 3472, {"9", "5", "x", "6"}, "2", 6},
};

// Three rows written by the editor's record writers: a capacitor on page 1,
// the measurement of row 2 and a text on page 2.
class FilaGraficoTodasTest : public InformeTest {
protected:
    void SetUp() override {
        InformeTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(prepara(kDemoFull));
        auto bd = db::Database::open(gFicheroTrabajo);
        auto rs = bd->openRecordset("Grafico COMU", db::RecordsetType::Dynaset);
        GuardaObjetoSimbolo(*rs, 1, 18, 42, 0, "", 0, 3, 10, 0);  // a capacitor
        GuardaObjetoMedida(*rs, 0, 2, 22, 12, 0, "12345", "kV", 3, 7, 5, 12, 1);
        GuardaObjetoTexto(*rs, 0, 3, 21, 11, 0, "AB", 8, 3, 1);
    }
    void TearDown() override {
        editor.Descarga();
        InformeTest::TearDown();
    }
    // "row 2, Identificador ...: what is wrong".
    std::string nombre(const CasoDanado& c) const {
        return gDiccionario.Texto(3463, 2, c.identificador) + " " + gDiccionario.TextoConArgumentos(c.texto, c.argumentos);
    }

    testing_support::FamiliasInstaladas familias;
    EditorGrafico editor;
};

class FilaGraficoTest : public FilaGraficoTodasTest, public ::testing::WithParamInterface<CasoDanado> {};

TEST_P(FilaGraficoTest, TheDamagedRowIsNamedByEveryReaderAndTheOthersStay) {
    const CasoDanado& c = GetParam();
    ASSERT_EQ(column(gFicheroTrabajo, "Grafico COMU", "Codificacion")[1], kImagenMedida);
    exec(gFicheroTrabajo, std::string("UPDATE [Grafico COMU] SET ") + c.cambio + " WHERE Identificador = 2");
    const configdb_test::Rows antes = rows(gFicheroTrabajo, "Grafico COMU");

    // The reader: only row 2 is damaged, and against the field.
    {
        auto bd = db::Database::open(gFicheroTrabajo, db::OpenMode::ReadOnly);
        const std::vector<FilaGrafico> filas = LeeTablaGrafico(*bd);
        ASSERT_EQ(filas.size(), 3u);
        EXPECT_FALSE(filas[0].danada());
        EXPECT_FALSE(filas[2].danada());
        ASSERT_EQ(filas[1].danos.size(), 1u) << NombraFilaGrafico(filas[1]);
        EXPECT_EQ(filas[1].danos[0].campo, c.campo);
        EXPECT_EQ(NombraFilaGrafico(filas[1]), nombre(c));
    }

    // The image loader refuses, naming the table and the row.
    ImagenGrupo imagen;
    EXPECT_FALSE(CargaAjustesDeTablaGrafico(gFicheroTrabajo, imagen));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind(gDiccionario.Texto(3462, "Grafico COMU") + "\r\n" + nombre(c), 0), 0u)
        << ui.messages[0].text;
    ui.messages.clear();

    // The editor draws the sound rows, marks the damaged one where it lies,
    // and names it with its mark in one message.
    ASSERT_TRUE(editor.Carga());
    ASSERT_EQ(ui.messages.size(), 1u) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3460, "Grafico COMU") + "\r\n" + nombre(c) + "; " +
                                       gDiccionario.Texto(3474, 2, c.filaMarca + 1, 13));
    const Pantallas& p = editor.pantallas();
    EXPECT_EQ(p.Mapa(0, 3, 10), 1);
    EXPECT_EQ(p.Celda(0, 3, 10).glifo, 44);
    EXPECT_EQ(p.Celda(1, 8, 3).texto + p.Celda(1, 8, 4).texto, "AB");
    EXPECT_EQ(p.Celda(1, c.filaMarca, 12).texto, "!");
    EXPECT_LT(p.Mapa(1, c.filaMarca, 12), kCeldaReservada);
    // Its cell stays taken: nothing is placed there.
    editor.pantallas().PaginaActual(1);
    editor.pantallas().PonActual(c.filaMarca, 12);
    editor.PulsaCelda(18);
    EXPECT_EQ(rows(gFicheroTrabajo, "Grafico COMU"), antes);
    editor.Descarga();
    ui.messages.clear();

    // The report lists the sound rows and names the damaged one after them.
    Informe informe;
    ASSERT_TRUE(informe.CargaReport()) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(messageTexts(), std::vector<std::string>{gDiccionario.Texto(3461, "Grafico COMU") + "\r\n" + nombre(c)});
    EXPECT_EQ(secciones().at(text(1912)).filas,
              (std::vector<std::string>{text(1947) + "#40 4#40 11#40 0#40 ", text(1400) + "#40 AB#40 9#40 4#40 1#40 ",
                                        nombre(c) + "#40 "}));
    EXPECT_EQ(rows(gFicheroTrabajo, "Grafico COMU"), antes);
}

INSTANTIATE_TEST_SUITE_P(Danos, FilaGraficoTest, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// With every row damaged, the editor and the report still open and name them
// all, and the image loader names them all in its refusal.
TEST_F(FilaGraficoTodasTest, EveryRowDamagedIsNamedByEveryReader) {
    exec(gFicheroTrabajo, "UPDATE [Grafico COMU] SET Codificacion = '00' || substr(Codificacion, 3)");
    std::string filas;
    for (int fila : {1, 2, 3}) filas += "\r\n" + gDiccionario.Texto(3463, fila, std::to_string(fila)) + " " + text(3469);
    ImagenGrupo imagen;
    EXPECT_FALSE(CargaAjustesDeTablaGrafico(gFicheroTrabajo, imagen));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind(gDiccionario.Texto(3462, "Grafico COMU") + filas, 0), 0u);
    ui.messages.clear();

    ASSERT_TRUE(editor.Carga());
    ASSERT_EQ(ui.messages.size(), 1u);
    for (int fila : {1, 2, 3})
        EXPECT_NE(ui.messages[0].text.find(gDiccionario.Texto(3463, fila, std::to_string(fila)) + " " + text(3469) + ";"),
                  std::string::npos)
            << ui.messages[0].text;
    for (const auto& [pagina, fila, columna] : {std::tuple{0, 3, 10}, std::tuple{1, 5, 12}, std::tuple{1, 8, 3}})
        EXPECT_EQ(editor.pantallas().Celda(pagina, fila, columna).texto, "!");
    editor.Descarga();
    ui.messages.clear();

    Informe informe;
    ASSERT_TRUE(informe.CargaReport()) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(messageTexts(), std::vector<std::string>{gDiccionario.Texto(3461, "Grafico COMU") + filas});
    EXPECT_EQ(secciones().at(text(1912)).filas.size(), 3u);
}

// Three hundred damaged rows, each with six things wrong: every reader names
// the first twenty rows, each by its first damage, and counts the rest, so
// that the message box keeps its button on the screen.
struct CasoMuchas {
    const char* nombre;
    std::int16_t cabecera;  // the message's heading text
    void (*lee)(EditorGrafico& editor);
};

void PrintTo(const CasoMuchas& c, std::ostream* os) {
    *os << c.nombre;
}

class MuchasFilasDanadasTest : public FilaGraficoTodasTest,
                               public ::testing::WithParamInterface<CasoMuchas> {};

TEST_P(MuchasFilasDanadasTest, TheFirstTwentyAreNamedAndTheRestCounted) {
    const CasoMuchas& c = GetParam();
    exec(gFicheroTrabajo, "DELETE FROM [Grafico COMU]");
    exec(gFicheroTrabajo,
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
         "INSERT INTO [Grafico COMU] (Identificador, apaN2, apa, cpu, donde, unidad_m, x, y, pag, "
         "Codificacion) "
         "SELECT i, 18, 42, 4, 'ZZ', 'ZZ', 'ZZ', 'ZZ', 'ZZ', '00' FROM n");
    c.lee(editor);
    ASSERT_EQ(ui.messages.size(), 1u) << ::testing::PrintToString(messageTexts());
    const std::string& m = ui.messages[0].text;
    const std::string cabecera = gDiccionario.Texto(c.cabecera, "Grafico COMU") + "\r\n";
    const std::size_t desde = m.find(cabecera);
    ASSERT_NE(desde, std::string::npos) << m;
    std::vector<std::string> lineas;
    for (std::size_t i = desde + cabecera.size(), fin; i <= m.size(); i = fin + 2) {
        fin = std::min(m.find("\r\n", i), m.size());
        lineas.push_back(m.substr(i, fin - i));
    }
    ASSERT_GE(lineas.size(), 21u) << m;
    EXPECT_EQ(lineas[20].rfind(gDiccionario.Texto(3680, 280), 0), 0u) << m;
    for (int fila = 1; fila <= 20; ++fila) {
        const std::string& linea = lineas[static_cast<std::size_t>(fila - 1)];
        EXPECT_EQ(
            linea.rfind(gDiccionario.Texto(3463, fila, std::to_string(fila)) + " " +
                            gDiccionario.Texto(3464, "donde", "ZZ") + "; " + gDiccionario.Texto(3680, 5),
                        0),
            0u)
            << linea;
    }
    EXPECT_EQ(m.find(gDiccionario.Texto(3463, 21, "21")), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Lectores, MuchasFilasDanadasTest,
    ::testing::Values(CasoMuchas{"ImageLoader", 3462,
                                 [](EditorGrafico&) {
                                     ImagenGrupo imagen;
                                     EXPECT_FALSE(CargaAjustesDeTablaGrafico(gFicheroTrabajo, imagen));
                                 }},
                      CasoMuchas{"Editor", 3460, [](EditorGrafico& editor) { EXPECT_TRUE(editor.Carga()); }},
                      CasoMuchas{"Report", 3461,
                                 [](EditorGrafico&) {
                                     Informe informe;
                                     EXPECT_TRUE(informe.CargaReport());
                                 }}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A damaged row's mark is how the user gets rid of it: Delete removes the row
// and frees the cell, and the display can then be built for the relay.
class MarcaFilaDanadaTest : public InformeTest {};

TEST_F(MarcaFilaDanadaTest, DeleteOnTheMarkRemovesTheRow) {
    ASSERT_NO_FATAL_FAILURE(prepara(kDemoFull));
    testing_support::FamiliasInstaladas familias;
    {
        auto bd = db::Database::open(gFicheroTrabajo);
        auto rs = bd->openRecordset("Grafico COMU", db::RecordsetType::Dynaset);
        GuardaObjetoSimbolo(*rs, 1, 18, 42, 0, "", 0, 3, 10, 0);
        GuardaObjetoMedida(*rs, 0, 2, 22, 12, 0, "12345", "kV", 3, 7, 3, 10, 0);  // at the capacitor's cell
    }
    exec(gFicheroTrabajo, "UPDATE [Grafico COMU] SET x = 'ZZ' WHERE Identificador = 2");
    EditorGrafico editor;
    ASSERT_TRUE(editor.Carga());
    // Neither its place nor its own cell can take the mark: the first free
    // cell of the display does, and the message says where.
    const std::string nombre = gDiccionario.Texto(3463, 2, "2") + " " + gDiccionario.Texto(3464, "x", "ZZ");
    EXPECT_EQ(messageTexts(), std::vector<std::string>{gDiccionario.Texto(3460, "Grafico COMU") + "\r\n" + nombre +
                                                       "; " + gDiccionario.Texto(3474, 1, 1, 8)});
    EXPECT_EQ(editor.pantallas().Celda(0, 0, 7).texto, "!");
    editor.pantallas().PaginaActual(0);
    editor.pantallas().PonActual(0, 7);
    editor.TeclaCelda(46);
    EXPECT_EQ(column(gFicheroTrabajo, "Grafico COMU", "Identificador"), std::vector<std::string>{"1"});
    EXPECT_EQ(editor.pantallas().Mapa(0, 0, 7), kCeldaLibre);
    EXPECT_EQ(editor.pantallas().Celda(0, 0, 7).texto, "");
    EXPECT_EQ(editor.pantallas().Mapa(0, 3, 10), 1);
    EXPECT_FALSE(gGuardado);
    editor.Descarga();
    ImagenGrupo imagen;
    EXPECT_TRUE(CargaAjustesDeTablaGrafico(gFicheroTrabajo, imagen)) << ::testing::PrintToString(messageTexts());
}

}  // namespace
}  // namespace informe_test
