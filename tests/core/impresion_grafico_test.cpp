// The display printout drawn on a recording page: where the header, the
// framed title, every cell of both pages and the footer go, and the display
// read from the working copy while another settings form holds the shared
// recordset.
#include "display/impresion_grafico.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/rutinas_ficheros.h"
#include "configdb/fechas_configuracion.h"
#include "configdb/inicializacion.h"
#include "configdb_fixture.h"
#include "display/editor_grafico.h"
#include "support/dialogos_objeto_falsos.h"
#include "support/superficie_grabada.h"

namespace {

using configdb_test::kDemoFull;
using Trazo = SuperficieGrabada::Trazo;

class ImpresionGraficoTest : public configdb_test::ConfigdbTest {
protected:
    void SetUp() override {
        ConfigdbTest::SetUp();
        gVersionPrograma = "2.5.1";
        ASSERT_NO_FATAL_FAILURE(nuevaConfiguracion());
    }

    testing_support::FamiliasInstaladas familias;

    static std::vector<Trazo> De(const SuperficieGrabada& s, Trazo::Tipo tipo) {
        std::vector<Trazo> t;
        std::copy_if(s.trazos.begin(), s.trazos.end(), std::back_inserter(t),
                     [tipo](const Trazo& x) { return x.tipo == tipo; });
        return t;
    }
    static const Trazo& TextoDe(const SuperficieGrabada& s, const std::string& texto) {
        for (const Trazo& t : s.trazos)
            if (t.tipo == Trazo::Texto && t.texto == texto) return t;
        throw std::runtime_error("not drawn: " + texto);
    }
    // The display read as the report and the editor read it, their lists
    // loaded first, then drawn.
    static void LeeEImprime(SuperficieGrabada& s) {
        CargaDatosObjeto(gFicheroTrabajo);
        GraficoLeido grafico;
        ASSERT_TRUE(CargaPantallasGuardadas(grafico));
        ImprimeGrafico(s, grafico.pantallas, grafico.nombreFichero);
    }
    static bool HayLinea(const SuperficieGrabada& s, double x1, double y1, double x2, double y2) {
        return std::any_of(s.trazos.begin(), s.trazos.end(), [&](const Trazo& t) {
            return t.tipo == Trazo::Linea && t.x == x1 && t.y == y1 && t.x2 == x2 && t.y2 == y2;
        });
    }
};

TEST_F(ImpresionGraficoTest, EveryCellOfBothPagesInItsPlace) {
    Pantallas p;  // reserved cells as the editor sets them
    p.PaginaActual(0);
    p.PonActual(2, 12);
    p.PonGlifo(26);
    p.PonActual(3, 20);
    p.EscribeTextoEnPantalla("A");
    p.PaginaActual(1);
    p.PonActual(15, 39);
    p.PonGlifo(44);

    SuperficieGrabada s;
    ImprimeGrafico(s, p, "REL1.CNF");

    const std::vector<Trazo> glifos = De(s, Trazo::Glifo);
    ASSERT_EQ(glifos.size(), 2u * 16 * 40);
    const double y0 = glifos[0].y;
    const double y1 = glifos[640].y;
    // The second page starts below the first, whatever the first one's cells hold.
    EXPECT_GE(y1, y0 + 16 * 240);
    const auto glifo = [&](int pagina, int fila, int columna) {
        const Trazo& t = glifos[static_cast<std::size_t>(pagina * 640 + fila * 40 + columna)];
        EXPECT_EQ(t.x, 1850 + 180 * columna);
        EXPECT_EQ(t.y, (pagina ? y1 : y0) + 240 * fila);
        return t.glifo;
    };
    EXPECT_EQ(glifo(0, 2, 12), 26);
    EXPECT_EQ(glifo(0, 5, 8), 79);   // reserved
    EXPECT_EQ(glifo(0, 3, 20), 78);  // a character: the background under it
    EXPECT_EQ(glifo(0, 0, 15), 78);
    EXPECT_EQ(glifo(1, 5, 8), 78);
    EXPECT_EQ(glifo(1, 0, 35), 79);
    EXPECT_EQ(glifo(1, 15, 39), 44);

    const Trazo& letra = TextoDe(s, "A");
    EXPECT_EQ(letra.x, 1850 + 180 * 20);
    EXPECT_EQ(letra.y, y0 + 240 * 3);
    EXPECT_EQ(letra.fuente.nombre, "Terminal");
    EXPECT_TRUE(letra.fuente.negrita);

    for (int pagina = 0; pagina < 2; ++pagina) {
        const std::string titulo = Mayusculas(text(static_cast<std::int16_t>(2157 + pagina)));
        const Trazo& t = TextoDe(s, titulo);
        s.fuente = t.fuente;
        EXPECT_EQ(t.x, std::llround(11500 - s.AnchoTexto(titulo)) / 2);
        EXPECT_LT(t.y, pagina ? y1 : y0);
        EXPECT_TRUE(t.fuente.subrayada && t.fuente.negrita);
    }
    const Trazo& nombre = TextoDe(s, std::string(31, ' ') + text(1852) + " REL1.CNF");
    EXPECT_GT(nombre.y, y0 + 15 * 240);
    EXPECT_LT(nombre.y, y1);
}

TEST_F(ImpresionGraficoTest, SheetHasHeaderFramedTitleAndFooter) {
    SuperficieGrabada s;
    s.Imprime("left over");
    ImprimeHojaGrafico(s, "12", GraficoLeido{});
    ASSERT_GE(s.trazos.size(), 2u);
    EXPECT_EQ(s.trazos[1].tipo, Trazo::Limpia);

    EXPECT_TRUE(HayLinea(s, 100, 1200, 11000, 1200));
    const std::vector<Trazo> logos = De(s, Trazo::Logo);
    ASSERT_EQ(logos.size(), 1u);
    EXPECT_EQ(logos[0].x, 100);
    EXPECT_EQ(logos[0].y, 100);
    const Trazo& programa = TextoDe(s, "QZ_Tarvo32");
    EXPECT_EQ(programa.x, 1000);
    EXPECT_EQ(programa.y, 300);
    EXPECT_EQ(programa.fuente.puntos, 24);
    EXPECT_TRUE(programa.fuente.negrita && programa.fuente.cursiva);
    const std::string lineas[] = {text(1850) + " 2.5.1", text(1851) + " " + FechaHoy(),
                                  text(1852) + " " + gFichero, text(2156) + " 12"};
    for (int i = 0; i < 4; ++i) {
        const Trazo& t = TextoDe(s, lineas[i]);
        EXPECT_EQ(t.x, 6500);
        EXPECT_EQ(t.y, 100 + 250 * i);
        EXPECT_EQ(t.fuente.puntos, 8);
    }

    // The title in its box, right below the header's two empty lines.
    const std::string titulo = Mayusculas(text(2150));
    const Trazo& t = TextoDe(s, titulo);
    s.fuente = t.fuente;
    EXPECT_EQ(t.fuente.puntos, 14);
    EXPECT_EQ(t.x, 5750 - s.AnchoTexto(titulo) + 1000);
    const double y2 = std::trunc(t.y + s.AltoTexto(titulo));
    EXPECT_TRUE(HayLinea(s, 100, t.y, 10500, t.y));
    EXPECT_TRUE(HayLinea(s, 100, y2, 10500, y2));
    EXPECT_TRUE(HayLinea(s, 100, t.y, 100, y2));
    EXPECT_TRUE(HayLinea(s, 10500, t.y, 10500, y2));

    // The footer ends at the middle of the page.
    const Trazo& pie = TextoDe(s, "Pag. 1");
    s.fuente = pie.fuente;
    EXPECT_TRUE(pie.fuente.cursiva);
    EXPECT_EQ(pie.x + s.AnchoTexto("Pag. 1"), 5750);
    EXPECT_EQ(pie.y, 16000 - s.AltoTexto("Pag. 1") - 100);
    EXPECT_TRUE(HayLinea(s, 100, 15500, 11000, 15500));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ImpresionGraficoTest, DisplayIsReadBesideTheFormThatHoldsTheSharedRecordset) {
    exec(gFicheroTrabajo,
         "INSERT INTO [Grafico COMU] (Identificador, apaN2, apa, cpu, x, y, pag, Codificacion) VALUES "
         "(1, 11, 4, 4, 2, 12, 0, '040400000000000000020C00'),"
         "(2000, 25, 128, 82, 67, 78, 70, '8052454C3100000000434E46')");
    exec(gFicheroTrabajo, "UPDATE [Grafico COMU] SET txt = 'EL1' WHERE Identificador = 2000");
    // A settings form is open on another table, standing on its third record.
    gBD = db::Database::open(gFicheroTrabajo);
    gRS = gBD->openRecordset("Salidas PROT", db::RecordsetType::Dynaset);
    gRS->move(2);
    gTablaActual = "Salidas PROT";
    gBDAbierta = true;
    const db::Recordset* formulario = gRS.get();
    const std::string indice = gRS->field("Indice").toText();

    SuperficieGrabada s;
    ASSERT_NO_FATAL_FAILURE(LeeEImprime(s));
    EXPECT_EQ(gRS.get(), formulario);
    EXPECT_EQ(gTablaActual, "Salidas PROT");
    EXPECT_TRUE(gBDAbierta);
    EXPECT_EQ(gRS->field("Indice").toText(), indice);
    gRS.reset();
    gBD.reset();

    const std::vector<Trazo> glifos = De(s, Trazo::Glifo);
    ASSERT_EQ(glifos.size(), 1280u);
    // The transformer's block: 3 columns by 2 rows from row 2, column 12.
    EXPECT_EQ(glifos[2 * 40 + 12].glifo, 26);
    EXPECT_EQ(glifos[3 * 40 + 14].glifo, 38);
    EXPECT_NO_THROW(TextoDe(s, std::string(31, ' ') + text(1852) + " REL1.CNF"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ImpresionGraficoTest, AFileNameBeyondAsciiPrintsAsTheEditorShowsIt) {
    // "ÇAFE.é": display characters 128 and 130 of code page 437.
    exec(gFicheroTrabajo,
         "INSERT INTO [Grafico COMU] (Identificador, apaN2, apa, cpu, txt, donde, x, y, pag, Codificacion) "
         "VALUES "
         "(2000, 25, 128, 128, 'AFE', 0, 130, 0, 0, '808041464500000000820000')");
    EditorGrafico editor;
    ASSERT_TRUE(editor.Carga());
    const std::string mostrado = editor.TextoFichero();
    editor.Descarga();
    EXPECT_EQ(mostrado, "\u00C7AFE.\u00E9");

    SuperficieGrabada s;
    ASSERT_NO_FATAL_FAILURE(LeeEImprime(s));
    EXPECT_NO_THROW(TextoDe(s, std::string(31, ' ') + text(1852) + " " + mostrado));
}

// A face of the machine, as a recording page measures it: line box and
// advance per twip of size (points times 20).
struct CasoCara {
    const char* nombre;
    double alto, ancho;
    double puntos;  // the size at which a character fits its 180 by 240 twips
};

class SuperficieCara : public SuperficieGrabada {
public:
    explicit SuperficieCara(const CasoCara& cara) : cara_(cara) {}
    double AnchoTexto(const std::string& texto) const override {
        return static_cast<double>(texto.size()) * fuente.puntos * 20 * cara_.ancho;
    }
    double AltoTexto(const std::string&) const override { return fuente.puntos * 20 * cara_.alto; }

private:
    CasoCara cara_;
};

class FuenteCeldasTest : public ImpresionGraficoTest, public ::testing::WithParamInterface<CasoCara> {};

// Every character of the cells is drawn in the largest size, in tenths of
// a point up to 9 points, at which the face's line box fits the 240-twip row
// and its advance the 180-twip column.
TEST_P(FuenteCeldasTest, CharactersFitTheirCellsWhateverTheFace) {
    Pantallas p;
    p.PaginaActual(0);
    p.PonActual(3, 20);
    p.EscribeTextoEnPantalla("A");
    p.PaginaActual(1);
    p.PonActual(15, 39);
    p.EscribeTextoEnPantalla("W");

    SuperficieCara s(GetParam());
    ImprimeGrafico(s, p, "REL1.CNF");
    for (const char* letra : {"A", "W"}) {
        const Trazo& t = TextoDe(s, letra);
        EXPECT_EQ(t.fuente.nombre, "Terminal");
        EXPECT_TRUE(t.fuente.negrita);
        EXPECT_NEAR(t.fuente.puntos, GetParam().puntos, 1e-9) << letra;
    }
}

// At 9 points: 216 by 119 twips; a line box of 245 (239.7 at 8.8 points,
// 242.4 at 8.9); of 252 (238 at 8.5, 240.8 at 8.6); an advance of 198
// (178.2 at 8.1, 180.4 at 8.2).
INSTANTIATE_TEST_SUITE_P(Caras, FuenteCeldasTest,
                         ::testing::Values(CasoCara{"FitsAtNinePoints", 1.2, 0.55, 9},
                                           CasoCara{"TallLineBox", 1.362, 0.6, 8.8},
                                           CasoCara{"TallerLineBox", 1.4, 0.55, 8.5},
                                           CasoCara{"WideAdvance", 1.2, 1.1, 8.1}),
                         [](const auto& info) { return std::string(info.param.nombre); });

struct CasoNombre {
    std::int16_t primero;
    const char* medio;
    std::int16_t octavo, extension1, extension2, extension3;
    const char* nombre;
};

class NombreObjetoFicheroTest : public ::testing::TestWithParam<CasoNombre> {};

TEST_P(NombreObjetoFicheroTest, NameAndExtensionFromTheirCodes) {
    const CasoNombre& c = GetParam();
    RegistroGrafico r;
    r.cpu = c.primero;
    r.txt = c.medio;
    r.donde = c.octavo;
    r.x = c.extension1;
    r.y = c.extension2;
    r.pag = c.extension3;
    EXPECT_EQ(NombreObjetoFichero(r), c.nombre);
}

INSTANTIATE_TEST_SUITE_P(Nombres, NombreObjetoFicheroTest,
                         ::testing::Values(CasoNombre{'R', "EL1", 0, 'C', 'N', 'F', "REL1.CNF"},
                                           CasoNombre{'A', "BCDEFG", 'H', 'T', 0, 0, "ABCDEFGH.T"},
                                           CasoNombre{'A', "", 0, 0, 0, 0, "A"},
                                           CasoNombre{0, "", 0, 0, 0, 0, ""},
                                           CasoNombre{128, "AFE", 0, 130, 0, 0, "\u00C7AFE.\u00E9"},
                                           CasoNombre{'A', "B", 0, 0, 'X', 0, "ABX"}));

}  // namespace
