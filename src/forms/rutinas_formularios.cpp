#include "forms/rutinas_formularios.h"

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/grupos_const.h"
#include "common/main_window.h"
#include "link/codificacion.h"
#include "platform/db.h"
#include "platform/ui.h"

namespace {

constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoGuardarCambios = 3400;
constexpr std::int16_t kTextoFaltaCampo = 3401;
constexpr std::int16_t kTextoTablaVacia = 3402;
constexpr std::int16_t kTextoFaltaTabla = 3403;
constexpr std::int16_t kTextoCodificacionMala = 3410;

void CierraTodo() {
    try {
        if (gTablaAuxiliar) gTablaAuxiliar->close();
    } catch (...) {
    }
    try {
        if (gRS) gRS->close();
    } catch (...) {
    }
    try {
        if (gBD) gBD->close();
    } catch (...) {
    }
    gTablaAuxiliar.reset();
    gRS.reset();
    gBD.reset();
    gBDAbierta = false;
}

// Moves gRS to its record `posicion` (from 1).
void VaARegistro(int posicion) {
    gRS->moveFirst();
    if (posicion > 1) gRS->move(posicion - 1);
}

void CargaLista(const std::string& tabla, std::vector<std::string>& lista) {
    auto rs = gBD->openRecordset(tabla, db::RecordsetType::Dynaset);
    lista.assign(1, "");
    for (; !rs->eof(); rs->moveNext()) lista.push_back(rs->field("NombreAjuste").toText());
}

const std::string& Entrada(const std::vector<std::string>& lista, long long posicion) {
    static const std::string vacio;
    if (posicion <= 0 || posicion >= static_cast<long long>(lista.size())) return vacio;
    return lista[static_cast<std::size_t>(posicion)];
}

}  // namespace

std::vector<std::string> AbreTablaAjustes(const std::string& tabla, const std::vector<std::string>& campos) {
    CierraTodo();
    gBD = db::Database::open(gFicheroTrabajo);
    if (!gBD->hasTable(tabla)) {
        CierraTodo();
        throw FalloTablaAjustes(gDiccionario.Texto(kTextoFaltaTabla, tabla));
    }
    gTablaActual = tabla;
    gRS = gBD->openRecordset(tabla, db::RecordsetType::Dynaset);
    for (const std::string& campo : campos) {
        if (!gRS->hasField(campo)) {
            CierraTodo();
            throw FalloTablaAjustes(gDiccionario.Texto(kTextoFaltaCampo, tabla, campo));
        }
    }
    if (gRS->eof()) {
        CierraTodo();
        throw FalloTablaAjustes(gDiccionario.Texto(kTextoTablaVacia, tabla));
    }
    std::vector<std::string> malos;
    if (gRS->hasField("Codificacion")) {
        for (; !gRS->eof(); gRS->moveNext()) {
            const std::string texto = gRS->field("Codificacion").toText();
            if (!texto.empty() && !codificacion::isValid(texto)) malos.push_back(gRS->field("NombreAjuste").toText());
        }
    }
    gRS->moveFirst();
    gBDAbierta = true;
    return malos;
}

void AvisaCodificacionMala(const std::string& tabla, const std::vector<std::string>& registros) {
    if (registros.empty()) return;
    std::string lista;
    for (const std::string& nombre : registros) lista += (lista.empty() ? "" : ", ") + nombre;
    ui::current().setPointer(ui::Pointer::Default);
    ui::message(gDiccionario.Texto(kTextoCodificacionMala, tabla, "Codificacion", lista), ui::Buttons::Ok,
                ui::Icon::Exclamation, gDiccionario.Texto(kTextoTitulo));
}

int LlenaListaAjustes(VistaAjustes& vista, const std::string& campo, int actual) {
    gRS->moveFirst();
    for (; !gRS->eof(); gRS->moveNext()) vista.cmb_ListaNombreAjustes.push_back(gRS->field(campo).toText());
    vista.ListIndex = actual - 1;
    VaARegistro(actual);
    return static_cast<int>(vista.cmb_ListaNombreAjustes.size());
}

void MuestraNumeroAjuste(VistaAjustes& vista) {
    vista.lbl_DisplayNumeroAjustes = std::to_string(gRegistroActual) + "/" + std::to_string(vista.NumeroAjustes);
}

void MarcaCambios(VistaAjustes& vista) {
    if (!vista.Inicializado) return;
    vista.pnl_Aviso = false;
    vista.btn_SaveChanges = true;
    vista.btn_UndoChanges = true;
}

void EstadoInicial(VistaAjustes& vista) {
    vista.btn_Next = vista.NumeroAjustes > 1;
    vista.btn_Previous = false;
    vista.btn_SaveChanges = false;
    vista.btn_UndoChanges = false;
}

namespace {

// The record gRegistroActual is shown, with the buttons that follow it.
void MuestraOtroRegistro(VistaAjustes& vista, const CargaRegistro& cargar) {
    MuestraNumeroAjuste(vista);
    vista.ListIndex = gRegistroActual - 1;
    vista.btn_Previous = gRegistroActual != 1;
    vista.btn_Next = gRegistroActual != vista.NumeroAjustes;
    vista.btn_SaveChanges = false;
    vista.btn_UndoChanges = false;
    vista.pnl_Aviso = false;
    ui::current().processEvents();
    cargar();
}

}  // namespace

