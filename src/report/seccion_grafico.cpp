// The display section: every object of the relay's display, listed in ten
// tables by family (switchgear, manoeuvres, signals, measurements, analogue
// values, counters, coded values, symbols, free texts, the file name), each
// row naming what the object shows through the display editor's choice lists
// and giving its place. Display characters are not listed. The display
// itself is drawn on one more page, which this section counts. Rows are read
// as the display editor and the send read them (link/fila_grafico.h): a
// damaged row is named after the tables, not listed in them.
#include <cstdint>
#include <string>
#include <vector>

#include "common/diccionario.h"
#include "common/listas_grafico.h"
#include "link/fila_grafico.h"
#include "platform/db.h"
#include "platform/ui.h"
#include "report/informe.h"
#include "report/nombres_senyales.h"

namespace {

constexpr std::int16_t kTextoNinguna = 1922;
constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoFilasDanadas = 3461;  // table, the damaged rows
constexpr std::int16_t kTextoFilaDanada = 3477;    // the heading of their table
const char* const kTabla = "[Grafico COMU]";

using Celdas = std::vector<std::string>;

std::string Texto(std::int16_t n) { return gDiccionario.Texto(n); }

// The first entry of a list, before its end entry (Indice -1), that fits;
// nullptr when none does.
template <typename Punto, typename Condicion>
const Punto* Busca(const std::vector<Punto>& lista, Condicion cumple) {
    for (const Punto& punto : lista) {
        if (punto.Indice == -1) break;
        if (cumple(punto)) return &punto;
    }
    return nullptr;
}
template <typename Condicion>
const PuntoLista* BuscaColumna(const ColumnasPuntos& lista, int columna, Condicion cumple) {
    if (columna < 0 || columna >= static_cast<int>(lista.size())) return nullptr;
    return Busca(lista[static_cast<std::size_t>(columna)], cumple);
}
template <typename Punto>
std::string Nombre(const Punto* punto) { return punto ? punto->Nombre : ""; }

void Lugar(Celdas& c, const RegistroGrafico& r, int columna) {
    c.push_back(std::to_string(r.x + 1));
    c.push_back(std::to_string(columna));
    c.push_back(std::to_string(r.pag));
}
void Lugar(Celdas& c, const RegistroGrafico& r) { Lugar(c, r, r.y + 1); }

// --- 1: switchgear ---

// Kind texts and the order pair of the fixed switchgear objects, kinds 0-10.
struct Aparamenta {
    std::int16_t texto;
    std::int16_t ordenes[2];
};
constexpr Aparamenta kAparamenta[] = {
    {1923, {1920, 1921}}, {1924, {1920, 1921}}, {1925, {1920, 1921}}, {1926, {1931, 1922}},
    {1927, {1932, 1933}}, {1928, {1934, 1922}}, {1929, {1922, 1922}}, {1930, {1932, 1933}},
    {1935, {1932, 1933}}, {1936, {1922, 1933}}, {1937, {1932, 1933}},
};

// Does a configurable switchgear item fit an object of this kind?
bool Encaja(const RegistroGrafico& r, const AparamentaConfigurable& a) {
    const bool clase1 = a.Clase == 1, clase0 = a.Clase == 0;
    switch (r.apaN2) {
        case 0: return (r.apa == 2 && clase1) || (r.apa == 1 && clase0);
        case 1: return (r.apa == 25 && clase0) || (r.apa == 47 && clase1);
        case 2: return (r.apa == 6 && clase1) || (r.apa == 5 && clase0);
        case 3: return (r.apa == 24 && clase1) || (r.apa == 23 && clase0);
        case 4: case 5: case 6: case 7: return (r.oper_b < 16 && clase1) || (r.oper_b >= 16 && clase0);
        default: return false;
    }
}

std::string Orden(std::int16_t orden) {
    if (orden == 0) return Texto(kTextoNinguna);
    return Nombre(Busca(POrdenes, [orden](const PuntoLista& p) { return p.Dato1 == orden; }));
}

bool FilaAparamenta(const RegistroGrafico& r, Celdas& c) {
    if (r.apaN2 < 0 || r.apaN2 > 10) return false;
    const Aparamenta& fija = kAparamenta[r.apaN2];
    const bool permitidas = (r.cpu & 8) != 0;
    const bool configurable = (r.cpu & 3) != 0 && r.apaN2 <= 8;
    c.push_back(Texto(fija.texto));
    if (configurable) {
        const AparamentaConfigurable* item = Busca(PAparamenta, [&r](const AparamentaConfigurable& a) {
            return a.ByteComunicacion == r.donde && Encaja(r, a);
        });
        c.push_back(Nombre(item));
        c.push_back(permitidas ? Orden(r.oper_c) : Texto(kTextoNinguna));
        c.push_back(permitidas ? Orden(r.oper_d) : Texto(kTextoNinguna));
    } else {
        c.push_back(Texto(kTextoNinguna));
        c.push_back(Texto(permitidas ? fija.ordenes[0] : kTextoNinguna));
        c.push_back(Texto(permitidas ? fija.ordenes[1] : kTextoNinguna));
    }
    // Objects drawn from column 4 of their symbol keep their place there.
    Lugar(c, r, r.apaN2 <= 2 ? r.y + 1 : r.y - 3);
    return true;
}

// --- 3: states, events and terminals ---

// The point and its CPU are found as the editor's dialogs find them.
bool FilaSenyal(const RegistroGrafico& r, Celdas& c) {
    const PuntoSenyal p = BuscaPuntoSenyal(r.apaN2, r.apa, r.donde);
    std::string tipo = Texto(r.apaN2 == 23 ? 1951 : r.apaN2 == 24 ? 1966 : 1958);
    if (r.apaN2 == 45 && p.punto) tipo = Texto(p.lista % 2 == 0 ? 1905 : 1968);  // input or output
    c = {tipo, p.punto ? p.punto->Nombre : "", p.cpu >= 0 ? std::to_string(p.cpu) : "", r.txtb0, r.txtb1};
    Lugar(c, r);
    return true;
}

// --- 4 to 8: measurements, analogue values, counters, symbols ---

bool FilaMedida(const RegistroGrafico& r, Celdas& c) {
    const PuntoMedida* medida = Busca(PMed, [&r](const PuntoMedida& p) { return p.Donde == r.donde; });
    c = {Texto(1503), Nombre(medida), r.txt_m, medida ? medida->Unidades : ""};
    Lugar(c, r);
    return true;
}

std::string NombrePunto(int columna, std::int16_t donde) {
    return Nombre(BuscaColumna(PContadores, columna, [donde](const PuntoLista& p) { return p.Dato2 == donde; }));
}

// Hex digits of txt_m from position `desde` (from 1); "" when they are not there.
std::string Digitos(const std::string& texto, std::size_t desde, std::size_t cuantos) {
    return desde + cuantos - 1 <= texto.size() ? texto.substr(desde - 1, cuantos) : "";
}
// A signed 16-bit number stored as four hex digits, low byte first.
std::string Entero16(const std::string& texto, std::size_t desde) {
    std::uint64_t valor = 0;
    const std::string digitos = Digitos(texto, desde + 2, 2) + Digitos(texto, desde, 2);
    if (digitos.size() != 4 || !LeeHex(digitos, valor)) return "";
    return std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(valor)));
}
int DigitoHex(const std::string& texto, std::size_t posicion) {
    std::uint64_t valor = 0;
    return LeeHex(Digitos(texto, posicion, 1), valor) ? static_cast<int>(valor) : -1;
}

