/*
 * Backs the control settings forms: the constant tables name each form, its tables, its condition
 * layout and its terminal query, and the functions read, check and write the records those forms
 * edit. Reads and writes act on the shared recordset gRS at the row VaAFila picks, and every write
 * to gRS goes through Escribe, which clears gGuardado. CompruebaTiempo checks a typed time against
 * a row's limits, and saves store each time both as a number and as a two-byte word record.
 * Switchgear saves also rewrite the flag word in the first Aparamenta row. Terminal forms open
 * through AbreTablaBornas, which explains an empty join and warns of inputs the join hides.
 */
#include "controlforms/formularios_control.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/mensajes_estado.h"
#include "common/message_list.h"
#include "forms/rutinas_formularios.h"
#include "language/nombres_generados.h"
#include "link/codificacion.h"
#include "platform/db.h"
#include "platform/ui.h"

namespace {

// Dictionary text numbers, resolved through gDiccionario.Texto with the arguments each message
// needs.
constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoManiobraFija = 1868;
constexpr std::int16_t kTextoTablaVacia = 3402;
constexpr std::int16_t kTextoFaltaTabla = 3403;
constexpr std::int16_t kTextoBornaFuera = 3520;
constexpr std::int16_t kTextoCondicionMala = 3521;
constexpr std::int16_t kTextoImagenCondicionMala = 3530;
constexpr std::int16_t kTextoCondicionIlegible = 3531;
constexpr std::int16_t kTextoSenyalesOcultas = 3532;
constexpr std::int16_t kTextoSinFilasDeTipo = 3522;
constexpr std::int16_t kTextoNadaSeUne = 3523;
constexpr std::int16_t kTextoFilasSinDueno = 3524;

// The largest value a two-byte word record can hold; CompruebaTiempo clamps every upper limit to
// it.
constexpr std::uint16_t kMaximoDosBytes = 0xFFFF;

// One entry per control form: its name, a number, its title and up to three tables. A nullptr
// marks an unused slot, and TablasControl drops those.
constexpr std::array kFormularios = {
    FormularioControl{"cnt_Aparamenta", 85, "Aparamenta", {kTablaAparamenta, kTablaAperturaCierre, nullptr}},
    FormularioControl{"cnt_Temporizadores", 86, "Temporizadores Control",
                      {kTablaTiempoPrevio, "TiempoFallo CTRL", "TiempoSalida CTRL"}},
    FormularioControl{"cnt_EntradasDigitales", 87, "Entradas Digitales",
                      {kTablaEntradasCTRL, "TiempoEntradas CTRL", nullptr}},
    FormularioControl{"cnt_EntradasPulsos", 105, "Entradas Pulsos",
                      {kTablaEntradasCTRL, "EntradasPulsos CTRL", nullptr}},
    FormularioControl{"cnt_EntradasRTU", 88, "Entradas RTU", {kTablaEntradasCTRL, nullptr, nullptr}},
    FormularioControl{"cnt_EntradasAparamenta", 89, "Entradas de Aparamenta", {kTablaEntradasCTRL, nullptr, nullptr}},
    FormularioControl{"cnt_TimeOut", 92, "TimeOut", {kTablaEsperaConfirmacion, nullptr, nullptr}},
    FormularioControl{"cnt_CondiActuacion", 94, "Condiciones de Actuación", {"Actuacion CTRL", nullptr, nullptr}},
    FormularioControl{"cnt_CondFallo", 95, "Condiciones de Fallo", {"Fallo CTRL", nullptr, nullptr}},
    FormularioControl{"cnt_CondiExito", 96, "Condiciones de Exito", {"Exito CTRL", nullptr, nullptr}},
};

// Per condition form: its table, how many conditions each manoeuvre has in it, the dictionary
// texts heading fixed and other manoeuvres, and the suffixes for fixed manoeuvres 1 and 2, as
// ListaManiobras uses them.
constexpr std::array kCondiciones = {
    FormularioCondicion{"cnt_CondiActuacion", "Actuacion CTRL", 4, 1873, 1865, {"-1", "-3"}},
    FormularioCondicion{"cnt_CondFallo", "Fallo CTRL", 3, 1873, 1873, {"-2", "-4"}},
    FormularioCondicion{"cnt_CondiExito", "Exito CTRL", 1, 1874, 1874, {"-5", "-6"}},
};

// Each query joins its table's Indice to the NumeroOrden of the Entradas CTRL rows of one
// TipoEntrada, so an input whose NumeroOrden has no matching row drops out; BornasSinDueno finds
// those. The field named after the query is where the terminal code is read and written.
const std::array kBornas = {
    FormularioBornas{"cnt_EntradasAparamenta", kTablaAperturaCierre, "Apa",
                     "SELECT [TiempoAperturaCierre CTRL].NombreAjuste, [Entradas CTRL].NombreAjuste AS Borna, "
                     "[Entradas CTRL].Codificacion AS CodifiBorna, [Entradas CTRL].TipoEntrada "
                     "FROM [TiempoAperturaCierre CTRL] INNER JOIN [Entradas CTRL] "
                     "ON [TiempoAperturaCierre CTRL].Indice = [Entradas CTRL].NumeroOrden "
                     "WHERE [Entradas CTRL].TipoEntrada = 'Apa' ORDER BY [Entradas CTRL].Indice",
                     "CodifiBorna", false, false, true},
    FormularioBornas{"cnt_EntradasRTU", kTablaTiempoPrevio, "Orden",
                     "SELECT [TiempoPrevio CTRL].NombreAjuste, [Entradas CTRL].NombreAjuste AS Borna, "
                     "[Entradas CTRL].Codificacion AS CodifiBorna, [Entradas CTRL].TipoEntrada "
                     "FROM [TiempoPrevio CTRL] INNER JOIN [Entradas CTRL] "
                     "ON [TiempoPrevio CTRL].Indice = [Entradas CTRL].NumeroOrden "
                     "WHERE [Entradas CTRL].TipoEntrada = 'Orden'",
                     "CodifiBorna", false, false, false},
    FormularioBornas{"cnt_EntradasDigitales", "TiempoEntradas CTRL", "ED",
                     "SELECT [TiempoEntradas CTRL].TemporizadorEntradaControl AS Temporizador, "
                     "[TiempoEntradas CTRL].Minimo, [TiempoEntradas CTRL].Maximo, "
                     "[TiempoEntradas CTRL].Codificacion AS CodifiTempo, [TiempoEntradas CTRL].NombreAjuste, "
                     "[Entradas CTRL].NombreAjuste AS Borna, [TiempoEntradas CTRL].TemporizadorAjustable, "
                     "[Entradas CTRL].Codificacion AS CodifiBorna, [Entradas CTRL].TipoEntrada "
                     "FROM [TiempoEntradas CTRL] INNER JOIN [Entradas CTRL] "
                     "ON [TiempoEntradas CTRL].Indice = [Entradas CTRL].NumeroOrden "
                     "WHERE [Entradas CTRL].TipoEntrada = 'ED'",
                     "CodifiBorna", true, true, false},
    FormularioBornas{"cnt_EntradasPulsos", "EntradasPulsos CTRL", "Pulsos",
                     "SELECT [Entradas CTRL].Indice, [Entradas CTRL].NombreAjuste AS Borna, "
                     "[Entradas CTRL].TipoEntrada, [Entradas CTRL].NumeroOrden, [Entradas CTRL].Codificacion, "
                     "[EntradasPulsos CTRL].NombreAjuste "
                     "FROM [EntradasPulsos CTRL] INNER JOIN [Entradas CTRL] "
                     "ON [EntradasPulsos CTRL].Indice = [Entradas CTRL].NumeroOrden "
                     "WHERE [Entradas CTRL].TipoEntrada = 'Pulsos'",
                     "Codificacion", true, false, false},
};

// Rows are 1-based: a fila of 1 or less stays on the first record, and fila 3 moves two records
// past it. Every positioned read or write here relies on this.
void VaAFila(int fila) {
    gRS->moveFirst();
    if (fila > 1) gRS->move(fila - 1);
}

// Writes fields into the current record of gRS. Every save of these forms
// writes through here, so here the configuration gets unsaved changes.
void Escribe(const std::vector<std::pair<std::string, db::Value>>& campos) {
    // All fields go in between one edit and one update. On any failure cancelUpdate takes gRS out
    // of edit mode before the error goes on, and gGuardado is left as it was.
    gRS->edit();
    try {
        for (const auto& [campo, valor] : campos) gRS->setField(campo, valor);
        gRS->update();
    } catch (...) {
        gRS->cancelUpdate();
        throw;
    }
    gGuardado = false;
}

std::string TextoLimite(long long limite) {
    return std::to_string(limite);
}

}  // namespace

