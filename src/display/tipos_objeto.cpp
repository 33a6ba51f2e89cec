#include "display/tipos_objeto.h"

namespace {

using F = FamiliaTipo;

constexpr TipoObjeto Pendiente(const char* procedimiento, std::int16_t texto) {
    return {procedimiento, texto, F::Pendiente};
}

constexpr TipoObjeto Simbolo(const char* procedimiento, std::int16_t texto, std::int16_t apa, int ancho, int alto,
                             int dColumna, std::array<std::int16_t, 6> glifos) {
    return {procedimiento, texto, F::Simbolo, apa, 0, alto, ancho, 0, dColumna, glifos};
}

constexpr TipoObjeto Caracter(const char* procedimiento, std::int16_t caracter, std::int16_t glifo) {
    return {procedimiento, 1954, F::Caracter, 11, caracter, 1, 1, 0, 0, {glifo}};
}

constexpr std::array<TipoObjeto, kNumTipos> kTipos = {{
    Pendiente("ObjetoInterruptor", 1923),
    Pendiente("ObjetoTripolar", 1924),
    Pendiente("ObjetoSeccionador", 1925),
    Pendiente("ObjetoBasculante", 1926),
    Pendiente("ObjetoReenganchadorExterno", 1927),
    Pendiente("ObjetoParoRegulador", 1928),
    Pendiente("ObjetoRemoto", 1929),
    Pendiente("ObjetoSincronizador", 1930),
    Pendiente("ObjetoReenganchador", 1935),
    Pendiente("ObjetoControl", 1936),
    Pendiente("ObjetoControl2", 1937),
    Simbolo("ObjetoTrafo", 1940, 4, 3, 2, -1, {26, 27, 28, 36, 37, 38}),
    Simbolo("ObjetoFusible", 1941, 7, 1, 2, 0, {40, 50}),
    Simbolo("ObjetoTierra", 1942, 21, 3, 2, -1, {41, 42, 43, 51, 52, 53}),
    Simbolo("ObjetoInduccion", 1943, 38, 1, 3, 0, {29, 39, 49}),
    Simbolo("ObjetoTrafoAlta", 1944, 39, 5, 1, -2, {60, 61, 62, 63, 64}),
    Simbolo("ObjetoTrafoBaja", 1945, 40, 5, 1, -2, {70, 71, 72, 73, 74}),
    Simbolo("ObjetoTrafoIntensidad", 1946, 41, 1, 2, 0, {9, 19}),
    Simbolo("ObjetoCondensador", 1947, 42, 1, 1, 0, {44}),
    Simbolo("ObjetoHayInterruptor", 1948, 37, 1, 1, 0, {8}),
    Pendiente("ObjetoMarcadorFuncion", 1402),
    Pendiente("ObjetoTexto", 1400),
    Pendiente("ObjetoMedidas", 1950),
    Pendiente("ObjetoEstados", 1951),
    Pendiente("ObjetoEventos", 1952),
    Pendiente("ObjetoFichero", 1405),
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
    Pendiente("ObjetoContador", 1955),
    Pendiente("ObjetoAnalogico", 1956),
    Pendiente("ObjetoHayAlarmas", 1957),
    Pendiente("ObjetoEntradasSalidas", 1958),
    Pendiente("ObjetoAnalogico", 1959),
    Pendiente("ObjetoManiobra", 1550),
    Caracter("ObjetoCaracter178", 178, 59),
    Caracter("ObjetoCaracter221", 221, 69),
}};

}  // namespace

const TipoObjeto* Tipo(int tipo) {
    if (tipo < 0 || tipo >= kNumTipos) return nullptr;
    return &kTipos[static_cast<std::size_t>(tipo)];
}
