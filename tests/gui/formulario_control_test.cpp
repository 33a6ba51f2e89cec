// What every control settings form shares: it opens only on a table it can
// work on, saying which one is wrong otherwise, and its send button sends its
// own tables or says why nothing was sent.
#include "controlforms/ui/formulario_control.h"

#include "control_fixture.h"

namespace {

using control_test::ControlGuiTest;
using relaysim::Fault;
using relaysim::FaultPlan;
using relaysim::RequestKind;

struct SinTabla {
    const char* nombre;
    const char* tabla;  // the table the message names
};

class FormularioSinTabla : public ControlGuiTest, public ::testing::WithParamInterface<SinTabla> {};

// The small demo model has no control part: its configuration holds none of these tables.
TEST_P(FormularioSinTabla, OnTheSmallModelEachFormSaysWhichTableIsMissingAndDoesNotOpen) {
    connect(envio_test::kDemoMini);
    EXPECT_FALSE(abreControl(GetParam().nombre));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{gDiccionario.Texto(3403, GetParam().tabla)});
    EXPECT_FALSE(gBDAbierta);
    EXPECT_EQ(gRS, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Formularios, FormularioSinTabla,
    ::testing::Values(SinTabla{"cnt_Aparamenta", "TiempoAperturaCierre CTRL"},
                      SinTabla{"cnt_Temporizadores", "TiempoPrevio CTRL"},
                      SinTabla{"cnt_TimeOut", "EsperaConfirmacion CTRL"},
                      SinTabla{"cnt_CondiActuacion", "Actuacion CTRL"}, SinTabla{"cnt_CondFallo", "Fallo CTRL"},
                      SinTabla{"cnt_CondiExito", "Exito CTRL"},
                      SinTabla{"cnt_EntradasAparamenta", "TiempoAperturaCierre CTRL"},
                      SinTabla{"cnt_EntradasRTU", "TiempoPrevio CTRL"},
                      SinTabla{"cnt_EntradasDigitales", "TiempoEntradas CTRL"},
                      SinTabla{"cnt_EntradasPulsos", "Entradas CTRL"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ControlGuiTest, AMissingFieldOrAnEmptyTableIsNamedAndTheFormDoesNotOpen) {
    connect(envio_test::kDemoFull);
    exec(gFicheroTrabajo, "ALTER TABLE [TiempoFallo CTRL] DROP COLUMN Maximo");
    EXPECT_FALSE(abreControl("cnt_Temporizadores"));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{gDiccionario.Texto(3401, "TiempoFallo CTRL", "Maximo")});
    ui.messages.clear();
    exec(gFicheroTrabajo, "DELETE FROM [EsperaConfirmacion CTRL]");
    EXPECT_FALSE(abreControl("cnt_TimeOut"));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{gDiccionario.Texto(3402, "EsperaConfirmacion CTRL")});
    // The other forms still work.
    EXPECT_TRUE(abreControl("cnt_CondiExito"));
}

TEST_F(ControlGuiTest, AFormWhoseGroupTheModelLacksSaysNothingWasSent) {
    connect(envio_test::kDemoFull);
    ASSERT_TRUE(abreControl("cnt_TimeOut"));
    std::erase_if(GruposCONST, [](const GrupoCONST& g) { return g.NombreTablaCONST == "EsperaConfirmacion CTRL"; });
    NumGruposCONST = static_cast<std::int16_t>(GruposCONST.size());
    click("SSCommand1");
    EXPECT_EQ(messageTexts(), std::vector<std::string>{text(3405)});
    EXPECT_TRUE(relay().log().empty());
}

TEST_F(ControlGuiTest, AFailedSendSaysSoAndLeavesTheCPUsInSettingsMode) {
    connect(envio_test::kDemoFull);
    ASSERT_TRUE(abreControl("cnt_Aparamenta"));
    // The three mode words confirmed; the first table's first block refused.
    faultAfterConfirm(3, FaultPlan(Fault::Refuse, 1, RequestKind::Write, relaysim::kCodeWrongLength));
    click("SSCommand1");
    for (std::uint8_t cpu : {0, 1, 2}) EXPECT_EQ(relay().modeWord(cpu), 0);
    ASSERT_FALSE(messageTexts().empty());
    EXPECT_EQ(messageTexts().back().rfind(text(585), 0), 0u) << messageTexts().back();
    EXPECT_TRUE(window.windowEnabled);
}

TEST_F(ControlGuiTest, EachSendButtonSendsItsOwnGroupsOnly) {
    connect(envio_test::kDemoFull);
    ASSERT_TRUE(abreControl("cnt_EntradasDigitales"));
    click("SSCommand1");
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{text(583) + "\r\n" + text(584)}));
    std::set<std::pair<int, int>> escritos;
    for (const auto& entrada : relay().log())
        if (entrada.kind == RequestKind::Write && entrada.request.group >= 2)
            escritos.insert({entrada.request.cpu, entrada.request.group});
    // "TiempoEntradas CTRL" is group 8 of CPU 1, "Entradas CTRL" group 10.
    EXPECT_EQ(escritos, (std::set<std::pair<int, int>>{{1, 8}, {1, 10}}));
}

}  // namespace
