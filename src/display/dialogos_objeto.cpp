/*
 * Works out, without widgets, what the display object dialogs offer and what a choice writes into
 * the global object parameter block (ObjCpu, ObjDonde, ObjApa, ObjOperB/C/D). Each kind of object
 * pairs a Busca function with a Toma function. Busca finds the row that holds the block's stored
 * values so the dialog can preselect it. Toma writes a chosen row back and ignores rows outside
 * the list. Lists end at their first entry with Indice -1 or at their size, as EnLista checks. The
 * analogue scale and format are packed into the fixed-width texts the object stores and unpacked
 * from them.
 */
#include "display/dialogos_objeto.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "common/pagina_437.h"
#include "common/utf8.h"
#include "display/editor_grafico.h"
#include "display/parametros_objeto.h"
#include "forms/filtros_teclas.h"

namespace {

template <typename T>
bool EnLista(const std::vector<T>& lista, int fila) {
    // A row counts only if it is in range and comes before the end entry. Loops that stop when
    // this is false therefore never read past the end marker.
    return fila >= 0 && fila < static_cast<int>(lista.size()) && lista[static_cast<std::size_t>(fila)].Indice != -1;
}

std::string Trim(const std::string& texto) {
    const auto inicio = texto.find_first_not_of(' ');
    if (inicio == std::string::npos) return {};
    // Only spaces are trimmed. A text of spaces alone gives an empty string.
    return texto.substr(inicio, texto.find_last_not_of(' ') - inicio + 1);
}

// A number as a number box holds it: nothing when empty or not numeric.
std::optional<double> Numero(const std::string& texto) {
    const std::string t = Trim(texto);
    if (t.empty()) return std::nullopt;
    char* fin = nullptr;
    // The whole trimmed text must be read and the value must be finite. For example, "12x" and
    // "inf" give nothing, while " -5 " gives -5.
    const double valor = std::strtod(t.c_str(), &fin);
    if (fin != t.c_str() + t.size() || !std::isfinite(valor)) return std::nullopt;
    return valor;
}

std::optional<int> HexDigito(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

// A 16-bit number as four hex digits, low byte first.
std::string PalabraHex(long valor) {
    static constexpr char kDigitos[] = "0123456789ABCDEF";
    // The value wraps to 16 bits through int16. For example, -1 becomes 0xFFFF, which is written
    // "FFFF", and 1000 (0x03E8) is written "E803".
    const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(valor));
    const int bytes[2] = {v & 0xFF, v >> 8};
    std::string salida;
    for (int b : bytes) {
        salida += kDigitos[b >> 4];
        salida += kDigitos[b & 0xF];
    }
    return salida;
}

// Four hex digits, low byte first, as a signed 16-bit number.
std::optional<std::int16_t> LeePalabra(const std::string& texto) {
    int v = 0;
    // Digits 2 and 3 are the high byte and digits 0 and 1 the low byte. For example, "E803" gives
    // 0x03E8, which is 1000, and "FFFF" gives -1.
    const std::size_t orden[4] = {2, 3, 0, 1};
    for (std::size_t i : orden) {
        const auto d = HexDigito(texto[i]);
        if (!d) return std::nullopt;
        v = v * 16 + *d;
    }
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
}

}  // namespace

// ---- Display text -------------------------------------------------------

int CodigoDisplay(char32_t caracter) {
    return CodigoPagina437(caracter);
}

bool EsCaracterDisplay(char32_t caracter, bool extendido) {
    const int codigo = CodigoDisplay(caracter);
    if (codigo < 0) return false;
    std::vector<std::pair<int, int>> paleta;
    // The palette is built again from ObjetosTexto on every call as (code, button) pairs. A code
    // with no display form (-1) is refused before this point.
    for (const ObjetoDisponible& o : ObjetosTexto) paleta.emplace_back(o.Codigo, o.Boton);
    return EsCaracterPermitido(codigo, extendido, paleta);
}

