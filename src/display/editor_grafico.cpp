#include "display/editor_grafico.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/grupos_const.h"
#include "common/listas_grafico.h"
#include "common/mensajes_estado.h"
#include "common/message_list.h"
#include "common/pagina_437.h"
#include "common/rutinas_ficheros.h"
#include "common/rutinas_tablas.h"
#include "configdb/listas_grafico.h"
#include "display/registro_grafico.h"
#include "display/tipos_objeto.h"
#include "language/idioma_rele.h"
#include "link/comunicaciones_enviar.h"
#include "link/fila_grafico.h"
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
constexpr std::int16_t kTextoFilasOmitidas = 3453;    // list of rows (given empty, it follows)
constexpr std::int16_t kTextoFilaFueraPantalla = 3454;  // row number
constexpr std::int16_t kTextoFilaRepetida = 3456;       // row number, identifier
constexpr std::int16_t kTextoFilaOcupada = 3457;        // row number
constexpr std::int16_t kTextoFilaReservada = 3458;      // row number
constexpr std::int16_t kTextoFilasImposibles = 3570;    // list of rows (given empty, it follows)
constexpr std::int16_t kTextoFilaImposible = 3571;      // row number
constexpr std::int16_t kTextoFilasDanadas = 3460;       // table
constexpr std::int16_t kTextoMarca = 3474;              // page, row, column
constexpr std::int16_t kTextoSinMarca = 3476;
constexpr std::int16_t kTextoSinNombre = 3650;  // followed by the records, one a line
constexpr std::int16_t kTextoMotivoOcupada = 3479;
constexpr std::int16_t kTextoMotivoRepetida = 3480;
constexpr std::int16_t kTextoMotivoReservada = 3481;

// What marks a damaged row's cell.
const char* const kMarcaDanada = "!";

constexpr int kTeclaSuprimir = 46;
const char* const kTablaGrafico = "Grafico COMU";
constexpr std::int16_t kCodigoManiobra = 56;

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

// The row as stored, every field as text: finds a damaged row again.
std::string Firma(const db::Recordset& rs) {
    std::string firma;
    for (int i = 0; i < rs.fieldCount(); ++i) firma += rs.field(i).toText() + '\x1f';
    return firma;
}

void Mensaje(const std::string& texto, ui::Icon icono, const std::string& titulo) {
    ui::current().setPointer(ui::Pointer::Default);
    ui::message(texto, ui::Buttons::Ok, icono, titulo);
}

std::array<ProcedimientosFamilia, kNumFamilias>& Familias() {
    static std::array<ProcedimientosFamilia, kNumFamilias> familias{};
    return familias;
}

const ProcedimientosFamilia* Instalada(FamiliaTipo familia) {
    const ProcedimientosFamilia& p = Familias()[static_cast<std::size_t>(familia)];
    return p.opera && p.huella ? &p : nullptr;
}

// The cells of a stored row of the display `filas`, by its kind's procedures.
HuellaObjeto Huella(const RegistroGrafico& r, const std::vector<FilaGrafico>& filas) {
    HuellaObjeto huella;
    if (const ProcedimientosFamilia* p = Instalada(Tipo(r.apaN2)->familia)) {
        huella = p->huella(r, filas);
    } else if (r.apaN2 != 25) {
        huella.bloques.push_back({r.x, r.y, 1, 1});
        huella.entera = true;
    }
    return huella;
}

// The cells of a damaged row as far as its kind and place can be read.
HuellaObjeto HuellaDanada(const FilaGrafico& fila, const std::vector<FilaGrafico>& filas) {
    const auto legible = [&fila](const char* campo) {
        return std::none_of(fila.danos.begin(), fila.danos.end(),
                            [campo](const DanoGrafico& d) { return d.campo == campo; });
    };
    const RegistroGrafico& r = fila.registro;
    // Without its place nothing is known of its cells.
    if (!legible("x") || !legible("y") || !legible("pag")) return {};
    // Its kind's cells where its kind can be read, else the cell of its place.
    if (legible("apaN2") && Tipo(r.apaN2)) return Huella(r, filas);
    HuellaObjeto huella;
    huella.bloques.push_back({r.x, r.y, 1, 1});
    return huella;
}

