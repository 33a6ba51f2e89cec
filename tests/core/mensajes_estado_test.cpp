// The message panel, its progress suffix and the range error box.
#include "common/mensajes_estado.h"

#include <gtest/gtest.h>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/main_window.h"
#include "support/dictionary.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

using testing_support::ScriptedUi;

// Loads dictionary language 0 and routes panel writes to an in-memory window. TearDown uninstalls
// it, so nothing writes into the destroyed window afterwards.
class MensajesEstadoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobales();
        ASSERT_TRUE(testing_support::loadDictionary(0));
        common::installMainWindow(&ventana);
    }
    void TearDown() override { common::installMainWindow(nullptr); }

    std::string panel() const { return ventana.panelText(1); }

    ScriptedUi ui;
    common::MemoryMainWindow ventana;
};

// A true second argument appends "..." to the message. Each progress call replaces the earlier
// "(n%)" suffix instead of stacking a new one. The five pumps are the two messages plus the three
// progress calls.
TEST_F(MensajesEstadoTest, ProgressReplacesItsSuffixAndANewMessageClearsIt) {
    MensajeEstado("Opening settings", true);
    EXPECT_EQ(panel(), "Opening settings...");
    MuestraProgreso(60);
    EXPECT_EQ(panel(), "Opening settings... (60%)");
    MuestraProgreso(70);
    EXPECT_EQ(panel(), "Opening settings... (70%)");
    MuestraProgreso(100);
    EXPECT_EQ(panel(), "Opening settings... (100%)");
    MensajeEstado("Ready", false);
    EXPECT_EQ(panel(), "Ready");
    // Each write lets the window paint before the caller goes on.
    EXPECT_EQ(ui.eventPumps, 5);
}

// Progress cuts the panel text at its first parenthesis. "Abc (x) def" becomes "Abc" plus "
// (60%)", and a text that starts with "(" keeps only the suffix.
TEST_F(MensajesEstadoTest, MessageWithItsOwnParenthesisIsCutBeforeIt) {
    MensajeEstado("Abc (x) def", false);
    MuestraProgreso(60);
    EXPECT_EQ(panel(), "Abc (60%)");
    EXPECT_EQ(TextoConProgreso("(x)", 5), " (5%)");
}

// Text 70 is the ready message. Progress reported over it opens a plain OK box only when
// gDepuracion is set, and the panel is updated either way.
TEST_F(MensajesEstadoTest, ProgressWhileReadyIsReportedInDebugModeOnly) {
    MensajeEstado(gDiccionario.Texto(70), false);
    MuestraProgreso(90);
    EXPECT_TRUE(ui.messages.empty());

    gDepuracion = true;
    MensajeEstado(gDiccionario.Texto(70), false);
    MuestraProgreso(90);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Abnormal program behaviour\r\nRestart it please");
    EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::Ok);
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::None);
    // The report stops nothing.
    EXPECT_EQ(panel(), "Ready (90%)");
}

// The range box reads as text 525, the setting's name, then text 526, text 527 with the upper
// limit, and text 528 with the lower limit, separated by carriage returns.
TEST_F(MensajesEstadoTest, RangeErrorBoxNamesTheSettingAndItsLimits) {
    MensajeError("Time Out", "1", "60");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(525) + "\r\rTime Out\r\r" + gDiccionario.Texto(526) +
                                       "\r" + gDiccionario.Texto(527) + " 60\r" + gDiccionario.Texto(528) +
                                       " 1");
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
    EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::Ok);
    EXPECT_EQ(ui.messages[0].title, gDiccionario.Texto(148));
}

}  // namespace
