/*
 * Holds the constant table of the fifty object kinds, indexed by kind number, and two lookups on
 * it. Small constexpr builders fill each row for its family, deriving the glyph block's size, its
 * offset from the clicked cell and the marker widths, so each table line gives only what varies.
 * Tipo bounds-checks a kind number and returns its row. GlifosDelTipo reads the glyph cells of the
 * families drawn with glyphs and returns each distinct glyph once, skipping -1 cells.
 */
#include "display/tipos_objeto.h"

#include <algorithm>

namespace {

using F = FamiliaTipo;

// For families without a glyph block; every field after apa keeps the struct's defaults.
constexpr TipoObjeto Otro(const char* procedimiento, std::int16_t texto, F familia, std::int16_t apa) {
    return {procedimiento, texto, familia, apa};
}

// A text following a state, event or terminal; apa is the first of its
// eight codes.
constexpr TipoObjeto Estado(const char* procedimiento, std::int16_t texto, std::int16_t apa) {
    return Otro(procedimiento, texto, F::Estado, apa);
}

constexpr TipoObjeto Simbolo(const char* procedimiento, std::int16_t texto, std::int16_t apa, int ancho, int alto,
                             int dColumna, GlifosTipo glifos) {
    // The builder takes width before height, but the row stores alto before ancho; dFila stays 0
    // so the block starts on the clicked row, and dColumna shifts it left.
    return {procedimiento, texto, F::Simbolo, apa, 0, alto, ancho, 0, dColumna, glifos};
}

// The function marker: a circle over 4 x 3 cells, the clicked cell the left
// one of the middle row; the two inner cells show its text, not a glyph.
constexpr TipoObjeto MarcadorFuncion(const char* procedimiento, std::int16_t texto, std::int16_t apa) {
    // dFila -1 puts the top row above the clicked one; the two -1 cells in the middle row are
    // where the inner text goes.
    return {procedimiento, texto, F::MarcadorFuncion, apa, 0, 3, 4, -1, 0,
            {45, 46, 47, 48, 55, -1, -1, 58, 65, 66, 67, 68}};
}

constexpr TipoObjeto Caracter(const char* procedimiento, std::int16_t caracter, std::int16_t glifo) {
    // Every character kind shares name text 1954, object code 11 and a one-cell block; its display
    // character goes in caracter.
    return {procedimiento, 1954, F::Caracter, 11, caracter, 1, 1, 0, 0, {glifo}};
}

// A switchgear symbol: one or three 3 x 2 symbols, the clicked cell the middle
// of the first row; the dialog answers its code, or a fixed object gives it.
constexpr TipoObjeto Aparamenta(const char* procedimiento, std::int16_t texto, int repeticiones,
                                GlifosTipo glifos, std::array<std::int16_t, 2> fijos,
                                std::int16_t textoPermiso) {
    // Symbols are three columns wide and start four columns apart, so one symbol gives width 3 and
    // three give 11. dColumna -(ancho / 2) centres the block on the clicked cell: -1 or -5.
    const int ancho = 4 * repeticiones - 1;
    // apa is 0 because the dialog or a fixed object supplies the code; switchgear always keeps
    // oper_c, oper_d and donde.
    return {procedimiento, texto, F::Aparamenta, 0, 0, 2, ancho, 0, -(ancho / 2), glifos, textoPermiso, fijos,
            repeticiones, "", "", kCampoOperC | kCampoOperD | kCampoDonde};
}

// A marker: glyph 18 and a text, as wide as the text and the glyph.
constexpr int Largo(const char* texto) {
    // Counts characters up to the terminator at compile time: " 84" gives 3, so that marker is 4
    // cells wide.
    int n = 0;
    while (texto[n] != 0) ++n;
    return n;
}
constexpr TipoObjeto Marcador(const char* procedimiento, std::int16_t texto, std::int16_t apa,
                              std::array<std::int16_t, 2> fijos, std::int16_t textoPermiso, const char* rotulo,
                              const char* rotuloOtro, std::uint8_t campos) {
    // The width is the length of rotulo plus the glyph cell; rotuloOtro's length does not count.
    return {procedimiento, texto, F::Marcador, apa,   0,      1,          Largo(rotulo) + 1, 0, 0, {18},
            textoPermiso,  fijos, 1,           rotulo, rotuloOtro, campos};
}
constexpr TipoObjeto MarcadorFijo(const char* procedimiento, std::int16_t texto, std::int16_t apa,
                                  std::int16_t textoPermiso, const char* rotulo) {
    // A fixed marker is always 4 wide whatever its text, its only fixed object is its own code,
    // one text serves both languages, and it keeps all four fields.
    return {procedimiento, texto, F::MarcadorFijo, apa, 0, 1, 4, 0, 0, {18}, textoPermiso, {apa, -1}, 1, rotulo,
            rotulo, kCampoOperB | kCampoOperC | kCampoOperD | kCampoDonde};
}

constexpr std::uint8_t B = kCampoOperB, C = kCampoOperC, D = kCampoOperD, W = kCampoDonde;

// Row order is the kind number, 0 to 49, matching the family ranges in FamiliaTipo; kinds 43 and
// 46 share a procedure and family but have different name texts.
constexpr std::array<TipoObjeto, kNumTipos> kTipos = {{
    Aparamenta("ObjetoInterruptor", 1923, 1, {20, 21, 22, 30, 31, 32}, {2, 1}, 534),
    Aparamenta("ObjetoTripolar", 1924, 3, {20, 21, 22, 30, 31, 32}, {25, 47}, 548),
    Aparamenta("ObjetoSeccionador", 1925, 1, {23, 24, 25, 33, 34, 35}, {6, 5}, 537),
    Marcador("ObjetoBasculante", 1926, 24, {24, 23}, 547, " REARME", " RESET ", D | W),
    Marcador("ObjetoReenganchadorExterno", 1927, 3, {3, -1}, 535, " 79Ext", " 79Ext", B | C | D | W),
    Marcador("ObjetoParoRegulador", 1928, 8, {8, -1}, 539, " 84", " 84", B | C | W),
    Marcador("ObjetoRemoto", 1929, 34, {34, -1}, 550, " RemInt", " IntRem", B | W),
    Marcador("ObjetoSincronizador", 1930, 35, {35, -1}, 551, " SINCRO", " SYNCH.", B | C | D | W),
    MarcadorFijo("ObjetoReenganchador", 1935, 9, 540, " 79"),
    MarcadorFijo("ObjetoControl", 1936, 10, 541, " CR"),
    MarcadorFijo("ObjetoControl2", 1937, 22, 546, " CR"),
    Simbolo("ObjetoTrafo", 1940, 4, 3, 2, -1, {26, 27, 28, 36, 37, 38}),
    Simbolo("ObjetoFusible", 1941, 7, 1, 2, 0, {40, 50}),
    Simbolo("ObjetoTierra", 1942, 21, 3, 2, -1, {41, 42, 43, 51, 52, 53}),
    Simbolo("ObjetoInduccion", 1943, 38, 1, 3, 0, {29, 39, 49}),
    Simbolo("ObjetoTrafoAlta", 1944, 39, 5, 1, -2, {60, 61, 62, 63, 64}),
    Simbolo("ObjetoTrafoBaja", 1945, 40, 5, 1, -2, {70, 71, 72, 73, 74}),
    Simbolo("ObjetoTrafoIntensidad", 1946, 41, 1, 2, 0, {9, 19}),
    Simbolo("ObjetoCondensador", 1947, 42, 1, 1, 0, {44}),
    Simbolo("ObjetoHayInterruptor", 1948, 37, 1, 1, 0, {8}),
    MarcadorFuncion("ObjetoMarcadorFuncion", 1402, 36),
    Otro("ObjetoTexto", 1400, F::Texto, 11),
    Otro("ObjetoMedidas", 1950, F::Medida, 12),
    Estado("ObjetoEstados", 1951, 13),
    Estado("ObjetoEventos", 1952, 26),
    Otro("ObjetoFichero", 1405, F::Fichero, 128),
    Caracter("ObjetoCaracter128", 128, 13),
    Caracter("ObjetoCaracter179", 179, 0),
    Caracter("ObjetoCaracter180", 180, 1),
    Caracter("ObjetoCaracter191", 191, 2),
    Caracter("ObjetoCaracter192", 192, 3),
    Caracter("ObjetoCaracter193", 193, 4),
    Caracter("ObjetoCaracter194", 194, 5),
    Caracter("ObjetoCaracter195", 195, 6),
    Caracter("ObjetoCaracter196", 196, 7),
    Caracter("ObjetoCaracter197", 197, 10),
    Caracter("ObjetoCaracter217", 217, 11),
    Caracter("ObjetoCaracter218", 218, 12),
    Caracter("ObjetoCaracter244", 244, 17),
    Caracter("ObjetoCaracter252", 252, 14),
    Caracter("ObjetoCaracter254", 254, 15),
    Caracter("ObjetoCaracter255", 255, 16),
    Otro("ObjetoContador", 1955, F::Contador, 43),
    Otro("ObjetoAnalogico", 1956, F::Analogico, 45),
    Otro("ObjetoHayAlarmas", 1957, F::Alarmas, 46),
    Estado("ObjetoEntradasSalidas", 1958, 48),
    Otro("ObjetoAnalogico", 1959, F::Analogico, 45),
    Otro("ObjetoManiobra", 1550, F::Maniobra, 56),
    Caracter("ObjetoCaracter178", 178, 59),
    Caracter("ObjetoCaracter221", 221, 69),
}};

}  // namespace

