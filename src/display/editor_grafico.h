// The display editor com_Grafico without its widgets: loading the model's
// lists and the stored objects, the cell map, and what a click, a double
// click and the Delete key do to the objects, through one dispatch to the
// object kinds (FuncionOpera). While the editor is open the shared recordset
// gRS stands on "Grafico COMU" of the working copy; the table is the only
// store, the cell map is rebuilt from it at every load.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/mapa_pantallas.h"
#include "display/registro_grafico.h"
#include "display/tipos_objeto.h"

// The manoeuvre of a manoeuvre object comes from PMan (true) or from the
// configurable orders (false); set before every modification.
extern bool gManiobraPMan;

// Loads everything the object kinds and their dialogs choose from: the relay
// display language, the palette, the states and events, measures, counters,
// fixed objects, switchgear items, orders and manoeuvres, the terminals.
// Each loader reports its own failure; the rest still run.
bool CargaDatosObjeto(const std::string& fichero);
// The model's fixed display objects; the list always ends with its end entry.
bool CargaObjetosFijos();
// Index of the first fixed object with this code, or -1.
std::int16_t EsObjetoFijo(std::int16_t codigo);

// Most rows "Grafico COMU" may hold.
constexpr long long kMaximoObjetos = 64;

class EditorGrafico;

// The cells a stored row covers on its page (one or two blocks, the first
// one holding the row's anchor) and whether its parameters are ones the
// editor could have written. A row whose blocks run off the page or whose
// parameters are impossible is still drawn as far as it goes, and named.
struct HuellaObjeto {
    struct Bloque {
        int fila = 0, columna = 0, alto = 0, ancho = 0;
    };
    std::vector<Bloque> bloques;
    bool posible = true;
    // A fixed block of glyphs is drawn whole or not at all: a row whose
    // block runs off the page is left out.
    bool entera = false;
};

// The procedures of a family of kinds that lives in a layer above the
// editor (the display objects install theirs at start-up).
struct ProcedimientosFamilia {
    // Operation op of kind tipo for object id; true when the table changed.
    bool (*opera)(EditorGrafico& editor, std::int16_t id, std::int16_t tipo, std::int16_t op) = nullptr;
    // The cells of a stored row of the family, worked out from the rows of
    // its display alone (`filas`, which hold a manoeuvre's text row too):
    // the send asks with no table open, for a file that may not be the one
    // the editor holds.
    HuellaObjeto (*huella)(const RegistroGrafico& registro, const std::vector<FilaGrafico>& filas) = nullptr;
};
// Installs a family's procedures; empty procedures uninstall them, and the
// family's kinds then refuse to be placed or modified. While any family is
// installed the send refuses the rows the editor leaves undrawn under
// another object, on the display's reserved cells or with another's
// Identificador (link/fila_grafico.h).
void InstalaFamiliaObjeto(FamiliaTipo familia, ProcedimientosFamilia procedimientos);

// What the editor's load does with a stored row.
enum class DestinoFila {
    Dibujada,
    ConSuManiobra,  // a manoeuvre's text row: drawn with its manoeuvre
    Danada,         // damaged (link/fila_grafico.h): marked
    Fuera,          // its anchor, or its fixed block, lies off the pages: left out
    Repetida,       // its Identificador is an earlier row's: marked
    Ocupada,        // its cells lie (partly) under another object: marked
    Reservada,      // its cells lie (partly) on cells the display keeps for itself: marked
};
struct DestinoFilaGrafico {
    DestinoFila destino = DestinoFila::Dibujada;
    // Its cells; a damaged row's as far as its kind and place can be read.
    HuellaObjeto huella;
    // Drawn, but partly off the page or with parameters the editor could not
    // have written: drawn as far as it goes, and named.
    bool imposible = false;
};
// The one decision on which rows the editor draws, taken row by row in
// stored order on a map that starts as `mapa` (the reserved cells of a
// fresh display): every drawn row takes its cells. The editor's load and
// the send both take it, so a row the editor does not draw is not sent.
std::vector<DestinoFilaGrafico> DestinoFilasGrafico(const std::vector<FilaGrafico>& filas,
                                                    Pantallas mapa = Pantallas{});
