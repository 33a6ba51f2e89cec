// What the main window's settings menus and toolbar buttons lead to.
#include "shell/menus_madre.h"

#include <gtest/gtest.h>

#include "common/definiciones.h"

namespace {

using namespace shell;

// The control menu's separators at 2, 7 and 12, and indices outside 0 to 15, open no form; index 4
// of the four protection items and index 3 of the three communication items are each one past the
// end.
TEST(MenusMadre, ControlMenuSeparatorsAndUnknownIndicesOpenNothing) {
    for (int i : {2, 7, 12}) {
        EXPECT_TRUE(EsSeparadorAjusteControl(i));
        EXPECT_EQ(FormularioAjusteControl(i), "");
    }
    for (int i : {-1, 16, 99}) EXPECT_EQ(FormularioAjusteControl(i), "");
    EXPECT_EQ(FormularioAjusteProteccion(4), "");
    EXPECT_EQ(FormularioAjusteComunicacion(3), "");
}

TEST(MenusMadre, EachItemOpensItsForm) {
    // Indexed by menu position; the empty strings sit at the separator positions, so the loop also
    // checks that separators give an empty name.
    const char* const control[] = {
        "cnt_Aparamenta",  "cnt_Temporizadores",     "", "cnt_EntradasDigitales", "cnt_EntradasPulsos",
        "cnt_EntradasRTU", "cnt_EntradasAparamenta", "", "cnt_Salidas",           "cnt_Eventos",
        "cnt_TimeOut",     "cnt_BitDeMando",         "", "cnt_CondiActuacion",    "cnt_CondFallo",
        "cnt_CondiExito"};
    for (int i = 0; i < kItemsAjusteControl; ++i) EXPECT_EQ(FormularioAjusteControl(i), control[i]) << i;
    const char* const proteccion[] = {"prt_Entradas", "prt_Ands", "prt_Salidas", "prt_Eventos"};
    for (int i = 0; i < kItemsAjusteProteccion; ++i) EXPECT_EQ(FormularioAjusteProteccion(i), proteccion[i]);
    const char* const comunicacion[] = {"com_Eventos", "com_Leds", "com_Grafico"};
    for (int i = 0; i < kItemsAjusteComunicacion; ++i)
        EXPECT_EQ(FormularioAjusteComunicacion(i), comunicacion[i]);
}

// Each toolbar key gives the name of the menu handler it runs; the help button runs the contents
// item, not one named after it.
TEST(MenusMadre, ToolbarKeysRunTheirMenuHandlers) {
    ResetGlobales();
    EXPECT_EQ(ManejadorBotonBarra("btnNuevo"), "mnuNuevo");
    EXPECT_EQ(ManejadorBotonBarra("btnAbrir"), "mnuAbrir");
    EXPECT_EQ(ManejadorBotonBarra("btnGuardar"), "mnuGuardar");
    EXPECT_EQ(ManejadorBotonBarra("btnEnviarAjustes"), "mnuEnviarAjustes");
    EXPECT_EQ(ManejadorBotonBarra("btnRecibirAjustes"), "mnuRecibirAjustes");
    EXPECT_EQ(ManejadorBotonBarra("btnAyuda"), "mnuContenido");
    EXPECT_EQ(ManejadorBotonBarra("btnSalir"), "mnuSalir");
    // Keys compare exactly.
    EXPECT_EQ(ManejadorBotonBarra("btnsalir"), "");
    EXPECT_EQ(ManejadorBotonBarra(""), "");
}

// The one relay button leads to opposite items by work mode: to the connection while emulating,
// and back to emulation while connected.
TEST(MenusMadre, RelayButtonConnectsInEmulationAndReturnsWhenConnected) {
    gModoTrabajo = kModoEmulacion;
    EXPECT_EQ(ManejadorBotonBarra("btnReleOnOff"), "mnuConexionRele");
    gModoTrabajo = kModoConectado;
    EXPECT_EQ(ManejadorBotonBarra("btnReleOnOff"), "mnuEmulacionRele");
    // Leaves the global in emulation for the tests that follow.
    gModoTrabajo = kModoEmulacion;
}

}  // namespace
