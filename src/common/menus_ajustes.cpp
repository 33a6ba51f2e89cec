/*
 * Keeps the settings-menu state in gMenusAjustes and mirrors each change to the main window under
 * the entry's name; items are reached by CPU number through ArrayDeCPU and SubmenuDeCPU, and the
 * stored state is written before the window is told.
 */
#include "common/menus_ajustes.h"

#include <span>

#include "common/main_window.h"
#include "platform/db.h"

MenusAjustes gMenusAjustes;

namespace {

const char* const kNombreArray[kNumCPUs] = {"mnuAjusteProteccion", "mnuAjusteControl",
                                            "mnuAjusteComunicacion"};
const char* const kNombreSubmenu[kNumCPUs] = {"mnuAjustesProteccion", "mnuAjustesControl",
                                              "mnuAjustesComunicacion"};

// An unknown CPU gets an empty span, so setSettingsItem throws for it and settingsItemEnabled
// returns false.
std::span<bool> ArrayDeCPU(int cpu) {
    switch (cpu) {
        case 0:
            return gMenusAjustes.mnuAjusteProteccion;
        case 1:
            return gMenusAjustes.mnuAjusteControl;
        case 2:
            return gMenusAjustes.mnuAjusteComunicacion;
        default:
            return {};
    }
}

// Any CPU other than 0 or 1 lands on communications, so callers must check the range first, as
// setSettingsSubmenu does.
bool& SubmenuDeCPU(int cpu) {
    switch (cpu) {
        case 0:
            return gMenusAjustes.mnuAjustesProteccion;
        case 1:
            return gMenusAjustes.mnuAjustesControl;
        default:
            return gMenusAjustes.mnuAjustesComunicacion;
    }
}

}  // namespace

void setSettingsItem(int cpu, int indice, bool enabled) {
    std::span<bool> items = ArrayDeCPU(cpu);
    if (indice < 0 || static_cast<std::size_t>(indice) >= items.size())
        throw db::Error(db::ErrorKind::General, "Subscript out of range: the settings menu of CPU " +
                                                    std::to_string(cpu) + " has no item " +
                                                    std::to_string(indice) + ".");
    items[static_cast<std::size_t>(indice)] = enabled;
    // Reached only for CPU 0 to 2, since any other CPU throws above; CPU 1, item 5 enables
    // "mnuAjusteControl(5)".
    common::mainWindow().setControlEnabled(std::string(kNombreArray[cpu]) + "(" + std::to_string(indice) + ")",
                                          enabled);
}

void setSettingsSubmenu(int cpu, bool enabled) {
    if (cpu < 0 || cpu >= kNumCPUs) return;
    SubmenuDeCPU(cpu) = enabled;
    common::mainWindow().setControlEnabled(kNombreSubmenu[cpu], enabled);
}

void setSettingsMenu(bool enabled) {
    gMenusAjustes.mnuAjustes = enabled;
    common::mainWindow().setControlEnabled("mnuAjustes", enabled);
}

// Reads the stored state only, never the window's.
bool settingsItemEnabled(int cpu, int indice) {
    std::span<bool> items = ArrayDeCPU(cpu);
    return indice >= 0 && static_cast<std::size_t>(indice) < items.size() &&
           items[static_cast<std::size_t>(indice)];
}

// Passes straight to the main window; gMenusAjustes keeps no copy of it.
void setWindowControl(const std::string& control, bool enabled) {
    common::mainWindow().setControlEnabled(control, enabled);
}

void setStatusPanel(int panel, const std::string& text) {
    common::mainWindow().setPanelText(panel, text);
}