// The text row of the manoeuvre with this Identificador among the display's
// rows: the first sound free-text row with it, wherever it is stored.
const RegistroGrafico* TextoManiobra(const std::vector<FilaGrafico>& filas, std::int16_t id);

class EditorGrafico {
public:
    // The load: status texts and progress, the lists, the table, the pages
    // with their reserved cells, every stored object drawn, page 1 shown.
    // False (after a message) when the working copy cannot be opened.
    bool Carga();
    // Closes the table and the working database.
    void Descarga();

    Pantallas& pantallas() { return pantallas_; }
    const Pantallas& pantallas() const { return pantallas_; }

    // A mouse press on the current cell of the current page, with the
    // palette's pressed kind (-1: none pressed).
    void PulsaCelda(int tipoPaleta);
    // A double click on the current cell.
    void DobleClickCelda();
    // A key on the grid: Delete (46) deletes the object under the current cell.
    void TeclaCelda(int codigoTecla);
    // Deletes the object and empties its cells on the current page.
    void BorraObjeto(std::int16_t id);

    // Runs operation op of kind tipo for object id; the configuration is
    // marked as changed when the kind changed the table.
    bool FuncionOpera(std::int16_t id, std::int16_t tipo, std::int16_t op);
    // Whether a new object of the kind still fits in the table's 64 rows
    // (a manoeuvre takes two); otherwise text 780 is shown.
    bool PermitidoObjetoNuevo(std::int16_t tipo);
    // The lowest identifier from 1 that no cell and no stored row holds.
    std::int16_t NuevoIdentificador() const;
    // Draws every stored row. A row left undrawn keeps every free cell it
    // covers taken by a mark "!" that Delete removes and a double click
    // explains: a damaged row (link/fila_grafico.h; with no cell of its own
    // free, its mark takes the first free cell of the display), one that
    // repeats an identifier, one whose cells another object holds. Rows off
    // the pages are left out. With avisaOmitidas, one message names them all.
    // The table is not changed.
    bool CargaObjetosEnPantalla(bool avisaOmitidas = true);

    // The refusal of a kind that cannot be modified, with its name.
    void RehusaModificacion(std::int16_t tipo);
    // The display's file name as the editor's box shows it.
    const std::string& TextoFichero() const { return textoFichero_; }
    void TextoFichero(const std::string& texto) { textoFichero_ = texto; }

private:
    // Opens the working copy and "Grafico COMU" on it as gBD and gRS.
    static void AbreTabla();
    // True when gRS stands on the table, opened again if it was closed;
    // false after the procedure's failure message.
    bool TablaAbierta(const char* procedimiento);
    bool ObjetoPendiente(std::int16_t id, std::int16_t tipo, std::int16_t op);
    bool BuscaRegistro(std::int16_t id);

    // An undrawn row the load marked: its mark in the cell map (-2 down), the
    // row as stored, to find it again, and what is wrong with it.
    struct FilaMarcada {
        std::int16_t marca;
        std::string firma;
        std::string nombre;
    };
    // Marks the free cells of an undrawn row and returns the line that names
    // it (`nombre`) and its mark.
    std::string MarcaFila(const FilaGrafico& fila, const std::string& firma, const HuellaObjeto& huella,
                          const std::string& nombre);
    const FilaMarcada* Marcada(std::int16_t marca) const;
    void BorraFilaDanada(std::int16_t marca);

    Pantallas pantallas_;
    std::string textoFichero_;
    std::vector<FilaMarcada> danadas_;
};

// The display send button: the display group alone to the connected relay,
// between the CPU mode words 0 and 1. titulo is the editor's caption.
void EnviaPantallaGrafico(const std::string& titulo);
