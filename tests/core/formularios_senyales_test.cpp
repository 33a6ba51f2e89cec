// The records of the mask-and-value forms and of the protection inputs
// form: what a save writes, its relay image, and what is refused.
#include "forms/formularios_senyales.h"

#include <gtest/gtest.h>

#include "common/definiciones.h"
#include "configdb/inicializacion.h"
#include "configdb_fixture.h"
#include "forms/rutinas_formularios.h"

namespace {

using configdb_test::ConfigdbTest;
using configdb_test::kDemoFull;

// Each test starts from a new configuration of the full demo model, written as prueba.cnf in the
// test folder; it fails at once if Inicializacion(0) does not succeed.
class FormulariosSenyalesTest : public ConfigdbTest {
protected:
    void SetUp() override {
        ConfigdbTest::SetUp();
        // The group of a mask record is read from and written to the field named here; the
        // Null-group test expects this same name in its error.
        gCampoGrupoSenyales = "GrupoSenyales";
        gModelo = kDemoFull.modelo;
        gBaseDatosModelo = kDemoFull.baseDatos;
        gFichero = folder.file("prueba.cnf");
        ASSERT_TRUE(Inicializacion(0));
        // Any messages left by the initialisation are cleared, so tests that count messages, such
        // as the refused input function, see only their own.
        ui.messages.clear();
    }
    void TearDown() override {
        // Closes whatever table a test left open with AbreTablaAjustes before the base fixture's
        // own teardown runs.
        CierraTablaAjustes();
        ConfigdbTest::TearDown();
    }
    // Builds a mask record from 0-based positions: casillas ticks those mask boxes and unos sets
    // those value buttons to "1". For example, registro({0, 2, 5, 7}, 1, {0, 1}) ticks Mascara1,
    // 3, 6 and 8 and sets Valor1 and Valor2, as the save test checks field by field.
    static RegistroMascara registro(std::initializer_list<int> casillas, int grupo,
                                    std::initializer_list<int> unos = {}) {
        RegistroMascara r;
        for (int k : casillas) r.casillas.chk_mascara[static_cast<std::size_t>(k)] = true;
        for (int k : unos) r.casillas.btn_valor[static_cast<std::size_t>(k)] = "1";
        r.grupo = grupo;
        return r;
    }
};

// One case: the form looked up by name, a record, and the hex image expected for it.
struct Imagen {
    const char* formulario;
    RegistroMascara registro;
    const char* codificacion;
};

class ImagenMascara : public ::testing::TestWithParam<Imagen> {};

// Worked trace for prt_Ands: boxes 0, 2, 5 and 7 make the mask 0x00A5, written "A500"; group 1 is
// "0100"; value buttons 0 and 1 make 0x0003, written "0300". Joined, that is "A50001000300". For
// cnt_BitDeMando the value part is absent, so only 8 digits remain.
TEST_P(ImagenMascara, IsMaskGroupAndValuesLowByteFirst) {
    const FormularioMascara* datos = FormularioMascaraDe(GetParam().formulario);
    ASSERT_NE(datos, nullptr);
    EXPECT_EQ(CodificacionMascara(*datos, GetParam().registro), GetParam().codificacion);
}

// Same as the fixture's registro, but at namespace scope, because the protected static member
// cannot be reached where the parameter values are built.
RegistroMascara R(std::initializer_list<int> casillas, int grupo, std::initializer_list<int> unos = {}) {
    RegistroMascara r;
    for (int k : casillas) r.casillas.chk_mascara[static_cast<std::size_t>(k)] = true;
    for (int k : unos) r.casillas.btn_valor[static_cast<std::size_t>(k)] = "1";
    r.grupo = grupo;
    return r;
}

// For cnt_Salidas, box 15 gives the mask 0x8000, written "0080", and group 10 is "0A00". An empty
// prt_Salidas record still yields all 12 digits, as zeros.
INSTANTIATE_TEST_SUITE_P(
    Registros, ImagenMascara,
    ::testing::Values(Imagen{"prt_Ands", R({0, 2, 5, 7}, 1, {0, 1}), "A50001000300"},
                      Imagen{"prt_Salidas", R({}, 0), "000000000000"},
                      Imagen{"cnt_Salidas", R({15}, 10, {15}), "00800A000080"},
                      Imagen{"cnt_BitDeMando", R({0, 15}, 2, {3}), "01800200"}));

// After move(2), the current row is the one with Indice 3, which is read back below. The name is
// stored exactly as typed, trailing blanks included.
TEST_F(FormulariosSenyalesTest, SavingAMaskRecordWritesFieldsNameAndImage) {
    const FormularioMascara& datos = *FormularioMascaraDe("prt_Ands");
    AbreTablaAjustes(datos.tabla, CamposMascara(datos));
    gRS->move(2);
    RegistroMascara r = registro({0, 2, 5, 7}, 1, {0, 1});
    r.nombre = "Puerta nueva  ";
    GuardaRegistroMascara(datos, r);
    EXPECT_FALSE(gGuardado);
    CierraTablaAjustes();

    auto bd = db::Database::open(gFicheroTrabajo, db::OpenMode::ReadOnly);
    auto rs = bd->openRecordset("SELECT * FROM [ANDs PROT] WHERE Indice = 3");
    EXPECT_EQ(rs->field("NombreAjuste").toText(), "Puerta nueva  ");  // as typed
    EXPECT_EQ(rs->field("Codificacion").toText(), "A50001000300");
    EXPECT_EQ(rs->field("GrupoSenyales").toInt(), 1);
    // Box k-1 corresponds to field Mascara k, so 0-based boxes 0, 2, 5 and 7 are fields 1, 3, 6
    // and 8.
    for (int k = 1; k <= 16; ++k) {
        const bool marcada = k == 1 || k == 3 || k == 6 || k == 8;
        EXPECT_EQ(rs->field("Mascara" + std::to_string(k)).toBool(), marcada) << k;
        EXPECT_EQ(rs->field("Valor" + std::to_string(k)).toBool(), k <= 2) << k;
    }
    // Reading it back gives the same record, the name without its blanks.
    AbreTablaAjustes(datos.tabla, CamposMascara(datos));
    // The table was closed so that a second, read-only connection could check the file. It must be
    // reopened and moved to the same row before it can be read back.
    gRS->move(2);
    const RegistroMascara leido = LeeRegistroMascara(datos);
    EXPECT_EQ(leido.casillas.chk_mascara, r.casillas.chk_mascara);
    EXPECT_EQ(leido.casillas.btn_valor, r.casillas.btn_valor);
    EXPECT_EQ(leido.grupo, 1);
    EXPECT_EQ(leido.nombre, "Puerta nueva");
}

// cnt_BitDeMando has no Valor fields. The value button set here is ignored, so the image is just
// the mask and the group.
TEST_F(FormulariosSenyalesTest, CommandBitsHaveNoValueFields) {
    const FormularioMascara& datos = *FormularioMascaraDe("cnt_BitDeMando");
    AbreTablaAjustes(datos.tabla, CamposMascara(datos));
    GuardaRegistroMascara(datos, registro({0, 15}, 2, {4}));
    EXPECT_EQ(gRS->field("Codificacion").toText(), "01800200");
    EXPECT_FALSE(gRS->hasField("Valor1"));
}

// A table holding only the three fields, with a Null group, opened with no extra fields. Reading
// the record must throw a db::Error whose text names the field.
TEST_F(FormulariosSenyalesTest, ANullGroupIsReportedByItsFieldName) {
    exec(gFicheroTrabajo, "CREATE TABLE Prueba (NombreAjuste TEXT, GrupoSenyales INTEGER, Codificacion TEXT)");
    exec(gFicheroTrabajo, "INSERT INTO Prueba VALUES ('x', NULL, '')");
    const FormularioMascara& datos = *FormularioMascaraDe("cnt_BitDeMando");
    AbreTablaAjustes("Prueba", {});
    try {
        LeeRegistroMascara(datos);
        FAIL() << "read a Null group";
    } catch (const db::Error& error) {
        EXPECT_NE(std::string(error.what()).find("GrupoSenyales"), std::string::npos) << error.what();
    }
}

// The ten input function names are listed first and the first one is "Not used". Each save writes
// the function number as two hex digits (10 → "0A", 0 → "00", 255 → "FF") together with its number
// and its text.
TEST_F(FormulariosSenyalesTest, AnInputsFunctionIsOneByte) {
    const auto funciones = LeeFuncionesEntradas();
    ASSERT_EQ(funciones.size(), 10u);
    EXPECT_EQ(funciones[0], "Not used");
    AbreTablaAjustes(kTablaEntradasPROT, {"ValorEntrada"});
    ASSERT_TRUE(GuardaEntrada(10, "Eleventh"));
    EXPECT_EQ(gRS->field("Codificacion").toText(), "0A");
    EXPECT_EQ(gRS->field("ValorEntrada").toInt(), 10);
    EXPECT_EQ(gRS->field("ValorTextoEntrada").toText(), "Eleventh");
    EXPECT_EQ(LeeValorEntrada(), 10);
    ASSERT_TRUE(GuardaEntrada(0, funciones[0]));
    EXPECT_EQ(gRS->field("Codificacion").toText(), "00");
    ASSERT_TRUE(GuardaEntrada(255, "x"));
    EXPECT_EQ(gRS->field("Codificacion").toText(), "FF");
}

// 256 does not fit in one byte. The save returns false and leaves Codificacion at its earlier "00"
// instead of wrapping. gGuardado keeps the true it was given, and one critical message is shown.
TEST_F(FormulariosSenyalesTest, AFunctionBeyondOneByteIsRefusedNotWrapped) {
    AbreTablaAjustes(kTablaEntradasPROT, {"ValorEntrada"});
    gGuardado = true;
    EXPECT_FALSE(GuardaEntrada(256, "demasiado"));
    EXPECT_TRUE(gGuardado);
    EXPECT_EQ(gRS->field("Codificacion").toText(), "00");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3404, 257, 256));
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
}

// Each mask form and the inputs form map to exactly one table; a form outside them, such as
// "portada", maps to none.
TEST(TablasDeFormulario, EachFormSendsItsOwnTable) {
    EXPECT_EQ(TablasDeFormulario("prt_Entradas"), std::vector<std::string>{"Entradas PROT"});
    EXPECT_EQ(TablasDeFormulario("prt_Ands"), std::vector<std::string>{"ANDs PROT"});
    EXPECT_EQ(TablasDeFormulario("prt_Salidas"), std::vector<std::string>{"Salidas PROT"});
    EXPECT_EQ(TablasDeFormulario("cnt_Salidas"), std::vector<std::string>{"Salidas CTRL"});
    EXPECT_EQ(TablasDeFormulario("cnt_BitDeMando"), std::vector<std::string>{"BitMando CTRL"});
    EXPECT_TRUE(TablasDeFormulario("portada").empty());
}

}  // namespace
