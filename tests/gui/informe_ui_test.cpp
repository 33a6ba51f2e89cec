#include "report/ui/informe_ui.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "common/ui/superficie_qt.h"
#include "core/configuracion_llena.h"
#include "core/informe_fixture.h"
#include "programa_fixture.h"
#include "support/cajas_texto.h"
#include "support/dialogos_objeto_falsos.h"

namespace informe_test {
namespace {

class InformeUiTest : public InformeTest {
protected:
    void TearDown() override {
        if (ventana) ventana->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InformeTest::TearDown();
    }
    InformeUi* abre() {
        ventana = new InformeUi;
        ventana->Form_Load();
        ventana->show();
        return ventana;
    }
    // Every page to one PDF file, in the copies asked.
    void imprime(const std::string& pdf, int copias = 1) {
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(QString::fromStdString(pdf));
        impresora.setCopyCount(copias);
        ventana->ImprimeEn(impresora);
    }
    QPushButton* boton(const char* nombre) const { return ventana->findChild<QPushButton*>(nombre); }
    std::string caption() const { return ventana->findChild<QLabel*>("paginator")->text().toStdString(); }

    static std::string pdfATexto(const std::string& pdf) {
        const std::string txt = pdf + ".txt";
        const std::string orden = "pdftotext -layout '" + pdf + "' '" + txt + "'";
        if (std::system(orden.c_str()) != 0) return "";
        std::ifstream fichero(txt);
        return std::string(std::istreambuf_iterator<char>(fichero), {});
    }

    // The display page draws its objects as the program, which installs
    // the families at start-up.
    testing_support::FamiliasInstaladas familias;
    InformeUi* ventana = nullptr;
};

// The page drawn with the real font, keeping the box of every text as the
// painter's font measures it.
class SuperficieQtCajas : public SuperficieQt {
public:
    using SuperficieQt::SuperficieQt;
    void Imprime(const std::string& texto) override {
        const auto primero = texto.find_first_not_of(' ');
        if (primero != std::string::npos) {
            const auto ultimo = texto.find_last_not_of(' ');
            const std::string tinta = texto.substr(primero, ultimo - primero + 1);
            const double x0 = x + AnchoTexto(texto.substr(0, primero));
            cajas.push_back({x0, y, x0 + AnchoTexto(tinta), y + AltoTexto(tinta), tinta});
            if (fuente.nombre == "Terminal" && QString::fromStdString(tinta).size() == 1)
                caracteres.push_back(cajas.back());
        }
        SuperficieQt::Imprime(texto);
    }
    std::vector<CajaTexto> cajas;
    // The display cells' characters, in the display's font.
    std::vector<CajaTexto> caracteres;
};

// The words of a PDF file as pdftotext places them, page by page, in points.
std::vector<std::vector<CajaTexto>> PalabrasPdf(const std::string& pdf, double& anchoPagina) {
    const std::string html = pdf + ".html";
    std::vector<std::vector<CajaTexto>> paginas;
    if (std::system(("pdftotext -bbox '" + pdf + "' '" + html + "'").c_str()) != 0) return paginas;
    std::ifstream fichero(html);
    const QRegularExpression pagina(R"x(<page width="([0-9.]+)")x");
    const QRegularExpression palabra(
        R"x(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">(.*)</word>)x");
    for (std::string linea; std::getline(fichero, linea);) {
        const QString texto = QString::fromStdString(linea);
        if (const auto p = pagina.match(texto); p.hasMatch()) {
            anchoPagina = p.captured(1).toDouble();
            paginas.emplace_back();
        } else if (const auto w = palabra.match(texto); w.hasMatch() && !paginas.empty()) {
            paginas.back().push_back({w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble(),
                                      w.captured(4).toDouble(), w.captured(5).toStdString()});
        }
    }
    return paginas;
}

class InformeUiIdiomas : public InformeUiTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        InformeUiTest::SetUp();
        setLanguage(static_cast<std::uint8_t>(GetParam()));
    }
};

// The window has no key of form texts; its caption and buttons still speak
// the user's language.
TEST_P(InformeUiIdiomas, CaptionAndButtonsAreInTheUsersLanguage) {
    prepara(kDemoMini);
    abre();
    const bool ingles = GetParam() == 0;
    EXPECT_EQ(ventana->windowTitle().toStdString(), ingles ? "Settings report" : "Informe de ajustes");
    EXPECT_EQ(boton("imprimir")->text().toStdString(), ingles ? "Print" : "Imprimir");
    EXPECT_EQ(boton("btn_Exit")->text().toStdString(), ingles ? "Exit" : "Salir");
    EXPECT_EQ(boton("btn_Next")->toolTip().toStdString(), ingles ? "Next page" : "Página siguiente");
    EXPECT_EQ(boton("btn_Previous")->toolTip().toStdString(), ingles ? "Previous page" : "Página anterior");
}