// The three tables are joined row for row by Indice. The aliases ActCodific, FalCodific and
// SalCodific are the names GuardaTemporizadores writes.
const char* const kConsultaTemporizadores =
    "SELECT [TiempoPrevio CTRL].NombreAjuste, [TiempoPrevio CTRL].Configurable, "
    "[TiempoPrevio CTRL].TiempoActuacion, [TiempoPrevio CTRL].Minimo AS MinimoActuacion, "
    "[TiempoPrevio CTRL].Maximo AS MaximoActuacion, [TiempoFallo CTRL].Minimo AS MinimoFallo, "
    "[TiempoFallo CTRL].Maximo AS MaximoFallo, [TiempoSalida CTRL].Minimo AS MinimoSalida, "
    "[TiempoSalida CTRL].Maximo AS MaximoSalida, [TiempoPrevio CTRL].Codificacion AS ActCodific, "
    "[TiempoFallo CTRL].TiempoFallo, [TiempoFallo CTRL].Codificacion AS FalCodific, "
    "[TiempoSalida CTRL].TiempoSalida, [TiempoSalida CTRL].Codificacion AS SalCodific "
    "FROM ([TiempoPrevio CTRL] INNER JOIN [TiempoFallo CTRL] ON [TiempoPrevio CTRL].Indice = "
    "[TiempoFallo CTRL].Indice) INNER JOIN [TiempoSalida CTRL] ON [TiempoFallo CTRL].Indice = "
    "[TiempoSalida CTRL].Indice";

