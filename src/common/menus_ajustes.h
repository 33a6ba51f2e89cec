// Which settings menus of the main window the relay model of the open
// configuration offers. The state lives here, in core, so that the routines
// that decide it run and are tested without a window, and so that forms can
// ask it (the LED form builds its query from two of these items). Every
// change is passed on to the main window (common::mainWindow()), which enables
// or disables its entries by the same names: "mnuAjustes",
// "mnuAjustesControl", "mnuAjusteControl(5)" and so on.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct MenusAjustes {
    bool mnuAjustes = true;  // the top menu starts enabled, its submenus do not
    bool mnuAjustesProteccion = false;
    bool mnuAjustesControl = false;
    bool mnuAjustesComunicacion = false;
    std::array<bool, 4> mnuAjusteProteccion{};    // CPU 0
    std::array<bool, 16> mnuAjusteControl{};      // CPU 1; 2, 7 and 12 are separators
    std::array<bool, 3> mnuAjusteComunicacion{};  // CPU 2
};

extern MenusAjustes gMenusAjustes;

// The item arrays by CPU: 0 protection, 1 control, 2 communications.
constexpr int kNumCPUs = 3;
// Item 5 of mnuAjusteControl: the RTU inputs entry.
constexpr int kMenuEntradasRTU = 5;

// Enables or disables item `indice` of the CPU's array. An index outside the
// array fails with a database-style error (the caller reports it), as a
// "CONST-Menu" row naming a missing item is bad data.
void setSettingsItem(int cpu, int indice, bool enabled);
void setSettingsSubmenu(int cpu, bool enabled);
void setSettingsMenu(bool enabled);
bool settingsItemEnabled(int cpu, int indice);  // false for an index outside the arrays

// Enables or disables a main window control that is not a settings menu
// ("btnGuardar", "mnuGuardar", ...) and writes status panels.
void setWindowControl(const std::string& control, bool enabled);
void setStatusPanel(int panel, const std::string& text);