// Every page of the full demo with everything in use, measured with the
// font the page is drawn in: no text overprints another or leaves the
// page's frame; and the PDF printout, read back by pdftotext, has no two
// words on top of each other.
TEST_P(InformeUiIdiomas, NoTextOverprintsAnotherWithTheRealFontOnScreenAndInPdf) {
    prepara(kDemoFull);
    LlenaConfiguracion(gFicheroTrabajo, gDirModelos + gBaseDatosModelo);
    abre();
    PaginasInforme& paginas = ventana->paginas();
    const int mostrada = paginas.PaginaActual;
    QImage hoja(767, 1067, QImage::Format_RGB32);
    for (int p = 1; p <= paginas.NumeroPaginas; ++p) {
        QPainter pintor(&hoja);
        SuperficieQtCajas s(pintor, hoja.width(), hoja.height());
        paginas.PaginaActual = p;
        paginas.Dibuja(s);
        EXPECT_GT(s.cajas.size(), 8u) << "page " << p;
        for (const std::string& fallo : FallosCajas(s.cajas, 100, 100, 11000, 15900))
            ADD_FAILURE() << "page " << p << ": " << fallo;
        if (p < paginas.NumeroPaginas) continue;
        // The display page: its objects' characters, each inside its cell
        // of 180 by 240 twips, whatever face the machine has.
        EXPECT_FALSE(s.caracteres.empty());
        for (const CajaTexto& c : s.caracteres) {
            EXPECT_NE(c.texto, "?") << "an object drawn without its family";
            EXPECT_LE(c.x1 - c.x0, 180) << c.texto;
            EXPECT_LE(c.y1 - c.y0, 240) << c.texto;
        }
    }
    paginas.PaginaActual = mostrada;

    const std::string pdf = folder.file("informe.pdf");
    imprime(pdf);
    double ancho = 0;
    const auto palabras = PalabrasPdf(pdf, ancho);
    ASSERT_EQ(palabras.size(), static_cast<std::size_t>(paginas.NumeroPaginas));
    for (std::size_t p = 0; p < palabras.size(); ++p) {
        EXPECT_GT(palabras[p].size(), 8u) << "sheet " << p + 1;
        // Words of neighbouring lines may share a sliver of height; words
        // that overprint share most of it.
        std::vector<CajaTexto> nucleos;
        for (const CajaTexto& w : palabras[p]) {
            const double margen = (w.y1 - w.y0) * 0.3;
            nucleos.push_back({w.x0, w.y0 + margen, w.x1, w.y1 - margen, w.texto});
        }
        for (const std::string& fallo : FallosCajas(nucleos, 0, 0, ancho, 1e6))
            ADD_FAILURE() << "sheet " << p + 1 << ": " << fallo;
    }
}

INSTANTIATE_TEST_SUITE_P(Idiomas, InformeUiIdiomas, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "English" : "Spanish"; });

TEST_F(InformeUiTest, OpensOnPageOnePagesOnAndDeletesItsFileWhenClosed) {
    prepara(kDemoFull);
    abre();
    ASSERT_TRUE(std::filesystem::exists(gFicheroInforme));
    EXPECT_TRUE(boton("imprimir")->isEnabled());
    EXPECT_FALSE(boton("btn_Previous")->isEnabled());
    ASSERT_TRUE(boton("btn_Next")->isEnabled());
    const int paginas = ventana->paginas().NumeroPaginas;
    EXPECT_EQ(caption(), text(1919) + " 1/" + std::to_string(paginas));
    boton("btn_Next")->click();
    EXPECT_EQ(caption(), text(1919) + " 2/" + std::to_string(paginas));
    EXPECT_TRUE(boton("btn_Previous")->isEnabled());
    ventana->Unload();
    ventana = nullptr;
    EXPECT_FALSE(std::filesystem::exists(gFicheroInforme));
}

TEST_F(InformeUiTest, AFailedBuildLeavesNothingToPrintOrPage) {
    prepara(kDemoFull);
    std::filesystem::remove(gFicheroTrabajo);
    abre();
    EXPECT_FALSE(ui.messages.empty());
    EXPECT_FALSE(boton("imprimir")->isEnabled());
    EXPECT_FALSE(boton("btn_Next")->isEnabled());
}

