// The serial link driver: the only code that touches the relay's port. It
// opens and closes the port, frames each request with the relay number, the
// target CPU and the two checks, writes it, and reads and checks the reply.
// Requests answer with the number of data bytes of the reply (0 or more) or
// a negative fault of link/tramas.h; the out-argument of a request is set
// only when the result is 0 or more. The driver never retries and never
// talks to the user: its callers decide.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/definiciones.h"
#include "platform/serial.h"

// Read and write time-outs of the port at a baud rate (milliseconds times k,
// k = 115200 / baud in whole numbers), every duration multiplied by `scale`.
// Rates above 115200 and rates of 0 or below use k = 1: a k of 0 would mean
// "wait without limit".
serial::Timeouts portTimeoutsFor(std::int32_t baud, double scale = 1.0);

class clsDriverDrelk {
public:
    // The relay number and the password live in gNumeroRele and gClaveRele;
    // every frame takes them from there when it is built.
    std::uint8_t NumeroRele() const;
    void NumeroRele(std::uint8_t numero);
    std::int32_t ClaveRele() const;
    void ClaveRele(std::int32_t clave);

    bool PuertoAbierto() const { return port_ != nullptr; }
    // True opens the port with the settings read afresh from the options file
    // (the flag then says whether that worked); false closes it. Setting the
    // value it already has does nothing.
    void PuertoAbierto(bool abrir);

    // Drops whatever waits on the port in both directions; true when done.
    bool LimpiarPuerto();

    std::int16_t LeerDatosRele(std::string& datos, std::uint8_t cpu, std::uint8_t funcion,
                               std::uint8_t subfuncion, std::uint8_t grupo, std::uint16_t valor,
                               std::int32_t tiempoMs);
    // Sends the first `longitud` bytes of `datos` (at most 240; a request that
    // cannot be framed is not sent and gives kBodyTooShort).
    std::int16_t EscribirDatosRele(std::string& respuesta, std::uint8_t cpu, std::uint8_t funcion,
                                   std::uint8_t subfuncion, std::uint8_t grupo, std::uint16_t valor,
                                   const std::string& datos, std::uint8_t longitud);
    // Carries the password; `valor` is not sent.
    std::int16_t ConfirmarEscrituraDatos(std::string& respuesta, std::uint8_t cpu, std::uint8_t funcion,
                                         std::uint8_t subfuncion, std::uint8_t grupo, std::uint16_t valor);
    // `valor` is not sent.
    std::int16_t CancelarEscrituraDatos(std::string& respuesta, std::uint8_t cpu, std::uint8_t funcion,
                                        std::uint8_t subfuncion, std::uint8_t grupo, std::uint16_t valor);
    // The relay's identification; empty when the read fails or the
    // identification names no model database (characters 21 to 28 all zero
    // bytes). The result is the read's in every case.
    std::int16_t LeerMatricula(std::string& matricula);

    // Every duration the driver uses (the callers' reply time-outs, the
    // port's time-outs, the pauses) is multiplied by this factor; 1 in the
    // program, less in tests that must not wait seconds.
    void setTimeScale(double scale) { scale_ = scale; }
    double timeScale() const { return scale_; }

private:
    bool AbrirPuerto(const ParametrosPuerto& parametros);
    void CerrarPuerto();
    std::int16_t LeerRespuesta(std::string& datos, std::int32_t tiempoMs);
    // Purges, writes the frame, reads the reply, takes the pause.
    std::int16_t Peticion(std::string& datos, const std::string& trama, std::int32_t tiempoMs,
                          std::int32_t pausaMs);
    serial::Duration scaled(std::int32_t milliseconds) const;

    std::unique_ptr<serial::Transport> port_;
    std::int32_t pausaMs_ = 0;  // pause after the reply of the request in progress
    double scale_ = 1.0;
};

// The one driver of the program, created on first use.
clsDriverDrelk& Driver();
