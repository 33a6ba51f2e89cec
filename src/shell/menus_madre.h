// What the main window's settings menus and toolbar buttons lead to: the
// form each settings menu item opens and the menu handler each toolbar key
// runs. Data, so that the window only dispatches.
#pragma once

#include <string>

namespace shell {

// Items of the settings menu arrays.
constexpr int kItemsAjusteControl = 16;
constexpr int kItemsAjusteProteccion = 4;
constexpr int kItemsAjusteComunicacion = 3;

// Items 2, 7 and 12 of the control settings menu are separators.
bool EsSeparadorAjusteControl(int indice);

// The name of the form an item opens; empty for a separator or an index
// without a form.
std::string FormularioAjusteControl(int indice);
std::string FormularioAjusteProteccion(int indice);
std::string FormularioAjusteComunicacion(int indice);

// The menu handler a toolbar button runs, by the button's key ("mnuNuevo"
// for "btnNuevo"); the relay button connects in emulation mode and goes back
// to emulation when connected. Empty for any other key.
std::string ManejadorBotonBarra(const std::string& clave);

}  // namespace shell
