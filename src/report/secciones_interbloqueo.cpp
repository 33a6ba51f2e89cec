// The interlocking condition sections: for every condition of a manoeuvre,
// one row per command bit and per external state it requires, with the
// value required. The first row of a condition names it (its number, its
// label and the manoeuvre); the rows after it leave those two cells blank.
#include <cstdint>
#include <string>
#include <vector>

#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "controlforms/formularios_control.h"
#include "platform/db.h"
#include "report/informe.h"
#include "report/nombres_senyales.h"

namespace {

constexpr std::int16_t kTextoManiobra = 1868;

struct TablaCondiciones {
    const char* tabla;
    const char* procedimiento;
    std::int16_t titulo;
    int porManiobra;  // conditions per manoeuvre
    std::int16_t etiqueta;
    std::int16_t etiquetaFija;  // the label of the two fixed manoeuvres
    const char* sufijos[2];     // after text 1868 in their names
};

constexpr TablaCondiciones kActuacion{"Actuacion CTRL", "ReportActuacionCTRL", 1862, 4, 1865, 1873, {"-1", "-3"}};
constexpr TablaCondiciones kFallo{"Fallo CTRL", "ReportFalloCTRL", 1863, 3, 1866, 1873, {"-2", "-4"}};
constexpr TablaCondiciones kExito{"Exito CTRL", "ReportExitoCTRL", 1864, 1, 1867, 1874, {"-5", "-6"}};

// One text field of every record of a table, in table order; a table the
// database lacks gives none.
std::vector<std::string> Columna(db::Database& bd, const std::string& tabla, const std::string& campo) {
    std::vector<std::string> valores;
    if (!bd.hasTable(tabla)) return valores;
    auto rs = bd.openRecordset(tabla, db::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->moveNext()) valores.push_back(rs->field(campo).toText());
    return valores;
}

const std::string& Entrada(const std::vector<std::string>& lista, long long i) {
    static const std::string vacio;
    return i >= 0 && i < static_cast<long long>(lista.size()) ? lista[static_cast<std::size_t>(i)] : vacio;
}

bool CargaInterbloqueo(Informe& informe, const TablaCondiciones& t) {
    try {
        std::vector<std::string> estadosExternos;
        {
            auto modelo = db::Database::open(common::modelDatabasePath());
            // Numbered as the condition forms number them.
            estadosExternos = NombresEstadosExternos(*modelo);
        }
        // Manoeuvres 0 and 1 are the relay's two fixed ones; the others
        // take the names of "TiempoPrevio CTRL" from its third record on.
        std::vector<std::string> maniobras = Columna(informe.Database(), "TiempoPrevio CTRL", "NombreAjuste");
        if (maniobras.empty()) maniobras.resize(1);
        maniobras[0] = gDiccionario.Texto(kTextoManiobra) + t.sufijos[0];
        if (maniobras.size() > 1) maniobras[1] = gDiccionario.Texto(kTextoManiobra) + t.sufijos[1];
        const std::vector<std::string> bitsMando = Columna(informe.Database(), "BitMando CTRL", "NombreAjuste");

        informe.EscribeLinea(kLineaTituloSeccion, gDiccionario.Texto(t.titulo));
        informe.EscribeCabecera(Informe::CeldaCabecera(gDiccionario.Texto(1869), kCorto) +
                                Informe::CeldaCabecera(gDiccionario.Texto(1870), kExtralargo) +
                                Informe::CeldaCabecera(gDiccionario.Texto(1871), kCorto) +
                                Informe::CeldaCabecera(gDiccionario.Texto(1872), kLargo));

        auto rs = informe.Database().openRecordset(t.tabla, db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) {
            const db::Value mascaraMando = rs->field("MascaraBitMando");
            const db::Value mascaraEstado = rs->field("MascaraEstado");
            if (mascaraMando.isNull() || mascaraEstado.isNull()) continue;
            std::uint64_t mando = 0, valorMando = 0, estado = 0, valorEstado = 0;
            // A mask that is not hex requires nothing.
            if (!LeeHex(mascaraMando.toText(), mando)) mando = 0;
            if (!LeeHex(mascaraEstado.toText(), estado)) estado = 0;
            if (mando == 0 && estado == 0) continue;
            LeeHex(rs->field("ValorBitMando").toText(), valorMando);
            LeeHex(rs->field("ValorEstado").toText(), valorEstado);

            const long long indice = rs->field("Indice").toInt();
            long long k = indice % t.porManiobra;
            if (k <= 0) k += t.porManiobra;
            const long long maniobra = (indice - 1) / t.porManiobra;
            const std::int16_t etiqueta = maniobra == 0 || maniobra == 1 ? t.etiquetaFija : t.etiqueta;
            const std::string numero = t.porManiobra == 1 ? "" : std::to_string(k);
            std::string fila = Informe::Celda(std::to_string(indice)) +
                               Informe::Celda(numero + gDiccionario.Texto(etiqueta) + " " +
                                              Entrada(maniobras, maniobra));
            const auto escribe = [&](bool requerido, const std::string& nombre) {
                fila += Informe::Celda(requerido ? "1" : "0") + Informe::Celda(nombre);
                informe.EscribeFila(fila);
                fila = Informe::Celda(" ") + Informe::Celda(" ");
            };
            for (int n = 0; n < 64; ++n)
                if (mando >> n & 1u) escribe(valorMando >> n & 1u, Entrada(bitsMando, n));
            for (int n = 0; n < 16; ++n)
                if (estado >> n & 1u) escribe(valorEstado >> n & 1u, Entrada(estadosExternos, n));
        }
        informe.Escribe("");
        return true;
    } catch (...) {
        return FalloSeccion(t.procedimiento);
    }
}

}  // namespace

bool ReportActuacionCTRL(Informe& informe) { return CargaInterbloqueo(informe, kActuacion); }
bool ReportFalloCTRL(Informe& informe) { return CargaInterbloqueo(informe, kFallo); }
bool ReportExitoCTRL(Informe& informe) { return CargaInterbloqueo(informe, kExito); }
