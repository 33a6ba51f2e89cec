#include "link/comunicaciones_general.h"

#include <string>
#include <string_view>

#include "common/diccionario.h"
#include "common/grupos_const.h"
#include "common/rutinas_ficheros.h"
#include "common/transferencia.h"
#include "link/conversiones.h"
#include "link/driver_drelk.h"
#include "link/link_windows.h"
#include "link/tramas.h"
#include "platform/ui.h"

std::array<EstadoCPU, 3> CPUs;

using frames::kFunctionBlocks;
using frames::kMaxWriteData;

namespace {

// Dictionary texts.
constexpr std::int16_t kTextoFalloConexion = 591;
constexpr std::int16_t kTextoFalloLectura = 593;
constexpr std::int16_t kTextoFalloEscritura = 594;
constexpr std::int16_t kTextoFalloConfirmacion = 595;
constexpr std::int16_t kTextoFalloCancelacion = 596;
constexpr std::int16_t kTextoErrorComunicacion = 800;  // 800 + a relay code explains that code

constexpr int kIntentosSilenciosos = 4;
constexpr std::uint8_t kGrupoModo = 1;  // the mode word: block 1 of group 1 on each CPU
constexpr std::uint16_t kBloqueModo = 1;

std::int16_t primerRechazo = 0;
std::array<bool, 3> detenidas{};  // the CPUs the last DesactivaCPUs stopped

void AnotaRechazo(std::int16_t codigo) {
    if (primerRechazo == 0) primerRechazo = codigo;
}

// One attempt of a block operation: either the reply settles the operation
// (return `resultado`), or it failed and `resultado` is what Cancel gives.
struct Intento {
    bool decidido = false;
    std::int16_t resultado = 0;
};

// Four silent attempts, then the Retry/Cancel box until an attempt settles
// the matter or the user cancels.
template <typename Attempt>
std::int16_t ConReintentos(std::int16_t numeroTexto, Attempt intentar) {
    Intento ultimo;
    for (int n = 0; n < kIntentosSilenciosos; ++n) {
        ultimo = intentar();
        if (ultimo.decidido) return ultimo.resultado;
    }
    while (ui::message(gDiccionario.Texto(numeroTexto), ui::Buttons::RetryCancel, ui::Icon::Critical,
                       "ERROR") == ui::Answer::Retry) {
        currentLinkWindows().refreshProgress();
        ui::current().processEvents();
        ultimo = intentar();
        if (ultimo.decidido) return ultimo.resultado;
    }
    return ultimo.resultado;
}

bool EmpiezaPor(const std::string& texto, std::string_view inicio) {
    return texto.rfind(inicio, 0) == 0;
}

// The relay's code after "FALLO.". A refusal without a usable code (the byte
// missing, or 0, which callers would take for success) is still a failure.
std::int16_t CodigoFallo(const std::string& respuesta) {
    if (respuesta.size() < 7 || respuesta[6] == '\0') return kBodyTooShort;
    return static_cast<std::uint8_t>(respuesta[6]);
}

// A write, confirm or cancel attempt judged by its reply: the expected answer
// settles it with 0, "FALLO." with the relay's code. Anything else failed; a
// reply with no data would read as success after Cancel, so it counts as a
// short one.
Intento JuzgaRespuesta(std::int16_t resultado, const std::string& respuesta, std::string_view esperada) {
    if (resultado >= 0) {
        if (EmpiezaPor(respuesta, esperada)) return {true, 0};
        if (EmpiezaPor(respuesta, "FALLO.")) {
            const std::int16_t codigo = CodigoFallo(respuesta);
            if (codigo > 0) AnotaRechazo(codigo);
            return {true, codigo};
        }
        return {false, resultado == 0 ? kBodyTooShort : resultado};
    }
    return {false, resultado};
}

// Writes one mode word to one CPU, then confirms it when the relay answered
// anything, else cancels it. False on a link fault of the confirm or cancel,
// and when the relay refuses the confirm: the mode did not change then.
bool EscribePalabraModo(const EstadoCPU& cpu, std::int32_t palabra) {
    std::string respuesta;
    const std::int16_t escrito = Driver().EscribirDatosRele(respuesta, cpu.Numero, kFunctionBlocks, 0,
                                                            kGrupoModo, kBloqueModo, LongACadena(palabra), 4);
    const std::int16_t cierre = escrito > 0
                                    ? Driver().ConfirmarEscrituraDatos(respuesta, cpu.Numero, kFunctionBlocks,
                                                                       0, kGrupoModo, kBloqueModo)
                                    : Driver().CancelarEscrituraDatos(respuesta, cpu.Numero, kFunctionBlocks,
                                                                      0, kGrupoModo, kBloqueModo);
    if (cierre < 0) return false;
    if (escrito > 0 && EmpiezaPor(respuesta, "FALLO.")) {
        const std::int16_t codigo = CodigoFallo(respuesta);
        if (codigo > 0) AnotaRechazo(codigo);
        return false;
    }
    return true;
}

// Fixed-width field of the identification, padded with blanks.
std::string Campo(const std::string& matricula, std::size_t desde, std::size_t longitud) {
    std::string campo = desde < matricula.size() ? matricula.substr(desde, longitud) : std::string();
    campo.resize(longitud, ' ');
    return campo;
}

}  // namespace

