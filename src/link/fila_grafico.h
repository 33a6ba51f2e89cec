// A row of "Grafico COMU" as the whole program reads it: the display editor
// draws it, the report prints it and the send packs its image, each from the
// same reading. One reader takes the row's fields and its image (the 12-byte
// relay record in Codificacion, 24 hex digits) and lists what is damaged:
// a field that is not a number or does not fit, an image that is not one
// display object, or an image whose code, flags or place are not the
// fields'. A damaged row is neither drawn, printed nor sent; the editor
// marks it so that it can be deleted. Nor is a sound row sent that the
// editor leaves undrawn because another row holds its cells or its
// Identificador: the editor decides that, through the seam at the end.
//
// The object codes of the display live here too, with the kind each one
// belongs to and the way the receive side decodes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db.h"

struct RegistroGrafico {
    std::int16_t Identificador = 0;
    std::int16_t apaN2 = 0;  // object kind 0-49
    std::int16_t apa = 0;    // object code, byte 0 of the image
    std::int16_t cpu = 0;    // the flags byte as stored
    std::int16_t oper_b = 0;
    std::int16_t oper_c = 0;
    std::int16_t oper_d = 0;
    std::int16_t donde = 0;
    std::string txt;  // texts are UTF-8; their image bytes are code page 437
    std::string txt_m;
    std::string txt_u;
    std::int16_t unidad_m = 0;
    std::string txtb0;
    std::string txtb1;
    std::int16_t x = 0;    // row 0-15
    std::int16_t y = 0;    // column 0-39
    std::int16_t pag = 0;  // page 0 or 1
    std::string Codificacion;
};

// Flag bits of byte 1.
constexpr std::int16_t kObjetoPresente = 4;
constexpr std::int16_t kManiobrasPermitidas = 8;

// ---- Object codes -----------------------------------------------------------

// How the receive side turns a record of the code into rows.
enum class AccionGrafico {
    Aparamenta,  // a switchgear row
    Simbolo,     // a symbol row
    Texto,       // one text row, the record as it is
    Medida,      // a measurement row
    Estado,      // a state, event or terminal row
    Division,    // a text split into display characters and text runs
    Marcador,    // the function marker
    Analogico,   // a measurement row, then its ten hex digits in txt_m
    Maniobra,    // a switchgear row whose text record follows with the same identifier
    Fichero,     // the file name: identifier 2000
};

struct CodigoObjeto {
    int desde, hasta;  // object codes
    AccionGrafico accion;
    std::int16_t tipo;  // the kind of a received record (the analogue one is chosen by the record)
};

// The entry of an object code; nullptr for a code no display object has
// (0, the end of the list, 44, 57 to 127, 129 to 255).
const CodigoObjeto* CodigoObjetoDe(int codigo);
// Whether a row of kind `tipo` may carry the object code: the code's kind,
// a display character's kind for a text code, either analogue kind.
bool CodigoDeTipo(int codigo, int tipo);

// ---- Reading a row ------------------------------------------------------------

// One thing wrong with a row: the field that cannot be read, or
// "Codificacion" when the image is not one object or disagrees with the
// fields, and the sentence that says what, in the program's language.
struct DanoGrafico {
    std::string campo;
    std::string texto;
};

struct FilaGrafico {
    long long posicion = 0;     // in stored order, from 1
    std::string identificador;  // Identificador as stored, to name the row
    RegistroGrafico registro;   // a damaged field reads as 0
    std::vector<DanoGrafico> danos;

    bool danada() const { return !danos.empty(); }
};

// The row on which the recordset stands; posicion is left 0.
FilaGrafico LeeFilaGrafico(const db::Recordset& rs);
// The same, for a row that must be sound: a damaged one throws a db::Error
// that names it.
RegistroGrafico LeeRegistroGrafico(const db::Recordset& rs);
// Every row of the table of bd, in stored order, with its position.
std::vector<FilaGrafico> LeeTablaGrafico(db::Database& bd);

// How many of a row's damages a message that lists many rows names: the
// rest are counted, so that each row keeps to about a line.
inline constexpr std::size_t kDanosEnLista = 1;

// "row 3, Identificador 5: what is wrong; what else is wrong", naming at
// most `danos` damages and counting the rest.
std::string NombraFilaGrafico(const FilaGrafico& fila, std::size_t danos = static_cast<std::size_t>(-1));
// Dictionary text `texto` with the table's name as #1, then the damaged
// rows named on lines of their own (each line begins with CR LF), as many
// as a message box has room for, and how many more there are.
std::string MensajeFilasDanadas(std::int16_t texto, const std::vector<FilaGrafico>& filas);

// ---- Rows the display editor leaves undrawn ---------------------------------

// The cells an object covers are known only to the display layer, which
// installs here the editor's own decision: for each row, in order, why the
// editor does not draw it because another row holds its cells or its
// Identificador or the display keeps its cells for itself, or empty. The
// decision reads nothing but the rows. The send refuses a table with such a
// row.
using MotivosSinDibujar = std::vector<std::string> (*)(const std::vector<FilaGrafico>& filas);
// nullptr uninstalls it.
void InstalaMotivosSinDibujar(MotivosSinDibujar motivos);
// The installed decision on the rows; with nothing installed every reason
// is empty.
std::vector<std::string> MotivosSinDibujarDe(const std::vector<FilaGrafico>& filas);