// One PDF file holds every page of every copy, with the section titles and
// the setting names as text.
TEST_F(InformeUiTest, PrintsTheFullDemoToOnePdf) {
    prepara(kDemoFull);
    exec(gFicheroTrabajo, "UPDATE [Salidas PROT] SET Codificacion = '0100' || substr(Codificacion, 5), "
                          "NombreAjuste = 'Trip relay #7' WHERE Indice = 1");
    abre();
    const int paginas = ventana->paginas().NumeroPaginas;
    const std::string pdf = folder.file("informe.pdf");
    imprime(pdf, 2);
    const std::string texto = pdfATexto(pdf);
    ASSERT_FALSE(texto.empty());
    for (std::int16_t titulo : {1854, 1906, 1862, 1908, 1888, 1912})
        EXPECT_NE(texto.find(text(titulo)), std::string::npos) << text(titulo);
    EXPECT_NE(texto.find("Trip relay #7"), std::string::npos);
    // Two copies of every page: the last footer twice, one page after another.
    const std::string ultimo = "Pag. " + std::to_string(paginas);
    const auto primero = texto.find(ultimo);
    ASSERT_NE(primero, std::string::npos);
    EXPECT_NE(texto.find(ultimo, primero + 1), std::string::npos);
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\f'), 2 * paginas);
}

// Between printed pages the status updates let events run: meanwhile the
// main window and the report take no command (no dialog may open under the
// printer's painter), and both take commands again afterwards.
TEST_F(InformeUiTest, NoCommandIsTakenWhilePagesPrint) {
    prepara(kDemoFull);
    abre();
    int vueltas = 0, conOrdenes = 0;
    ui.whileEventsRun = [&] {
        ++vueltas;
        if (ventana->isEnabled() || window.windowEnabled) ++conOrdenes;
    };
    imprime(folder.file("informe.pdf"));
    ui.whileEventsRun = nullptr;
    EXPECT_GT(vueltas, 0);
    EXPECT_EQ(conOrdenes, 0);
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_TRUE(window.windowEnabled);
}

// The image objects a PDF file holds: pdfimages lists every drawing of an
// image, under two lines of heading, with the number of the object drawn in
// its eleventh column. -1 when the file cannot be read.
int ImagenesPdf(const std::string& pdf) {
    const std::string lista = pdf + ".images";
    if (std::system(("pdfimages -list '" + pdf + "' > '" + lista + "'").c_str()) != 0) return -1;
    std::ifstream fichero(lista);
    std::set<std::string> objetos;
    int linea = 0;
    for (std::string texto; std::getline(fichero, texto);) {
        if (++linea <= 2) continue;
        std::istringstream columnas(texto);
        std::string columna;
        for (int c = 0; c < 11; ++c) columnas >> columna;
        objetos.insert(columna);
    }
    return static_cast<int>(objetos.size());
}

// The display page of a new configuration shows two glyphs in its 1,280
// cells, the background and the grey of reserved cells: every cell draws its
// glyph's one shared image, so the file holds two images and its five pages
// stay light.
TEST_F(InformeUiTest, ThePdfHoldsEachGlyphImageOnce) {
    prepara(kDemoFull);
    abre();
    ASSERT_EQ(ventana->paginas().NumeroPaginas, 5);
    const std::string pdf = folder.file("informe.pdf");
    imprime(pdf);
    EXPECT_EQ(ImagenesPdf(pdf), 2);
    EXPECT_LE(std::filesystem::file_size(pdf), 100u * 1024);
}

// A name left empty (Null) in a table the display page reads, in the
// configuration or in the relay model: the report names the record once,
// when it is built, and then every page is painted in the preview and
// printed to a PDF file without another word, since nothing that a page
// draws is read while it is painted.
struct CasoNombreVacio {
    bool enModelo;
    const char* tabla;
    const char* campo;
    const char* filas;  // the rows the display's lists read
};

class InformeNombreVacio : public InformeUiTest, public ::testing::WithParamInterface<CasoNombreVacio> {};

