/*
 * Describes the three event forms and their record logic, plus the LED form's layout of the
 * relay's 96 event slots. Event and LED records are read from and written to the current record of
 * gRS. When the model has event texts, an alarm's text lives in a row of "TextoEventos COMU" keyed
 * by the form's TipoTexto and the event's Indice, and GuardaEvento updates both inside one
 * transaction. For the LED form, CalculaGruposEventos picks the 16-slot groups that get a tab,
 * LeeEventosRele places each event name in its slot using the same layout, and NombreEvento reads
 * a box caption back from those slots.
 */
#include "forms/formularios_eventos.h"

#include <algorithm>
#include <cmath>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/grupos_const.h"
#include "common/message_list.h"
#include "configdb/preparacion.h"
#include "platform/db.h"
#include "platform/ui.h"

namespace {

constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoAlarmaSinFila = 3502;
constexpr std::int16_t kTextoAlarmasSinTexto = 3503;
constexpr std::int16_t kTextoCuentaEventos = 3504;

// The fields follow FormularioEventos in order: form name, table, states table, TipoTexto, status
// text and caption.
constexpr std::array kFormulariosEventos = {
    FormularioEventos{"prt_Eventos", "Eventos PROT", "QZ_tarvo Estados Proteccion", "prot", 100, "Eventos Proteccion"},
    FormularioEventos{"cnt_Eventos", "Eventos CTRL", "QZ_tarvo Estados Control", "cont", 91,
                      "Asignacion Eventos Control"},
    FormularioEventos{"com_Eventos", "Eventos COMU", "QZ_tarvo Estados Comunicaciones", "comu", 101,
                      "Eventos de Comunicacion"},
};

// The field of value box k, counted from 1, so k = 0 gives "Valor1".
std::string CampoValor(int k) {
    return "Valor" + std::to_string(k + 1);
}

void Aviso(const std::string& texto) {
    // The pointer is reset to the default before the warning is shown.
    ui::current().setPointer(ui::Pointer::Default);
    ui::message(texto, ui::Buttons::Ok, ui::Icon::Exclamation, gDiccionario.Texto(kTextoTitulo));
}

// These are the fields both form kinds need: name, signal group, image and the 16 mask fields.
std::vector<std::string> CamposComunes() {
    std::vector<std::string> campos = {"NombreAjuste", gCampoGrupoSenyales, "Codificacion"};
    for (int k = 0; k < 16; ++k) campos.push_back(CampoMascara(k));
    return campos;
}

}  // namespace

std::span<const FormularioEventos> FormulariosEventos() {
    return kFormulariosEventos;
}

const FormularioEventos* FormularioEventosDe(const std::string& nombre) {
    for (const FormularioEventos& datos : kFormulariosEventos)
        if (nombre == datos.nombre) return &datos;
    return nullptr;
}

std::vector<std::string> CamposEventos() {
    std::vector<std::string> campos = CamposComunes();
    campos.push_back("Indice");
    campos.push_back("Alarma");
    return campos;
}

RegistroEvento LeeRegistroEvento() {
    RegistroEvento registro;
    registro.grupo = common::int16Field(gRS->field(gCampoGrupoSenyales), gCampoGrupoSenyales);
    CargaMascara(registro.casillas, *gRS);
    // Blanks are trimmed from the name as it is read, so the screen never shows padding.
    registro.nombre = common::trimBlanks(gRS->field("NombreAjuste").toText());
    registro.alarma = gRS->field("Alarma").toBool();
    return registro;
}

std::optional<std::string> LeeTextoEvento(const FormularioEventos& datos, long long indice) {
    // The query is parameterised by the form's TipoTexto and the event number. Only the first
    // matching row is read.
    auto rs = gBD->openRecordset("SELECT Texto FROM " + db::quoteName(kTablaTextosEventos) +
                                     " WHERE TipoTexto = ? AND NumeroOrden = ?",
                                 db::RecordsetType::Snapshot, {datos.tipoTexto, indice});
    if (rs->eof()) return std::nullopt;
    return rs->field("Texto").toText();
}

int LlenaListaEventos(VistaAjustes& vista, const FormularioEventos& datos, bool hayTextos,
                      std::vector<std::string>& sinTexto) {
    // Each record adds exactly one list entry, so the entry count equals the record count.
    gRS->moveFirst();
    for (; !gRS->eof(); gRS->moveNext()) {
        const std::string nombre = gRS->field("NombreAjuste").toText();
        std::optional<std::string> texto;
        if (gRS->field("Alarma").toBool()) {
            if (hayTextos) texto = LeeTextoEvento(datos, gRS->field("Indice").toInt());
            // An alarm lands in `sinTexto` in two cases: when the model has no event texts at all,
            // and when its text row is missing.
            if (!texto) sinTexto.push_back(nombre);
        }
        vista.cmb_ListaNombreAjustes.push_back(texto ? *texto : nombre);
    }
    // gRegistroActual counts from 1 while ListIndex counts from 0. Moving from the first record by
    // gRegistroActual - 1 lands on it, so record 3 means move(2).
    vista.ListIndex = gRegistroActual - 1;
    gRS->moveFirst();
    if (gRegistroActual > 1) gRS->move(gRegistroActual - 1);
    return static_cast<int>(vista.cmb_ListaNombreAjustes.size());
}

