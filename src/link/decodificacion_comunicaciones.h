// Decoders of the received communication-part groups: the communication
// events, the front-panel LEDs and the alarm texts of all events
// (decodificacion_comun.h tells what they share). Each takes the
// configuration to write into and gives 1, or 0 after the failure was shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Mask word, signal group (16 bits each).
std::int16_t LeeEventosCOMU(const std::string& ruta);

// Mask word; the group-and-mode word (bits 0-13 the relay event group, bit 14
// Parpadeo, bit 15 Mantenido); value word.
std::int16_t LeeLEDsCOMU(const std::string& ruta);

// The relay's event list: 96 slots of 24 bytes, the protection texts from
// slot 0, the control texts just below the communication texts, which end at
// slot 95. Every row of "TextoEventos COMU" gets the text of its slot; then
// each event row of "Eventos PROT", "Eventos COMU" and "Eventos CTRL" becomes
// an alarm named by its text, or a signalling (name kept) when its slot is
// empty. Texts of a kind whose events group the model lacks have no slots
// and are left alone.
std::int16_t LeeTextoEventosCOMU(const std::string& ruta);

// The name a text slot carries: its bytes up to the first 0, all 24 when
// there is none, one character per byte by the table CodificaTexto codes
// with (configdb/preparacion.h), so that the name sent back gives the relay
// the same bytes. A name longer than a form shows is kept whole here.
std::string TextoRecibido(std::string_view registro);
