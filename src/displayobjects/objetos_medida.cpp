// The values: measurements and counters (kinds 22, 42) and analogue values
// (kinds 43, 46).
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

// This dictionary text is shown when analogue parameters are not 10 hexadecimal digits, and the
// rejected text is passed into it.
constexpr int16_t kTextoAnalogicoInvalido = 3573;  // the parameter text
// A measurement's header is cut and padded to exactly 4 cells.
constexpr std::size_t kLargoCabecera = 4;
// An analogue value always shows nine '9's and covers 9 cells.
constexpr int kAnchoAnalogico = 9;

// For example, header "Ia  " and unit "A" give 4 + 8 + 1 = 13 cells.
std::string TextoMedida(const std::string& cabecera, const std::string& unidad) {
    return cabecera + " 9999999" + unidad;
}
// The width is 12 cells plus the unit: 4 for the header and 8 for " 9999999". This matches
// TextoMedida when the header has 4 cells. For example, unit "kV" gives 14.
int AnchoMedida(const std::string& unidad) {
    return Largo(unidad) + 12;
}

// A counter's digits and unit by its unit choice.
struct UnidadContador {
    const char* digitos;
    const char* unidad;
};
// The table is indexed by the unit choice 0-3. For example, choice 2 shows "999999999 KWh", 13
// characters.
constexpr UnidadContador kUnidadesContador[] = {
    {"999999 ", "MWh"}, {"999999 ", "Mvarh"}, {"999999999 ", "KWh"}, {"999999999 ", "Kvarh"}};

// A choice outside 0-3 gives nullptr, which callers treat as a rejected or empty counter.
const UnidadContador* Unidad(int16_t unidad) {
    if (unidad < 0 || unidad > 3) return nullptr;
    return &kUnidadesContador[unidad];
}
// An unknown unit choice gives empty text, so a zero-width object.
std::string TextoContador(int16_t unidad) {
    const UnidadContador* u = Unidad(unidad);
    return u ? std::string(u->digitos) + u->unidad : std::string();
}

// Measurement and counter share their placing and their resize; only the
// dialog and the text they show differ.
struct Medida {
    // These hold the CPU, the unit choice, where, the header and the unit text, as the dialogs
    // read and write them.
    int16_t cpu = 0, unidad = 0, donde = 0;
    std::string cabecera, unidades;
};

// Counters (kind 42) use the counter dialog and reject a unit choice outside 0-3. Their header is
// empty and their unit text is the unit's name. The other kinds use the measurement dialog, and
// their header is fitted to 4 cells. False means cancelled or rejected, and nothing is stored.
bool PideMedida(int16_t operacion, int16_t tipo, Medida& m) {
    if (tipo == 42) {
        if (!MeteContadorParametros(operacion, m.cpu, m.unidad, m.donde)) return false;
        if (!Unidad(m.unidad)) return false;
        m.cabecera.clear();
        m.unidades = Unidad(m.unidad)->unidad;
        return true;
    }
    if (!MeteMedidasParametros(operacion, m.cpu, m.cabecera, m.unidades, m.unidad, m.donde)) return false;
    m.cabecera = Recorta(m.cabecera, kLargoCabecera);
    // Pads to 4 cells. For example, "V" gets three blanks.
    m.cabecera += std::string(kLargoCabecera - static_cast<std::size_t>(Largo(m.cabecera)), ' ');
    return true;
}

std::string TextoDe(int16_t tipo, const Medida& m) {
    return tipo == 42 ? TextoContador(m.unidad) : TextoMedida(m.cabecera, m.unidades);
}

// The apa code is taken from the kinds table for this kind.
void GuardaMedida(int16_t modo, int16_t id, int16_t tipo, const Medida& m, int16_t x, int16_t y, int16_t pag) {
    GuardaObjetoMedida(*gRS, modo, id, tipo, Tipo(tipo)->apa, m.cpu, m.cabecera, m.unidades, m.unidad, m.donde, x,
                       y, pag);
}

// ---- Kinds 43 and 46: analogue values ---------------------------------------

const std::string kNueves(kAnchoAnalogico, '9');

// Parameters that are not 10 hexadecimal digits show a message and write nothing. Otherwise they
// are upper-cased and stored in the row and in its image. New rows use mode 0 and changes use mode
// 2.
bool GuardaAnalogico(bool nuevo, int16_t id, int16_t tipo, int16_t cpu, const std::string& parametros,
                     int16_t donde, int16_t x, int16_t y, int16_t pag) {
    if (!EsHexadecimal(parametros, 10)) {
        ui::current().setPointer(ui::Pointer::Default);
        ui::message(gDiccionario.Texto(kTextoAnalogicoInvalido, parametros), ui::Buttons::Ok, ui::Icon::Critical,
                    gDiccionario.Texto(kTextoTitulo));
        return false;
    }
    // The stored cpu carries the presence flag. Modification masks it off again with & 3.
    const auto flags = static_cast<int16_t>(cpu | kObjetoPresente);
    std::string hex = parametros;
    // Upper-casing keeps the row and the image identical. For example, "0a" is stored as "0A".
    std::transform(hex.begin(), hex.end(), hex.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
    const std::string imagen = Hex2(Tipo(tipo)->apa, "apa") + Hex2(flags, "cpu") + hex + Hex2(0, "unidad_m") +
                               Hex2(donde, "donde") + Hex2(x, "x") + Hex2(y, "y") + Hex2(pag, "pag");
    RegistroGrafico r = RegistroBase(id, tipo, Tipo(tipo)->apa, x, y, pag);
    r.cpu = flags;
    r.txt_m = hex;
    r.donde = donde;
    r.Codificacion = imagen;
    GuardaObjetoImagen(*gRS, nuevo ? 0 : 2, r);
    return true;
}

}  // namespace

