/*
 * Holds the options dialog's logic without its widgets: it turns serial settings into list indices
 * and back, tidies typed folders, and applies the dialog's values to the program.
 * SeleccionDePuerto and PuertoDeSeleccion work as a pair over the same item lists, so an index
 * read from a list maps to the value it shows. AplicaOpciones runs in a fixed order: serial
 * settings, then folders (the new folder is set before its database copy), then language, and
 * finally status panel 5. Panel 5 is written after the dictionary switch so that its parity letter
 * is in the new language.
 */
#include "shell/opciones.h"

#include "common/diccionario.h"
#include "common/main_window.h"
#include "common/mensajes_estado.h"
#include "common/rutinas_ficheros.h"
#include "common/utf8.h"
#include "language/idioma_fichero.h"
#include "link/parametros_puerto.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "shell/ficheroini.h"
#include "shell/inicio_programa.h"

namespace {

// Text numbers looked up in gDiccionario; the message and label wording lives in the dictionary,
// not here.
constexpr std::int16_t kTextoSinFichero = 65;
constexpr std::int16_t kTextoPreparado = 70;
constexpr std::int16_t kTextoParidades = 116;  // 116 to 120: none, odd, even, mark, space
constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoFicheroNoExiste = 601;
constexpr std::int16_t kTextoSeCopia = 606;
constexpr std::int16_t kTextoNoCopiado = 2960;
constexpr std::int16_t kTextoCarpetaImposible = 3360;
// Count of parity texts, so that the parity index runs from 0 to 4 and maps to texts 116 to 120.
constexpr int kParidades = 5;

// Linear search by exact text, first match wins; -1 when absent, which is what SeleccionPuerto
// uses for "no item".
int IndiceDe(const std::vector<std::string>& items, const std::string& texto) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == texto) return static_cast<int>(i);
    return -1;
}

// The item at indice, "" when the list shows none.
std::string Item(const std::vector<std::string>& items, int indice) {
    return indice >= 0 && indice < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(indice)]
                                                                  : "";
}

// Status panel 5 as the lists show the settings: "COM2;19200;8;N;1 ".
std::string TextoPanelPuerto(const ParametrosPuerto& puerto) {
    // Example: port 2, 19200 baud, 8 bits, parity 0, stop index 0 gives "COM2;19200;8;" plus the
    // first letter of the parity text, then ";1 ". The parity letter therefore follows the current
    // language.
    return "COM" + std::to_string(puerto.Puerto) + ";" + std::to_string(puerto.Velocidad) + ";" +
           std::to_string(puerto.LongitudPalabra) + ";" +
           PrimerCaracter(Item(ItemsParidad(), puerto.Paridad)) + ";" +
           Item(ItemsBitsStop(), puerto.BitsStop) + " ";
}

// A new models folder gets the open configuration's model database, so that
// the configuration keeps working. A failed copy is reported: the
// configuration cannot be reopened from that folder until the file is there.
void CopiaBaseDatosModelo(const std::string& origen) {
    // gDirModelos already holds the new folder when this runs, so destino is inside it and origen
    // is inside the old one.
    const std::string destino = gDirModelos + gBaseDatosModelo;
    ui::message(
        gDiccionario.Texto(kTextoFicheroNoExiste, destino) + "\n\n" + gDiccionario.Texto(kTextoSeCopia),
        ui::Buttons::Ok, ui::Icon::Information, kTituloFijo);
    // The information message always comes first; a second, critical one is shown only when the
    // copy fails.
    if (files::copyReplacing(origen, destino)) return;
    ui::message(gDiccionario.Texto(kTextoNoCopiado, origen, destino), ui::Buttons::Ok, ui::Icon::Critical,
                gDiccionario.Texto(kTextoTitulo));
}

void AplicaAyuda() {
    // The help file exists in the first language only.
    const bool hayAyuda = gIdioma == 0;
    common::mainWindow().setControlEnabled("mnuContenido", hayAyuda);
    common::mainWindow().setControlEnabled("btnAyuda", hayAyuda);
    gFicheroAyuda = hayAyuda ? gDirPrograma + "/qz_tarvo32.chm" : "";
}

}  // namespace

