#include "display/editor_grafico.h"

#include <set>
#include <vector>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/grupos_const.h"
#include "common/listas_grafico.h"
#include "common/mensajes_estado.h"
#include "common/pagina_437.h"
#include "common/rutinas_ficheros.h"
#include "common/rutinas_tablas.h"
#include "configdb/listas_grafico.h"
#include "display/registro_grafico.h"
#include "display/tipos_objeto.h"
#include "language/idioma_rele.h"
#include "link/comunicaciones_enviar.h"
#include "platform/ui.h"

bool gManiobraPMan = false;

namespace {

// Dictionary texts.
constexpr std::int16_t kTextoListo = 70;
constexpr std::int16_t kTextoCargandoEditor = 106;
constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoNoConectado = 586;
constexpr std::int16_t kTextoEnviando = 592;
constexpr std::int16_t kTextoLimiteObjetos = 780;
constexpr std::int16_t kTextoTituloRehuso = 2154;
constexpr std::int16_t kTextoRehusoModificar = 2155;
constexpr std::int16_t kTextoTipoPendiente = 3450;   // kind name
constexpr std::int16_t kTextoSinGrupoGrafico = 3451;
constexpr std::int16_t kTextoFilasOmitidas = 3453;    // list of rows
constexpr std::int16_t kTextoFilaFueraPantalla = 3454;  // row number
constexpr std::int16_t kTextoFilaCodigo = 3455;         // row number
constexpr std::int16_t kTextoFilaRepetida = 3456;       // row number, identifier
constexpr std::int16_t kTextoFilaOcupada = 3457;        // row number

constexpr int kTeclaSuprimir = 46;
const char* const kTablaGrafico = "Grafico COMU";

std::string Titulo() {
    return gDiccionario.Texto(kTextoTitulo);
}

// To the first row; an empty table has none to move to.
void AlPrimero(db::Recordset& rs) {
    try {
        rs.moveFirst();
    } catch (const db::Error& e) {
        if (e.kind() != db::ErrorKind::NoCurrentRecord) throw;
    }
}

void Mensaje(const std::string& texto, ui::Icon icono, const std::string& titulo) {
    ui::current().setPointer(ui::Pointer::Default);
    ui::message(texto, ui::Buttons::Ok, icono, titulo);
}

}  // namespace

bool CargaObjetosFijos() {
    ObjetosFijos.assign(1, ObjetoFijo{});
    ObjetosFijos[0].Indice = -1;
    try {
        auto bd = db::Database::open(common::modelDatabasePath(), db::OpenMode::ReadOnly);
        const char* const tabla = "QZ_tarvo ObjetosFijos COMU";
        if (!ExisteTabla(tabla, bd.get())) return true;
        auto rs = bd->openRecordset(tabla, db::RecordsetType::Snapshot);
        std::vector<ObjetoFijo> fijos;
        using common::int16Field;
        for (; !rs->eof(); rs->moveNext()) {
            ObjetoFijo f;
            f.Indice = static_cast<std::int16_t>(fijos.size());
            f.apa = int16Field(rs->field("apa"), "apa");
            f.cpu = int16Field(rs->field("cpu"), "cpu");
            f.oper_b = int16Field(rs->field("oper_b"), "oper_b");
            f.oper_c = int16Field(rs->field("oper_c"), "oper_c");
            f.oper_d = int16Field(rs->field("oper_d"), "oper_d");
            f.donde = int16Field(rs->field("donde"), "donde");
            f.txt = rs->field("txt").toText();
            f.txt_m = rs->field("txt_m").toText();
            f.unidad_m = int16Field(rs->field("unidad_m"), "unidad_m");
            f.txtb0 = rs->field("txtb0").toText();
            f.txtb1 = rs->field("txtb1").toText();
            f.x = int16Field(rs->field("x"), "x");
            f.y = int16Field(rs->field("y"), "y");
            f.pag = int16Field(rs->field("pag"), "pag");
            fijos.push_back(f);
        }
        // The end entry follows the last fixed object, whatever stopped the load.
        fijos.push_back(ObjetosFijos[0]);
        ObjetosFijos = std::move(fijos);
        return true;
    } catch (const std::exception& e) {
        common::reportFailure("CargaObjetosFijos", e);
        return false;
    }
}

