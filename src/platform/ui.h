// What core code asks of the windowing platform, behind one interface. The
// GUI implements it with Qt; tests install a scripted double that records
// every request and answers from a queue. Core code never includes Qt.
#pragma once

#include <string>
#include <vector>

namespace ui {

enum class Icon { None, Information, Question, Exclamation, Critical };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };
enum class Pointer { Default, Arrow, Hourglass };

struct FileDialogRequest {
    std::string title;
    std::string initialFolder;
    std::string filterName;    // e.g. "Ficheros   (*.cnf)"
    std::string pattern;       // e.g. "*.cnf"
    std::string initialName;
    bool mustExist = false;    // open an existing file only
};

class Ui {
public:
    virtual ~Ui() = default;
    virtual Answer message(const std::string& text, Buttons buttons, Icon icon,
                           const std::string& title) = 0;
    virtual void setPointer(Pointer pointer) = 0;
    virtual void processEvents() = 0;
    virtual void beep() = 0;
    // False when the user cancels; path receives the chosen full path.
    virtual bool chooseFile(const FileDialogRequest& request, std::string& path) = 0;
    // False when the user cancels; folder receives the chosen folder, ending in "/".
    virtual bool chooseFolder(const std::string& title, std::string& folder) = 0;
    // False when the user cancels the print dialog.
    virtual bool choosePrinter() = 0;
    // Opens a document with the desktop's default handler; false on failure.
    virtual bool openDocument(const std::string& path) = 0;
};

// The program-wide instance. Until one is installed, a silent default answers
// every message with its first button and every dialog with a cancel.
Ui& current();
void install(Ui* ui);  // nullptr puts the silent default back

// Shorthand for the common case.
inline Answer message(const std::string& text, Buttons buttons, Icon icon, const std::string& title) {
    return current().message(text, buttons, icon, title);
}

}  // namespace ui
