#include "forms/envio_formulario.h"

#include <algorithm>

#include "common/comm_windows.h"
#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/grupos_const.h"
#include "common/main_window.h"
#include "common/transferencia.h"
#include "link/comunicaciones_enviar.h"
#include "link/comunicaciones_general.h"
#include "platform/ui.h"

namespace {

constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoModoCeroFallido = 581;
constexpr std::int16_t kTextoNadaEnviado = 582;
constexpr std::int16_t kTextoAjustesEnviados = 583;
constexpr std::int16_t kTextoModoNormal = 584;
constexpr std::int16_t kTextoEnvioFallido = 585;
constexpr std::int16_t kTextoNoConectado = 586;
constexpr std::int16_t kTextoEnviando = 592;
constexpr std::int16_t kTextoSinGrupos = 3405;
constexpr std::int16_t kTextoCPUsEnAjustes = 3406;
constexpr std::int16_t kTextoTablasEnviadas = 3407;
constexpr std::int16_t kTextoNinguna = 3408;

void Mensaje(const std::string& texto, ui::Icon icono) {
    ui::message(texto, ui::Buttons::Ok, icono, gDiccionario.Texto(kTextoTitulo));
}

// The progress window gone, the main window and the form back in front.
void Restablece() {
    common::progressWindow().unload();
    common::mainWindow().setWindowEnabled(true);
    ui::current().setPointer(ui::Pointer::Default);
}

std::string Lista(const std::vector<std::string>& tablas) {
    if (tablas.empty()) return gDiccionario.Texto(kTextoNinguna);
    std::string lista;
    for (const std::string& tabla : tablas) lista += (lista.empty() ? "" : ", ") + tabla;
    return lista;
}

}  // namespace

bool EnviaTablasFormulario(const std::string& titulo, const std::vector<std::string>& tablas) {
    if (gModoTrabajo != kModoConectado) {
        Mensaje(gDiccionario.Texto(kTextoNoConectado), ui::Icon::Critical);
        return false;
    }
    // From the first mode word to the last reply the main window takes no command.
    const GuardaTransferencia transferencia;

    // The form's groups in the model's order.
    std::vector<std::string> aEnviar;
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max<std::int16_t>(NumGruposCONST, 0)),
                                         GruposCONST.size());
    for (std::size_t g = 0; g < n; ++g) {
        const std::string tabla = common::trimBlanks(GruposCONST[g].NombreTablaCONST);
        if (std::find(tablas.begin(), tablas.end(), tabla) != tablas.end()) aEnviar.push_back(tabla);
    }
    if (aEnviar.empty()) {
        Mensaje(gDiccionario.Texto(kTextoSinGrupos), ui::Icon::Exclamation);
        return false;
    }

    if (gDepuracion) {
        common::commMonitor().show();
        common::commMonitor().Text1("Enviar (byte a byte):\r\n");
    }
    ui::current().setPointer(ui::Pointer::Hourglass);
    common::ProgressWindow& barra = common::progressWindow();
    barra.load();
    common::mainWindow().setWindowEnabled(false);
    barra.setCaption(gDiccionario.Texto(kTextoEnviando) + " " + titulo + "...");
    barra.show();
    ui::current().processEvents();

    if (!EscribeModoCPUs(0)) {
        ui::current().setPointer(ui::Pointer::Default);
        Mensaje(gDiccionario.Texto(kTextoModoCeroFallido) + "\r\n" + gDiccionario.Texto(kTextoNadaEnviado),
                ui::Icon::Critical);
        Restablece();
        return false;
    }

    std::vector<std::string> enviadas;
    const auto total = static_cast<long long>(tablas.size());
    for (const std::string& tabla : aEnviar) {
        barra.PerCntTot(Porcentaje(static_cast<long long>(enviadas.size()) + 1, total));
        const EmisorGrupo envia = EmisorDeTabla(tabla);
        if (!envia || !envia(gFicheroTrabajo)) {
            // The relay holds part of the settings: its CPUs are left in
            // settings mode rather than run them.
            ui::current().setPointer(ui::Pointer::Default);
            Mensaje(gDiccionario.Texto(kTextoEnvioFallido) + "\r\n" + gDiccionario.Texto(kTextoCPUsEnAjustes) +
                        "\r\n" + gDiccionario.Texto(kTextoTablasEnviadas, Lista(enviadas)),
                    ui::Icon::Critical);
            Restablece();
            return false;
        }
        enviadas.push_back(tabla);
    }

    if (!EscribeModoCPUs(1)) {
        ui::current().setPointer(ui::Pointer::Default);
        Mensaje(gDiccionario.Texto(kTextoEnvioFallido) + "\r\n" + gDiccionario.Texto(kTextoCPUsEnAjustes),
                ui::Icon::Critical);
        Restablece();
        return false;
    }
    Restablece();
    Mensaje(gDiccionario.Texto(kTextoAjustesEnviados) + "\r\n" + gDiccionario.Texto(kTextoModoNormal),
            ui::Icon::Information);
    return true;
}
