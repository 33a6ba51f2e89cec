/*
 * Maps settings-menu item indices to form names and toolbar button keys to menu handler names
 * through fixed tables. Each look-up scans its table in order and returns an empty string when
 * nothing matches, so separators and unlisted indices open nothing.
 */
#include "shell/menus_madre.h"

#include <array>
#include <utility>

#include "common/definiciones.h"

namespace shell {
namespace {

// Index → form; the indices missing here open nothing.
constexpr std::array<std::pair<int, const char*>, 13> kControl = {{
    {0, "cnt_Aparamenta"},
    {1, "cnt_Temporizadores"},
    {3, "cnt_EntradasDigitales"},
    {4, "cnt_EntradasPulsos"},
    {5, "cnt_EntradasRTU"},
    {6, "cnt_EntradasAparamenta"},
    {8, "cnt_Salidas"},
    {9, "cnt_Eventos"},
    {10, "cnt_TimeOut"},
    {11, "cnt_BitDeMando"},
    {13, "cnt_CondiActuacion"},
    {14, "cnt_CondFallo"},
    {15, "cnt_CondiExito"},
}};

// Indices 0 to 3 match kItemsAjusteProteccion, so every protection item opens a form;
// kComunicacion covers its three items the same way.
constexpr std::array<std::pair<int, const char*>, 4> kProteccion = {{
    {0, "prt_Entradas"},
    {1, "prt_Ands"},
    {2, "prt_Salidas"},
    {3, "prt_Eventos"},
}};

constexpr std::array<std::pair<int, const char*>, 3> kComunicacion = {{
    {0, "com_Eventos"},
    {1, "com_Leds"},
    {2, "com_Grafico"},
}};

constexpr std::array<std::pair<const char*, const char*>, 7> kBotones = {{
    {"btnNuevo", "mnuNuevo"},
    {"btnAbrir", "mnuAbrir"},
    {"btnGuardar", "mnuGuardar"},
    {"btnEnviarAjustes", "mnuEnviarAjustes"},
    {"btnRecibirAjustes", "mnuRecibirAjustes"},
    {"btnAyuda", "mnuContenido"},
    {"btnSalir", "mnuSalir"},
}};

// The first pair whose index matches wins; for example index 7 of kControl has no pair, so the
// result is "", as for separator 7.
template <std::size_t N>
std::string Busca(const std::array<std::pair<int, const char*>, N>& tabla, int indice) {
    for (const auto& [i, formulario] : tabla)
        if (i == indice) return formulario;
    return "";
}

}  // namespace

bool EsSeparadorAjusteControl(int indice) {
    return indice == 2 || indice == 7 || indice == 12;
}

std::string FormularioAjusteControl(int indice) {
    return Busca(kControl, indice);
}

std::string FormularioAjusteProteccion(int indice) {
    return Busca(kProteccion, indice);
}

std::string FormularioAjusteComunicacion(int indice) {
    return Busca(kComunicacion, indice);
}

std::string ManejadorBotonBarra(const std::string& clave) {
    // The relay button is not in kBotones: its handler depends on the work mode, a mode below
    // kModoEmulacion running the emulation handler and any other the connection handler.
    if (clave == "btnReleOnOff")
        return gModoTrabajo < kModoEmulacion ? "mnuEmulacionRele" : "mnuConexionRele";
    for (const auto& [boton, manejador] : kBotones)
        if (clave == boton) return manejador;
    return "";
}

}  // namespace shell