std::string FiltraTextoDisplay(const std::string& texto, bool extendido, int limite) {
    std::string salida;
    int n = 0;
    for (char32_t c : Caracteres(texto)) {
        // The limit counts characters kept, not characters read. A negative limit keeps
        // everything, and 0 keeps nothing.
        if (limite >= 0 && n >= limite) break;
        if (!EsCaracterDisplay(c, extendido)) continue;
        AnadeUtf8(salida, c);
        ++n;
    }
    return salida;
}

const std::vector<int> kAyudaMeteTexto = {160, 168, 130, 173, 161, 166, 162, 167, 163,
                                          248, 164, 253, 165, 237, 129, 219, 154, 220};
const std::vector<int> kAyudaTresPorLinea = {160, 165, 167, 130, 129, 248, 161, 154, 253,
                                             162, 168, 237, 163, 173, 219, 164, 166, 220};
const std::vector<int> kAyudaDosPorLinea = kAyudaMeteTexto;

// Each entry is the character followed by "=Alt+0" and its code. With porLinea 2 and three codes,
// the output is entry, tab, entry, CR LF, entry. There is no trailing separator unless the count
// is a multiple of porLinea.
std::string AyudaCaracteres(const std::vector<int>& codigos, int porLinea, bool espacioTrasPrimero) {
    std::string salida;
    for (std::size_t i = 0; i < codigos.size(); ++i) {
        const int codigo = codigos[i];
        salida += CaracterPagina437(static_cast<std::uint8_t>(codigo)) + "=Alt+0" + std::to_string(codigo);
        if (i == 0 && espacioTrasPrimero) salida += ' ';
        const bool finLinea = (i + 1) % static_cast<std::size_t>(porLinea) == 0;
        if (finLinea)
            salida += "\r\n";
        else if (i + 1 < codigos.size())
            salida += '\t';
    }
    return salida;
}

// ---- Choice lists -------------------------------------------------------

int LongitudLista(const std::vector<PuntoLista>& lista) {
    // Counts rows up to the end entry. A list with none is counted whole.
    int n = 0;
    while (EnLista(lista, n)) ++n;
    return n;
}

std::vector<std::string> NombresLista(const std::vector<PuntoLista>& lista) {
    std::vector<std::string> nombres;
    for (int i = 0; EnLista(lista, i); ++i) nombres.push_back(lista[static_cast<std::size_t>(i)].Nombre);
    return nombres;
}

std::vector<std::string> NombresMedidas() {
    std::vector<std::string> nombres;
    for (int i = 0; EnLista(PMed, i); ++i) nombres.push_back(PMed[static_cast<std::size_t>(i)].Nombre);
    return nombres;
}

const std::vector<PuntoLista>& Columna(const ColumnasPuntos& lista, int columna) {
    // A column the list lacks returns a static empty list, so callers loop over no rows instead of
    // indexing out of range.
    static const std::vector<PuntoLista> kVacia;
    if (columna < 0 || columna >= static_cast<int>(lista.size())) return kVacia;
    return lista[static_cast<std::size_t>(columna)];
}

namespace {

// The last row of a list that matches.
template <typename T, typename Coincide>
std::optional<int> UltimaCoincidencia(const std::vector<T>& lista, Coincide coincide) {
    // The result is overwritten on every match, so the last matching row wins. No match gives
    // nothing.
    std::optional<int> hallada;
    for (int i = 0; EnLista(lista, i); ++i)
        if (coincide(lista[static_cast<std::size_t>(i)])) hallada = i;
    return hallada;
}

}  // namespace

std::optional<int> BuscaContador() {
    return UltimaCoincidencia(Columna(PContadores, 0),
                              [](const PuntoLista& p) { return p.Dato1 == ObjCpu && p.Dato2 == ObjDonde; });
}

void TomaContador(int fila) {
    const auto& lista = Columna(PContadores, 0);
    if (!EnLista(lista, fila)) return;
    const PuntoLista& p = lista[static_cast<std::size_t>(fila)];
    ObjCpu = p.Dato1;
    ObjDonde = p.Dato2;
}

