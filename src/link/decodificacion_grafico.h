// Receiving the relay's front-panel display (group "Grafico COMU").
//
// The display is a list of 12-byte object records ended by a record whose
// object code is 0; its length follows the number of objects, so it has a
// reader of its own that reads 12-word blocks up to that end record. Each
// received record becomes one row of "Grafico COMU" (a text record may become
// several: the display characters that have a palette button are objects of
// their own, as the editor stores them), the row's Codificacion holding the
// record's own 24 digits.
//
// The received display replaces the old one whole. It is refused, with a
// message and nothing stored, when the relay never sends the end record or
// when it holds more rows than the editor can keep.
#pragma once

#include <cstdint>
#include <string>

#include "platform/db.h"

// Most 12-word blocks the display reader asks for before it gives up on an
// end record.
constexpr int kBloquesGraficoMaximo = 2000;

// Reads the display list from the relay as hex text, 8 digits a word, up to
// and including the first 8 digits of the end record. Moves the progress
// window's group bar and lets window events run before each block. 1 when
// the end record arrived; 0 when a block read failed (the link has told the
// user) or, after a message, when no end record came in `bloquesMaximo`
// blocks.
std::int16_t LeeGrupoGrafico(std::string& imagen, int bloquesMaximo = kBloquesGraficoMaximo);

// The decoder of "Grafico COMU" (see decodificacion_comun.h for the
// contract): reads the display, loads the model's display characters and
// measurement points, empties the table of the configuration at ruta and adds
// the received objects. 1 on success, 0 after the failure was shown.
std::int16_t LeeGraficoCOMU(const std::string& ruta);

// Decodes a display image (hex text, 24 digits a record, read up to the
// first record whose object code is 0) into rows added to the open table
// "Grafico COMU" of bd, after emptying it: every valid object, even beyond
// the rows the editor lets a user place. Throws db::Error when a row cannot
// be stored.
void DecodificaGrafico(db::Database& bd, const std::string& imagen);
