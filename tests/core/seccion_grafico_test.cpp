#include <string>
#include <vector>

#include "core/informe_fixture.h"
#include "report/informe.h"

namespace informe_test {
namespace {

// The cells of a row or header line of the work file, without line code.
std::vector<std::string> Celdas(const std::string& linea) {
    std::vector<std::string> celdas;
    std::string texto = linea.substr(3);
    for (std::size_t marca; (marca = texto.find('#')) != std::string::npos;) {
        celdas.push_back(texto.substr(0, marca));
        texto = texto.substr(marca + 4);
    }
    return celdas;
}

// The analogue value dialog keeps the maximum first: maximum 100 (0064, low
// byte first "6400"), minimum 0, one decimal. Each number is printed under
// its own heading.
TEST_F(InformeTest, AnAnalogueValuePrintsItsMaximumUnderMaximum) {
    prepara(kDemoFull);
    exec(gFicheroTrabajo, "INSERT INTO [Grafico COMU] (Identificador, apaN2, apa, cpu, donde, txt_m, x, y, pag) "
                          "VALUES (1, 43, 45, 5, 2, '6400000041', 3, 4, 0)");
    Informe informe;
    ASSERT_TRUE(informe.CargaReport()) << ::testing::PrintToString(messageTexts());
    std::string cabecera, fila;
    for (const std::string& linea : lineas()) {
        if (linea.rfind("#5 ", 0) == 0) cabecera = linea;
        if (linea.rfind("#4 " + text(1972) + "#40 ", 0) == 0) {
            fila = linea;
            break;
        }
    }
    ASSERT_FALSE(fila.empty());
    const auto titulos = Celdas(cabecera);
    const auto valores = Celdas(fila);
    ASSERT_EQ(titulos.size(), 8u);
    ASSERT_EQ(valores.size(), 8u);
    EXPECT_EQ(titulos[2], text(1970));  // "Maximum"
    EXPECT_EQ(valores[2], "100");
    EXPECT_EQ(titulos[3], text(1969));  // "Minimum"
    EXPECT_EQ(valores[3], "0");
    EXPECT_EQ(titulos[4], text(1971));
    EXPECT_EQ(valores[4], "1");
    EXPECT_EQ(std::vector<std::string>(valores.begin() + 5, valores.end()),
              (std::vector<std::string>{"4", "5", "0"}));
}

}  // namespace
}  // namespace informe_test