std::vector<std::string> ItemsPuertos() {
    std::vector<std::string> items;
    // The list order is the order of PuertosDisponibles, so a list index is also an index into it,
    // and PuertoDeSeleccion relies on that.
    for (std::uint8_t numero : PuertosDisponibles) items.push_back("COM" + std::to_string(numero));
    return items;
}

const std::vector<std::string>& ItemsVelocidad() {
    static const std::vector<std::string> items = {"110",   "300",   "600",    "1200",   "2400",
                                                   "4800",  "9600",  "14400",  "19200",  "38400",
                                                   "56000", "57600", "115200", "128000", "256000"};
    return items;
}

const std::vector<std::string>& ItemsLongitudPalabra() {
    static const std::vector<std::string> items = {"6", "7", "8"};
    return items;
}

std::vector<std::string> ItemsParidad() {
    std::vector<std::string> items;
    for (int i = 0; i < kParidades; ++i)
        items.push_back(gDiccionario.Texto(static_cast<std::int16_t>(kTextoParidades + i)));
    return items;
}

const std::vector<std::string>& ItemsBitsStop() {
    static const std::vector<std::string> items = {"1", "1,5", "2"};
    return items;
}

SeleccionPuerto SeleccionDePuerto(const ParametrosPuerto& puerto) {
    SeleccionPuerto seleccion;
    // With one port its item is shown even if the setting names another; with none, the search
    // over an empty list gives -1.
    seleccion.puerto = NumPuertos == 1 ? 0 : IndiceDe(ItemsPuertos(), "COM" + std::to_string(puerto.Puerto));
    seleccion.velocidad = IndiceDe(ItemsVelocidad(), std::to_string(puerto.Velocidad));
    seleccion.longitudPalabra = IndiceDe(ItemsLongitudPalabra(), std::to_string(puerto.LongitudPalabra));
    // Parity and stop bits are stored as indices and only range-checked, while speed and word
    // length are stored as values and found by their text. For example 19200 gives index 8, but
    // 19201 gives -1.
    seleccion.paridad = puerto.Paridad < kParidades ? puerto.Paridad : -1;
    seleccion.bitsStop =
        static_cast<std::size_t>(puerto.BitsStop) < ItemsBitsStop().size() ? puerto.BitsStop : -1;
    return seleccion;
}

ParametrosPuerto PuertoDeSeleccion(const SeleccionPuerto& seleccion, const ParametrosPuerto& actual) {
    ParametrosPuerto puerto = actual;
    if (seleccion.puerto >= 0 && seleccion.puerto < static_cast<int>(PuertosDisponibles.size()))
        puerto.Puerto = PuertosDisponibles[static_cast<std::size_t>(seleccion.puerto)];
    // Item returns "" for an unselected list, so stoi only ever sees one of the numeric items
    // above.
    if (const std::string velocidad = Item(ItemsVelocidad(), seleccion.velocidad); !velocidad.empty())
        puerto.Velocidad = std::stoi(velocidad);
    if (const std::string bits = Item(ItemsLongitudPalabra(), seleccion.longitudPalabra); !bits.empty())
        puerto.LongitudPalabra = static_cast<std::uint8_t>(std::stoi(bits));
    if (seleccion.paridad >= 0 && seleccion.paridad < kParidades)
        puerto.Paridad = static_cast<std::uint8_t>(seleccion.paridad);
    if (seleccion.bitsStop >= 0 && seleccion.bitsStop < static_cast<int>(ItemsBitsStop().size()))
        puerto.BitsStop = static_cast<std::uint8_t>(seleccion.bitsStop);
    return puerto;
}

std::string CarpetaConSeparador(const std::string& carpeta) {
    if (carpeta.empty()) return carpeta;
    std::string texto = carpeta;
    while (texto.size() > 1 && texto.back() == '/') texto.pop_back();
    return texto == "/" ? texto : texto + "/";
}

