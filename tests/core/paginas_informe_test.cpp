#include "report/paginas_informe.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "common/rutinas_ficheros.h"
#include "common/utf8.h"
#include "core/configuracion_llena.h"
#include "core/informe_fixture.h"
#include "report/ajuste_texto.h"
#include "report/informe.h"
#include "support/cajas_texto.h"
#include "support/superficie_grabada.h"

namespace informe_test {
namespace {

class PaginasInformeTest : public InformeTest {
protected:
    // A work file written by hand, read back by the pages.
    void escribe(const std::string& texto, int paginas) {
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

// A column no header has classed shares the usable width equally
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

// The recording surface's 8 pt characters are 88 twips wide. A name of 150
// characters needs 13320 twips with the gap of 120: more than the page's
// 10900, so the two short columns keep what they need (No.: 3 x 88 + 120,
// Value: 5 x 88 + 120) and the name gets the rest, 9956 twips, in which 110
// characters and the ellipsis fit.
TEST_F(PaginasInformeTest, ACellTooWideForThePageIsCutAndItsNeighbourKeepsItsPlace) {
    std::string nombre;
    for (int i = 0; i < 15; ++i) nombre += "Breaker" + std::to_string(i) + "Xy";  // 10 characters each
    escribe("#0 1\r\n#5 No.#50 Name#51 Value#50 \r\n#4 7#40 " + nombre + "#40 12345#40 \r\n", 1);
    SuperficieGrabada s;
    paginas_.MuestraPagina(s, 1);
    const auto* numero = texto(s, "7");
    const auto* cortado = texto(s, nombre.substr(0, 110) + kElipsis);
    const auto* valor = texto(s, "12345");
    ASSERT_TRUE(numero && cortado && valor) << ::testing::PrintToString(s.Textos());
    EXPECT_DOUBLE_EQ(numero->x, 100);
    EXPECT_DOUBLE_EQ(cortado->x, 100 + 384);
    EXPECT_DOUBLE_EQ(valor->x, 100 + 384 + 9956);
    EXPECT_DOUBLE_EQ(texto(s, "Value")->x, valor->x);
}

// Column widths: what the texts need, the class widths where there is room.
struct CasoColumnas {
    std::vector<double> base, necesario;
    double disponible;
    std::vector<double> esperado;
};
class AnchosColumnasTest : public ::testing::TestWithParam<CasoColumnas> {};
TEST_P(AnchosColumnasTest, GiveEachColumnWhatItNeedsInTheRoomThereIs) {
    const CasoColumnas& c = GetParam();
    EXPECT_EQ(AnchosColumnas(c.base, c.necesario, c.disponible), c.esperado);
}
INSTANTIATE_TEST_SUITE_P(
    Casos, AnchosColumnasTest,
    ::testing::Values(
        // Room for every class width: short texts keep them.
        CasoColumnas{{1000, 3000}, {800, 1200}, 10900, {1000, 3000}},
        // "Column" in a 500 twip column: the column grows to its text.
        CasoColumnas{{500, 500, 500}, {700, 600, 300}, 10900, {700, 600, 500}},
        // Texts fit, class widths do not: the 2000 left go 3:1 to what each lacks of its class.
        CasoColumnas{{4000, 4000}, {1000, 3000}, 6000, {2500, 3500}},
        // Texts do not fit: the narrow one stays whole, the two wide ones share the rest.
        CasoColumnas{{1000, 1000, 1000}, {1000, 5000, 8000}, 9000, {1000, 4000, 4000}}));

TEST(AjusteTexto, CutsAtTheEndInTheMiddleOrBreaksIntoLines) {
    SuperficieGrabada s;  // 8 pt: 88 twips a character
    EXPECT_EQ(Recorta(s, "Actuation (ms)", 1232), "Actuation (ms)");
    EXPECT_EQ(Recorta(s, "Actuation (ms)", 1000), std::string("Actuation") + kElipsis);  // no blank before it
    EXPECT_EQ(Recorta(s, "Actuation (ms)", 80), "");
    // The file's name stays whole while it fits; otherwise both ends stay.
    EXPECT_EQ(RecortaCentro(s, "/home/user/very/long/folder/linea.cnf", 20 * 88),
              std::string("/home/use") + kElipsis + "/linea.cnf");
    EXPECT_EQ(RecortaCentro(s, "/home/user/a-very-long-file-name.cnf", 10 * 88),
              std::string("/hom") + kElipsis + "e.cnf");
    EXPECT_EQ(Parte(s, "aaa bbb ccc ddd", 7 * 88, 3), (std::vector<std::string>{"aaa bbb", "ccc ddd"}));
    EXPECT_EQ(Parte(s, "aaa bbb ccc ddd", 7 * 88, 1), (std::vector<std::string>{std::string("aaa bb") + kElipsis}));
    EXPECT_EQ(Parte(s, "abcdefghij", 4 * 88, 5), (std::vector<std::string>{"abcd", "efgh", "ij"}));
}

// Text that is not well-formed UTF-8 is cut between the characters the
// program's UTF-8 reader finds: each stray continuation byte is one, a cut
// sequence ("E2 82" before "x") is one, and no cut falls inside a character.
TEST(AjusteTexto, MalformedTextIsCutBetweenTheCharactersTheReaderFinds) {
    SuperficieGrabada s;  // 8 pt: 88 twips a character
    EXPECT_EQ(Parte(s, "\x80\x81\x82\xBF\x80\x81", 4 * 88, 5),
              (std::vector<std::string>{"\x80\x81\x82\xBF", "\x80\x81"}));
    EXPECT_EQ(Parte(s, "a\xE2\x82x\xC3\xA1\xA1" "bcd", 3 * 88, 5),
              (std::vector<std::string>{"a\xE2\x82x", "\xC3\xA1\xA1" "b", "cd"}));
    EXPECT_EQ(Recorta(s, "\xBF\xBF\xBF\xBF\xBF\xBF", 4 * 88), std::string("\xBF\xBF\xBF") + kElipsis);
    EXPECT_EQ(RecortaCentro(s, "\x80\x80\x80\x80\x80\x80/\x81\x81", 7 * 88),
              std::string("\x80\x80\x80") + kElipsis + "/\x81\x81");
}

// A surface that counts the widths it is asked for and the characters in
// them. "W" is twice as wide as any other character, so that the pieces of a
// long word need not all be alike.
class SuperficieMedida : public SuperficieGrabada {
public:
    double AnchoTexto(const std::string& t) const override {
        ++medidas;
        double unidades = 0;
        for (char32_t c : Caracteres(t)) {
            ++caracteresMedidos;
            unidades += c == U'W' ? 2 : 1;
        }
        return unidades * fuente.puntos * 20 * 0.55;
    }
    mutable std::size_t medidas = 0;
    mutable std::size_t caracteresMedidos = 0;
};

// The lines as the plain way makes them, measuring every beginning that may
// be wanted: the reference for short texts.
std::vector<std::string> ParteSencilla(const SuperficiePagina& s, const std::string& texto, double ancho,
                                       int maxLineas) {
    const auto cabe = [&](const std::string& t) { return s.AnchoTexto(t) <= ancho + 0.01; };
    // The beginning of t of k characters, as the UTF-8 reader counts them.
    const auto inicio = [](const std::string& t, std::size_t k) {
        std::size_t i = 0;
        for (std::size_t c = 0; c < k && i < t.size(); ++c) SiguienteCaracter(t, i);
        return t.substr(0, i);
    };
    const auto largo = [](const std::string& t) { return Caracteres(t).size(); };
    if (maxLineas < 1) return {};
    if (cabe(texto)) return {texto};
    std::vector<std::string> lineas;
    std::string linea;
    std::size_t i = 0;
    while (i < texto.size()) {
        if (texto[i] == ' ') {
            ++i;
            continue;
        }
        const std::size_t fin = std::min(texto.find(' ', i), texto.size());
        std::string palabra = texto.substr(i, fin - i);
        i = fin;
        const std::string junto = linea.empty() ? palabra : linea + " " + palabra;
        if (cabe(junto)) {
            linea = junto;
            continue;
        }
        if (!linea.empty()) lineas.push_back(linea);
        while (!cabe(palabra)) {
            std::size_t k = 0;
            while (k < largo(palabra) && cabe(inicio(palabra, k + 1))) ++k;
            const std::string pieza = inicio(palabra, std::max<std::size_t>(k, 1));
            lineas.push_back(pieza);
            palabra = palabra.substr(pieza.size());
        }
        linea = palabra;
    }
    if (!linea.empty()) lineas.push_back(linea);
    const auto maximo = static_cast<std::size_t>(maxLineas);
    if (lineas.size() <= maximo) return lineas;
    std::string resto = lineas[maximo - 1];
    for (std::size_t j = maximo; j < lineas.size(); ++j) resto += " " + lineas[j];
    lineas.resize(maximo);
    const auto conElipsis = [&](std::size_t k) {
        std::string t = inicio(resto, k);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t + kElipsis;
    };
    if (cabe(resto)) {
        lineas.back() = resto;
    } else if (!cabe(kElipsis)) {
        lineas.back() = "";
    } else {
        std::size_t k = 0;
        while (k < largo(resto) && cabe(conElipsis(k + 1))) ++k;
        lineas.back() = conElipsis(k);
    }
    return lineas;
}

// Texts of words, blanks, wide letters and malformed bytes, made from a fixed
// seed, broken at every width from 1 to 12 characters into 1 to 4 lines: the
// same lines as the plain way gives.
TEST(AjusteTexto, BreaksTextsIntoTheSameLinesAsThePlainWay) {
    const char* const trozos[] = {"a",    "b",        "W",
                                  " ",    "  ",       "\xC3\xA9",
                                  "\x80", "\xE2\x82", "\xE2\x82\xAC",
                                  "abc",  "WWWWWWWW", "xxxxxxxxxxxxxxxxxxxxxxx"};
    std::mt19937 azar(20240611);
    SuperficieMedida s;  // 8 pt: 88 twips a character, "W" 176
    for (int t = 0; t < 300; ++t) {
        std::string texto;
        const auto partes = azar() % 30;
        for (unsigned p = 0; p < partes; ++p) texto += trozos[azar() % std::size(trozos)];
        for (int caracteres = 1; caracteres <= 12; ++caracteres)
            for (int maxLineas = 1; maxLineas <= 4; ++maxLineas) {
                const double ancho = caracteres * 88;
                ASSERT_EQ(Parte(s, texto, ancho, maxLineas), ParteSencilla(s, texto, ancho, maxLineas))
                    << ::testing::PrintToString(texto) << " in " << caracteres << " characters, " << maxLineas
                    << " lines";
            }
    }
}

struct PalabraLarga {
    const char* nombre;
    int maxLineas;
    friend void PrintTo(const PalabraLarga& c, std::ostream* os) { *os << c.nombre; }
};

class PalabraLargaTest : public ::testing::TestWithParam<PalabraLarga> {};

// A word of 2N characters costs about twice what one of N costs, whether the
// lines after the last one kept are worked out or not: the widths measured,
// and the characters in them, at most about double. (Measuring every rest of
// the word made them grow with the square of its length.)
TEST_P(PalabraLargaTest, IsBrokenMeasuringInProportionToItsLength) {
    const int maxLineas = GetParam().maxLineas;
    constexpr int kCaracteresLinea = 10;
    const double ancho = kCaracteresLinea * 88;
    struct Medida {
        std::size_t medidas, caracteres;
    };
    const auto parte = [&](int n) {
        SuperficieMedida s;
        const std::vector<std::string> lineas =
            Parte(s, std::string(static_cast<std::size_t>(n), 'x'), ancho, maxLineas);
        // Worked by hand: lines of ten characters; the last one kept ends
        // in the ellipsis when more are left.
        std::vector<std::string> esperadas(static_cast<std::size_t>(n / kCaracteresLinea),
                                           std::string(10, 'x'));
        if (esperadas.size() > static_cast<std::size_t>(maxLineas)) {
            esperadas.resize(static_cast<std::size_t>(maxLineas));
            esperadas.back() = std::string(9, 'x') + kElipsis;
        }
        EXPECT_EQ(lineas, esperadas) << n << " characters";
        return Medida{s.medidas, s.caracteresMedidos};
    };
    const Medida n = parte(20000);
    const Medida dos = parte(40000);
    EXPECT_LE(dos.caracteres, n.caracteres * 21 / 10) << n.caracteres << " characters measured for 20000";
    EXPECT_LE(dos.medidas, n.medidas * 21 / 10 + 2) << n.medidas << " widths measured for 20000";
}

INSTANTIATE_TEST_SUITE_P(Casos, PalabraLargaTest,
                         ::testing::Values(PalabraLarga{"ThreeLinesAsTheReportKeeps", 3},
                                           PalabraLarga{"EveryLine", 1000000}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A long comment wraps inside the page; a long path in the header keeps its
// beginning and the file's name.
TEST_F(PaginasInformeTest, LongCommentsWrapAndLongPathsAreCutInTheMiddle) {
    std::string comentario = "Comments:";
    for (int i = 0; i < 20; ++i) comentario += " setting" + std::to_string(i % 10);  // 9 characters each
    // 189 characters: 123 fit in the 10900 twips of a line.
    gFichero = "/home/engineer/" + std::string(80, 'd') + "/north substation bay 12.cnf";
    escribe("#0 1\r\n#2 " + comentario + "\r\n", 1);
    SuperficieGrabada s;
    paginas_.MuestraPagina(s, 1);
    std::vector<const SuperficieGrabada::Trazo*> lineas;
    const SuperficieGrabada::Trazo* ruta = nullptr;
    for (const auto& t : s.trazos) {
        if (t.tipo != SuperficieGrabada::Trazo::Texto) continue;
        if (t.texto.rfind("Comments:", 0) == 0 || t.texto.rfind("setting", 0) == 0) lineas.push_back(&t);
        if (t.texto.rfind(text(1852), 0) == 0) ruta = &t;
    }
    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_EQ(lineas[0]->texto + " " + lineas[1]->texto, comentario);
    EXPECT_EQ(lineas[0]->texto.size(), 9u + 12 * 9);  // "Comments:" and twelve words: 117 characters
    EXPECT_DOUBLE_EQ(lineas[0]->x, 100);
    EXPECT_DOUBLE_EQ(lineas[1]->x, 100);
    EXPECT_DOUBLE_EQ(lineas[1]->y - lineas[0]->y, 192);
    ASSERT_NE(ruta, nullptr);
    EXPECT_LE(ruta->x + s.AnchoTexto(ruta->texto), 11000);
    EXPECT_GT(ruta->x + s.AnchoTexto(ruta->texto), 11000 - 88);
    EXPECT_NE(ruta->texto.find(std::string(kElipsis) + "/north substation bay 12.cnf"), std::string::npos)
        << ruta->texto;
    EXPECT_EQ(ruta->texto.rfind(text(1852) + " /home/engineer/", 0), 0u) << ruta->texto;
}

// A comment that is one word of 100000 or 200000 characters: page 1 shows
// its first three lines of 123 characters (the third cut with the
// ellipsis), and the characters measured to draw the page at most about
// double with the word's length.
TEST_F(PaginasInformeTest, AVeryLongWordIsDrawnMeasuringInProportionToItsLength) {
    std::vector<std::size_t> medidos;
    for (std::size_t n : {100000u, 200000u}) {
        escribe("#0 1\r\n#2 " + std::string(n, 'x') + "\r\n", 1);
        SuperficieMedida s;
        paginas_.MuestraPagina(s, 1);
        std::vector<std::string> lineas;
        for (const std::string& t : s.Textos())
            if (t.rfind("xx", 0) == 0) lineas.push_back(t);
        EXPECT_EQ(lineas, (std::vector<std::string>{std::string(123, 'x'), std::string(123, 'x'),
                                                    std::string(122, 'x') + kElipsis}))
            << n << " characters";
        medidos.push_back(s.caracteresMedidos);
    }
    EXPECT_LE(medidos[1], medidos[0] * 21 / 10) << medidos[0] << " characters measured for 100000";
}

// A table keeps one column layout on every page it spans: the wide first
// cell of page 2 ("Breaker 12 main", 15 characters: 1320 twips and the gap
// of 120) widens that column on page 1 too, so "Name" starts at 1540 on both.
TEST_F(PaginasInformeTest, ATableKeepsOneColumnLayoutOnEveryPageItSpans) {
    escribe("#0 1\r\n#3 Switchgear\r\n#5 No.#50 Name#51 \r\n#4 1#40 Q1#40 \r\n"
            "#0 2\r\n#5 No.#50 Name#51 \r\n#4 Breaker 12 main#40 Q2#40 \r\n\r\n#3 Next\r\n",
            2);
    for (std::int16_t p : {1, 2, 1}) {
        SuperficieGrabada s;
        paginas_.MuestraPagina(s, p);
        const auto* nombre = texto(s, "Name");
        const auto* celda = texto(s, p == 1 ? "Q1" : "Q2");
        ASSERT_TRUE(nombre && celda) << "page " << p;
        EXPECT_DOUBLE_EQ(nombre->x, 1540) << "page " << p;
        EXPECT_DOUBLE_EQ(celda->x, 1540) << "page " << p;
    }
}

// A section title that measures the whole frame (a hair more, within the
// measure's rounding) starts at the frame's left edge: the centring keeps
// its bounds in order however wide the title is.
class SuperficieTituloAncho : public SuperficieGrabada {
public:
    double AnchoTexto(const std::string& t) const override {
        return t == "Wide title" ? 11000 - 100 + 0.005 : SuperficieGrabada::AnchoTexto(t);
    }
};

TEST_F(PaginasInformeTest, ASectionTitleAsWideAsTheFrameStartsAtItsLeftEdge) {
    escribe("#0 1\r\n#3 Wide title\r\n#3 Short\r\n", 1);
    SuperficieTituloAncho s;
    paginas_.MuestraPagina(s, 1);
    const auto* ancho = texto(s, "Wide title");
    const auto* corto = texto(s, "Short");
    ASSERT_TRUE(ancho && corto);
    EXPECT_DOUBLE_EQ(ancho->x, 100);
    EXPECT_DOUBLE_EQ(corto->x, std::floor((11500 - 5 * 88) / 2.0));  // centred: 5530
}

// Every line of a comment typed over several lines is printed, one under
// the other, the label before the first.
TEST_F(PaginasInformeTest, EveryLineOfAMultiLineCommentIsPrinted) {
    prepara(kDemoFull);
    exec(gFicheroTrabajo, "UPDATE Varios SET Comentarios = ?",
         {std::string("Relay replaced in May\nCT ratio 400/1\r\nSee drawing 12")});
    Informe informe;
    ASSERT_TRUE(informe.CargaReport());
    ASSERT_TRUE(paginas_.Abre(gFicheroInforme));
    paginas_.PonPaginas(informe.NumeroPaginas, true);
    SuperficieGrabada s;
    paginas_.MuestraPagina(s, 1);
    const auto* primera = texto(s, text(1858) + " Relay replaced in May");
    const auto* segunda = texto(s, "CT ratio 400/1");
    const auto* tercera = texto(s, "See drawing 12");
    ASSERT_TRUE(primera && segunda && tercera) << ::testing::PrintToString(s.Textos());
    EXPECT_DOUBLE_EQ(segunda->x, 100);
    EXPECT_DOUBLE_EQ(segunda->y - primera->y, 192);
    EXPECT_DOUBLE_EQ(tercera->y - segunda->y, 192);
    EXPECT_EQ(texto(s, text(1859) + " LINEA.CNF")->y - tercera->y, 192);
}

// Texts of the file that are not well-formed UTF-8 (bytes 80 to BF alone, a
// cut sequence, a stray continuation byte after a whole character, a word
// of nothing else wider than the page) in the comment, the substation, the
// line and a table cell: the report is built and every page drawn, with no
// text leaving its room.
TEST_F(PaginasInformeTest, DamagedTextsBuildAndDrawEveryPage) {
    prepara(kDemoFull);
    std::string palabra;
    for (int i = 0; i < 400; ++i) palabra += static_cast<char>(0x80 + i % 64);
    exec(gFicheroTrabajo, "UPDATE Varios SET Subestacion = ?, Linea = ?, Comentarios = ?",
         {std::string("North \xBF\x80\x80 yard"), std::string("L-\xE2\x82 220 \xF0\x9F\x98"),
          "Note " + palabra + "\n\xC3\xA1\xA1 end"});
    exec(gFicheroTrabajo, "UPDATE [Entradas PROT] SET NombreAjuste = ?, Codificacion = '01' WHERE Indice = 1",
         {std::string(60, '\x9F')});
    Informe informe;
    ASSERT_TRUE(informe.CargaReport()) << ::testing::PrintToString(messageTexts());
    ASSERT_TRUE(paginas_.Abre(gFicheroInforme));
    paginas_.PonPaginas(informe.NumeroPaginas, true);
    for (std::int16_t p = 1; p <= paginas_.NumeroPaginas; ++p) {
        paginas_.PaginaActual = p;
        SuperficieGrabada s;
        paginas_.Dibuja(s);
        for (const std::string& fallo : FallosCajas(CajasDe(s), 100, 100, 11000, 15900))
            ADD_FAILURE() << "page " << p << ": " << fallo;
        if (p > 1) continue;
        // The comment's long word goes on in lines of 123 characters (10824
        // twips) up to the three a text line may have, the last one cut;
        // the comment's second line follows.
        const auto textos = s.Textos();
        const auto nota = std::find(textos.begin(), textos.end(), text(1858) + " Note");
        ASSERT_LT(nota + 3, textos.end()) << ::testing::PrintToString(textos);
        EXPECT_EQ(nota[1], palabra.substr(0, 123));
        EXPECT_EQ(nota[2], palabra.substr(123, 122) + kElipsis);
        EXPECT_EQ(nota[3], "\xC3\xA1\xA1 end");
    }
}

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

// A report's page counters hold any page count an int holds: a report of
// more than 32,767 pages (a comment of millions of lines) is built, paged
// and printed like any other, and one that would pass the counters' limit is
// refused. The builder breaks a page when a line no longer fits.
struct CasoContador {
    const char* nombre;
    int antes;    // pages written when the line comes
    int despues;  // the page count after it; 0: the report is refused
};

void PrintTo(const CasoContador& c, std::ostream* os) {
    *os << c.nombre;
}

class ContadorPaginas : public InformeTest, public ::testing::WithParamInterface<CasoContador> {};

TEST_P(ContadorPaginas, CountsEveryPageOrRefusesPastTheLimit) {
    const CasoContador& c = GetParam();
    Informe informe;
    ASSERT_TRUE(informe.CreaFichero());
    informe.NumeroPaginas = c.antes;
    informe.PosicionY = Informe::kAltoCuerpo;
    if (c.despues == 0) {
        EXPECT_THROW(informe.AvanzaLinea(kLineaTexto), FalloPaginasInforme);
        EXPECT_EQ(informe.NumeroPaginas, c.antes);
        return;
    }
    informe.AvanzaLinea(kLineaTexto);
    informe.Escribe("");
    EXPECT_EQ(informe.NumeroPaginas, c.despues);
    EXPECT_EQ(lineas().front(), "#0 " + std::to_string(c.despues));
}

INSTANTIATE_TEST_SUITE_P(Paginas, ContadorPaginas,
                         ::testing::Values(CasoContador{"LastOfSixteenBits", 32766, 32767},
                                           CasoContador{"PastSixteenBits", 32767, 32768},
                                           CasoContador{"PastUnsignedSixteenBits", 65535, 65536},
                                           CasoContador{"LastAnIntHolds", std::numeric_limits<int>::max() - 1,
                                                        std::numeric_limits<int>::max()},
                                           CasoContador{"PastWhatAnIntHolds", std::numeric_limits<int>::max(),
                                                        0}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A work file of that many pages, each with a line of its own: the preview
// starts on page 1, pages to the last and draws it, and the printer gets
// every page.
struct CasoPaginado {
    const char* nombre;
    int paginas;
    bool imprime;
};

void PrintTo(const CasoPaginado& c, std::ostream* os) {
    *os << c.nombre;
}

class PaginadoLargo : public PaginasInformeTest, public ::testing::WithParamInterface<CasoPaginado> {};

// Sheets that are one recording surface, drawn anew for each sheet.
class HojasContadas : public HojasImpresion {
public:
    SuperficiePagina& NuevaHoja() override {
        ++hojas;
        return hoja;
    }
    int hojas = 0;
    SuperficieGrabada hoja;
};

TEST_P(PaginadoLargo, PagesToTheLastPageAndPrintsEveryOne) {
    const CasoPaginado& c = GetParam();
    std::string fichero;
    for (int p = 1; p <= c.paginas; ++p)
        fichero += "#0 " + std::to_string(p) + "\r\n#2 Line " + std::to_string(p) + "\r\n";
    escribe(fichero, c.paginas);
    ASSERT_TRUE(paginas_.HayPaginas());
    EXPECT_EQ(paginas_.Titulo(), text(1919) + " 1/" + std::to_string(c.paginas));
    EXPECT_TRUE(paginas_.HaySiguiente());
    paginas_.PaginaActual = c.paginas - 1;
    paginas_.Siguiente();
    EXPECT_EQ(paginas_.PaginaActual, c.paginas);
    EXPECT_FALSE(paginas_.HaySiguiente());
    EXPECT_TRUE(paginas_.HayAnterior());
    SuperficieGrabada s;
    paginas_.Dibuja(s);
    EXPECT_NE(texto(s, "Line " + std::to_string(c.paginas)), nullptr);
    EXPECT_NE(texto(s, "Pag. " + std::to_string(c.paginas)), nullptr);
    if (!c.imprime) return;
    HojasContadas hojas;
    paginas_.Imprime(hojas, 1);
    EXPECT_EQ(hojas.hojas, c.paginas);
    EXPECT_NE(texto(hojas.hoja, "Line " + std::to_string(c.paginas)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Paginas, PaginadoLargo,
                         ::testing::Values(CasoPaginado{"LastOfSixteenBits", 32767, false},
                                           CasoPaginado{"PastSixteenBits", 32768, true},
                                           CasoPaginado{"PastUnsignedSixteenBits", 70000, false}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A report that would pass the page limit is not made: a message says why,
// and no page is left to show.
TEST_F(PaginasInformeTest, AReportPastThePageLimitIsRefusedWithAMessage) {
    prepara(kDemoFull);
    Informe informe;
    informe.PaginasMaximas = 2;
    EXPECT_FALSE(informe.CargaReport());
    EXPECT_EQ(messageTexts(), std::vector<std::string>{gDiccionario.Texto(3681, 2)});
}

// Every page of a configuration with everything in use, in either
// language: no text overprints another, none leaves the page's frame
// (100 to 11000 twips across, 100 to 15900 down), and the body stays above
// the footer's rule at 15500.
class InformeLleno : public PaginasInformeTest,
                     public ::testing::WithParamInterface<std::tuple<DemoModel, int>> {};

TEST_P(InformeLleno, NoTextOverprintsAnotherOrLeavesThePage) {
    prepara(std::get<0>(GetParam()));
    setLanguage(static_cast<std::uint8_t>(std::get<1>(GetParam())));
    LlenaConfiguracion(gFicheroTrabajo, gDirModelos + gBaseDatosModelo);
    gFichero = "/home/engineer/projects/" + std::string(60, 'p') + "/north substation bay 12.cnf";
    Informe informe;
    ASSERT_TRUE(informe.CargaReport()) << ::testing::PrintToString(messageTexts());
    ASSERT_TRUE(paginas_.Abre(gFicheroInforme));
    paginas_.PonPaginas(informe.NumeroPaginas, ExisteGrupo("Grafico COMU"));
    ASSERT_GT(paginas_.NumeroPaginas, 2);
    for (std::int16_t p = 1; p <= paginas_.NumeroPaginas; ++p) {
        paginas_.PaginaActual = p;
        SuperficieGrabada s;
        paginas_.Dibuja(s);
        const auto cajas = CajasDe(s);
        EXPECT_GT(cajas.size(), 8u) << "page " << p;
        for (const std::string& fallo : FallosCajas(cajas, 100, 100, 11000, 15900))
            ADD_FAILURE() << "page " << p << ": " << fallo;
        const std::string pie = "Pag. " + std::to_string(p);
        for (const CajaTexto& c : cajas)
            if (c.texto != pie) {
                EXPECT_LE(c.y1, 15500) << "page " << p << ": " << c.texto;
            }
    }
    EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());
}

INSTANTIATE_TEST_SUITE_P(DemoModels, InformeLleno,
                         ::testing::Combine(::testing::Values(kDemoFull, kDemoMini), ::testing::Values(0, 1)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).baseDatos).substr(0, 8) +
                                    (std::get<1>(info.param) == 0 ? "_English" : "_Spanish");
                         });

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
