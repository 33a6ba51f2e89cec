// The function marker (kind 20): a circle with an inner text and a label.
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

// This dictionary text is shown when the click leaves no room for the circle and its label.
constexpr int16_t kTextoMarcadorSinEspacio = 3574;
// The label is cut to 4 cells and the inner text to 2.
constexpr std::size_t kLargoRotuloFuncion = 4;
constexpr std::size_t kLargoInteriorFuncion = 2;

// The circle needs the column after it, where its label starts.
constexpr int kUltimaColumnaFuncion = kColumnas - 5;

// Marks the circle's 3x4 block at (x, y) and draws the kind's glyphs, skipping kSinGlifo cells.
// Then it writes the inner text at (x+1, y+1) and the label on row x+2 from column y+4. Each piece
// is tested against the page's edge, because a stored row may lie near it.
void DibujaFuncion(Pantallas& p, int16_t id, int x, int y, const std::string& interior, const std::string& rotulo) {
    p.PonActual(x, y);
    Ocupa(p, id, 3, 4);
    // The circle's glyphs from the kinds table; the two inner cells hold the inner text.
    const TipoObjeto& t = *Tipo(20);
    for (int i = 0; i < t.alto; ++i)
        for (int j = 0; j < t.ancho; ++j) {
            // Glyphs are stored row by row. For example, with ancho 4, row 1 column 2 reads index
            // 6.
            const int16_t glifo = t.glifos[static_cast<std::size_t>(i * t.ancho + j)];
            if (x + i < kFilas && y + j < kColumnas && glifo != kSinGlifo) {
                p.PonActual(x + i, y + j);
                p.PonGlifo(glifo);
            }
        }
    if (x + 1 < kFilas && y + 1 < kColumnas) {
        p.PonActual(x + 1, y + 1);
        Escribe(p, Recorta(interior, kLargoInteriorFuncion));
    }
    // The label's cells are marked apart from the circle, so their width follows the label's
    // length.
    if (x + 2 < kFilas && y + 4 < kColumnas) {
        p.PonActual(x + 2, y + 4);
        Ocupa(p, id, 1, Largo(rotulo));
        Escribe(p, rotulo);
    }
}

}  // namespace

bool OperaFuncion(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op) {
    const TipoObjeto& t = *Tipo(tipo);
    Pantallas& p = editor.pantallas();
    switch (op) {
    case kOperacionNuevo: {
        const Posicion clic = p.Actual();
        // The circle starts one row above the click, so a click on row 0 leaves no room for it.
        if (clic.fila == 0) return false;
        if (clic.columna > kUltimaColumnaFuncion) {
            ui::current().setPointer(ui::Pointer::Default);
            ui::message(gDiccionario.Texto(kTextoMarcadorSinEspacio), ui::Buttons::Ok, ui::Icon::Information,
                        gDiccionario.Texto(kTextoTitulo));
            return false;
        }
        // The space tests move the current cell, so each exit puts it back on the click.
        const auto vuelve = [&] { p.PonActual(clic.fila, clic.columna); };
        p.PonActual(clic.fila - 1, clic.columna);
        if (!p.HayEspacioEnPantalla(0, 0, 3, 4)) {
            vuelve();
            return false;
        }
        std::string rotulo, interior;
        // The first text is the label and the second the inner text.
        const bool aceptado = IntroduceTexto(kTextoMarcadorFuncion, rotulo, interior);
        vuelve();
        if (!aceptado) return false;
        rotulo = Recorta(rotulo, kLargoRotuloFuncion);
        interior = Recorta(interior, kLargoInteriorFuncion);
        p.PonActual(clic.fila + 1, clic.columna);
        // The label row is the circle's bottom row. The width runs from the circle's column
        // through the label. For example, label "AB" needs 2+4 = 6 cells.
        const bool cabe = p.HayEspacioEnPantalla(0, 0, 1, Largo(rotulo) + 4);
        vuelve();
        if (!cabe) return false;
        const auto x = static_cast<int16_t>(clic.fila - 1);
        const auto y = static_cast<int16_t>(clic.columna);
        const auto pagina = static_cast<int16_t>(p.PaginaActual());
        // The image holds apa, the presence flag, the inner text padded to 2, the label padded to
        // 5, the position and the page, each in hexadecimal.
        const std::string imagen = Hex2(t.apa, "apa") + Hex2(kObjetoPresente, "cpu") +
                                   TextoHex(interior, kLargoInteriorFuncion) + TextoHex(rotulo, 5) + Hex2(x, "x") +
                                   Hex2(y, "y") + Hex2(pagina, "pag");
        RegistroGrafico r = RegistroBase(id, tipo, t.apa, x, y, pagina);
        r.txtb0 = interior;
        r.txtb1 = rotulo;
        r.Codificacion = imagen;
        GuardaObjetoImagen(*gRS, 0, r);
        DibujaFuncion(p, id, x, y, interior, rotulo);
        vuelve();
        return true;
    }
    case kOperacionDibujar: {
        const RegistroGrafico r = Registro();
        p.PaginaActual(r.pag);
        DibujaFuncion(p, id, r.x, r.y, r.txtb0, r.txtb1);
        return false;
    }
    // A function marker has no parameters to change after placing, so modification is refused.
    // Deletion removes the row gRS stands on.
    case kOperacionModificar: Rehusa(editor, tipo); return false;
    case kOperacionBorrar: gRS->deleteRecord(); return true;
    default: return false;
    }
}

// posible is false for a stored row beyond what placing allows. Examples are a column past
// kUltimaColumnaFuncion or a label longer than 4 cells.
HuellaObjeto HuellaFuncion(const RegistroGrafico& r, const std::vector<FilaGrafico>&) {
    HuellaObjeto h;
    h.bloques.push_back({r.x, r.y, 3, 4});
    const int n = Largo(r.txtb1);
    if (n > 0) h.bloques.push_back({r.x + 2, r.y + 4, 1, n});
    h.posible = r.y <= kUltimaColumnaFuncion && n <= static_cast<int>(kLargoRotuloFuncion) &&
                Largo(r.txtb0) <= static_cast<int>(kLargoInteriorFuncion);
    return h;
}

}  // namespace objetos
