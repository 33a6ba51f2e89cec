// Decoders of the received protection, switchgear, input, output, event and
// command-bit groups (decodificacion_comun.h tells what they share). Each
// takes the configuration to write into and gives 1, or 0 after the failure
// was shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Signal records: mask word (Mascara1..16), signal group, and for the AND
// gates and outputs the value word (Valor1..16); 16 bits each.
std::int16_t LeeEventosPROT(const std::string& ruta);
std::int16_t LeeANDsPROT(const std::string& ruta);
std::int16_t LeeSalidasPROT(const std::string& ruta);
std::int16_t LeeSalidasCTRL(const std::string& ruta);
std::int16_t LeeEventosCTRL(const std::string& ruta);
std::int16_t LeeBitMandoCTRL(const std::string& ruta);

// One byte per protection input: the index of its function in the model's
// function list (ValorEntrada) and that function's text (ValorTextoEntrada).
// An index beyond the list is reported and stops the decoder.
std::int16_t LeeEntradasPROT(const std::string& ruta);

// The functions a protection input can perform: field Funcion of the model
// database's "QZ_tarvo Funciones Entradas PROT", in stored order (a
// function's position is its code on the relay). 1, or 0 after a message.
std::int16_t CargaStringEntradas(std::vector<std::string>& funciones);

// The one record of "Aparamenta CTRL" (its Codificacion) and, from its bytes
// 0 to 2, the selected, single-contact and transition flags of both rows of
// every switchgear item in "TiempoAperturaCierre CTRL" (items 1 to 8: the
// record has one bit per item).
std::int16_t LeeAparamentaCTRL(const std::string& ruta);

// The terminal of every control input, one byte per row of "Entradas CTRL",
// kind by kind ("ED", "Orden", "Apa", "Pulsos", each only when the model has
// its owner group). The row's name becomes "EC " and the terminal, or text
// 530 for none. A terminal beyond the model's control inputs is reported and
// stops the decoder.
std::int16_t LeeEntradasCTRL(const std::string& ruta);
