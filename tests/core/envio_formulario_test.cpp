// A settings form's send button against the simulated relay: only the
// form's group reaches the relay, between the mode words; each failure says
// so and leaves the CPUs in settings mode once anything was written.
#include "forms/envio_formulario.h"

#include <gtest/gtest.h>

#include "envio_fixture.h"
#include "link/codificacion.h"
#include "link/conversiones.h"
#include "link/decodificacion_tablas.h"

namespace {

using envio_test::EnvioTest;
using relaysim::Fault;
using relaysim::FaultPlan;
using relaysim::RequestKind;

// Keeps what the progress window showed after it is unloaded.
class ProgresoRegistrado : public common::MemoryProgressWindow {
public:
    void setCaption(const std::string& text) override {
        titulos.push_back(text);
        MemoryProgressWindow::setCaption(text);
    }
    void PerCntTot(std::int16_t percent) override {
        totales.push_back(percent);
        MemoryProgressWindow::PerCntTot(percent);
    }
    std::vector<std::string> titulos;
    std::vector<std::int16_t> totales;
};

class EnvioFormularioTest : public EnvioTest {
protected:
    void SetUp() override {
        EnvioTest::SetUp();
        common::installProgressWindow(&registro);
    }
    ProgresoRegistrado registro;
    // Every block of every group of the model, as the relay holds them.
    std::map<std::pair<int, int>, std::vector<std::vector<std::int32_t>>> memoria() {
        std::map<std::pair<int, int>, std::vector<std::vector<std::int32_t>>> bloques;
        for (const GrupoCONST& grupo : GruposCONST)
            for (std::uint16_t b = 1; b <= 75; ++b) {
                auto palabras = relay().block(static_cast<std::uint8_t>(grupo.CPU),
                                              static_cast<std::uint8_t>(grupo.GRUPO), b);
                if (palabras.empty()) break;
                bloques[{grupo.CPU, grupo.GRUPO}].push_back(palabras);
            }
        return bloques;
    }
};

TEST_F(EnvioFormularioTest, SendsOnlyTheFormsGroupBetweenTheModeWords) {
    connect(envio_test::kDemoFull);
    exec(gFicheroTrabajo, "UPDATE [ANDs PROT] SET Codificacion = 'A50001000300' WHERE Indice = 1");
    auto antes = memoria();

    ASSERT_TRUE(EnviaTablasFormulario("Protection AND gates", {"ANDs PROT"}))
        << ::testing::PrintToString(messageTexts());

    auto despues = memoria();
    // ANDs PROT is CPU 0, group 3: its first words are the first record.
    const std::pair<int, int> ands{0, 3};
    ASSERT_FALSE(despues[ands].empty());
    EXPECT_EQ(static_cast<std::uint32_t>(despues[ands][0][0]), 0x000100A5u);
    EXPECT_EQ(static_cast<std::uint32_t>(despues[ands][0][1]) & 0xFFFFu, 0x0003u);
    antes.erase(ands);
    despues.erase(ands);
    EXPECT_EQ(antes, despues);  // no other group touched
    for (std::uint8_t cpu : {0, 1, 2}) EXPECT_EQ(relay().modeWord(cpu), 1);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{text(583) + "\r\n" + text(584)}));
    EXPECT_EQ(registro.titulos, std::vector<std::string>{text(592) + " Protection AND gates..."});
    // Loaded at 0; with one group only the block bar moves.
    EXPECT_EQ(registro.totales, std::vector<std::int16_t>{0});
    EXPECT_FALSE(registro.loaded);
    EXPECT_TRUE(window.windowEnabled);
}

TEST_F(EnvioFormularioTest, NotConnectedSendsNothing) {
    connect(envio_test::kDemoFull);
    gModoTrabajo = kModoEmulacion;
    EXPECT_FALSE(EnviaTablasFormulario("x", {"ANDs PROT"}));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{text(586)});
    EXPECT_TRUE(relay().log().empty());
}

TEST_F(EnvioFormularioTest, AModelWithoutTheFormsGroupSaysNothingWasSent) {
    connect(envio_test::kDemoMini);  // no ANDs PROT
    EXPECT_FALSE(EnviaTablasFormulario("x", {"ANDs PROT"}));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{text(3405)});
    EXPECT_TRUE(relay().log().empty());
    for (std::uint8_t cpu : {0, 1, 2}) EXPECT_EQ(relay().modeWord(cpu), 1);
}

