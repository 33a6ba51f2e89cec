#include "link/driver_drelk.h"

#include <chrono>
#include <cmath>

#include "link/conversiones.h"
#include "link/parametros_puerto.h"
#include "link/tramas.h"
#include "platform/files.h"

using namespace frames;

namespace {

// Reply time-outs and pauses of the requests, in milliseconds.
constexpr std::int32_t kTiempoRespuesta = 5000;
constexpr std::int32_t kTiempoMatricula = 10000;
constexpr std::int32_t kPausaEscritura = 200;
constexpr std::int32_t kPausaConfirmacion = 300;
constexpr std::int32_t kPausaCancelacion = 200;
// The port settles before the first request.
constexpr std::int32_t kEsperaApertura = 1000;

serial::Duration Escala(double milliseconds, double scale) {
    return serial::Duration(static_cast<long long>(std::llround(milliseconds * 1000.0 * scale)));
}

}  // namespace

serial::Timeouts portTimeoutsFor(std::int32_t baud, double scale) {
    const std::int32_t k = baud > 0 && baud <= 115200 ? 115200 / baud : 1;
    serial::Timeouts t;
    t.readInterval = Escala(50.0 * k, scale);
    t.readTotalMultiplier = Escala(50.0 * k, scale);
    t.readTotalConstant = Escala(1000.0 * k, scale);
    t.writeTotalMultiplier = Escala(50.0 * k, scale);
    t.writeTotalConstant = Escala(5000.0 * k, scale);
    return t;
}

std::uint8_t clsDriverDrelk::NumeroRele() const {
    return static_cast<std::uint8_t>(gNumeroRele);
}

void clsDriverDrelk::NumeroRele(std::uint8_t numero) {
    gNumeroRele = numero;
}

std::int32_t clsDriverDrelk::ClaveRele() const {
    return static_cast<std::int32_t>(gClaveRele);
}

void clsDriverDrelk::ClaveRele(std::int32_t clave) {
    gClaveRele = clave;
}

void clsDriverDrelk::PuertoAbierto(bool abrir) {
    if (abrir == PuertoAbierto()) return;
    if (abrir) {
        // The settings start all zero: a value the reader refuses leaves its
        // field and the later ones at 0, and a port 0 or a speed 0 is then
        // refused by the opening instead of reaching some other device.
        ParametrosPuerto parametros{0, 0, 0, 0, 0};
        LeeParametrosPuerto(parametros);
        AbrirPuerto(parametros);
    } else {
        CerrarPuerto();
    }
}

bool clsDriverDrelk::LimpiarPuerto() {
    return port_ && port_->purge();
}

bool clsDriverDrelk::AbrirPuerto(const ParametrosPuerto& parametros) {
    const std::string carpeta = gDirPrograma.empty() ? files::programFolder() : gDirPrograma;
    const serial::LineSettings settings{parametros.Velocidad, parametros.Paridad, parametros.LongitudPalabra,
                                        parametros.BitsStop};
    std::unique_ptr<serial::SerialPort> port =
        serial::SerialPort::open(serial::devicePath(parametros.Puerto, carpeta), settings);
    if (!port) return false;
    port->purge();
    port->setTimeouts(portTimeoutsFor(parametros.Velocidad, scale_));
    serial::pause(scaled(kEsperaApertura));
    port_ = std::move(port);
    return true;
}

void clsDriverDrelk::CerrarPuerto() {
    if (port_) port_->purge();
    port_.reset();  // puts the device's settings back and closes it
}

serial::Duration clsDriverDrelk::scaled(std::int32_t milliseconds) const {
    return Escala(milliseconds, scale_);
}

std::int16_t clsDriverDrelk::Peticion(std::string& datos, const std::string& trama, std::int32_t tiempoMs,
                                      std::int32_t pausaMs) {
    if (!port_) return kNoReply;
    LimpiarPuerto();
    pausaMs_ = pausaMs;
    // A frame lost on the way shows up as no reply.
    port_->write(trama);
    return LeerRespuesta(datos, tiempoMs);
}

