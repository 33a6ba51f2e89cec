// The switchgear symbols (kinds 0-2) and markers (kinds 3-10): their
// parameters come from the model's fixed object or the switchgear dialog.
#include "displayobjects/objetos_comunes.h"
#include "displayobjects/objetos_grafico.h"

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

// ---- Switchgear parameters --------------------------------------------------

struct Aparato {
    // `permiso` carries the cpu bit kManiobrasPermitidas apart from `cpu`; GuardaObjetoAparamenta
    // receives the two as separate arguments.
    int16_t apa = 0, cpu = 0, operB = 0, operC = 0, operD = 0, donde = 0, permiso = 0;
};

// Index in ObjetosFijos of the kind's fixed object, -1 when the model has none.
int IndiceFijo(const TipoObjeto& t) {
    // The first non-negative code that EsObjetoFijo maps to an index wins; negative codes are
    // skipped and later codes are not examined.
    for (int16_t codigo : t.fijos)
        if (codigo >= 0)
            if (const int16_t i = EsObjetoFijo(codigo); i >= 0) return i;
    return -1;
}

// The fields the kind does not keep are stored as 0.
void GuardaCampos(const TipoObjeto& t, Aparato& a) {
    if (!(t.campos & kCampoOperB)) a.operB = 0;
    if (!(t.campos & kCampoOperC)) a.operC = 0;
    if (!(t.campos & kCampoOperD)) a.operD = 0;
    if (!(t.campos & kCampoDonde)) a.donde = 0;
}

// A new switchgear object's parameters: from the model's fixed object (the
// user only chooses the permission) or from the switchgear dialog.
bool PideAparato(const TipoObjeto& t, int16_t tipo, int fijo, Aparato& a) {
    if (fijo >= 0) {
        const ObjetoFijo& o = ObjetosFijos[static_cast<std::size_t>(fijo)];
        // Only the permission is asked here; a cancel returns false before any field of `a` is
        // taken from the fixed object.
        if (!MetePermisoParametros(0, gDiccionario.Texto(t.textoPermiso), a.permiso)) return false;
        a.apa = o.apa;
        // The permission the user chose decides bit 3, whatever the model's entry holds.
        a.cpu = static_cast<int16_t>(o.cpu & ~kManiobrasPermitidas);
        a.operB = o.oper_b;
        a.operC = o.oper_c;
        a.operD = o.oper_d;
        a.donde = o.donde;
    } else if (!MeteAparamentaParametros(0, tipo, a.apa, a.cpu, a.operB, a.operC, a.operD, a.donde, a.permiso)) {
        return false;
    }
    GuardaCampos(t, a);
    return true;
}

void GuardaAparato(int16_t modo, int16_t id, int16_t tipo, const Aparato& a, int16_t x, int16_t y, int16_t pag) {
    GuardaObjetoAparamenta(*gRS, modo, id, tipo, a.apa, a.cpu, a.operB, a.operC, a.operD, a.donde, x, y, pag,
                           a.permiso);
}

// Modification of a switchgear symbol or marker: refused when the model has a
// fixed object of the kind, else through the switchgear dialog.
bool ModificaAparato(EditorGrafico& editor, int16_t id, int16_t tipo) {
    const TipoObjeto& t = *Tipo(tipo);
    // Fixed markers and kinds the model fixes cannot be changed here; Rehusa passes the refusal to
    // the editor.
    if (t.familia == FamiliaTipo::MarcadorFijo || IndiceFijo(t) >= 0) {
        Rehusa(editor, tipo);
        return false;
    }
    const RegistroGrafico r = Registro();
    // The record's cpu is split: its two lowest bits go to cpu and its kManiobrasPermitidas bit to
    // permiso.
    Aparato a{r.apa,   static_cast<int16_t>(r.cpu & 3), r.oper_b, r.oper_c, r.oper_d, r.donde,
              static_cast<int16_t>(r.cpu & kManiobrasPermitidas)};
    GuardaCampos(t, a);
    if (!MeteAparamentaParametros(2, tipo, a.apa, a.cpu, a.operB, a.operC, a.operD, a.donde, a.permiso))
        return false;
    GuardaCampos(t, a);
    // Mode 2 writes over record `id` at its stored x and y, on the page now shown.
    GuardaAparato(2, id, tipo, a, r.x, r.y, static_cast<int16_t>(editor.pantallas().PaginaActual()));
    return true;
}

// ---- Kinds 0-2: switchgear symbols ------------------------------------------

void DibujaAparamenta(Pantallas& p, const TipoObjeto& t) {
    const Posicion o = p.Actual();
    // Each repetition is a 3-by-2 glyph block, placed 4 columns after the previous one. Example: 2
    // repetitions from column 10 fill columns 10-12 and 14-16. Glyphs are taken row by row, index
    // i*3+j, and cells past the page edge are skipped.
    for (int k = 0; k < t.repeticiones; ++k)
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 3; ++j) {
                const int fila = o.fila + i, columna = o.columna + 4 * k + j;
                if (fila >= kFilas || columna >= kColumnas) continue;
                p.PonActual(fila, columna);
                p.PonGlifo(t.glifos[static_cast<std::size_t>(i * 3 + j)]);
            }
}

