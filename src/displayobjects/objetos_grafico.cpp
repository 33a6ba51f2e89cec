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

namespace {

using std::int16_t;

const char* const kTablaGrafico = "Grafico COMU";

// Dictionary texts.
constexpr int16_t kTextoTitulo = 148;
constexpr int16_t kTextoNombreInvalido = 3572;      // the name
constexpr int16_t kTextoAnalogicoInvalido = 3573;   // the parameter text
constexpr int16_t kTextoMarcadorSinEspacio = 3574;

// Object codes and kinds the procedures write.
constexpr int16_t kTipoTexto = 21;
constexpr int16_t kCodigoTexto = 11;
constexpr int16_t kTipoManiobra = 47;
constexpr int16_t kCodigoFichero = 128;

// What each text the user types may hold on the display.
constexpr std::size_t kLargoTexto = 7;
constexpr std::size_t kLargoManiobra = 6;
constexpr std::size_t kLargoEstado = 3;
constexpr std::size_t kLargoCabecera = 4;
constexpr std::size_t kLargoRotuloFuncion = 4;
constexpr std::size_t kLargoInteriorFuncion = 2;
constexpr int kAnchoAnalogico = 9;
constexpr int kAnchoAlarmas = 3;

// The alarms indicator: a blank and display character 220; its image holds
// the state layout of the two indicator texts.
const std::string kImagenAlarmas = "20DC0020DB0018";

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

HuellaObjeto Fila(const RegistroGrafico& r, int columna, int ancho, bool posible = true) {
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
    texto = LeeRegistroGrafico(*rs);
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

// ---- Switchgear parameters --------------------------------------------------

struct Aparato {
    int16_t apa = 0, cpu = 0, operB = 0, operC = 0, operD = 0, donde = 0, permiso = 0;
};

// Index in ObjetosFijos of the kind's fixed object, -1 when the model has none.
int IndiceFijo(const TipoObjeto& t) {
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
    if (t.familia == FamiliaTipo::MarcadorFijo || IndiceFijo(t) >= 0) {
        Rehusa(editor, tipo);
        return false;
    }
    const RegistroGrafico r = Registro();
    Aparato a{r.apa,   static_cast<int16_t>(r.cpu & 3), r.oper_b, r.oper_c, r.oper_d, r.donde,
              static_cast<int16_t>(r.cpu & kManiobrasPermitidas)};
    GuardaCampos(t, a);
    if (!MeteAparamentaParametros(2, tipo, a.apa, a.cpu, a.operB, a.operC, a.operD, a.donde, a.permiso))
        return false;
    GuardaCampos(t, a);
    GuardaAparato(2, id, tipo, a, r.x, r.y, static_cast<int16_t>(editor.pantallas().PaginaActual()));
    return true;
}

// ---- Kinds 0-2: switchgear symbols ------------------------------------------

void DibujaAparamenta(Pantallas& p, const TipoObjeto& t) {
    const Posicion o = p.Actual();
    for (int k = 0; k < t.repeticiones; ++k)
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 3; ++j) {
                const int fila = o.fila + i, columna = o.columna + 4 * k + j;
                if (fila >= kFilas || columna >= kColumnas) continue;
                p.PonActual(fila, columna);
                p.PonGlifo(t.glifos[static_cast<std::size_t>(i * 3 + j)]);
            }
}

bool OperaAparamenta(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op) {
    const TipoObjeto& t = *Tipo(tipo);
    Pantallas& p = editor.pantallas();
    switch (op) {
    case kOperacionNuevo: {
        const Posicion clic = p.Actual();
        if (!p.HayEspacioEnPantalla(t.dFila, t.dColumna, t.alto, t.ancho)) return false;
        const Posicion bloque = p.Actual();
        Aparato a;
        a.permiso = kManiobrasPermitidas;
        const bool aceptado = PideAparato(t, tipo, IndiceFijo(t), a);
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
    case kOperacionBorrar: gRS->deleteRecord(); return true;
    default: return false;
    }
}

HuellaObjeto HuellaAparamenta(const RegistroGrafico& r) {
    const TipoObjeto& t = *Tipo(r.apaN2);
    HuellaObjeto h;
    h.bloques.push_back({r.x, r.y, t.alto, t.ancho});
    return h;
}

// ---- Kinds 3-10: switchgear markers -----------------------------------------

// Markers store their anchor column plus 4.
constexpr int kDesplazamientoMarcador = 4;

void DibujaMarcador(Pantallas& p, int16_t id, int ancho, const std::string& rotulo) {
    Ocupa(p, id, 1, ancho);
    p.PonGlifo(18);
    const Posicion a = p.Actual();
    if (a.columna + 1 >= kColumnas) return;
    p.PonActual(a.fila, a.columna + 1);
    Escribe(p, rotulo);
}

bool OperaMarcador(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op) {
    const TipoObjeto& t = *Tipo(tipo);
    Pantallas& p = editor.pantallas();
    switch (op) {
    case kOperacionNuevo: {
        const Posicion clic = p.Actual();
        if (!p.HayEspacioEnPantalla(0, 0, 1, t.ancho)) return false;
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

HuellaObjeto HuellaMarcador(const RegistroGrafico& r) {
    return Fila(r, r.y - kDesplazamientoMarcador, Tipo(r.apaN2)->ancho);
}

// ---- Kind 47: manoeuvre -----------------------------------------------------

// The manoeuvre row and its text row are written together or not at all.
void GuardaManiobra(int16_t modo, int16_t id, int16_t cpu, int16_t numero, const std::string& texto, int16_t x,
                    int16_t y, int16_t pag) {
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
        ReabreTabla();
        throw;
    }
}

void DibujaManiobra(Pantallas& p, int16_t id, const std::string& texto) {
    Ocupa(p, id, 1, static_cast<int>(kLargoManiobra));
    Escribe(p, Recorta(texto, kLargoManiobra));
}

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
        const int16_t cpu = gManiobraPMan ? 0 : 1;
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
        if (!LeeTextoManiobra(id, texto)) texto.txt.clear();
        VeA(p, r, r.y);
        DibujaManiobra(p, id, texto.txt);
        return false;
    }
    case kOperacionModificar: {
        const Posicion antes = p.Actual();
        if (!BuscaFila(id, kTipoManiobra)) return false;
        const RegistroGrafico r = Registro();
        RegistroGrafico filaTexto;
        LeeTextoManiobra(id, filaTexto);
        std::string texto = filaTexto.txt;
        int16_t numero = r.oper_d;
        if (!MeteManiobraParametros(2, texto, numero)) return false;
        texto = Recorta(texto, kLargoManiobra);
        const int16_t cpu = gManiobraPMan ? 0 : 1;
        GuardaManiobra(2, id, cpu, numero, texto, r.x, r.y, pagina);
        p.PonActual(r.x, r.y);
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
            gBD->execute("DELETE FROM [Grafico COMU] WHERE Identificador = ? AND (apaN2 = ? OR (apaN2 = ? AND apa = ?))",
                         {db::Value(id), db::Value(kTipoManiobra), db::Value(kTipoTexto), db::Value(kCodigoTexto)});
            cambios.commit();
        } catch (...) {
            ReabreTabla();
            throw;
        }
        ReabreTabla();
        return true;
    }
    default: return false;
    }
}