void AvisaAlarmasSinTexto(const std::string& tabla, const std::vector<std::string>& nombres) {
    if (nombres.empty()) return;
    // The names come from the file: the list is quoted, and cut, as any
    // outside text.
    Aviso(gDiccionario.Texto(kTextoAlarmasSinTexto, tabla,
                             common::messageList(nombres, common::kMessageListLines, ", ")));
}

void AvisaCuentaEventos(const std::string& tabla, int registros) {
    // A table whose group the model lacks is never compared.
    if (!ExisteGrupo(tabla)) return;
    const int modelo = NumeroEntidadesGrupo(tabla);
    if (modelo == registros) return;
    // Text 3504 receives the table, the record count and the model's count, in that order.
    Aviso(gDiccionario.Texto(kTextoCuentaEventos, tabla, registros, modelo));
}

std::string CodificacionEvento(const RegistroEvento& registro) {
    return codificacion::maskGroupRecord(PalabraMascara(registro.casillas),
                                         static_cast<std::uint16_t>(registro.grupo));
}

bool GuardaEvento(const FormularioEventos& datos, const RegistroEvento& registro, bool hayTextos) {
    const std::string imagen = CodificacionEvento(registro);
    const long long indice = gRS->field("Indice").toInt();
    // The check runs before any write, and only alarms are checked. A signalling saves even
    // without a text row.
    if (hayTextos && registro.alarma && !LeeTextoEvento(datos, indice)) {
        ui::current().setPointer(ui::Pointer::Default);
        ui::message(gDiccionario.Texto(kTextoAlarmaSinFila, datos.tabla, registro.nombre, kTablaTextosEventos),
                    ui::Buttons::Ok, ui::Icon::Critical, gDiccionario.Texto(kTextoTitulo));
        return false;
    }
    // The configuration is marked unsaved before the edit begins.
    gGuardado = false;
    // The event and its text change together or not at all.
    db::Database::Transaction transaccion(*gBD);
    gRS->edit();
    try {
        for (int k = 0; k < 16; ++k)
            gRS->setField(CampoMascara(k), registro.casillas.chk_mascara[static_cast<std::size_t>(k)]);
        gRS->setField(gCampoGrupoSenyales, registro.grupo);
        gRS->setField("NombreAjuste", registro.nombre);
        gRS->setField("Codificacion", imagen);
        if (hayTextos) {
            gRS->setField("Alarma", registro.alarma);
            // A signalling writes an empty text and its encoding. Where it has no text row, the
            // UPDATE simply matches nothing.
            const std::string texto = registro.alarma ? registro.nombre : std::string();
            gBD->execute("UPDATE " + db::quoteName(kTablaTextosEventos) +
                             " SET Texto = ?, Codificacion = ? WHERE TipoTexto = ? AND NumeroOrden = ?",
                         {texto, CodificaTexto(texto), datos.tipoTexto, indice});
        }
        gRS->update();
    } catch (...) {
        // A failed write cancels the pending edit of gRS and rethrows, so commit is reached only
        // when every write has succeeded.
        gRS->cancelUpdate();
        throw;
    }
    transaccion.commit();
    return true;
}

// --- The LED form ---

TablaGruposEventos CalculaGruposEventos(int P, int C, int M) {
    // P and M are limited to 0 to 96, and C to whatever M leaves. Example: P=20, C=10, M=12.
    // Protection uses slots 0 to 19 (groups 0 and 1), control 74 to 83 (groups 4 and 5), and
    // communication 84 to 95 (group 5), giving tabs 0, 1, 4 and 5.
    P = std::clamp(P, 0, kSlotsEventos);
    M = std::clamp(M, 0, kSlotsEventos);
    C = std::clamp(C, 0, kSlotsEventos - M);
    std::array<bool, kGruposEventos> conEventos{};
    const auto marca = [&conEventos](int desde, int cuantos) {
        // Slot s belongs to group s / 16. Marking the same group twice is harmless, since each
        // group gets at most one tab.
        for (int s = desde; s < desde + cuantos; ++s) conEventos[static_cast<std::size_t>(s / 16)] = true;
    };
    marca(0, P);
    marca(kSlotsEventos - M - C, C);
    marca(kSlotsEventos - M, M);
    TablaGruposEventos tabla;
    for (int g = 0; g < kGruposEventos; ++g)
        if (conEventos[static_cast<std::size_t>(g)])
            tabla.GruposEventos[static_cast<std::size_t>(tabla.pestanas++)] = static_cast<std::int16_t>(g);
    return tabla;
}

TablaGruposEventos CalculaGruposEventos() {
    return CalculaGruposEventos(NumeroEntidadesGrupo("Eventos PROT"), NumeroEntidadesGrupo("Eventos CTRL"),
                                NumeroEntidadesGrupo("Eventos COMU"));
}

