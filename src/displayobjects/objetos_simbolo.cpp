// The static symbols (kinds 11-19) and the display characters (kinds 26-41,
// 48, 49) differ only in their record: both draw a fixed block of glyphs
// and take no parameters.
#include "displayobjects/objetos_comunes.h"

#include "common/definiciones.h"
#include "common/pagina_437.h"
#include "display/registro_grafico.h"
#include "display/tipos_objeto.h"

namespace objetos {

namespace {

// The kind's glyphs from the current cell, row by row.
void DibujaGlifos(Pantallas& p, const TipoObjeto& t) {
    const Posicion inicio = p.Actual();
    for (int i = 0; i < t.alto; ++i)
        for (int j = 0; j < t.ancho; ++j) {
            p.PonActual(inicio.fila + i, inicio.columna + j);
            p.PonGlifo(t.glifos[static_cast<std::size_t>(i * t.ancho + j)]);
        }
}

}  // namespace

// The record is stored first and the cells marked after it, so a failed
// store marks nothing.
bool OperaSimbolo(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op) {
    const TipoObjeto& t = *Tipo(tipo);
    Pantallas& p = editor.pantallas();
    switch (op) {
    case kOperacionNuevo: {
        const Posicion clic = p.Actual();
        if (!p.HayEspacioEnPantalla(t.dFila, t.dColumna, t.alto, t.ancho)) return false;
        const Posicion bloque = p.Actual();
        try {
            const auto pagina = static_cast<int16_t>(p.PaginaActual());
            if (t.familia == FamiliaTipo::Caracter)
                GuardaObjetoTexto(*gRS, 0, id, tipo, t.apa, 0, CaracterPagina437(static_cast<std::uint8_t>(t.caracter)),
                                  static_cast<int16_t>(bloque.fila), static_cast<int16_t>(bloque.columna), pagina);
            else
                GuardaObjetoSimbolo(*gRS, id, tipo, t.apa, 0, "", 0, static_cast<int16_t>(bloque.fila),
                                    static_cast<int16_t>(bloque.columna), pagina);
        } catch (...) {
            p.PonActual(clic.fila, clic.columna);
            throw;
        }
        p.OcupaEspacioEnPantalla(id, t.alto, t.ancho);
        DibujaGlifos(p, t);
        p.PonActual(clic.fila, clic.columna);
        return true;
    }
    case kOperacionDibujar: {
        const RegistroGrafico r = Registro();
        VeA(p, r, r.y);
        p.OcupaEspacioEnPantalla(id, t.alto, t.ancho);
        DibujaGlifos(p, t);
        return false;
    }
    case kOperacionModificar: Rehusa(editor, tipo); return false;
    case kOperacionBorrar: gRS->deleteRecord(); return true;
    default: return false;
    }
}

HuellaObjeto HuellaSimbolo(const RegistroGrafico& r, const std::vector<FilaGrafico>&) {
    const TipoObjeto& t = *Tipo(r.apaN2);
    HuellaObjeto h;
    h.bloques.push_back({r.x, r.y, t.alto, t.ancho});
    h.entera = true;
    return h;
}

}  // namespace objetos
