/*
 * Builds each display object family's 12-byte relay image as 24 hex digits and stores the object's
 * row, with that image in Codificacion, through a recordset. Each writer fills a RegistroGrafico
 * starting from RegistroBase and computes the image from the flags as given. It then sets the
 * flags the row stores (the present bit and, for switchgear, the chosen permission bit) and hands
 * the row to Guarda. An overflowing byte therefore throws from Hex2 before addNew or edit runs,
 * and a database failure inside Guarda is cancelled and rethrown. SeparaNombreFichero splits an
 * 8.3 name into the character codes the file-name object keeps.
 */
#include "display/registro_grafico.h"

#include "common/pagina_437.h"

namespace {

// The flags byte of a switchgear object: the permission bit is the one the
// user chose, whatever the stored flags (a fixed object's) held.
std::int16_t ConPermiso(std::int16_t cpu, std::int16_t permiso) {
    // Clears the permission bit from the stored flags, then ORs in only that bit of permiso plus
    // the present bit; any other bits of permiso are dropped, so a permiso of 0 leaves the result
    // without the permission bit even if cpu had it.
    const int sinPermiso = cpu & ~kManiobrasPermitidas;
    return static_cast<std::int16_t>(sinPermiso | (permiso & kManiobrasPermitidas) | kObjetoPresente);
}

// A 16-bit word, low byte first.
std::string Palabra(std::int16_t valor) {
    // The unsigned cast lets a negative word split into two bytes instead of failing Hex2's range
    // check: -1 becomes 0xFFFF and gives "FFFF".
    const auto v = static_cast<std::uint16_t>(valor);
    return Hex2(v & 0xFF, "") + Hex2(v >> 8, "");
}

std::string Cola(const RegistroGrafico& r) {
    // The last three bytes of every family's image; each throws if the coordinate or page lies
    // outside 0-255.
    return Hex2(r.x, "x") + Hex2(r.y, "y") + Hex2(r.pag, "pag");
}

// Stores the record: the image is already built, so what can fail now is
// the database; a failed store is cancelled.
void Guarda(db::Recordset& rs, bool nuevo, const RegistroGrafico& r) {
    // addNew starts a new row and edit rewrites the recordset's current row, so the caller must
    // have positioned the recordset before an edit.
    if (nuevo)
        rs.addNew();
    else
        rs.edit();
    try {
        rs.setField("Identificador", r.Identificador);
        rs.setField("apaN2", r.apaN2);
        rs.setField("apa", r.apa);
        rs.setField("cpu", r.cpu);
        rs.setField("oper_b", r.oper_b);
        rs.setField("oper_c", r.oper_c);
        rs.setField("oper_d", r.oper_d);
        rs.setField("donde", r.donde);
        rs.setField("txt", r.txt);
        rs.setField("txt_m", r.txt_m);
        rs.setField("txt_u", r.txt_u);
        rs.setField("unidad_m", r.unidad_m);
        rs.setField("txtb0", r.txtb0);
        rs.setField("txtb1", r.txtb1);
        rs.setField("x", r.x);
        rs.setField("y", r.y);
        rs.setField("pag", r.pag);
        rs.setField("Codificacion", r.Codificacion);
        rs.update();
    } catch (...) {
        // Abandons the pending add or edit so the recordset is not left mid-update, then rethrows
        // the original error unchanged.
        rs.cancelUpdate();
        throw;
    }
}

}  // namespace

RegistroGrafico RegistroBase(std::int16_t Identificador, std::int16_t apaN2, std::int16_t apa, std::int16_t x,
                             std::int16_t y, std::int16_t pag) {
    RegistroGrafico r;
    r.Identificador = Identificador;
    r.apaN2 = apaN2;
    r.apa = apa;
    r.x = x;
    r.y = y;
    r.pag = pag;
    return r;
}

std::string Hex2(long long valor, const char* campo) {
    // The range check runs before kDigitos is indexed, so no value can index past the sixteen
    // digits; campo only names the field in the message.
    if (valor < 0 || valor > 255)
        throw db::Error(db::ErrorKind::Overflow, std::string("The value of '") + campo + "' (" +
                                                     std::to_string(valor) + ") does not fit in one byte.");
    static const char* const kDigitos = "0123456789ABCDEF";
    // High nibble first: 171 gives kDigitos[10] and kDigitos[11], "AB".
    return {kDigitos[valor / 16], kDigitos[valor % 16]};
}