// The scale as the analogue value dialog stores it: the maximum in digits 1
// to 4, the minimum in 5 to 8, the decimals in digit 10. Each number goes
// under its own heading: "Maximum", "Minimum", "Decimals".
bool FilaAnalogico(const RegistroGrafico& r, Celdas& c) {
    const int decimales = DigitoHex(r.txt_m, 10);
    c = {Texto(1972), NombrePunto(1, r.donde), Entero16(r.txt_m, 1), Entero16(r.txt_m, 5),
         decimales < 0 ? "" : std::to_string(decimales)};
    Lugar(c, r);
    return true;
}

bool FilaContador(const RegistroGrafico& r, Celdas& c) {
    c = {Texto(1955), NombrePunto(0, r.donde),
         r.unidad_m >= 0 && r.unidad_m <= 3 ? Texto(static_cast<std::int16_t>(1974 + r.unidad_m)) : ""};
    Lugar(c, r);
    return true;
}

bool FilaCodificado(const RegistroGrafico& r, Celdas& c) {
    constexpr std::int16_t kCodificaciones[] = {1801, 1980, 1981};
    const int codigo = DigitoHex(r.txt_m, 9);
    c = {Texto(1959), NombrePunto(2, r.donde), codigo >= 1 && codigo <= 3 ? Texto(kCodificaciones[codigo - 1]) : ""};
    Lugar(c, r);
    return true;
}

