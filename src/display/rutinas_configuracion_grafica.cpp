/*
 * Runs the display object dialogs through a shared parameter block. Each launcher calls Lanza,
 * which empties the block, runs a lambda that writes the operation, the kind and, when modifying,
 * the current values, then calls the installed show function and returns ObjAceptado. The block's
 * values are copied back through the caller's references only on acceptance. gMuestra holds the
 * window layer's show function, and gPreparacion holds the text dialog's set-up, which
 * IntroduceTexto writes before showing and PreparacionMeteTexto reads while the dialog is up.
 */
#include "display/rutinas_configuracion_grafica.h"

#include <utility>

#include "display/parametros_objeto.h"

namespace {

// The operation value that modifies an existing object; every other value places a new one.
constexpr std::int16_t kModificar = 2;
// The permission value that new switchgear objects and the permission dialog start from.
constexpr std::int16_t kManiobrasPermitidas = 8;

MuestraDialogoObjeto gMuestra;
PreparacionTexto gPreparacion;

// Empties the block, runs the dialog and tells whether it was accepted.
// The dialog sees the block as prepare() leaves it.
template <typename Prepara>
bool Lanza(DialogoObjeto dialogo, Prepara prepare) {
    // Emptying comes first so that no value or accepted flag left by an earlier dialog survives;
    // prepare must run after it, or its values would be erased.
    ReiniciaParametrosObjeto();
    prepare();
    // With no show function installed, the result is whatever ObjAceptado ReiniciaParametrosObjeto
    // and prepare left behind.
    if (gMuestra) gMuestra(dialogo);
    return ObjAceptado;
}

}  // namespace

void InstalaDialogosObjeto(MuestraDialogoObjeto muestra) {
    gMuestra = std::move(muestra);
}

const PreparacionTexto& PreparacionMeteTexto() {
    return gPreparacion;
}

bool MeteAnalogicoParametros(std::int16_t operacion, std::int16_t tipo, std::int16_t& cpu, std::string& txtM,
                             std::int16_t& donde) {
    // The lambda runs inside Lanza before the dialog opens; it reads the reference arguments only
    // when modifying, and the code after it writes them only when the dialog was accepted.
    const bool aceptado = Lanza(DialogoObjeto::MeteAnalogico, [&] {
        ObjOperacion = operacion;
        ObjTipo = tipo;
        if (operacion == kModificar) {
            ObjCpu = cpu;
            ObjTxtM = txtM;
            ObjDonde = donde;
        }
    });
    if (aceptado) {
        cpu = ObjCpu;
        txtM = ObjTxtM;
        donde = ObjDonde;
    }
    return aceptado;
}

bool MeteAparamentaParametros(std::int16_t operacion, std::int16_t tipo, std::int16_t& apa, std::int16_t& cpu,
                              std::int16_t& operB, std::int16_t& operC, std::int16_t& operD, std::int16_t& donde,
                              std::int16_t& permiso) {
    const bool aceptado = Lanza(DialogoObjeto::MeteApa, [&] {
        ObjTipo = tipo;
        ObjOperacion = operacion;
        // A new switchgear object starts with only the default permission; the early return keeps
        // the caller's values out of the block.
        if (operacion != kModificar) {
            ObjPermiso = kManiobrasPermitidas;
            return;
        }
        ObjApa = apa;
        ObjCpu = cpu;
        ObjOperB = operB;
        ObjOperC = operC;
        ObjOperD = operD;
        ObjDonde = donde;
        ObjPermiso = permiso;
    });
    if (aceptado) {
        apa = ObjApa;
        cpu = ObjCpu;
        operB = ObjOperB;
        operC = ObjOperC;
        operD = ObjOperD;
        donde = ObjDonde;
        permiso = ObjPermiso;
    }
    return aceptado;
}

bool MeteContadorParametros(std::int16_t operacion, std::int16_t& cpu, std::int16_t& unidadM, std::int16_t& donde) {
    // The counter dialog has no kind parameter, so ObjTipo keeps its emptied value.
    const bool aceptado = Lanza(DialogoObjeto::MeteContador, [&] {
        ObjOperacion = operacion;
        if (operacion == kModificar) {
            ObjCpu = cpu;
            ObjUnidadM = unidadM;
            ObjDonde = donde;
        }
    });
    if (aceptado) {
        cpu = ObjCpu;
        unidadM = ObjUnidadM;
        donde = ObjDonde;
    }
    return aceptado;
}

