// A manoeuvre condition record ("Actuacion CTRL", "Fallo CTRL", "Exito
// CTRL"): which of the 64 command bits and 16 external states take part and
// the value each must have. The record keeps it twice: as four hex texts
// (most significant digit first, full width, upper case) and as its 20-byte
// relay image in Codificacion. This unit turns one into the other, both ways,
// and builds a condition from the signals a user picked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kBitsMando = 64;
inline constexpr int kEstadosExternos = 16;

// Bit j of each number stands for command bit j or external state j.
struct CondicionManiobra {
    std::uint64_t MascaraBitMando = 0;
    std::uint64_t ValorBitMando = 0;
    std::uint16_t MascaraEstado = 0;
    std::uint16_t ValorEstado = 0;
    bool operator==(const CondicionManiobra&) const = default;
};

// The four text fields of the record.
struct TextosCondicion {
    std::string MascaraBitMando;  // 16 hex digits
    std::string MascaraEstado;    // 4
    std::string ValorBitMando;    // 16
    std::string ValorEstado;      // 4
    bool operator==(const TextosCondicion&) const = default;
};

// The condition of the picked signals: `bits` and `estados` take part,
// `bitsUno` and `estadosUno` of them must be 1. Numbers outside 0-63 and 0-15
// take no part, and a value for a signal that does not take part is dropped.
// A condition in which nothing takes part requires "1111" of the external
// states: that is how the relay knows the condition is unused.
CondicionManiobra CondicionDeSelecciones(const std::vector<int>& bits, const std::vector<int>& estados,
                                         const std::vector<int>& bitsUno, const std::vector<int>& estadosUno);

TextosCondicion TextosDeCondicion(const CondicionManiobra& condicion);
// Throws std::invalid_argument when a text is not hex of its full width.
CondicionManiobra CondicionDeTextos(const TextosCondicion& textos);

// A stored record as the forms read it: a field that is empty (Null reads
// as empty) or not hex of its full width makes the whole record read as the
// condition in which nothing takes part, and is named in `camposMalos`.
struct LecturaCondicion {
    CondicionManiobra condicion;
    std::vector<std::string> camposMalos;
};
LecturaCondicion LeeCondicionDeTextos(const TextosCondicion& textos);

// The 40-digit Codificacion of the four texts (each field low byte first, in
// the order MascaraBitMando, MascaraEstado, ValorBitMando, ValorEstado).
// Throws std::invalid_argument for a text that is not hex of its width.
std::string CodificacionCondicion(const TextosCondicion& textos);
// The four texts a received image stands for. Throws std::invalid_argument
// when the image is not 40 hex digits.
TextosCondicion TextosDeCodificacion(const std::string& codificacion);
