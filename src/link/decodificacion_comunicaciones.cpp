#include "link/decodificacion_comunicaciones.h"

#include <array>
#include <optional>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/grupos_const.h"
#include "configdb/preparacion.h"
#include "link/decodificacion_comun.h"
#include "link/imagen_grupo.h"
#include "link/plazas_registros.h"
#include "platform/db.h"

using decodificacion::AnchoRegistro;
using decodificacion::Decodifica;
using decodificacion::DecodificaRegistros;
using decodificacion::Numero;
using decodificacion::Palabra;
using decodificacion::Trozo;

namespace {

constexpr std::int16_t kTextoRanurasEventos = 3153;

constexpr const char* kTablaTextos = "TextoEventos COMU";

// Slots of one kind of text: from its first slot up to the next kind's.
struct Ranuras {
    std::optional<int> primera;  // none: the model has no events of this kind
    int fin = kRanurasEventos;
    bool vista = false;
};

// Phase 1: the text of every row of "TextoEventos COMU" from its slot.
void LeeTextos(db::Database& bd, std::string_view imagen) {
    std::array<Ranuras, std::size(kTiposTextoEventos)> ranuras;
    for (std::size_t k = 0; k < ranuras.size(); ++k)
        ranuras[k].primera = PrimeraRanuraEventos(kTiposTextoEventos[k].codigo);
    for (std::size_t k = 0; k < ranuras.size(); ++k)
        for (std::size_t siguiente = k + 1; siguiente < ranuras.size(); ++siguiente)
            if (ranuras[siguiente].primera) {
                ranuras[k].fin = *ranuras[siguiente].primera;
                break;
            }

    // Each kind has as many texts as the model has events of it.
    ExigePlazas(bd, kTablaTextos);
    auto rs = bd.openRecordset(kTablaTextos, db::RecordsetType::Dynaset);
    const std::size_t ancho = AnchoRegistro(*rs, kTablaTextos);
    long long ranura = 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const std::string tipo = rs->field("TipoTexto").toText();
        // The row's kind; a row of any other kind follows the text before it.
        Ranuras* suyas = nullptr;
        for (std::size_t k = 0; k < ranuras.size(); ++k)
            if (tipo == kTiposTextoEventos[k].codigo) suyas = &ranuras[k];  // exact: "PROT" is no kind
        if (suyas && !suyas->primera) continue;  // the texts of events the model does not have
        if (suyas && !suyas->vista) {
            suyas->vista = true;
            ranura = *suyas->primera;
        }
        // A slot outside the kind's own would give it another kind's text.
        const int fin = suyas ? suyas->fin : kRanurasEventos;
        if (ranura < 0 || ranura >= fin)
            throw db::Error(db::ErrorKind::General,
                            gDiccionario.Texto(kTextoRanurasEventos, kTablaTextos, tipo));
        const std::string_view registro =
            Trozo(imagen, static_cast<std::size_t>(ranura), ancho, kTablaTextos);
        ++ranura;
        rs->edit();
        rs->setField("Texto", TextoRecibido(registro));
        rs->setField("Codificacion", std::string(registro));
        rs->update();
    }
}

// Phase 2: the n-th text row of a kind names the event with Indice n of its
// events table, which is an alarm when its text is not empty.
void LeeAlarmas(db::Database& bd) {
    for (const TipoPorGrupo& tipo : {kTiposTextoEventos[0], kTiposTextoEventos[2], kTiposTextoEventos[1]}) {
        if (!ExisteGrupo(tipo.grupo)) continue;
        auto textos =
            bd.openRecordset("SELECT Texto, TipoTexto, Codificacion FROM " + db::quoteName(kTablaTextos) +
                                 " WHERE TipoTexto = ? COLLATE BINARY",
                             db::RecordsetType::Snapshot, {tipo.codigo});
        auto eventos = AbreEnPlazas(bd, tipo.grupo, db::RecordsetType::Dynaset);
        for (; !textos->eof(); textos->moveNext(), eventos->moveNext()) {
            eventos->edit();
            const std::string codificacion = textos->field("Codificacion").toText();
            if (codificacion.rfind("00", 0) == 0) {
                eventos->setField("Alarma", false);
            } else {
                eventos->setField("Alarma", true);
                eventos->setField("NombreAjuste", textos->field("Texto"));
            }
            eventos->update();
        }
    }
}

}  // namespace

std::int16_t LeeEventosCOMU(const std::string& ruta) {
    return decodificacion::DecodificaSenyales("LeeEventosCOMU", "Eventos COMU", ruta, false);
}

std::int16_t LeeLEDsCOMU(const std::string& ruta) {
    return DecodificaRegistros("LeeLEDsCOMU", "LEDs COMU", ruta,
                               [](db::Recordset& rs, std::string_view registro) {
                                   EscribeBitsCampos(1, Palabra(registro, 0), rs);
                                   const std::uint16_t grupoYModo = Palabra(registro, 2);
                                   rs.setField(gCampoGrupoSenyales, grupoYModo & 0x3FFF);
                                   EscribeBitsCampos(2, Palabra(registro, 4), rs);
                                   rs.setField("Mantenido", (grupoYModo & 0x8000u) != 0);
                                   rs.setField("Parpadeo", (grupoYModo & 0x4000u) != 0);
                               });
}

std::int16_t LeeTextoEventosCOMU(const std::string& ruta) {
    return Decodifica("LeeTextoEventosCOMU", kTablaTextos, ruta,
                      [](db::Database& bd, std::string_view imagen) {
                          LeeTextos(bd, imagen);
                          LeeAlarmas(bd);
                      });
}

std::string TextoRecibido(std::string_view registro) {
    return DecodificaTexto(registro);
}