void AjusteSiguiente(VistaAjustes& vista, const CargaRegistro& cargar) {
    vista.Inicializado = false;
    if (gRegistroActual < vista.NumeroAjustes) {
        gRS->moveNext();
        ++gRegistroActual;
        MuestraOtroRegistro(vista, cargar);
    } else {
        vista.btn_Next = false;
    }
    vista.Inicializado = true;
}

void AjusteAnterior(VistaAjustes& vista, const CargaRegistro& cargar) {
    vista.Inicializado = false;
    if (gRegistroActual > 1) {
        gRS->movePrevious();
        --gRegistroActual;
        MuestraOtroRegistro(vista, cargar);
    } else {
        vista.btn_Previous = false;
    }
    vista.Inicializado = true;
}

void SeleccionaAjusteLista(VistaAjustes& vista, int indice, const CargaRegistro& cargar) {
    if (!vista.Inicializado || indice < 0 || indice >= vista.NumeroAjustes) return;
    vista.Inicializado = false;
    gRegistroActual = indice + 1;
    VaARegistro(gRegistroActual);
    MuestraOtroRegistro(vista, cargar);
    vista.Inicializado = true;
}

void DeshaceCambios(VistaAjustes& vista, const CargaRegistro& cargar) {
    cargar();
    vista.btn_SaveChanges = false;
    vista.btn_UndoChanges = false;
}

void TrasGuardar(VistaAjustes& vista, const std::string& campoLista) {
    vista.btn_SaveChanges = false;
    vista.btn_UndoChanges = false;
    if (!campoLista.empty()) {
        vista.cmb_ListaNombreAjustes.clear();
        vista.NumeroAjustes = LlenaListaAjustes(vista, campoLista, gRegistroActual);
    }
    vista.pnl_Aviso = true;
}

bool PreguntaGuardar(const VistaAjustes& vista, const std::function<bool()>& guardar) {
    if (!vista.HayCambios()) return true;
    const ui::Answer respuesta = ui::message(gDiccionario.Texto(kTextoGuardarCambios), ui::Buttons::YesNoCancel,
                                             ui::Icon::Question, gDiccionario.Texto(kTextoTitulo));
    if (respuesta == ui::Answer::Cancel) return false;
    if (respuesta == ui::Answer::Yes) return guardar();
    return true;
}

void CierraTablaAjustes() {
    CierraTodo();
    MuestraPortada();
}

void CargaNombresSenyales(const std::string& tablaEstados) {
    {
        auto modelo = db::Database::open(common::modelDatabasePath());
        auto rs = modelo->openRecordset(tablaEstados, db::RecordsetType::Dynaset);
        const bool hayLigado = rs->hasField("Ligado");
        gEstados.assign(1, EstadoSenyal{});
        for (; !rs->eof(); rs->moveNext()) {
            EstadoSenyal estado;
            estado.Entrada = rs->field("Entrada").toText();
            if (hayLigado) {
                const db::Value ligado = rs->field("Ligado");
                if (!ligado.isNull() && ligado.toInt() != -1) estado.Ligado = static_cast<int>(ligado.toInt());
            }
            gEstados.push_back(estado);
        }
    }
    const std::pair<const char*, std::vector<std::string>*> listas[] = {
        {"TiempoAperturaCierre CTRL", &gNombresAperturaCierre},
        {"TiempoPrevio CTRL", &gNombresTiempoPrevio},
        {"TiempoEntradas CTRL", &gNombresTiempoEntradas},
    };
    for (const auto& [tabla, lista] : listas)
        if (ExisteGrupo(tabla)) CargaLista(tabla, *lista);
}

void BorraNombresSenyales() {
    for (std::vector<std::string>* lista : {&gNombresAperturaCierre, &gNombresTiempoPrevio, &gNombresTiempoEntradas})
        lista->assign(2, "");
}

std::string NombreMascara(int grupo, int k) {
    const long long s = static_cast<long long>(grupo) * 16 + k + 1;
    if (s < 1 || s >= static_cast<long long>(gEstados.size())) return "";
    const EstadoSenyal& estado = gEstados[static_cast<std::size_t>(s)];
    const long long L = estado.Ligado;
    std::string ligado;
    if (L > 0 && L < 100)
        ligado = Entrada(gNombresAperturaCierre, L);
    else if (L >= 100 && L <= 999)
        ligado = Entrada(gNombresTiempoPrevio, L - 100);
    else if (L >= 1000 && L <= 9999)
        ligado = Entrada(gNombresTiempoEntradas, L - 1000);
    return estado.Entrada + ligado;
}

int NumeroGruposSenyales(const std::string& tabla, bool grupos) {
    auto modelo = db::Database::open(common::modelDatabasePath());
    if (!modelo->hasTable(tabla)) throw FalloTablaAjustes(gDiccionario.Texto(kTextoFaltaTabla, tabla));
    auto rs = modelo->openRecordset(tabla, db::RecordsetType::Snapshot);
    int n = 0;
    for (; !rs->eof(); rs->moveNext()) ++n;
    if (!grupos) return n + 1;
    if (n == 0) throw FalloTablaAjustes(gDiccionario.Texto(kTextoTablaVacia, tabla));
    // Every signal on a tab: a last group of fewer than sixteen gets one too.
    return (n + 15) / 16;
}

std::int16_t NumeroEntradasControl() {
    return NumeroEntidadesGrupo("Entradas CTRL");
}
