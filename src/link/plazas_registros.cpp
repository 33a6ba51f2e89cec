#include "link/plazas_registros.h"

#include <algorithm>
#include <map>
#include <set>
#include <span>

#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/grupos_const.h"
#include "common/message_list.h"

namespace {

using common::trimBlanks;

// Dictionary texts.
constexpr std::int16_t kTextoCabecera = 3760;
constexpr std::int16_t kTextoTabla = 3761;          // table, n, the faults
constexpr std::int16_t kTextoFaltan = 3762;         // Indices
constexpr std::int16_t kTextoRepetidos = 3763;      // Indices
constexpr std::int16_t kTextoNoEnteros = 3764;      // values
constexpr std::int16_t kTextoFueraDeCuenta = 3765;  // Indices, n
constexpr std::int16_t kTextoTipo = 3766;           // table, kind, rows, the model's count

// Tables taken by kind rather than by Indice.
const char* const kTablaEntradas = "Entradas CTRL";
const char* const kTablaTextos = "TextoEventos COMU";

// A list for a message: the first items, then how many more there are.
std::string Lista(const std::vector<std::string>& elementos) {
    return common::messageList(elementos, common::kMessageListLines, ", ");
}

// Whole numbers for a message, runs of three or more as "first-last".
std::string ListaIndices(const std::vector<long long>& indices) {
    std::vector<std::string> elementos;
    for (std::size_t k = 0; k < indices.size();) {
        std::size_t fin = k;
        while (fin + 1 < indices.size() && indices[fin + 1] == indices[fin] + 1) ++fin;
        if (fin >= k + 2) {
            elementos.push_back(std::to_string(indices[k]) + "-" + std::to_string(indices[fin]));
            k = fin + 1;
        } else {
            elementos.push_back(std::to_string(indices[k]));
            ++k;
        }
    }
    return Lista(elementos);
}

// A stored Indice that is not a whole number, as the user would type it.
std::string Citado(const db::Value& valor) {
    return valor.isNull() ? "Null" : "'" + valor.toText() + "'";
}

std::string RevisaIndices(db::Database& bd, const std::string& tabla, long long n) {
    std::map<long long, int> vistos;
    std::vector<std::string> noEnteros;
    for (const auto& fila : bd.rows("SELECT Indice FROM " + db::quoteName(tabla))) {
        const db::Value& indice = fila.at(0);
        if (indice.type() == db::Value::Type::Integer)
            ++vistos[indice.toInt()];
        else
            noEnteros.push_back(Citado(indice));
    }
    std::vector<long long> faltan, repetidos, fuera;
    for (long long i = 1; i <= n; ++i)
        if (!vistos.count(i)) faltan.push_back(i);
    for (const auto& [indice, veces] : vistos) {
        if (indice < 1 || indice > n) fuera.push_back(indice);
        if (veces > 1) repetidos.push_back(indice);
    }
    std::vector<std::string> fallos;
    if (!faltan.empty())
        fallos.push_back(gDiccionario.Texto(kTextoFaltan, TextoCompleto{ListaIndices(faltan)}));
    if (!repetidos.empty())
        fallos.push_back(gDiccionario.Texto(kTextoRepetidos, TextoCompleto{ListaIndices(repetidos)}));
    if (!noEnteros.empty())
        fallos.push_back(gDiccionario.Texto(kTextoNoEnteros, TextoCompleto{Lista(noEnteros)}));
    if (!fuera.empty())
        fallos.push_back(gDiccionario.Texto(kTextoFueraDeCuenta, TextoCompleto{ListaIndices(fuera)}, n));
    if (fallos.empty()) return "";
    std::string detalle;
    for (const std::string& f : fallos) detalle += (detalle.empty() ? "" : "; ") + f;
    return gDiccionario.Texto(kTextoTabla, tabla, n, TextoCompleto{detalle});
}

std::string RevisaTipos(db::Database& bd, const std::string& tabla) {
    const bool entradas = tabla == kTablaEntradas;
    // The loaders pick the terminals as the query does (letter case not
    // counting) and the texts by their exact kind.
    const std::string consulta =
        "SELECT count(*) FROM " + db::quoteName(tabla) +
        (entradas ? " WHERE TipoEntrada = ?" : " WHERE TipoTexto = ? COLLATE BINARY");
    std::string lineas;
    const std::span<const TipoPorGrupo> tipos = entradas ? std::span<const TipoPorGrupo>(kTiposEntradaCTRL)
                                                         : std::span<const TipoPorGrupo>(kTiposTextoEventos);
    for (const TipoPorGrupo& tipo : tipos) {
        if (!ExisteGrupo(tipo.grupo)) continue;
        const long long esperadas = tipo.porElemento * NumeroEntidadesGrupo(tipo.grupo);
        const long long filas = bd.rows(consulta, {db::Value(tipo.codigo)}).at(0).at(0).toInt();
        if (filas == esperadas) continue;
        lineas += (lineas.empty() ? "" : "\r\n") +
                  gDiccionario.Texto(kTextoTipo, tabla, tipo.codigo, filas, esperadas);
    }
    return lineas;
}

}  // namespace

