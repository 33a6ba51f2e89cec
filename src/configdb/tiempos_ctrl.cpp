#include "configdb/tiempos_ctrl.h"

#include <memory>
#include <string>

#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "configdb/entradas_ctrl.h"
#include "configdb/preparacion.h"
#include "language/nombres_generados.h"
#include "platform/ui.h"

namespace {

// The model's orders and switchgear items: whether each is configurable,
// and the fixed name of one that is not.
constexpr const char* kOrdenesModelo =
    "SELECT Configurable, NombreNoConfigurable FROM \"QZ_tarvo Orden Configurable CTRL\" ORDER BY rowid";
constexpr const char* kAparamentaModelo =
    "SELECT Configurable, NombreNoConfigurable FROM \"QZ_tarvo Aparamenta Configurable CTRL\" ORDER BY rowid";
constexpr const char* kOrdenFija =
    "UPDATE \"TiempoPrevio CTRL\" SET Configurable = ?, NombreAjuste = ? WHERE rowid = ?";

// The template row of the switchgear timers, and a row made from it.
constexpr const char* kPlantilla =
    "SELECT rowid, Minimo, Maximo, Temporizador, Codificacion FROM \"TiempoAperturaCierre CTRL\" "
    "ORDER BY rowid LIMIT 1";
constexpr const char* kAnadeTemporizador =
    "INSERT INTO \"TiempoAperturaCierre CTRL\" (Indice, AparamentaSeleccionada, Minimo, Maximo, "
    "Temporizador, TipoTemporizador, Configurable, NombreAjuste, NumeroOrden, Codificacion) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

std::unique_ptr<db::Database> AbreModelo(const char* procedimiento) {
    try {
        return db::Database::open(common::modelDatabasePath(), db::OpenMode::ReadOnly);
    } catch (const db::Error& error) {
        common::reportOpenFailure(procedimiento, error);
        return nullptr;
    }
}

}  // namespace

std::int16_t InicializaTiempoPrevioCTRL(const GrupoCONST& grupo, db::Database& bd) {
    if (BorraRegistrosTemporal(grupo, bd) == 0) {
        ui::current().setPointer(ui::Pointer::Default);
        return 0;
    }
    {
        std::unique_ptr<db::Database> modelo = AbreModelo("InicializaTiempoPrevioCTRL");
        if (!modelo) return 0;
        try {
            const auto ordenes = modelo->rows(kOrdenesModelo);
            const auto tiempos = bd.rows("SELECT rowid FROM \"TiempoPrevio CTRL\" ORDER BY rowid");
            // The model's rows drive the walk: orders it does not list keep
            // their values, and one order too many fails on the missing row.
            for (std::size_t k = 0; k < ordenes.size(); ++k) {
                const db::Value& fila = common::rowAt(tiempos, k)[0];
                if (ordenes[k][0].toBool())
                    bd.execute("UPDATE \"TiempoPrevio CTRL\" SET Configurable = ? WHERE rowid = ?",
                               {db::Value(true), fila});
                else
                    bd.execute(kOrdenFija, {db::Value(false), ordenes[k][1], fila});
            }
        } catch (const std::exception& error) {
            common::reportFailure("InicializaTiempoPrevioCTRL", error);
            return 0;
        }
    }
    if (PreparaEntradasCTRL(grupo, bd) == 0) {
        ui::current().setPointer(ui::Pointer::Default);
        return 0;
    }
    return 1;
}

std::int16_t InicializaTiempoAperturaCierreCTRL(const GrupoCONST&, db::Database& bd) {
    std::unique_ptr<db::Database> modelo = AbreModelo("InicializaTiempoAperturaCierreCTRL");
    if (!modelo) return 0;
    try {
        const auto aparamenta = modelo->rows(kAparamentaModelo);

        // The program database's single row is the template of every row.
        const auto plantilla = bd.rows(kPlantilla);
        if (plantilla.empty()) common::noCurrentRecord();
        const std::int32_t minimo = common::int32Field(plantilla[0][1], "Minimo");
        const std::int32_t maximo = common::int32Field(plantilla[0][2], "Maximo");
        const std::int32_t temporizador = common::int32Field(plantilla[0][3], "Temporizador");
        const std::string codificacion = common::textField(plantilla[0][4], "Codificacion");
        bd.execute("DELETE FROM \"TiempoAperturaCierre CTRL\" WHERE rowid = ?", {plantilla[0][0]});

        const std::int16_t n = NumeroEntidadesGrupo("Aparamenta CTRL");
        const std::string palabra = gDiccionario.Texto(kTextoAparamenta);
        // Opening rows 1..N, then closing rows N+1..2N; item i takes its
        // name from model row i in both passes, and a model with fewer rows
        // fails on the first one missing.
        auto pasada = [&](const char* tipo, std::int16_t primerIndice, std::int16_t ordenDesde) {
            for (std::int16_t i = 0; i < n; ++i) {
                const auto& item = common::rowAt(aparamenta, static_cast<std::size_t>(i));
                const bool configurable = item[0].toBool();
                const db::Value nombre =
                    configurable ? db::Value(palabra + " " + std::to_string(i)) : item[1];
                bd.execute(kAnadeTemporizador, {db::Value(primerIndice + i), db::Value(false),
                                                db::Value(minimo), db::Value(maximo), db::Value(temporizador),
                                                db::Value(tipo), db::Value(configurable), nombre,
                                                db::Value(2 * i + ordenDesde), db::Value(codificacion)});
            }
        };
        pasada("Apertura", 1, 1);
        pasada("Cierre", static_cast<std::int16_t>(n + 1), 2);
        return 1;
    } catch (const std::exception& error) {
        common::reportFailure("InicializaTiempoAperturaCierreCTRL", error);
        return 0;
    }
}