// The send's question (link/fila_grafico.h): the rows the editor marks
// because another row holds their cells or their Identificador, or because
// the display keeps their cells for itself. The answer comes from the rows
// alone, whatever windows are open.
std::vector<std::string> MotivosSinDibujarEditor(const std::vector<FilaGrafico>& filas) {
    const std::vector<DestinoFilaGrafico> destinos = DestinoFilasGrafico(filas);
    std::vector<std::string> motivos(filas.size());
    for (std::size_t k = 0; k < filas.size(); ++k) {
        switch (destinos[k].destino) {
            case DestinoFila::Ocupada: motivos[k] = gDiccionario.Texto(kTextoMotivoOcupada); break;
            case DestinoFila::Reservada: motivos[k] = gDiccionario.Texto(kTextoMotivoReservada); break;
            case DestinoFila::Repetida: motivos[k] = gDiccionario.Texto(kTextoMotivoRepetida); break;
            default: break;
        }
    }
    return motivos;
}

}  // namespace

void InstalaFamiliaObjeto(FamiliaTipo familia, ProcedimientosFamilia procedimientos) {
    Familias()[static_cast<std::size_t>(familia)] = procedimientos;
    // The send asks the editor while the editor knows the cells of some kind.
    const bool alguna = std::any_of(Familias().begin(), Familias().end(),
                                    [](const ProcedimientosFamilia& p) { return p.opera && p.huella; });
    InstalaMotivosSinDibujar(alguna ? MotivosSinDibujarEditor : nullptr);
}

const RegistroGrafico* TextoManiobra(const std::vector<FilaGrafico>& filas, std::int16_t id) {
    for (const FilaGrafico& f : filas)
        if (!f.danada() && f.registro.apaN2 == 21 && f.registro.apa == 11 && f.registro.Identificador == id)
            return &f.registro;
    return nullptr;
}

std::vector<DestinoFilaGrafico> DestinoFilasGrafico(const std::vector<FilaGrafico>& filas, Pantallas mapa) {
    std::vector<DestinoFilaGrafico> destinos(filas.size());
    // A manoeuvre's text row goes with the manoeuvre of its identifier,
    // wherever it stands in the table.
    std::set<long long> maniobras, vistos;
    for (const FilaGrafico& f : filas)
        if (!f.danada() && f.registro.apaN2 == 47) maniobras.insert(f.registro.Identificador);
    for (std::size_t k = 0; k < filas.size(); ++k) {
        DestinoFilaGrafico& d = destinos[k];
        if (filas[k].danada()) {
            d.destino = DestinoFila::Danada;
            d.huella = HuellaDanada(filas[k], filas);
            continue;
        }
        const RegistroGrafico& r = filas[k].registro;
        if (maniobras.count(r.Identificador) && TextoManiobra(filas, r.Identificador) == &r) {
            d.destino = DestinoFila::ConSuManiobra;
            continue;
        }
        d.huella = Huella(r, filas);
        const HuellaObjeto& huella = d.huella;
        const bool repetido = vistos.count(r.Identificador) || mapa.IdentificadorEnUso(r.Identificador);
        vistos.insert(r.Identificador);
        // The anchor must lie on the display; a fixed block must lie on it whole.
        bool fuera = false, recortado = false, ocupado = false, reservado = false;
        if (!huella.bloques.empty()) {
            const HuellaObjeto::Bloque& a = huella.bloques.front();
            fuera = r.pag < 0 || r.pag >= kPaginas || a.fila < 0 || a.columna < 0 || a.fila >= kFilas ||
                    a.columna >= kColumnas;
            for (const HuellaObjeto::Bloque& b : huella.bloques) {
                if (b.fila < 0 || b.columna < 0 || b.fila + b.alto > kFilas ||
                    b.columna + b.ancho > kColumnas)
                    recortado = true;
                for (int i = 0; !fuera && i < b.alto; ++i)
                    for (int j = 0; j < b.ancho; ++j) {
                        const int f = b.fila + i, c = b.columna + j;
                        if (f < 0 || f >= kFilas || c < 0 || c >= kColumnas) continue;
                        const std::int16_t celda = mapa.Mapa(r.pag, f, c);
                        if (celda == kCeldaReservada)
                            reservado = true;
                        else if (celda != kCeldaLibre)
                            ocupado = true;
                    }
            }
            if (huella.entera && recortado) fuera = true;
        }
        if (fuera) {
            d.destino = DestinoFila::Fuera;
        } else if (repetido) {
            d.destino = DestinoFila::Repetida;
        } else if (ocupado) {
            d.destino = DestinoFila::Ocupada;
        } else if (reservado) {
            d.destino = DestinoFila::Reservada;
        } else {
            d.imposible = recortado || !huella.posible;
            // Drawn, it takes its cells on the page as its kind draws them:
            // cut at the page's edges.
            mapa.PaginaActual(r.pag);
            for (const HuellaObjeto::Bloque& b : huella.bloques)
                for (int i = 0; i < b.alto; ++i)
                    for (int j = 0; j < b.ancho; ++j) {
                        const int f = b.fila + i, c = b.columna + j;
                        if (f < 0 || f >= kFilas || c < 0 || c >= kColumnas) continue;
                        mapa.PonActual(f, c);
                        mapa.OcupaEspacioEnPantalla(r.Identificador, 1, 1);
                    }
        }
    }
    return destinos;
}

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
    std::vector<std::string> sinNombre;
    LeeIdiomaRele();
    CargaTodosObjetos();
    CargaEstadoEventos(fichero, &sinNombre);
    CargaMedidas(&sinNombre);
    CargaContadoresAnalogicas(&sinNombre);
    CargaObjetosFijos();
    CargaAparamentaManiobras(fichero, &sinNombre);
    CargaEntradasSalidas(&sinNombre);
    // Points without a name are listed with an empty one: said once here,
    // never again while the display is drawn or printed.
    if (!sinNombre.empty()) {
        Mensaje(gDiccionario.Texto(kTextoSinNombre) + "\r\n" + common::messageList(sinNombre),
                ui::Icon::Exclamation, Titulo());
    }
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
        AbreTabla();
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