TEST_F(EnvioFormularioTest, AFailedModeWordSendsNoTable) {
    connect(envio_test::kDemoFull);
    relay().injectFault(FaultPlan(Fault::Silence, 1, RequestKind::Read));
    EXPECT_FALSE(EnviaTablasFormulario("x", {"Salidas CTRL"}));
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{text(581) + "\r\n" + text(582)}));
    EXPECT_TRUE(requests(RequestKind::Write).empty() ||
                requests(RequestKind::Confirm).size() <= 3u);  // only mode words, if any
    EXPECT_FALSE(registro.loaded);
    EXPECT_TRUE(window.windowEnabled);
}

TEST_F(EnvioFormularioTest, AFailedTableSaysSoAndLeavesTheCPUsInSettingsMode) {
    connect(envio_test::kDemoFull);
    // The three mode words confirmed; the table's first block refused.
    faultAfterConfirm(3, FaultPlan(Fault::Refuse, 1, RequestKind::Write, relaysim::kCodeWrongLength));

    EXPECT_FALSE(EnviaTablasFormulario("x", {"Salidas CTRL"}));

    for (std::uint8_t cpu : {0, 1, 2}) EXPECT_EQ(relay().modeWord(cpu), 0);
    ASSERT_FALSE(messageTexts().empty());
    EXPECT_EQ(messageTexts().back(),
              text(585) + "\r\n" + gDiccionario.Texto(3305, 3, text(803)) + "\r\n" + text(3103) + "\r\n" +
                  gDiccionario.Texto(3302, text(3303)) + "\r\n" + text(3304));
    EXPECT_EQ(ui.messages.back().icon, ui::Icon::Critical);
    EXPECT_FALSE(registro.loaded);
    EXPECT_TRUE(window.windowEnabled);
}

struct TablaCondiciones {
    const char* tabla;
    const char* formulario;
    std::uint8_t grupo;  // on CPU 1
    friend void PrintTo(const TablaCondiciones& c, std::ostream* os) { *os << c.tabla; }
};

class CondicionesFormularioTest : public EnvioFormularioTest,
                                  public ::testing::WithParamInterface<TablaCondiciones> {};

// A condition table holding every record of the model goes whole, each
// record in the place its Indice names, even when the file stores the first
// one last.
TEST_P(CondicionesFormularioTest, SendsTheModelsConditionsInTheirPlaces) {
    const TablaCondiciones& c = GetParam();
    connect(envio_test::kDemoFull);
    const int n = NumeroEntidadesGrupo(c.tabla);
    ASSERT_GT(n, 1);
    const std::string tabla = db::quoteName(c.tabla);
    // Condition 1: command bits 0 and 5 (bit 0 at 1), external state 2 at 1.
    exec(gFicheroTrabajo,
         "UPDATE " + tabla +
             " SET Codificacion = '2100000000000000040001000000000000000400' WHERE Indice = 1");
    exec(gFicheroTrabajo, "UPDATE " + tabla + " SET rowid = (SELECT max(rowid) + 1 FROM " + tabla +
                              ") WHERE Indice = 1");
    const std::string guardado = testing_support::readText(gFicheroTrabajo);

    ASSERT_TRUE(EnviaTablasFormulario(c.formulario, {c.tabla})) << ::testing::PrintToString(messageTexts());

    EXPECT_EQ(messageTexts(), (std::vector<std::string>{text(583) + "\r\n" + text(584)}));
    std::string imagen;
    auto bloques = memoria();
    for (const auto& palabras : bloques[{1, c.grupo}])
        for (std::int32_t p : palabras) imagen += LongAHex(p);
    std::string esperada;
    auto bd = db::Database::open(gFicheroTrabajo, db::OpenMode::ReadOnly);
    for (const auto& fila :
         bd->rows("SELECT Codificacion FROM " + tabla + " WHERE Indice <= ? ORDER BY Indice", {n}))
        esperada += fila[0].toText();
    EXPECT_EQ(esperada.size(), 40u * static_cast<std::size_t>(n));
    EXPECT_EQ(imagen, esperada);
    EXPECT_EQ(imagen.substr(0, 40), "2100000000000000040001000000000000000400");
    EXPECT_EQ(testing_support::readText(gFicheroTrabajo), guardado);
}

INSTANTIATE_TEST_SUITE_P(Tablas, CondicionesFormularioTest,
                         ::testing::Values(TablaCondiciones{"Actuacion CTRL", "Actuation Conditions", 14},
                                           TablaCondiciones{"Fallo CTRL", "Failure Conditions", 15},
                                           TablaCondiciones{"Exito CTRL", "Success Conditions", 16}),
                         [](const auto& info) { return std::string(info.param.tabla).substr(0, 5); });

