// A UI double for core tests: records every message and answers from a queue.
// Installing it replaces the program-wide UI for the lifetime of the object.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace testing_support {

struct RecordedMessage {
    std::string text;
    ui::Buttons buttons;
    ui::Icon icon;
    std::string title;
};

class ScriptedUi : public ui::Ui {
public:
    ScriptedUi();   // installs itself
    ~ScriptedUi() override;  // puts the previous UI back

    // Answers given to the next messages, in order. With the queue empty a
    // message gets the first button of its set (Ok, Yes or Retry).
    std::deque<ui::Answer> answers;
    // Answers of the next file and folder dialogs: a path, or "" for a cancel.
    std::deque<std::string> files;
    std::deque<std::string> folders;
    bool printerAnswer = false;

    std::vector<RecordedMessage> messages;
    std::vector<ui::FileDialogRequest> fileRequests;
    std::vector<std::string> openedDocuments;
    std::vector<ui::Pointer> pointers;
    int beeps = 0;
    int eventPumps = 0;
    // Runs each time the code under test lets pending events run, i.e. in
    // every wait of the link: a simulated relay served on call answers there.
    std::function<void()> whileEventsRun;

    ui::Answer message(const std::string& text, ui::Buttons buttons, ui::Icon icon,
                       const std::string& title) override;
    void setPointer(ui::Pointer pointer) override { pointers.push_back(pointer); }
    void processEvents() override {
        ++eventPumps;
        if (whileEventsRun) whileEventsRun();
    }
    void beep() override { ++beeps; }
    bool chooseFile(const ui::FileDialogRequest& request, std::string& path) override;
    bool chooseFolder(const std::string& title, std::string& folder) override;
    bool choosePrinter() override { return printerAnswer; }
    bool openDocument(const std::string& path) override {
        openedDocuments.push_back(path);
        return true;
    }

    // The last pointer set, Default when none was.
    ui::Pointer lastPointer() const { return pointers.empty() ? ui::Pointer::Default : pointers.back(); }

private:
    ui::Ui* previous_;
};

}  // namespace testing_support
