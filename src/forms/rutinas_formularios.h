// What every settings form shares: the table it edits in the working copy
// (gBD, gRS), the record list and counter of its button bar, moving between
// records, change marking, undo, closing, and the signal names shown beside
// the mask boxes. The routines work on VistaAjustes, the state of the button
// bar; a form's widgets mirror it after each call. Showing a record is the
// form's own business: the routines call it through `cargar`.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// ReabreBaseDatos, the reopening of a form's table after a file copy, lives
// with the file routines of the layer below, which call it.
#include "common/rutinas_ficheros.h"

// The button bar every settings form has, and the form's two variables.
struct VistaAjustes {
    bool btn_Previous = false;
    bool btn_Next = false;
    bool btn_SaveChanges = false;
    bool btn_UndoChanges = false;
    bool pnl_Aviso = false;
    std::vector<std::string> cmb_ListaNombreAjustes;
    int ListIndex = -1;  // selected entry of cmb_ListaNombreAjustes
    std::string lbl_DisplayNumeroAjustes;
    int NumeroAjustes = 0;
    // False while the form loads or shows another record: its change, list
    // and tab handlers do nothing then.
    bool Inicializado = false;

    // The screen holds edits that are not saved.
    bool HayCambios() const { return btn_SaveChanges; }
};

// A table a form cannot work on; the text names the table and what is wrong.
class FalloTablaAjustes : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using CargaRegistro = std::function<void()>;

// Opens the working copy into gBD and `tabla` into gRS (dynaset), on its first
// record. A missing table, a missing field among `campos` or a table without
// records throws FalloTablaAjustes, with gBD and gRS closed again. Returns
// the names of the records whose Codificacion is not hex, for a warning.
std::vector<std::string> AbreTablaAjustes(const std::string& tabla, const std::vector<std::string>& campos);

// A warning naming the records whose Codificacion is not hex (nothing when
// there are none); saving such a record writes its image again.
void AvisaCodificacionMala(const std::string& tabla, const std::vector<std::string>& registros);

// Adds the field of every record to the list, selects entry actual - 1 and
// leaves gRS on record `actual`. The list is not cleared first. Returns the
// list's entry count.
int LlenaListaAjustes(VistaAjustes& vista, const std::string& campo, int actual);
// The counter: "3/12".
void MuestraNumeroAjuste(VistaAjustes& vista);
// An edit: the save and undo buttons show, the saved notice goes.
void MarcaCambios(VistaAjustes& vista);
// The form after its first record is shown: previous, save and undo hidden,
// next hidden on a one-record table.
void EstadoInicial(VistaAjustes& vista);

// Next and previous record. On the last (first) record only hide the button.
// Unsaved edits are the caller's to settle before (PreguntaGuardar).
void AjusteSiguiente(VistaAjustes& vista, const CargaRegistro& cargar);
void AjusteAnterior(VistaAjustes& vista, const CargaRegistro& cargar);
// The list's entry `indice` becomes the current record.
void SeleccionaAjusteLista(VistaAjustes& vista, int indice, const CargaRegistro& cargar);
// The current record shown again as stored; save and undo hidden.
void DeshaceCambios(VistaAjustes& vista, const CargaRegistro& cargar);
// After a save: the list filled again (a changed name shows), save and undo
// hidden, the saved notice shown.
void TrasGuardar(VistaAjustes& vista, const std::string& campoLista);

// What to do with edits on the screen before they would be lost: ask
// (Yes / No / Cancel). Yes calls `guardar`; the result is false only when
// the user chose Cancel (or the save failed), and the caller then stays.
bool PreguntaGuardar(const VistaAjustes& vista, const std::function<bool()>& guardar);

// Closes gRS and gBD whatever their state, gBDAbierta false, the cover form.
void CierraTablaAjustes();

// --- Signal names ---

// gEstados from the model's states table (a Null, missing or -1 "Ligado"
// reads 0), and the names of the timer tables the model has.
void CargaNombresSenyales(const std::string& tablaEstados);
// Each timer name list back to two empty names.
void BorraNombresSenyales();
// The caption of box k of group `grupo`: the state's name followed by the
// linked timer's name; empty for a state the table does not hold.
std::string NombreMascara(int grupo, int k);
// Records of the model's table plus one, or, when `grupos`, the number of
// tabs that reach every signal (a last, partial group gets a tab of its
// own). A missing or empty table throws FalloTablaAjustes.
int NumeroGruposSenyales(const std::string& tabla, bool grupos);
// NumeroEntidades of the group "Entradas CTRL"; 0 when the model has none.
std::int16_t NumeroEntradasControl();
