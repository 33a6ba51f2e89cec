/*
 * Scripted UI double. It records every call and takes answers from the front of each queue. When
 * the message queue is empty, it falls back to a default chosen by the button set.
 */
#include "support/scripted_ui.h"

namespace testing_support {

// The previous UI is read before this one installs itself, so the destructor can put it back.
// Nested doubles unwind correctly when destroyed in reverse order.
ScriptedUi::ScriptedUi() : previous_(&ui::current()) { ui::install(this); }

ScriptedUi::~ScriptedUi() { ui::install(previous_); }

ui::Answer ScriptedUi::message(const std::string& text, ui::Buttons buttons, ui::Icon icon,
                               const std::string& title) {
    messages.push_back({text, buttons, icon, title});
    if (!answers.empty()) {
        ui::Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    switch (buttons) {
        case ui::Buttons::YesNo:
        case ui::Buttons::YesNoCancel: return ui::Answer::Yes;
        case ui::Buttons::RetryCancel: return ui::Answer::Retry;
        default: return ui::Answer::Ok;
    }
}

bool ScriptedUi::chooseFile(const ui::FileDialogRequest& request, std::string& path) {
    fileRequests.push_back(request);
    if (files.empty()) return false;
    path = files.front();
    files.pop_front();
    // An empty queued path stands for a cancelled dialog and still uses up its entry.
    return !path.empty();
}

bool ScriptedUi::chooseFolder(const std::string&, std::string& folder) {
    if (folders.empty()) return false;
    folder = folders.front();
    folders.pop_front();
    return !folder.empty();
}

}  // namespace testing_support
