/*
 * Defines the shared object parameter block with start-up values of 0, false and empty;
 * ReiniciaParametrosObjeto restores exactly these values.
 */
#include "display/parametros_objeto.h"

bool ObjAceptado = false;
std::string ObjNombre;
std::string ObjTexto1;
std::string ObjTexto2;
std::int16_t ObjMaxTexto1 = 0;
std::int16_t ObjMaxTexto2 = 0;
bool ObjTextoExtendido = false;
bool ObjEditaManiobra = false;
std::int16_t ObjApa = 0;
std::int16_t ObjCpu = 0;
std::int16_t ObjDonde = 0;
std::int16_t ObjOperacion = 0;
std::int16_t ObjPermiso = 0;
std::int16_t ObjOperB = 0;
std::int16_t ObjOperC = 0;
std::int16_t ObjOperD = 0;
std::string ObjTxt;
std::int16_t ObjTipo = 0;
std::string ObjTxtM;
std::string ObjTxtU;
std::string ObjTxtB0;
std::string ObjTxtB1;
std::int16_t ObjUnidadM = 0;

// The pointer lists let one loop clear each type group; a member added to the block must be listed
// here too, or it keeps its old value across resets.
void ReiniciaParametrosObjeto() {
    ObjAceptado = ObjTextoExtendido = ObjEditaManiobra = false;
    for (std::string* s : {&ObjNombre, &ObjTexto1, &ObjTexto2, &ObjTxt, &ObjTxtM, &ObjTxtU, &ObjTxtB0, &ObjTxtB1})
        s->clear();
    for (std::int16_t* n : {&ObjMaxTexto1, &ObjMaxTexto2, &ObjApa, &ObjCpu, &ObjDonde, &ObjOperacion, &ObjPermiso,
                            &ObjOperB, &ObjOperC, &ObjOperD, &ObjTipo, &ObjUnidadM})
        *n = 0;
}