HuellaObjeto HuellaManiobra(const RegistroGrafico& r) {
    RegistroGrafico texto;
    const bool conTexto = LeeTextoManiobra(r.Identificador, texto);
    return Fila(r, r.y, static_cast<int>(kLargoManiobra),
                conTexto && Largo(texto.txt) <= static_cast<int>(kLargoManiobra));
}

// ---- Kind 44: alarms indicator ----------------------------------------------

std::string TextoAlarmas() {
    return " " + CaracterPagina437(220);
}

bool OperaAlarmas(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op) {
    const TipoObjeto& t = *Tipo(tipo);
    Pantallas& p = editor.pantallas();
    switch (op) {
    case kOperacionNuevo: {
        const Posicion clic = p.Actual();
        if (!p.HayEspacioEnPantalla(0, 0, 1, kAnchoAlarmas)) return false;
        const auto pagina = static_cast<int16_t>(p.PaginaActual());
        const std::string imagen = Hex2(t.apa, "apa") + Hex2(kObjetoPresente, "cpu") + kImagenAlarmas +
                                   Hex2(clic.fila, "x") + Hex2(clic.columna, "y") + Hex2(pagina, "pag");
        gRS->addNew();
        try {
            gRS->setField("Identificador", id);
            gRS->setField("apaN2", tipo);
            gRS->setField("apa", t.apa);
            gRS->setField("cpu", kObjetoPresente);
            gRS->setField("txt", TextoAlarmas());
            gRS->setField("x", clic.fila);
            gRS->setField("y", clic.columna);
            gRS->setField("pag", pagina);
            gRS->setField("Codificacion", imagen);
            gRS->update();
        } catch (...) {
            gRS->cancelUpdate();
            throw;
        }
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

HuellaObjeto HuellaAlarmas(const RegistroGrafico& r) {
    return Fila(r, r.y, kAnchoAlarmas);
}

// ---- Kinds 23, 24, 45: state, event and terminal texts ----------------------

int AnchoEstado(const std::string& b0, const std::string& b1) {
    return std::max(Largo(b0), Largo(b1));
}

bool PideEstado(int16_t operacion, int16_t tipo, int16_t& apa, std::string& b0, std::string& b1, int16_t& donde) {
    const bool aceptado = tipo == 45 ? MeteIOParametros(operacion, apa, b0, b1, donde)
                                     : MeteEstadosEventosParametros(operacion, tipo, apa, b0, b1, donde);
    if (!aceptado) return false;
    b0 = Recorta(b0, kLargoEstado);
    b1 = Recorta(b1, kLargoEstado);
    return AnchoEstado(b0, b1) > 0;
}

bool OperaEstado(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op) {
    Pantallas& p = editor.pantallas();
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
        const Posicion antes = p.Actual();
        const RegistroGrafico r = Registro();
        int16_t apa = r.apa, donde = r.donde;
        std::string b0 = r.txtb0, b1 = r.txtb1;
        if (!PideEstado(2, tipo, apa, b0, b1, donde)) return false;
        const int ancho = AnchoEstado(b0, b1);
        if (!CabeAncho(p, id, r.x, r.y, ancho)) return false;
        GuardaObjetoEstado(*gRS, 2, id, tipo, apa, 0, b0, b1, donde, r.x, r.y, pagina);
        RedibujaFila(p, id, r.x, r.y, ancho, b0);
        p.PonActual(antes.fila, antes.columna);
        return true;
    }
    case kOperacionBorrar: gRS->deleteRecord(); return true;
    default: return false;
    }
}

HuellaObjeto HuellaEstado(const RegistroGrafico& r) {
    const int ancho = AnchoEstado(r.txtb0, r.txtb1);
    return Fila(r, r.y, ancho, ancho > 0 && ancho <= static_cast<int>(kLargoEstado));
}

// ---- Kind 21: free text -----------------------------------------------------

bool OperaTexto(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op) {
    Pantallas& p = editor.pantallas();
    switch (op) {
    case kOperacionNuevo: {
        const Posicion clic = p.Actual();
        std::string texto, segundo;
        if (!IntroduceTexto(kTextoObjetoTexto, texto, segundo)) return false;
        texto = Recorta(texto, kLargoTexto);
        const int ancho = Largo(texto);
        if (ancho == 0) return false;
        if (!p.HayEspacioEnPantalla(0, 0, 1, ancho)) return false;
        GuardaObjetoTexto(*gRS, 0, id, tipo, kCodigoTexto, 0, texto, static_cast<int16_t>(clic.fila),
                          static_cast<int16_t>(clic.columna), static_cast<int16_t>(p.PaginaActual()));
        Ocupa(p, id, 1, ancho);
        Escribe(p, texto);
        p.PonActual(clic.fila, clic.columna);
        return true;
    }
    case kOperacionDibujar: {
        const RegistroGrafico r = Registro();
        VeA(p, r, r.y);
        Ocupa(p, id, 1, Largo(r.txt));
        Escribe(p, r.txt);
        return false;
    }
    case kOperacionModificar:
        // The text row of a manoeuvre stands for its manoeuvre.
        if (HayManiobra(id)) return OperaManiobra(editor, id, kTipoManiobra, op);
        Rehusa(editor, tipo);
        return false;
    case kOperacionBorrar:
        if (HayManiobra(id)) return OperaManiobra(editor, id, kTipoManiobra, op);
        gRS->deleteRecord();
        return true;
    default: return false;
    }
}

HuellaObjeto HuellaTexto(const RegistroGrafico& r) {
    const int ancho = Largo(r.txt);
    return Fila(r, r.y, ancho, ancho > 0 && ancho <= static_cast<int>(kLargoTexto));
}

// ---- Kind 20: function marker -----------------------------------------------

// The circle needs the column after it, where its label starts.
constexpr int kUltimaColumnaFuncion = kColumnas - 5;

void DibujaFuncion(Pantallas& p, int16_t id, int x, int y, const std::string& interior, const std::string& rotulo) {
    p.PonActual(x, y);
    Ocupa(p, id, 3, 4);
    // The circle's glyphs from the kinds table; the two inner cells hold the inner text.
    const TipoObjeto& t = *Tipo(20);
    for (int i = 0; i < t.alto; ++i)
        for (int j = 0; j < t.ancho; ++j) {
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
    if (x + 2 < kFilas && y + 4 < kColumnas) {
        p.PonActual(x + 2, y + 4);
        Ocupa(p, id, 1, Largo(rotulo));
        Escribe(p, rotulo);
    }
}

bool OperaFuncion(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op) {
    const TipoObjeto& t = *Tipo(tipo);
    Pantallas& p = editor.pantallas();
    switch (op) {
    case kOperacionNuevo: {
        const Posicion clic = p.Actual();
        if (clic.fila == 0) return false;
        if (clic.columna > kUltimaColumnaFuncion) {
            ui::current().setPointer(ui::Pointer::Default);
            ui::message(gDiccionario.Texto(kTextoMarcadorSinEspacio), ui::Buttons::Ok, ui::Icon::Information,
                        gDiccionario.Texto(kTextoTitulo));
            return false;
        }
        const auto vuelve = [&] { p.PonActual(clic.fila, clic.columna); };
        p.PonActual(clic.fila - 1, clic.columna);
        if (!p.HayEspacioEnPantalla(0, 0, 3, 4)) {
            vuelve();
            return false;
        }
        std::string rotulo, interior;
        const bool aceptado = IntroduceTexto(kTextoMarcadorFuncion, rotulo, interior);
        vuelve();
        if (!aceptado) return false;
        rotulo = Recorta(rotulo, kLargoRotuloFuncion);
        interior = Recorta(interior, kLargoInteriorFuncion);
        p.PonActual(clic.fila + 1, clic.columna);
        const bool cabe = p.HayEspacioEnPantalla(0, 0, 1, Largo(rotulo) + 4);
        vuelve();
        if (!cabe) return false;
        const auto x = static_cast<int16_t>(clic.fila - 1);
        const auto y = static_cast<int16_t>(clic.columna);
        const auto pagina = static_cast<int16_t>(p.PaginaActual());
        const std::string imagen = Hex2(t.apa, "apa") + Hex2(kObjetoPresente, "cpu") +
                                   TextoHex(interior, kLargoInteriorFuncion) + TextoHex(rotulo, 5) + Hex2(x, "x") +
                                   Hex2(y, "y") + Hex2(pagina, "pag");
        gRS->addNew();
        try {
            gRS->setField("Identificador", id);
            gRS->setField("apaN2", tipo);
            gRS->setField("apa", t.apa);
            gRS->setField("cpu", kObjetoPresente);
            gRS->setField("txtb0", interior);
            gRS->setField("txtb1", rotulo);
            gRS->setField("x", x);
            gRS->setField("y", y);
            gRS->setField("pag", pagina);
            gRS->setField("Codificacion", imagen);
            gRS->update();
        } catch (...) {
            gRS->cancelUpdate();
            throw;
        }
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
    case kOperacionModificar: Rehusa(editor, tipo); return false;
    case kOperacionBorrar: gRS->deleteRecord(); return true;
    default: return false;
    }
}

HuellaObjeto HuellaFuncion(const RegistroGrafico& r) {
    HuellaObjeto h;
    h.bloques.push_back({r.x, r.y, 3, 4});
    const int n = Largo(r.txtb1);
    if (n > 0) h.bloques.push_back({r.x + 2, r.y + 4, 1, n});
    h.posible = r.y <= kUltimaColumnaFuncion && n <= static_cast<int>(kLargoRotuloFuncion) &&
                Largo(r.txtb0) <= static_cast<int>(kLargoInteriorFuncion);
    return h;
}

// ---- Kind 25: file name -----------------------------------------------------

std::string SinBlancos(std::string texto) {
    std::erase(texto, ' ');
    return texto;
}

// Replaces every name row by the new one (none to clear it), in one
// transaction; a name row is any row with the file name's code.
bool CambiaNombreFichero(const std::string& nombre) {
    long long borradas = 0;
    try {
        db::Database::Transaction cambios(*gBD);
        borradas = gBD->execute("DELETE FROM [Grafico COMU] WHERE apa = ?", {db::Value(kCodigoFichero)});
        if (!nombre.empty()) {
            const NombreFicheroSeparado n = SeparaNombreFichero(nombre);
            auto rs = gBD->openRecordset(kTablaGrafico, db::RecordsetType::Dynaset);
            GuardaObjetoSimbolo(*rs, kIdentificadorFichero, 25, kCodigoFichero, n.primero, n.medio, n.octavo,
                                n.extension1, n.extension2, n.extension3);
        }
        cambios.commit();
    } catch (...) {
        ReabreTabla();
        throw;
    }
    ReabreTabla();
    return borradas > 0 || !nombre.empty();
}

bool OperaFichero(EditorGrafico& editor, int16_t, int16_t, int16_t op) {
    switch (op) {
    case kOperacionNuevo: {
        std::string texto, segundo;
        if (!IntroduceTexto(kTextoNombreFichero, texto, segundo)) return false;
        const std::string nombre = SinBlancos(texto);
        if (!nombre.empty() && !NombreFicheroValido(nombre)) {
            ui::current().setPointer(ui::Pointer::Default);
            ui::message(gDiccionario.Texto(kTextoNombreInvalido, nombre), ui::Buttons::Ok, ui::Icon::Exclamation,
                        gDiccionario.Texto(kTextoTitulo));
            return false;
        }
        const bool cambio = CambiaNombreFichero(nombre);
        if (cambio) editor.TextoFichero(nombre);
        return cambio;
    }
    case kOperacionDibujar: editor.TextoFichero(NombreObjetoFichero(Registro())); return false;
    default: return false;  // the name marks no cell: nothing to modify or delete here
    }
}

HuellaObjeto HuellaFichero(const RegistroGrafico&) {
    return {};
}

// ---- Kinds 22 and 42: measurements and counters -----------------------------

std::string TextoMedida(const std::string& cabecera, const std::string& unidad) {
    return cabecera + " 9999999" + unidad;
}
int AnchoMedida(const std::string& unidad) {
    return Largo(unidad) + 12;
}

// A counter's digits and unit by its unit choice.
struct UnidadContador {
    const char* digitos;
    const char* unidad;
};
constexpr UnidadContador kUnidadesContador[] = {
    {"999999 ", "MWh"}, {"999999 ", "Mvarh"}, {"999999999 ", "KWh"}, {"999999999 ", "Kvarh"}};

const UnidadContador* Unidad(int16_t unidad) {
    if (unidad < 0 || unidad > 3) return nullptr;
    return &kUnidadesContador[unidad];
}
std::string TextoContador(int16_t unidad) {
    const UnidadContador* u = Unidad(unidad);
    return u ? std::string(u->digitos) + u->unidad : std::string();
}

// Measurement and counter share their placing and their resize; only the
// dialog and the text they show differ.
struct Medida {
    int16_t cpu = 0, unidad = 0, donde = 0;
    std::string cabecera, unidades;
};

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
    m.cabecera += std::string(kLargoCabecera - static_cast<std::size_t>(Largo(m.cabecera)), ' ');
    return true;
}

std::string TextoDe(int16_t tipo, const Medida& m) {
    return tipo == 42 ? TextoContador(m.unidad) : TextoMedida(m.cabecera, m.unidades);
}

void GuardaMedida(int16_t modo, int16_t id, int16_t tipo, const Medida& m, int16_t x, int16_t y, int16_t pag) {
    GuardaObjetoMedida(*gRS, modo, id, tipo, Tipo(tipo)->apa, m.cpu, m.cabecera, m.unidades, m.unidad, m.donde, x,
                       y, pag);
}

bool OperaMedida(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op) {
    Pantallas& p = editor.pantallas();
    const auto pagina = static_cast<int16_t>(p.PaginaActual());
    switch (op) {
    case kOperacionNuevo: {
        const Posicion clic = p.Actual();
        Medida m;
        if (!PideMedida(0, tipo, m)) return false;
        const std::string texto = TextoDe(tipo, m);
        if (!p.HayEspacioEnPantalla(0, 0, 1, Largo(texto))) return false;
        GuardaMedida(0, id, tipo, m, static_cast<int16_t>(clic.fila), static_cast<int16_t>(clic.columna), pagina);
        Ocupa(p, id, 1, Largo(texto));
        Escribe(p, texto);
        p.PonActual(clic.fila, clic.columna);
        return true;
    }
    case kOperacionDibujar: {
        const RegistroGrafico r = Registro();
        VeA(p, r, r.y);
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
        if (!CabeAncho(p, id, r.x, r.y, Largo(texto))) return false;
        GuardaMedida(2, id, tipo, m, r.x, r.y, pagina);
        RedibujaFila(p, id, r.x, r.y, Largo(texto), texto);
        p.PonActual(antes.fila, antes.columna);
        return true;
    }
    case kOperacionBorrar: gRS->deleteRecord(); return true;
    default: return false;
    }
}

HuellaObjeto HuellaMedida(const RegistroGrafico& r) {
    if (r.apaN2 == 42) return Fila(r, r.y, Largo(TextoContador(r.unidad_m)), Unidad(r.unidad_m) != nullptr);
    return Fila(r, r.y, AnchoMedida(r.txt_u), Largo(r.txt_m) == static_cast<int>(kLargoCabecera));
}

// ---- Kinds 43 and 46: analogue values ---------------------------------------

const std::string kNueves(kAnchoAnalogico, '9');

bool GuardaAnalogico(bool nuevo, int16_t id, int16_t tipo, int16_t cpu, const std::string& parametros,
                     int16_t donde, int16_t x, int16_t y, int16_t pag) {
    if (!EsHexadecimal(parametros, 10)) {
        ui::current().setPointer(ui::Pointer::Default);
        ui::message(gDiccionario.Texto(kTextoAnalogicoInvalido, parametros), ui::Buttons::Ok, ui::Icon::Critical,
                    gDiccionario.Texto(kTextoTitulo));
        return false;
    }
    const auto flags = static_cast<int16_t>(cpu | kObjetoPresente);
    std::string hex = parametros;
    std::transform(hex.begin(), hex.end(), hex.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
    const std::string imagen = Hex2(Tipo(tipo)->apa, "apa") + Hex2(flags, "cpu") + hex + Hex2(0, "unidad_m") +
                               Hex2(donde, "donde") + Hex2(x, "x") + Hex2(y, "y") + Hex2(pag, "pag");
    nuevo ? gRS->addNew() : gRS->edit();
    try {
        gRS->setField("Identificador", id);
        gRS->setField("apaN2", tipo);
        gRS->setField("apa", Tipo(tipo)->apa);
        gRS->setField("cpu", flags);
        gRS->setField("txt_m", hex);
        gRS->setField("txt_u", std::string());
        gRS->setField("unidad_m", 0);
        gRS->setField("donde", donde);
        gRS->setField("x", x);
        gRS->setField("y", y);
        gRS->setField("pag", pag);
        gRS->setField("Codificacion", imagen);
        gRS->update();
    } catch (...) {
        gRS->cancelUpdate();
        throw;
    }
    return true;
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

HuellaObjeto HuellaAnalogico(const RegistroGrafico& r) {
    return Fila(r, r.y, kAnchoAnalogico, EsHexadecimal(r.txt_m, 10));
}

// ---- The dispatch -----------------------------------------------------------

using Opera = bool (*)(EditorGrafico&, int16_t, int16_t, int16_t);

// Every family's operation runs under one handler: a failure is reported
// with the kind's procedure name and counts as no change.
template <Opera opera>
bool ConInforme(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op) {
    try {
        return opera(editor, id, tipo, op);
    } catch (const std::exception& e) {
        common::reportFailure(Tipo(tipo)->procedimiento, e);
        return false;
    }
}

struct Familia {
    FamiliaTipo familia;
    ProcedimientosFamilia procedimientos;
};

const Familia kFamilias[] = {
    {FamiliaTipo::Aparamenta, {ConInforme<OperaAparamenta>, HuellaAparamenta}},
    {FamiliaTipo::Marcador, {ConInforme<OperaMarcador>, HuellaMarcador}},
    {FamiliaTipo::MarcadorFijo, {ConInforme<OperaMarcador>, HuellaMarcador}},
    {FamiliaTipo::MarcadorFuncion, {ConInforme<OperaFuncion>, HuellaFuncion}},
    {FamiliaTipo::Texto, {ConInforme<OperaTexto>, HuellaTexto}},
    {FamiliaTipo::Medida, {ConInforme<OperaMedida>, HuellaMedida}},
    {FamiliaTipo::Contador, {ConInforme<OperaMedida>, HuellaMedida}},
    {FamiliaTipo::Estado, {ConInforme<OperaEstado>, HuellaEstado}},
    {FamiliaTipo::Fichero, {ConInforme<OperaFichero>, HuellaFichero}},
    {FamiliaTipo::Analogico, {ConInforme<OperaAnalogico>, HuellaAnalogico}},
    {FamiliaTipo::Alarmas, {ConInforme<OperaAlarmas>, HuellaAlarmas}},
    {FamiliaTipo::Maniobra, {ConInforme<OperaManiobra>, HuellaManiobra}},
};

}  // namespace

void InstalaObjetosGrafico() {
    for (const Familia& f : kFamilias) InstalaFamiliaObjeto(f.familia, f.procedimientos);
}

std::string RotuloMarcador(int tipo) {
    const TipoObjeto* t = Tipo(tipo);
    if (!t) return {};
    return gIdiomaRele == 0 ? t->rotulo : t->rotuloOtro;
}

bool NombreFicheroValido(const std::string& nombre) {
    if (nombre.empty() || nombre[0] == '.') return false;
    if (!std::all_of(nombre.begin(), nombre.end(), [](char c) { return c > ' ' && c < 127; })) return false;
    const std::size_t punto = nombre.find('.');
    if (punto == std::string::npos) return nombre.size() <= 8;
    const std::string extension = nombre.substr(punto + 1);
    return punto <= 8 && extension.size() <= 3 && extension.find('.') == std::string::npos;
}
