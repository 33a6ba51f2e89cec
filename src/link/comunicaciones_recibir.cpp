#include "link/comunicaciones_recibir.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/comm_windows.h"
#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/ficheros_temporales.h"
#include "common/grupos_const.h"
#include "common/main_window.h"
#include "common/rutinas_ficheros.h"
#include "common/transferencia.h"
#include "configdb/inicializacion.h"
#include "configdb/modelos.h"
#include "configdb/preparacion.h"
#include "link/comunicaciones_enviar.h"
#include "link/comunicaciones_general.h"
#include "link/conversiones.h"
#include "link/decodificacion_comunicaciones.h"
#include "platform/db.h"
#include "link/decodificacion_grafico.h"
#include "link/decodificacion_maniobras.h"
#include "link/decodificacion_tablas.h"
#include "link/plazas_registros.h"
#include "platform/files.h"
#include "platform/ui.h"

using common::trimBlanks;

namespace {

// Dictionary texts.
constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoErrorBaseDatos = 529;
constexpr std::int16_t kTextoOtroModelo = 573;
constexpr std::int16_t kTextoNoRecibido = 576;
constexpr std::int16_t kTextoRecibido = 587;
constexpr std::int16_t kTextoTituloProgreso = 590;
constexpr std::int16_t kTextoBloqueGrande = 3154;
constexpr std::int16_t kTextoFicheroNuevoVacio = 3301;  // file

// Words a block read can carry (BloqueRele::Palabras).
constexpr std::int16_t kPalabrasBloqueMaximo = 65;

// Receiving the pulse inputs reads nothing; it puts the display table in the
// state the preparation leaves it in, which always succeeds.
std::int16_t LeeEntradasPulsosCTRL(const std::string& ruta) {
    return PreparaGraficoCOMU(ruta);
}

struct DecodificadorTabla {
    const char* tabla;
    Decodificador lee;
};

constexpr DecodificadorTabla kDecodificadores[] = {
    {"Eventos PROT", LeeEventosPROT},
    {"ANDs PROT", LeeANDsPROT},
    {"Salidas PROT", LeeSalidasPROT},
    {"Entradas PROT", LeeEntradasPROT},
    {"Aparamenta CTRL", LeeAparamentaCTRL},
    {"Entradas CTRL", LeeEntradasCTRL},
    {"Salidas CTRL", LeeSalidasCTRL},
    {"Eventos CTRL", LeeEventosCTRL},
    {"BitMando CTRL", LeeBitMandoCTRL},
    {"Actuacion CTRL", LeeActuacionCTRL},
    {"Fallo CTRL", LeeFalloCTRL},
    {"Exito CTRL", LeeExitoCTRL},
    {"EsperaConfirmacion CTRL", LeeEsperaConfirmacionCTRL},
    {"TiempoPrevio CTRL", LeeTiempoPrevioCTRL},
    {"TiempoSalida CTRL", LeeTiempoSalidaCTRL},
    {"TiempoFallo CTRL", LeeTiempoFalloCTRL},
    {"TiempoEntradas CTRL", LeeTiempoEntradasCTRL},
    {"TiempoAperturaCierre CTRL", LeeTiempoAperturaCierreCTRL},
    {"TextoEventos COMU", LeeTextoEventosCOMU},
    {"Eventos COMU", LeeEventosCOMU},
    {"LEDs COMU", LeeLEDsCOMU},
    {"Grafico COMU", LeeGraficoCOMU},
    {"EntradasPulsos CTRL", LeeEntradasPulsosCTRL},
};

// Copies a whole file, replacing the target atomically. A failure shows the
// database error box: text 529, the system's error number and its words.
bool CopiaFichero(const char* procedimiento, const std::string& origen, const std::string& destino) {
    errno = 0;
    if (CopiaReemplazando(origen, destino)) return true;
    const int error = errno != 0 ? errno : EIO;
    ui::current().setPointer(ui::Pointer::Default);
    const std::string prefijo = gDepuracion ? "MODULO " + std::string(procedimiento) + "()\r" : "";
    ui::message(prefijo + gDiccionario.Texto(kTextoErrorBaseDatos) + " " + std::to_string(error) + "." +
                    std::strerror(error),
                ui::Buttons::Ok, ui::Icon::Critical, gDiccionario.Texto(kTextoTitulo));
    return false;
}

// The scratch copy and whatever the database engine left beside it.
void BorraFicherosRecepcion() {
    files::removeAllWithBase(QuitaExtension(gFicheroRecepcion));
}

// The main window stays disabled behind the progress window while the
// groups are read; every way out gives it back.
class VentanasRecepcion {
public:
    VentanasRecepcion() {
        common::progressWindow().load();
        common::mainWindow().setWindowEnabled(false);
        common::progressWindow().setCaption(gDiccionario.Texto(kTextoTituloProgreso, gNumeroRele));
        common::progressWindow().show();
    }
    ~VentanasRecepcion() {
        common::progressWindow().unload();
        common::mainWindow().setWindowEnabled(true);
    }
    VentanasRecepcion(const VentanasRecepcion&) = delete;
    VentanasRecepcion& operator=(const VentanasRecepcion&) = delete;
};

// The failure ending: the scratch files go and the user is told, after
// `causa` when there is one.
bool FallaRecepcion(const std::string& ruta, DestinoRecepcion destino, const std::string& causa = "") {
    BorraFicherosRecepcion();
    ui::current().setPointer(ui::Pointer::Default);
    // A file made for this receive stays behind, prepared but empty of the
    // relay's settings: "not changed" would not be true of it.
    const std::string texto = destino == DestinoRecepcion::FicheroNuevo
                                  ? gDiccionario.Texto(kTextoFicheroNuevoVacio, Mayusculas(ruta))
                                  : gDiccionario.Texto(kTextoNoRecibido);
    ui::message(causa.empty() ? texto : causa + "\r\n" + texto, ui::Buttons::Ok, ui::Icon::Critical,
                gDiccionario.Texto(kTextoTitulo));
    return false;
}

// Every group in list order into the scratch copy; false at the first
// decoder that fails (the later groups are not read).
bool LeeGruposEnCopia() {
    const VentanasRecepcion ventanas;
    const long long grupos = std::min<long long>(std::max<std::int16_t>(NumGruposCONST, 0),
                                                 static_cast<long long>(GruposCONST.size()));
    for (long long i = 0; i < grupos; ++i) {
        // 0 at the first group, 100 at the last; one group alone leaves the bar as it is.
        if (grupos > 1) common::progressWindow().PerCntTot(Porcentaje(i, grupos - 1));
        const Decodificador lee =
            DecodificadorDeTabla(GruposCONST[static_cast<std::size_t>(i)].NombreTablaCONST);
        if (lee && lee(gFicheroRecepcion) == 0) return false;
    }
    return true;
}

}  // namespace