std::string TextoHex(const std::string& texto, std::size_t bytes) {
    std::string hex;
    // Counting, cutting and padding work on the converted display bytes, not on the characters of
    // the input string.
    const std::string codigos = TextoAPagina437(texto);
    for (std::size_t i = 0; i < bytes; ++i)
        hex += i < codigos.size() ? Hex2(static_cast<unsigned char>(codigos[i]), "txt") : "00";
    return hex;
}

std::string ImagenAparamenta(const RegistroGrafico& r, std::int16_t permiso) {
    // Code, flags carrying the chosen permission, three low-byte-first words (six bytes), donde,
    // then x, y and pag: 1 + 1 + 6 + 1 + 3 = 12 bytes.
    return Hex2(r.apa, "apa") + Hex2(ConPermiso(r.cpu, permiso), "cpu") + Palabra(r.oper_b) +
           Palabra(r.oper_c) + Palabra(r.oper_d) + Hex2(r.donde, "donde") + Cola(r);
}

std::string ImagenTexto(const RegistroGrafico& r) {
    // Code, flags marked present, seven text bytes and x, y and pag: 12 bytes.
    return Hex2(r.apa, "apa") + Hex2(r.cpu | kObjetoPresente, "cpu") + TextoHex(r.txt, 7) + Cola(r);
}

std::string ImagenSimbolo(const RegistroGrafico& r) {
    // Object code 128 keeps its flags exactly as given, without the present bit; every other
    // symbol code gets the bit. GuardaObjetoSimbolo repeats the same test so the stored row agrees
    // with the image.
    const std::int16_t flags = r.apa == 128 ? r.cpu : static_cast<std::int16_t>(r.cpu | kObjetoPresente);
    // Six text bytes plus donde take the place of the seven text bytes of a free text.
    return Hex2(r.apa, "apa") + Hex2(flags, "cpu") + TextoHex(r.txt, 6) + Hex2(r.donde, "donde") + Cola(r);
}

std::string ImagenMedida(const RegistroGrafico& r) {
    // Five text bytes, the unit byte and donde; txt_u is stored in the row but is not part of the
    // image.
    return Hex2(r.apa, "apa") + Hex2(r.cpu | kObjetoPresente, "cpu") + TextoHex(r.txt_m, 5) +
           Hex2(r.unidad_m, "unidad_m") + Hex2(r.donde, "donde") + Cola(r);
}

std::string ImagenEstado(const RegistroGrafico& r) {
    // Two three-byte texts, one per state, then donde.
    return Hex2(r.apa, "apa") + Hex2(r.cpu | kObjetoPresente, "cpu") + TextoHex(r.txtb0, 3) +
           TextoHex(r.txtb1, 3) + Hex2(r.donde, "donde") + Cola(r);
}

void GuardaObjetoTexto(db::Recordset& rs, std::int16_t modo, std::int16_t Identificador, std::int16_t apaN2,
                       std::int16_t apa, std::int16_t cpu, const std::string& txt, std::int16_t x, std::int16_t y,
                       std::int16_t pag) {
    RegistroGrafico r = RegistroBase(Identificador, apaN2, apa, x, y, pag);
    r.cpu = cpu;
    r.txt = txt;
    // The image is built from the unmarked flags (ImagenTexto adds the present bit itself); only
    // afterwards is the stored cpu marked, so the row's field and the image byte agree.
    r.Codificacion = ImagenTexto(r);
    r.cpu = static_cast<std::int16_t>(cpu | kObjetoPresente);
    Guarda(rs, modo == 0, r);
}

void GuardaObjetoSimbolo(db::Recordset& rs, std::int16_t Identificador, std::int16_t apaN2, std::int16_t apa,
                         std::int16_t cpu, const std::string& txt, std::int16_t donde, std::int16_t x,
                         std::int16_t y, std::int16_t pag) {
    RegistroGrafico r = RegistroBase(Identificador, apaN2, apa, x, y, pag);
    r.cpu = cpu;
    r.txt = txt;
    r.donde = donde;
    r.Codificacion = ImagenSimbolo(r);
    if (apa != 128) r.cpu = static_cast<std::int16_t>(cpu | kObjetoPresente);
    // This writer takes no mode and always adds a new row.
    Guarda(rs, true, r);
}

