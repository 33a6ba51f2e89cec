#include "link/plazas_registros.h"

#include <algorithm>
#include <cctype>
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
constexpr std::int16_t kTextoYMas = 3767;           // how many more

// Tables taken by kind rather than by Indice.
const char* const kTablaEntradas = "Entradas CTRL";
const char* const kTablaTextos = "TextoEventos COMU";

// One fault of a table: the dictionary text with the items it names as #1
// (and n as #2), then how many more there are as a clause of its own.
std::string Fallo(std::int16_t texto, const std::vector<std::string>& elementos, long long n = 0) {
    const common::NamedList lista = common::namedList(elementos, common::kMessageListLines, ", ");
    std::string fallo = gDiccionario.Texto(texto, TextoCompleto{lista.nombrados}, n);
    if (lista.mas > 0) fallo += ", " + gDiccionario.Texto(kTextoYMas, lista.mas);
    return fallo;
}

// Whole numbers for a message, runs of three or more as "first-last".
std::vector<std::string> Indices(const std::vector<long long>& indices) {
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
    return elementos;
}

// A stored Indice that is not a whole number, as the user would type it.
std::string Citado(const db::Value& valor) {
    return valor.isNull() ? "Null" : "'" + valor.toText() + "'";
}

bool EsDigito(char c) {
    return c >= '0' && c <= '9';
}

// Whether text a comes before text b as a person reads them: a run of
// digits by its value ('x2' before 'x10'), letters without regard to case.
bool AntesAlLeer(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (EsDigito(a[i]) && EsDigito(b[j])) {
            // Leading zeros aside, the longer run is the larger number.
            while (i + 1 < a.size() && a[i] == '0' && EsDigito(a[i + 1])) ++i;
            while (j + 1 < b.size() && b[j] == '0' && EsDigito(b[j + 1])) ++j;
            std::size_t fa = i, fb = j;
            while (fa < a.size() && EsDigito(a[fa])) ++fa;
            while (fb < b.size() && EsDigito(b[fb])) ++fb;
            if (fa - i != fb - j) return fa - i < fb - j;
            const int orden = a.compare(i, fa - i, b, j, fb - j);
            if (orden != 0) return orden < 0;
            i = fa;
            j = fb;
            continue;
        }
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[j]));
        if (ca != cb) return ca < cb;
        ++i;
        ++j;
    }
    if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
    return a < b;
}

// Indices that are not whole numbers in the order a person reads them:
// numbers (fractions) by value, then texts, then Null.
std::vector<std::string> NoEnteros(std::vector<db::Value> valores) {
    const auto clase = [](const db::Value& v) {
        if (v.isNull()) return 2;
        return v.type() == db::Value::Type::Real ? 0 : 1;
    };
    std::stable_sort(valores.begin(), valores.end(), [&](const db::Value& a, const db::Value& b) {
        if (clase(a) != clase(b)) return clase(a) < clase(b);
        if (clase(a) == 0) return a.toDouble() < b.toDouble();
        return clase(a) == 1 && AntesAlLeer(a.toText(), b.toText());
    });
    std::vector<std::string> elementos;
    for (const db::Value& v : valores) elementos.push_back(Citado(v));
    return elementos;
}

std::string RevisaIndices(db::Database& bd, const std::string& tabla, long long n) {
    std::map<long long, int> vistos;
    std::vector<db::Value> noEnteros;
    for (const auto& fila : bd.rows("SELECT Indice FROM " + db::quoteName(tabla))) {
        const db::Value& indice = fila.at(0);
        if (indice.type() == db::Value::Type::Integer)
            ++vistos[indice.toInt()];
        else
            noEnteros.push_back(indice);
    }
    std::vector<long long> faltan, repetidos, fuera;
    for (long long i = 1; i <= n; ++i)
        if (!vistos.count(i)) faltan.push_back(i);
    for (const auto& [indice, veces] : vistos) {
        if (indice < 1 || indice > n) fuera.push_back(indice);
        if (veces > 1) repetidos.push_back(indice);
    }
    std::vector<std::string> fallos;
    if (!faltan.empty()) fallos.push_back(Fallo(kTextoFaltan, Indices(faltan)));
    if (!repetidos.empty()) fallos.push_back(Fallo(kTextoRepetidos, Indices(repetidos)));
    if (!noEnteros.empty()) fallos.push_back(Fallo(kTextoNoEnteros, NoEnteros(std::move(noEnteros))));
    if (!fuera.empty()) fallos.push_back(Fallo(kTextoFueraDeCuenta, Indices(fuera), n));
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