TEST_P(InformeNombreVacio, IsNamedOnceAndEveryPagePaintsAndPrintsWithoutAMessage) {
    const CasoNombreVacio& caso = GetParam();
    prepara(kDemoFull);
    const std::string tabla = db::quoteName(caso.tabla);
    exec(caso.enModelo ? gDirModelos + gBaseDatosModelo : gFicheroTrabajo,
         "UPDATE " + tabla + " SET " + caso.campo + " = NULL WHERE rowid = (SELECT rowid FROM " + tabla + " WHERE " +
             caso.filas + " ORDER BY rowid LIMIT 1 OFFSET 1)");
    abre();
    const auto nombrado = [&] {
        return std::count_if(ui.messages.begin(), ui.messages.end(), [&](const testing_support::RecordedMessage& m) {
            return m.text.find(text(3650)) != std::string::npos && m.text.find(caso.tabla) != std::string::npos &&
                   m.text.find(caso.campo) != std::string::npos;
        });
    };
    ASSERT_EQ(nombrado(), 1) << ::testing::PrintToString(messageTexts());
    const std::size_t mensajes = ui.messages.size();
    const int paginas = ventana->paginas().NumeroPaginas;
    ASSERT_TRUE(ventana->paginas().ConGrafico);
    auto* pagina = ventana->findChild<QWidget*>("pag(1)");
    for (int p = 1; p <= paginas; ++p) {
        EXPECT_FALSE(pagina->grab().isNull());
        if (p < paginas) boton("btn_Next")->click();
    }
    EXPECT_EQ(caption(), text(1919) + " " + std::to_string(paginas) + "/" + std::to_string(paginas));
    const std::string pdf = folder.file("informe.pdf");
    imprime(pdf);
    const std::string texto = pdfATexto(pdf);
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\f'), paginas);
    EXPECT_EQ(ui.messages.size(), mensajes) << ::testing::PrintToString(messageTexts());
}

INSTANTIATE_TEST_SUITE_P(
    TablasDelDisplay, InformeNombreVacio,
    ::testing::Values(CasoNombreVacio{false, "Eventos PROT", "NombreAjuste", "1"},
                      CasoNombreVacio{false, "Eventos CTRL", "NombreAjuste", "1"},
                      CasoNombreVacio{false, "Eventos COMU", "NombreAjuste", "1"},
                      CasoNombreVacio{false, "TiempoAperturaCierre CTRL", "NombreAjuste", "Configurable <> 0"},
                      CasoNombreVacio{false, "TiempoPrevio CTRL", "NombreAjuste", "Configurable <> 0"},
                      CasoNombreVacio{true, "PEst DEMOFULL", "Descripcion",
                                      "ByteComunicaciones IS NOT NULL AND ByteComunicaciones <> -1"},
                      CasoNombreVacio{true, "PMed DEMOFULL", "Nombre", "1"},
                      CasoNombreVacio{true, "QZ_tarvo IO", "nombre", "CPU IN (0, 1)"},
                      CasoNombreVacio{true, "QZ_tarvo MedidasContadoresAnalogicas", "Nombre", "Tipo BETWEEN 3 AND 5"},
                      CasoNombreVacio{true, "PMan DEMOFULL", "Nombre", "CPU = 0"}),
    [](const ::testing::TestParamInfo<CasoNombreVacio>& info) {
        std::string nombre = info.param.tabla;
        nombre.erase(std::remove_if(nombre.begin(), nombre.end(), [](char c) { return !std::isalnum(c); }),
                     nombre.end());
        return nombre;
    });

// The real main window with the report open in it: closing the main window
// while the pages print is refused (nothing may close under the printer's
// painter, and a close would ask a question) and the print ends whole; once
// printed, the window closes as usual.
class InformeEnMadre : public programa_test::ProgramaConConfiguracion {};

TEST_F(InformeEnMadre, TheMainWindowStaysOpenWhilePagesPrintAndClosesAfterwards) {
    ASSERT_NO_FATAL_FAILURE(arranca(0));
    madre->accion("mnuCrearInforme")->trigger();
    auto* informe = dynamic_cast<InformeUi*>(FormularioActivo());
    ASSERT_NE(informe, nullptr);
    const int paginas = informe->paginas().NumeroPaginas;
    ASSERT_GT(paginas, 1);
    ui.messages.clear();
    // Were the close let through, it would ask about the unsaved
    // configuration: the answer No would end the program.
    ui.answers = {ui::Answer::No};
    int intentos = 0;
    bool cerrada = false, visible = false;
    ui.whileEventsRun = [&] {
        if (intentos++ > 0) return;
        cerrada = madre->close();
        visible = madre->isVisible();
    };
    const std::string pdf = programa.root() + "informe.pdf";
    {
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(QString::fromStdString(pdf));
        informe->ImprimeEn(impresora);
    }
    ui.whileEventsRun = nullptr;
    ASSERT_GT(intentos, 0);
    EXPECT_FALSE(cerrada);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(madre->isVisible());
    EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(ui.messages.size());
    EXPECT_EQ(FormularioActivo(), informe);
    std::string texto;
    {
        const std::string txt = pdf + ".txt";
        ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + txt + "'").c_str()), 0);
        std::ifstream fichero(txt);
        texto.assign(std::istreambuf_iterator<char>(fichero), {});
    }
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\f'), paginas);

    ASSERT_EQ(ui.answers.size(), 1u);
    EXPECT_TRUE(madre->close());
    EXPECT_FALSE(madre->isVisible());
    EXPECT_TRUE(ui.answers.empty());
}

}  // namespace
}  // namespace informe_test
