/*
 * Keeps one settings table of the working copy open in the globals gBD and gRS, and drives the
 * shared button bar of the settings forms over it. AbreTablaAjustes checks the table's fields, or
 * those a query names, and opens the table on its first record. The navigation routines move gRS
 * and then call the form's loader through MuestraOtroRegistro, which goes back to the previous
 * record if loading fails. gRegistroActual counts from 1 and must match the position of gRS, since
 * a save writes into the current record of gRS. The signal-name routines fill gEstados and the
 * timer name lists from the model database, and NombreMascara joins them into box captions.
 */
#include "forms/rutinas_formularios.h"

#include <algorithm>
#include <optional>
#include <regex>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/grupos_const.h"
#include "common/main_window.h"
#include "common/message_list.h"
#include "link/codificacion.h"
#include "platform/db.h"
#include "platform/ui.h"

namespace {

// Text numbers looked up in gDiccionario; the title text captions every message box these routines
// show.
constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoGuardarCambios = 3400;
constexpr std::int16_t kTextoFaltaCampo = 3401;
constexpr std::int16_t kTextoTablaVacia = 3402;
constexpr std::int16_t kTextoFaltaTabla = 3403;
constexpr std::int16_t kTextoCodificacionMala = 3410;

// Moves gRS to its record `posicion` (from 1).
void VaARegistro(int posicion) {
    // moveFirst followed by a relative move of posicion - 1 lands on record posicion: for posicion
    // 3 it moves first, then 2 forward. A posicion of 1 or less stays on the first record.
    gRS->moveFirst();
    if (posicion > 1) gRS->move(posicion - 1);
}

void CargaLista(const std::string& tabla, std::vector<std::string>& lista) {
    auto rs = gBD->openRecordset(tabla, db::RecordsetType::Dynaset);
    // Entry 0 is an empty name so that a list index equals the timer number NombreMascara uses
    // (Ligado 1 reads entry 1); each record's NombreAjuste follows in table order.
    lista.assign(1, "");
    for (; !rs->eof(); rs->moveNext()) lista.push_back(rs->field("NombreAjuste").toText());
}

const std::string& Entrada(const std::vector<std::string>& lista, long long posicion) {
    static const std::string vacio;
    // Index 0 and anything past the end give the empty name, so an unset or out-of-range link adds
    // nothing to a caption.
    if (posicion <= 0 || posicion >= static_cast<long long>(lista.size())) return vacio;
    return lista[static_cast<std::size_t>(posicion)];
}

}  // namespace

void CierraTablas() {
    // Each close is tried on its own and its exception swallowed, so a failing recordset close
    // still lets the database close and the globals reset; it can be called any number of times,
    // also when nothing is open.
    try {
        if (gRS) gRS->close();
    } catch (...) {
    }
    try {
        if (gBD) gBD->close();
    } catch (...) {
    }
    gRS.reset();
    gBD.reset();
    gBDAbierta = false;
}

namespace {

// Throws FalloTablaAjustes, gBD and gRS closed, when a table or a field the
// form reads is missing.
void CompruebaCampos(const std::string& tabla, const std::vector<std::string>& campos) {
    // Field names are compared exactly, case included, against the table definition, and the first
    // missing field ends the check; the tables are closed before the throw, so callers need not do
    // it.
    const std::optional<db::TableDef> definicion = gBD->tableDef(tabla);
    if (!definicion) {
        CierraTablas();
        throw FalloTablaAjustes(gDiccionario.Texto(kTextoFaltaTabla, tabla));
    }
    for (const std::string& campo : campos) {
        const bool existe = std::any_of(definicion->fields.begin(), definicion->fields.end(),
                                        [&campo](const db::FieldDef& f) { return f.name == campo; });
        if (!existe) {
            CierraTablas();
            throw FalloTablaAjustes(gDiccionario.Texto(kTextoFaltaCampo, tabla, campo));
        }
    }
}

// Every "[table].field" of a SELECT, table by table, in the order met.
std::vector<std::pair<std::string, std::vector<std::string>>> CamposDeConsulta(const std::string& consulta) {
    // Matches a bracketed table name, a dot and a word-character field: "SELECT [A].x, [B].y,
    // [A].z" gives A with x and z, then B with y. References without brackets are not found, so
    // they are not checked.
    static const std::regex kCampo(R"(\[([^\]]+)\]\.(\w+))");
    std::vector<std::pair<std::string, std::vector<std::string>>> tablas;
    for (auto it = std::sregex_iterator(consulta.begin(), consulta.end(), kCampo); it != std::sregex_iterator();
         ++it) {
        const std::string tabla = (*it)[1];
        auto encontrada = std::find_if(tablas.begin(), tablas.end(), [&tabla](const auto& t) { return t.first == tabla; });
        // A table met for the first time is appended, which keeps the order of first appearance.
        if (encontrada == tablas.end()) encontrada = tablas.insert(tablas.end(), {tabla, {}});
        encontrada->second.push_back((*it)[2]);
    }
    return tablas;
}

// How a warning names the current record of gRS.
std::string NombreRegistro() {
    // Prefers the setting's name, then its Indice, and last the position from 1; absolutePosition
    // counts from 0, so the third record is named 3.
    if (gRS->hasField("NombreAjuste")) return gRS->field("NombreAjuste").toText();
    if (gRS->hasField("Indice")) return gRS->field("Indice").toText();
    return std::to_string(gRS->absolutePosition() + 1);
}

}  // namespace

