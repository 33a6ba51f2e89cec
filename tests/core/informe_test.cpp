#include "report/informe.h"

#include <bit>
#include <cstdint>

#include "common/listas_grafico.h"
#include "core/informe_fixture.h"
#include "support/file_size_limit.h"

namespace informe_test {
namespace {

// The 16-bit mask of a record's image: its first two bytes, low byte first.
int BitsMascara(const std::string& codificacion) {
    if (codificacion.size() < 4) return 0;
    const unsigned bajo = std::stoul(codificacion.substr(0, 2), nullptr, 16);
    const unsigned alto = std::stoul(codificacion.substr(2, 2), nullptr, 16);
    return std::popcount(bajo | alto << 8);
}

// Rows a condition record gives: one per required command bit and state,
// the set bits of the first ten bytes of its image.
int BitsCondicion(const std::string& codificacion) {
    int bits = 0;
    for (std::size_t i = 0; i < 20; i += 2) bits += std::popcount(std::stoul(codificacion.substr(i, 2), nullptr, 16));
    return bits;
}

struct Tabla {
    const char* tabla;
    std::int16_t titulo;
    enum { Mascara, Condicion, Entradas, Todas } regla;
};
constexpr Tabla kTablas[] = {
    {"ANDs PROT", 1903, Tabla::Mascara},        {"Salidas PROT", 1906, Tabla::Mascara},
    {"Eventos PROT", 1907, Tabla::Mascara},     {"Salidas CTRL", 1893, Tabla::Mascara},
    {"Eventos CTRL", 1894, Tabla::Mascara},     {"BitMando CTRL", 1892, Tabla::Mascara},
    {"Eventos COMU", 1889, Tabla::Mascara},     {"LEDs COMU", 1888, Tabla::Mascara},
    {"Actuacion CTRL", 1862, Tabla::Condicion}, {"Fallo CTRL", 1863, Tabla::Condicion},
    {"Exito CTRL", 1864, Tabla::Condicion},     {"Entradas PROT", 1904, Tabla::Entradas},
    {"EsperaConfirmacion CTRL", 1890, Tabla::Todas},
};

class InformeModelos : public InformeTest, public ::testing::WithParamInterface<DemoModel> {};

// Every section of a demo model holds the rows its table's records call
// for, worked out here from the records themselves.
TEST_P(InformeModelos, EverySectionHoldsTheRowsOfItsRecords) {
    prepara(GetParam());
    // Some set signals, so that the sections have rows to show.
    for (const char* tabla : {"Salidas PROT", "Eventos PROT", "LEDs COMU", "Eventos COMU"})
        exec(gFicheroTrabajo, "UPDATE " + db::quoteName(tabla) + " SET Codificacion = '0580' || substr(Codificacion, 5) WHERE Indice = 2");
    if (ExisteGrupo("Actuacion CTRL"))
        exec(gFicheroTrabajo, "UPDATE [Actuacion CTRL] SET MascaraBitMando = '0000000000000011', MascaraEstado = '0003', "
                              "Codificacion = '1100000000000000' || '0300' || '0000000000000000' || '1111' WHERE Indice = 5");

    Informe informe;
    ASSERT_TRUE(informe.CargaReport()) << ::testing::PrintToString(messageTexts());
    const auto hechas = secciones();
    int comprobadas = 0;
    for (const Tabla& t : kTablas) {
        if (!ExisteGrupo(t.tabla)) {
            EXPECT_EQ(hechas.count(text(t.titulo)), 0u) << t.tabla;
            continue;
        }
        std::size_t esperadas = 0;
        auto bd = db::Database::open(gFicheroTrabajo, db::OpenMode::ReadOnly);
        auto rs = bd->openRecordset(t.tabla, db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) {
            switch (t.regla) {
                case Tabla::Mascara: esperadas += BitsMascara(rs->field("Codificacion").toText()); break;
                case Tabla::Condicion:
                    esperadas += BitsCondicion(rs->field("Codificacion").toText());
                    break;
                case Tabla::Entradas: esperadas += rs->field("Codificacion").toText() != "00"; break;
                case Tabla::Todas: ++esperadas; break;
            }
        }
        ASSERT_EQ(hechas.count(text(t.titulo)), 1u) << t.tabla;
        EXPECT_EQ(hechas.at(text(t.titulo)).filas.size(), esperadas) << t.tabla;
        ++comprobadas;
    }
    EXPECT_GE(comprobadas, 5);
    // The display section is there, and its page is counted beyond the last page line.
    EXPECT_EQ(hechas.count(text(1912)), 1u);
    int lineasPagina = 0;
    for (const std::string& linea : lineas()) lineasPagina += linea.rfind("#0", 0) == 0;
    EXPECT_EQ(informe.NumeroPaginas, lineasPagina + 1);
    EXPECT_EQ(window.panelText(common::kPanelInformacion).find(text(104)), 0u);
}

INSTANTIATE_TEST_SUITE_P(DemoModels, InformeModelos, ::testing::Values(kDemoFull, kDemoMini),
                         [](const auto& info) { return std::string(info.param.baseDatos).substr(0, 8); });

// A record's set bits each give a row; the first carries its number, name,
// group (from 1) and the signal of its lowest bit.
TEST_F(InformeTest, MaskRowsNameTheSignalsOfTheRecordsGroup) {
    prepara(kDemoFull);
    exec(gFicheroTrabajo, "UPDATE [Salidas PROT] SET Codificacion = '018002000100', GrupoSenyales = 2, "
                          "NombreAjuste = 'Trip #1' WHERE Indice = 3");
    const auto estados = column(gDirModelos + gBaseDatosModelo, "QZ_tarvo Estados Proteccion", "Entrada");
    Informe informe;
    ASSERT_TRUE(informe.CargaReport());
    const auto filas = secciones().at(text(1906)).filas;
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0], "3#40 Trip ##1#40 3#40 1#40 " + estados.at(32) + "#40 ");
    EXPECT_EQ(filas[1], "  #40   #40   #40 0#40 " + estados.at(47) + "#40 ");
}