void EditorGrafico::AbreTabla() {
    gRS.reset();
    gBD = db::Database::open(gFicheroTrabajo);
    gTablaActual = kTablaGrafico;
    gRS = gBD->openRecordset(kTablaGrafico, db::RecordsetType::Dynaset);
    gBDAbierta = true;
}

bool EditorGrafico::TablaAbierta(const char* procedimiento) {
    if (gRS) return true;
    // The table was closed under the editor (a save around which the working
    // copy did not open again): open it anew, or say why not, rather than
    // let the edit vanish without a word.
    try {
        AbreTabla();
        return true;
    } catch (const std::exception& e) {
        Descarga();
        common::reportFailure(procedimiento, e);
        return false;
    }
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
    if (const ProcedimientosFamilia* p = Instalada(t->familia))
        cambio = p->opera(*this, id, tipo, op);
    else
        cambio = ObjetoPendiente(id, tipo, op);
    // Drawing stored rows changes nothing; a refused or cancelled placing
    // neither.
    if (cambio && op != kOperacionDibujar) gGuardado = false;
    return true;
}

void EditorGrafico::RehusaModificacion(std::int16_t tipo) {
    const std::string nombre = Mayusculas(gDiccionario.Texto(Tipo(tipo)->textoNombre));
    Mensaje(gDiccionario.Texto(kTextoRehusoModificar, nombre), ui::Icon::Information,
            gDiccionario.Texto(kTextoTituloRehuso));
}

// Kinds whose procedures are not installed: their stored rows are kept,
// shown as "?" at their first cell, and can be deleted.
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
    if (tipoPaleta < 0 || !TablaAbierta("Pantalla_MouseDown")) return;
    const std::int16_t n = NuevoIdentificador();
    const auto tipo = static_cast<std::int16_t>(tipoPaleta);
    if (PermitidoObjetoNuevo(tipo)) FuncionOpera(n, tipo, kOperacionNuevo);
}

