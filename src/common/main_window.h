// What core code asks of the main window "Madre", behind one interface: the
// status panels, the state of its menu items, toolbar buttons and panels, its
// caption, size and texts, the cover form and the commands that other
// features plug into it. The GUI installs the real window; until then (and in
// core tests) a window kept in memory answers, which records what it is told.
//
// Controls are named as the window names them: menu entries ("mnuGuardar",
// "mnuAjusteControl(3)"), toolbar buttons by key ("btnGuardar") and status
// panels by key ("pnl_PuertoCom").
#pragma once

#include <map>
#include <string>
#include <vector>

namespace common {

// Status panels by position.
constexpr int kPanelInformacion = 1;
constexpr int kPanelModeloRele = 2;
constexpr int kPanelBaseDatos = 3;
constexpr int kPanelNombreFichero = 4;
constexpr int kPanelPuertoCom = 5;

class MainWindow {
public:
    virtual ~MainWindow() = default;

    // Text of status panel 1 to 5.
    virtual std::string panelText(int panel) const = 0;
    virtual void setPanelText(int panel, const std::string& text) = 0;

    virtual void setControlVisible(const std::string& control, bool visible) = 0;
    virtual void setControlEnabled(const std::string& control, bool enabled) = 0;
    // The check mark of a menu entry, the pressed state of a check button.
    virtual void setControlChecked(const std::string& control, bool checked) = 0;
    // The whole window: disabled while a connection attempt or a transfer runs.
    virtual void setWindowEnabled(bool enabled) = 0;

    virtual void setCaption(const std::string& caption) = 0;
    // Size in twips (1/1440 inch), as the window's layout was designed.
    virtual void setSizeTwips(int width, int height) = 0;
    // Centres the window on the desktop, keeping its size.
    virtual void centre() = 0;
    // The form texts of the main window (key "MADRE") in the current language.
    virtual void applyTexts() = 0;

    // Makes the cover form the active child unless it already is.
    virtual void showCover() = 0;
    // Object name of the active child form ("portada", "cnt_Salidas", ...).
    virtual std::string activeForm() const = 0;

    // The options dialog as the first run shows it (caption: the program
    // title and " Configuration Setup", Apply disabled), modally.
    virtual void showFirstRunOptions() = 0;
    // Saves the open configuration (the File menu's Save).
    virtual void save() = 0;
};

// A window kept in memory: what the program told it, for code that runs
// without a screen and for tests.
class MemoryMainWindow : public MainWindow {
public:
    std::string panelText(int panel) const override;
    void setPanelText(int panel, const std::string& text) override { panels[panel] = text; }
    void setControlVisible(const std::string& control, bool visible) override {
        visibleState[control] = visible;
    }
    void setControlEnabled(const std::string& control, bool enabled) override {
        enabledState[control] = enabled;
    }
    void setControlChecked(const std::string& control, bool checked) override {
        checkedState[control] = checked;
    }
    void setWindowEnabled(bool enabled) override { windowEnabled = enabled; }
    void setCaption(const std::string& text) override { caption = text; }
    void setSizeTwips(int width, int height) override {
        widthTwips = width;
        heightTwips = height;
    }
    void centre() override { calls.push_back("centre"); }
    void applyTexts() override { calls.push_back("texts MADRE"); }
    void showCover() override;
    std::string activeForm() const override { return active; }
    void showFirstRunOptions() override { calls.push_back("first-run options"); }
    void save() override { calls.push_back("save"); }

    // True unless the program said otherwise (a control starts visible and enabled).
    bool isVisible(const std::string& control) const;
    bool isEnabled(const std::string& control) const;
    bool isChecked(const std::string& control) const;

    std::map<int, std::string> panels;
    std::map<std::string, bool> visibleState, enabledState, checkedState;
    bool windowEnabled = true;
    std::string caption;
    int widthTwips = 0, heightTwips = 0;
    std::string active;
    // The window operations in the order they came (centre, texts, cover, ...).
    std::vector<std::string> calls;
};

// The program-wide main window; the memory one until the GUI installs its own.
MainWindow& mainWindow();
void installMainWindow(MainWindow* window);  // nullptr puts the memory one back

}  // namespace common

// Makes the cover form the active child of the main window; nothing when it
// already is.
void MuestraPortada();