TEST_F(InformeTest, ConditionRowsNameBitsStatesAndTheFixedManoeuvresOnly) {
    prepara(kDemoFull);
    exec(gFicheroTrabajo, "UPDATE [Actuacion CTRL] SET MascaraBitMando = '0000000000000003', ValorBitMando = "
                          "'0000000000000001', MascaraEstado = '0001', ValorEstado = '0000', Codificacion = "
                          "'0300000000000000' || '0100' || '0100000000000000' || '0000' WHERE Indice IN (6, 9)");
    const auto bits = column(gFicheroTrabajo, "BitMando CTRL", "NombreAjuste");
    const auto maniobras = column(gFicheroTrabajo, "TiempoPrevio CTRL", "NombreAjuste");
    const auto externos = column(gDirModelos + gBaseDatosModelo, "QZ_tarvo Estados Externos CTRL", "Entrada");
    Informe informe;
    ASSERT_TRUE(informe.CargaReport());
    const auto filas = secciones().at(text(1862)).filas;
    ASSERT_EQ(filas.size(), 6u);
    // Indice 6: manoeuvre 1 (a fixed one), condition 2.
    EXPECT_EQ(filas[0], "6#40 2" + text(1873) + " " + text(1868) + "-3#40 1#40 " + bits.at(0) + "#40 ");
    EXPECT_EQ(filas[1], " #40  #40 0#40 " + bits.at(1) + "#40 ");
    EXPECT_EQ(filas[2], " #40  #40 0#40 " + externos.at(0) + "#40 ");
    // Indice 9: manoeuvre 2, named by the third record, with the table's own label.
    EXPECT_EQ(filas[3], "9#40 1" + text(1865) + " " + maniobras.at(2) + "#40 1#40 " + bits.at(0) + "#40 ");
}

// External states are numbered as the condition forms number them: a record
// without a name takes no number, a name of blanks keeps its own.
TEST_F(InformeTest, ConditionRowsNumberTheExternalStatesAsTheFormsDo) {
    prepara(kDemoFull);
    exec(gDirModelos + gBaseDatosModelo,
         "UPDATE [QZ_tarvo Estados Externos CTRL] SET Entrada = CASE rowid WHEN 2 THEN NULL ELSE '  ' END "
         "WHERE rowid IN (2, 4)");
    exec(gFicheroTrabajo, "UPDATE [Actuacion CTRL] SET MascaraBitMando = '0000000000000000', ValorBitMando = "
                          "'0000000000000000', MascaraEstado = '0007', ValorEstado = '0004', Codificacion = "
                          "'0000000000000000' || '0700' || '0000000000000000' || '0400' WHERE Indice = 9");
    Informe informe;
    ASSERT_TRUE(informe.CargaReport());
    const auto filas = secciones().at(text(1862)).filas;
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_TRUE(filas[0].ends_with("#40 0#40 Bus coupler closed#40 ")) << filas[0];
    EXPECT_EQ(filas[1], " #40  #40 0#40 Bus 2 live#40 ");
    EXPECT_EQ(filas[2], " #40  #40 1#40   #40 ");
}

