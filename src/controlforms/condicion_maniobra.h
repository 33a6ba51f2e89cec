// A manoeuvre condition record ("Actuacion CTRL", "Fallo CTRL", "Exito
// CTRL"): which of the 64 command bits and 16 external states take part and
// the value each must have. The record keeps it twice: as four hex texts
// (most significant digit first, full width, upper case) and as its 20-byte
// relay image in Codificacion. This unit turns one into the other, both ways,
// builds a condition from the signals a user picked, and reads a stored
// record the one way the form, the report and the send all follow.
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

// A stored record: its four text fields (Null reads as empty) and its image.
struct RegistroCondicion {
    TextosCondicion textos;
    std::string codificacion;
};

// How a stored record reads, wherever it is read: the form shows this
// condition, the report prints it and the send packs the image it comes from.
// - When Codificacion is 40 hex digits, it is the condition: it is what the
//   relay receives and what a receive stored, the fields only repeat it.
//   Fields that are empty, not hex of their full width or that say otherwise
//   are named in camposMalos; a save writes them anew.
// - Otherwise the record is damaged: it can be neither printed nor sent. The
//   condition is then the fields' own when all four read, else the one in
//   which nothing takes part; camposMalos names the fields that do not read
//   and Codificacion.
struct LecturaCondicion {
    CondicionManiobra condicion;
    bool danada = false;
    std::vector<std::string> camposMalos;
};
LecturaCondicion LeeRegistroCondicion(const RegistroCondicion& registro);

// The 40-digit Codificacion of the four texts (each field low byte first, in
// the order MascaraBitMando, MascaraEstado, ValorBitMando, ValorEstado).
// Throws std::invalid_argument for a text that is not hex of its width.
std::string CodificacionCondicion(const TextosCondicion& textos);
// The four texts a received image stands for. Throws std::invalid_argument
// when the image is not 40 hex digits.
TextosCondicion TextosDeCodificacion(const std::string& codificacion);
