#include <string>
#include <vector>

#include "common/listas_grafico.h"
#include "core/informe_fixture.h"
#include "display/dialogos_objeto.h"
#include "display/parametros_objeto.h"
#include "display/registro_grafico.h"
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
    exec(gFicheroTrabajo,
         "INSERT INTO [Grafico COMU] (Identificador, apaN2, apa, cpu, donde, txt_m, x, y, pag, Codificacion) "
         "VALUES (1, 43, 45, 5, 2, '6400000041', 3, 4, 0, '2D0564000000410002030400')");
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

// A state, an event and a terminal object of each CPU that has such points,
// placed through the editor's record writer, print their point's name and
// their CPU as the editor's dialog finds them. The demo model numbers each
// CPU's status bytes from ten times the CPU. Its configuration has 32
// protection events (slots 0-31), 32 control events ending below the 16
// communication events (slots 48-79 and 80-95): a control event may lie in
// byte 8.
TEST_F(InformeTest, StatesEventsAndTerminalsPrintTheirPointAndCpu) {
    prepara(kDemoFull);
    struct Objeto {
        std::int16_t tipo, apa, donde;
        const char* nombre;
        const char* cpu;
        std::int16_t textoTipo;
    };
    const Objeto objetos[] = {
        {23, 14, 0, "Start", "0", 1951},               // state bit 1 of byte 0
        {23, 14, 12, "Breaker closed", "1", 1951},     // of byte 12
        {23, 14, 24, "Clock synchronised", "2", 1951}, // of byte 24
        {24, 27, 0, "Phase O/C trip", "0", 1966},      // protection event 1: slot 1
        {24, 27, 6, "Breaker closed", "1", 1966},      // control event 1: slot 96 - 16 - 32 + 1
        {24, 26, 8, "Control event 17", "1", 1966},    // control event 16: slot 64
        {24, 26, 10, "Relay started", "2", 1966},      // communication event 0: slot 96 - 16
        {45, 49, 0, "Input P2", "0", 1905},
        {45, 49, 3, "Output C2", "1", 1968},
        {23, 18, 15, "", "1", 1951},  // no state has bit 5 of byte 15
    };
    {
        auto bd = db::Database::open(gFicheroTrabajo);
        auto rs = bd->openRecordset("Grafico COMU", db::RecordsetType::Dynaset);
        std::int16_t id = 1;
        for (const Objeto& o : objetos) {
            GuardaObjetoEstado(*rs, 0, id, o.tipo, o.apa, 0, "OFF", "ON", o.donde, static_cast<std::int16_t>(id - 1), 5, 0);
            ++id;
        }
    }
    Informe informe;
    ASSERT_TRUE(informe.CargaReport()) << ::testing::PrintToString(messageTexts());
    std::vector<std::string> esperadas;
    int fila = 1;
    for (const Objeto& o : objetos) {
        esperadas.push_back(text(o.textoTipo) + "#40 " + o.nombre + "#40 " + o.cpu + "#40 OFF#40 ON#40 " +
                            std::to_string(fila) + "#40 6#40 0#40 ");
        ++fila;
    }
    EXPECT_EQ(secciones().at(text(1912)).filas, esperadas);

    // The editor's dialogs find the same point, in the list of that CPU.
    for (const Objeto& o : objetos) {
        SCOPED_TRACE(o.nombre);
        ObjOperacion = 2;
        ObjApa = o.apa;
        ObjDonde = o.donde;
        ObjCpu = -1;
        const auto hallado = o.tipo == 45 ? BuscaIO() : BuscaEstadoEvento(o.tipo);
        if (*o.nombre == 0) {
            EXPECT_FALSE(hallado.has_value());
            continue;
        }
        ASSERT_TRUE(hallado.has_value());
        const ColumnasPuntos& lista = o.tipo == 45 ? PIO : FuenteEstadosEventos(o.tipo);
        EXPECT_EQ(Columna(lista, hallado->lista)[static_cast<std::size_t>(hallado->fila)].Nombre, o.nombre);
        EXPECT_EQ(std::to_string(o.tipo == 45 ? hallado->lista / 2 : ObjCpu), o.cpu);
    }
}

}  // namespace
}  // namespace informe_test
