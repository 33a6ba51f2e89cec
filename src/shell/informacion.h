// The configuration's general information kept in its table Varios: the
// substation, the line and a free comment, as the information form shows and
// edits them.
#pragma once

#include <cstdint>
#include <string>

struct TextosVarios {
    std::string Subestacion;
    std::string Linea;
    std::string Comentarios;
};

// The longest comment the form takes.
constexpr int kLongitudComentarios = 50;

// Reads the three texts of the first row of Varios in the database at
// fichero (Null reads as ""). A database without Varios leaves textos as they
// were. 1 when done; 0 after a message (the texts read before the failure
// stay).
std::int16_t CargaTablaVarios(const std::string& fichero, TextosVarios& textos);

// Writes the three texts into the first row of Varios of the database at
// fichero. A database without Varios first gets a copy of the program
// database's, whose three text fields then accept empty texts. 1 when done;
// 0 after a message.
std::int16_t ActualizaTablaVarios(const std::string& fichero, const TextosVarios& textos);
