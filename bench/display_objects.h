// Places display objects on the working copy's display as a user does: the
// display editor loaded, a click on a cell with a palette kind pressed, and
// the kind's dialog answered with picks from the model's lists through the
// dialogs' own logic. So every row is one the editor writes (its family's
// record writer, its image), on cells the editor found free, naming points
// the model has. A click the editor refuses, or a display the editor does
// not load back without a word, throws.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/definiciones.h"
#include "common/listas_grafico.h"
#include "display/dialogos_objeto.h"
#include "display/editor_grafico.h"
#include "display/parametros_objeto.h"
#include "display/rutinas_configuracion_grafica.h"
#include "displayobjects/objetos_grafico.h"
#include "platform/db.h"
#include "recorded_messages.h"

// What the user picks and types in the dialog a click opens.
struct DialogPicks {
    // The row picked in each list: a switchgear item and its two orders;
    // a dialog with one list uses rows[0].
    std::array<int, 3> rows{-1, -1, -1};
    int list = 0;        // the column of a state, event or terminal list
    std::string entry;   // a manoeuvre, picked by its name
    bool manoeuvresPermitted = true;
    std::string text1, text2;  // typed texts, in the dialog's order
    int option = 0;            // a counter's unit, an analogue value's output format
    EscalaAnalogica scale;     // a scaled analogue value's boxes
};

// A click on a cell of a page with a palette kind pressed.
struct DisplayClick {
    int page = 0, row = 0, column = 0;
    std::int16_t kind = 0;
    DialogPicks picks;
};

namespace display_objects {

// The dialog as the user leaves it with the picks: false (with the reason)
// when a pick is not in its list or the dialog would not accept.
inline bool Answer(DialogoObjeto dialogo, const DialogPicks& p, std::string& refusal) {
    const auto in = [&](int count, int row, const char* list) {
        if (row >= 0 && row < count) return true;
        refusal = std::string("row ") + std::to_string(row) + " is not in the " + list + " list";
        return false;
    };
    const auto twoTexts = [&] {
        ObjTxtB0 = p.text1;
        ObjTxtB1 = p.text2;
        if (p.text1.empty() || p.text2.empty()) refusal = "both texts must be typed";
        return refusal.empty();
    };
    switch (dialogo) {
    case DialogoObjeto::MeteApa: {
        const TipoAparamenta* t = TipoDeAparamenta(ObjTipo);
        if (t == nullptr || !in(ElementosAparamenta(*t), p.rows[0], "switchgear")) return false;
        // A hidden permission frame leaves manoeuvres permitted.
        const bool permitted = p.manoeuvresPermitted || t->ocultaPermiso;
        std::array<bool, 3> chosen{true, !t->listas[1], !t->listas[2]};
        for (std::size_t k = 1; k < 3; ++k) {
            if (!permitted || !t->listas[k]) continue;
            if (!in(LongitudLista(POrdenes), p.rows[k], "order")) return false;
            chosen[k] = true;
        }
        LeeEleccionAparamenta(*t, chosen, p.rows);
        ObjPermiso = permitted ? kManiobrasPermitidas : 0;
        return SeleccionValidaAparamenta(chosen, permitted);
    }
    case DialogoObjeto::MetePermiso: ObjPermiso = p.manoeuvresPermitted ? kManiobrasPermitidas : 0; return true;
    case DialogoObjeto::MeteTexto:
        ObjTexto1 = p.text1;
        ObjTexto2 = PreparacionMeteTexto().segundoTexto ? p.text2 : "";
        return true;
    case DialogoObjeto::MeteEstadosEventos: {
        const auto& lista = Columna(FuenteEstadosEventos(ObjTipo), p.list);
        if (!in(LongitudLista(lista), p.rows[0], ObjTipo == kTipoEstado ? "state" : "event")) return false;
        TomaEstadoEvento(ObjTipo, p.list, p.rows[0]);
        return twoTexts();
    }
    case DialogoObjeto::MeteIO:
        if (!in(LongitudLista(Columna(PIO, p.list)), p.rows[0], "terminal")) return false;
        TomaIO(p.list, p.rows[0]);
        return twoTexts();
    case DialogoObjeto::MeteMedidas:
        if (!in(static_cast<int>(NombresMedidas().size()), p.rows[0], "measurement")) return false;
        TomaMedida(p.rows[0]);
        ObjTxtM = CabeceraMedida(p.text1);
        return true;
    case DialogoObjeto::MeteContador:
        if (!in(LongitudLista(Columna(PContadores, 0)), p.rows[0], "counter")) return false;
        TomaContador(p.rows[0]);
        ObjUnidadM = static_cast<std::int16_t>(p.option);
        return true;
    case DialogoObjeto::MeteAnalogico: {
        const auto& lista = Columna(PContadores, ColumnaAnalogico(ObjTipo));
        if (!in(LongitudLista(lista), p.rows[0], "analogue value")) return false;
        TomaAnalogico(ObjTipo, p.rows[0]);
        if (ObjTipo != kTipoAnalogicoEscala) {
            ObjTxtM = EmpaquetaFormato(p.option);
            return true;
        }
        if (const std::int16_t fault = ValidaEscala(p.scale); fault != 0) {
            refusal = "the scale is refused with text " + std::to_string(fault);
            return false;
        }
        ObjTxtM = EmpaquetaEscala(p.scale);
        return true;
    }
    case DialogoObjeto::MeteManiobra: {
        const std::vector<std::string> names = NombresManiobras();
        int position = 0;
        while (position < static_cast<int>(names.size()) && names[static_cast<std::size_t>(position)] != p.entry)
            ++position;
        if (!TomaManiobra(position)) {
            refusal = "no manoeuvre is named \"" + p.entry + "\"";
            return false;
        }
        ObjTxt = p.text1;
        return !p.text1.empty();
    }
    }
    return false;
}

inline long long Rows() {
    auto rs = gBD->openRecordset("SELECT COUNT(*) FROM [Grafico COMU]", db::RecordsetType::Snapshot);
    return rs->field(0).toInt();
}

inline std::string Name(const DisplayClick& click) {
    return "kind " + std::to_string(click.kind) + " at page " + std::to_string(click.page) + ", row " +
           std::to_string(click.row) + ", column " + std::to_string(click.column);
}

}  // namespace display_objects

