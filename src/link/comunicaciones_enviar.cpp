#include "link/comunicaciones_enviar.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/comm_windows.h"
#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/grupos_const.h"
#include "common/main_window.h"
#include "common/transferencia.h"
#include "language/textos_formularios.h"
#include "link/codificacion.h"
#include "link/comunicaciones_general.h"
#include "link/conversiones.h"
#include "link/decodificacion_tablas.h"
#include "link/imagen_grupo.h"
#include "link/plazas_registros.h"
#include "link/tramas.h"
#include "platform/db.h"
#include "platform/ui.h"

namespace {

using common::trimBlanks;

// Dictionary texts.
constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoModoCeroFallido = 581;
constexpr std::int16_t kTextoNadaEnviado = 582;
constexpr std::int16_t kTextoAjustesEnviados = 583;
constexpr std::int16_t kTextoModoNormal = 584;
constexpr std::int16_t kTextoEnvioFallido = 585;
constexpr std::int16_t kTextoTituloProgreso = 589;  // relay number
constexpr std::int16_t kTextoImagenNoCabe = 3102;   // table, words of the image, words of the blocks
constexpr std::int16_t kTextoConfiguracionParcial = 3103;
constexpr std::int16_t kTextoCPUsSinRestablecer = 3104;
constexpr std::int16_t kTextoGruposGuardados = 3302;  // list of tables
constexpr std::int16_t kTextoNinguno = 3303;
constexpr std::int16_t kTextoSigueEnAjustes = 3304;
constexpr std::int16_t kTextoRechazoConTexto = 3305;   // code, its text
constexpr std::int16_t kTextoRechazo = 3306;           // code
constexpr std::int16_t kTextoValorFueraModelo = 3308;  // table, record, value, maximum
constexpr std::int16_t kTextoBloqueNoCabe = 3309;      // table, block, words, maximum
constexpr std::int16_t kTextoNoSePuedeEnviar = 3311;   // group
constexpr std::int16_t kTextoErrorComunicacion = 800;  // 800 + a relay code explains that code
constexpr std::int16_t kCodigosConTexto = 4;           // relay codes 1 to 4 have a text

// Words one write frame carries.
constexpr std::int16_t kPalabrasEscrituraMaximo = static_cast<std::int16_t>(frames::kMaxWriteData / 4);

const char* const kTablaTextos = "TextoEventos COMU";
const char* const kTablaEntradas = "Entradas CTRL";
const char* const kTablaGrafico = "Grafico COMU";
const char* const kTablaPulsos = "EntradasPulsos CTRL";

std::string Titulo() {
    return gDiccionario.Texto(kTextoTitulo);
}

void AnadeTraza(const std::string& texto) {
    common::CommMonitor& monitor = common::commMonitor();
    monitor.Text1(monitor.Text1() + texto);
}

// Words of each block, up to the list's first 0 (at most 75 blocks).
std::vector<std::int16_t> Bloques(const GrupoCONST& grupo) {
    std::vector<std::int16_t> bloques;
    for (std::size_t k = 0; k + 1 < grupo.indice.size() && grupo.indice[k] != 0; ++k)
        bloques.push_back(grupo.indice[k]);
    return bloques;
}

struct Emisor {
    const char* tabla;
    EmisorGrupo envia;
    // How the user knows the group: the captions of the forms that edit it
    // and, where a form edits several groups, what of it the group holds.
    std::array<const char*, 4> formularios;
    std::array<std::int16_t, 2> detalles;
};

// Labels of the forms' boxes that tell their groups apart.
constexpr std::int16_t kTiemposActuacion = 2801;
constexpr std::int16_t kTiemposFallo = 2802;
constexpr std::int16_t kTiemposSalida = 2803;
constexpr std::int16_t kTemporizadorApertura = 2851;
constexpr std::int16_t kTemporizadorCierre = 2852;
constexpr std::int16_t kTemporizadorEntrada = 2751;
constexpr std::int16_t kTextosAlarma = 3310;

// In the order EnviaTodosGrupos compares the names.
constexpr Emisor kEmisores[] = {
    {"Aparamenta CTRL", EnviaAparamentaCTRL, {"cnt_Aparamenta"}, {}},
    {"Entradas CTRL",
     EnviaEntradasCTRL,
     {"cnt_EntradasAparamenta", "cnt_EntradasRTU", "cnt_EntradasDigitales", "cnt_EntradasPulsos"},
     {}},
    {"EntradasPulsos CTRL", EnviaEntradasPulsosCTRL, {"cnt_EntradasPulsos"}, {}},
    {"Salidas CTRL", EnviaSalidasCTRL, {"cnt_Salidas"}, {}},
    {"Eventos CTRL", EnviaEventosCTRL, {"cnt_Eventos"}, {}},
    {"BitMando CTRL", EnviaBitMandoCTRL, {"cnt_BitDeMando"}, {}},
    {"Actuacion CTRL", EnviaActuacionCTRL, {"cnt_CondiActuacion"}, {}},
    {"Fallo CTRL", EnviaFalloCTRL, {"cnt_CondFallo"}, {}},
    {"Exito CTRL", EnviaExitoCTRL, {"cnt_CondiExito"}, {}},
    {"EsperaConfirmacion CTRL", EnviaEsperaConfirmacionCTRL, {"cnt_TimeOut"}, {}},
    {"TiempoPrevio CTRL", EnviaTiempoPrevioCTRL, {"cnt_Temporizadores"}, {kTiemposActuacion}},
    {"TiempoSalida CTRL", EnviaTiempoSalidaCTRL, {"cnt_Temporizadores"}, {kTiemposSalida}},
    {"TiempoFallo CTRL", EnviaTiempoFalloCTRL, {"cnt_Temporizadores"}, {kTiemposFallo}},
    {"TiempoEntradas CTRL", EnviaTiempoEntradasCTRL, {"cnt_EntradasDigitales"}, {kTemporizadorEntrada}},
    {"TiempoAperturaCierre CTRL",
     EnviaTiempoAperturaCierreCTRL,
     {"cnt_Aparamenta"},
     {kTemporizadorApertura, kTemporizadorCierre}},
    {"ANDs PROT", EnviaANDsPROT, {"prt_Ands"}, {}},
    {"Entradas PROT", EnviaEntradasPROT, {"prt_Entradas"}, {}},
    {"Eventos PROT", EnviaEventosPROT, {"prt_Eventos"}, {}},
    {"Salidas PROT", EnviaSalidasPROT, {"prt_Salidas"}, {}},
    {"Eventos COMU", EnviaEventosCOMU, {"com_Eventos"}, {}},
    {"LEDs COMU", EnviaLEDsCOMU, {"Com_Leds"}, {}},
    {"TextoEventos COMU", EnviaTextoEventosCOMU, {}, {kTextosAlarma}},
    {"Grafico COMU", EnviaGraficoCOMU, {"Com_Grafico"}, {}},
};

const Emisor* EmisorDe(const std::string& tabla) {
    const std::string nombre = trimBlanks(tabla);
    for (const Emisor& emisor : kEmisores)
        if (nombre == emisor.tabla) return &emisor;
    return nullptr;
}

// A group as the user knows it: "Control timers: Actuation times (ms)".
// Texts end with their last word; none is shortened.
std::string NombreDeGrupo(const std::string& tabla) {
    const Emisor* emisor = EmisorDe(tabla);
    if (!emisor) return trimBlanks(tabla);
    std::string nombre;
    for (const char* clave : emisor->formularios)
        if (clave) nombre += (nombre.empty() ? "" : " / ") + TituloFormulario(clave);
    std::string detalle;
    for (std::int16_t texto : emisor->detalles)
        if (texto) detalle += (detalle.empty() ? "" : ", ") + trimBlanks(gDiccionario.Texto(texto));
    // A label's closing colon has no place inside a list.
    while (!detalle.empty() && detalle.back() == ':') detalle.pop_back();
    if (detalle.empty()) return nombre;
    return nombre.empty() ? detalle : nombre + ": " + detalle;
}

// The groups a failed send did store in the relay, as the user knows them:
// every one, whole, however long the list grows.
std::string GruposGuardados(const std::vector<std::string>& tablas) {
    std::string lista;
    for (const std::string& tabla : tablas) lista += (lista.empty() ? "" : "; ") + NombreDeGrupo(tabla);
    return gDiccionario.Texto(kTextoGruposGuardados,
                              TextoCompleto{lista.empty() ? gDiccionario.Texto(kTextoNinguno) : lista});
}

// The records must fit the group's blocks: more would be cut off at the last
// block. Blocks that hold more words than the records fill travel with zeros
// after the records, as the relay's model lays them out. Why they do not;
// "" when they do.
std::string ImagenNoCabe(const std::string& tabla, const ImagenGrupo& imagen,
                         const std::vector<std::int16_t>& bloques) {
    std::size_t palabras = 0;
    for (std::int16_t w : bloques) palabras += static_cast<std::size_t>(std::max<std::int16_t>(w, 0));
    if (imagen.usadas <= palabras) return "";
    const std::string prefijo = gDepuracion ? "MODULO EnviaGrupo()\r" : "";
    return prefijo + gDiccionario.Texto(kTextoImagenNoCabe, tabla, imagen.usadas, palabras);
}

void Critico(const std::string& texto) {
    ui::current().setPointer(ui::Pointer::Default);
    ui::message(texto, ui::Buttons::Ok, ui::Icon::Critical, Titulo());
}

// Every block of the group must go in one write frame; the display's blocks
// are always 12 words. Why one does not, naming group and block; "" when
// they all do.
std::string BloquesNoCaben(const std::string& tabla, const std::vector<std::int16_t>& bloques) {
    for (std::size_t k = 0; k < bloques.size(); ++k) {
        if (bloques[k] >= 0 && bloques[k] <= kPalabrasEscrituraMaximo) continue;
        return gDiccionario.Texto(kTextoBloqueNoCabe, tabla, k + 1, bloques[k], kPalabrasEscrituraMaximo);
    }
    return "";
}

// A group ready to be written: its image built from the file by its loader
// and checked against its blocks.
struct GrupoListo {
    std::string tabla;
    GrupoCONST grupo;
    std::vector<std::int16_t> bloques;  // none when the model gives the group none
    ImagenGrupo imagen;
};

// Builds the group's image and takes its blocks (after the image: the
// display's loader rewrites its list). False when the image cannot be built
// or does not fit the blocks, with the reason in `fallo` (empty for a table
// that is not the model's); nothing is shown.
bool PreparaGrupo(const std::string& fichero, const std::string& tabla, GrupoListo& listo,
                  std::string& fallo) {
    listo.tabla = tabla;
    {
        const AvisoDeCargaRetenido aviso;
        if (!CargaImagenGrupo(fichero, tabla, listo.imagen)) {
            fallo = aviso.texto();
            return false;
        }
    }
    const GrupoCONST* grupo = GrupoDeTabla(tabla);
    if (!grupo) return false;
    listo.grupo = *grupo;
    listo.bloques = Bloques(*grupo);
    if (listo.bloques.empty()) return true;  // nothing to check: writing it fails
    fallo = BloquesNoCaben(tabla, listo.bloques);
    if (fallo.empty()) fallo = ImagenNoCabe(tabla, listo.imagen, listo.bloques);
    return fallo.empty();
}

// Whether `tabla` is one of `tablas`.
bool EnLista(const std::vector<std::string>& tablas, const std::string& tabla) {
    return std::find(tablas.begin(), tablas.end(), tabla) != tablas.end();
}

// A value the program could not read back from the relay is not sent: the
// protection inputs' functions must be in the model's list, and the control
// inputs' terminals among the model's inputs. Only the tables being sent are
// looked at. Records are named by their Indice.
bool ValoresDentroDelModelo(const std::string& fichero, const std::vector<std::string>& tablas) {
    struct Limite {
        const char* tabla;
        long long maximo;
    };
    std::vector<Limite> limites;
    if (EnLista(tablas, "Entradas PROT") && ExisteGrupo("Entradas PROT")) {
        std::vector<std::string> funciones;
        if (CargaStringEntradas(funciones) == 0) return false;
        limites.push_back({"Entradas PROT", static_cast<long long>(funciones.size()) - 1});
    }
    if (EnLista(tablas, kTablaEntradas) && ExisteGrupo(kTablaEntradas))
        limites.push_back({kTablaEntradas, NumeroEntidadesGrupo(kTablaEntradas)});
    if (limites.empty()) return true;

    std::unique_ptr<db::Database> bd;
    try {
        bd = db::Database::open(fichero, db::OpenMode::ReadOnly);
        for (const Limite& limite : limites) {
            auto rs = bd->openRecordset(limite.tabla, db::RecordsetType::Snapshot);
            for (; !rs->eof(); rs->moveNext()) {
                const auto valor = codificacion::readField(rs->field("Codificacion").toText(), 0, 1);
                // A text that is no image is the loader's to report.
                if (!valor || static_cast<long long>(*valor) <= limite.maximo) continue;
                Critico(gDiccionario.Texto(kTextoValorFueraModelo, limite.tabla, rs->field("Indice").toInt(),
                                           static_cast<long long>(*valor), limite.maximo));
                return false;
            }
        }
        return true;
    } catch (const db::Error& error) {
        common::reportFailure("EnviaGrupos", error);
        return false;
    }
}

// The model's groups whose tables are among `tablas`, in the model's order,
// by their tables (blanks trimmed).
std::vector<std::string> GruposAEnviar(const std::vector<std::string>& tablas) {
    std::vector<std::string> grupos;
    for (const std::string& tabla : TablasDeGrupos())
        if (EnLista(tablas, tabla)) grupos.push_back(tabla);
    return grupos;
}

// Whether a group of the model travels in an image of its own: the pulse
// inputs travel inside "Entradas CTRL", and a table no sender knows is not
// sent.
bool LlevaImagen(const std::string& tabla) {
    return tabla != kTablaPulsos && EmisorDe(tabla) != nullptr;
}

// Whether every record of the groups' tables has its own place
// (plazas_registros.h); when one has not, one message names every table at
// fault and its records.
bool PlazasEnOrden(const std::string& fichero, const std::vector<std::string>& grupos) {
    std::string mensaje;
    try {
        mensaje = MensajePlazas(fichero, grupos);
    } catch (const db::Error& error) {
        common::reportFailure("EnviaGrupos", error);
        return false;
    }
    if (mensaje.empty()) return true;
    Critico(mensaje + "\r\n" + gDiccionario.Texto(kTextoNadaEnviado));
    return false;
}

// Everything that can be checked before the relay is touched: the records'
// places, the block sizes, every group's image (kept in `listos`, in the
// order of `grupos`, so that what was checked is what is sent) and the
// values.
bool EnvioPosible(const std::string& fichero, const std::vector<std::string>& grupos,
                  std::vector<GrupoListo>& listos) {
    if (!PlazasEnOrden(fichero, grupos)) return false;
    for (const std::string& tabla : grupos) {
        // The display's blocks are known once its image is built.
        if (!LlevaImagen(tabla) || tabla == kTablaGrafico) continue;
        const GrupoCONST* grupo = GrupoDeTabla(tabla);
        const std::string fallo = grupo ? BloquesNoCaben(tabla, Bloques(*grupo)) : "";
        if (!fallo.empty()) {
            Critico(fallo);
            return false;
        }
    }
    for (const std::string& tabla : grupos) {
        if (!LlevaImagen(tabla)) continue;
        std::string fallo;
        if (!PreparaGrupo(fichero, tabla, listos.emplace_back(), fallo)) {
            Critico(gDiccionario.Texto(kTextoNoSePuedeEnviar, NombreDeGrupo(tabla)) + "\r\n" + fallo +
                    "\r\n" + gDiccionario.Texto(kTextoNadaEnviado));
            return false;
        }
    }
    return ValoresDentroDelModelo(fichero, grupos);
}

// The relay's refusal in the user's words, when it refused something.
std::string TextoRechazo() {
    const std::int16_t codigo = PrimerRechazo();
    if (codigo <= 0) return "";
    if (codigo <= kCodigosConTexto)
        return "\r\n" + gDiccionario.Texto(
                            kTextoRechazoConTexto, codigo,
                            gDiccionario.Texto(static_cast<std::int16_t>(kTextoErrorComunicacion + codigo)));
    return "\r\n" + gDiccionario.Texto(kTextoRechazo, codigo);
}

// How a group's failed block or confirm is reported: the plain groups show
// the relay's answer and then cancel (showing the cancel's answer too);
// "Entradas CTRL" cancels first and shows only the first answer.
enum class Variante { General, EntradasCTRL };

void CancelaGrupo(Variante variante, const BloqueRele& bloque, std::int16_t resultado) {
    if (variante == Variante::EntradasCTRL) {
        CancelaEscritura(bloque);
        MuestraErrorComunicacion(resultado);
        return;
    }
    MuestraErrorComunicacion(resultado);
    const std::int16_t cancelacion = CancelaEscritura(bloque);
    if (cancelacion != 0) MuestraErrorComunicacion(cancelacion);
}

// Writes the image block by block and confirms it. A group without blocks
// writes nothing and fails.
bool EscribeGrupo(const GrupoListo& listo) {
    const GrupoCONST& grupo = listo.grupo;
    const std::string& tabla = listo.tabla;
    const ImagenGrupo& imagen = listo.imagen;
    const std::vector<std::int16_t>& bloques = listo.bloques;
    const Variante variante = tabla == kTablaEntradas ? Variante::EntradasCTRL : Variante::General;
    if (bloques.empty()) return false;
    if (gDepuracion)
        AnadeTraza(tabla + " ,  CPU=" + std::to_string(grupo.CPU) +
                   " , GRUPO=" + std::to_string(grupo.GRUPO) + " , " + " : " + "\r\n");
    BloqueRele bloque;
    std::size_t palabra = 0;
    const auto total = static_cast<long long>(bloques.size());
    for (long long b = 1; b <= total; ++b) {
        if (variante == Variante::General) {
            common::progressWindow().PerCntCur(Porcentaje(b, total));
            ui::current().processEvents();
        }
        const std::int16_t w = bloques[static_cast<std::size_t>(b - 1)];
        bloque.NumeroRele = static_cast<std::int16_t>(gNumeroRele);
        bloque.CPU = static_cast<std::uint8_t>(grupo.CPU);
        bloque.GRUPO = static_cast<std::uint8_t>(grupo.GRUPO);
        bloque.SubFuncion = 0;
        bloque.NumeroBloque = static_cast<std::int16_t>(b);
        bloque.NumeroPalabras = w;
        bloque.Palabras = {};
        // A block longer than the record holds is refused by EscribeBloque;
        // blocks reaching past the image carry zeros there.
        const std::size_t copiadas =
            std::min<std::size_t>(static_cast<std::size_t>(w), bloque.Palabras.size());
        std::string traza;
        for (std::size_t k = 0; k < copiadas; ++k) {
            bloque.Palabras[k] = palabra + k < kPalabrasImagen ? imagen.palabras[palabra + k] : 0;
            traza += LongAHex(bloque.Palabras[k]) + " ";
        }
        if (gDepuracion) AnadeTraza(traza);

        const std::int16_t resultado = EscribeBloque(bloque);
        if (resultado != 0) {
            CancelaGrupo(variante, bloque, resultado);
            return false;
        }
        palabra += static_cast<std::size_t>(w);
    }
    if (gDepuracion) AnadeTraza("\r\n");

    const std::int16_t resultado = ConfirmaEscritura(bloque);
    if (resultado != 0) {
        CancelaGrupo(variante, bloque, resultado);
        return false;
    }
    return true;
}

// The mode words around a send, telling apart whether any CPU was written.
enum class Modo { Hecho, SinIdentificar, Fallido };

Modo PasaAModoAjustes() {
    if (!IdentificaCPUs()) return Modo::SinIdentificar;
    return DesactivaCPUs() ? Modo::Hecho : Modo::Fallido;
}

// The failure ending of EnviaTodosGrupos: text 585 and what the relay is left with.
void TerminaEnvio(const std::string& detalle) {
    common::progressWindow().unload();
    common::mainWindow().setWindowEnabled(true);
    Critico(gDiccionario.Texto(kTextoEnvioFallido) + TextoRechazo() + detalle);
}

}  // namespace