std::optional<int> BuscaMedida() {
    return UltimaCoincidencia(PMed, [](const PuntoMedida& m) { return m.Donde == ObjDonde; });
}

void TomaMedida(int fila) {
    if (!EnLista(PMed, fila)) return;
    const PuntoMedida& m = PMed[static_cast<std::size_t>(fila)];
    // Type 3 sets bit 7 of the stored unit and any other type clears it. For example, unit 5
    // becomes 133 for type 3, and 133 becomes 5 otherwise.
    constexpr std::int16_t kTipoConSigno = 3;
    ObjCpu = m.CPU;
    ObjUnidadM = static_cast<std::int16_t>(m.Tipo == kTipoConSigno ? (m.Unidad | 128) : (m.Unidad & 127));
    ObjTxtU = m.Unidades;
    ObjDonde = m.Donde;
}

std::string CabeceraMedida(const std::string& texto) {
    std::string salida = texto;
    // Pads by characters, not bytes, so a multibyte character counts once. For example, "kW"
    // becomes "kW  ". Text of four or more characters is kept as it is, uncut.
    for (std::size_t n = Caracteres(texto).size(); n < 4; ++n) salida += ' ';
    return salida;
}

const ColumnasPuntos& FuenteEstadosEventos(std::int16_t tipo) {
    return tipo == kTipoEstado ? PEst : PEventos;
}

namespace {

constexpr std::int16_t kPrimerEstado = 13;
constexpr std::int16_t kPrimerEvento = 26;
constexpr std::int16_t kPrimeraBorna = 48;
constexpr std::int16_t kTipoEvento = 24;
constexpr std::int16_t kTipoBorna = 45;

// The stored point of the block (ObjApa, ObjDonde), found as the report finds it.
std::optional<PuntoHallado> BuscaPunto(std::int16_t tipo) {
    const PuntoSenyal p = BuscaPuntoSenyal(tipo, ObjApa, ObjDonde);
    if (!p.punto) return std::nullopt;
    return PuntoHallado{p.lista, p.fila};
}

}  // namespace

std::optional<PuntoHallado> BuscaEstadoEvento(std::int16_t tipo) {
    // Any kind other than the state kind is looked up as an event. The list it is found in becomes
    // ObjCpu.
    const auto hallado = BuscaPunto(tipo == kTipoEstado ? kTipoEstado : kTipoEvento);
    if (hallado) ObjCpu = static_cast<std::int16_t>(hallado->lista);
    return hallado;
}

void TomaEstadoEvento(std::int16_t tipo, int lista, int fila) {
    const auto& columna = Columna(FuenteEstadosEventos(tipo), lista);
    if (!EnLista(columna, fila)) return;
    const PuntoLista& p = columna[static_cast<std::size_t>(fila)];
    // The column number is the CPU. ObjApa changes only when Dato2 is 0 to 7. For example, Dato2 2
    // gives 15 for a state and 28 for an event.
    ObjCpu = static_cast<std::int16_t>(lista);
    ObjDonde = p.Dato1;
    if (p.Dato2 >= 0 && p.Dato2 <= 7)
        ObjApa = static_cast<std::int16_t>((tipo == kTipoEstado ? kPrimerEstado : kPrimerEvento) + p.Dato2);
}

std::optional<PuntoHallado> BuscaIO() {
    return BuscaPunto(kTipoBorna);
}

void TomaIO(int lista, int fila) {
    const auto& columna = Columna(PIO, lista);
    if (!EnLista(columna, fila)) return;
    const PuntoLista& p = columna[static_cast<std::size_t>(fila)];
    ObjDonde = p.Dato1;
    // ObjApa is kPrimeraBorna plus Dato2 only when Dato2 is 0 to 7. Otherwise the previous ObjApa
    // stays.
    if (p.Dato2 >= 0 && p.Dato2 <= 7) ObjApa = static_cast<std::int16_t>(kPrimeraBorna + p.Dato2);
}

