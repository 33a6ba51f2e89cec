#include "configdb/tiempos_ctrl.h"

#include <memory>
#include <string>

#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "configdb/entradas_ctrl.h"
#include "configdb/preparacion.h"
#include "platform/ui.h"

namespace {

constexpr std::int16_t kTextoAparamenta = 1914;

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
            auto ordenes =
                modelo->openRecordset("QZ_tarvo Orden Configurable CTRL", db::RecordsetType::Snapshot);
            auto tiempos = bd.openRecordset("TiempoPrevio CTRL", db::RecordsetType::Dynaset);
            // The model's rows drive the walk: orders it does not list keep
            // their values, and one order too many fails on the missing row.
            for (; !ordenes->eof(); ordenes->moveNext(), tiempos->moveNext()) {
                const bool configurable = ordenes->field("Configurable").toBool();
                tiempos->edit();
                tiempos->setField("Configurable", configurable);
                if (!configurable) tiempos->setField("NombreAjuste", ordenes->field("NombreNoConfigurable"));
                tiempos->update();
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
        auto aparamenta =
            modelo->openRecordset("QZ_tarvo Aparamenta Configurable CTRL", db::RecordsetType::Snapshot);
        auto tiempos = bd.openRecordset("TiempoAperturaCierre CTRL", db::RecordsetType::Dynaset);

        // The program database's single row is the template of every row.
        const std::int32_t minimo = common::int32Field(tiempos->field("Minimo"), "Minimo");
        const std::int32_t maximo = common::int32Field(tiempos->field("Maximo"), "Maximo");
        const std::int32_t temporizador =
            common::int32Field(tiempos->field("Temporizador"), "Temporizador");
        const std::string codificacion = common::textField(tiempos->field("Codificacion"), "Codificacion");
        tiempos->deleteRecord();

        const std::int16_t n = NumeroEntidadesGrupo("Aparamenta CTRL");
        const std::string palabra = gDiccionario.Texto(kTextoAparamenta);
        // Opening rows 1..N, then closing rows N+1..2N; item i takes its
        // name from model row i in both passes.
        auto pasada = [&](const char* tipo, std::int16_t primerIndice, std::int16_t ordenDesde) {
            for (std::int16_t i = 0; i < n; ++i) {
                const bool configurable = aparamenta->field("Configurable").toBool();
                const db::Value nombre = configurable ? db::Value(palabra + " " + std::to_string(i))
                                                      : aparamenta->field("NombreNoConfigurable");
                tiempos->addNew();
                tiempos->setField("Indice", primerIndice + i);
                tiempos->setField("AparamentaSeleccionada", false);
                tiempos->setField("Minimo", minimo);
                tiempos->setField("Maximo", maximo);
                tiempos->setField("Temporizador", temporizador);
                tiempos->setField("TipoTemporizador", tipo);
                tiempos->setField("Configurable", configurable);
                tiempos->setField("NombreAjuste", nombre);
                tiempos->setField("NumeroOrden", 2 * i + ordenDesde);
                tiempos->setField("Codificacion", codificacion);
                tiempos->update();
                aparamenta->moveNext();
            }
        };
        pasada("Apertura", 1, 1);
        if (n > 0) aparamenta->moveFirst();
        pasada("Cierre", static_cast<std::int16_t>(n + 1), 2);
        return 1;
    } catch (const std::exception& error) {
        common::reportFailure("InicializaTiempoAperturaCierreCTRL", error);
        return 0;
    }
}