bool FilaSimbolo(const RegistroGrafico& r, Celdas& c) {
    if (r.apaN2 == 20)
        c = {Texto(1402) + " (" + r.txtb0 + "-" + r.txtb1 + ")"};
    else if (r.apaN2 == 44)
        c = {Texto(1957)};
    else
        c = {Texto(static_cast<std::int16_t>(1929 + r.apaN2))};
    Lugar(c, r);
    return true;
}

// --- 10: the file name ---

bool FilaFichero(const RegistroGrafico& r, Celdas& c) {
    const auto caracter = [](std::int16_t codigo) {
        return codigo > 0 && codigo < 256 ? std::string(1, static_cast<char>(codigo)) : std::string();
    };
    std::string nombre = caracter(r.cpu) + r.txt + caracter(r.donde);
    if (r.x != 0) nombre += "." + caracter(r.x) + caracter(r.y) + caracter(r.pag);
    c = {Texto(1405), nombre};
    return true;
}

// --- The section ---

enum class Criterio { Sin, Lugar, LugarYTipo };

struct SubTabla {
    std::vector<int> tipos;
    const char* cierre;  // after the last kind
    Criterio orden;
    std::vector<std::pair<std::int16_t, int>> cabecera;  // text (0: "CPU"), width class
    bool (*fila)(const RegistroGrafico&, Celdas&);       // nullptr: manoeuvres and texts
};