const TipoObjeto* Tipo(int tipo) {
    // A negative or too-large kind gives nullptr instead of indexing past the table.
    if (tipo < 0 || tipo >= kNumTipos) return nullptr;
    return &kTipos[static_cast<std::size_t>(tipo)];
}

std::vector<std::int16_t> GlifosDelTipo(int tipo) {
    const TipoObjeto* t = Tipo(tipo);
    if (t == nullptr) return {};
    int celdas = 0;
    switch (t->familia) {
    case F::Aparamenta: celdas = 6; break;  // one 3 x 2 symbol, however often it repeats
    case F::Marcador:
    case F::MarcadorFijo: celdas = 1; break;  // the glyph before the text
    case F::Simbolo:
    case F::Caracter:
    // The whole block counts here: the function marker's 3 x 4 = 12 cells, a character's single
    // cell.
    case F::MarcadorFuncion: celdas = t->alto * t->ancho; break;
    // Families drawn as text or laid out by their own code have no glyph cells and give an empty
    // list.
    default: break;
    }
    std::vector<std::int16_t> glifos;
    for (int k = 0; k < celdas; ++k) {
        const std::int16_t g = t->glifos[static_cast<std::size_t>(k)];
        // Skips -1 cells and repeats and keeps first-seen order; the function marker's twelve
        // cells yield ten glyphs.
        if (g >= 0 && std::find(glifos.begin(), glifos.end(), g) == glifos.end()) glifos.push_back(g);
    }
    return glifos;
}