std::int16_t clsDriverDrelk::LeerRespuesta(std::string& datos, std::int32_t tiempoMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + scaled(tiempoMs);

    std::int16_t resultado = 0;
    std::string cabecera;
    // The deadline is looked at between reads only: a read that starts in
    // time counts even when it ends after the deadline, and the first read
    // is always made, so that a program held up after sending still gives
    // the relay the port's own wait to answer.
    do {
        cabecera += port_->read(kHeaderLength - cabecera.size());
    } while (cabecera.size() < kHeaderLength && Clock::now() < deadline);

    std::size_t longitud = 0;
    if (cabecera.size() < kHeaderLength) {
        resultado = kNoReply;
    } else {
        resultado = CompruebaCabecera(cabecera, longitud);
    }
    if (resultado == 0) {
        const std::string cuerpo = port_->read(longitud + 1);
        if (cuerpo.size() < longitud + 1) {
            resultado = kBodyTooShort;
        } else if (static_cast<std::uint8_t>(cuerpo[longitud]) != CalcularChecksum(cuerpo, 0, longitud)) {
            resultado = kBodyCheckWrong;
        } else {
            datos = cuerpo.substr(kFixedBodyLength, longitud - kFixedBodyLength);
            resultado = static_cast<std::int16_t>(longitud - kFixedBodyLength);
        }
    }
    // Whatever is left of a bad reply must not be taken for the next one.
    if (resultado < 0) LimpiarPuerto();
    serial::pause(scaled(pausaMs_));
    return resultado;
}

std::int16_t clsDriverDrelk::LeerDatosRele(std::string& datos, std::uint8_t cpu, std::uint8_t funcion,
                                           std::uint8_t subfuncion, std::uint8_t grupo, std::uint16_t valor,
                                           std::int32_t tiempoMs) {
    const Request peticion{NumeroRele(), cpu, Command::Read, funcion, subfuncion, grupo, valor, {}};
    return Peticion(datos, TramaPeticion(peticion), tiempoMs, 0);
}

std::int16_t clsDriverDrelk::EscribirDatosRele(std::string& respuesta, std::uint8_t cpu, std::uint8_t funcion,
                                               std::uint8_t subfuncion, std::uint8_t grupo,
                                               std::uint16_t valor, const std::string& datos,
                                               std::uint8_t longitud) {
    if (longitud > kMaxWriteData || datos.size() < longitud) return kBodyTooShort;
    const Request peticion{NumeroRele(), cpu,   Command::Write, funcion,
                           subfuncion,   grupo, valor,          datos.substr(0, longitud)};
    return Peticion(respuesta, TramaPeticion(peticion), kTiempoRespuesta, kPausaEscritura);
}

std::int16_t clsDriverDrelk::ConfirmarEscrituraDatos(std::string& respuesta, std::uint8_t cpu,
                                                     std::uint8_t funcion, std::uint8_t subfuncion,
                                                     std::uint8_t grupo, std::uint16_t) {
    const Request peticion{NumeroRele(), cpu, Command::Confirm,        funcion, subfuncion,
                           grupo,        0,   LongACadena(ClaveRele())};
    return Peticion(respuesta, TramaPeticion(peticion), kTiempoRespuesta, kPausaConfirmacion);
}

std::int16_t clsDriverDrelk::CancelarEscrituraDatos(std::string& respuesta, std::uint8_t cpu,
                                                    std::uint8_t funcion, std::uint8_t subfuncion,
                                                    std::uint8_t grupo, std::uint16_t) {
    const Request peticion{NumeroRele(), cpu, Command::Cancel, funcion, subfuncion, grupo, 0, {}};
    return Peticion(respuesta, TramaPeticion(peticion), kTiempoRespuesta, kPausaCancelacion);
}

std::int16_t clsDriverDrelk::LeerMatricula(std::string& matricula) {
    std::string datos;
    const std::int16_t resultado =
        LeerDatosRele(datos, 2, kFunctionIdentification, 0, 0, 0, kTiempoMatricula);
    matricula.clear();
    if (resultado <= 0) return resultado;
    // Characters 21 to 28 name the model database; eight zero bytes name none.
    const bool sinBaseDatos = datos.size() >= 28 && datos.substr(20, 8) == std::string(8, '\0');
    if (!sinBaseDatos) matricula = datos;
    return resultado;
}

clsDriverDrelk& Driver() {
    static clsDriverDrelk driver;
    return driver;
}
