// Display object dialogs answered as a user would: installed through the
// dialogs' seam, they record what each dialog was handed and answer from
// one filled-in form (or cancel).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/editor_grafico.h"
#include "display/parametros_objeto.h"
#include "display/rutinas_configuracion_grafica.h"
#include "displayobjects/objetos_grafico.h"

namespace testing_support {

struct RespuestaObjeto {
    std::int16_t apa = 0, cpu = 0, operB = 0, operC = 0, operD = 0, donde = 0, permiso = 8, unidad = 0;
    std::string texto1{}, texto2{}, txtM{}, txtU{}, txtb0{}, txtb1{};
    bool pman = false;  // the manoeuvre comes from the model's list
    bool acepta = true;
};

// What a dialog was handed when it opened.
struct DialogoVisto {
    DialogoObjeto dialogo;
    std::int16_t operacion, cpu, donde, permiso, operD;
    std::string txt;
};

class DialogosFalsos {
public:
    DialogosFalsos() {
        InstalaDialogosObjeto([this](DialogoObjeto d) {
            vistos.push_back({d, ObjOperacion, ObjCpu, ObjDonde, ObjPermiso, ObjOperD, ObjTxt});
            const RespuestaObjeto& r = respuesta;
            ObjApa = r.apa;
            ObjCpu = r.cpu;
            ObjOperB = r.operB;
            ObjOperC = r.operC;
            ObjOperD = r.operD;
            ObjDonde = r.donde;
            ObjPermiso = r.permiso;
            ObjUnidadM = r.unidad;
            ObjTexto1 = r.texto1;
            ObjTexto2 = r.texto2;
            ObjTxt = r.texto1;
            ObjTxtM = r.txtM;
            ObjTxtU = r.txtU;
            ObjTxtB0 = r.txtb0;
            ObjTxtB1 = r.txtb1;
            if (d == DialogoObjeto::MeteManiobra) gManiobraPMan = r.pman;
            ObjAceptado = r.acepta;
        });
    }
    ~DialogosFalsos() { InstalaDialogosObjeto({}); }
    DialogosFalsos(const DialogosFalsos&) = delete;
    DialogosFalsos& operator=(const DialogosFalsos&) = delete;

    RespuestaObjeto respuesta;
    std::vector<DialogoVisto> vistos;
};

// The display object families installed for one test, and taken out after it.
class FamiliasInstaladas {
public:
    FamiliasInstaladas() { InstalaObjetosGrafico(); }
    ~FamiliasInstaladas() {
        for (int f = 0; f < kNumFamilias; ++f) InstalaFamiliaObjeto(static_cast<FamiliaTipo>(f), {});
    }
    FamiliasInstaladas(const FamiliasInstaladas&) = delete;
    FamiliasInstaladas& operator=(const FamiliasInstaladas&) = delete;
};

}  // namespace testing_support