std::int16_t EsObjetoFijo(std::int16_t codigo) {
    for (std::size_t i = 0; i < ObjetosFijos.size() && ObjetosFijos[i].Indice != -1; ++i)
        if (ObjetosFijos[i].apa == codigo) return static_cast<std::int16_t>(i);
    return -1;
}

bool CargaDatosObjeto(const std::string& fichero) {
    LeeIdiomaRele();
    CargaTodosObjetos();
    CargaEstadoEventos(fichero);
    CargaMedidas();
    CargaContadoresAnalogicas();
    CargaObjetosFijos();
    CargaAparamentaManiobras(fichero);
    CargaEntradasSalidas();
    return true;
}

bool EditorGrafico::Carga() {
    MensajeEstado(gDiccionario.Texto(kTextoCargandoEditor), true);
    MuestraProgreso(5);
    ui::current().setPointer(ui::Pointer::Hourglass);
    MuestraProgreso(10);
    MuestraProgreso(50);
    CargaDatosObjeto(gFicheroTrabajo);
    try {
        gRS.reset();
        gBD = db::Database::open(gFicheroTrabajo);
        gTablaActual = kTablaGrafico;
        gRS = gBD->openRecordset(kTablaGrafico, db::RecordsetType::Dynaset);
        gBDAbierta = true;
    } catch (const std::exception& e) {
        Descarga();
        common::reportFailure("Form_Load", e);
        MensajeEstado(gDiccionario.Texto(kTextoListo), false);
        return false;
    }
    MuestraProgreso(70);
    pantallas_.ConfiguraPantallas();
    MuestraProgreso(80);
    CargaObjetosEnPantalla();
    MuestraProgreso(95);
    MuestraProgreso(100);
    pantallas_.PaginaActual(0);
    ui::current().setPointer(ui::Pointer::Default);
    MensajeEstado(gDiccionario.Texto(kTextoListo), false);
    return true;
}

void EditorGrafico::Descarga() {
    gRS.reset();
    gBD.reset();
    gBDAbierta = false;
}

bool EditorGrafico::BuscaRegistro(std::int16_t id) {
    if (!gRS) return false;
    for (AlPrimero(*gRS); !gRS->eof(); gRS->moveNext())
        if (gRS->field("Identificador").toInt() == id) return true;
    return false;
}

std::int16_t EditorGrafico::NuevoIdentificador() const {
    std::set<long long> guardados;
    if (gRS) {
        // Read through a second recordset: gRS keeps its place.
        auto rs = gBD->openRecordset(kTablaGrafico, db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) guardados.insert(rs->field("Identificador").toInt());
    }
    std::int16_t n = 1;
    while (n < kIdentificadorFichero && (pantallas_.IdentificadorEnUso(n) || guardados.count(n))) ++n;
    return n;
}

bool EditorGrafico::PermitidoObjetoNuevo(std::int16_t tipo) {
    try {
        long long registros = 0;
        if (gRS && !(gRS->bof() && gRS->eof())) {
            auto rs = gBD->openRecordset(kTablaGrafico, db::RecordsetType::Snapshot);
            if (!rs->eof()) rs->moveLast();
            registros = rs->recordCount();
        }
        const long long nuevos = tipo == 47 ? 2 : 1;  // a manoeuvre takes two rows
        if (registros + nuevos <= kMaximoObjetos) return true;
        Mensaje(gDiccionario.Texto(kTextoLimiteObjetos), ui::Icon::Critical, Titulo());
        return false;
    } catch (const std::exception& e) {
        common::reportFailure("PermitidoObjetoNuevo", e);
        return false;
    }
}

