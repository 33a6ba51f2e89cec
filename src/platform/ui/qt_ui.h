// The UI seam implemented with Qt Widgets.
#pragma once

#include <QWidget>

#include "platform/ui.h"

namespace ui {

class QtUi : public Ui {
public:
    // parent: the window that owns message boxes and dialogs (may be null).
    explicit QtUi(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    Answer message(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
    void setPointer(Pointer pointer) override;
    void processEvents() override;
    void beep() override;
    bool chooseFile(const FileDialogRequest& request, std::string& path) override;
    bool chooseFolder(const std::string& title, std::string& folder) override;
    bool choosePrinter() override;
    bool openDocument(const std::string& path) override;

private:
    QWidget* parent_;
    bool pointerOverridden_ = false;
};

}  // namespace ui