std::vector<std::string> AbreTablaAjustes(const std::string& tabla, const std::vector<std::string>& campos,
                                          const std::string& consulta) {
    // Whatever table a previous form left open is closed first, since gBD and gRS hold one table
    // at a time.
    CierraTablas();
    gBD = db::Database::open(gFicheroTrabajo);
    // Without a query, the named table is checked against campos; with one, the fields the query
    // references are checked table by table and campos is not used.
    if (consulta.empty()) {
        CompruebaCampos(tabla, campos);
    } else {
        for (const auto& [nombre, suyos] : CamposDeConsulta(consulta)) CompruebaCampos(nombre, suyos);
    }
    // gTablaActual keeps what gRS was opened on, which is the query text when there is one.
    gTablaActual = consulta.empty() ? tabla : consulta;
    gRS = gBD->openRecordset(gTablaActual, db::RecordsetType::Dynaset);
    if (gRS->eof()) {
        CierraTablas();
        // The message names `tabla` even when a query was opened.
        throw FalloTablaAjustes(gDiccionario.Texto(kTextoTablaVacia, tabla));
    }
    std::vector<std::string> malos;
    // The scan walks every record, so gRS is moved back to the first before returning. An empty
    // Codificacion is not reported, only non-empty text that codificacion::isValid rejects.
    if (gRS->hasField("Codificacion")) {
        for (; !gRS->eof(); gRS->moveNext()) {
            const std::string texto = gRS->field("Codificacion").toText();
            if (!texto.empty() && !codificacion::isValid(texto)) malos.push_back(NombreRegistro());
        }
    }
    gRS->moveFirst();
    // Set only after every check has passed; each throw above leaves it false through
    // CierraTablas.
    gBDAbierta = true;
    return malos;
}

void AvisaCodificacionMala(const std::string& tabla, const std::vector<std::string>& registros) {
    if (registros.empty()) return;
    // The names come from the file: the list is quoted, and cut, as any
    // outside text.
    const std::string lista = common::messageList(registros, common::kMessageListLines, ", ");
    // The pointer is reset first so the box is not shown under whatever pointer the loading set.
    ui::current().setPointer(ui::Pointer::Default);
    ui::message(gDiccionario.Texto(kTextoCodificacionMala, tabla, "Codificacion", lista), ui::Buttons::Ok,
                ui::Icon::Exclamation, gDiccionario.Texto(kTextoTitulo));
}

int LlenaListaAjustes(VistaAjustes& vista, const std::string& campo, int actual) {
    gRS->moveFirst();
    // Reads field campo of each record in gRS order, so list entry i is record i + 1. With actual
    // 3, entry 2 is selected and gRS, which ended past the last record, is put back on record 3.
    for (; !gRS->eof(); gRS->moveNext()) vista.cmb_ListaNombreAjustes.push_back(gRS->field(campo).toText());
    vista.ListIndex = actual - 1;
    VaARegistro(actual);
    return static_cast<int>(vista.cmb_ListaNombreAjustes.size());
}

void MuestraNumeroAjuste(VistaAjustes& vista) {
    // gRegistroActual counts from 1, so record 3 of 12 shows "3/12".
    vista.lbl_DisplayNumeroAjustes = std::to_string(gRegistroActual) + "/" + std::to_string(vista.NumeroAjustes);
}

void MarcaCambios(VistaAjustes& vista) {
    // Ignored while Inicializado is false, so the widgets a load fills in do not count as an edit.
    if (!vista.Inicializado) return;
    vista.pnl_Aviso = false;
    vista.btn_SaveChanges = true;
    vista.btn_UndoChanges = true;
}