Decodificador DecodificadorDeTabla(const std::string& tabla) {
    const std::string nombre = trimBlanks(tabla);
    for (const DecodificadorTabla& d : kDecodificadores)
        if (nombre == d.tabla) return d.lee;
    return nullptr;
}

std::int16_t CargaFicheroRecepcion(const std::string& ruta) {
    if (!ExisteFichero(ruta)) {
        if (!CopiaFichero("CargaFicheroRecepcion", gFicheroPrograma, ruta)) return 0;
        gVersionModelo.clear();
        bool preparado = false;
        {
            // Each step opens the new file by its path; it is kept open from
            // one step to the next, so that its tables are read once.
            db::KeepOpen nuevo(ruta, db::OpenMode::Exclusive);
            // The first step that fails ends it, after its own message.
            preparado = CargaModeloTemporal(gModelo, ruta, gVersionModelo) != 0 &&
                        PreparaTablasTemporal(ruta) != 0 && BorraColumnasIdioma(ruta) &&
                        BorraGruposTemporal(ruta) != 0;
        }
        if (preparado) return 1;
        files::remove(ruta);
        return 0;
    }

    std::string modelo;
    if (!LeeModeloFichero(ruta, modelo)) return 0;
    std::string patron = gModelo;
    if (CoincideModelo(modelo, patron)) return 1;
    ui::current().setPointer(ui::Pointer::Default);
    ui::message(gDiccionario.Texto(kTextoOtroModelo, Mayusculas(ruta), Mayusculas(trimBlanks(gModelo))),
                ui::Buttons::Ok, ui::Icon::Critical, gDiccionario.Texto(kTextoTitulo));
    return 0;
}