// ---- Analogue value -----------------------------------------------------

int ColumnaAnalogico(std::int16_t tipo) {
    return tipo == kTipoAnalogicoEscala ? 1 : 2;
}

std::optional<int> BuscaAnalogico(std::int16_t tipo) {
    return UltimaCoincidencia(Columna(PContadores, ColumnaAnalogico(tipo)),
                              [](const PuntoLista& p) { return p.Dato1 == ObjCpu && p.Dato2 == ObjDonde; });
}

void TomaAnalogico(std::int16_t tipo, int fila) {
    const auto& lista = Columna(PContadores, ColumnaAnalogico(tipo));
    if (!EnLista(lista, fila)) return;
    ObjCpu = lista[static_cast<std::size_t>(fila)].Dato1;
    ObjDonde = lista[static_cast<std::size_t>(fila)].Dato2;
}

std::int16_t ValidaEscala(const EscalaAnalogica& escala) {
    const auto enRango = [](const std::optional<double>& v, double minimo, double maximo) {
        return v && *v >= minimo && *v <= maximo;
    };
    const auto maximo = Numero(escala.maximo);
    const auto minimo = Numero(escala.minimo);
    // Checks run in order and the first failure is returned, so a bad maximum hides a bad minimum.
    if (!enRango(maximo, -32768, 32767)) return 760;
    if (!enRango(minimo, -32768, 32767)) return 761;
    // Compared after rounding. For example, maximum 10.4 and minimum 10.2 both round to 10 and
    // fail with 762.
    if (!(std::lround(*maximo) > std::lround(*minimo))) return 762;
    if (!enRango(Numero(escala.decimales), 0, 3)) return 763;
    return 0;
}

std::string EmpaquetaEscala(const EscalaAnalogica& escala) {
    const long maximo = std::lround(*Numero(escala.maximo));
    const long minimo = std::lround(*Numero(escala.minimo));
    const long decimales = std::lround(*Numero(escala.decimales));
    // Expects a scale that ValidaEscala accepted, because each Numero is dereferenced. For
    // example, 1000, -1 and 2 give "E803FFFF42".
    return PalabraHex(maximo) + PalabraHex(minimo) + "4" + std::to_string(decimales);
}

std::optional<EscalaAnalogica> DesempaquetaEscala(const std::string& texto) {
    if (texto.size() < 10) return std::nullopt;
    const auto maximo = LeePalabra(texto.substr(0, 4));
    const auto minimo = LeePalabra(texto.substr(4, 4));
    // Character 8 holds the constant "4" and is not checked. The decimals are read from character
    // 9.
    const auto decimales = HexDigito(texto[9]);
    if (!maximo || !minimo || !decimales) return std::nullopt;
    return EscalaAnalogica{std::to_string(*maximo), std::to_string(*minimo), std::to_string(*decimales)};
}

std::string EmpaquetaFormato(int opcion) {
    // The option goes into character 8 as 1 to 3, between zeros. For example, option 1 gives
    // "0000000020".
    return "00000000" + std::to_string(opcion + 1) + "0";
}

std::optional<int> DesempaquetaFormato(const std::string& texto) {
    if (texto.size() < 9 || texto[8] < '1' || texto[8] > '3') return std::nullopt;
    return texto[8] - '1';
}

bool AdmiteTeclaEscala(int caja, const std::string& actual, char32_t tecla) {
    if (tecla == kTeclaRetroceso) return true;
    const std::size_t largo = Caracteres(actual).size();
    // The decimals box takes one digit from 0 to 3. The other boxes take a minus sign only as
    // their first character, then digits while fewer than 7 characters are present.
    if (caja == 2) return largo < 1 && tecla >= U'0' && tecla <= U'3';
    if (tecla == U'-' && largo == 0) return true;
    return largo <= 6 && tecla >= U'0' && tecla <= U'9';
}

// ---- Manoeuvre ----------------------------------------------------------

