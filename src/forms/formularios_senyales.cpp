/*
 * Describes the four mask forms and the inputs form, and reads and writes their records in the
 * current record of gRS. Each FormularioMascara names the table it edits and whether its records
 * carry 16 value bits beside the 16-bit mask. That flag chooses the fields, how a record is read
 * and how its image is encoded. An input record keeps a function's text and its index, where the
 * functions are listed from the model database, and its image is one byte. TablasDeFormulario
 * gives each form name the tables to send.
 */
#include "forms/formularios_senyales.h"

#include <array>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "forms/formularios_eventos.h"
#include "platform/db.h"
#include "platform/ui.h"

namespace {

constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoDemasiadasFunciones = 3404;

// The third field says whether the form has values. Only the command-bit form stores the mask
// alone.
constexpr std::array kFormulariosMascara = {
    FormularioMascara{"prt_Ands", "ANDs PROT", true, "QZ_tarvo Estados Proteccion", 98, nullptr, "Ands Proteccion"},
    FormularioMascara{"prt_Salidas", "Salidas PROT", true, "QZ_tarvo Estados Proteccion", 99, "SP ", "Salidas Proteccion"},
    FormularioMascara{"cnt_Salidas", "Salidas CTRL", true, "QZ_tarvo Estados Control", 90, "SC ", "Salidas Control"},
    FormularioMascara{"cnt_BitDeMando", "BitMando CTRL", false, "QZ_tarvo Estados Control", 93, nullptr, "Asignacion de Mando"},
};

// The field of value box k, counted from 1, so k = 0 gives "Valor1".
std::string CampoValor(int k) {
    return "Valor" + std::to_string(k + 1);
}

}  // namespace

std::span<const FormularioMascara> FormulariosMascara() {
    return kFormulariosMascara;
}

const FormularioMascara* FormularioMascaraDe(const std::string& nombre) {
    for (const FormularioMascara& datos : kFormulariosMascara)
        if (nombre == datos.nombre) return &datos;
    return nullptr;
}

// A form with values needs 3 + 16 + 16 = 35 fields, and one without needs 19.
std::vector<std::string> CamposMascara(const FormularioMascara& datos) {
    std::vector<std::string> campos = {"NombreAjuste", gCampoGrupoSenyales, "Codificacion"};
    for (int k = 0; k < 16; ++k) campos.push_back(CampoMascara(k));
    if (datos.valores)
        for (int k = 0; k < 16; ++k) campos.push_back(CampoValor(k));
    return campos;
}

RegistroMascara LeeRegistroMascara(const FormularioMascara& datos) {
    RegistroMascara registro;
    registro.grupo = common::int16Field(gRS->field(gCampoGrupoSenyales), gCampoGrupoSenyales);
    CargaMascara(registro.casillas, *gRS);
    // Values are loaded only for forms that have them, so the value boxes of a mask-only form keep
    // their defaults.
    if (datos.valores) CargaValores(registro.casillas, *gRS);
    registro.nombre = common::trimBlanks(gRS->field("NombreAjuste").toText());
    return registro;
}

std::string CodificacionMascara(const FormularioMascara& datos, const RegistroMascara& registro) {
    const auto grupo = static_cast<std::uint16_t>(registro.grupo);
    const std::uint16_t mascara = PalabraMascara(registro.casillas);
    // A mask-only form encodes mask and group. A form with values encodes the value word as well.
    if (!datos.valores) return codificacion::maskGroupRecord(mascara, grupo);
    return codificacion::signalRecord(mascara, grupo, PalabraValores(registro.casillas));
}

void GuardaRegistroMascara(const FormularioMascara& datos, const RegistroMascara& registro) {
    const std::string imagen = CodificacionMascara(datos, registro);
    // The configuration is marked unsaved before the edit begins. A failed write cancels the edit
    // and rethrows.
    gGuardado = false;
    gRS->edit();
    try {
        for (int k = 0; k < 16; ++k)
            gRS->setField(CampoMascara(k), registro.casillas.chk_mascara[static_cast<std::size_t>(k)]);
        if (datos.valores)
            for (int k = 0; k < 16; ++k)
                gRS->setField(CampoValor(k), registro.casillas.btn_valor[static_cast<std::size_t>(k)] == "1");
        gRS->setField(gCampoGrupoSenyales, registro.grupo);
        gRS->setField("NombreAjuste", registro.nombre);
        gRS->setField("Codificacion", imagen);
        gRS->update();
    } catch (...) {
        gRS->cancelUpdate();
        throw;
    }
}

std::vector<std::string> LeeFuncionesEntradas() {
    // The model database is opened on each call. The functions come back in the order the
    // recordset returns them, and a function's position in this list is the index that
    // GuardaEntrada stores.
    auto modelo = db::Database::open(common::modelDatabasePath());
    auto rs = modelo->openRecordset(kTablaFuncionesEntradas, db::RecordsetType::Dynaset);
    std::vector<std::string> funciones;
    for (; !rs->eof(); rs->moveNext()) funciones.push_back(rs->field("Funcion").toText());
    return funciones;
}

int LeeValorEntrada() {
    return common::int16Field(gRS->field("ValorEntrada"), "ValorEntrada");
}

bool GuardaEntrada(int indice, const std::string& texto) {
    // An index outside 0 to kMaxFuncionesEntrada - 1 is refused before any write. The message
    // shows the index counted from 1 together with the maximum.
    if (indice < 0 || indice >= kMaxFuncionesEntrada) {
        ui::current().setPointer(ui::Pointer::Default);
        ui::message(gDiccionario.Texto(kTextoDemasiadasFunciones, indice + 1, kMaxFuncionesEntrada),
                    ui::Buttons::Ok, ui::Icon::Critical, gDiccionario.Texto(kTextoTitulo));
        return false;
    }
    gGuardado = false;
    gRS->edit();
    try {
        gRS->setField("ValorTextoEntrada", texto);
        gRS->setField("ValorEntrada", indice);
        // The image is the index as a single byte.
        gRS->setField("Codificacion", codificacion::byteRecord(static_cast<std::uint8_t>(indice)));
        gRS->update();
    } catch (...) {
        gRS->cancelUpdate();
        throw;
    }
    return true;
}

std::vector<std::string> TablasDeFormulario(const std::string& nombre) {
    // The inputs form is checked first, then the mask forms, then the event forms, and last the
    // LED form.
    if (nombre == "prt_Entradas") return {kTablaEntradasPROT};
    if (const FormularioMascara* datos = FormularioMascaraDe(nombre)) return {datos->tabla};
    // An event form also sends the event texts table, since its alarm texts are saved there.
    if (const FormularioEventos* datos = FormularioEventosDe(nombre)) return {datos->tabla, kTablaTextosEventos};
    if (nombre == "com_Leds") return {kTablaLeds};
    // A name that matches none of the forms yields no tables.
    return {};
}
