// The signal forms of this folder as data: which table each edits, which
// states table names its signals, its texts and the tables its send button
// sends; and the reading and writing of their records.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "link/codificacion.h"

// One mask-and-value form: prt_Ands, prt_Salidas, cnt_Salidas, cnt_BitDeMando.
struct FormularioMascara {
    const char* nombre;         // the form's name and its texts' key
    const char* tabla;          // the settings table it edits
    bool valores;               // it has the value buttons and the Valor fields
    const char* tablaEstados;   // the model's states table: signal names and tabs
    std::int16_t textoEstado;   // status text while it loads and activates
    const char* bornas;         // prefix of lbl_Bornas ("SP "); nullptr: no label
    const char* titulo;         // caption until the form's texts are applied
};

std::span<const FormularioMascara> FormulariosMascara();
// nullptr for a name that is no mask form.
const FormularioMascara* FormularioMascaraDe(const std::string& nombre);

// The fields a mask form needs in its table.
std::vector<std::string> CamposMascara(const FormularioMascara& datos);

// One record of a mask form as the screen shows it.
struct RegistroMascara {
    CasillasSenyales casillas;
    int grupo = 0;
    std::string nombre;
};

// The current record of gRS: boxes, values (when the form has them), group
// (a Null group fails naming the field) and the name without its blanks.
RegistroMascara LeeRegistroMascara(const FormularioMascara& datos);
// Writes the record into the current record of gRS with its Codificacion;
// the configuration then has unsaved changes (gGuardado false).
void GuardaRegistroMascara(const FormularioMascara& datos, const RegistroMascara& registro);
// The Codificacion of a record: 6 bytes (mask, group, values), or 4 without values.
std::string CodificacionMascara(const FormularioMascara& datos, const RegistroMascara& registro);

// --- prt_Entradas ---

inline constexpr const char* kTablaEntradasPROT = "Entradas PROT";
inline constexpr const char* kTablaFuncionesEntradas = "QZ_tarvo Funciones Entradas PROT";
// The most input functions the one-byte relay image can carry.
inline constexpr int kMaxFuncionesEntrada = 256;

// Field Funcion of every record of the model's function table, in order.
std::vector<std::string> LeeFuncionesEntradas();
// The function of the current record of gRS (ValorEntrada; Null fails
// naming the field).
int LeeValorEntrada();
// Writes the chosen function into the current record of gRS. An index the
// relay image cannot carry (outside 0 to 255) is refused with a message and
// nothing is written; the result is then false.
bool GuardaEntrada(int indice, const std::string& texto);

// --- Sending ---

// The tables the send button of a form sends, in the form's terms.
std::vector<std::string> TablasDeFormulario(const std::string& nombre);