// What the relay, or the check before it, refuses: a value beyond the model
// never reaches the relay; a refused block or mode word is reported with the
// relay's code, and the CPUs stay in settings mode once any was stopped.
enum class Rechazo { ValorFueraDelModelo, BloqueRechazado, ModoCeroRechazado };

struct RechazoCaso {
    const char* nombre;
    const char* tabla;
    const char* cambio;  // SQL run on the working copy first, or nullptr
    Rechazo rechazo;
    std::uint8_t codigo;  // the relay's code
};

class RechazoFormularioTest : public EnvioFormularioTest,
                              public ::testing::WithParamInterface<RechazoCaso> {
protected:
    std::string rechazoDelRele(std::uint8_t codigo) const {
        if (codigo <= 4) return gDiccionario.Texto(3305, codigo, text(static_cast<std::int16_t>(800 + codigo)));
        return gDiccionario.Texto(3306, codigo);
    }
};

TEST_P(RechazoFormularioTest, IsReportedAndLeavesTheRelayAsItSays) {
    const RechazoCaso& c = GetParam();
    connect(envio_test::kDemoFull);
    if (c.cambio) exec(gFicheroTrabajo, c.cambio);
    if (c.rechazo == Rechazo::BloqueRechazado)
        // The three mode words confirmed; the table's first block refused.
        faultAfterConfirm(3, FaultPlan(Fault::Refuse, 1, RequestKind::Write, c.codigo));
    if (c.rechazo == Rechazo::ModoCeroRechazado) relay().setPassword(envio_test::kPassword + 1);
    relay().clearLog();

    EXPECT_FALSE(EnviaTablasFormulario("x", {c.tabla}));

    switch (c.rechazo) {
    case Rechazo::ValorFueraDelModelo: {
        std::vector<std::string> funciones;
        ASSERT_NE(CargaStringEntradas(funciones), 0);
        EXPECT_EQ(messageTexts(), (std::vector<std::string>{gDiccionario.Texto(
                                      3308, c.tabla, 1, 255, static_cast<long long>(funciones.size()) - 1)}));
        EXPECT_TRUE(relay().log().empty());  // the relay was never asked anything
        for (std::uint8_t cpu : {0, 1, 2}) EXPECT_EQ(relay().modeWord(cpu), 1);
        break;
    }
    case Rechazo::BloqueRechazado:
        ASSERT_FALSE(messageTexts().empty());
        EXPECT_EQ(messageTexts().back(), text(585) + "\r\n" + rechazoDelRele(c.codigo) + "\r\n" + text(3103) +
                                             "\r\n" + gDiccionario.Texto(3302, text(3303)) + "\r\n" +
                                             text(3304));
        for (std::uint8_t cpu : {0, 1, 2}) EXPECT_EQ(relay().modeWord(cpu), 0);
        break;
    case Rechazo::ModoCeroRechazado:
        EXPECT_EQ(messageTexts(), (std::vector<std::string>{text(581) + "\r\n" + rechazoDelRele(c.codigo) +
                                                            "\r\n" + text(582)}));
        for (std::uint8_t cpu : {0, 1, 2}) EXPECT_EQ(relay().modeWord(cpu), 1);
        break;
    }
    EXPECT_FALSE(registro.loaded);
    EXPECT_TRUE(window.windowEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RechazoFormularioTest,
    ::testing::Values(
        RechazoCaso{"ProtectionInputFunctionBeyondTheModel", "Entradas PROT",
                    "UPDATE [Entradas PROT] SET Codificacion = 'FF' || substr(Codificacion, 3)",
                    Rechazo::ValorFueraDelModelo, 0},
        RechazoCaso{"BlockRefusedWithAKnownCode", "Salidas CTRL", nullptr, Rechazo::BloqueRechazado,
                    relaysim::kCodeWrongLength},
        RechazoCaso{"BlockRefusedWithAnUnknownCode", "Salidas CTRL", nullptr, Rechazo::BloqueRechazado, 9},
        RechazoCaso{"WrongPasswordAtTheFirstModeWord", "ANDs PROT", nullptr, Rechazo::ModoCeroRechazado,
                    relaysim::kCodeWrongPassword}),
    [](const ::testing::TestParamInfo<RechazoCaso>& info) { return std::string(info.param.nombre); });

}  // namespace
