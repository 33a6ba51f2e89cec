// Where each record of a settings table goes in the relay, one rule for the
// send, the receive and every check before them.
//
// Most group tables hold one record per item of the relay (event, output,
// condition, timer...) and carry its number in Indice: the record with
// Indice i is the relay's slot i, both ways, whatever order the rows are
// stored in. Such a table must hold every Indice from 1 to its count n, each
// once, as a whole number: otherwise a send would move settings into other
// items' places (or zeros into the last ones) and a receive would write the
// relay's item i into another record. The files this program writes keep
// their records in Indice order; another database tool may not.
//
// Two tables are taken by kind instead, in stored order within a kind: the
// terminals of "Entradas CTRL" and the texts of "TextoEventos COMU". For them
// only the count of each kind is fixed by the model, and checked.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "configdb/entradas_ctrl.h"
#include "platform/db.h"

// One kind of a table taken by kind: its code, the group that owns it (the
// kind travels only when the model has that group) and how many records of
// the kind each item of that group has.
struct TipoPorGrupo {
    const char* codigo;
    const char* grupo;
    long long porElemento;
};

// The terminals of "Entradas CTRL" (TipoEntrada), in the order the group
// image carries them: one per digital input, per order and per pulse input,
// two per switchgear item (opening and closing contacts).
inline constexpr TipoPorGrupo kTiposEntradaCTRL[] = {
    {kTipoDigital, "TiempoEntradas CTRL", 1},
    {kTipoOrden, "TiempoPrevio CTRL", 1},
    {kTipoAparamenta, "Aparamenta CTRL", 2},
    {kTipoPulsos, "EntradasPulsos CTRL", 1},
};
// The texts of "TextoEventos COMU" (TipoTexto, compared exactly), in the
// order of their slots in the relay's event list: one per event of each
// events group.
inline constexpr TipoPorGrupo kTiposTextoEventos[] = {
    {"prot", "Eventos PROT", 1},
    {"cont", "Eventos CTRL", 1},
    {"comu", "Eventos COMU", 1},
};

// The count n of a table placed by Indice, from the relay's model; nothing
// for a table placed otherwise, or one that is not a group of the model.
std::optional<long long> PlazasPorIndice(const std::string& tabla);

// The rows of such a table in slot order, for a recordset (updatable as a
// dynaset): slot 1 first.
std::string ConsultaPorIndice(const std::string& tabla);

// What is wrong with the places of the records of `tabla` in bd, in the
// user's words ("" when every record has its own place): for a table placed
// by Indice the Indices missing, repeated, not whole numbers or past n; for
// a table taken by kind the kinds whose count is not the model's.
std::string RevisaPlazas(db::Database& bd, const std::string& tabla);

// RevisaPlazas of each table of the configuration at `ruta` (opened read
// only; a db::Error when it cannot be read), as one message: a heading, then
// one line per table at fault; "" when all are sound. Tables without a rule
// of places are passed over.
std::string MensajePlazas(const std::string& ruta, const std::vector<std::string>& tablas);

// For a loader or a decoder about to take the records of `tabla` by their
// places: a db::Error naming the fault when they have none.
void ExigePlazas(db::Database& bd, const std::string& tabla);

// The records of `tabla` in their places: a table placed by Indice in slot
// order, once ExigePlazas has passed; any other in stored order.
std::unique_ptr<db::Recordset> AbreEnPlazas(db::Database& bd, const std::string& tabla,
                                            db::RecordsetType tipo);
