// The display editor's print button through real widgets: the number
// dialog, a printer dialog that chooses a PDF file (read back with
// pdftotext), the copies, and the ways a print ends without a sheet.
#include "display/ui/impresion_display.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "common/rutinas_ficheros.h"
#include "configdb/inicializacion.h"
#include "core/configdb_fixture.h"
#include "common/ui/superficie_qt.h"
#include "display/impresion_grafico.h"
#include "display/ui/com_grafico.h"
#include "display/ui/hoja_glifos.h"
#include "display/ui/numero_grafico.h"
#include "platform/files.h"
#include "support/dialogo_modal.h"

namespace {

using configdb_test::kDemoFull;
using testing_support::AlMostrarse;

// Types into the number dialog's box and presses its button.
void Escribe(NumeroDeGrafico* d, const QString& texto) {
    // The number box is the line edit named Text1.
    auto* caja = d->findChild<QLineEdit*>("Text1");
    // Typed keys reach the box only if it has focus.
    caja->setFocus();
    QTest::keyClicks(caja, texto);
}

// Types the number, then presses Command1 to accept it.
void Acepta(NumeroDeGrafico* d, const QString& numero) {
    Escribe(d, numero);
    QTest::mouseClick(d->findChild<QPushButton*>("Command1"), Qt::LeftButton);
}

// Runs an external program, waits up to 60 seconds for it and returns what it wrote to standard
// output.
std::string Ejecuta(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForFinished(60000)) << programa.toStdString();
    return p.readAllStandardOutput().toStdString();
}

class ImpresionDisplayTest : public configdb_test::ConfigdbTest {
protected:
    void SetUp() override {
        ConfigdbTest::SetUp();
        // Stops SetUp when the new configuration could not be made.
        ASSERT_NO_FATAL_FAILURE(nuevaConfiguracion());
        // Adds one display object so the printed sheet has content.
        exec(gFicheroTrabajo,
             "INSERT INTO [Grafico COMU] (Identificador, apaN2, apa, cpu, x, y, pag, Codificacion) VALUES "
             "(1, 11, 4, 4, 2, 12, 0, '040400000000000000020C00')");
        // Setup messages are cleared so each test sees only its own.
        ui.messages.clear();
        pdf = folder.file("display.pdf");
    }
    void TearDown() override {
        // Removes the printer-dialog hook that impresora installed. The hook's lambda captures
        // this fixture and must not outlive it.
        InstalaDialogoImpresora({});
        ConfigdbTest::TearDown();
    }
    // The printer dialog chooses a PDF file with this many copies, or is cancelled.
    void impresora(int copias, bool acepta = true) {
        // Instead of a real printer dialog, this counts the call, sends output to the PDF with the
        // given copies, and accepts or cancels.
        InstalaDialogoImpresora([this, copias, acepta](QPrinter& p, QWidget*) {
            ++dialogos;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(QString::fromStdString(pdf));
            p.setCopyCount(copias);
            return acepta;
        });
    }

    std::string pdf;
    int dialogos = 0;
};

TEST_F(ImpresionDisplayTest, SheetGoesToAPdfOncePerCopy) {
    impresora(2);
    // Answers the number dialog with 417 when it appears.
    AlMostrarse<NumeroDeGrafico> numero([](NumeroDeGrafico* d) { Acepta(d, "417"); });
    ComGrafico editor;
    editor.Form_Load();
    editor.show();
    auto* boton = editor.findChild<QPushButton*>("imprimir");
    ASSERT_NE(boton, nullptr);
    // The print button has an accessible name.
    EXPECT_FALSE(boton->accessibleName().isEmpty());
    QTest::mouseClick(boton, Qt::LeftButton);
    // The form is unloaded before the PDF is checked.
    editor.Form_Unload();

    EXPECT_TRUE(numero.visto());
    EXPECT_EQ(dialogos, 1);
    ASSERT_TRUE(files::exists(pdf));
    EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());
    const QString ruta = QString::fromStdString(pdf);
    // Two copies give two pages in the PDF.
    EXPECT_NE(Ejecuta("pdfinfo", {ruta}).find("Pages:           2"), std::string::npos);
    // Each copy carries the same header, including the number typed after text 2156.
    for (int pagina : {1, 2}) {
        const std::string texto =
            Ejecuta("pdftotext", {"-f", QString::number(pagina), "-l", QString::number(pagina), ruta, "-"});
        SCOPED_TRACE(texto);
        for (const std::string& esperado :
             {std::string("QZ_Tarvo32"), text(2156) + " 417", Mayusculas(text(2150)), Mayusculas(text(2157)),
              Mayusculas(text(2158)), std::string("Pag. 1")})
            EXPECT_NE(texto.find(esperado), std::string::npos) << esperado;
    }
}