bool EditorGrafico::FuncionOpera(std::int16_t id, std::int16_t tipo, std::int16_t op) {
    const TipoObjeto* t = Tipo(tipo);
    if (!t) return true;
    bool cambio = false;
    switch (t->familia) {
    case FamiliaTipo::Simbolo: cambio = ObjetoSimbolo(id, tipo, op); break;
    case FamiliaTipo::Caracter: cambio = ObjetoCaracter(id, tipo, op); break;
    case FamiliaTipo::Pendiente: cambio = ObjetoPendiente(id, tipo, op); break;
    }
    // Drawing stored rows changes nothing; a refused or cancelled placing
    // neither.
    if (cambio && op != kOperacionDibujar) gGuardado = false;
    return true;
}

void EditorGrafico::DibujaGlifos(std::int16_t tipo) {
    const TipoObjeto& t = *Tipo(tipo);
    const Posicion inicio = pantallas_.Actual();
    for (int i = 0; i < t.alto; ++i)
        for (int j = 0; j < t.ancho; ++j) {
            pantallas_.PonActual(inicio.fila + i, inicio.columna + j);
            pantallas_.PonGlifo(t.glifos[static_cast<std::size_t>(i * t.ancho + j)]);
        }
}

void EditorGrafico::RehusaModificacion(std::int16_t tipo) {
    const std::string nombre = Mayusculas(gDiccionario.Texto(Tipo(tipo)->textoNombre));
    Mensaje(gDiccionario.Texto(kTextoRehusoModificar, nombre), ui::Icon::Information,
            gDiccionario.Texto(kTextoTituloRehuso));
}

// Static symbols and display characters differ only in their record: both
// draw a fixed block of glyphs and take no parameters. The record is stored
// first and the cells marked after it, so a failed store marks nothing.
bool EditorGrafico::ObjetoSimbolo(std::int16_t id, std::int16_t tipo, std::int16_t op) {
    const TipoObjeto& t = *Tipo(tipo);
    try {
        switch (op) {
        case kOperacionNuevo: {
            const Posicion clic = pantallas_.Actual();
            if (!pantallas_.HayEspacioEnPantalla(t.dFila, t.dColumna, t.alto, t.ancho)) return false;
            const Posicion bloque = pantallas_.Actual();
            try {
                const auto pagina = static_cast<std::int16_t>(pantallas_.PaginaActual());
                if (t.familia == FamiliaTipo::Caracter)
                    GuardaObjetoTexto(*gRS, 0, id, tipo, t.apa, 0,
                                      CaracterPagina437(static_cast<std::uint8_t>(t.caracter)),
                                      static_cast<std::int16_t>(bloque.fila),
                                      static_cast<std::int16_t>(bloque.columna), pagina);
                else
                    GuardaObjetoSimbolo(*gRS, id, tipo, t.apa, 0, "", 0, static_cast<std::int16_t>(bloque.fila),
                                        static_cast<std::int16_t>(bloque.columna), pagina);
            } catch (...) {
                pantallas_.PonActual(clic.fila, clic.columna);
                throw;
            }
            pantallas_.OcupaEspacioEnPantalla(id, t.alto, t.ancho);
            DibujaGlifos(tipo);
            pantallas_.PonActual(clic.fila, clic.columna);
            return true;
        }
        case kOperacionDibujar: {
            const RegistroGrafico r = LeeRegistroGrafico(*gRS);
            pantallas_.PaginaActual(r.pag);
            pantallas_.PonActual(r.x, r.y);
            pantallas_.OcupaEspacioEnPantalla(id, t.alto, t.ancho);
            DibujaGlifos(tipo);
            return false;
        }
        case kOperacionModificar:
            RehusaModificacion(tipo);
            return false;
        case kOperacionBorrar:
            gRS->deleteRecord();
            return true;
        default:
            return false;
        }
    } catch (const std::exception& e) {
        common::reportFailure(t.procedimiento, e);
        return false;
    }
}