// A last switchgear item whose closing row is missing is printed as far as it goes.
TEST_F(InformeTest, SwitchgearReadsTheWorkingCopyAndPrintsAHalfPair) {
    prepara(kDemoFull);
    exec(gFicheroTrabajo, "UPDATE [TiempoAperturaCierre CTRL] SET AparamentaSeleccionada = -1");
    const long long filasAntes = count(gFicheroTrabajo, "TiempoAperturaCierre CTRL");
    exec(gFicheroTrabajo, "DELETE FROM [TiempoAperturaCierre CTRL] WHERE NumeroOrden = ?", {db::Value(filasAntes)});
    // No saved file exists: the section must not need one.
    ASSERT_FALSE(std::filesystem::exists(gFichero));
    Informe informe;
    ASSERT_TRUE(informe.CargaReport()) << ::testing::PrintToString(messageTexts());
    const auto filas = secciones().at(text(1908)).filas;
    ASSERT_FALSE(filas.empty());
    EXPECT_EQ(filas.back().substr(0, filas.back().find('#')), std::to_string(filasAntes / 2));
    EXPECT_NE(filas.back().find("-A#40 "), std::string::npos);
}

// The display objects, one table per family in display reading order; a
// look-up that finds nothing leaves its cell empty and the columns aligned.
TEST_F(InformeTest, DisplayObjectsAreListedByFamilyWithTheirPlaces) {
    prepara(kDemoFull);
    const std::string insert =
        "INSERT INTO [Grafico COMU] (Identificador, apaN2, apa, cpu, oper_c, oper_d, donde, txt, txt_m, unidad_m, "
        "x, y, pag, Codificacion) VALUES (?1, ?2, ?3, ?4, 0, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
        "printf('%02X%02X00000000000000%02X%02X%02X', ?3, ?4, ?10, ?11, ?12))";
    // The flags hold the object-present bit (4), as every writer stores them.
    const auto objeto = [&](int id, int tipo, int apa, int cpu, int operD, int donde, const std::string& txt,
                            const std::string& txtM, int unidad, int x, int y, int pag) {
        exec(gFicheroTrabajo, insert, {id, tipo, apa, cpu, operD, donde, txt, txtM, unidad, x, y, pag});
    };
    objeto(1, 3, 23, 12, 0, 0, "", "", 0, 0, 10, 1);      // reset marker, manoeuvres allowed
    objeto(2, 0, 1, 4, 0, 0, "", "", 0, 2, 10, 0);        // breaker of the relay's own
    objeto(3, 47, 56, 4, 1, 0, "", "", 0, 5, 5, 0);       // manoeuvre 1 ...
    objeto(4, 21, 11, 4, 0, 0, "LBL", "", 0, 5, 5, 0);    // ... and its label
    objeto(5, 21, 11, 4, 0, 0, "Hello", "", 0, 6, 0, 0);  // a free text
    objeto(6, 42, 43, 4, 0, 250, "", "", 4, 7, 1, 0);     // counter of no list, no unit
    objeto(7, 43, 45, 4, 0, 250, "", "FFFF0A00 5", 0, 8, 2, 0);
    objeto(8, 25, 128, 'L', 0, 0, "INEA", "", 0, 'C', 'N', 'F');
    objeto(9, 30, 11, 4, 0, 0, "", "", 0, 9, 9, 0);       // a display character: never listed
    Informe informe;
    ASSERT_TRUE(informe.CargaReport()) << ::testing::PrintToString(messageTexts());
    std::string maniobra;
    for (const PuntoLista& p : PMan)
        if (p.Indice == 1) maniobra = p.Nombre;
    const auto fila = [](const std::vector<std::string>& celdas) {
        std::string texto;
        for (const std::string& celda : celdas) texto += celda + "#40 ";
        return texto;
    };
    const std::vector<std::string> esperadas = {
        fila({text(1923), text(1922), text(1922), text(1922), "3", "11", "0"}),
        fila({text(1926), text(1922), text(1931), text(1922), "1", "7", "1"}),
        fila({text(1550), "LBL", maniobra, "6", "6", "0", "0"}),
        fila({text(1972), "", "-1", "10", "5", "9", "3", "0"}),  // maximum, minimum, decimals
        fila({text(1955), "", "", "8", "2", "0"}),
        fila({text(1400), "Hello", "7", "1", "0"}),
        fila({text(1405), "LINEA.CNF"}),
    };
    EXPECT_EQ(secciones().at(text(1912)).filas, esperadas);
}