const std::vector<SubTabla>& SubTablas() {
    static const std::vector<SubTabla> tablas = {
        {{0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 8}, "))  ", Criterio::Lugar,
         {{1913, kMedio}, {1914, kMedio}, {1915, kMedio}, {1916, kMedio}, {1917, kMuycorto}, {1918, kMuycorto},
          {1919, kMuycorto}},
         FilaAparamenta},
        {{47, 21}, ")) ", Criterio::LugarYTipo,
         {{1913, kCorto}, {1400, kCorto}, {1550, kLargo}, {1917, kMuycorto}, {1918, kMuycorto}, {1919, kCorto},
          {0, kMuycorto}},
         nullptr},
        {{23, 24, 45}, ")) ", Criterio::Lugar,
         {{1913, kCorto}, {1870, kLargo}, {1963, kCorto}, {1965, kCorto}, {1964, kCorto}, {1917, kMuycorto},
          {1918, kMuycorto}, {1919, kMuycorto}},
         FilaSenyal},
        {{22}, ")) ", Criterio::Lugar,
         {{1913, kCorto}, {1503, kLargo}, {1502, kCorto}, {1504, kCorto}, {1917, kMuycorto}, {1918, kMuycorto},
          {1919, kMuycorto}},
         FilaMedida},
        {{43}, ")) ", Criterio::Lugar,
         {{1913, kCorto}, {1870, kLargo}, {1970, kCorto}, {1969, kCorto}, {1971, kCorto}, {1917, kMuycorto},
          {1918, kMuycorto}, {1919, kMuycorto}},
         FilaAnalogico},
        {{42}, ")) ", Criterio::Lugar,
         {{1913, kCorto}, {1870, kLargo}, {1504, kCorto}, {1917, kMuycorto}, {1918, kMuycorto}, {1919, kMuycorto}},
         FilaContador},
        {{46}, ")) ", Criterio::Lugar,
         {{1913, kMedio}, {1870, kLargo}, {1978, kCorto}, {1917, kMuycorto}, {1918, kMuycorto}, {1919, kMuycorto}},
         FilaCodificado},
        {{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 44}, ")) ", Criterio::Lugar,
         {{1913, kLargo}, {1917, kMuycorto}, {1918, kMuycorto}, {1919, kMuycorto}},
         FilaSimbolo},
        {{21, 47}, ")) ", Criterio::LugarYTipo,
         {{1913, kCorto}, {1400, kLargo}, {1917, kMuycorto}, {1918, kMuycorto}, {1919, kMuycorto}},
         nullptr},
        {{25}, "));", Criterio::Sin, {{1913, kCorto}, {1870, kCorto}}, FilaFichero},
    };
    return tablas;
}

std::string Consulta(const SubTabla& t) {
    std::string sql = std::string("SELECT ") + kTabla + ".* From " + kTabla + " WHERE (";
    for (std::size_t i = 0; i < t.tipos.size(); ++i) {
        sql += std::string("(") + kTabla + ".apaN2=" + std::to_string(t.tipos[i]);
        sql += i + 1 < t.tipos.size() ? ") Or " : t.cierre;
    }
    if (t.orden != Criterio::Sin) sql += std::string("ORDER BY ") + kTabla + ".pag, " + kTabla + ".x, " + kTabla + ".y";
    if (t.orden == Criterio::Lugar) sql += ";";
    if (t.orden == Criterio::LugarYTipo) sql += std::string(", ") + kTabla + ".apaN2 DESC;";
    return sql;
}

std::string Cabecera(const SubTabla& t) {
    std::string cabecera;
    for (const auto& [texto, clase] : t.cabecera) cabecera += Informe::CeldaCabecera(texto ? Texto(texto) : "CPU", clase);
    return cabecera;
}

std::string Fila(const Celdas& celdas) {
    std::string fila;
    for (const std::string& celda : celdas) fila += Informe::Celda(celda);
    return fila;
}

bool MismoLugar(const RegistroGrafico& a, const RegistroGrafico& b) {
    return a.x == b.x && a.y == b.y && a.pag == b.pag;
}

// Sub-table 2: a manoeuvre and its label, the text the editor stores right
// after it at the same place. A text that is no manoeuvre's label gets no row.
void Maniobras(Informe& informe, const SubTabla& t, db::Recordset& rs) {
    bool cabecera = false;
    for (; !rs.eof(); rs.moveNext()) {
        const FilaGrafico f = LeeFilaGrafico(rs);
        const RegistroGrafico& r = f.registro;
        if (f.danada() || r.apaN2 != 47) continue;
        if (!cabecera) informe.EscribeCabecera(Cabecera(t));
        cabecera = true;
        const bool orden = (r.cpu & 1) != 0;
        const std::string nombre =
            orden ? Nombre(Busca(POrdenes, [&r](const PuntoLista& p) { return p.Dato1 == r.oper_d; }))
                  : Nombre(Busca(PMan, [&r](const PuntoLista& p) { return p.Indice == r.oper_d && p.Indice != 0; }));
        std::string etiqueta;
        rs.moveNext();
        if (!rs.eof()) {
            const FilaGrafico siguiente = LeeFilaGrafico(rs);
            if (!siguiente.danada() && siguiente.registro.apaN2 == 21 && MismoLugar(r, siguiente.registro))
                etiqueta = siguiente.registro.txt;
            else
                rs.movePrevious();  // not its label: read it on its own
        }
        Celdas c = {Texto(1550), etiqueta, nombre};
        Lugar(c, r);
        c.push_back(orden ? "1" : "0");
        informe.EscribeFila(Fila(c));
        if (rs.eof()) break;
    }
}