std::int16_t Porcentaje(long long b, long long n) {
    if (n <= 0) return 0;
    const long long numerador = b * 100;
    long long cociente = numerador / n;
    const long long resto2 = 2 * (numerador % n);
    if (resto2 > n || (resto2 == n && cociente % 2 != 0)) ++cociente;
    return static_cast<std::int16_t>(cociente);
}

EmisorGrupo EmisorDeTabla(const std::string& tabla) {
    const Emisor* emisor = EmisorDe(tabla);
    return emisor ? emisor->envia : nullptr;
}

bool EnviaTodosGrupos(const std::string& fichero) {
    return EnviaGrupos(fichero, TablasDeGrupos(), gDiccionario.Texto(kTextoTituloProgreso, gNumeroRele));
}

bool EnviaGrupos(const std::string& fichero, const std::vector<std::string>& tablas,
                 const std::string& titulo) {
    const GuardaTransferencia transferencia;
    OlvidaRechazo();
    if (gDepuracion) {
        common::commMonitor().show();
        common::commMonitor().Text1("Enviar (byte a byte):\r\n");
    }
    const std::vector<std::string> grupos = GruposAEnviar(tablas);
    std::vector<GrupoListo> listos;
    if (!EnvioPosible(fichero, grupos, listos)) return false;

    ui::current().setPointer(ui::Pointer::Hourglass);
    const Modo modoAjustes = PasaAModoAjustes();
    if (modoAjustes != Modo::Hecho) {
        // The CPUs stopped before one failed hold their settings unchanged:
        // give them back to work.
        const bool restablecidas = modoAjustes == Modo::SinIdentificar || ReactivaCPUsDetenidas();
        Critico(gDiccionario.Texto(kTextoModoCeroFallido) + TextoRechazo() + "\r\n" +
                gDiccionario.Texto(kTextoNadaEnviado) +
                (restablecidas ? "" : "\r\n" + gDiccionario.Texto(kTextoCPUsSinRestablecer)));
        return false;
    }

    common::ProgressWindow& barra = common::progressWindow();
    barra.load();
    common::mainWindow().setWindowEnabled(false);
    barra.setCaption(titulo);
    barra.show();
    ui::current().processEvents();

    const auto total = static_cast<long long>(grupos.size());
    std::vector<std::string> enviadas;
    auto listo = listos.cbegin();  // the images, in the order of the groups that have one
    for (long long i = 0; i < total; ++i) {
        // One group alone moves only the block bar.
        if (total > 1) barra.PerCntTot(Porcentaje(i, total - 1));
        const std::string& tabla = grupos[static_cast<std::size_t>(i)];
        if (!LlevaImagen(tabla)) continue;
        if (!EscribeGrupo(*listo++)) {
            // The relay holds part of the new configuration: it must not go
            // back into service with it. Its CPUs stay in settings mode.
            TerminaEnvio("\r\n" + gDiccionario.Texto(kTextoConfiguracionParcial) + "\r\n" +
                         GruposGuardados(enviadas) + "\r\n" + gDiccionario.Texto(kTextoSigueEnAjustes));
            return false;
        }
        enviadas.push_back(tabla);
    }

    barra.unload();
    common::mainWindow().setWindowEnabled(true);

    if (!EscribeModoCPUs(1)) {
        TerminaEnvio("\r\n" + gDiccionario.Texto(kTextoCPUsSinRestablecer) + "\r\n" +
                     gDiccionario.Texto(kTextoSigueEnAjustes));
        return false;
    }
    ui::current().setPointer(ui::Pointer::Default);
    ui::message(gDiccionario.Texto(kTextoAjustesEnviados) + "\r\n" + gDiccionario.Texto(kTextoModoNormal),
                ui::Buttons::Ok, ui::Icon::Information, Titulo());
    return true;
}

