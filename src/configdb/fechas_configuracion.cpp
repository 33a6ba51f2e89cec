/*
 * Writes the creation and last-modification dates into the Varios table of a configuration, and
 * gives an older file the tables Varios or "Grafico COMU" it lacks by copying them from the
 * program database. Abre and CopiaDelPrograma report their own failures, so callers only return 0
 * or false. InicializaVarios works on a database the caller holds open. The other two open the
 * file by path and close it when their pointer leaves scope.
 */
#include "configdb/fechas_configuracion.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

#include "common/definiciones.h"
#include "common/errores_bd.h"
#include "common/rutinas_tablas.h"
#include "platform/ui.h"

namespace {

std::unique_ptr<db::Database> Abre(const std::string& ruta, db::OpenMode modo, const char* procedimiento) {
    try {
        return db::Database::open(ruta, modo);
    } catch (const db::Error& error) {
        common::reportOpenFailure(procedimiento, error);
        return nullptr;
    }
}

// Copies a table the file lacks from the program database. False when the
// copy failed (CopiaTabla has told the user).
bool CopiaDelPrograma(db::Database& bd, const std::string& tabla, const char* procedimiento) {
    // The program database is opened read-only and closed when programa leaves scope, after the
    // copy.
    std::unique_ptr<db::Database> programa = Abre(gFicheroPrograma, db::OpenMode::ReadOnly, procedimiento);
    if (!programa) return false;
    // Without a row count, CopiaTabla copies every row. It gives 0 when the file already has the
    // table.
    return CopiaTabla(tabla, *programa, tabla, bd) != 0;
}

}  // namespace

std::string FechaHoy() {
    const std::time_t ahora = std::time(nullptr);
    std::tm local{};
    localtime_r(&ahora, &local);
    char texto[48];
    // tm_year counts from 1900 and tm_mon from 0. The text is a four-digit year, then a two-digit
    // month and a two-digit day.
    std::snprintf(texto, sizeof texto, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    return texto;
}

std::int16_t InicializaVarios(db::Database& bd) {
    try {
        // A Varios without rows fails here.
        const auto primera = bd.rows("SELECT rowid FROM Varios ORDER BY rowid LIMIT 1");
        const std::string hoy = FechaHoy();
        // Only the first row by rowid gets the dates, and both dates are the same day.
        bd.execute("UPDATE Varios SET FechaCreacion = ?, UltimaModificacion = ? WHERE rowid = ?",
                   {db::Value(hoy), db::Value(hoy), common::rowAt(primera, 0)[0]});
        return 1;
    } catch (const std::exception& error) {
        common::reportFailure("InicializaVarios", error);
        return 0;
    }
}

std::int16_t ActualizaUltimaModificacion(const std::string& ruta) {
    std::unique_ptr<db::Database> bd = Abre(ruta, db::OpenMode::Shared, "ActualizaUltimaModificacion");
    if (!bd) return 0;
    try {
        // A missing Varios is copied and the date is edited inside this transaction, which is
        // committed only after the update succeeds.
        db::Database::Transaction cambios(*bd);
        // A file without Varios takes the program database's table, rows included, before its date
        // is set.
        if (!bd->hasTable("Varios") && !CopiaDelPrograma(*bd, "Varios", "ActualizaUltimaModificacion"))
            return 0;
        auto varios = bd->openRecordset("Varios", db::RecordsetType::Dynaset);
        varios->edit();
        varios->setField("UltimaModificacion", FechaHoy());
        varios->update();
        varios->close();
        cambios.commit();
        return 1;
    } catch (const std::exception& error) {
        common::reportFailure("ActualizaUltimaModificacion", error);
        return 0;
    }
}

bool CompatibilizaGrafico(const std::string& ruta) {
    std::unique_ptr<db::Database> bd = Abre(ruta, db::OpenMode::Shared, "CompatibilizaGrafico");
    if (!bd) return false;
    try {
        // A file that already has the table needs nothing, and the program database is not opened.
        if (bd->hasTable("Grafico COMU")) return true;
        // CopiaTabla is all or nothing on its own.
        if (!CopiaDelPrograma(*bd, "Grafico COMU", "CompatibilizaGrafico")) {
            ui::current().setPointer(ui::Pointer::Default);
            return false;
        }
        return true;
    } catch (const std::exception& error) {
        common::reportFailure("CompatibilizaGrafico", error);
        return false;
    }
}
