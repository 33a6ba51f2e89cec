// Turning a whole-file copy of the program database into a configuration of
// one relay model (the model's groups in GruposCONST): plain tables cut to
// the rows the model uses, the control tables prepared, the event texts
// table built from the event tables, then every table that is not a group of
// the model dropped and the file compacted.
//
// The path routines open the file themselves and run all their changes in
// one transaction, so that a failure leaves the file as it was. The group
// handlers work on the database being prepared, which PreparaTablasTemporal
// has open for exclusive use inside that transaction; each returns 1, or 0
// after showing its own message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/grupos_const.h"
#include "platform/db.h"

// Dates of Varios, then the handler of every group of the model in group
// order. Nothing is kept unless every step succeeds. 1 on success, else 0.
std::int16_t PreparaTablasTemporal(const std::string& ruta);

// The handler of one group, chosen by its trimmed table name; nullptr for a
// table the preparation does not know (such a group is left as it is).
using PreparaGrupo = std::int16_t (*)(const GrupoCONST& grupo, db::Database& bd);
PreparaGrupo ManejadorDeGrupo(const std::string& tabla);

// The handlers.
std::int16_t PreparaGrupoTemporal(const GrupoCONST& grupo, db::Database& bd);    // BorraRegistrosTemporal
std::int16_t PreparaEventosTemporal(const GrupoCONST& grupo, db::Database& bd);  // CargaEventosTemporal
std::int16_t PreparaAparamentaCTRL(const GrupoCONST& grupo, db::Database& bd);   // PreparaEntradasCTRL
std::int16_t PreparaTiempoEntradasCTRL(const GrupoCONST& grupo, db::Database& bd);
std::int16_t PreparaEntradasPulsosCTRL(const GrupoCONST& grupo, db::Database& bd);
std::int16_t PreparaSinCambios(const GrupoCONST& grupo, db::Database& bd);  // nothing
// Nothing to do for the display table; the receive path calls it as a step
// that always succeeds.
std::int16_t PreparaGraficoCOMU(const std::string& ruta);

// Deletes the rows of the group's table whose Indice is above the group's
// NumeroEntidades.
std::int16_t BorraRegistrosTemporal(const GrupoCONST& grupo, db::Database& bd);

// Cuts the event table as BorraRegistrosTemporal does, then appends one row
// per remaining event to "TextoEventos COMU": Indice continuing after the
// last row's, TipoTexto by the group's CPU, NumeroOrden the event's position
// from 1, and the image of an empty text. An event table left empty fails.
std::int16_t CargaEventosTemporal(const GrupoCONST& grupo, db::Database& bd);

// The 24-byte relay text field of a text, as 48 upper-case hex digits: the
// codes of its first 23 characters in the relay's code page 437
// (common/pagina_437.h; a character it lacks becomes "?"), then zero bytes.
std::string CodificaTexto(const std::string& texto);

// The other way, through the same code page: the text of a relay text field
// given as hex digits (two a byte), its bytes up to the first 0 (all of them
// when there is none), each the character of that code. A text read from the
// relay and coded again gives the relay the same bytes.
std::string DecodificaTexto(std::string_view hex);

// Drops the per-language name columns ("NombreAjuste" followed by each
// language's suffix) of the tables that carry them. All or nothing; false,
// silently, when one is missing.
bool BorraColumnasIdioma(const std::string& ruta);

// Drops every table that is neither a group of the model nor one of
// "Comunicaciones", "Modelo", "Varios", "Version", nor an engine table, all
// in one transaction, and leaves the file compact: a file made from the
// program database gives the pages back as the tables go; any other is
// compacted into gFicheroCompactado, which then replaces it. A compaction
// file that cannot be written fails the step before anything changes.
std::int16_t BorraGruposTemporal(const std::string& ruta);

// The tables whose per-language name columns BorraColumnasIdioma drops.
inline constexpr const char* kTablasConIdiomas[] = {
    "ANDs PROT",         "Entradas PROT",           "Eventos PROT", "Salidas PROT", "Eventos COMU",
    "BitMando CTRL",     "EsperaConfirmacion CTRL", "Eventos CTRL", "Salidas CTRL", "TiempoEntradas CTRL",
    "TiempoPrevio CTRL", "EntradasPulsos CTRL",
};
