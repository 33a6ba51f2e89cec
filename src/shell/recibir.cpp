#include "shell/recibir.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/main_window.h"
#include "common/mensajes_estado.h"
#include "common/rutinas_ficheros.h"
#include "common/transferencia.h"
#include "configdb/inicializacion.h"
#include "configdb/modelos.h"
#include "link/comunicaciones_recibir.h"
#include "platform/files.h"
#include "platform/ui.h"

using common::trimBlanks;

namespace {

// Dictionary texts.
constexpr std::int16_t kTextoPreparado = 70;
constexpr std::int16_t kTextoRecibiendo = 73;
constexpr std::int16_t kTextoPreparandoFichero = 74;
constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoNoOtroFichero = 503;
constexpr std::int16_t kTextoRecibirAbierta = 509;
constexpr std::int16_t kTextoFicheroARecibir = 510;
constexpr std::int16_t kTextoNoRecibido = 511;
constexpr std::int16_t kTextoSinBaseDatos = 568;
constexpr std::int16_t kTextoOtraBaseDatos = 569;
constexpr std::int16_t kTextoRecibido = 587;
constexpr std::int16_t kTextoFicheroNoEscrito = 3300;  // file, reason

// What a file gets when it is opened: save, save as, information, report.
constexpr const char* kControlesConFichero[] = {"mnuGuardar", "btnGuardar", "mnuGuardarComo",
                                                "mnuInformacion", "mnuCrearInforme"};

void Critico(const std::string& texto) {
    ui::message(texto, ui::Buttons::Ok, ui::Icon::Critical, gDiccionario.Texto(kTextoTitulo));
}

void Recibido() {
    ui::message(gDiccionario.Texto(kTextoRecibido), ui::Buttons::Ok, ui::Icon::Information, kTituloFijo);
}

// The open configuration gets the settings in its working copy, and its file
// gets them at once when it has one. Nothing when the settings arrived but
// the file could not take them: the user has been told where they are.
std::optional<bool> RecibeEnConfiguracionAbierta() {
    MuestraPortada();  // no settings form may hold the working database
    MensajeEstado(gDiccionario.Texto(kTextoRecibiendo), true);
    if (!LeeTodosGrupos(gFicheroTrabajo, DestinoRecepcion::Configuracion)) return false;
    if (Mayusculas(trimBlanks(gFichero)) == Mayusculas(trimBlanks(gFicheroNuevo))) {
        gGuardado = false;  // never saved: the settings wait in the working copy
        Recibido();
        return true;
    }
    errno = 0;
    if (files::copyReplacing(gFicheroTrabajo, gFichero)) {
        Recibido();
        return true;
    }
    const int error = errno != 0 ? errno : EIO;
    // The working copy holds settings its file does not have: they must not
    // be dropped without the save question.
    gGuardado = false;
    ui::current().setPointer(ui::Pointer::Default);
    ui::message(gDiccionario.Texto(kTextoFicheroNoEscrito, Mayusculas(gFichero), std::strerror(error)),
                ui::Buttons::Ok, ui::Icon::Exclamation, gDiccionario.Texto(kTextoTitulo));
    return std::nullopt;
}

// A file the user chooses or names, made ready for the relay's model and
// filled with its settings. Nothing when the user cancels the dialog.
std::optional<bool> RecibeEnFichero(std::string& fichero) {
    if (!DialogoFichero(gDiccionario.Texto(kTextoFicheroARecibir), "*.cnf", kDialogoNombre, fichero))
        return std::nullopt;
    ui::current().setPointer(ui::Pointer::Arrow);
    MensajeEstado(gDiccionario.Texto(kTextoPreparandoFichero), true);
    const bool nuevo = !ExisteFichero(fichero);
    if (CargaFicheroRecepcion(fichero) == 0) return false;
    ui::current().setPointer(ui::Pointer::Default);
    MensajeEstado(gDiccionario.Texto(kTextoRecibiendo), true);
    return LeeTodosGrupos(fichero, nuevo ? DestinoRecepcion::FicheroNuevo : DestinoRecepcion::Fichero);
}

// Opens a file just received, when it is of the connected relay's model
// database.
bool AbreFicheroRecibido(const std::string& fichero) {
    std::string modelo;
    if (!LeeModeloFichero(fichero, modelo)) return false;
    std::string baseDatos;
    const std::string entrada = BuscaModelo(modelo, baseDatos);
    if (gModeloFichero.empty()) return false;
    if (baseDatos.empty()) {
        ui::current().setPointer(ui::Pointer::Default);
        Critico(gDiccionario.Texto(kTextoSinBaseDatos, Mayusculas(entrada)));
        return false;
    }
    const std::string delFichero = Mayusculas(trimBlanks(baseDatos));
    const std::string delRele = Mayusculas(trimBlanks(gBaseDatosModelo));
    if (delFichero != delRele) {
        ui::current().setPointer(ui::Pointer::Default);
        Critico(gDiccionario.Texto(kTextoOtraBaseDatos, delFichero, delRele));
        return false;
    }

    MuestraPortada();
    gFichero = trimBlanks(fichero);
    gModelo = entrada;
    gBaseDatosModelo = trimBlanks(baseDatos);
    common::MainWindow& ventana = common::mainWindow();
    for (const char* control : kControlesConFichero) ventana.setControlEnabled(control, true);
    ventana.setPanelText(common::kPanelModeloRele, ModeloVisible(gModeloFichero));
    ventana.setPanelText(common::kPanelBaseDatos, gBaseDatosModelo);
    if (!Inicializacion(1)) {
        CierraConfiguracion();
        return false;
    }
    gGuardado = true;
    ventana.setPanelText(common::kPanelNombreFichero, NombreFichero(gFichero));
    return true;
}

}  // namespace

void RecibirAjustes() {
    // From the first question to the last message: the window events the
    // command lets run must not start another command under it.
    const GuardaTransferencia transferencia;
    std::optional<bool> recibido;
    if (HayFichero()) {
        const ui::Answer respuesta =
            ui::message(gDiccionario.Texto(kTextoRecibirAbierta, Mayusculas(gFichero)) + "\r\r " +
                            gDiccionario.Texto(kTextoNoOtroFichero),
                        ui::Buttons::YesNoCancel, ui::Icon::Question, gDiccionario.Texto(kTextoTitulo));
        if (respuesta == ui::Answer::Yes) {
            recibido = RecibeEnConfiguracionAbierta();
            if (!recibido) {
                MensajeEstado(gDiccionario.Texto(kTextoPreparado), false);
                return;
            }
        } else if (respuesta == ui::Answer::No) {
            std::string fichero;
            recibido = RecibeEnFichero(fichero);  // the open configuration stays as it is
        } else {
            return;
        }
    } else {
        std::string fichero;
        recibido = RecibeEnFichero(fichero);
        if (recibido && *recibido) recibido = AbreFicheroRecibido(fichero);
    }
    if (!recibido) return;  // the file dialog was cancelled

    MensajeEstado(gDiccionario.Texto(kTextoPreparado), false);
    if (*recibido) return;  // LeeTodosGrupos has told the user already
    ui::current().setPointer(ui::Pointer::Default);
    Critico(gDiccionario.Texto(kTextoNoRecibido));
}
