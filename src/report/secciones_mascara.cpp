// The mask and value sections: settings that tie a record to up to sixteen
// signals of one signal group. Every set bit of a record's mask gives one row
// naming the signal; the first row of a record also carries its number, name,
// group and the flags its table has.
#include <cstdint>
#include <stdexcept>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/grupos_const.h"
#include "link/codificacion.h"
#include "platform/db.h"
#include "platform/ui.h"
#include "report/informe.h"
#include "report/nombres_senyales.h"

namespace {

constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoTablaSinGrupo = 1875;
constexpr std::int16_t kTextoSenyalSinNombre = 3621;
constexpr std::int16_t kTextoSi = 1151, kTextoNo = 1152;
constexpr std::int16_t kTextoParpadeo = 1884, kTextoFijo = 1885;
constexpr std::int16_t kTextoMantenido = 1759, kTextoNoMantenido = 1760;

// The LEDs take their signal names from the event list rather than from a group's states.
const char* const kTablaLeds = "LEDs COMU";

// A 16-bit word of a record's image: its four hex digits from `desde`,
// low byte first. Missing or non-hex digits read as 0.
std::uint16_t Palabra(const std::string& codificacion, std::size_t desde) {
    // Needs four digits from desde. Following the low-byte-first order, the digits "3412" read as
    // 0x1234.
    if (desde + 4 > codificacion.size()) return 0;
    std::uint64_t valor = 0;
    // A bad word reads as 0, so a mask that cannot be read means the record is skipped.
    if (!LeeHex(InvierteBytesHex(codificacion.substr(desde, 4)), valor)) return 0;
    return static_cast<std::uint16_t>(valor);
}

// An optional column of the table: heading, the texts of its Yes/No field.
struct Bandera {
    const char* campo;
    std::int16_t cabecera;
    std::int16_t si, no;
};
constexpr Bandera kBanderas[] = {
    {"Alarma", 1879, kTextoSi, kTextoNo},
    {"Parpadeo", 1880, kTextoParpadeo, kTextoFijo},
    {"Mantenido", 1881, kTextoMantenido, kTextoNoMantenido},
};

}  // namespace

// Walks bits 0 to 15 from low to high. Each set bit gives its value (0 without a value column) and
// the name at index 16 * grupo + b; for example, group 2, bit 3 gives name 35. Both lists keep the
// same order and length.
DecodificacionMascara DecodificaMascara(const std::function<std::string(int)>& nombres, std::uint16_t mascara,
                                        int grupo, std::uint16_t valor, bool conValor) {
    DecodificacionMascara resultado;
    for (int b = 0; b < 16; ++b) {
        if (!(mascara & (1u << b))) continue;
        resultado.bits.push_back(conValor && (valor & (1u << b)) ? 1 : 0);
        resultado.nombres.push_back(nombres(16 * grupo + b));
    }
    return resultado;
}