void GuardaObjetoMedida(db::Recordset& rs, std::int16_t modo, std::int16_t Identificador, std::int16_t apaN2,
                        std::int16_t apa, std::int16_t cpu, const std::string& txt_m, const std::string& txt_u,
                        std::int16_t unidad_m, std::int16_t donde, std::int16_t x, std::int16_t y,
                        std::int16_t pag) {
    RegistroGrafico r = RegistroBase(Identificador, apaN2, apa, x, y, pag);
    r.cpu = cpu;
    r.txt_m = txt_m;
    r.txt_u = txt_u;
    r.unidad_m = unidad_m;
    r.donde = donde;
    r.Codificacion = ImagenMedida(r);
    r.cpu = static_cast<std::int16_t>(cpu | kObjetoPresente);
    Guarda(rs, modo == 0, r);
}

void GuardaObjetoEstado(db::Recordset& rs, std::int16_t modo, std::int16_t Identificador, std::int16_t apaN2,
                        std::int16_t apa, std::int16_t cpu, const std::string& txtb0, const std::string& txtb1,
                        std::int16_t donde, std::int16_t x, std::int16_t y, std::int16_t pag) {
    RegistroGrafico r = RegistroBase(Identificador, apaN2, apa, x, y, pag);
    r.cpu = cpu;
    r.txtb0 = txtb0;
    r.txtb1 = txtb1;
    r.donde = donde;
    r.Codificacion = ImagenEstado(r);
    r.cpu = static_cast<std::int16_t>(cpu | kObjetoPresente);
    Guarda(rs, modo == 0, r);
}

void GuardaObjetoAparamenta(db::Recordset& rs, std::int16_t modo, std::int16_t Identificador,
                            std::int16_t apaN2, std::int16_t apa, std::int16_t cpu, std::int16_t oper_b,
                            std::int16_t oper_c, std::int16_t oper_d, std::int16_t donde, std::int16_t x,
                            std::int16_t y, std::int16_t pag, std::int16_t permiso) {
    RegistroGrafico r = RegistroBase(Identificador, apaN2, apa, x, y, pag);
    r.cpu = cpu;
    r.oper_b = oper_b;
    r.oper_c = oper_c;
    r.oper_d = oper_d;
    r.donde = donde;
    r.Codificacion = ImagenAparamenta(r, permiso);
    // The stored flags get the same permission and present bits that ImagenAparamenta wrote into
    // the image's flags byte.
    r.cpu = ConPermiso(cpu, permiso);
    Guarda(rs, modo == 0, r);
}

void GuardaObjetoImagen(db::Recordset& rs, std::int16_t modo, const RegistroGrafico& r) {
    RegistroGrafico fila = r;
    // Codificacion is stored exactly as the caller built it; only the row's cpu field gets the
    // present bit here.
    fila.cpu = static_cast<std::int16_t>(r.cpu | kObjetoPresente);
    Guarda(rs, modo == 0, fila);
}

NombreFicheroSeparado SeparaNombreFichero(const std::string& nombre) {
    NombreFicheroSeparado s;
    // An empty name or one starting with a dot yields all codes 0 and an empty medio.
    if (nombre.empty() || nombre[0] == '.') return s;
    const auto codigo = [](char c) { return static_cast<std::int16_t>(static_cast<unsigned char>(c)); };
    s.primero = codigo(nombre[0]);
    std::size_t punto = std::string::npos;
    // Indices 1-6 go to medio and index 7 to octavo, and a dot at any index up to 8 ends the base
    // name. "ABCDEFGH.TXT" gives primero 'A', medio "BCDEFG", octavo 'H' and the dot at 8.
    for (std::size_t i = 1; i < nombre.size() && i < 9; ++i) {  // positions 2 to 9
        if (nombre[i] == '.') {
            punto = i;
            break;
        }
        if (i < 7)
            s.medio += nombre[i];
        else if (i == 7)
            s.octavo = codigo(nombre[i]);
        else
            break;  // a ninth character: the name has no extension
    }
    // No dot within the first nine characters, so the three extension codes stay 0.
    if (punto == std::string::npos) return s;
    std::int16_t* extension[] = {&s.extension1, &s.extension2, &s.extension3};
    // Takes up to three characters after the dot; a second dot or the end of the name stops early
    // and leaves the rest 0, so "A.B" sets only extension1.
    for (std::size_t k = 0; k < 3 && punto + 1 + k < nombre.size(); ++k) {
        const char c = nombre[punto + 1 + k];
        if (c == '.') break;
        *extension[k] = codigo(c);
    }
    return s;
}