// An event without a name is named once, when the editor loads its lists;
// the sheet is read before it is painted, so printing adds no word.
TEST_F(ImpresionDisplayTest, ANameLeftEmptyIsNamedWhenTheEditorOpensNotWhileTheSheetPrints) {
    // Event 2 is left without a name.
    exec(gFicheroTrabajo, "UPDATE [Eventos PROT] SET NombreAjuste = NULL WHERE Indice = 2");
    impresora(1);
    AlMostrarse<NumeroDeGrafico> numero([](NumeroDeGrafico* d) { Acepta(d, "7"); });
    ComGrafico editor;
    editor.Form_Load();
    editor.show();
    // Opening the editor named the event, which raised one message holding text 3650 and the table
    // name.
    ASSERT_EQ(ui.messages.size(), 1u) << ::testing::PrintToString(messageTexts());
    EXPECT_NE(ui.messages[0].text.find(text(3650)), std::string::npos);
    EXPECT_NE(ui.messages[0].text.find("Eventos PROT"), std::string::npos);
    QTest::mouseClick(editor.findChild<QPushButton*>("imprimir"), Qt::LeftButton);
    editor.Form_Unload();
    ASSERT_TRUE(files::exists(pdf));
    // Printing raised no further message.
    EXPECT_EQ(ui.messages.size(), 1u) << ::testing::PrintToString(messageTexts());
}

TEST_F(ImpresionDisplayTest, ThePrintedPagesDrawTheBreakerFromTheGlyphSheet) {
    // A breaker's block on page 1, rows 2-3, columns 10-12.
    Pantallas pantallas;
    pantallas.PaginaActual(0);
    // Glyph n+10 sits below glyph n, so these two rows of three make the breaker's 33 by 30 block.
    const int glifos[2][3] = {{20, 21, 22}, {30, 31, 32}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            pantallas.PonActual(2 + i, 10 + j);
            pantallas.PonGlifo(static_cast<std::int16_t>(glifos[i][j]));
        }
    // 5 twips a pixel: a glyph pixel (15 twips) is 3 by 3 pixels, the cells
    // 36 pixels apart from x = 1850 / 5, the rows 48 apart.
    QImage hoja(11500 / 5, 16000 / 5, QImage::Format_RGB32);
    hoja.fill(Qt::white);
    {
        QPainter pintor(&hoja);
        SuperficieQt superficie(pintor, hoja.width(), hoja.height());
        // Drawing uses the glyph sheet generated in code.
        superficie.PonGlifos(Glifo);
        ImprimeGrafico(superficie, pantallas, "");
    }
    // Pixels of the block (33 by 30) worked out by hand: frame, circle, bar,
    // leads, and the gaps between them.
    struct Punto {
        int x, y;
        bool negro;
    };
    const Punto puntos[] = {{4, 14, true},   {28, 20, true}, {10, 2, true}, {8, 14, true},
                            {24, 15, true},  {16, 14, true}, {16, 0, true}, {16, 29, true},
                            {11, 14, false}, {6, 14, false}, {1, 1, false}, {14, 1, false}};
    const auto coincide = [&](int arriba) {
        for (const Punto& p : puntos) {
            // Glyphs are 11 pixels wide and each glyph pixel is 3 pixels on the page, so the +1
            // samples the middle of its 3 by 3 square. For example, x = 16 gives 370 + 36*11 + 15
            // + 1 = 782.
            const int x = 1850 / 5 + 36 * (10 + p.x / 11) + 3 * (p.x % 11) + 1;
            // Glyphs are 15 pixels high and rows are 48 apart, with the offset starting from the
            // top found by the search.
            const int y = arriba + 48 * (p.y / 15) + 3 * (p.y % 15) + 1;
            if ((hoja.pixelColor(x, y) == QColor(Qt::black)) != p.negro) return false;
        }
        return true;
    };
    // Where the grid starts below the title depends on the fonts: look for it.
    bool encontrado = false;
    // Tries each top offset until all points match, stopping 100 pixels above the bottom of the
    // page.
    for (int arriba = 0; arriba + 100 < hoja.height() && !encontrado; ++arriba) encontrado = coincide(arriba);
    EXPECT_TRUE(encontrado);
}

TEST_F(ImpresionDisplayTest, WithoutAPrintIconTheButtonSaysPrint) {
    // A desktop without an icon theme.
    const QString tema = QIcon::themeName();
    const QStringList rutas = QIcon::themeSearchPaths(), reserva = QIcon::fallbackSearchPaths();
    QIcon::setThemeSearchPaths({});
    QIcon::setFallbackSearchPaths({});
    QIcon::setThemeName("none");
    ComGrafico editor;
    editor.Form_Load();
    auto* boton = editor.findChild<QPushButton*>("imprimir");
    editor.Form_Unload();
    // Restored before the assertions, so a failing ASSERT cannot leave the theme unset for later
    // tests.
    QIcon::setThemeName(tema);
    QIcon::setThemeSearchPaths(rutas);
    QIcon::setFallbackSearchPaths(reserva);
    ASSERT_NE(boton, nullptr);
    ASSERT_TRUE(boton->icon().isNull());
    EXPECT_EQ(boton->text().toStdString(), text(3594));
}