bool EnviaGrupo(const std::string& fichero, const std::string& tabla) {
    GrupoListo listo;
    std::string fallo;
    if (!PreparaGrupo(fichero, trimBlanks(tabla), listo, fallo)) {
        if (!fallo.empty()) Critico(fallo);
        return false;
    }
    return EscribeGrupo(listo);
}

bool EnviaGrupoEntradasCTRL(const std::string& fichero) {
    return EnviaGrupo(fichero, kTablaEntradas);
}

bool EnviaAparamentaCTRL(const std::string& fichero) {
    return EnviaGrupo(fichero, "Aparamenta CTRL");
}
bool EnviaEntradasCTRL(const std::string& fichero) {
    return EnviaGrupoEntradasCTRL(fichero);
}
bool EnviaEntradasPulsosCTRL(const std::string&) {
    // The pulse inputs' terminals travel in "Entradas CTRL".
    return true;
}
bool EnviaSalidasCTRL(const std::string& fichero) {
    return EnviaGrupo(fichero, "Salidas CTRL");
}
bool EnviaEventosCTRL(const std::string& fichero) {
    return EnviaGrupo(fichero, "Eventos CTRL");
}
bool EnviaBitMandoCTRL(const std::string& fichero) {
    return EnviaGrupo(fichero, "BitMando CTRL");
}
bool EnviaActuacionCTRL(const std::string& fichero) {
    return EnviaGrupo(fichero, "Actuacion CTRL");
}
bool EnviaFalloCTRL(const std::string& fichero) {
    return EnviaGrupo(fichero, "Fallo CTRL");
}
bool EnviaExitoCTRL(const std::string& fichero) {
    return EnviaGrupo(fichero, "Exito CTRL");
}
bool EnviaEsperaConfirmacionCTRL(const std::string& fichero) {
    return EnviaGrupo(fichero, "EsperaConfirmacion CTRL");
}
bool EnviaTiempoPrevioCTRL(const std::string& fichero) {
    return EnviaGrupo(fichero, "TiempoPrevio CTRL");
}
bool EnviaTiempoSalidaCTRL(const std::string& fichero) {
    return EnviaGrupo(fichero, "TiempoSalida CTRL");
}
bool EnviaTiempoFalloCTRL(const std::string& fichero) {
    return EnviaGrupo(fichero, "TiempoFallo CTRL");
}
bool EnviaTiempoEntradasCTRL(const std::string& fichero) {
    return EnviaGrupo(fichero, "TiempoEntradas CTRL");
}
bool EnviaTiempoAperturaCierreCTRL(const std::string& fichero) {
    return EnviaGrupo(fichero, "TiempoAperturaCierre CTRL");
}
bool EnviaANDsPROT(const std::string& fichero) {
    return EnviaGrupo(fichero, "ANDs PROT");
}
bool EnviaEntradasPROT(const std::string& fichero) {
    return EnviaGrupo(fichero, "Entradas PROT");
}
bool EnviaEventosPROT(const std::string& fichero) {
    return EnviaGrupo(fichero, "Eventos PROT");
}
bool EnviaSalidasPROT(const std::string& fichero) {
    return EnviaGrupo(fichero, "Salidas PROT");
}
bool EnviaEventosCOMU(const std::string& fichero) {
    return EnviaGrupo(fichero, "Eventos COMU");
}
bool EnviaLEDsCOMU(const std::string& fichero) {
    return EnviaGrupo(fichero, "LEDs COMU");
}
bool EnviaTextoEventosCOMU(const std::string& fichero) {
    return EnviaGrupo(fichero, kTablaTextos);
}
bool EnviaGraficoCOMU(const std::string& fichero) {
    return EnviaGrupo(fichero, kTablaGrafico);
}
