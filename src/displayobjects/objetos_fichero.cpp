// The display's file name (kind 25): one row that marks no cell.
#include "displayobjects/objetos_comunes.h"
#include "displayobjects/objetos_grafico.h"

#include <algorithm>
#include <cctype>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/listas_grafico.h"
#include "common/pagina_437.h"
#include "common/rutinas_ficheros.h"
#include "display/editor_grafico.h"
#include "display/impresion_grafico.h"
#include "display/parametros_objeto.h"
#include "display/registro_grafico.h"
#include "display/rutinas_configuracion_grafica.h"
#include "display/tipos_objeto.h"
#include "platform/ui.h"

namespace objetos {

namespace {

// This dictionary text is shown when a typed name fails NombreFicheroValido, and the rejected name
// is passed into it.
constexpr int16_t kTextoNombreInvalido = 3572;  // the name
// This apa code marks a name row. CambiaNombreFichero deletes every row with it, so any number of
// earlier name rows collapse to at most one.
constexpr int16_t kCodigoFichero = 128;

// Only spaces are removed. For example, "MI FICH.TXT" becomes "MIFICH.TXT" before it is validated.
std::string SinBlancos(std::string texto) {
    std::erase(texto, ' ');
    return texto;
}

// Replaces every name row by the new one (none to clear it), in one
// transaction; a name row is any row with the file name's code.
bool CambiaNombreFichero(const std::string& nombre) {
    // This counts the deleted rows, so clearing a name that was never stored reports no change.
    long long borradas = 0;
    try {
        db::Database::Transaction cambios(*gBD);
        borradas = gBD->execute("DELETE FROM [Grafico COMU] WHERE apa = ?", {db::Value(kCodigoFichero)});
        if (!nombre.empty()) {
            const NombreFicheroSeparado n = SeparaNombreFichero(nombre);
            auto rs = gBD->openRecordset(kTablaGrafico, db::RecordsetType::Dynaset);
            GuardaObjetoSimbolo(*rs, kIdentificadorFichero, 25, kCodigoFichero, n.primero, n.medio, n.octavo,
                                n.extension1, n.extension2, n.extension3);
        }
        cambios.commit();
    } catch (...) {
        // The recordset is reread so gRS holds no row the failed change touched. The rethrow lets
        // ConInforme report the failure.
        ReabreTabla();
        throw;
    }
    // The table also changed on success, so the recordset is reread here too.
    ReabreTabla();
    // For example, an empty name with no earlier name row gives false, and the editor keeps its
    // shown name.
    return borradas > 0 || !nombre.empty();
}

}  // namespace

bool OperaFichero(EditorGrafico& editor, int16_t, int16_t, int16_t op) {
    switch (op) {
    case kOperacionNuevo: {
        std::string texto, segundo;
        if (!IntroduceTexto(kTextoNombreFichero, texto, segundo)) return false;
        const std::string nombre = SinBlancos(texto);
        // An empty name is accepted and clears the stored name.
        if (!nombre.empty() && !NombreFicheroValido(nombre)) {
            ui::current().setPointer(ui::Pointer::Default);
            ui::message(gDiccionario.Texto(kTextoNombreInvalido, nombre), ui::Buttons::Ok, ui::Icon::Exclamation,
                        gDiccionario.Texto(kTextoTitulo));
            return false;
        }
        const bool cambio = CambiaNombreFichero(nombre);
        if (cambio) editor.TextoFichero(nombre);
        return cambio;
    }
    // The name is read from the row gRS stands on. Drawing changes no row, so it returns false.
    case kOperacionDibujar: editor.TextoFichero(NombreObjetoFichero(Registro())); return false;
    default: return false;  // the name marks no cell: nothing to modify or delete here
    }
}

// A name marks no cell, so it can never collide with another object.
HuellaObjeto HuellaFichero(const RegistroGrafico&, const std::vector<FilaGrafico>&) {
    return {};
}

}  // namespace objetos

// For example, "AB.C" has its dot at 2 and extension "C", so it is valid. "ABCDEFGHI" has no dot
// and is 9 long, so it is invalid. In "A.B.C" the extension "B.C" holds a dot, so it is invalid.
// "NAME." has an empty extension, so it is valid.
bool NombreFicheroValido(const std::string& nombre) {
    if (nombre.empty() || nombre[0] == '.') return false;
    // Only characters from '!' to '~' pass; blanks, control characters and bytes from 127 up fail.
    if (!std::all_of(nombre.begin(), nombre.end(), [](char c) { return c > ' ' && c < 127; })) return false;
    const std::size_t punto = nombre.find('.');
    if (punto == std::string::npos) return nombre.size() <= 8;
    const std::string extension = nombre.substr(punto + 1);
    return punto <= 8 && extension.size() <= 3 && extension.find('.') == std::string::npos;
}
