/*
 * Holds the program-wide main window as a pointer that starts at an in-memory window and that
 * installMainWindow swaps; mainWindow() and MuestraPortada reach the window through it.
 */
#include "common/main_window.h"

namespace common {
namespace {

// A control never set reads as initial: visible and enabled default to true, checked to false.
bool stateOf(const std::map<std::string, bool>& states, const std::string& control, bool initial) {
    const auto found = states.find(control);
    return found == states.end() ? initial : found->second;
}

MemoryMainWindow memoryWindow;
// Never null, since installMainWindow puts the memory window back when given nullptr.
MainWindow* installed = &memoryWindow;

}  // namespace

std::string MemoryMainWindow::panelText(int panel) const {
    const auto found = panels.find(panel);
    return found == panels.end() ? std::string() : found->second;
}

void MemoryMainWindow::showCover() {
    if (active == "portada") return;
    active = "portada";
    calls.push_back("cover");
}

bool MemoryMainWindow::isVisible(const std::string& control) const {
    return stateOf(visibleState, control, true);
}

bool MemoryMainWindow::isEnabled(const std::string& control) const {
    return stateOf(enabledState, control, true);
}

bool MemoryMainWindow::isChecked(const std::string& control) const {
    return stateOf(checkedState, control, false);
}

MainWindow& mainWindow() {
    return *installed;
}

void installMainWindow(MainWindow* window) {
    installed = window ? window : &memoryWindow;
}

}  // namespace common

void MuestraPortada() {
    common::mainWindow().showCover();
}
