#include "shell/ficheros.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/main_window.h"
#include "common/mensajes_estado.h"
#include "common/rutinas_ficheros.h"
#include "configdb/fechas_configuracion.h"
#include "configdb/inicializacion.h"
#include "configdb/modelos.h"
#include "platform/files.h"
#include "platform/ui.h"

namespace {

// Dictionary texts.
constexpr std::int16_t kTextoGuardar = 3;
constexpr std::int16_t kTextoGuardarComo = 4;
constexpr std::int16_t kTextoPreparado = 70;
constexpr std::int16_t kTextoNuevaConfiguracion = 71;
constexpr std::int16_t kTextoPreparando = 72;
constexpr std::int16_t kTextoAbriendo = 77;
constexpr std::int16_t kTextoGuardando = 83;
constexpr std::int16_t kTextoGuardandoCopia = 84;
constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoYaExiste = 500;
constexpr std::int16_t kTextoNoGuardado = 501;
constexpr std::int16_t kTextoGuardarCambios = 512;
constexpr std::int16_t kTextoFaltaBaseDatos = 513;
constexpr std::int16_t kTextoGuardarActualComo = 566;
constexpr std::int16_t kTextoAbrir = 567;
constexpr std::int16_t kTextoSinBaseDatos = 568;
constexpr std::int16_t kTextoOtraBaseDatos = 569;
constexpr std::int16_t kTextoSoloLectura = 574;
constexpr std::int16_t kTextoNoEscrito = 579;
constexpr std::int16_t kTextoDiscoLleno = 580;
constexpr std::int16_t kTextoCarpetaNoExiste = 604;
constexpr std::int16_t kTextoSinListaModelos = 3362;

const char* const kPatron = "*.cnf";
const char* const kExtension = ".cnf";

// What a configuration enables in the main window.
const char* const kControlesConFichero[] = {"mnuGuardar", "btnGuardar", "mnuGuardarComo", "mnuInformacion",
                                            "mnuCrearInforme"};

std::string Texto(std::int16_t n) {
    return gDiccionario.Texto(n);
}

void Puntero(ui::Pointer puntero) {
    ui::current().setPointer(puntero);
}

void Critico(const std::string& texto) {
    ui::message(texto, ui::Buttons::Ok, ui::Icon::Critical, Texto(kTextoTitulo));
}

// Every way out of a choice that did not happen.
bool NoElegido() {
    Puntero(ui::Pointer::Default);
    return false;
}

// The question before a file is replaced; true to go on.
bool PuedeReemplazar(const std::string& destino) {
    if (!ExisteFichero(destino)) return true;
    return ui::message(gDiccionario.Texto(kTextoYaExiste, destino), ui::Buttons::YesNo,
                       ui::Icon::None, Texto(kTextoTitulo)) == ui::Answer::Yes;
}

// Why a file could not be written, in words the user can act on.
std::string DescripcionFallo(const std::string& destino, int error) {
    namespace fs = std::filesystem;
    const std::string carpeta = destino.substr(0, destino.rfind('/') + 1);
    if (!carpeta.empty() && !ExisteFichero(carpeta + "*"))
        return gDiccionario.Texto(kTextoCarpetaNoExiste, carpeta);
    std::error_code sinExcepcion;
    const fs::file_status estado = fs::status(destino, sinExcepcion);
    if (fs::is_regular_file(estado) &&
        (estado.permissions() &
         (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) == fs::perms::none)
        return Texto(kTextoSoloLectura);
    if (error == ENOSPC || error == EFBIG || error == EDQUOT) return Texto(kTextoDiscoLleno);
    if (error != 0) return std::strerror(error);
    return Texto(kTextoNoEscrito);
}

// A copy that keeps errno of its failure.
bool Copia(const std::string& origen, const std::string& destino, int& error) {
    errno = 0;
    const bool copiado = files::copyReplacing(origen, destino);
    error = copiado ? 0 : errno;
    return copiado;
}

// Saves to destino as the configuration's own file.
bool GuardaEn(const std::string& destino) {
    const bool escrito = EscribeConfiguracion(destino, false);
    if (escrito) {
        gFichero = destino;
        gGuardado = true;
    }
    // A failed save leaves the configuration under its old name, and says so.
    common::mainWindow().setPanelText(common::kPanelNombreFichero, NombreFichero(gFichero));
    return escrito;
}

// The save dialog: the name chosen, with ".cnf" when typed without an
// extension. False when the user cancels.
bool PideNombre(std::int16_t titulo, std::string& destino) {
    if (!DialogoFichero(Texto(titulo), kPatron, kDialogoNombre, destino)) return false;
    destino = ConExtension(common::trimBlanks(destino), kExtension);
    return true;
}

// The unsaved-changes question before another configuration is chosen.
// False when the user cancels, or when the save asked for did not happen:
// the changes must not be thrown away then.
bool ResuelveCambios() {
    if (!HayFichero() || gGuardado) return true;
    switch (ui::message(gDiccionario.Texto(kTextoGuardarCambios, NombreConfiguracion()),
                        ui::Buttons::YesNoCancel, ui::Icon::None, Texto(kTextoTitulo))) {
        case ui::Answer::Yes: {
            std::string destino = common::trimBlanks(gFichero);
            // A name chosen for the new configuration may be another file's:
            // it is replaced only when the user says so.
            if (ConfiguracionSinNombre() &&
                (!PideNombre(kTextoGuardarActualComo, destino) || !PuedeReemplazar(destino)))
                return false;
            return GuardaEn(destino);
        }
        case ui::Answer::No:
            return true;
        default:
            return false;
    }
}

// New and Open look models up in the models list. Without it (its folder
// could not be made, or the options name another) the message says which
// option to fix.
bool HayListaModelos() {
    if (!gFicheroModelos.empty() && ExisteFichero(gFicheroModelos)) return true;
    const std::string lista = gFicheroModelos.empty() ? gDirModelos + "modelos.mdb" : gFicheroModelos;
    Puntero(ui::Pointer::Default);
    Critico(gDiccionario.Texto(kTextoSinListaModelos, lista));
    return false;
}

// Runs a menu command; an unexpected failure is reported and leaves the
// window usable.
template <typename Orden>
void Ejecuta(const char* nombre, Orden orden) {
    try {
        orden();
    } catch (const std::exception& fallo) {
        common::mainWindow().setWindowEnabled(true);
        common::reportFailure(nombre, fallo);
    }
}

void CreaOAbre(std::int16_t modo, std::int16_t textoEstado, std::int16_t textoPreparando) {
    MensajeEstado(Texto(textoEstado), true);
    if (SeleccionaFichero(modo)) {
        Puntero(ui::Pointer::Arrow);
        MensajeEstado(Texto(textoPreparando), true);
        common::mainWindow().setWindowEnabled(false);
        if (Inicializacion(modo))
            gGuardado = modo != kModoNuevo;  // a new configuration counts as unsaved
        else
            CierraConfiguracion();
    }
    MensajeEstado(Texto(kTextoPreparado), false);
    Puntero(ui::Pointer::Default);
    if (modo == kModoNuevo) ui::current().processEvents();
    common::mainWindow().setWindowEnabled(true);
}

}  // namespace

bool SeleccionaFichero(std::int16_t modo) {
    const bool buscaModelos = modo != kModoNuevo || gModoTrabajo == kModoEmulacion;
    if (buscaModelos && !HayListaModelos()) return NoElegido();
    if (!ResuelveCambios()) return NoElegido();

    std::string entrada;    // the models list's entry
    std::string modelo;     // the model as shown
    std::string baseDatos;  // the model database
    std::string fichero;
    const bool emulacion = gModoTrabajo == kModoEmulacion;

    if (modo == kModoNuevo) {
        if (emulacion) {
            std::string elegido;
            if (MuestraSeleccionModelo(elegido) == 0) return NoElegido();
            entrada = modelo = elegido;
            Puntero(ui::Pointer::Arrow);
            if (BuscaModelo(entrada, baseDatos).empty()) return NoElegido();
            if (!ExisteFichero(gDirModelos + baseDatos)) {
                Puntero(ui::Pointer::Default);
                Critico(gDiccionario.Texto(kTextoFaltaBaseDatos, baseDatos, Mayusculas(entrada)));
                return NoElegido();
            }
        } else {
            // Connected: the configuration is for the relay at the other end.
            baseDatos = gBaseDatosModelo;
            entrada = gModelo;
            modelo = gModeloFichero;
        }
        fichero = gFicheroNuevo;
    } else {
        if (!DialogoFichero(Texto(kTextoAbrir), kPatron, kDialogoAbrir, fichero)) return NoElegido();
        Puntero(ui::Pointer::Arrow);
        std::string modeloFichero;
        if (!LeeModeloFichero(fichero, modeloFichero)) return NoElegido();
        entrada = BuscaModelo(modeloFichero, baseDatos);
        if (emulacion) {
            if (entrada.empty()) return NoElegido();
            modelo = entrada;
        } else {
            // The file must be for the connected relay's model database.
            modelo = gModeloFichero;
            if (gModeloFichero.empty()) return NoElegido();
        }
        if (baseDatos.empty()) {
            Puntero(ui::Pointer::Default);
            Critico(gDiccionario.Texto(kTextoSinBaseDatos, Mayusculas(entrada)));
            return NoElegido();
        }
        if (emulacion && !ExisteFichero(gDirModelos + baseDatos)) {
            Puntero(ui::Pointer::Default);
            Critico(gDiccionario.Texto(kTextoFaltaBaseDatos, baseDatos, Mayusculas(entrada)));
            return NoElegido();
        }
        // Model database names compare without case, as the models list gives them.
        const std::string delFichero = common::trimBlanks(baseDatos);
        const std::string delRele = common::trimBlanks(gBaseDatosModelo);
        if (!emulacion && Mayusculas(delFichero) != Mayusculas(delRele)) {
            Puntero(ui::Pointer::Default);
            Critico(gDiccionario.Texto(kTextoOtraBaseDatos, delFichero, delRele));
            return NoElegido();
        }
    }

    MuestraPortada();
    gFichero = common::trimBlanks(fichero);
    gModelo = entrada;
    gModeloFichero = modelo;
    gBaseDatosModelo = common::trimBlanks(baseDatos);
    common::MainWindow& ventana = common::mainWindow();
    for (const char* control : kControlesConFichero) ventana.setControlEnabled(control, true);
    ventana.setPanelText(common::kPanelModeloRele, ModeloVisible(gModeloFichero));
    ventana.setPanelText(common::kPanelBaseDatos, gBaseDatosModelo);
    Puntero(ui::Pointer::Default);
    return true;
}

void NuevaConfiguracion() {
    Ejecuta("NuevaConfiguracion", [] { CreaOAbre(kModoNuevo, kTextoNuevaConfiguracion, kTextoPreparando); });
}

void AbreConfiguracion() {
    Ejecuta("AbreConfiguracion", [] { CreaOAbre(kModoAbrir, kTextoAbriendo, kTextoAbriendo); });
}

bool GuardaConfiguracion() {
    if (!HayFichero()) return false;
    std::string destino = gFichero;
    if (ConfiguracionSinNombre()) {
        if (!PideNombre(kTextoGuardar, destino)) return false;
        if (!PuedeReemplazar(destino)) return false;
    }
    return GuardaEn(destino);
}

bool GuardaConfiguracionComo() {
    if (!HayFichero()) return false;
    std::string destino;
    if (!PideNombre(kTextoGuardarComo, destino)) return false;
    if (!PuedeReemplazar(destino)) return false;
    const bool escrito = EscribeConfiguracion(destino, true);
    common::mainWindow().setPanelText(common::kPanelNombreFichero, NombreFichero(gFichero));
    return escrito;
}

bool EscribeConfiguracion(const std::string& destino, bool copia) {
    MensajeEstado(Texto(kTextoGuardando), true);
    MuestraProgreso(10);
    Puntero(ui::Pointer::Arrow);
    if (copia) MensajeEstado(Texto(kTextoGuardandoCopia), true);
    CierraReabreBaseDatos(1);
    MuestraProgreso(30);

    // The date is stamped into a copy of the working file, and that copy
    // replaces the target: the working file changes only once the target is
    // written, so a failure leaves both as they were.
    const std::string provisional = QuitaExtension(gFicheroTrabajo) + ".sav";
    int error = 0;
    bool escrito = Copia(gFicheroTrabajo, provisional, error);
    // A stamp that fails has said why; the save then fails too, so that the
    // configuration is not taken for saved.
    if (escrito) escrito = ActualizaUltimaModificacion(provisional) != 0;
    if (escrito) {
        MuestraProgreso(50);
        escrito = Copia(provisional, destino, error);
    }
    // The working file takes the stamp the saved file has.
    if (escrito) files::removeJournals(gFicheroTrabajo);
    if (!escrito || std::rename(provisional.c_str(), gFicheroTrabajo.c_str()) != 0)
        files::remove(provisional);

    MuestraProgreso(100);
    CierraReabreBaseDatos(0);
    Puntero(ui::Pointer::Default);
    MensajeEstado(Texto(kTextoPreparado), false);
    if (!escrito)
        Critico(Texto(kTextoNoGuardado) + " " + NombreFichero(destino) + "\n" + DescripcionFallo(destino, error));
    return escrito;
}
