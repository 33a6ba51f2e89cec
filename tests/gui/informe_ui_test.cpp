#include "report/ui/informe_ui.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/informe_fixture.h"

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
    QPushButton* boton(const char* nombre) const { return ventana->findChild<QPushButton*>(nombre); }
    std::string caption() const { return ventana->findChild<QLabel*>("paginator")->text().toStdString(); }

    static std::string pdfATexto(const std::string& pdf) {
        const std::string txt = pdf + ".txt";
        const std::string orden = "pdftotext -layout '" + pdf + "' '" + txt + "'";
        if (std::system(orden.c_str()) != 0) return "";
        std::ifstream fichero(txt);
        return std::string(std::istreambuf_iterator<char>(fichero), {});
    }

    InformeUi* ventana = nullptr;
};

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
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(QString::fromStdString(pdf));
    impresora.setCopyCount(2);
    ventana->ImprimeEn(impresora);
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

}  // namespace
}  // namespace informe_test
