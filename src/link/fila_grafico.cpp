/*
 * Reads rows of "Grafico COMU" into FilaGrafico values and records each fault as a damage tied to
 * a field, without stopping at the first. Lector::campos range-checks the numeric fields and
 * copies the texts. Lector::imagen then checks the 24-digit hex image against the object-code
 * table and those fields; it must run second because it looks at the damages to learn which fields
 * were read. LeeRegistroGrafico throws on any damage, LeeTablaGrafico keeps every row with its
 * position, and the message functions name rows and their damages.
 */
#include "link/fila_grafico.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/message_list.h"

namespace {

// Dictionary texts.
constexpr std::int16_t kTextoFila = 3463;             // row, identifier
constexpr std::int16_t kTextoNoNumero = 3464;         // field, text
constexpr std::int16_t kTextoVacio = 3465;            // field
constexpr std::int16_t kTextoFueraRango = 3466;       // field, value, lowest, highest
constexpr std::int16_t kTextoLargoImagen = 3467;      // digits
constexpr std::int16_t kTextoImagenNoHex = 3468;      // image
constexpr std::int16_t kTextoCodigoFin = 3469;
constexpr std::int16_t kTextoCodigoDesconocido = 3470;  // code
constexpr std::int16_t kTextoCodigoDeOtroTipo = 3471;   // code, kind
constexpr std::int16_t kTextoByteDistinto = 3472;       // byte, its value, field, the field's value
constexpr std::int16_t kTextoSinPresente = 3473;
constexpr std::int16_t kTextoIdentificador = 3475;  // identifier

const char* const kTablaGrafico = "Grafico COMU";
// The image holds twelve bytes of two hex digits each, and kBytesCampo reaches byte 11.
constexpr std::size_t kDigitosImagen = 24;

// This stays null until InstalaMotivosSinDibujar is called, and while it is null
// MotivosSinDibujarDe gives one empty reason per row.
MotivosSinDibujar gMotivosSinDibujar = nullptr;

// The object codes of the display and what the receive side makes of each.
// Codes not listed (0, 44, 57 to 127, 129 to 255) are no object.
constexpr CodigoObjeto kCodigos[] = {
    {1, 2, AccionGrafico::Aparamenta, 0},    {3, 3, AccionGrafico::Aparamenta, 4},
    {4, 4, AccionGrafico::Simbolo, 11},      {5, 6, AccionGrafico::Aparamenta, 2},
    {7, 7, AccionGrafico::Simbolo, 12},      {8, 8, AccionGrafico::Aparamenta, 5},
    {9, 9, AccionGrafico::Aparamenta, 8},    {10, 10, AccionGrafico::Aparamenta, 9},
    {11, 11, AccionGrafico::Division, 21},   {12, 12, AccionGrafico::Medida, 22},
    {13, 20, AccionGrafico::Estado, 23},     {21, 21, AccionGrafico::Simbolo, 13},
    {22, 22, AccionGrafico::Aparamenta, 10}, {23, 24, AccionGrafico::Aparamenta, 3},
    {25, 25, AccionGrafico::Aparamenta, 1},  {47, 47, AccionGrafico::Aparamenta, 1},
    {26, 33, AccionGrafico::Estado, 24},     {34, 34, AccionGrafico::Aparamenta, 6},
    {35, 35, AccionGrafico::Aparamenta, 7},  {36, 36, AccionGrafico::Marcador, 20},
    {37, 37, AccionGrafico::Simbolo, 19},    {38, 38, AccionGrafico::Simbolo, 14},
    {39, 39, AccionGrafico::Simbolo, 15},    {40, 40, AccionGrafico::Simbolo, 16},
    {41, 41, AccionGrafico::Simbolo, 17},    {42, 42, AccionGrafico::Simbolo, 18},
    {43, 43, AccionGrafico::Medida, 42},     {45, 45, AccionGrafico::Analogico, 46},
    {46, 46, AccionGrafico::Texto, 44},      {48, 55, AccionGrafico::Estado, 45},
    {56, 56, AccionGrafico::Maniobra, 47},   {128, 128, AccionGrafico::Fichero, 25},
};

// The kinds of the single display characters, all stored with the text code.
bool EsTipoCaracter(int tipo) {
    // CodigoDeTipo uses this so that a Division code accepts a character kind: code 11, whose own
    // kind is 21, also matches kind 30 or 48.
    return (tipo >= 26 && tipo <= 41) || tipo == 48 || tipo == 49;
}

// The numeric fields, in table order, with the values a writer can store:
// one byte for what the image holds in one byte, the kinds 0 to 49, a
// positive identifier, 16 bits for the switchgear words.
struct CampoNumerico {
    const char* nombre;
    std::int16_t RegistroGrafico::*miembro;
    // The bounds are inclusive, and all of them lie within int16_t, so the cast on storing does
    // not wrap.
    long long minimo, maximo;
};
constexpr CampoNumerico kCampos[] = {
    {"Identificador", &RegistroGrafico::Identificador, 1, 32767},
    {"apaN2", &RegistroGrafico::apaN2, 0, 49},
    {"apa", &RegistroGrafico::apa, 0, 255},
    {"cpu", &RegistroGrafico::cpu, 0, 255},
    {"oper_b", &RegistroGrafico::oper_b, -32768, 32767},
    {"oper_c", &RegistroGrafico::oper_c, -32768, 32767},
    {"oper_d", &RegistroGrafico::oper_d, -32768, 32767},
    {"donde", &RegistroGrafico::donde, 0, 255},
    {"unidad_m", &RegistroGrafico::unidad_m, 0, 255},
    {"x", &RegistroGrafico::x, 0, 255},
    {"y", &RegistroGrafico::y, 0, 255},
    {"pag", &RegistroGrafico::pag, 0, 255},
};

// Bytes of the image that must hold a field's value.
struct ByteCampo {
    // This is a 0-based byte index into the image, read from digits 2·byte and 2·byte+1.
    int byte;
    const char* campo;
    std::int16_t RegistroGrafico::*miembro;
};
// Byte 0 is also the object code, so apa must equal the code. Byte 1 is compared with cpu and is
// also tested for the present bit.
constexpr ByteCampo kBytesCampo[] = {
    {0, "apa", &RegistroGrafico::apa}, {1, "cpu", &RegistroGrafico::cpu}, {9, "x", &RegistroGrafico::x},
    {10, "y", &RegistroGrafico::y},    {11, "pag", &RegistroGrafico::pag},
};

// A whole number, as stored or as a text that is one as a whole.
std::optional<long long> Entero(const db::Value& valor) {
    if (valor.type() != db::Value::Type::Text) return valor.toInt();
    const std::string texto = common::trimBlanks(valor.toText());
    try {
        std::size_t usados = 0;
        const long long numero = std::stoll(texto, &usados);
        // Only text that is used up entirely counts. " 12 " gives 12, while "12a" gives nothing.
        // Empty text and numbers too large for long long make stoll throw, and they also give
        // nothing.
        if (usados == texto.size()) return numero;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

class Lector {
public:
    explicit Lector(FilaGrafico& fila) : fila_(fila) {}

    void campos(const db::Recordset& rs) {
        RegistroGrafico& r = fila_.registro;
        // The identifier is read as text so that a row can be named even when its numeric
        // identifier is damaged.
        fila_.identificador = rs.field("Identificador").toText();
        for (const CampoNumerico& c : kCampos) {
            const db::Value valor = rs.field(c.nombre);
            const std::optional<long long> numero = valor.isNull() ? std::nullopt : Entero(valor);
            // A field gets at most one damage, checked in this order: empty, not a number, out of
            // range. A damaged field keeps the value RegistroGrafico starts with, so an x of 300
            // is reported with 0 and 255 and left unset.
            if (valor.isNull())
                dano(c.nombre, gDiccionario.Texto(kTextoVacio, c.nombre));
            else if (!numero)
                dano(c.nombre, gDiccionario.Texto(kTextoNoNumero, c.nombre, valor.toText()));
            else if (*numero < c.minimo || *numero > c.maximo)
                dano(c.nombre, gDiccionario.Texto(kTextoFueraRango, c.nombre, *numero, c.minimo, c.maximo));
            else
                r.*c.miembro = static_cast<std::int16_t>(*numero);
        }
        const auto texto = [&rs](const char* campo) { return rs.field(campo).toText(); };
        r.txt = texto("txt");
        r.txt_m = texto("txt_m");
        r.txt_u = texto("txt_u");
        r.txtb0 = texto("txtb0");
        r.txtb1 = texto("txtb1");
        r.Codificacion = texto("Codificacion");
    }

    // The image must be one display object whose code, flags and place are
    // the fields'.
    void imagen() {
        const RegistroGrafico& r = fila_.registro;
        const std::string& hex = r.Codificacion;
        const auto esHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
        // Digits are checked before length, so an image with a non-hex digit reports only that. An
        // empty image passes this test and is reported as 0 digits long.
        if (!std::all_of(hex.begin(), hex.end(), esHex))
            return dano("Codificacion", gDiccionario.Texto(kTextoImagenNoHex, hex));
        if (hex.size() != kDigitosImagen)
            return dano("Codificacion", gDiccionario.Texto(kTextoLargoImagen, hex.size()));
        // At this point all 24 characters are hex digits, so stoi cannot fail for bytes 0 to 11.
        const auto byte = [&hex](int b) { return std::stoi(hex.substr(static_cast<std::size_t>(2 * b), 2), nullptr, 16); };
        const int codigo = byte(0);
        const CodigoObjeto* c = CodigoObjetoDe(codigo);
        // Code 0 gets its own text. CodigoObjetoDe has no entry for 0 either, so it takes no later
        // branch.
        if (codigo == 0) {
            dano("Codificacion", gDiccionario.Texto(kTextoCodigoFin));
        } else if (!c) {
            dano("Codificacion", gDiccionario.Texto(kTextoCodigoDesconocido, codigo));
        } else {
            // The kind is compared only if it was read without damage, so a bad apaN2 is not
            // reported twice.
            if (legible("apaN2") && !CodigoDeTipo(codigo, r.apaN2))
                dano("Codificacion", gDiccionario.Texto(kTextoCodigoDeOtroTipo, codigo, r.apaN2));
            // The receive side keeps the function marker and the file name
            // whatever their flags; any other object needs its present bit.
            const bool marcaPresente = c->accion != AccionGrafico::Marcador && c->accion != AccionGrafico::Fichero;
            if (marcaPresente && (byte(1) & kObjetoPresente) == 0)
                dano("Codificacion", gDiccionario.Texto(kTextoSinPresente));
        }
        for (const ByteCampo& b : kBytesCampo) {
            // A zero or unknown code has already been reported, so byte 0 is not also compared
            // with apa.
            if (b.byte == 0 && !c) continue;  // said above
            if (legible(b.campo) && byte(b.byte) != r.*b.miembro)
                dano("Codificacion",
                     gDiccionario.Texto(kTextoByteDistinto, b.byte, byte(b.byte), b.campo, r.*b.miembro));
        }
    }

private:
    void dano(const char* campo, std::string texto) { fila_.danos.push_back({campo, std::move(texto)}); }
    // Whether the field was read (the image may still disagree with it).
    bool legible(const char* campo) const {
        // This stays true while no damage names the field, which is why campos must run before
        // imagen.
        return std::none_of(fila_.danos.begin(), fila_.danos.end(),
                            [campo](const DanoGrafico& d) { return d.campo == campo; });
    }

    FilaGrafico& fila_;
};

}  // namespace

const CodigoObjeto* CodigoObjetoDe(int codigo) {
    for (const CodigoObjeto& c : kCodigos)
        if (codigo >= c.desde && codigo <= c.hasta) return &c;
    return nullptr;
}

// Code 45 (Analogico, own kind 46) accepts kinds 46 and 43, while an unlisted code accepts no
// kind.
bool CodigoDeTipo(int codigo, int tipo) {
    const CodigoObjeto* c = CodigoObjetoDe(codigo);
    if (!c) return false;
    if (tipo == c->tipo) return true;
    if (c->accion == AccionGrafico::Division) return EsTipoCaracter(tipo);
    if (c->accion == AccionGrafico::Analogico) return tipo == 43;
    return false;
}

FilaGrafico LeeFilaGrafico(const db::Recordset& rs) {
    FilaGrafico fila;
    Lector lector(fila);
    lector.campos(rs);
    lector.imagen();
    return fila;
}

RegistroGrafico LeeRegistroGrafico(const db::Recordset& rs) {
    FilaGrafico fila = LeeFilaGrafico(rs);
    // No position is set on this path; the error text is the row's name followed by all its
    // damages.
    if (fila.danada()) throw db::Error(db::ErrorKind::General, NombraFilaGrafico(fila));
    return fila.registro;
}

std::vector<FilaGrafico> LeeTablaGrafico(db::Database& bd) {
    std::vector<FilaGrafico> filas;
    auto rs = bd.openRecordset(kTablaGrafico, db::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->moveNext()) {
        filas.push_back(LeeFilaGrafico(*rs));
        // Positions count from 1 in read order and are set once the row is in the vector.
        filas.back().posicion = static_cast<long long>(filas.size());
    }
    return filas;
}

// The damages follow the texts, never inside them: a text quotes only so
// much of an argument.
std::string NombraFilaGrafico(const FilaGrafico& fila, std::size_t danos) {
    // A position of 0 or less names the row by its identifier alone.
    const std::string nombre = fila.posicion <= 0
                                   ? gDiccionario.Texto(kTextoIdentificador, fila.identificador)
                                   : gDiccionario.Texto(kTextoFila, fila.posicion, fila.identificador);
    if (fila.danos.empty()) return nombre;
    std::vector<std::string> textos;
    for (const DanoGrafico& d : fila.danos) textos.push_back(d.texto);
    return nombre + " " + common::messageList(textos, danos, "; ");
}

std::string MensajeFilasDanadas(std::int16_t texto, const std::vector<FilaGrafico>& filas) {
    std::vector<std::string> nombres;
    for (const FilaGrafico& f : filas)
        if (f.danada()) nombres.push_back(NombraFilaGrafico(f, kDanosEnLista));
    const std::string mensaje = gDiccionario.Texto(texto, kTablaGrafico);
    // With no damaged row, only the message naming the table is returned.
    return nombres.empty() ? mensaje : mensaje + "\r\n" + common::messageList(nombres);
}

void InstalaMotivosSinDibujar(MotivosSinDibujar motivos) {
    gMotivosSinDibujar = motivos;
}

std::vector<std::string> MotivosSinDibujarDe(const std::vector<FilaGrafico>& filas) {
    if (!gMotivosSinDibujar) return std::vector<std::string>(filas.size());
    std::vector<std::string> motivos = gMotivosSinDibujar(filas);
    // The callback's result is padded with empty reasons or cut, so there is exactly one reason
    // per row.
    motivos.resize(filas.size());
    return motivos;
}
