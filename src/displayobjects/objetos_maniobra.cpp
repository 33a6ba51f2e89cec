// The manoeuvre (kind 47): a switchgear row and a free-text row.
#include "displayobjects/objetos_comunes.h"

#include <algorithm>
#include <cctype>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/listas_grafico.h"
#include "common/pagina_437.h"
#include "common/rutinas_ficheros.h"
#include "display/editor_grafico.h"
#include "display/impresion_grafico.h"
#include "display/parametros_objeto.h"
#include "display/registro_grafico.h"
#include "display/rutinas_configuracion_grafica.h"
#include "display/tipos_objeto.h"
#include "platform/ui.h"

namespace objetos {

namespace {

// A manoeuvre always covers 6 cells, and its text is cut to 6.
constexpr std::size_t kLargoManiobra = 6;

// The manoeuvre row and its text row are written together or not at all.
void GuardaManiobra(int16_t modo, int16_t id, int16_t cpu, int16_t numero, const std::string& texto, int16_t x,
                    int16_t y, int16_t pag) {
    // Mode 0 writes new rows. Any other mode first moves gRS to the existing manoeuvre row, and
    // throws if there is none, so nothing is written.
    try {
        db::Database::Transaction cambios(*gBD);
        if (modo != 0 && !BuscaFila(id, kTipoManiobra)) throw db::Error(db::ErrorKind::NoCurrentRecord, "");
        GuardaObjetoAparamenta(*gRS, modo, id, kTipoManiobra, 56, cpu, 0, 0, numero, 0, x, y, pag,
                               kManiobrasPermitidas);
        // A manoeuvre that lost its text row gets one again.
        const bool nuevoTexto = modo == 0 || !BuscaFila(id, kTipoTexto);
        GuardaObjetoTexto(*gRS, nuevoTexto ? 0 : 2, id, kTipoTexto, kCodigoTexto, 0, texto, x, y, pag);
        cambios.commit();
    } catch (...) {
        // On failure the recordset is reread so it matches the table, and the error goes on to
        // ConInforme.
        ReabreTabla();
        throw;
    }
}

// Always marks 6 cells whatever the text's length, which matches the block HuellaManiobra reports.
void DibujaManiobra(Pantallas& p, int16_t id, const std::string& texto) {
    Ocupa(p, id, 1, static_cast<int>(kLargoManiobra));
    Escribe(p, Recorta(texto, kLargoManiobra));
}

}  // namespace

bool OperaManiobra(EditorGrafico& editor, int16_t id, int16_t, int16_t op) {
    Pantallas& p = editor.pantallas();
    const auto pagina = static_cast<int16_t>(p.PaginaActual());
    switch (op) {
    case kOperacionNuevo: {
        const Posicion clic = p.Actual();
        std::string texto;
        int16_t numero = 0;
        if (!MeteManiobraParametros(0, texto, numero)) return false;
        texto = Recorta(texto, kLargoManiobra);
        if (!p.HayEspacioEnPantalla(0, 0, 1, static_cast<int>(kLargoManiobra))) return false;
        // cpu is 0 when gManiobraPMan is set, else 1.
        const int16_t cpu = gManiobraPMan ? 0 : 1;
        // The rows are saved and the text drawn from the clicked cell.
        p.PonActual(clic.fila, clic.columna);
        GuardaManiobra(0, id, cpu, numero, texto, static_cast<int16_t>(clic.fila),
                       static_cast<int16_t>(clic.columna), pagina);
        DibujaManiobra(p, id, texto);
        p.PonActual(clic.fila, clic.columna);
        return true;
    }
    case kOperacionDibujar: {
        const RegistroGrafico r = Registro();
        RegistroGrafico texto;
        // A missing text row still draws and marks the 6 cells, with empty text.
        if (!LeeTextoManiobra(id, texto)) texto.txt.clear();
        VeA(p, r, r.y);
        DibujaManiobra(p, id, texto.txt);
        return false;
    }
    case kOperacionModificar: {
        const Posicion antes = p.Actual();
        // This moves gRS to the manoeuvre row, whichever of the two rows was picked, so Registro
        // reads the switchgear data.
        if (!BuscaFila(id, kTipoManiobra)) return false;
        const RegistroGrafico r = Registro();
        RegistroGrafico filaTexto;
        // The result is ignored: a missing text row leaves the text empty, and GuardaManiobra
        // writes a new text row.
        LeeTextoManiobra(id, filaTexto);
        std::string texto = filaTexto.txt;
        int16_t numero = r.oper_d;
        if (!MeteManiobraParametros(2, texto, numero)) return false;
        texto = Recorta(texto, kLargoManiobra);
        const int16_t cpu = gManiobraPMan ? 0 : 1;
        GuardaManiobra(2, id, cpu, numero, texto, r.x, r.y, pagina);
        p.PonActual(r.x, r.y);
        // The 6 cells are blanked first, so a shorter new text leaves none of the old characters.
        // The cells stay marked.
        Escribe(p, std::string(kLargoManiobra, ' '));
        p.PonActual(r.x, r.y);
        Escribe(p, texto);
        p.PonActual(antes.fila, antes.columna);
        return true;
    }
    case kOperacionBorrar: {
        // Both rows go, found by the identifier; no other row is touched.
        try {
            db::Database::Transaction cambios(*gBD);
            // The delete matches the manoeuvre row by kind, and the text row by both the free-text
            // kind and its code, under this identifier.
            gBD->execute("DELETE FROM [Grafico COMU] WHERE Identificador = ? AND (apaN2 = ? OR (apaN2 = ? AND apa = ?))",
                         {db::Value(id), db::Value(kTipoManiobra), db::Value(kTipoTexto), db::Value(kCodigoTexto)});
            cambios.commit();
        } catch (...) {
            ReabreTabla();
            throw;
        }
        // Rows were removed, so the recordset is reread even on success.
        ReabreTabla();
        return true;
    }
    default: return false;
    }
}

// posible is false when no text row is among filas, or when its text is longer than 6 cells.
HuellaObjeto HuellaManiobra(const RegistroGrafico& r, const std::vector<FilaGrafico>& filas) {
    // Its text row is one of the rows asked about, never read from a table:
    // the send asks while the editor's table is closed, or for another file.
    const RegistroGrafico* texto = TextoManiobra(filas, r.Identificador);
    return Fila(r, r.y, static_cast<int>(kLargoManiobra),
                texto && Largo(texto->txt) <= static_cast<int>(kLargoManiobra));
}

}  // namespace objetos