bool OperaMedida(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op) {
    Pantallas& p = editor.pantallas();
    const auto pagina = static_cast<int16_t>(p.PaginaActual());
    switch (op) {
    case kOperacionNuevo: {
        const Posicion clic = p.Actual();
        Medida m;
        if (!PideMedida(0, tipo, m)) return false;
        const std::string texto = TextoDe(tipo, m);
        // The space tested is the width of the text that will be shown, so a counter with unit
        // choice 2 needs 13 cells.
        if (!p.HayEspacioEnPantalla(0, 0, 1, Largo(texto))) return false;
        // The row is stored before any cell is marked, so a failed store marks nothing.
        GuardaMedida(0, id, tipo, m, static_cast<int16_t>(clic.fila), static_cast<int16_t>(clic.columna), pagina);
        Ocupa(p, id, 1, Largo(texto));
        Escribe(p, texto);
        p.PonActual(clic.fila, clic.columna);
        return true;
    }
    case kOperacionDibujar: {
        const RegistroGrafico r = Registro();
        VeA(p, r, r.y);
        // The width comes from the stored row: a counter's from its unit choice, a measurement's
        // from its unit text. The text is cut to that width.
        const int ancho = tipo == 42 ? Largo(TextoContador(r.unidad_m)) : AnchoMedida(r.txt_u);
        const std::string texto = tipo == 42 ? TextoContador(r.unidad_m) : TextoMedida(r.txt_m, r.txt_u);
        Ocupa(p, id, 1, ancho);
        Escribe(p, Recorta(texto, static_cast<std::size_t>(ancho)));
        return false;
    }
    case kOperacionModificar: {
        const Posicion antes = p.Actual();
        const RegistroGrafico r = Registro();
        // The dialog finds the point by its CPU and its place, so it gets the
        // CPU number without the stored flag bits.
        Medida m{static_cast<int16_t>(r.cpu & 3), r.unidad_m, r.donde, r.txt_m, r.txt_u};
        if (!PideMedida(2, tipo, m)) return false;
        const std::string texto = TextoDe(tipo, m);
        // The new width is tested against the object's own and free cells. If it does not fit,
        // nothing is stored or drawn.
        if (!CabeAncho(p, id, r.x, r.y, Largo(texto))) return false;
        GuardaMedida(2, id, tipo, m, r.x, r.y, pagina);
        // The old cells are emptied before the new block is marked, so a narrower text leaves no
        // stray marks.
        RedibujaFila(p, id, r.x, r.y, Largo(texto), texto);
        p.PonActual(antes.fila, antes.columna);
        return true;
    }
    case kOperacionBorrar: gRS->deleteRecord(); return true;
    default: return false;
    }
}

HuellaObjeto HuellaMedida(const RegistroGrafico& r, const std::vector<FilaGrafico>&) {
    // A counter is possible only with a known unit choice. A measurement is possible only with a
    // header of exactly 4 cells.
    if (r.apaN2 == 42) return Fila(r, r.y, Largo(TextoContador(r.unidad_m)), Unidad(r.unidad_m) != nullptr);
    return Fila(r, r.y, AnchoMedida(r.txt_u), Largo(r.txt_m) == static_cast<int>(kLargoCabecera));
}

bool OperaAnalogico(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op) {
    Pantallas& p = editor.pantallas();
    const auto pagina = static_cast<int16_t>(p.PaginaActual());
    switch (op) {
    case kOperacionNuevo: {
        const Posicion clic = p.Actual();
        int16_t cpu = 0, donde = 0;
        std::string parametros;
        if (!MeteAnalogicoParametros(0, tipo, cpu, parametros, donde)) return false;
        if (!p.HayEspacioEnPantalla(0, 0, 1, kAnchoAnalogico)) return false;
        // Invalid parameters return with the cursor back on the click and no cell marked.
        if (!GuardaAnalogico(true, id, tipo, cpu, parametros, donde, static_cast<int16_t>(clic.fila),
                             static_cast<int16_t>(clic.columna), pagina)) {
            p.PonActual(clic.fila, clic.columna);
            return false;
        }
        Ocupa(p, id, 1, kAnchoAnalogico);
        Escribe(p, kNueves);
        p.PonActual(clic.fila, clic.columna);
        return true;
    }
    case kOperacionDibujar: {
        const RegistroGrafico r = Registro();
        VeA(p, r, r.y);
        Ocupa(p, id, 1, kAnchoAnalogico);
        Escribe(p, kNueves);
        return false;
    }
    case kOperacionModificar: {
        const Posicion antes = p.Actual();
        const RegistroGrafico r = Registro();
        auto cpu = static_cast<int16_t>(r.cpu & 3);
        int16_t donde = r.donde;
        std::string parametros = r.txt_m;
        if (!MeteAnalogicoParametros(2, tipo, cpu, parametros, donde)) return false;
        // The width never changes, so no space test is needed, and the same 9 cells are marked and
        // drawn again.
        if (!GuardaAnalogico(false, id, tipo, cpu, parametros, donde, r.x, r.y, pagina)) return false;
        p.PonActual(r.x, r.y);
        Ocupa(p, id, 1, kAnchoAnalogico);
        Escribe(p, kNueves);
        p.PonActual(antes.fila, antes.columna);
        return true;
    }
    case kOperacionBorrar: gRS->deleteRecord(); return true;
    default: return false;
    }
}

// posible is false when the stored parameters are not 10 hexadecimal digits.
HuellaObjeto HuellaAnalogico(const RegistroGrafico& r, const std::vector<FilaGrafico>&) {
    return Fila(r, r.y, kAnchoAnalogico, EsHexadecimal(r.txt_m, 10));
}

}  // namespace objetos