bool EditorGrafico::ObjetoCaracter(std::int16_t id, std::int16_t tipo, std::int16_t op) {
    return ObjetoSimbolo(id, tipo, op);
}

// Kinds whose placing and parameters come with a later version: their
// stored rows are kept, shown as "?" at their first cell, and can be deleted.
bool EditorGrafico::ObjetoPendiente(std::int16_t id, std::int16_t tipo, std::int16_t op) {
    const TipoObjeto& t = *Tipo(tipo);
    try {
        switch (op) {
        case kOperacionNuevo:
        case kOperacionModificar:
            Mensaje(gDiccionario.Texto(kTextoTipoPendiente, gDiccionario.Texto(t.textoNombre)),
                    ui::Icon::Information, Titulo());
            return false;
        case kOperacionDibujar: {
            if (tipo == 25) return false;  // the file object has no cells
            const RegistroGrafico r = LeeRegistroGrafico(*gRS);
            pantallas_.PaginaActual(r.pag);
            pantallas_.PonActual(r.x, r.y);
            pantallas_.OcupaEspacioEnPantalla(id, 1, 1);
            pantallas_.EscribeTextoEnPantalla("?");
            return false;
        }
        case kOperacionBorrar:
            gRS->deleteRecord();
            // A manoeuvre's text row follows it with the same identifier.
            if (tipo == 47) {
                gRS->moveNext();
                if (!gRS->eof() && gRS->field("Identificador").toInt() == id) gRS->deleteRecord();
            }
            return true;
        default:
            return false;
        }
    } catch (const std::exception& e) {
        common::reportFailure(t.procedimiento, e);
        return false;
    }
}

void EditorGrafico::PulsaCelda(int tipoPaleta) {
    const Posicion a = pantallas_.Actual();
    const std::int16_t v = pantallas_.Mapa(pantallas_.PaginaActual(), a.fila, a.columna);
    if (v != kCeldaLibre) {
        ui::current().beep();
        return;
    }
    if (tipoPaleta < 0 || !gRS) return;
    const std::int16_t n = NuevoIdentificador();
    const auto tipo = static_cast<std::int16_t>(tipoPaleta);
    if (PermitidoObjetoNuevo(tipo)) FuncionOpera(n, tipo, kOperacionNuevo);
}

void EditorGrafico::DobleClickCelda() {
    gManiobraPMan = false;
    const Posicion a = pantallas_.Actual();
    const std::int16_t v = pantallas_.Mapa(pantallas_.PaginaActual(), a.fila, a.columna);
    if (v == kCeldaLibre || v == kCeldaReservada) return;
    try {
        if (!BuscaRegistro(v)) return;
        gManiobraPMan = (gRS->field("cpu").toInt() & 1) == 0;
        FuncionOpera(v, static_cast<std::int16_t>(gRS->field("apaN2").toInt()), kOperacionModificar);
    } catch (const std::exception& e) {
        common::reportFailure("Pantalla_DblClick", e);
    }
}

void EditorGrafico::TeclaCelda(int codigoTecla) {
    if (codigoTecla != kTeclaSuprimir) return;
    const Posicion a = pantallas_.Actual();
    BorraObjeto(pantallas_.Mapa(pantallas_.PaginaActual(), a.fila, a.columna));
}

void EditorGrafico::BorraObjeto(std::int16_t id) {
    if (id == kCeldaLibre || id == kCeldaReservada) return;
    try {
        if (BuscaRegistro(id)) {
            FuncionOpera(id, static_cast<std::int16_t>(gRS->field("apaN2").toInt()), kOperacionBorrar);
            AlPrimero(*gRS);
            if (!gRS->eof()) gRS->moveLast();
        }
    } catch (const std::exception& e) {
        common::reportFailure("BorraObjeto", e);
    }
    const Posicion a = pantallas_.Actual();
    pantallas_.LiberaObjeto(id);
    pantallas_.PonActual(a.fila, a.columna);
}