bool CargaTablaMVD(Informe& informe, const std::string& titulo, const std::string& tabla) {
    try {
        auto rs = informe.Database().openRecordset(tabla, db::RecordsetType::Snapshot);
        // The presence of a Valor1 field decides both the value column and whether the value word
        // is read.
        const bool conValor = rs->hasField("Valor1");
        std::vector<const Bandera*> banderas;
        for (const Bandera& bandera : kBanderas)
            if (rs->hasField(bandera.campo)) banderas.push_back(&bandera);

        std::vector<std::string> nombres;
        // The name is compared with the LEDs table's name constant.
        if (tabla == kTablaLeds) {
            nombres = CargaStringEventos(informe.Database());
        } else {
            // A table with no signal group shows a message and returns false before anything is
            // written.
            if (CPUGrupo(tabla) < 0) {
                ui::current().setPointer(ui::Pointer::Default);
                ui::message((gDepuracion ? std::string("MODULO CargaStringEstados()\r") : std::string()) +
                                gDiccionario.Texto(kTextoTablaSinGrupo, tabla),
                            ui::Buttons::Ok, ui::Icon::Critical, gDiccionario.Texto(kTextoTitulo));
                return false;
            }
            nombres = CargaStringEstados(tabla);
        }
        // A set bit past the model's signals is a fault of the record: the
        // section stops with a message rather than print a signal without
        // a name.
        std::string registro;
        // registro is captured by reference and set before each record is decoded, so the message
        // names the current record. The bit and group are printed one-based: index 35 reads as bit
        // 4 of group 3.
        const auto nombre = [&](int i) {
            if (i < 0 || i >= static_cast<int>(nombres.size()))
                throw std::runtime_error(gDiccionario.Texto(kTextoSenyalSinNombre, std::to_string(i % 16 + 1),
                                                            std::to_string(i / 16 + 1), registro, tabla));
            return nombres[static_cast<std::size_t>(i)];
        };

        informe.EscribeLinea(kLineaTituloSeccion, titulo);
        std::string cabecera = Informe::CeldaCabecera(gDiccionario.Texto(1869), kCorto) +
                               Informe::CeldaCabecera(gDiccionario.Texto(1870), kLargo) +
                               Informe::CeldaCabecera(gDiccionario.Texto(1876), kCorto);
        if (conValor) cabecera += Informe::CeldaCabecera(gDiccionario.Texto(1871), kCorto);
        // Only "Eventos CTRL" gets the extra-long name column.
        cabecera += Informe::CeldaCabecera(gDiccionario.Texto(1878), tabla == "Eventos CTRL" ? kExtralargo : kLargo);
        for (const Bandera* bandera : banderas)
            cabecera += Informe::CeldaCabecera(gDiccionario.Texto(bandera->cabecera), kCorto);
        informe.EscribeCabecera(cabecera);

        // An empty global name falls back to "GrupoSenyales".
        const std::string campoGrupo = gCampoGrupoSenyales.empty() ? "GrupoSenyales" : gCampoGrupoSenyales;
        for (; !rs->eof(); rs->moveNext()) {
            const std::string codificacion = rs->field("Codificacion").toText();
            const std::uint16_t mascara = Palabra(codificacion, 0);
            if (mascara == 0) continue;
            // The group is the low byte of the second word, digits 4 to 7.
            const int grupo = Palabra(codificacion, 4) & 0xFF;
            const std::uint16_t valor =
                conValor && codificacion.size() >= 4 ? Palabra(codificacion, codificacion.size() - 4) : 0;
            registro = rs->field("Indice").toText();
            const DecodificacionMascara bits = DecodificaMascara(nombre, mascara, grupo, valor, conValor);
            for (std::size_t i = 0; i < bits.nombres.size(); ++i) {
                std::string fila;
                if (i == 0) {
                    fila = Informe::Celda(rs->field("Indice").toText()) +
                           Informe::Celda(rs->field("NombreAjuste").toText()) +
                           Informe::Celda(std::to_string(rs->field(campoGrupo).toInt() + 1));
                } else {
                    // Later rows leave the number, name and group blank, so a record's details
                    // appear only once.
                    fila = Informe::Celda("  ") + Informe::Celda("  ") + Informe::Celda("  ");
                }
                if (conValor) fila += Informe::Celda(std::to_string(bits.bits[i]));
                fila += Informe::Celda(bits.nombres[i]);
                for (const Bandera* bandera : banderas) {
                    // Flags are printed only on a record's first row.
                    if (i == 0)
                        fila += Informe::Celda(
                            gDiccionario.Texto(rs->field(bandera->campo).toBool() ? bandera->si : bandera->no));
                    else
                        fila += Informe::Celda("  ");
                }
                informe.EscribeFila(fila);
            }
        }
        informe.Escribe("");
        return true;
    } catch (...) {
        return FalloSeccion("CargaTablaMVD");
    }
}

namespace {

struct SeccionMascara {
    const char* tabla;
    std::int16_t titulo;
};

bool Seccion(Informe& informe, const SeccionMascara& seccion) {
    return CargaTablaMVD(informe, gDiccionario.Texto(seccion.titulo), seccion.tabla);
}

}  // namespace

bool ReportANDsPROT(Informe& informe) { return Seccion(informe, {"ANDs PROT", 1903}); }
bool ReportSalidasPROT(Informe& informe) { return Seccion(informe, {"Salidas PROT", 1906}); }
bool ReportEventosPROT(Informe& informe) { return Seccion(informe, {"Eventos PROT", 1907}); }
bool ReportSalidasCTRL(Informe& informe) { return Seccion(informe, {"Salidas CTRL", 1893}); }
bool ReportEventosCTRL(Informe& informe) { return Seccion(informe, {"Eventos CTRL", 1894}); }
bool ReportBitMandoCTRL(Informe& informe) { return Seccion(informe, {"BitMando CTRL", 1892}); }
bool ReportEventosCOMU(Informe& informe) { return Seccion(informe, {"Eventos COMU", 1889}); }
bool ReportLEDsCOMU(Informe& informe) { return Seccion(informe, {kTablaLeds, 1888}); }