void EditorGrafico::DobleClickCelda() {
    gManiobraPMan = false;
    const Posicion a = pantallas_.Actual();
    const std::int16_t v = pantallas_.Mapa(pantallas_.PaginaActual(), a.fila, a.columna);
    if (v == kCeldaLibre || v == kCeldaReservada) return;
    if (v < kCeldaReservada) {
        // A damaged row cannot be modified: say again what is wrong with it.
        if (const FilaMarcada* m = Marcada(v)) Mensaje(m->nombre, ui::Icon::Exclamation, Titulo());
        return;
    }
    if (!TablaAbierta("Pantalla_DblClick")) return;
    try {
        if (!BuscaRegistro(v)) return;
        // A manoeuvre's list is told by its own row (code 56), never by its
        // text row, whichever of the two comes first in the table.
        auto maniobra =
            gBD->openRecordset("SELECT cpu FROM [Grafico COMU] WHERE Identificador = ? AND apa = ?",
                               db::RecordsetType::Snapshot, {db::Value(v), db::Value(kCodigoManiobra)});
        const long long cpu = maniobra->eof() ? gRS->field("cpu").toInt() : maniobra->field(0).toInt();
        gManiobraPMan = (cpu & 1) == 0;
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
    if (id < kCeldaReservada) return BorraFilaDanada(id);
    if (!TablaAbierta("BorraObjeto")) return;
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
    std::vector<std::string> omitidas, imposibles, danadas;
    danadas_.clear();
    try {
        if (!gRS) return false;
        // One reading of every row; what is damaged in it is drawn as a mark.
        std::vector<FilaGrafico> filas;
        std::vector<std::string> firmas;
        for (AlPrimero(*gRS); !gRS->eof(); gRS->moveNext()) {
            filas.push_back(LeeFilaGrafico(*gRS));
            filas.back().posicion = static_cast<long long>(filas.size());
            firmas.push_back(Firma(*gRS));
        }
        // Which rows are drawn is decided on a copy of the map; the kinds
        // then draw them here, on the same cells.
        const std::vector<DestinoFilaGrafico> destinos = DestinoFilasGrafico(filas, pantallas_);
        // Rows left undrawn that still lie on the display: their cells are
        // marked once every sound row is drawn.
        struct SinDibujar {
            std::size_t fila;
            std::string nombre;
        };
        std::vector<SinDibujar> sinDibujar;
        std::size_t k = 0;
        for (AlPrimero(*gRS); !gRS->eof() && k < filas.size(); gRS->moveNext(), ++k) {
            const long long fila = filas[k].posicion;
            const RegistroGrafico& r = filas[k].registro;
            switch (destinos[k].destino) {
                case DestinoFila::Dibujada:
                    if (destinos[k].imposible)
                        imposibles.push_back(gDiccionario.Texto(kTextoFilaImposible, fila));
                    FuncionOpera(r.Identificador, r.apaN2, kOperacionDibujar);
                    break;
                case DestinoFila::ConSuManiobra:
                    break;
                case DestinoFila::Danada:
                    sinDibujar.push_back({k, NombraFilaGrafico(filas[k], kDanosEnLista)});
                    break;
                case DestinoFila::Fuera:
                    omitidas.push_back(gDiccionario.Texto(kTextoFilaFueraPantalla, fila));
                    break;
                case DestinoFila::Repetida:
                    sinDibujar.push_back({k, gDiccionario.Texto(kTextoFilaRepetida, fila, r.Identificador)});
                    break;
                case DestinoFila::Ocupada:
                    sinDibujar.push_back({k, gDiccionario.Texto(kTextoFilaOcupada, fila)});
                    break;
                case DestinoFila::Reservada:
                    sinDibujar.push_back({k, gDiccionario.Texto(kTextoFilaReservada, fila)});
                    break;
            }
        }
        // The marks come after every sound row, so that none takes a cell
        // a sound row covers; every free cell of an undrawn row stays taken,
        // so that no new object lands on it.
        for (const SinDibujar& u : sinDibujar) {
            const FilaGrafico& f = filas[u.fila];
            const std::string linea = MarcaFila(f, firmas[u.fila], destinos[u.fila].huella, u.nombre);
            (f.danada() ? danadas : omitidas).push_back(linea);
        }
    } catch (const std::exception& e) {
        common::reportFailure("CargaObjetosEnPantalla", e);
        return false;
    }
    if (!avisaOmitidas) return true;
    // One message for all the rows that are not drawn as stored; each list
    // follows its heading (a text quotes only so much of an argument). The
    // lists share the rows one message box has room for.
    std::size_t listas = 0;
    for (const std::vector<std::string>* lista : {&danadas, &omitidas, &imposibles})
        if (!lista->empty()) ++listas;
    const std::size_t porLista = common::kMessageListLines / std::max<std::size_t>(1, listas);
    std::string mensaje;
    const auto anade = [&](const std::string& cabecera, const std::vector<std::string>& filas) {
        if (filas.empty()) return;
        mensaje +=
            (mensaje.empty() ? "" : "\r\n\r\n") + cabecera + "\r\n" + common::messageList(filas, porLista);
    };
    anade(gDiccionario.Texto(kTextoFilasDanadas, kTablaGrafico), danadas);
    anade(gDiccionario.Texto(kTextoFilasOmitidas, ""), omitidas);
    anade(gDiccionario.Texto(kTextoFilasImposibles, ""), imposibles);
    if (!mensaje.empty()) Mensaje(mensaje, ui::Icon::Exclamation, Titulo());
    return true;
}

// An undrawn row's mark: "!" on every free cell of the row's own on its
// page, else, for a damaged row, on the first free cell of the display. The
// mark keeps those cells taken; Delete on any of them removes the row.
std::string EditorGrafico::MarcaFila(const FilaGrafico& fila, const std::string& firma, const HuellaObjeto& huella,
                                     const std::string& nombre) {
    const RegistroGrafico& r = fila.registro;
    const auto libre = [this](int p, int f, int c) {
        return p >= 0 && p < kPaginas && f >= 0 && f < kFilas && c >= 0 && c < kColumnas &&
               pantallas_.Mapa(p, f, c) == kCeldaLibre;
    };
    std::vector<Posicion> celdas;
    int pagina = -1;
    for (const HuellaObjeto::Bloque& b : huella.bloques)
        for (int i = 0; i < b.alto; ++i)
            for (int j = 0; j < b.ancho; ++j)
                if (libre(r.pag, b.fila + i, b.columna + j)) celdas.push_back({b.fila + i, b.columna + j});
    if (!celdas.empty()) pagina = r.pag;
    for (int p = 0; fila.danada() && celdas.empty() && p < kPaginas; ++p)
        for (int i = 0; i < kFilas && celdas.empty(); ++i)
            for (int j = 0; j < kColumnas && celdas.empty(); ++j)
                if (libre(p, i, j)) pagina = p, celdas.push_back({i, j});
    if (celdas.empty()) return fila.danada() ? nombre + "; " + gDiccionario.Texto(kTextoSinMarca) : nombre;
    const auto marca = static_cast<std::int16_t>(kCeldaReservada - 1 - static_cast<int>(danadas_.size()));
    pantallas_.PaginaActual(pagina);
    for (const Posicion& celda : celdas) {
        pantallas_.PonActual(celda.fila, celda.columna);
        pantallas_.OcupaEspacioEnPantalla(marca, 1, 1);
        pantallas_.EscribeTextoEnPantalla(kMarcaDanada);
    }
    // A click on the mark names the row with everything wrong in it.
    danadas_.push_back({marca, firma, fila.danada() ? NombraFilaGrafico(fila) : nombre});
    const Posicion& primera = celdas.front();
    return nombre + "; " + gDiccionario.Texto(kTextoMarca, pagina + 1, primera.fila + 1, primera.columna + 1);
}

const EditorGrafico::FilaMarcada* EditorGrafico::Marcada(std::int16_t marca) const {
    for (const FilaMarcada& m : danadas_)
        if (m.marca == marca) return &m;
    return nullptr;
}

void EditorGrafico::BorraFilaDanada(std::int16_t marca) {
    const FilaMarcada* m = Marcada(marca);
    if (!m || !TablaAbierta("BorraObjeto")) return;
    try {
        for (AlPrimero(*gRS); !gRS->eof(); gRS->moveNext()) {
            if (Firma(*gRS) != m->firma) continue;
            gRS->deleteRecord();
            gGuardado = false;
            break;
        }
        AlPrimero(*gRS);
        if (!gRS->eof()) gRS->moveLast();
    } catch (const std::exception& e) {
        common::reportFailure("BorraObjeto", e);
        return;
    }
    const Posicion a = pantallas_.Actual();
    pantallas_.LiberaObjeto(marca);
    pantallas_.PonActual(a.fila, a.columna);
    danadas_.erase(danadas_.begin() + (m - danadas_.data()));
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