namespace {

// A folder box as the program will use it: relative to the program folder,
// ending in one "/". "" for an emptied box, and, after a message, for a
// text that cannot be a folder here (the folder in use then stays).
std::string CarpetaDeCaja(const std::string& texto) {
    // A box holding only blanks counts as emptied, and no message is shown for it.
    if (texto.find_first_not_of(' ') == std::string::npos) return "";
    if (!CarpetaValida(texto)) {
        ui::message(gDiccionario.Texto(kTextoCarpetaImposible, texto), ui::Buttons::Ok, ui::Icon::Exclamation,
                    gDiccionario.Texto(kTextoTitulo));
        return "";
    }
    return CarpetaAbsoluta(texto, gDirPrograma);
}

}  // namespace

bool EligeCarpeta(std::int16_t textoEtiqueta, std::string& carpeta) {
    std::string elegida;
    // A cancelled chooser returns false and leaves carpeta untouched.
    if (!ui::current().chooseFolder(gDiccionario.Texto(textoEtiqueta) + ": " + carpeta, elegida))
        return false;
    elegida = CarpetaConSeparador(elegida);
    // Choosing the folder already in the box is not reported as a change.
    if (elegida.empty() || elegida == carpeta) return false;
    carpeta = elegida;
    return true;
}

bool AplicaOpciones(const ValoresOpciones& valores, const std::function<void()>& retextoDialogo) {
    // Without ports the stored settings are left alone and panel 5 is not touched either.
    if (NumPuertos > 0) {
        gConfigPuerto = PuertoDeSeleccion(valores.puerto, gConfigPuerto);
        GuardaParametrosPuerto(gConfigPuerto);
    }

    // Folders are used with a file name after them: one typed without its
    // final "/" gets it, a relative one is taken from the program folder, and
    // an emptied box, or one that holds no folder of this system, keeps the
    // folder in use.
    bool carpetasCambiadas = false;
    std::string origenBaseDatos;
    const std::string modelos = CarpetaDeCaja(valores.dirModelos);
    if (!modelos.empty() && modelos != gDirModelos) {
        // The database is checked before gDirModelos is overwritten, because origen must point
        // into the old folder.
        if (HayFichero() && !gBaseDatosModelo.empty() && !ExisteFichero(modelos + gBaseDatosModelo))
            origenBaseDatos = gDirModelos + gBaseDatosModelo;
        gDirModelos = modelos;
        carpetasCambiadas = true;
    }
    const std::string trabajo = CarpetaDeCaja(valores.dirTrabajo);
    if (!trabajo.empty() && trabajo != gDirTrabajo) {
        gDirTrabajo = trabajo;
        carpetasCambiadas = true;
    }
    if (carpetasCambiadas) {
        // Missing folders are made before the copy, so the copy has a destination folder.
        CompruebaDirectorios();
        if (!origenBaseDatos.empty()) CopiaBaseDatosModelo(origenBaseDatos);
        EscribeDirectoriosIni(gDirModelos, gDirTrabajo);
    }

    // A value of -1 (no language button selected) never counts as a change.
    const bool idiomaCambiado = valores.idioma >= 0 && valores.idioma != gIdioma;
    if (idiomaCambiado) {
        gIdioma = static_cast<std::uint8_t>(valores.idioma);
        EscribeIdiomaIni(gIdioma);
        gDiccionario.Idioma(gIdioma);
        // The dialog is retexted before the main window, as the header promises.
        if (retextoDialogo) retextoDialogo();
        common::mainWindow().applyTexts();
        MensajeEstado(gDiccionario.Texto(kTextoPreparado), false);
        // An open configuration gets its default setting names in the new language; with none
        // open, the file-name panel gets the no-file text in that language.
        if (HayFichero())
            PonIdiomaFichero(gFicheroTrabajo);
        else
            common::mainWindow().setPanelText(common::kPanelNombreFichero,
                                             gDiccionario.Texto(kTextoSinFichero));
        AplicaAyuda();
    }

    // Panel 5 is rewritten even when nothing changed, so a language switch also renews its parity
    // letter.
    if (NumPuertos > 0)
        common::mainWindow().setPanelText(common::kPanelPuertoCom, TextoPanelPuerto(gConfigPuerto));
    return idiomaCambiado;
}