void EstadoInicial(VistaAjustes& vista) {
    // On a one-record table NumeroAjustes is 1 and next stays hidden.
    vista.btn_Next = vista.NumeroAjustes > 1;
    vista.btn_Previous = false;
    vista.btn_SaveChanges = false;
    vista.btn_UndoChanges = false;
}

namespace {

// Record `nuevo` becomes the current one and is shown, with the buttons that
// follow it. Should showing it fail, gRS goes back to the record the screen
// held and that record is shown again, so that a save never writes what the
// screen shows into another record; the failure then goes on to the caller.
void MuestraOtroRegistro(VistaAjustes& vista, int nuevo, const CargaRegistro& cargar) {
    // The record number and a copy of the view are taken before anything changes, as the target of
    // the restore.
    const int anterior = gRegistroActual;
    const VistaAjustes antes = vista;
    // gRegistroActual and gRS are moved before cargar runs, because the loader reads the current
    // record of gRS. The buttons follow the record number: record 1 of 5 hides previous and shows
    // next.
    auto muestra = [&vista, &cargar](int registro) {
        gRegistroActual = registro;
        VaARegistro(registro);
        MuestraNumeroAjuste(vista);
        vista.ListIndex = registro - 1;
        vista.btn_Previous = registro != 1;
        vista.btn_Next = registro != vista.NumeroAjustes;
        vista.btn_SaveChanges = false;
        vista.btn_UndoChanges = false;
        vista.pnl_Aviso = false;
        ui::current().processEvents();
        cargar();
    };
    try {
        muestra(nuevo);
    } catch (...) {
        // The restore runs with Inicializado false, so change handlers stay quiet while the old
        // record is loaded again.
        vista = antes;
        vista.Inicializado = false;
        try {
            muestra(anterior);
        } catch (...) {
            // Nothing more can be shown: the first failure is the one to report.
        }
        // Rethrows the original exception, not any from the restore.
        throw;
    }
}

}  // namespace

void AjusteSiguiente(VistaAjustes& vista, const CargaRegistro& cargar) {
    // Inicializado is false during the move so the handlers ignore the widget changes the loader
    // makes.
    vista.Inicializado = false;
    if (gRegistroActual < vista.NumeroAjustes) {
        MuestraOtroRegistro(vista, gRegistroActual + 1, cargar);
    } else {
        vista.btn_Next = false;
    }
    vista.Inicializado = true;
}

void AjusteAnterior(VistaAjustes& vista, const CargaRegistro& cargar) {
    vista.Inicializado = false;
    if (gRegistroActual > 1) {
        MuestraOtroRegistro(vista, gRegistroActual - 1, cargar);
    } else {
        vista.btn_Previous = false;
    }
    vista.Inicializado = true;
}

void SeleccionaAjusteLista(VistaAjustes& vista, int indice, const CargaRegistro& cargar) {
    // Ignores selections made while a load fills the list (Inicializado false) and indices outside
    // 0 to NumeroAjustes - 1; list entry 0 is record 1.
    if (!vista.Inicializado || indice < 0 || indice >= vista.NumeroAjustes) return;
    vista.Inicializado = false;
    MuestraOtroRegistro(vista, indice + 1, cargar);
    vista.Inicializado = true;
}

void DeshaceCambios(VistaAjustes& vista, const CargaRegistro& cargar) {
    // cargar reads the current record of gRS again, so the screen returns to what the table holds.
    cargar();
    vista.btn_SaveChanges = false;
    vista.btn_UndoChanges = false;
}

void TrasGuardar(VistaAjustes& vista, const std::string& campoLista) {
    vista.btn_SaveChanges = false;
    vista.btn_UndoChanges = false;
    if (!campoLista.empty()) {
        // Cleared first because LlenaListaAjustes appends; it also puts gRS back on
        // gRegistroActual after walking the table.
        vista.cmb_ListaNombreAjustes.clear();
        vista.NumeroAjustes = LlenaListaAjustes(vista, campoLista, gRegistroActual);
    }
    // The saved notice is shown last; MarcaCambios hides it on the next edit.
    vista.pnl_Aviso = true;
}