// Places the objects, in order, on the display of gFicheroTrabajo.
inline void PlaceDisplayObjects(const std::vector<DisplayClick>& clicks) {
    using namespace display_objects;
    InstalaObjetosGrafico();
    RecordedMessages messages;
    const DisplayClick* current = nullptr;
    std::string refusal;
    InstalaDialogosObjeto([&](DialogoObjeto dialogo) { ObjAceptado = Answer(dialogo, current->picks, refusal); });
    struct Closing {
        EditorGrafico editor;
        ~Closing() {
            editor.Descarga();
            InstalaDialogosObjeto({});
        }
    } placing;
    EditorGrafico& editor = placing.editor;
    if (!editor.Carga()) throw std::runtime_error("the display editor did not load: " + messages.first());
    for (const DisplayClick& click : clicks) {
        current = &click;
        refusal.clear();
        messages.texts.clear();
        messages.beeps = 0;
        const long long before = Rows();
        editor.pantallas().PaginaActual(click.page);
        editor.pantallas().PonActual(click.row, click.column);
        editor.PulsaCelda(click.kind);
        if (Rows() == before + (click.kind == 47 ? 2 : 1)) continue;
        std::string why = !refusal.empty()         ? refusal
                          : !messages.texts.empty() ? "the editor said: " + messages.first()
                          : messages.beeps > 0      ? "no room there"
                                                    : "nothing was stored";
        throw std::runtime_error("the display editor did not place " + Name(click) + ": " + why);
    }
    editor.Descarga();
    // The editor's load names every row it would leave out or call damaged.
    messages.texts.clear();
    EditorGrafico check;
    const bool loaded = check.Carga();
    check.Descarga();
    if (!loaded || !messages.texts.empty())
        throw std::runtime_error("the display editor does not load the display back: " + messages.first());
}
