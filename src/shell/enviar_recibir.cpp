#include "shell/enviar_recibir.h"

#include <cstdint>
#include <optional>
#include <string>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/mensajes_estado.h"
#include "common/rutinas_ficheros.h"
#include "common/transferencia.h"
#include "configdb/modelos.h"
#include "link/comunicaciones_enviar.h"
#include "platform/ui.h"

namespace {

// Dictionary texts.
constexpr std::int16_t kTextoPreparado = 70;
constexpr std::int16_t kTextoEnviando = 82;
constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoEnviarAbierta = 502;
constexpr std::int16_t kTextoNoOtroFichero = 503;
constexpr std::int16_t kTextoTituloEnviar = 506;
constexpr std::int16_t kTextoFicheroAEnviar = 507;
constexpr std::int16_t kTextoNoEnviado = 508;

// The working copy holds the open configuration with its unsaved changes;
// the settings form on screen lets go of it while it is read.
bool EnviaConfiguracionAbierta() {
    CierraReabreBaseDatos(1);
    MensajeEstado(gDiccionario.Texto(kTextoEnviando), true);
    const bool enviado = EnviaTodosGrupos(gFicheroTrabajo);
    CierraReabreBaseDatos(0);
    return enviado;
}

// A file the user chooses, sent where it lies, when it is of the relay's
// model. Nothing when the user cancels the dialog.
std::optional<bool> EnviaOtroFichero() {
    std::string fichero;
    if (!DialogoFichero(gDiccionario.Texto(kTextoFicheroAEnviar), "*.cnf", kDialogoAbrir, fichero))
        return std::nullopt;
    std::string modelo;
    if (!LeeModeloFichero(fichero, modelo)) return false;
    std::string patron = gModelo;
    if (!CoincideModelo(modelo, patron)) return false;
    MensajeEstado(gDiccionario.Texto(kTextoEnviando), true);
    return EnviaTodosGrupos(fichero);
}

}  // namespace

void EnviarAjustes() {
    // From the first question to the last message: the window events the
    // command lets run must not start another command under it.
    const GuardaTransferencia transferencia;
    std::optional<bool> enviado;
    if (HayFichero()) {
        const ui::Answer respuesta = ui::message(
            gDiccionario.Texto(kTextoEnviarAbierta) + "\r\r " + gDiccionario.Texto(kTextoNoOtroFichero),
            ui::Buttons::YesNoCancel, ui::Icon::Question, gDiccionario.Texto(kTextoTituloEnviar));
        if (respuesta == ui::Answer::Yes)
            enviado = EnviaConfiguracionAbierta();
        else if (respuesta == ui::Answer::No)
            enviado = EnviaOtroFichero();
        else
            return;
    } else {
        enviado = EnviaOtroFichero();
    }
    if (!enviado) return;  // the file dialog was cancelled

    if (*enviado) {
        // EnviaTodosGrupos has told the user already.
        MensajeEstado(gDiccionario.Texto(kTextoPreparado), false);
        return;
    }
    ui::current().setPointer(ui::Pointer::Default);
    MensajeEstado(gDiccionario.Texto(kTextoPreparado), false);
    ui::message(gDiccionario.Texto(kTextoNoEnviado), ui::Buttons::Ok, ui::Icon::Critical,
                gDiccionario.Texto(kTextoTitulo));
}
