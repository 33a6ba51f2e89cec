// The benchmarks run without windows: a message box text core code shows
// would pass unseen. While one of these lives, every message is recorded
// (and the beeps counted) before the UI that was installed answers it.
#pragma once

#include <string>
#include <vector>

#include "platform/ui.h"

class RecordedMessages : public ui::Ui {
public:
    RecordedMessages() : previous_(ui::current()) { ui::install(this); }
    ~RecordedMessages() override { ui::install(&previous_); }
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;

    std::vector<std::string> texts;
    int beeps = 0;

    // The first message, flattened to one line, or "" when none was shown.
    std::string first() const {
        if (texts.empty()) return "";
        std::string line = texts.front();
        for (char& c : line)
            if (c == '\r' || c == '\n') c = ' ';
        return line;
    }

    ui::Answer message(const std::string& text, ui::Buttons buttons, ui::Icon icon,
                       const std::string& title) override {
        texts.push_back(text);
        return previous_.message(text, buttons, icon, title);
    }
    void setPointer(ui::Pointer pointer) override { previous_.setPointer(pointer); }
    void processEvents() override { previous_.processEvents(); }
    void beep() override {
        ++beeps;
        previous_.beep();
    }
    bool chooseFile(const ui::FileDialogRequest& request, std::string& path) override {
        return previous_.chooseFile(request, path);
    }
    bool chooseFolder(const std::string& title, std::string& folder) override {
        return previous_.chooseFolder(title, folder);
    }
    bool choosePrinter() override { return previous_.choosePrinter(); }
    bool openDocument(const std::string& path) override { return previous_.openDocument(path); }

private:
    ui::Ui& previous_;
};
