/*
 * Keeps the program-wide Ui that current() hands out; install() swaps it, and passing null brings
 * back a built-in silent implementation that shows nothing and answers at once.
 */
#include "platform/ui.h"

namespace ui {
namespace {

// Answers without showing anything: used before the GUI installs itself
// (and by command-line tools).
class SilentUi : public Ui {
public:
    // Yes for yes/no questions, Cancel for a retry prompt, Ok otherwise; every dialog below
    // reports a cancel.
    Answer message(const std::string&, Buttons buttons, Icon, const std::string&) override {
        switch (buttons) {
            case Buttons::YesNo:
            case Buttons::YesNoCancel: return Answer::Yes;
            case Buttons::RetryCancel: return Answer::Cancel;
            default: return Answer::Ok;
        }
    }
    void setPointer(Pointer) override {}
    void processEvents() override {}
    void beep() override {}
    bool chooseFile(const FileDialogRequest&, std::string&) override { return false; }
    bool chooseFolder(const std::string&, std::string&) override { return false; }
    bool choosePrinter() override { return false; }
    bool openDocument(const std::string&) override { return false; }
};

SilentUi silent;
// Never null, since install() maps nullptr back to &silent, so current() dereferences it
// unchecked.
Ui* installed = &silent;

}  // namespace

Ui& current() { return *installed; }

void install(Ui* u) { installed = u ? u : &silent; }

}  // namespace ui
