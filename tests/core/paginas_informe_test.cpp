#include "report/paginas_informe.h"

#include <algorithm>

#include "common/rutinas_ficheros.h"
#include "core/informe_fixture.h"
#include "report/informe.h"
#include "support/superficie_grabada.h"

namespace informe_test {
namespace {

class PaginasInformeTest : public InformeTest {
protected:
    // A work file written by hand, read back by the pages.
    void escribe(const std::string& texto, std::int16_t paginas) {
        testing_support::writeText(gFicheroInforme, texto);
        ASSERT_TRUE(paginas_.Abre(gFicheroInforme));
        paginas_.PonPaginas(paginas, false);
    }
    // The printed texts of a recorded page with their positions.
    static const SuperficieGrabada::Trazo* texto(const SuperficieGrabada& s, const std::string& t) {
        for (const auto& trazo : s.trazos)
            if (trazo.tipo == SuperficieGrabada::Trazo::Texto && trazo.texto == t) return &trazo;
        return nullptr;
    }

    PaginasInforme paginas_;
};

// Sheets that are recording surfaces.
class HojasGrabadas : public HojasImpresion {
public:
    SuperficiePagina& NuevaHoja() override { return hojas.emplace_back(); }
    std::vector<SuperficieGrabada> hojas;
};

TEST_F(PaginasInformeTest, CellsFollowTheHeadersWidthClassesAndEscapedSigns) {
    escribe("#0 1\r\n#5 Name#51 Value#50 \r\n#4 A##1#40 B#40 C\r\n#0 2\r\n", 2);
    SuperficieGrabada s;
    paginas_.MuestraPagina(s, 1);
    const auto* nombre = texto(s, "Name");
    const auto* a = texto(s, "A#1");
    const auto* b = texto(s, "B");
    ASSERT_TRUE(nombre && a && b);
    EXPECT_TRUE(nombre->fuente.subrayada);
    EXPECT_FALSE(a->fuente.subrayada);
    EXPECT_DOUBLE_EQ(b->x - a->x, 3000);
    EXPECT_DOUBLE_EQ(a->y, b->y);
    EXPECT_EQ(texto(s, "C"), nullptr);  // text after the last marker is no cell
}

// A column no header has classed shares the page's inner width equally
// with the other cells of its line, to the nearest twip.
struct CasoAncho {
    double anchoInterior;
    int celdas;
    double ancho;
};
class AnchoPorDefecto : public ::testing::TestWithParam<CasoAncho> {};

TEST_P(AnchoPorDefecto, IsTheInnerWidthSharedByTheCells) {
    EXPECT_DOUBLE_EQ(PaginasInforme::AnchoPorDefecto(GetParam().anchoInterior, GetParam().celdas), GetParam().ancho);
}

INSTANTIATE_TEST_SUITE_P(Widths, AnchoPorDefecto,
                         ::testing::Values(CasoAncho{11500, 1, 11500},  // one cell: the whole width
                                           CasoAncho{11500, 4, 2875},
                                           CasoAncho{11500, 3, 3833},   // 3833.33 down
                                           CasoAncho{11500, 7, 1643},   // 1642.86 up
                                           CasoAncho{11500, 8, 1438},   // 1437.5: to the even twip
                                           CasoAncho{2873, 2, 1436},    // 1436.5: to the even twip
                                           CasoAncho{11500, 10, 1150}));

TEST_F(PaginasInformeTest, FooterEndsAtTheMiddleOfThePage) {
    escribe("#0 1\r\n#2 Line\r\n", 7);
    paginas_.PaginaActual = 7;
    SuperficieGrabada s;
    paginas_.MuestraPagina(s, 7);  // no page line: header and footer only
    const auto* pie = texto(s, "Pag. 7");
    ASSERT_NE(pie, nullptr);
    EXPECT_TRUE(pie->fuente.cursiva);
    EXPECT_DOUBLE_EQ(pie->x + s.AnchoTexto("Pag. 7"), 11500 / 2);
    EXPECT_EQ(texto(s, "Line"), nullptr);
}

TEST_F(PaginasInformeTest, PagingKeepsTheCaptionInTheUsersLanguage) {
    escribe("#0 1\r\n#0 2\r\n#0 3\r\n", 3);
    setLanguage(1);
    EXPECT_EQ(paginas_.Titulo(), text(1919) + " 1/3");
    EXPECT_FALSE(paginas_.HayAnterior());
    paginas_.Siguiente();
    EXPECT_EQ(paginas_.Titulo(), text(1919) + " 2/3");
    paginas_.Siguiente();
    paginas_.Siguiente();
    EXPECT_EQ(paginas_.PaginaActual, 3);
    EXPECT_FALSE(paginas_.HaySiguiente());
    paginas_.Anterior();
    EXPECT_TRUE(paginas_.HayAnterior() && paginas_.HaySiguiente());
}

TEST_F(PaginasInformeTest, CopiesPrintAsOneJobInPageOrder) {
    escribe("#0 1\r\n#0 2\r\n#0 3\r\n", 3);
    paginas_.PaginaActual = 2;
    HojasGrabadas hojas;
    paginas_.Imprime(hojas, 2);
    std::vector<std::string> pies;
    for (const auto& hoja : hojas.hojas) {
        const auto textos = hoja.Textos();
        pies.push_back(textos.back());
    }
    EXPECT_EQ(pies, (std::vector<std::string>{"Pag. 1", "Pag. 2", "Pag. 3", "Pag. 1", "Pag. 2", "Pag. 3"}));
    EXPECT_EQ(paginas_.PaginaActual, 2);
    EXPECT_EQ(window.panelHistory[common::kPanelInformacion].back(), text(70));
}

// The whole full demo report, every page drawn: no text of the body runs
// into the footer.
TEST_F(PaginasInformeTest, NoPageOfTheFullDemoRunsPastTheFooter) {
    prepara(kDemoFull);
    // Many signals, so that tables break across pages.
    exec(gFicheroTrabajo, "UPDATE [Eventos PROT] SET Codificacion = 'FFFF' || substr(Codificacion, 5)");
    Informe informe;
    ASSERT_TRUE(informe.CargaReport());
    ASSERT_TRUE(paginas_.Abre(gFicheroInforme));
    paginas_.PonPaginas(informe.NumeroPaginas, true);
    ASSERT_GT(paginas_.NumeroPaginas, 3);
    for (std::int16_t p = 1; p <= paginas_.NumeroPaginas; ++p) {
        paginas_.PaginaActual = p;
        SuperficieGrabada s;
        paginas_.Dibuja(s);
        const std::string pie = "Pag. " + std::to_string(p);
        int cuerpo = 0;
        for (const auto& trazo : s.trazos) {
            if (trazo.tipo != SuperficieGrabada::Trazo::Texto || trazo.texto == pie) continue;
            ++cuerpo;
            EXPECT_LE(trazo.y + trazo.fuente.puntos * 24, 15500) << "page " << p << ": " << trazo.texto;
        }
        EXPECT_GT(cuerpo, 3) << "page " << p;
        if (p == paginas_.NumeroPaginas) {
            EXPECT_NE(texto(s, Mayusculas(text(1853))), nullptr);
        }
    }
}

}  // namespace
}  // namespace informe_test