namespace {

int NumeroManiobras() {
    // Entry 0 of PMan is not a manoeuvre, so the count starts from entry 1.
    return PMan.empty() ? 0 : static_cast<int>(PMan.size()) - 1;
}

}  // namespace

std::vector<std::string> NombresManiobras() {
    std::vector<std::string> nombres = NombresLista(POrdenes);
    for (int k = 1; k <= NumeroManiobras(); ++k) nombres.push_back(PMan[static_cast<std::size_t>(k)].Nombre);
    return nombres;
}

bool TomaManiobra(int posicion) {
    const int ordenes = LongitudLista(POrdenes);
    if (posicion < 0) return false;
    if (posicion < ordenes) {
        ObjOperD = POrdenes[static_cast<std::size_t>(posicion)].Dato1;
        gManiobraPMan = false;
        return true;
    }
    // Positions past the orders map onto PMan from entry 1. For example, with 3 orders, position 3
    // is PMan[1] and position 4 is PMan[2].
    const int k = posicion - ordenes + 1;
    if (k > NumeroManiobras()) return false;
    ObjOperD = PMan[static_cast<std::size_t>(k)].Indice;
    gManiobraPMan = true;
    return true;
}

std::optional<int> BuscaManiobra() {
    const int ordenes = LongitudLista(POrdenes);
    std::optional<int> hallada;
    // gManiobraPMan decides which list is searched, because the same ObjOperD value may appear in
    // both. In each list the last match wins.
    if (!gManiobraPMan) {
        for (int i = 0; i < ordenes; ++i)
            if (POrdenes[static_cast<std::size_t>(i)].Dato1 == ObjOperD) hallada = i;
    } else {
        for (int k = 1; k <= NumeroManiobras(); ++k)
            if (PMan[static_cast<std::size_t>(k)].Indice == ObjOperD) hallada = ordenes + k - 1;
    }
    return hallada;
}

// ---- Switchgear object --------------------------------------------------

namespace {

using C = CampoOrden;
// In the table rows, N in a heading means an empty heading, and N in a fixed value means that
// value is left as it is.
constexpr std::int16_t N = -1;  // a list heading left empty, a value not written

constexpr std::array<TipoAparamenta, 8> kTiposAparamenta = {{
    // tipo, name, headings, lists, class to OperB, class 1 / 0, order fields, fixed apa/B/C/D,
    // hides permission, cuts list, warning
    {0, 534, {1750, 1751, 1752}, {true, true, true}, false, 2, 1, {C::Ninguno, C::OperC, C::OperD}, N, 0, N, N,
     false, false, false},
    {1, 548, {1750, 1751, 1752}, {true, true, true}, false, 47, 25, {C::Ninguno, C::OperC, C::OperD}, N, 0, N, N,
     false, true, true},
    {2, 537, {1750, 1751, 1752}, {true, true, true}, false, 6, 5, {C::Ninguno, C::OperC, C::OperD}, N, 0, N, N,
     false, false, false},
    {3, 547, {1750, 1756, N}, {true, true, false}, false, 24, 23, {C::Ninguno, C::OperD, C::Ninguno}, N, 0, 0, N,
     false, false, false},
    {4, 535, {1750, 1753, 1754}, {true, true, true}, true, 1, 16, {C::Ninguno, C::OperC, C::OperD}, 3, N, N, N,
     false, false, false},
    {5, 539, {1750, 1755, N}, {true, true, false}, true, 1, 16, {C::Ninguno, C::OperC, C::Ninguno}, 8, N, N, 0,
     false, false, false},
    {6, 550, {1750, N, N}, {true, false, false}, true, 1, 16, {C::Ninguno, C::Ninguno, C::Ninguno}, 34, N, 0, 0,
     true, false, false},
    {7, 551, {1750, 1753, 1754}, {true, true, true}, true, 1, 16, {C::Ninguno, C::OperC, C::OperD}, 35, N, N, N,
     false, false, false},
}};

std::int16_t* Campo(CampoOrden campo) {
    // Ninguno maps to no field, so lists tagged with it write nothing.
    return campo == C::OperC ? &ObjOperC : campo == C::OperD ? &ObjOperD : nullptr;
}

bool EnAparamenta(const TipoAparamenta& t, int fila) {
    // Rows cut off by recortaLista count as outside the list.
    return fila >= 0 && fila < ElementosAparamenta(t);
}

}  // namespace

