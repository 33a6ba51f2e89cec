// The texts: the free text (kind 21), the state, event and terminal texts
// (kinds 23, 24, 45) and the alarms indicator (kind 44).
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

// What each text the user types may hold on the display.
constexpr std::size_t kLargoTexto = 7;
// Each of the two state texts is cut to 3 characters, and HuellaEstado accepts a stored width only
// from 1 to 3.
constexpr std::size_t kLargoEstado = 3;
// The number of columns the alarms indicator occupies on its row. Creating, redrawing and the
// footprint all use this same value.
constexpr int kAnchoAlarmas = 3;

// The alarms indicator: a blank and display character 220; its image holds
// the state layout of the two indicator texts.
const std::string kImagenAlarmas = "20DC0020DB0018";

// The indicator's text is built here each time it is created or redrawn. It is never read back
// from the stored record.
std::string TextoAlarmas() {
    return " " + CaracterPagina437(220);
}

// A state object takes as many cells as the longer of its two texts, so "ON" and "OFF" give 3. The
// same rule sizes the object on creation, redraw, modification and footprint.
int AnchoEstado(const std::string& b0, const std::string& b1) {
    return std::max(Largo(b0), Largo(b1));
}

// Kind 45 asks with the terminal-text dialog, and every other kind with the states and events
// dialog. `operacion` is passed through, with callers using 0 for new and 2 for modify. apa, b0,
// b1 and donde go in with the current values and come back edited.
bool PideEstado(int16_t operacion, int16_t tipo, int16_t& apa, std::string& b0, std::string& b1, int16_t& donde) {
    const bool aceptado = tipo == 45 ? MeteIOParametros(operacion, apa, b0, b1, donde)
                                     : MeteEstadosEventosParametros(operacion, tipo, apa, b0, b1, donde);
    if (!aceptado) return false;
    // The texts are cut before they are measured, so the width returned can never exceed
    // kLargoEstado.
    b0 = Recorta(b0, kLargoEstado);
    b1 = Recorta(b1, kLargoEstado);
    // Two empty texts give width 0 and are refused, as if the dialog had been cancelled.
    return AnchoEstado(b0, b1) > 0;
}

}  // namespace

// Free text. Creating asks for the text, cuts it to 7 characters and refuses an empty one. Drawing
// re-marks the cells from the stored text. Modifying or deleting the text row of a manoeuvre is
// routed to the manoeuvre itself.
bool OperaTexto(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op) {
    Pantallas& p = editor.pantallas();
    switch (op) {
    case kOperacionNuevo: {
        // The clicked cell is taken before the dialog opens. It is then used for the stored row
        // and column and for putting the cursor back.
        const Posicion clic = p.Actual();
        std::string texto, segundo;
        if (!IntroduceTexto(kTextoObjetoTexto, texto, segundo)) return false;
        texto = Recorta(texto, kLargoTexto);
        const int ancho = Largo(texto);
        if (ancho == 0) return false;
        // Room for one row of `ancho` cells is checked before anything is stored, so a refusal
        // leaves no record and marks no cells.
        if (!p.HayEspacioEnPantalla(0, 0, 1, ancho)) return false;
        GuardaObjetoTexto(*gRS, 0, id, tipo, kCodigoTexto, 0, texto, static_cast<int16_t>(clic.fila),
                          static_cast<int16_t>(clic.columna), static_cast<int16_t>(p.PaginaActual()));
        Ocupa(p, id, 1, ancho);
        Escribe(p, texto);
        // The cursor goes back to the clicked cell after the text has been written.
        p.PonActual(clic.fila, clic.columna);
        return true;
    }
    case kOperacionDibujar: {
        const RegistroGrafico r = Registro();
        VeA(p, r, r.y);
        Ocupa(p, id, 1, Largo(r.txt));
        Escribe(p, r.txt);
        // Drawing returns false in this case, as it does for each kind in this file.
        return false;
    }
    case kOperacionModificar:
        // The text row of a manoeuvre stands for its manoeuvre.
        if (HayManiobra(id)) return OperaManiobra(editor, id, kTipoManiobra, op);
        Rehusa(editor, tipo);
        return false;
    case kOperacionBorrar:
        if (HayManiobra(id)) return OperaManiobra(editor, id, kTipoManiobra, op);
        // Outside a manoeuvre, only the current record of gRS is deleted.
        gRS->deleteRecord();
        return true;
    default: return false;
    }
}

HuellaObjeto HuellaTexto(const RegistroGrafico& r, const std::vector<FilaGrafico>&) {
    const int ancho = Largo(r.txt);
    // The footprint is one row as wide as the stored text. The last argument is true only for
    // widths 1 to 7, so a stored 8-character text is flagged.
    return Fila(r, r.y, ancho, ancho > 0 && ancho <= static_cast<int>(kLargoTexto));
}

