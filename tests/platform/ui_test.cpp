/*
 * Checks the UI seam: a ScriptedUi stands in for the program-wide UI only while it lives, and with
 * no UI installed a retry message and a file dialog both end as cancels.
 */
#include "platform/ui.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"

namespace {

TEST(UiSeam, ScriptedDoubleIsInstalledForItsLifetime) {
    // Kept so that, once the scoped double is gone, the last check can show the earlier UI came
    // back.
    ui::Ui* before = &ui::current();
    {
        testing_support::ScriptedUi scripted;
        scripted.answers.push_back(ui::Answer::No);
        EXPECT_EQ(&ui::current(), &scripted);
        EXPECT_EQ(ui::message("Save?", ui::Buttons::YesNo, ui::Icon::Question, "T"), ui::Answer::No);
        ASSERT_EQ(scripted.messages.size(), 1u);
        EXPECT_EQ(scripted.messages[0].text, "Save?");
        EXPECT_EQ(scripted.messages[0].title, "T");
    }
    EXPECT_EQ(&ui::current(), before);
}

TEST(UiSeam, SilentDefaultNeverAsksToRetry) {
    // Without a window nobody can answer: a retry loop must end.
    ui::install(nullptr);
    EXPECT_EQ(ui::message("x", ui::Buttons::RetryCancel, ui::Icon::Critical, ""), ui::Answer::Cancel);
    std::string path;
    EXPECT_FALSE(ui::current().chooseFile({}, path));
}

}  // namespace