bool PreguntaGuardar(const VistaAjustes& vista, const std::function<bool()>& guardar) {
    // HayCambios is the save button's visibility, so nothing is asked when no edit was marked.
    if (!vista.HayCambios()) return true;
    const ui::Answer respuesta = ui::message(gDiccionario.Texto(kTextoGuardarCambios), ui::Buttons::YesNoCancel,
                                             ui::Icon::Question, gDiccionario.Texto(kTextoTitulo));
    if (respuesta == ui::Answer::Cancel) return false;
    if (respuesta == ui::Answer::Yes) return guardar();
    // No falls through here: the edits are dropped and the caller goes on.
    return true;
}

void CierraTablaAjustes() {
    CierraTablas();
    MuestraPortada();
}

void CargaNombresSenyales(const std::string& tablaEstados) {
    {
        // The inner scope releases the model database before the timer lists, which CargaLista
        // reads through gBD, are loaded.
        auto modelo = db::Database::open(common::modelDatabasePath());
        auto rs = modelo->openRecordset(tablaEstados, db::RecordsetType::Dynaset);
        const bool hayLigado = rs->hasField("Ligado");
        // gEstados entry 0 is an empty state, so states are indexed from 1, matching the index
        // NombreMascara computes.
        gEstados.assign(1, EstadoSenyal{});
        for (; !rs->eof(); rs->moveNext()) {
            EstadoSenyal estado;
            estado.Entrada = rs->field("Entrada").toText();
            if (hayLigado) {
                const db::Value ligado = rs->field("Ligado");
                if (!ligado.isNull() && ligado.toInt() != -1) estado.Ligado = static_cast<int>(ligado.toInt());
            }
            gEstados.push_back(estado);
        }
    }
    const std::pair<const char*, std::vector<std::string>*> listas[] = {
        {"TiempoAperturaCierre CTRL", &gNombresAperturaCierre},
        {"TiempoPrevio CTRL", &gNombresTiempoPrevio},
        {"TiempoEntradas CTRL", &gNombresTiempoEntradas},
    };
    // A timer list whose group the model lacks is left as it was, not cleared.
    for (const auto& [tabla, lista] : listas)
        if (ExisteGrupo(tabla)) CargaLista(tabla, *lista);
}

void BorraNombresSenyales() {
    // Two empty names, so that index 1 is still in range and reads empty.
    for (std::vector<std::string>* lista : {&gNombresAperturaCierre, &gNombresTiempoPrevio, &gNombresTiempoEntradas})
        lista->assign(2, "");
}

std::string NombreMascara(int grupo, int k) {
    // States are numbered from 1 in groups of 16: box k of group g is state g*16 + k + 1, so box 3
    // of group 2 is state 36. The product is computed in long long so a large group cannot
    // overflow int.
    const long long s = static_cast<long long>(grupo) * 16 + k + 1;
    if (s < 1 || s >= static_cast<long long>(gEstados.size())) return "";
    const EstadoSenyal& estado = gEstados[static_cast<std::size_t>(s)];
    const long long L = estado.Ligado;
    std::string ligado;
    // The range of Ligado chooses the list: 1 to 99 open/close timers, 100 to 999 previous timers
    // minus 100, 1000 to 9999 input timers minus 1000; 1005 takes entry 5 of
    // gNombresTiempoEntradas. Any other value, 0 included, adds no name.
    if (L > 0 && L < 100)
        ligado = Entrada(gNombresAperturaCierre, L);
    else if (L >= 100 && L <= 999)
        ligado = Entrada(gNombresTiempoPrevio, L - 100);
    else if (L >= 1000 && L <= 9999)
        ligado = Entrada(gNombresTiempoEntradas, L - 1000);
    return estado.Entrada + ligado;
}

int NumeroGruposSenyales(const std::string& tabla, bool grupos) {
    auto modelo = db::Database::open(common::modelDatabasePath());
    if (!modelo->hasTable(tabla)) throw FalloTablaAjustes(gDiccionario.Texto(kTextoFaltaTabla, tabla));
    // This table is read from the model database, not the working copy, and is only counted, so a
    // Snapshot is opened.
    auto rs = modelo->openRecordset(tabla, db::RecordsetType::Snapshot);
    int n = 0;
    for (; !rs->eof(); rs->moveNext()) ++n;
    // Without grupos the result is one more than the records: 5 records give 6.
    if (!grupos) return n + 1;
    if (n == 0) throw FalloTablaAjustes(gDiccionario.Texto(kTextoTablaVacia, tabla));
    // Every signal on a tab: a last group of fewer than sixteen gets one too.
    return (n + 15) / 16;
}

std::int16_t NumeroEntradasControl() {
    return NumeroEntidadesGrupo("Entradas CTRL");
}
