// The interlocking condition sections: for every condition of a manoeuvre,
// one row per command bit and per external state it requires, with the
// value required. The first row of a condition names it (its number, its
// label and the manoeuvre); the rows after it leave those two cells blank.
// A record is read as the condition form reads it; a damaged one, or one that
// requires a signal without a name, stops the report with a message.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "controlforms/condicion_maniobra.h"
#include "controlforms/formularios_control.h"
#include "platform/db.h"
#include "report/informe.h"

namespace {

constexpr std::int16_t kTextoManiobra = 1868;
constexpr std::int16_t kTextoBitSinNombre = 3630;
constexpr std::int16_t kTextoEstadoSinNombre = 3631;
constexpr std::int16_t kTextoImagenMala = 3632;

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

// One text field of every record of a table, in Indice order (entry k names
// the relay's item k + 1); a table the database lacks gives none.
std::vector<std::string> Columna(db::Database& bd, const std::string& tabla, const std::string& campo) {
    std::vector<std::string> valores;
    if (!bd.hasTable(tabla)) return valores;
    auto rs = bd.openRecordset("SELECT * FROM " + db::quoteName(tabla) + " ORDER BY Indice", db::RecordsetType::Snapshot);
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
            const std::string indice = rs->field("Indice").toText();
            // The record reads as the form shows it and the relay gets it.
            const LecturaCondicion lectura = LeeCondicion(*rs);
            if (lectura.danada)
                throw std::runtime_error(gDiccionario.Texto(kTextoImagenMala, t.tabla, indice));
            const CondicionManiobra& c = lectura.condicion;
            if (c.MascaraBitMando == 0 && c.MascaraEstado == 0) continue;

            const long long numero = rs->field("Indice").toInt();
            long long k = numero % t.porManiobra;
            if (k <= 0) k += t.porManiobra;
            const long long maniobra = (numero - 1) / t.porManiobra;
            const std::int16_t etiqueta = maniobra == 0 || maniobra == 1 ? t.etiquetaFija : t.etiqueta;
            const std::string condicion = t.porManiobra == 1 ? "" : std::to_string(k);
            std::string fila =
                Informe::Celda(std::to_string(numero)) +
                Informe::Celda(condicion + gDiccionario.Texto(etiqueta) + " " + Entrada(maniobras, maniobra));
            // A required signal without a name is a fault of the record: the
            // section stops with a message rather than print a bare value.
            const auto escribe = [&](bool requerido, const std::vector<std::string>& nombres, int n,
                                     std::int16_t sinNombre) {
                if (n >= static_cast<int>(nombres.size()))
                    throw std::runtime_error(gDiccionario.Texto(
                        sinNombre, t.tabla, indice, std::to_string(n + 1), std::to_string(nombres.size())));
                fila += Informe::Celda(requerido ? "1" : "0") +
                        Informe::Celda(nombres[static_cast<std::size_t>(n)]);
                informe.EscribeFila(fila);
                fila = Informe::Celda(" ") + Informe::Celda(" ");
            };
            for (int n = 0; n < kBitsMando; ++n)
                if (c.MascaraBitMando >> n & 1u)
                    escribe(c.ValorBitMando >> n & 1u, bitsMando, n, kTextoBitSinNombre);
            for (int n = 0; n < kEstadosExternos; ++n)
                if (c.MascaraEstado >> n & 1u)
                    escribe(c.ValorEstado >> n & 1u, estadosExternos, n, kTextoEstadoSinNombre);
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