bool LeeTodosGrupos(const std::string& ruta, DestinoRecepcion destino) {
    const GuardaTransferencia transferencia;
    if (!CopiaFichero("LeeTodosGrupos", ruta, gFicheroRecepcion)) return FallaRecepcion(ruta, destino);
    std::string plazas;
    try {
        // Every record of the scratch copy must have its own place, so that
        // each of the relay's items lands in its own record.
        plazas = MensajePlazas(gFicheroRecepcion, TablasDeGrupos());
    } catch (const db::Error& error) {
        common::reportFailure("LeeTodosGrupos", error);
        return FallaRecepcion(ruta, destino);
    }
    if (!plazas.empty()) return FallaRecepcion(ruta, destino, plazas);

    if (gDepuracion) {
        common::commMonitor().show();
        common::commMonitor().Text2("Recibir (byte a byte):\r\n");
    }
    if (!LeeGruposEnCopia()) return FallaRecepcion(ruta, destino);

    // Only now does the target change, and all at once.
    if (!CopiaFichero("LeeTodosGrupos", gFicheroRecepcion, ruta)) return FallaRecepcion(ruta, destino);
    BorraFicherosRecepcion();
    if (destino != DestinoRecepcion::Configuracion)
        ui::message(gDiccionario.Texto(kTextoRecibido), ui::Buttons::Ok, ui::Icon::Information, kTituloFijo);
    return true;
}

std::int16_t LeeGrupo(const std::string& tabla, std::string& hex) {
    const std::string nombre = trimBlanks(tabla);
    const GrupoCONST* grupo = GrupoDeTabla(nombre);
    if (!grupo) return 0;

    // The blocks before the list's first 0; the last entry is always 0.
    std::size_t bloques = 0;
    while (bloques + 1 < grupo->indice.size() && grupo->indice[bloques] != 0) ++bloques;
    if (bloques == 0) return 0;
    // A block the link cannot carry whole would read as a failed block.
    for (std::size_t k = 0; k < bloques; ++k) {
        const std::int16_t palabras = grupo->indice[k];
        if (palabras < 0 || palabras > kPalabrasBloqueMaximo) {
            ui::current().setPointer(ui::Pointer::Default);
            ui::message(
                gDiccionario.Texto(kTextoBloqueGrande, nombre, k + 1, palabras, kPalabrasBloqueMaximo),
                ui::Buttons::Ok, ui::Icon::Critical, gDiccionario.Texto(kTextoTitulo));
            return 0;
        }
    }

    common::CommMonitor& monitor = common::commMonitor();
    if (gDepuracion) {
        monitor.Text2(monitor.Text2() + nombre + " ,  CPU=" + std::to_string(grupo->CPU) +
                      " , GRUPO=" + std::to_string(grupo->GRUPO) + " , " + " : " + "\r\n");
        monitor.refresh();
    }

    hex.clear();
    const auto total = static_cast<long long>(bloques);
    for (std::size_t k = 0; k < bloques; ++k) {
        common::progressWindow().PerCntCur(Porcentaje(static_cast<long long>(k) + 1, total));
        ui::current().processEvents();

        BloqueRele bloque;
        bloque.NumeroRele = static_cast<std::int16_t>(gNumeroRele);
        bloque.CPU = static_cast<std::uint8_t>(grupo->CPU);
        bloque.GRUPO = static_cast<std::uint8_t>(grupo->GRUPO);
        bloque.SubFuncion = 0;
        bloque.NumeroBloque = static_cast<std::int16_t>(k + 1);
        bloque.NumeroPalabras = grupo->indice[k];
        if (LeeBloque(bloque) <= 0) return 0;

        for (std::int16_t w = 0; w < bloque.NumeroPalabras; ++w) {
            const std::string palabra = LongAHex(bloque.Palabras[static_cast<std::size_t>(w)]);
            hex += palabra;
            if (gDepuracion) {
                monitor.Text2(monitor.Text2() + palabra + " ");
                monitor.refresh();
            }
        }
    }
    if (gDepuracion) {
        monitor.Text2(monitor.Text2() + "\r\n");
        monitor.refresh();
    }
    return 1;
}
