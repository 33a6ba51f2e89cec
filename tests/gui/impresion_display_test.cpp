// The display editor's print button through real widgets: the number
// dialog, a printer dialog that chooses a PDF file (read back with
// pdftotext), the copies, and the ways a print ends without a sheet.
#include "display/ui/impresion_display.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "common/rutinas_ficheros.h"
#include "configdb/inicializacion.h"
#include "core/configdb_fixture.h"
#include "display/ui/com_grafico.h"
#include "display/ui/numero_grafico.h"
#include "platform/files.h"
#include "support/dialogo_modal.h"

namespace {

using configdb_test::kDemoFull;
using testing_support::AlMostrarse;

// Types into the number dialog's box and presses its button.
void Escribe(NumeroDeGrafico* d, const QString& texto) {
    auto* caja = d->findChild<QLineEdit*>("Text1");
    caja->setFocus();
    QTest::keyClicks(caja, texto);
}

void Acepta(NumeroDeGrafico* d, const QString& numero) {
    Escribe(d, numero);
    QTest::mouseClick(d->findChild<QPushButton*>("Command1"), Qt::LeftButton);
}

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
        ASSERT_NO_FATAL_FAILURE(nuevaConfiguracion());
        exec(gFicheroTrabajo,
             "INSERT INTO [Grafico COMU] (Identificador, apaN2, apa, cpu, x, y, pag, Codificacion) VALUES "
             "(1, 11, 4, 4, 2, 12, 0, '040400000000000000020C00')");
        ui.messages.clear();
        pdf = folder.file("display.pdf");
    }
    void TearDown() override {
        InstalaDialogoImpresora({});
        ConfigdbTest::TearDown();
    }
    // The printer dialog chooses a PDF file with this many copies, or is cancelled.
    void impresora(int copias, bool acepta = true) {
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
    AlMostrarse<NumeroDeGrafico> numero([](NumeroDeGrafico* d) { Acepta(d, "417"); });
    ComGrafico editor;
    editor.Form_Load();
    editor.show();
    auto* boton = editor.findChild<QPushButton*>("imprimir");
    ASSERT_NE(boton, nullptr);
    EXPECT_FALSE(boton->accessibleName().isEmpty());
    QTest::mouseClick(boton, Qt::LeftButton);
    editor.Form_Unload();

    EXPECT_TRUE(numero.visto());
    EXPECT_EQ(dialogos, 1);
    ASSERT_TRUE(files::exists(pdf));
    EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());
    const QString ruta = QString::fromStdString(pdf);
    EXPECT_NE(Ejecuta("pdfinfo", {ruta}).find("Pages:           2"), std::string::npos);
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

TEST_F(ImpresionDisplayTest, CancelledPrinterDialogSaysSoAndPrintsNothing) {
    impresora(1, false);
    AlMostrarse<NumeroDeGrafico> numero([](NumeroDeGrafico* d) { Acepta(d, "1"); });
    EXPECT_FALSE(ImprimeDisplay(nullptr));
    EXPECT_EQ(dialogos, 1);
    EXPECT_FALSE(files::exists(pdf));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{text(3592)});
}

TEST_F(ImpresionDisplayTest, PrintThatCannotBeWrittenSaysSo) {
    pdf = folder.file("no/such/folder/display.pdf");
    impresora(1);
    AlMostrarse<NumeroDeGrafico> numero([](NumeroDeGrafico* d) { Acepta(d, "1"); });
    EXPECT_FALSE(ImprimeDisplay(nullptr));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind(gDiccionario.Texto(3593, "").substr(0, 20), 0), 0u) << ui.messages[0].text;
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
}

TEST_F(ImpresionDisplayTest, NumberDialogClosedWithoutANumberPrintsNothing) {
    impresora(1);
    AlMostrarse<NumeroDeGrafico> numero([](NumeroDeGrafico* d) {
        Escribe(d, "12");
        d->reject();
    });
    EXPECT_FALSE(ImprimeDisplay(nullptr));
    EXPECT_TRUE(numero.visto());
    EXPECT_EQ(dialogos, 0);
    EXPECT_FALSE(files::exists(pdf));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ImpresionDisplayTest, NumberDialogTakesTenTypedCharactersAndOnlyANumber) {
    NumeroDeGrafico d;
    d.show();
    auto* caja = d.findChild<QLineEdit*>("Text1");
    Escribe(&d, "12345678901");
    EXPECT_EQ(caja->text(), "1234567890");
    QTest::keyClick(caja, Qt::Key_Backspace);
    EXPECT_EQ(caja->text(), "123456789");

    caja->setText("12a");
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(caja->selectedText(), "12a");
    caja->setText("");
    d.Command1_Click();
    EXPECT_TRUE(d.isVisible());

    caja->setText("-1.5");
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Aceptado(), "-1.5");
}

}  // namespace
