// Talking to a relay above the driver: block read, write, confirm and cancel
// with their retries and Retry/Cancel box, the CPU mode word around every
// send, the relay connection, and the communication-error box.
//
// Block results: 0 done; a positive value is the relay's own refusal code
// (the byte after "FALLO."); a negative value is a link fault (link/tramas.h).
// A read gives the number of data bytes instead of 0, and a refused read
// kLecturaRechazada: a read result above 0 is always data.
#pragma once

#include <array>
#include <cstdint>

#include "common/definiciones.h"

// One block of a settings group on the relay.
struct BloqueRele {
    std::int16_t NumeroRele = 0;  // the frames take the number from gNumeroRele itself
    std::uint8_t CPU = 0;
    std::uint8_t SubFuncion = 0;
    std::uint8_t GRUPO = 0;
    std::int16_t NumeroBloque = 0;    // counted from 1
    std::int16_t NumeroPalabras = 0;  // at most 60 for a write, 65 for a read
    std::array<std::int32_t, 65> Palabras{};
};

struct EstadoCPU {
    bool Activa = false;  // takes part in the mode word
    std::uint8_t Numero = 0;
    std::uint8_t Estado = 0;  // first byte of the mode word as last read
};

extern std::array<EstadoCPU, 3> CPUs;

// A block read the relay refused ("FALLO." and its code).
constexpr std::int16_t kLecturaRechazada = -6;

// Reply time-out of every block request, in milliseconds.
constexpr std::int32_t kTiempoRespuestaBloque = 5000;

// Up to four silent attempts each, then the Retry/Cancel box until decided.
// After Cancel they give the last link result; a reply that arrived but could
// not be used (an empty one included) then counts as kBodyTooShort, never as
// success.
std::int16_t LeeBloque(BloqueRele& bloque);
std::int16_t EscribeBloque(const BloqueRele& bloque);
std::int16_t ConfirmaEscritura(const BloqueRele& bloque);
std::int16_t CancelaEscritura(const BloqueRele& bloque);

// The mode word: 0 before settings are sent, 1 after. One attempt per request.
// A mode word whose confirm the relay refuses ("FALLO.", a wrong password
// among them) fails like a link fault: the CPU did not change its mode.
bool IdentificaCPUs();
bool EscribeModoCPUs(std::uint8_t modo);
bool ActivaCPUs();
bool DesactivaCPUs();
// Mode word 1 to the CPUs that the last DesactivaCPUs did stop, and only to
// those: after a failure part way through it, none of their settings changed.
bool ReactivaCPUsDetenidas();

// The relay's code of the first refusal ("FALLO.") a write, confirm, cancel
// or mode word got since OlvidaRechazo; 0 when there was none.
std::int16_t PrimerRechazo();
void OlvidaRechazo();

// In debug mode, shows the communication-error box for a result code.
void MuestraErrorComunicacion(std::int16_t codigo);

// Opens the port and reads the relay's identification behind the wait box.
// Above 0: connected, the identification's length, the record filled. 0 or
// below: not connected, port closed, message shown; the driver's negative
// code when the read failed, else 0.
std::int16_t ConectaRele(MatriculaRele& matricula);

// Closes the port if it is open.
void CierraComunicacion();
