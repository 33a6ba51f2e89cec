/*
 * Sends a settings form's tables to the relay, in three steps. If the work mode is not connected,
 * it shows a critical message. If the model has a group for none of the tables, it shows a
 * warning. Otherwise it passes the whole list of tables to EnviaGrupos, together with the working
 * file and a progress caption.
 */
#include "forms/envio_formulario.h"

#include <algorithm>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/grupos_const.h"
#include "link/comunicaciones_enviar.h"
#include "platform/ui.h"

namespace {

constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoNoConectado = 586;
constexpr std::int16_t kTextoEnviando = 592;
constexpr std::int16_t kTextoSinGrupos = 3405;

void Mensaje(const std::string& texto, ui::Icon icono) {
    ui::message(texto, ui::Buttons::Ok, icono, gDiccionario.Texto(kTextoTitulo));
}

}  // namespace

bool EnviaTablasFormulario(const std::string& titulo, const std::vector<std::string>& tablas) {
    if (gModoTrabajo != kModoConectado) {
        Mensaje(gDiccionario.Texto(kTextoNoConectado), ui::Icon::Critical);
        return false;
    }
    if (std::none_of(tablas.begin(), tablas.end(), ExisteGrupo)) {
        Mensaje(gDiccionario.Texto(kTextoSinGrupos), ui::Icon::Exclamation);
        return false;
    }
    // The full list goes to EnviaGrupos, including any table without a group. For a title of
    // "LEDs", the caption is dictionary text 592 followed by " LEDs...".
    return EnviaGrupos(gFicheroTrabajo, tablas, gDiccionario.Texto(kTextoEnviando) + " " + titulo + "...");
}
