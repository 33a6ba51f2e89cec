/*
 * Reads the signal names the report's mask sections print. Event names from the three event tables
 * of the working copy are placed in the relay's 96 event slots. State names of one part of the
 * relay are loaded through the settings forms' signal-name routines, and a small reader turns hex
 * digits into a number. CargaStringEstados clears the signal names loaded by an earlier call
 * before reading its own table.
 */
#include "report/nombres_senyales.h"

#include "common/definiciones.h"
#include "common/grupos_const.h"
#include "forms/rutinas_formularios.h"
#include "platform/db.h"

namespace {

constexpr int kRanurasEventos = 96;

// The model's table of states of each part of the relay.
const char* const kTablasEstados[3] = {"QZ_tarvo Estados Proteccion", "QZ_tarvo Estados Control",
                                       "QZ_tarvo Estados Comunicaciones"};

}  // namespace

bool LeeHex(const std::string& digitos, std::uint64_t& valor) {
    // At most 16 digits, so the value fits in 64 bits without overflow; "1F" gives 31, while "" or
    // "G1" gives false.
    if (digitos.empty() || digitos.size() > 16) return false;
    valor = 0;
    for (char c : digitos) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            return false;
        valor = valor * 16 + static_cast<std::uint64_t>(d);
    }
    return true;
}

std::vector<std::string> CargaStringEventos(db::Database& configuracion) {
    // The relay's event list: protection events from slot 0, communication
    // events in the last slots up to 95, control events just below them.
    const int comunicaciones = NumeroEntidadesGrupo("Eventos COMU");
    const int control = NumeroEntidadesGrupo("Eventos CTRL");
    const struct {
        const char* tabla;
        int primera;  // slot of the event with Indice 1
    } partes[] = {
        {"Eventos PROT", 0},
        {"Eventos CTRL", kRanurasEventos - comunicaciones - control},
        {"Eventos COMU", kRanurasEventos - comunicaciones},
    };
    // 97 entries, so entry 96 always stays empty.
    std::vector<std::string> nombres(kRanurasEventos + 1);
    for (const auto& parte : partes) {
        // A table is read only when it is a group of the model and present in the working copy.
        if (!ExisteGrupo(parte.tabla) || !configuracion.hasTable(parte.tabla)) continue;
        auto rs = configuracion.openRecordset(parte.tabla, db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) {
            // With 10 COMU and 20 CTRL events, CTRL Indice 1 lands in slot 66 and COMU Indice 10
            // in slot 95; a slot outside 0 to 95 is dropped.
            const long long ranura = parte.primera + rs->field("Indice").toInt() - 1;
            if (ranura >= 0 && ranura < kRanurasEventos)
                nombres[static_cast<std::size_t>(ranura)] = rs->field("NombreAjuste").toText();
        }
    }
    return nombres;
}

std::vector<std::string> CargaStringEstados(const std::string& tabla) {
    const std::int16_t cpu = CPUGrupo(tabla);
    // A table whose group belongs to no known part gives an empty list.
    if (cpu < 0 || cpu > 2) return {};
    BorraNombresSenyales();
    CargaNombresSenyales(kTablasEstados[cpu]);
    std::vector<std::string> nombres;
    // Names for every state entry but the last, then one empty entry closes the list.
    for (std::size_t i = 0; i + 1 < gEstados.size(); ++i) nombres.push_back(NombreMascara(0, static_cast<int>(i)));
    nombres.emplace_back();
    return nombres;
}