// ---- Kinds 3-10: switchgear markers -----------------------------------------

// Markers store their anchor column plus 4.
constexpr int kDesplazamientoMarcador = 4;

void DibujaMarcador(Pantallas& p, int16_t id, int ancho, const std::string& rotulo) {
    Ocupa(p, id, 1, ancho);
    // The anchor cell gets glyph 18 and the label starts one column right, cut at the row's end by
    // Escribe; with the anchor in the last column no label is written.
    p.PonGlifo(18);
    const Posicion a = p.Actual();
    if (a.columna + 1 >= kColumnas) return;
    p.PonActual(a.fila, a.columna + 1);
    Escribe(p, rotulo);
}

}  // namespace

bool OperaAparamenta(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op) {
    const TipoObjeto& t = *Tipo(tipo);
    Pantallas& p = editor.pantallas();
    switch (op) {
    case kOperacionNuevo: {
        // The current cell is read before and after the space test: the block is stored and drawn
        // at the second, and the click cell is put back on every way out.
        const Posicion clic = p.Actual();
        if (!p.HayEspacioEnPantalla(t.dFila, t.dColumna, t.alto, t.ancho)) return false;
        const Posicion bloque = p.Actual();
        Aparato a;
        a.permiso = kManiobrasPermitidas;
        const bool aceptado = PideAparato(t, tipo, IndiceFijo(t), a);
        // Restored before the result is checked, so a cancelled dialog also leaves the cursor on
        // the click cell.
        p.PonActual(clic.fila, clic.columna);
        if (!aceptado) return false;
        GuardaAparato(0, id, tipo, a, static_cast<int16_t>(bloque.fila), static_cast<int16_t>(bloque.columna),
                      static_cast<int16_t>(p.PaginaActual()));
        p.PonActual(bloque.fila, bloque.columna);
        p.OcupaEspacioEnPantalla(id, t.alto, t.ancho);
        DibujaAparamenta(p, t);
        p.PonActual(clic.fila, clic.columna);
        return true;
    }
    case kOperacionDibujar: {
        const RegistroGrafico r = Registro();
        VeA(p, r, r.y);
        Ocupa(p, id, t.alto, t.ancho);
        DibujaAparamenta(p, t);
        return false;
    }
    case kOperacionModificar: return ModificaAparato(editor, id, tipo);
    // Deletes the row gRS is on; no screen cells are changed in this branch.
    case kOperacionBorrar: gRS->deleteRecord(); return true;
    default: return false;
    }
}

// The footprint is one block of the kind's size at the stored x and y, with the kind read from
// apaN2.
HuellaObjeto HuellaAparamenta(const RegistroGrafico& r, const std::vector<FilaGrafico>&) {
    const TipoObjeto& t = *Tipo(r.apaN2);
    HuellaObjeto h;
    h.bloques.push_back({r.x, r.y, t.alto, t.ancho});
    return h;
}

bool OperaMarcador(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op) {
    const TipoObjeto& t = *Tipo(tipo);
    Pantallas& p = editor.pantallas();
    switch (op) {
    case kOperacionNuevo: {
        const Posicion clic = p.Actual();
        if (!p.HayEspacioEnPantalla(0, 0, 1, t.ancho)) return false;
        // Fixed markers look up their own code t.apa; other kinds search t.fijos.
        const int fijo = t.familia == FamiliaTipo::MarcadorFijo ? EsObjetoFijo(t.apa) : IndiceFijo(t);
        // The fixed markers exist only through the model's fixed object.
        if (t.familia == FamiliaTipo::MarcadorFijo && fijo < 0) return false;
        Aparato a;
        a.permiso = kManiobrasPermitidas;
        const bool aceptado = PideAparato(t, tipo, fijo, a);
        p.PonActual(clic.fila, clic.columna);
        if (!aceptado) return false;
        GuardaAparato(0, id, tipo, a, static_cast<int16_t>(clic.fila),
                      static_cast<int16_t>(clic.columna + kDesplazamientoMarcador),
                      static_cast<int16_t>(p.PaginaActual()));
        DibujaMarcador(p, id, t.ancho, RotuloMarcador(tipo));
        p.PonActual(clic.fila, clic.columna);
        return true;
    }
    case kOperacionDibujar: {
        const RegistroGrafico r = Registro();
        VeA(p, r, r.y - kDesplazamientoMarcador);
        DibujaMarcador(p, id, t.ancho, RotuloMarcador(tipo));
        return false;
    }
    case kOperacionModificar: return ModificaAparato(editor, id, tipo);
    case kOperacionBorrar: gRS->deleteRecord(); return true;
    default: return false;
    }
}

HuellaObjeto HuellaMarcador(const RegistroGrafico& r, const std::vector<FilaGrafico>&) {
    return Fila(r, r.y - kDesplazamientoMarcador, Tipo(r.apaN2)->ancho);
}

}  // namespace objetos

// An unknown kind gives an empty label; gIdiomaRele 0 selects rotulo, and any other value selects
// rotuloOtro.
std::string RotuloMarcador(int tipo) {
    const TipoObjeto* t = Tipo(tipo);
    if (!t) return {};
    return gIdiomaRele == 0 ? t->rotulo : t->rotuloOtro;
}
