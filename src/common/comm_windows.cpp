/*
 * Keeps the program-wide progress window and communication monitor behind two pointers that start
 * at the in-memory instances, so progressWindow() and commMonitor() always return an object.
 * Installing nullptr points back at the memory one. The memory progress window accepts percentages
 * only from 0 to 100 and beeps through the current UI otherwise.
 */
#include "common/comm_windows.h"

#include "platform/ui.h"

namespace common {
namespace {

MemoryProgressWindow memoryProgress;
MemoryCommMonitor memoryMonitor;
ProgressWindow* installedProgress = &memoryProgress;
CommMonitor* installedMonitor = &memoryMonitor;

}  // namespace

bool PercentageInRange(std::int16_t percent) {
    return percent >= 0 && percent <= 100;
}

void MemoryProgressWindow::load() {
    loaded = true;
    caption = "Progresando...";
    // Both bars pass through the range-checked setters; 0 passes, and PerCntTot also marks the
    // window shown.
    PerCntTot(0);
    PerCntCur(0);
}

void MemoryProgressWindow::PerCntTot(std::int16_t percent) {
    // A value such as 101 or -1 fails here: the bar keeps its previous value and only a beep is
    // heard.
    if (!PercentageInRange(percent)) {
        ui::current().beep();
        return;
    }
    total = percent;
    shown = true;
}

void MemoryProgressWindow::PerCntCur(std::int16_t percent) {
    if (!PercentageInRange(percent)) {
        ui::current().beep();
        return;
    }
    current = percent;
}

void MemoryProgressWindow::unload() {
    *this = MemoryProgressWindow{};
}

void MemoryCommMonitor::unload() {
    *this = MemoryCommMonitor{};
}

ProgressWindow& progressWindow() {
    return *installedProgress;
}

void installProgressWindow(ProgressWindow* window) {
    installedProgress = window ? window : &memoryProgress;
}

CommMonitor& commMonitor() {
    return *installedMonitor;
}

void installCommMonitor(CommMonitor* monitor) {
    installedMonitor = monitor ? monitor : &memoryMonitor;
}

}  // namespace common