// State, event and terminal texts. Both texts are stored, but only the first is written on the
// display, while the cells reserved are those of the wider text.
bool OperaEstado(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op) {
    Pantallas& p = editor.pantallas();
    // The page is read once and serves both creation and modification.
    const auto pagina = static_cast<int16_t>(p.PaginaActual());
    switch (op) {
    case kOperacionNuevo: {
        const Posicion clic = p.Actual();
        int16_t apa = 0, donde = 0;
        std::string b0, b1;
        if (!PideEstado(0, tipo, apa, b0, b1, donde)) return false;
        const int ancho = AnchoEstado(b0, b1);
        if (!p.HayEspacioEnPantalla(0, 0, 1, ancho)) return false;
        GuardaObjetoEstado(*gRS, 0, id, tipo, apa, 0, b0, b1, donde, static_cast<int16_t>(clic.fila),
                           static_cast<int16_t>(clic.columna), pagina);
        Ocupa(p, id, 1, ancho);
        Escribe(p, b0);
        p.PonActual(clic.fila, clic.columna);
        return true;
    }
    case kOperacionDibujar: {
        const RegistroGrafico r = Registro();
        VeA(p, r, r.y);
        Ocupa(p, id, 1, AnchoEstado(r.txtb0, r.txtb1));
        Escribe(p, r.txtb0);
        return false;
    }
    case kOperacionModificar: {
        // Modifying keeps the object at its stored place. Only the cursor is put back where it was
        // before the dialog.
        const Posicion antes = p.Actual();
        const RegistroGrafico r = Registro();
        // The dialog opens already filled with the stored values.
        int16_t apa = r.apa, donde = r.donde;
        std::string b0 = r.txtb0, b1 = r.txtb1;
        if (!PideEstado(2, tipo, apa, b0, b1, donde)) return false;
        const int ancho = AnchoEstado(b0, b1);
        // The new width is checked at the object's own row and column before saving, so a refusal
        // changes neither the record nor the display.
        if (!CabeAncho(p, id, r.x, r.y, ancho)) return false;
        GuardaObjetoEstado(*gRS, 2, id, tipo, apa, 0, b0, b1, donde, r.x, r.y, pagina);
        // The row is redrawn with the first text at the new width.
        RedibujaFila(p, id, r.x, r.y, ancho, b0);
        p.PonActual(antes.fila, antes.columna);
        return true;
    }
    case kOperacionBorrar: gRS->deleteRecord(); return true;
    default: return false;
    }
}

HuellaObjeto HuellaEstado(const RegistroGrafico& r, const std::vector<FilaGrafico>&) {
    const int ancho = AnchoEstado(r.txtb0, r.txtb1);
    return Fila(r, r.y, ancho, ancho > 0 && ancho <= static_cast<int>(kLargoEstado));
}

// Alarms indicator. Its apa comes from the kind's entry in the type table, and modifying is always
// refused.
bool OperaAlarmas(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op) {
    const TipoObjeto& t = *Tipo(tipo);
    Pantallas& p = editor.pantallas();
    switch (op) {
    case kOperacionNuevo: {
        const Posicion clic = p.Actual();
        if (!p.HayEspacioEnPantalla(0, 0, 1, kAnchoAlarmas)) return false;
        const auto pagina = static_cast<int16_t>(p.PaginaActual());
        // The image is a sequence of hex fields in this order: the kind's apa, the presence code,
        // the fixed layout, then row, column and page. The record keeps both this image and the
        // drawn text.
        const std::string imagen = Hex2(t.apa, "apa") + Hex2(kObjetoPresente, "cpu") + kImagenAlarmas +
                                   Hex2(clic.fila, "x") + Hex2(clic.columna, "y") + Hex2(pagina, "pag");
        RegistroGrafico r = RegistroBase(id, tipo, t.apa, static_cast<int16_t>(clic.fila),
                                         static_cast<int16_t>(clic.columna), pagina);
        r.txt = TextoAlarmas();
        r.Codificacion = imagen;
        GuardaObjetoImagen(*gRS, 0, r);
        // Three cells are always reserved, whatever the text holds.
        Ocupa(p, id, 1, kAnchoAlarmas);
        Escribe(p, TextoAlarmas());
        p.PonActual(clic.fila, clic.columna);
        return true;
    }
    case kOperacionDibujar: {
        const RegistroGrafico r = Registro();
        VeA(p, r, r.y);
        Ocupa(p, id, 1, kAnchoAlarmas);
        Escribe(p, TextoAlarmas());
        return false;
    }
    case kOperacionModificar: Rehusa(editor, tipo); return false;
    case kOperacionBorrar: gRS->deleteRecord(); return true;
    default: return false;
    }
}

HuellaObjeto HuellaAlarmas(const RegistroGrafico& r, const std::vector<FilaGrafico>&) {
    // Unlike the text and state footprints, no validity flag is passed, since the width is
    // constant.
    return Fila(r, r.y, kAnchoAlarmas);
}

}  // namespace objetos