std::optional<long long> PlazasPorIndice(const std::string& tabla) {
    const std::string nombre = trimBlanks(tabla);
    static const std::set<std::string> kPorIndice = {
        "Entradas PROT",
        "ANDs PROT",
        "Salidas PROT",
        "Eventos PROT",
        "Aparamenta CTRL",
        "Salidas CTRL",
        "Eventos CTRL",
        "BitMando CTRL",
        "Actuacion CTRL",
        "Fallo CTRL",
        "Exito CTRL",
        "EsperaConfirmacion CTRL",
        "TiempoPrevio CTRL",
        "TiempoSalida CTRL",
        "TiempoFallo CTRL",
        "TiempoEntradas CTRL",
        "TiempoAperturaCierre CTRL",
        "Eventos COMU",
        "LEDs COMU",
    };
    if (!kPorIndice.count(nombre) || !ExisteGrupo(nombre)) return std::nullopt;
    // One record describes every switchgear item.
    if (nombre == "Aparamenta CTRL") return 1;
    // An opening and a closing timer per switchgear item, as the new
    // configuration builds them; without the items, the model's own count.
    if (nombre == "TiempoAperturaCierre CTRL" && ExisteGrupo("Aparamenta CTRL"))
        return 2 * static_cast<long long>(NumeroEntidadesGrupo("Aparamenta CTRL"));
    return std::max<long long>(NumeroEntidadesGrupo(nombre), 0);
}

std::string ConsultaPorIndice(const std::string& tabla) {
    return "SELECT * FROM " + db::quoteName(trimBlanks(tabla)) + " ORDER BY Indice";
}

std::string RevisaPlazas(db::Database& bd, const std::string& tabla) {
    const std::string nombre = trimBlanks(tabla);
    if (const std::optional<long long> n = PlazasPorIndice(nombre)) return RevisaIndices(bd, nombre, *n);
    if ((nombre == kTablaEntradas || nombre == kTablaTextos) && ExisteGrupo(nombre))
        return RevisaTipos(bd, nombre);
    return "";
}

std::string MensajePlazas(const std::string& ruta, const std::vector<std::string>& tablas) {
    const auto bd = db::Database::open(ruta, db::OpenMode::ReadOnly);
    std::string lineas;
    for (const std::string& tabla : tablas) {
        const std::string fallo = RevisaPlazas(*bd, tabla);
        if (!fallo.empty()) lineas += "\r\n" + fallo;
    }
    return lineas.empty() ? "" : gDiccionario.Texto(kTextoCabecera) + lineas;
}

void ExigePlazas(db::Database& bd, const std::string& tabla) {
    const std::string fallo = RevisaPlazas(bd, tabla);
    if (!fallo.empty())
        throw db::Error(db::ErrorKind::General, gDiccionario.Texto(kTextoCabecera) + "\r\n" + fallo);
}

std::unique_ptr<db::Recordset> AbreEnPlazas(db::Database& bd, const std::string& tabla,
                                            db::RecordsetType tipo) {
    const std::string nombre = trimBlanks(tabla);
    if (!PlazasPorIndice(nombre)) return bd.openRecordset(nombre, tipo);
    ExigePlazas(bd, nombre);
    return bd.openRecordset(ConsultaPorIndice(nombre), tipo);
}