// Sub-table 9: free texts, leaving out the manoeuvres' labels.
void Textos(Informe& informe, db::Recordset& rs) {
    const RegistroGrafico* maniobra = nullptr;
    RegistroGrafico anterior;
    for (; !rs.eof(); rs.moveNext()) {
        const FilaGrafico f = LeeFilaGrafico(rs);
        if (f.danada()) continue;
        const RegistroGrafico& r = f.registro;
        if (r.apaN2 == 47) {
            anterior = r;
            maniobra = &anterior;
            continue;
        }
        const bool etiqueta = maniobra && MismoLugar(*maniobra, r);
        maniobra = nullptr;
        if (etiqueta) continue;
        Celdas c = {Texto(1400), r.txt};
        Lugar(c, r);
        informe.EscribeFila(Fila(c));
    }
}

// The closing row of a sub-table and the empty line after it.
void Cierra(Informe& informe) {
    informe.AvanzaLinea(kLineaCabecera);
    informe.Escribe(Informe::CodigoLinea(kLineaFila) + Informe::Celda(" "));
    informe.Escribe("");
}

// The damaged rows, read as the editor and the send read them: named in one
// message and in a table of their own after the display's objects, which
// leave them out.
void FilasDanadas(Informe& informe) {
    const std::vector<FilaGrafico> filas = LeeTablaGrafico(informe.Database());
    std::vector<const FilaGrafico*> danadas;
    for (const FilaGrafico& f : filas)
        if (f.danada()) danadas.push_back(&f);
    if (danadas.empty()) return;
    ui::current().setPointer(ui::Pointer::Default);
    ui::message(MensajeFilasDanadas(kTextoFilasDanadas, filas), ui::Buttons::Ok, ui::Icon::Exclamation,
                Texto(kTextoTitulo));
    ui::current().setPointer(ui::Pointer::Arrow);
    informe.EscribeCabecera(Informe::CeldaCabecera(Texto(kTextoFilaDanada), kExtralargo));
    for (const FilaGrafico* f : danadas) informe.EscribeFila(Informe::Celda(NombraFilaGrafico(*f)));
    Cierra(informe);
}

}  // namespace

bool ReportGraficoCOMU(Informe& informe) {
    try {
        informe.EscribeLinea(kLineaTituloSeccion, Texto(1912));
        for (const SubTabla& t : SubTablas()) {
            auto rs = informe.Database().openRecordset(Consulta(t), db::RecordsetType::Snapshot);
            if (rs->eof()) continue;
            if (t.fila) {
                informe.EscribeCabecera(Cabecera(t));
                for (; !rs->eof(); rs->moveNext()) {
                    const FilaGrafico f = LeeFilaGrafico(*rs);
                    Celdas celdas;
                    if (!f.danada() && t.fila(f.registro, celdas)) informe.EscribeFila(Fila(celdas));
                }
            } else if (t.tipos.front() == 47) {
                Maniobras(informe, t, *rs);
            } else {
                informe.EscribeCabecera(Cabecera(t));
                Textos(informe, *rs);
            }
            Cierra(informe);
        }
        FilasDanadas(informe);
        // The page on which the display itself is drawn.
        informe.CuentaPagina();
        return true;
    } catch (...) {
        return FalloSeccion("ReportGraficoCOMU");
    }
}