std::int16_t LeeBloque(BloqueRele& bloque) {
    if (bloque.NumeroPalabras < 0 ||
        bloque.NumeroPalabras > static_cast<std::int16_t>(bloque.Palabras.size()))
        return kBodyTooShort;
    const auto palabras = static_cast<std::size_t>(bloque.NumeroPalabras);
    return ConReintentos(kTextoFalloLectura, [&]() -> Intento {
        std::string datos;
        const std::int16_t r =
            Driver().LeerDatosRele(datos, bloque.CPU, kFunctionBlocks, bloque.SubFuncion, bloque.GRUPO,
                                   static_cast<std::uint16_t>(bloque.NumeroBloque), kTiempoRespuestaBloque);
        if (r < 0) return {false, r};
        // An empty reply carries no block: it is no success, even after Cancel.
        if (r == 0) return {false, kBodyTooShort};
        // The relay refuses a read with "FALLO." and its code; for a one-word
        // block those 7 bytes would otherwise pass for the data, and the code
        // itself for a count of data bytes.
        if (datos.size() != 4 * palabras && EmpiezaPor(datos, "FALLO.")) return {true, kLecturaRechazada};
        // A reply that does not hold every word of the block is not used.
        if (datos.size() < 4 * palabras) return {false, kBodyTooShort};
        for (std::size_t k = 0; k < palabras; ++k) bloque.Palabras[k] = CadenaALong(datos.substr(4 * k, 4));
        return {true, r};
    });
}

std::int16_t EscribeBloque(const BloqueRele& bloque) {
    if (bloque.NumeroPalabras < 0 || bloque.NumeroPalabras * 4 > static_cast<int>(kMaxWriteData))
        return kBodyTooShort;
    return ConReintentos(kTextoFalloEscritura, [&]() -> Intento {
        // Built afresh from the record each time: every attempt sends the same bytes.
        std::string datos;
        for (std::int16_t k = 0; k < bloque.NumeroPalabras; ++k)
            datos += LongACadena(bloque.Palabras[static_cast<std::size_t>(k)]);
        std::string respuesta;
        const std::int16_t r = Driver().EscribirDatosRele(
            respuesta, bloque.CPU, kFunctionBlocks, bloque.SubFuncion, bloque.GRUPO,
            static_cast<std::uint16_t>(bloque.NumeroBloque), datos, static_cast<std::uint8_t>(datos.size()));
        return JuzgaRespuesta(r, respuesta, "PUEDO.");
    });
}

std::int16_t ConfirmaEscritura(const BloqueRele& bloque) {
    return ConReintentos(kTextoFalloConfirmacion, [&]() -> Intento {
        std::string respuesta;
        const std::int16_t r = Driver().ConfirmarEscrituraDatos(respuesta, bloque.CPU, kFunctionBlocks,
                                                                bloque.SubFuncion, bloque.GRUPO, 0);
        return JuzgaRespuesta(r, respuesta, "HECHO.");
    });
}

std::int16_t CancelaEscritura(const BloqueRele& bloque) {
    return ConReintentos(kTextoFalloCancelacion, [&]() -> Intento {
        std::string respuesta;
        const std::int16_t r = Driver().CancelarEscrituraDatos(respuesta, bloque.CPU, kFunctionBlocks,
                                                               bloque.SubFuncion, bloque.GRUPO, 0);
        return JuzgaRespuesta(r, respuesta, "HECHO.");
    });
}

