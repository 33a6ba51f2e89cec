// The about box's system information button: no registry, so the message.
#include "shell/acerca_de.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"

namespace {

TEST(AcercaDe, RegistryLookUpFindsNothingAndEmptiesTheValue) {
    // The value starts non-empty so the check below shows that a failed lookup empties it rather
    // than leaving the old text in place.
    std::string valor = "left over";
    EXPECT_FALSE(shell::GetKeyValue(shell::kHKeyLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO",
                                    "PATH", valor));
    EXPECT_EQ(valor, "");
}

TEST(AcercaDe, SystemInformationIsReportedUnavailable) {
    testing_support::ScriptedUi ui;
    // No system information path is found, so exactly one message box is shown and no document is
    // opened; the ScriptedUi made first records both.
    shell::StartSysInfo();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "La información del sistema no está disponible en este momento");
    EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::Ok);
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::None);
    EXPECT_EQ(ui.messages[0].title, "QZ_Tarvo32");
    EXPECT_TRUE(ui.openedDocuments.empty());
}

}  // namespace