int PestanaDeGrupo(const TablaGruposEventos& tabla, int grupo) {
    for (int t = 0; t < tabla.pestanas; ++t)
        if (tabla.GruposEventos[static_cast<std::size_t>(t)] == grupo) return t;
    return -1;
}

std::string ConsultaEventosLeds(bool control, bool proteccion) {
    std::string consulta;
    // Control adds 1000 and communication 2000, so the number range tells which part an event came
    // from. The communication part is always queried.
    if (control) consulta += "SELECT Indice + 1000 , NombreAjuste FROM [Eventos CTRL] UNION ";
    if (proteccion) consulta += "SELECT Indice , NombreAjuste FROM [Eventos PROT] UNION ";
    return consulta + "SELECT Indice + 2000 , NombreAjuste FROM [Eventos COMU]";
}

EventosRele LeeEventosRele() {
    const bool control = ExisteGrupo("Eventos CTRL");
    const bool proteccion = ExisteGrupo("Eventos PROT");
    EventosRele eventos;
    // The union's order is the event number's; SQLite is asked for it.
    auto rs = gBD->openRecordset(ConsultaEventosLeds(control, proteccion) + " ORDER BY 1",
                                 db::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->moveNext()) eventos.lista.emplace_back(rs->field(0).toInt(), rs->field(1).toText());

    // Each part's events in order from its first slot.
    const int M = NumeroEntidadesGrupo("Eventos COMU");
    const int C = NumeroEntidadesGrupo("Eventos CTRL");
    // The next free slot of each part. The bases are the same as in CalculaGruposEventos, so each
    // name lands in the group that has its tab.
    std::array<int, 3> siguiente = {0, kSlotsEventos - M - C, kSlotsEventos - M};
    for (const auto& [numero, nombre] : eventos.lista) {
        // The part is chosen by number range: 2000 and above is communication, 1000 and above is
        // control, and anything lower is protection.
        int& slot = siguiente[static_cast<std::size_t>(numero >= 2000 ? 2 : numero >= 1000 ? 1 : 0)];
        // An event past slot 95 still advances its counter but is not placed.
        if (slot >= 0 && slot < kSlotsEventos) eventos.ListaEventosRele[static_cast<std::size_t>(slot)] = nombre;
        ++slot;
    }
    return eventos;
}

std::string NombreEvento(const EventosRele& eventos, int grupo, int k) {
    const int slot = grupo * 16 + k;
    // Anything outside the list gives an empty caption. For example, grupo 6 with k 0 is slot 96,
    // which returns "".
    if (grupo < 0 || slot < 0 || slot >= kSlotsEventos) return "";
    return eventos.ListaEventosRele[static_cast<std::size_t>(slot)];
}

std::vector<std::string> CamposLeds() {
    std::vector<std::string> campos = CamposComunes();
    for (int k = 0; k < 16; ++k) campos.push_back(CampoValor(k));
    campos.push_back("Parpadeo");
    campos.push_back("Mantenido");
    return campos;
}

RegistroLed LeeRegistroLed() {
    RegistroLed registro;
    registro.grupo = common::int16Field(gRS->field(gCampoGrupoSenyales), gCampoGrupoSenyales);
    CargaMascara(registro.casillas, *gRS);
    CargaValores(registro.casillas, *gRS);
    registro.nombre = common::trimBlanks(gRS->field("NombreAjuste").toText());
    registro.parpadeo = gRS->field("Parpadeo").toBool();
    registro.mantenido = gRS->field("Mantenido").toBool();
    return registro;
}

std::string CodificacionLed(const RegistroLed& registro) {
    // The group is one byte: a group that does not fit fails here rather
    // than being cut.
    const unsigned modo = (registro.parpadeo ? 0x40u : 0u) | (registro.mantenido ? 0x80u : 0u);
    return codificacion::encode({{PalabraMascara(registro.casillas), 2},
                                 {static_cast<std::uint64_t>(static_cast<unsigned>(registro.grupo)), 1},
                                 {modo, 1},
                                 {PalabraValores(registro.casillas), 2}});
}

void GuardaRegistroLed(const RegistroLed& registro) {
    const std::string imagen = CodificacionLed(registro);
    gGuardado = false;
    gRS->edit();
    try {
        for (int k = 0; k < 16; ++k) {
            const auto i = static_cast<std::size_t>(k);
            gRS->setField(CampoMascara(k), registro.casillas.chk_mascara[i]);
            // A value box reading "1" is stored as true, and any other text as false.
            gRS->setField(CampoValor(k), registro.casillas.btn_valor[i] == "1");
        }
        gRS->setField(gCampoGrupoSenyales, registro.grupo);
        gRS->setField("Parpadeo", registro.parpadeo);
        gRS->setField("Mantenido", registro.mantenido);
        gRS->setField("NombreAjuste", registro.nombre);
        gRS->setField("Codificacion", imagen);
        // Unlike GuardaEvento, no transaction is opened, because only gRS is written here.
        gRS->update();
    } catch (...) {
        gRS->cancelUpdate();
        throw;
    }
}
