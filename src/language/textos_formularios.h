// Form texts: which control of which form gets which dictionary text. One
// routine, PonTextosIdioma, applies a form's table in the current language;
// the tables themselves are data (textos_formularios.cpp), one per form key.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

enum class Propiedad {
    Caption,  // a caption, a menu entry's text, a window title, a tab's text
    ToolTipText,
    Description,  // a toolbar button's longer description
    Text,         // the contents of a text box
};

// One assignment of a form's table.
struct FilaTexto {
    // The control's name ("mnuNuevo", "Label1(3)"); empty for the form itself.
    const char* control = "";
    // Toolbar buttons and status panels: their 1-based position in the
    // toolbar or status bar named by control; tabs: the tab index. -1 when
    // the control is addressed by its name alone.
    int posicion = -1;
    Propiedad propiedad = Propiedad::Caption;
    std::int16_t texto = 0;           // dictionary number
    const char* argumento = nullptr;  // fills "#1" of the text when given
    const char* sufijo = nullptr;     // a literal written after the text
};

struct TablaTextos {
    const char* clave;
    std::span<const FilaTexto> filas;
};

// A row that cannot be stored. The number and description go into the
// failure message.
class FalloTexto : public std::runtime_error {
public:
    enum Numero { ControlInexistente = 901, PropiedadNoAdmitida = 902 };
    FalloTexto(Numero numero, const std::string& descripcion)
        : std::runtime_error(descripcion), numero_(numero) {}
    int numero() const { return numero_; }

private:
    int numero_;
};

// Where the texts go: one loaded form. Throws FalloTexto for a row it cannot
// store.
class DestinoTextos {
public:
    virtual ~DestinoTextos() = default;
    virtual void PonTexto(const FilaTexto& fila, const std::string& texto) = 0;
};

// Every form's table, in the order the keys are compared.
std::span<const TablaTextos> TablasTextos();

// The table of a key, compared exactly (letter case counts, nothing is
// trimmed); nullptr for a key that names no form.
const TablaTextos* TablaDeClave(const std::string& clave);

// Sets the texts of the form named by clave, row by row in table order, each
// fetched from the dictionary just before it is stored. A key that names no
// form sets nothing. A row whose control the form does not have is skipped
// and the rest still run; in debug mode each such control is named once per
// run (key and control) in one message after the table. Any other row that
// fails stops the table: its message (critical, title dictionary text 148)
// gives the failure's description and number, and the result is false. The
// rows stored before it keep their texts.
bool PonTextosIdioma(const std::string& clave, DestinoTextos& destino);

// The caption of the form of that key in the current language (its window
// title row, whole); empty for a key that names no form or a form without one.
std::string TituloFormulario(const std::string& clave);