const TipoAparamenta* TipoDeAparamenta(std::int16_t tipo) {
    for (const TipoAparamenta& t : kTiposAparamenta)
        if (t.tipo == tipo) return &t;
    return nullptr;
}

int ElementosAparamenta(const TipoAparamenta& t) {
    int n = 0;
    while (n < static_cast<int>(PAparamenta.size()) && PAparamenta[static_cast<std::size_t>(n)].Indice != -1) ++n;
    // A three-pole symbol is never offered the last two items.
    return t.recortaLista ? std::max(0, n - 2) : n;
}

void LeeEleccionAparamenta(const TipoAparamenta& t, const std::array<bool, 3>& elegida,
                           const std::array<int, 3>& filas) {
    // ObjCpu is always set to 1. The fixed values are written before the choices, so a chosen item
    // may overwrite the fixed ObjApa or ObjOperB.
    ObjCpu = 1;
    if (t.fijoApa != N) ObjApa = t.fijoApa;
    if (t.fijoOperB != N) ObjOperB = t.fijoOperB;
    if (t.fijoOperC != N) ObjOperC = t.fijoOperC;
    if (t.fijoOperD != N) ObjOperD = t.fijoOperD;
    if (elegida[0] && EnAparamenta(t, filas[0])) {
        const AparamentaConfigurable& a = PAparamenta[static_cast<std::size_t>(filas[0])];
        (t.enOperB ? ObjOperB : ObjApa) = a.Clase == 1 ? t.valorClase1 : t.valorClase0;
        ObjDonde = a.ByteComunicacion;
    }
    // Order lists write the chosen row's Dato1 only if the list is shown, flagged as chosen, and
    // the row is a real order.
    for (std::size_t k = 1; k < 3; ++k) {
        std::int16_t* campo = Campo(t.campos[k]);
        if (campo && t.listas[k] && elegida[k] && EnLista(POrdenes, filas[k]))
            *campo = POrdenes[static_cast<std::size_t>(filas[k])].Dato1;
    }
}

std::array<int, 3> PreseleccionAparamenta(const TipoAparamenta& t) {
    std::array<int, 3> filas = {-1, -1, -1};
    // The reverse of LeeEleccionAparamenta. An item matches on both its communication byte and the
    // class value stored in the same field that taking it would write.
    const std::int16_t guardado = t.enOperB ? ObjOperB : ObjApa;
    for (int i = 0; i < ElementosAparamenta(t); ++i) {
        const AparamentaConfigurable& a = PAparamenta[static_cast<std::size_t>(i)];
        const bool clase = (a.Clase == 1 && guardado == t.valorClase1) || (a.Clase == 0 && guardado == t.valorClase0);
        if (a.ByteComunicacion == ObjDonde && clase) {
            filas[0] = i;
            break;
        }
    }
    for (std::size_t k = 1; k < 3; ++k) {
        const std::int16_t* campo = Campo(t.campos[k]);
        if (!campo || !t.listas[k]) continue;
        // No break, so the last order with the stored value is preselected.
        for (int j = 0; EnLista(POrdenes, j); ++j)
            if (POrdenes[static_cast<std::size_t>(j)].Dato1 == *campo) filas[k] = j;
    }
    return filas;
}

bool SeleccionValidaAparamenta(const std::array<bool, 3>& elegida, bool permitidas) {
    // Without permitted manoeuvres only the item list must have a choice. With them, all three
    // must.
    return permitidas ? elegida[0] && elegida[1] && elegida[2] : elegida[0];
}
