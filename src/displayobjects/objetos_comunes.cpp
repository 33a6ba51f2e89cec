#include "displayobjects/objetos_comunes.h"

#include <algorithm>
#include <cctype>

#include "common/definiciones.h"
#include "common/pagina_437.h"
#include "display/registro_grafico.h"

namespace objetos {

// ---- Text as the display holds it -------------------------------------------

// The number of display cells a text takes.
int Largo(const std::string& texto) {
    return static_cast<int>(TextoAPagina437(texto).size());
}

// The text as the relay will get it: display characters only, cut to n.
std::string Recorta(const std::string& texto, std::size_t n) {
    std::string bytes = TextoAPagina437(texto);
    if (bytes.size() > n) bytes.resize(n);
    return TextoDesdePagina437(bytes);
}

bool EsHexadecimal(const std::string& texto, std::size_t digitos) {
    return texto.size() == digitos &&
           std::all_of(texto.begin(), texto.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// ---- Drawing that never leaves the page -------------------------------------

// Marks a block from the current cell, cut at the page's edges.
void Ocupa(Pantallas& p, int16_t id, int alto, int ancho) {
    const Posicion a = p.Actual();
    p.OcupaEspacioEnPantalla(id, std::max(0, std::min(alto, kFilas - a.fila)),
                             std::max(0, std::min(ancho, kColumnas - a.columna)));
}

// Writes as much of the text as the row holds from the current cell.
void Escribe(Pantallas& p, const std::string& texto) {
    const int cabe = kColumnas - p.Actual().columna;
    if (cabe <= 0 || texto.empty()) return;
    p.EscribeTextoEnPantalla(Recorta(texto, static_cast<std::size_t>(cabe)));
}

void VeA(Pantallas& p, const RegistroGrafico& r, int columna) {
    p.PaginaActual(r.pag);
    p.PonActual(r.x, columna);
}

// A one-row object whose width follows its parameters, drawn again after a
// modification: its old cells are emptied, the new block marked and drawn.
// The caller has tested the new block with CabeAncho.
void RedibujaFila(Pantallas& p, int16_t id, int fila, int columna, int ancho, const std::string& texto) {
    p.LiberaObjeto(id);
    p.PonActual(fila, columna);
    Ocupa(p, id, 1, ancho);
    Escribe(p, texto);
}

// Whether the row's block of the new width lies on the page and holds only
// the object's own cells or free ones; no cell beyond the last column is read.
bool CabeAncho(const Pantallas& p, int16_t id, int fila, int columna, int ancho) {
    if (columna + ancho > kColumnas) return false;
    for (int c = columna; c < columna + ancho; ++c) {
        const int16_t v = p.Mapa(p.PaginaActual(), fila, c);
        if (v != id && v != kCeldaLibre) return false;
    }
    return true;
}

HuellaObjeto Fila(const RegistroGrafico& r, int columna, int ancho, bool posible) {
    HuellaObjeto h;
    h.bloques.push_back({r.x, columna, 1, ancho});
    h.posible = posible;
    return h;
}

// ---- The recordset ----------------------------------------------------------

RegistroGrafico Registro() {
    return LeeRegistroGrafico(*gRS);
}

// After a change made in one transaction the recordset reads the table again,
// so it never holds a row the table lost or misses one it gained.
void ReabreTabla() {
    gRS = gBD->openRecordset(kTablaGrafico, db::RecordsetType::Dynaset);
}

// Moves gRS to the first row with the identifier and kind.
bool BuscaFila(int16_t id, int16_t tipo) {
    try {
        gRS->moveFirst();
    } catch (const db::Error&) {
        return false;
    }
    for (; !gRS->eof(); gRS->moveNext())
        if (gRS->field("Identificador").toInt() == id && gRS->field("apaN2").toInt() == tipo) return true;
    return false;
}

// The text row of a manoeuvre: the free-text row with its identifier.
bool LeeTextoManiobra(int16_t id, RegistroGrafico& texto) {
    auto rs = gBD->openRecordset("SELECT * FROM [Grafico COMU] WHERE Identificador = ? AND apaN2 = ? AND apa = ?",
                                 db::RecordsetType::Snapshot, {db::Value(id), db::Value(kTipoTexto),
                                                               db::Value(kCodigoTexto)});
    if (rs->eof()) return false;
    // A damaged text row is the editor's mark of its own, not the label.
    const FilaGrafico fila = LeeFilaGrafico(*rs);
    if (fila.danada()) return false;
    texto = fila.registro;
    return true;
}

bool HayManiobra(int16_t id) {
    auto rs = gBD->openRecordset("SELECT Identificador FROM [Grafico COMU] WHERE Identificador = ? AND apaN2 = ?",
                                 db::RecordsetType::Snapshot, {db::Value(id), db::Value(kTipoManiobra)});
    return !rs->eof();
}

void Rehusa(EditorGrafico& editor, int16_t tipo) {
    editor.RehusaModificacion(tipo);
}

}  // namespace objetos