std::span<const FormularioControl> FormulariosControl() {
    return kFormularios;
}

// Linear lookup by form name, giving nullptr when no form matches; FormularioCondicionDe and
// FormularioBornasDe work the same way.
const FormularioControl* FormularioControlDe(const std::string& nombre) {
    for (const FormularioControl& datos : kFormularios)
        if (nombre == datos.nombre) return &datos;
    return nullptr;
}

std::vector<std::string> TablasControl(const FormularioControl& datos) {
    std::vector<std::string> tablas;
    for (const char* tabla : datos.tablas)
        if (tabla) tablas.emplace_back(tabla);
    return tablas;
}

std::optional<std::uint16_t> CompruebaTiempo(const std::string& texto, const db::Value& minimo,
                                             const db::Value& maximo, const std::string& nombre) {
    // Null limits fall back to 0 and 65535, and stored limits are clamped into that range, so the
    // result always fits two bytes: minimo -5 with maximo 100000 gives 0..65535.
    long long bajo = minimo.isNull() ? 0 : std::max<long long>(minimo.toInt(), 0);
    long long alto = maximo.isNull() ? kMaximoDosBytes : std::min<long long>(maximo.toInt(), kMaximoDosBytes);
    const std::string limpio = common::trimBlanks(texto);
    // Only 1 to 6 plain digits pass, so signs, inner blanks and decimals are refused and stoll
    // cannot overflow. With limits 10..300, " 250 " returns 250, "0300" returns 300, and "301"
    // shows the error with 10 and 300.
    bool valido = !limpio.empty() && limpio.size() <= 6 &&
                  std::all_of(limpio.begin(), limpio.end(), [](char c) { return c >= '0' && c <= '9'; });
    long long valor = valido ? std::stoll(limpio) : -1;
    valido = valido && valor >= bajo && valor <= alto;
    if (!valido) {
        MensajeError(nombre, TextoLimite(bajo), TextoLimite(alto));
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(valor);
}

// Position k of the list is terminal k: entry 0 is the no-terminal text and entries 1..n are EC
// 1..EC n, which matches CodigoBorna and IndiceBorna.
std::vector<std::string> ListaEntradasControl(int n) {
    std::vector<std::string> lista{gDiccionario.Texto(kTextoSinBorna)};
    for (int k = 1; k <= n; ++k) lista.push_back("EC " + std::to_string(k));
    return lista;
}

std::string CodigoBorna(int indice) {
    // The throw comes before any encoding, and GuardaBorna calls this before opening its
    // transaction.
    if (indice < 0 || indice > 0xFF) throw std::out_of_range("terminal " + std::to_string(indice) + " is not one byte");
    return codificacion::byteRecord(static_cast<std::uint8_t>(indice));
}

std::optional<int> IndiceBorna(const std::string& codigo, int elementos) {
    const std::optional<std::uint64_t> valor = codificacion::readField(codigo, 0, 1);
    // A code must be exactly one byte (two digits) and must index an entry of a list with
    // elementos entries: with 5 entries, a code reading 3 gives 3 and one reading 5 gives nullopt.
    if (codigo.size() != 2 || !valor || static_cast<long long>(*valor) >= elementos) return std::nullopt;
    return static_cast<int>(*valor);
}

void AvisaBornaFueraDeLista(const std::string& registro, const std::string& codigo) {
    // The pointer is set back to the default before the modal message is shown.
    ui::current().setPointer(ui::Pointer::Default);
    ui::message(gDiccionario.Texto(kTextoBornaFuera, registro, codigo, gDiccionario.Texto(kTextoSinBorna)),
                ui::Buttons::Ok, ui::Icon::Exclamation, gDiccionario.Texto(kTextoTitulo));
}

std::string PalabraAparamenta(const std::string& actual, int elemento, const BanderasAparamenta& banderas) {
    std::uint64_t palabra = 0;
    // Starts from the stored word when it is 8 digits and reads; otherwise it starts from 0, so an
    // unreadable word is rebuilt rather than refused.
    if (actual.size() == 8)
        if (const std::optional<std::uint64_t> leida = codificacion::readField(actual, 0, 4)) palabra = *leida;
    std::array<std::uint8_t, 3> bytes{};
    // Byte 0 holds the selected bits, byte 1 the contacts and byte 2 the transitions, one bit per
    // element; only these three low bytes are passed on.
    for (std::size_t b = 0; b < 3; ++b) bytes[b] = static_cast<std::uint8_t>(palabra >> (8 * b));
    // Element e owns bit e-1 of each byte: element 3, selected and without contact, sets 0x04 in
    // byte 0 and clears it in byte 1. Elements outside 1..8 leave the bytes as read.
    if (elemento >= 1 && elemento <= 8) {
        const auto bit = static_cast<std::uint8_t>(1u << (elemento - 1));
        const bool valores[] = {banderas.seleccionada, banderas.contacto, banderas.transicion};
        for (std::size_t b = 0; b < 3; ++b)
            bytes[b] = static_cast<std::uint8_t>(valores[b] ? (bytes[b] | bit) : (bytes[b] & ~bit));
    }
    return codificacion::switchgearFlags(bytes[0], bytes[1], bytes[2]);
}

// Item elemento has its opening row at elemento and its closing row at elementos + elemento, so
// with 4 items, item 2 reads rows 2 and 6. The name and flags come from the opening row only, and
// gRS ends back on that row.
RegistroAparamenta LeeAparamenta(int elemento, int elementos) {
    RegistroAparamenta registro;
    VaAFila(elemento);
    registro.nombre = common::trimBlanks(gRS->field("NombreAjuste").toText());
    registro.banderas.seleccionada = gRS->field("AparamentaSeleccionada").toBool();
    registro.banderas.contacto = gRS->field("Contacto").toBool();
    // In tables without EstadoTransicion, transicion stays false here; GuardaAparamenta then takes
    // it from the stored word.
    registro.conTransicion = gRS->hasField("EstadoTransicion");
    if (registro.conTransicion) {
        const db::Value transicion = gRS->field("EstadoTransicion");
        registro.banderas.transicion = !transicion.isNull() && transicion.toInt() != 0;
    }
    registro.apertura = gRS->field("Temporizador").toText();
    registro.configurable = gRS->field("Configurable").toBool();
    VaAFila(elementos + elemento);
    registro.cierre = gRS->field("Temporizador").toText();
    VaAFila(elemento);
    return registro;
}

// Collects at most n names from the first rows, or fewer when the table is shorter, then puts gRS
// back on fila.
std::vector<std::string> NombresPrimerasFilas(int n, int fila) {
    std::vector<std::string> nombres;
    gRS->moveFirst();
    for (; !gRS->eof() && static_cast<int>(nombres.size()) < n; gRS->moveNext())
        nombres.push_back(gRS->field("NombreAjuste").toText());
    VaAFila(fila);
    return nombres;
}

std::pair<db::Value, db::Value> LimitesFila(int fila) {
    // Leaves gRS on fila.
    VaAFila(fila);
    return {gRS->field("Minimo"), gRS->field("Maximo")};
}

void GuardaAparamenta(int elemento, int elementos, const std::string& nombre, BanderasAparamenta banderas,
                      std::uint16_t apertura, std::uint16_t cierre) {
    // This is checked on gRS before anything is written, so both rows get the same set of fields.
    const bool conTransicion = gRS->hasField("EstadoTransicion");
    db::Database::Transaction transaccion(*gBD);
    auto aparamenta = gBD->openRecordset(kTablaAparamenta, db::RecordsetType::Dynaset);
    // The flag word lives in the first Aparamenta row; when that row is missing, the save stops
    // before any row is written.
    if (aparamenta->eof()) throw FalloTablaAjustes(gDiccionario.Texto(kTextoTablaVacia, kTablaAparamenta));
    const std::string actual = aparamenta->field("Codificacion").toText();
    // Without the field the transition bit is the only place the state lives.
    if (!conTransicion && elemento >= 1 && elemento <= 8) {
        const std::optional<std::uint64_t> leida =
            actual.size() == 8 ? codificacion::readField(actual, 2, 1) : std::nullopt;
        banderas.transicion = leida && (*leida >> (elemento - 1) & 1u) != 0;
    }
    // Both rows of the item get the same name and flags, each with its own timer: item 2 of 4
    // writes row 2 with apertura and row 6 with cierre.
    for (const auto& [fila, tiempo] : {std::pair{elemento, apertura}, std::pair{elementos + elemento, cierre}}) {
        VaAFila(fila);
        std::vector<std::pair<std::string, db::Value>> campos = {
            {"AparamentaSeleccionada", banderas.seleccionada},
            {"Temporizador", static_cast<int>(tiempo)},
            {"Contacto", banderas.contacto},
            {"NombreAjuste", nombre},
            {"Codificacion", codificacion::wordRecord(tiempo)},
        };
        if (conTransicion) campos.emplace_back("EstadoTransicion", banderas.transicion ? 1 : 0);
        Escribe(campos);
    }
    aparamenta->edit();
    aparamenta->setField("Codificacion", PalabraAparamenta(actual, elemento, banderas));
    aparamenta->update();
    // The commit is reached only after both rows and the flag word are written, so an exception in
    // between never commits. The cursor then returns to the opening row.
    transaccion.commit();
    VaAFila(elemento);
}

std::span<const FormularioCondicion> FormulariosCondicion() {
    return kCondiciones;
}

const FormularioCondicion* FormularioCondicionDe(const std::string& nombre) {
    for (const FormularioCondicion& datos : kCondiciones)
        if (nombre == datos.nombre) return &datos;
    return nullptr;
}

std::vector<std::string> ListaManiobras(const FormularioCondicion& datos,
                                        const std::vector<std::pair<long long, std::string>>& maniobras,
                                        long long registros) {
    std::vector<std::string> lista;
    for (const auto& [indice, nombre] : maniobras) {
        // Indices 1 and 2 are the fixed manoeuvres, labelled with the fixed text and their own
        // suffix instead of their name.
        const bool fija = indice == 1 || indice == 2;
        const std::string etiqueta =
            gDiccionario.Texto(fija ? datos.prefijoFijas : datos.prefijoOtras) + " " +
            (fija ? gDiccionario.Texto(kTextoManiobraFija) + datos.sufijos[static_cast<std::size_t>(indice - 1)]
                  : nombre);
        // Each condition of the manoeuvre gets one entry, numbered only when there are several,
        // and the list stops at registros. With 4 conditions and 10 rows, the third manoeuvre adds
        // only two entries.
        for (int c = 1; c <= datos.condiciones; ++c) {
            if (static_cast<long long>(lista.size()) >= registros) return lista;
            lista.push_back(datos.condiciones == 1 ? etiqueta : std::to_string(c) + etiqueta);
        }
    }
    return lista;
}

std::vector<std::pair<long long, std::string>> LeeManiobras() {
    std::vector<std::pair<long long, std::string>> maniobras;
    auto rs = gBD->openRecordset(kTablaTiempoPrevio, db::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->moveNext())
        maniobras.emplace_back(rs->field("Indice").toInt(), rs->field("NombreAjuste").toText());
    return maniobras;
}

long long CuentaRegistros(const std::string& tabla) {
    auto rs = gBD->openRecordset(tabla, db::RecordsetType::Snapshot);
    return rs->recordCount();
}

std::vector<std::string> LeeBitsMando() {
    std::vector<std::string> nombres;
    // Bit k is the command bit with Indice k + 1, wherever the file stores it.
    auto rs = gBD->openRecordset("SELECT NombreAjuste FROM " + db::quoteName(kTablaBitMando) + " ORDER BY Indice",
                                 db::RecordsetType::Snapshot);
    for (; !rs->eof() && nombres.size() < kBitsMando; rs->moveNext()) nombres.push_back(rs->field("NombreAjuste").toText());
    return nombres;
}

std::vector<std::string> NombresEstadosExternos(db::Database& modelo) {
    std::vector<std::string> nombres;
    if (!modelo.hasTable(kTablaEstadosExternos)) return nombres;
    auto rs = modelo.openRecordset(kTablaEstadosExternos, db::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->moveNext()) {
        const std::string entrada = rs->field("Entrada").toText();
        // Blank entries are skipped, so the list holds only named states, in table order.
        if (!entrada.empty()) nombres.push_back(entrada);
    }
    return nombres;
}

std::vector<std::string> LeeEstadosExternos() {
    // The model is opened read only. Unlike NombresEstadosExternos, a missing table is an error
    // here, and the list is cut to 16 states.
    auto modelo = db::Database::open(common::modelDatabasePath(), db::OpenMode::ReadOnly);
    if (!modelo->hasTable(kTablaEstadosExternos))
        throw FalloTablaAjustes(gDiccionario.Texto(kTextoFaltaTabla, kTablaEstadosExternos));
    std::vector<std::string> nombres = NombresEstadosExternos(*modelo);
    if (nombres.size() > kEstadosExternos) nombres.resize(kEstadosExternos);
    return nombres;
}

bool EstadoSeleccionable(const std::string& nombre) {
    return !common::trimBlanks(nombre).empty();
}

LecturaCondicion LeeCondicion(const db::Recordset& rs) {
    return LeeRegistroCondicion({{rs.field("MascaraBitMando").toText(), rs.field("MascaraEstado").toText(),
                                  rs.field("ValorBitMando").toText(), rs.field("ValorEstado").toText()},
                                 rs.field("Codificacion").toText()});
}

LecturaCondicion LeeCondicion() {
    return LeeCondicion(*gRS);
}

void AvisaCondicionMala(const std::string& tabla, const std::string& indice,
                        const LecturaCondicion& lectura) {
    std::string lista;
    for (const std::string& campo : lectura.camposMalos) lista += (lista.empty() ? "" : ", ") + campo;
    // Shown as the image holds it; or damaged, shown from sound fields; or
    // damaged through and through.
    const std::int16_t texto = !lectura.danada                   ? kTextoCondicionMala
                               : lectura.camposMalos.size() == 1 ? kTextoImagenCondicionMala
                                                                 : kTextoCondicionIlegible;
    ui::current().setPointer(ui::Pointer::Default);
    ui::message(gDiccionario.Texto(texto, tabla, indice, lista), ui::Buttons::Ok, ui::Icon::Exclamation,
                gDiccionario.Texto(kTextoTitulo));
}

void AvisaSenyalesOcultas(const std::string& tabla, const std::string& indice, const std::vector<int>& bits,
                          const std::vector<int>& estados) {
    // An empty list prints as -.
    const auto lista = [](const std::vector<int>& numeros) {
        std::string texto;
        for (int n : numeros) texto += (texto.empty() ? "" : ", ") + std::to_string(n);
        return texto.empty() ? std::string("-") : texto;
    };
    ui::current().setPointer(ui::Pointer::Default);
    ui::message(gDiccionario.Texto(kTextoSenyalesOcultas, tabla, indice, lista(bits), lista(estados)),
                ui::Buttons::Ok, ui::Icon::Exclamation, gDiccionario.Texto(kTextoTitulo));
}

void GuardaCondicion(const CondicionManiobra& condicion) {
    // The texts and the image are both derived from the same condition, so the fields and the
    // image say the same.
    const TextosCondicion textos = TextosDeCondicion(condicion);
    const std::string imagen = CodificacionCondicion(textos);
    Escribe({{"MascaraBitMando", textos.MascaraBitMando},
             {"MascaraEstado", textos.MascaraEstado},
             {"ValorBitMando", textos.ValorBitMando},
             {"ValorEstado", textos.ValorEstado},
             {"Codificacion", imagen}});
}

void GuardaTemporizadores(const std::string& nombre, std::uint16_t actuacion, std::uint16_t fallo,
                          std::uint16_t salida) {
    db::Database::Transaction transaccion(*gBD);
    // The field names are kConsultaTemporizadores' columns and aliases, so gRS has to be open on
    // that query; the transaction wraps a write that reaches three tables.
    Escribe({{"NombreAjuste", nombre},
             {"TiempoActuacion", static_cast<int>(actuacion)},
             {"TiempoFallo", static_cast<int>(fallo)},
             {"TiempoSalida", static_cast<int>(salida)},
             {"ActCodific", codificacion::wordRecord(actuacion)},
             {"FalCodific", codificacion::wordRecord(fallo)},
             {"SalCodific", codificacion::wordRecord(salida)}});
    transaccion.commit();
}

void GuardaTimeOut(std::uint16_t segundos) {
    // Stored both as a number and as its two-byte word record, like the other timers here.
    Escribe({{"Tiempo", static_cast<int>(segundos)}, {"Codificacion", codificacion::wordRecord(segundos)}});
}

void GuardaBorna(int indice, const std::string& texto, const char* campoCodigo, const std::string* nombre,
                 std::optional<std::uint16_t> temporizador) {
    // CodigoBorna runs here, before the transaction, so an index outside 0..255 throws without
    // starting one. The name and the timer are written only when given.
    std::vector<std::pair<std::string, db::Value>> campos = {{"Borna", texto}, {campoCodigo, CodigoBorna(indice)}};
    if (nombre) campos.emplace_back("NombreAjuste", *nombre);
    if (temporizador) {
        campos.emplace_back("Temporizador", static_cast<int>(*temporizador));
        campos.emplace_back("CodifiTempo", codificacion::wordRecord(*temporizador));
    }
    db::Database::Transaction transaccion(*gBD);
    Escribe(campos);
    transaccion.commit();
}

std::span<const FormularioBornas> FormulariosBornas() {
    return kBornas;
}

const FormularioBornas* FormularioBornasDe(const std::string& nombre) {
    for (const FormularioBornas& datos : kBornas)
        if (nombre == datos.nombre) return &datos;
    return nullptr;
}

std::vector<long long> BornasSinDueno(db::Database& bd, const FormularioBornas& datos) {
    // Lists the Indices of Entradas CTRL rows of the form's type whose NumeroOrden matches no
    // Indice in the form's table; the form query's INNER JOIN hides these rows. A database error
    // gives an empty list.
    std::vector<long long> filas;
    try {
        const std::string sql = "SELECT e.Indice FROM " + db::quoteName(kTablaEntradasCTRL) +
                                " AS e WHERE e.TipoEntrada = ? AND NOT EXISTS (SELECT 1 FROM " +
                                db::quoteName(datos.tabla) + " AS o WHERE o.Indice = e.NumeroOrden) ORDER BY e.Indice";
        for (const std::vector<db::Value>& fila : bd.rows(sql, {datos.tipo})) filas.push_back(fila[0].toInt());
    } catch (const db::Error&) {
        // A table or field missing: the opener names it.
        filas.clear();
    }
    return filas;
}

namespace {

// The first Indices and how many more: whole, since it is as long as the
// program makes it.
TextoCompleto ListaIndices(const std::vector<long long>& indices) {
    std::vector<std::string> textos;
    for (long long indice : indices) textos.push_back(std::to_string(indice));
    return {common::messageList(textos, common::kMessageListLines, ", ")};
}

// Why the form's query gives no row, when the fault lies in "Entradas CTRL".
std::optional<std::string> PorQueNadaSeUne(db::Database& bd, const FormularioBornas& datos) {
    // The checks run in order: an empty form table is not blamed on Entradas CTRL; next comes a
    // type with no rows at all; then rows whose NumeroOrden points nowhere. Any database error
    // yields no reason, so the caller keeps its own error.
    try {
        if (bd.rows("SELECT 1 FROM " + db::quoteName(datos.tabla) + " LIMIT 1").empty()) return std::nullopt;
        if (bd.rows("SELECT 1 FROM " + db::quoteName(kTablaEntradasCTRL) + " WHERE TipoEntrada = ? LIMIT 1",
                    {datos.tipo})
                .empty())
            return gDiccionario.Texto(kTextoSinFilasDeTipo, kTablaEntradasCTRL, "TipoEntrada", datos.tipo);
    } catch (const db::Error&) {
        return std::nullopt;
    }
    const std::vector<long long> sueltas = BornasSinDueno(bd, datos);
    if (sueltas.empty()) return std::nullopt;
    return gDiccionario.Texto(kTextoNadaSeUne, kTablaEntradasCTRL, "NumeroOrden", ListaIndices(sueltas), datos.tabla);
}

}  // namespace

void AbreTablaBornas(const FormularioBornas& datos) {
    try {
        AbreTablaAjustes(datos.tabla, {}, datos.consulta);
    } catch (const FalloTablaAjustes&) {
        std::optional<std::string> motivo;
        {
            auto bd = db::Database::open(gFicheroTrabajo, db::OpenMode::ReadOnly);
            motivo = PorQueNadaSeUne(*bd, datos);
        }
        if (motivo) throw FalloTablaAjustes(*motivo);
        throw;
    }
    // When the form opens, inputs the join left out are still reported, as a warning only.
    const std::vector<long long> sueltas = BornasSinDueno(*gBD, datos);
    if (sueltas.empty()) return;
    ui::current().setPointer(ui::Pointer::Default);
    ui::message(gDiccionario.Texto(kTextoFilasSinDueno, kTablaEntradasCTRL, "NumeroOrden", ListaIndices(sueltas),
                                   datos.tabla),
                ui::Buttons::Ok, ui::Icon::Exclamation, gDiccionario.Texto(kTextoTitulo));
}

std::vector<std::string> ListaContactos(const std::vector<std::string>& nombres) {
    std::vector<std::string> lista;
    // Names alternate between A and B by position: the first gets - A, the second - B, and the
    // third - A again.
    for (std::size_t i = 0; i < nombres.size(); ++i) lista.push_back(nombres[i] + (i % 2 == 0 ? "- A" : "- B"));
    return lista;
}