namespace {

// The state and event dialog and the terminal dialog take the same values.
bool LanzaEstados(DialogoObjeto dialogo, std::int16_t operacion, std::int16_t tipo, std::int16_t& apa,
                  std::string& txtb0, std::string& txtb1, std::int16_t& donde) {
    // Shared by the state and event dialog and the terminal dialog, which differ only in the
    // dialog shown and the kind passed.
    const bool aceptado = Lanza(dialogo, [&] {
        ObjTipo = tipo;
        ObjOperacion = operacion;
        if (operacion == kModificar) {
            ObjApa = apa;
            ObjTxtB0 = txtb0;
            ObjTxtB1 = txtb1;
            ObjDonde = donde;
        }
    });
    if (aceptado) {
        apa = ObjApa;
        txtb0 = ObjTxtB0;
        txtb1 = ObjTxtB1;
        donde = ObjDonde;
    }
    return aceptado;
}

}  // namespace

bool MeteEstadosEventosParametros(std::int16_t operacion, std::int16_t tipo, std::int16_t& apa, std::string& txtb0,
                                  std::string& txtb1, std::int16_t& donde) {
    return LanzaEstados(DialogoObjeto::MeteEstadosEventos, operacion, tipo, apa, txtb0, txtb1, donde);
}

bool MeteIOParametros(std::int16_t operacion, std::int16_t& apa, std::string& txtb0, std::string& txtb1,
                      std::int16_t& donde) {
    // The terminal dialog has no kinds of its own, so tipo is always 0.
    return LanzaEstados(DialogoObjeto::MeteIO, operacion, 0, apa, txtb0, txtb1, donde);
}

bool MeteManiobraParametros(std::int16_t operacion, std::string& txt, std::int16_t& operD) {
    const bool aceptado = Lanza(DialogoObjeto::MeteManiobra, [&] {
        ObjOperacion = operacion;
        // ObjEditaManiobra tells the dialog whether it is editing; it is false for every operation
        // other than modify.
        ObjEditaManiobra = operacion == kModificar;
        if (operacion == kModificar) {
            ObjTxt = txt;
            ObjOperD = operD;
        }
    });
    if (aceptado) {
        txt = ObjTxt;
        operD = ObjOperD;
    }
    return aceptado;
}

bool MeteMedidasParametros(std::int16_t operacion, std::int16_t& cpu, std::string& txtM, std::string& txtU,
                           std::int16_t& unidadM, std::int16_t& donde) {
    const bool aceptado = Lanza(DialogoObjeto::MeteMedidas, [&] {
        ObjOperacion = operacion;
        if (operacion == kModificar) {
            ObjCpu = cpu;
            ObjTxtM = txtM;
            ObjTxtU = txtU;
            ObjUnidadM = unidadM;
            ObjDonde = donde;
        }
    });
    if (aceptado) {
        cpu = ObjCpu;
        txtM = ObjTxtM;
        txtU = ObjTxtU;
        unidadM = ObjUnidadM;
        donde = ObjDonde;
    }
    return aceptado;
}

bool MetePermisoParametros(std::int16_t operacion, const std::string& nombre, std::int16_t& permiso) {
    const bool aceptado = Lanza(DialogoObjeto::MetePermiso, [&] {
        ObjNombre = nombre;
        // A modify keeps the caller's permission and any other operation starts from the default;
        // the caption name is set in both cases.
        ObjPermiso = operacion == kModificar ? permiso : kManiobrasPermitidas;
    });
    if (aceptado) permiso = ObjPermiso;
    return aceptado;
}

bool IntroduceTexto(std::int16_t codigo, std::string& texto1, std::string& texto2) {
    struct Forma {
        std::int16_t codigo;
        PreparacionTexto preparacion;
        std::int16_t maximo1, maximo2;
        bool extendido;
    };
    // Per text code: the dictionary texts of caption and labels, the length limits of the two
    // boxes and the extended flag.
    static constexpr Forma kFormas[] = {
        {kTextoObjetoTexto, {1400, 1401, -1, false}, 7, 0, true},
        {kTextoMarcadorFuncion, {1402, 1403, 1404, true}, 4, 2, true},
        {kTextoNombreFichero, {1405, 1406, -1, false}, 12, 0, false},
    };
    const bool aceptado = Lanza(DialogoObjeto::MeteTexto, [&] {
        // Resetting first means an unknown code shows the default set-up (-1 texts, no second box)
        // with the limits as the emptied block holds them.
        gPreparacion = {};
        for (const Forma& forma : kFormas) {
            if (forma.codigo != codigo) continue;
            gPreparacion = forma.preparacion;
            ObjMaxTexto1 = forma.maximo1;
            ObjMaxTexto2 = forma.maximo2;
            ObjTextoExtendido = forma.extendido;
        }
    });
    if (aceptado) {
        // Both texts are copied back, including for forms whose second box is hidden.
        texto1 = ObjTexto1;
        texto2 = ObjTexto2;
    }
    return aceptado;
}