// A control state linked to a timer shows the timer's name after its own,
// read by the same ranges as the settings forms' mask captions.
TEST_F(InformeTest, ControlSignalsCarryTheirLinkedTimersName) {
    prepara(kDemoFull);
    const std::string modelo = gDirModelos + gBaseDatosModelo;
    exec(modelo, "UPDATE [QZ_tarvo Estados Control] SET Ligado = CASE rowid WHEN 1 THEN 1003 WHEN 2 THEN 100 "
                 "WHEN 3 THEN 105 ELSE 0 END");
    exec(gFicheroTrabajo, "UPDATE [Salidas CTRL] SET Codificacion = '070000000000' WHERE Indice = 1");
    const auto estados = column(modelo, "QZ_tarvo Estados Control", "Entrada");
    const auto entradas = column(gFicheroTrabajo, "TiempoEntradas CTRL", "NombreAjuste");
    const auto previos = column(gFicheroTrabajo, "TiempoPrevio CTRL", "NombreAjuste");
    Informe informe;
    ASSERT_TRUE(informe.CargaReport()) << ::testing::PrintToString(messageTexts());
    const auto filas = secciones().at(text(1893)).filas;
    ASSERT_EQ(filas.size(), 3u);
    const auto senyal = [](const std::string& fila) {
        const auto fin = fila.rfind("#40 ");
        return fila.substr(fila.rfind("#40 ", fin - 1) + 4, fin - fila.rfind("#40 ", fin - 1) - 4);
    };
    EXPECT_EQ(senyal(filas[0]), estados.at(0) + entradas.at(2));
    EXPECT_EQ(senyal(filas[1]), estados.at(1));  // 100 names no entry of any list
    EXPECT_EQ(senyal(filas[2]), estados.at(2) + previos.at(4));
}

TEST_F(InformeTest, AFailedWriteAbandonsTheReportWithAMessage) {
    prepara(kDemoFull);
    Informe informe;
    {
        testing_support::FileSizeLimit limite(2000);
        EXPECT_FALSE(informe.CargaReport());
    }
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find(gDiccionario.Texto(3610, gFicheroInforme)), std::string::npos);
    EXPECT_EQ(window.panelText(common::kPanelInformacion), text(70));
}

TEST_F(InformeTest, ANullNameOrAnEmptyTableGivesEmptyCellsNotAFailure) {
    prepara(kDemoFull);
    exec(gFicheroTrabajo, "UPDATE [Salidas PROT] SET Codificacion = '0100000001', NombreAjuste = NULL WHERE Indice = 1");
    exec(gFicheroTrabajo, "DELETE FROM [EsperaConfirmacion CTRL]");
    Informe informe;
    ASSERT_TRUE(informe.CargaReport()) << ::testing::PrintToString(messageTexts());
    const auto hechas = secciones();
    EXPECT_TRUE(hechas.at(text(1890)).filas.empty());
    ASSERT_FALSE(hechas.at(text(1906)).filas.empty());
    EXPECT_EQ(hechas.at(text(1906)).filas[0].substr(0, 10), "1#40 #40 1");
}

TEST_F(InformeTest, LineCodesOutsideTheFormatAreEmpty) {
    for (int codigo : {6, 8, 39, 55, -1}) EXPECT_EQ(Informe::CodigoLinea(codigo), "") << codigo;
    EXPECT_EQ(Informe::CodigoLinea(0), "#0 ");
    EXPECT_EQ(Informe::CodigoLinea(52), "#52 ");
}

}  // namespace
}  // namespace informe_test
