// Writing a display object: one row of "Grafico COMU" (link/fila_grafico.h
// reads it) with, in its Codificacion field, the object's 12-byte relay image
// (24 upper-case hex digits, byte 0 first): the object code, the flags byte,
// seven family bytes, then row, column and page.
//
// The image builders are pure; the record writers store a row through a
// recordset on "Grafico COMU" (mode 0 adds a row, any other value rewrites
// the current one). A writer builds the image before it touches the table,
// so a value that does not fit a byte stores nothing, and a failed store is
// cancelled: no half-written row is left behind.
#pragma once

#include <cstdint>
#include <string>

#include "link/fila_grafico.h"
#include "platform/db.h"

// A byte as two hex digits; a value outside 0-255 throws a db::Error
// (overflow) naming the field.
std::string Hex2(long long valor, const char* campo);
// The text's display bytes as hex, zero-padded or cut to `bytes` bytes.
std::string TextoHex(const std::string& texto, std::size_t bytes);

// The images of the five families: 24 hex digits. A byte value outside
// 0-255 throws a db::Error (overflow) naming the field.
std::string ImagenAparamenta(const RegistroGrafico& r, std::int16_t permiso);
std::string ImagenTexto(const RegistroGrafico& r);
std::string ImagenSimbolo(const RegistroGrafico& r);
std::string ImagenMedida(const RegistroGrafico& r);
std::string ImagenEstado(const RegistroGrafico& r);

// The record writers.
void GuardaObjetoTexto(db::Recordset& rs, std::int16_t modo, std::int16_t Identificador, std::int16_t apaN2,
                       std::int16_t apa, std::int16_t cpu, const std::string& txt, std::int16_t x, std::int16_t y,
                       std::int16_t pag);
void GuardaObjetoSimbolo(db::Recordset& rs, std::int16_t Identificador, std::int16_t apaN2, std::int16_t apa,
                         std::int16_t cpu, const std::string& txt, std::int16_t donde, std::int16_t x,
                         std::int16_t y, std::int16_t pag);
void GuardaObjetoMedida(db::Recordset& rs, std::int16_t modo, std::int16_t Identificador, std::int16_t apaN2,
                        std::int16_t apa, std::int16_t cpu, const std::string& txt_m, const std::string& txt_u,
                        std::int16_t unidad_m, std::int16_t donde, std::int16_t x, std::int16_t y,
                        std::int16_t pag);
void GuardaObjetoEstado(db::Recordset& rs, std::int16_t modo, std::int16_t Identificador, std::int16_t apaN2,
                        std::int16_t apa, std::int16_t cpu, const std::string& txtb0, const std::string& txtb1,
                        std::int16_t donde, std::int16_t x, std::int16_t y, std::int16_t pag);
void GuardaObjetoAparamenta(db::Recordset& rs, std::int16_t modo, std::int16_t Identificador,
                            std::int16_t apaN2, std::int16_t apa, std::int16_t cpu, std::int16_t oper_b,
                            std::int16_t oper_c, std::int16_t oper_d, std::int16_t donde, std::int16_t x,
                            std::int16_t y, std::int16_t pag, std::int16_t permiso);

// A row with its identifier, kind, code and place set, every other field empty.
RegistroGrafico RegistroBase(std::int16_t Identificador, std::int16_t apaN2, std::int16_t apa, std::int16_t x,
                             std::int16_t y, std::int16_t pag);

// A row whose image its family lays out itself (the function marker, the
// alarms indicator, the analogue values): fields and image are stored as
// given, the flags marked present. The caller builds the image first.
void GuardaObjetoImagen(db::Recordset& rs, std::int16_t modo, const RegistroGrafico& r);

// An 8.3 file name split as the file-name object stores it: character codes
// (0 where there is none) and the text of characters 2 to 7.
struct NombreFicheroSeparado {
    std::int16_t primero = 0;
    std::string medio;
    std::int16_t octavo = 0;
    std::int16_t extension1 = 0, extension2 = 0, extension3 = 0;
};
NombreFicheroSeparado SeparaNombreFichero(const std::string& nombre);
