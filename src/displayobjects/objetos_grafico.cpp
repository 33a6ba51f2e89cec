/*
 * Builds a table that pairs each display object family with its operate procedure and its
 * footprint procedure, and installs each pair into the editor's dispatch. Every operate procedure
 * is wrapped by ConInforme. A std::exception thrown while placing, drawing, modifying or deleting
 * is therefore reported under the kind's procedure name, and the call counts as no change. Some
 * families share one pair: symbols and characters, markers and fixed markers, and measurements and
 * counters.
 */
#include "displayobjects/objetos_grafico.h"

#include <algorithm>

#include "common/definiciones.h"
#include "common/errores_bd.h"
#include "display/tipos_objeto.h"
#include "displayobjects/objetos_comunes.h"

namespace {

using std::int16_t;
using namespace objetos;

using Opera = bool (*)(EditorGrafico&, int16_t, int16_t, int16_t);

// Every family's operation runs under one handler: a failure is reported
// with the kind's procedure name and counts as no change.
template <Opera opera>
bool ConInforme(EditorGrafico& editor, int16_t id, int16_t tipo, int16_t op) {
    try {
        return opera(editor, id, tipo, op);
    } catch (const std::exception& e) {
        // The procedure name comes from the kinds table entry of the failing kind. Only
        // std::exception is caught here; anything else propagates.
        common::reportFailure(Tipo(tipo)->procedimiento, e);
        return false;
    }
}

struct Familia {
    FamiliaTipo familia;
    ProcedimientosFamilia procedimientos;
};

// There is one entry per family, and InstalaObjetosGrafico installs them in this order.
const Familia kFamilias[] = {
    {FamiliaTipo::Simbolo, {ConInforme<OperaSimbolo>, HuellaSimbolo}},
    {FamiliaTipo::Caracter, {ConInforme<OperaSimbolo>, HuellaSimbolo}},
    {FamiliaTipo::Aparamenta, {ConInforme<OperaAparamenta>, HuellaAparamenta}},
    {FamiliaTipo::Marcador, {ConInforme<OperaMarcador>, HuellaMarcador}},
    {FamiliaTipo::MarcadorFijo, {ConInforme<OperaMarcador>, HuellaMarcador}},
    {FamiliaTipo::MarcadorFuncion, {ConInforme<OperaFuncion>, HuellaFuncion}},
    {FamiliaTipo::Texto, {ConInforme<OperaTexto>, HuellaTexto}},
    {FamiliaTipo::Medida, {ConInforme<OperaMedida>, HuellaMedida}},
    {FamiliaTipo::Contador, {ConInforme<OperaMedida>, HuellaMedida}},
    {FamiliaTipo::Estado, {ConInforme<OperaEstado>, HuellaEstado}},
    {FamiliaTipo::Fichero, {ConInforme<OperaFichero>, HuellaFichero}},
    {FamiliaTipo::Analogico, {ConInforme<OperaAnalogico>, HuellaAnalogico}},
    {FamiliaTipo::Alarmas, {ConInforme<OperaAlarmas>, HuellaAlarmas}},
    {FamiliaTipo::Maniobra, {ConInforme<OperaManiobra>, HuellaManiobra}},
};

}  // namespace

void InstalaObjetosGrafico() {
    for (const Familia& f : kFamilias) InstalaFamiliaObjeto(f.familia, f.procedimientos);
}