TEST_F(ImpresionDisplayTest, ADoubleClickPrintsOnce) {
    impresora(1, false);  // each print ends with one message
    int numeros = 0;
    QTimer reloj;
    // Polls every 10 ms for a modal number dialog, counts each one and answers it with 1.
    QObject::connect(&reloj, &QTimer::timeout, [&numeros] {
        if (auto* d = qobject_cast<NumeroDeGrafico*>(QApplication::activeModalWidget())) {
            ++numeros;
            Acepta(d, "1");
        }
    });
    reloj.start(10);
    ComGrafico editor;
    editor.Form_Load();
    editor.show();
    auto* boton = editor.findChild<QPushButton*>("imprimir");
    // A double click as the window system delivers it.
    QTest::mouseClick(boton, Qt::LeftButton);
    QTest::mousePress(boton, Qt::LeftButton);
    QTest::mouseDClick(boton, Qt::LeftButton);
    QTest::mouseRelease(boton, Qt::LeftButton);
    // The double click led to a single number dialog and a single printer dialog.
    EXPECT_EQ(numeros, 1);
    EXPECT_EQ(dialogos, 1);
    // The cancelled printer dialog reports once, with text 3592.
    EXPECT_EQ(messageTexts(), std::vector<std::string>{text(3592)});
    // The button is not left pressed after the double click.
    EXPECT_FALSE(boton->isDown());
    // The next click is a print of its own.
    QTest::mouseClick(boton, Qt::LeftButton);
    editor.Form_Unload();
    EXPECT_EQ(numeros, 2);
}

TEST_F(ImpresionDisplayTest, CancelledPrinterDialogSaysSoAndPrintsNothing) {
    impresora(1, false);
    AlMostrarse<NumeroDeGrafico> numero([](NumeroDeGrafico* d) { Acepta(d, "1"); });
    // Prints without a parent widget; false means no sheet was printed.
    EXPECT_FALSE(ImprimeDisplay(nullptr));
    EXPECT_EQ(dialogos, 1);
    EXPECT_FALSE(files::exists(pdf));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{text(3592)});
}

TEST_F(ImpresionDisplayTest, PrintThatCannotBeWrittenSaysSo) {
    // The folder does not exist, so the PDF cannot be written.
    pdf = folder.file("no/such/folder/display.pdf");
    impresora(1);
    AlMostrarse<NumeroDeGrafico> numero([](NumeroDeGrafico* d) { Acepta(d, "1"); });
    EXPECT_FALSE(ImprimeDisplay(nullptr));
    ASSERT_EQ(ui.messages.size(), 1u);
    // rfind with position 0 tests for a prefix: the message starts like text 3593 with an empty
    // argument.
    EXPECT_EQ(ui.messages[0].text.rfind(gDiccionario.Texto(3593, "").substr(0, 20), 0), 0u) << ui.messages[0].text;
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
}

TEST_F(ImpresionDisplayTest, NumberDialogClosedWithoutANumberPrintsNothing) {
    impresora(1);
    AlMostrarse<NumeroDeGrafico> numero([](NumeroDeGrafico* d) {
        Escribe(d, "12");
        // Closing the dialog without accepting drops the typed number.
        d->reject();
    });
    EXPECT_FALSE(ImprimeDisplay(nullptr));
    EXPECT_TRUE(numero.visto());
    // No printer dialog was shown and no message was raised.
    EXPECT_EQ(dialogos, 0);
    EXPECT_FALSE(files::exists(pdf));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ImpresionDisplayTest, NumberDialogTakesTenTypedCharactersAndOnlyANumber) {
    NumeroDeGrafico d;
    d.show();
    auto* caja = d.findChild<QLineEdit*>("Text1");
    // Eleven characters are typed but only ten are kept.
    Escribe(&d, "12345678901");
    EXPECT_EQ(caja->text(), "1234567890");
    QTest::keyClick(caja, Qt::Key_Backspace);
    EXPECT_EQ(caja->text(), "123456789");

    // Return with a text that is not a number keeps the dialog open and selects the text.
    caja->setText("12a");
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(caja->selectedText(), "12a");
    caja->setText("");
    // An empty box is refused as well.
    d.Command1_Click();
    EXPECT_TRUE(d.isVisible());

    // A negative decimal counts as a number; Aceptado returns the typed text.
    caja->setText("-1.5");
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Aceptado(), "-1.5");
}

}  // namespace