bool IdentificaCPUs() {
    for (std::uint8_t n = 0; n < 2; ++n) {
        CPUs[n].Numero = n;
        CPUs[n].Activa = false;
        for (std::int16_t g = 0; g < NumGruposCONST && static_cast<std::size_t>(g) < GruposCONST.size(); ++g)
            if (GruposCONST[static_cast<std::size_t>(g)].CPU == n) CPUs[n].Activa = true;
    }
    for (std::uint8_t n = 0; n < 2; ++n) {
        if (!CPUs[n].Activa) continue;
        std::string datos;
        const std::int16_t r = Driver().LeerDatosRele(datos, n, kFunctionBlocks, 0, kGrupoModo, kBloqueModo,
                                                      kTiempoRespuestaBloque);
        if (r < 0) return false;
        // A state read with no data leaves the state at 0.
        CPUs[n].Estado = datos.empty() ? 0 : static_cast<std::uint8_t>(datos[0]);
    }
    CPUs[2] = {true, 2, 1};
    return true;
}

bool EscribeModoCPUs(std::uint8_t modo) {
    if (!IdentificaCPUs()) return false;
    return modo == 1 ? ActivaCPUs() : DesactivaCPUs();
}

bool ActivaCPUs() {
    for (std::size_t n : {0u, 1u, 2u})
        if (CPUs[n].Activa && !EscribePalabraModo(CPUs[n], 1)) return false;
    return true;
}

bool DesactivaCPUs() {
    detenidas = {};
    for (std::size_t n : {2u, 1u, 0u}) {
        if (!CPUs[n].Activa) continue;
        if (!EscribePalabraModo(CPUs[n], 0)) return false;
        detenidas[n] = true;
    }
    return true;
}

bool ReactivaCPUsDetenidas() {
    bool hecho = true;
    for (std::size_t n : {0u, 1u, 2u})
        if (detenidas[n] && !EscribePalabraModo(CPUs[n], 1)) hecho = false;
    return hecho;
}

std::int16_t PrimerRechazo() {
    return primerRechazo;
}

void OlvidaRechazo() {
    primerRechazo = 0;
}

void MuestraErrorComunicacion(std::int16_t codigo) {
    if (!gDepuracion) return;
    const std::int16_t numero =
        codigo < 0 ? kTextoErrorComunicacion : static_cast<std::int16_t>(kTextoErrorComunicacion + codigo);
    currentLinkWindows().showCommError("\r\n" + Mayusculas(gDiccionario.Texto(numero)));
}

std::int16_t ConectaRele(MatriculaRele& matricula) {
    const GuardaTransferencia transferencia;
    LinkWindows& ventanas = currentLinkWindows();
    ventanas.showConnectionWait();
    ui::current().processEvents();

    std::string identificacion;
    std::int16_t resultado = 0;
    // A relay number that is no byte cannot go into a frame.
    if (gNumeroRele >= 0 && gNumeroRele <= 255) {
        Driver().NumeroRele(static_cast<std::uint8_t>(gNumeroRele));
        Driver().ClaveRele(static_cast<std::int32_t>(gClaveRele));
        Driver().PuertoAbierto(true);
        if (Driver().PuertoAbierto()) resultado = Driver().LeerMatricula(identificacion);
    }

    if (!identificacion.empty()) {
        matricula.Modelo = Campo(identificacion, 0, 20);
        matricula.BaseDatos = Campo(identificacion, 20, 8);
        matricula.Dato3 = Campo(identificacion, 28, 4);
        matricula.Dato4 = Campo(identificacion, 32, 8);
        ventanas.closeConnectionWait();
        ui::current().processEvents();
        return static_cast<std::int16_t>(identificacion.size());
    }

    ventanas.closeConnectionWait();
    Driver().PuertoAbierto(false);
    ui::message(gDiccionario.Texto(kTextoFalloConexion), ui::Buttons::Ok, ui::Icon::Critical, kTituloFijo);
    return resultado < 0 ? resultado : 0;
}

void CierraComunicacion() {
    // Never under a transfer that is waiting for the relay.
    if (TransferenciaEnCurso()) return;
    Driver().PuertoAbierto(false);
}