bool EditorGrafico::CargaObjetosEnPantalla(bool avisaOmitidas) {
    std::vector<std::string> omitidas;
    std::set<long long> vistos;
    long long anterior = 0;  // identifier of the row before, for a manoeuvre's text row
    bool anteriorManiobra = false;
    try {
        if (!gRS) return false;
        long long fila = 0;
        for (AlPrimero(*gRS); !gRS->eof(); gRS->moveNext()) {
            ++fila;
            const RegistroGrafico r = LeeRegistroGrafico(*gRS);
            const TipoObjeto* t = Tipo(r.apaN2);
            const bool textoManiobra = anteriorManiobra && r.Identificador == anterior && r.apa == 11;
            anteriorManiobra = r.apaN2 == 47;
            anterior = r.Identificador;
            if (textoManiobra) continue;  // drawn with its manoeuvre
            std::string fallo;
            if (!t || !CodigoDeTipo(r.apa, r.apaN2) || r.Identificador <= 0) {
                fallo = gDiccionario.Texto(kTextoFilaCodigo, fila);
            } else if (r.apaN2 != 25) {
                const int alto = t->familia == FamiliaTipo::Pendiente ? 1 : t->alto;
                const int ancho = t->familia == FamiliaTipo::Pendiente ? 1 : t->ancho;
                if (r.pag < 0 || r.pag >= kPaginas || r.x < 0 || r.y < 0 || r.x + alto > kFilas ||
                    r.y + ancho > kColumnas) {
                    fallo = gDiccionario.Texto(kTextoFilaFueraPantalla, fila);
                } else if (vistos.count(r.Identificador) || pantallas_.IdentificadorEnUso(r.Identificador)) {
                    fallo = gDiccionario.Texto(kTextoFilaRepetida, fila, r.Identificador);
                } else {
                    for (int i = 0; i < alto && fallo.empty(); ++i)
                        for (int j = 0; j < ancho && fallo.empty(); ++j)
                            if (pantallas_.Mapa(r.pag, r.x + i, r.y + j) != kCeldaLibre)
                                fallo = gDiccionario.Texto(kTextoFilaOcupada, fila);
                }
            } else if (vistos.count(r.Identificador)) {
                fallo = gDiccionario.Texto(kTextoFilaRepetida, fila, r.Identificador);
            }
            vistos.insert(r.Identificador);
            if (!fallo.empty()) {
                omitidas.push_back(fallo);
                continue;
            }
            FuncionOpera(r.Identificador, r.apaN2, kOperacionDibujar);
        }
    } catch (const std::exception& e) {
        common::reportFailure("CargaObjetosEnPantalla", e);
        return false;
    }
    if (avisaOmitidas && !omitidas.empty()) {
        std::string lista;
        for (const std::string& o : omitidas) lista += "\r\n" + o;
        Mensaje(gDiccionario.Texto(kTextoFilasOmitidas, lista), ui::Icon::Exclamation, Titulo());
    }
    return true;
}

void EnviaPantallaGrafico(const std::string& titulo) {
    if (gModoTrabajo != kModoConectado) {
        Mensaje(gDiccionario.Texto(kTextoNoConectado), ui::Icon::Critical, Titulo());
        return;
    }
    if (!ExisteGrupo(kTablaGrafico)) {
        // Nothing would travel: say so rather than report a send.
        Mensaje(gDiccionario.Texto(kTextoSinGrupoGrafico), ui::Icon::Exclamation, Titulo());
        return;
    }
    EnviaGrupos(gFicheroTrabajo, {kTablaGrafico}, gDiccionario.Texto(kTextoEnviando) + " " + titulo + "...");
}
