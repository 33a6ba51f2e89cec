/*
 * Loads and stores the Subestacion, Linea and Comentarios texts kept in a configuration's Varios
 * table. Each call opens the database file itself, reports open and database failures through the
 * common error routines, and returns 1 or 0. Updating a file without Varios first copies the table
 * from the program database and lets its three text fields take empty strings.
 */
#include "shell/informacion.h"

#include <exception>
#include <memory>

#include "common/definiciones.h"
#include "common/errores_bd.h"
#include "common/rutinas_tablas.h"
#include "platform/db.h"

namespace {

const char* const kCampos[] = {"Subestacion", "Linea", "Comentarios"};

// Open failures are reported under the caller's procedure name and turned into nullptr, so callers
// only test the pointer.
std::unique_ptr<db::Database> Abre(const std::string& ruta, const char* procedimiento) {
    try {
        return db::Database::open(ruta);
    } catch (const db::Error& error) {
        common::reportOpenFailure(procedimiento, error);
        return nullptr;
    }
}

// Gives fichero a table Varios from the program database. False after a
// message.
bool CreaVarios(db::Database& bd) {
    std::unique_ptr<db::Database> programa = Abre(gFicheroPrograma, "ActualizaTablaVarios");
    if (!programa) return false;
    // A result of 0 from CopiaTabla ends the creation as a failure.
    if (CopiaTabla("Varios", *programa, "Varios", bd) == 0) return false;
    programa->close();
    for (const char* campo : kCampos) bd.setAllowZeroLength("Varios", campo, true);
    return true;
}

}  // namespace

std::int16_t CargaTablaVarios(const std::string& fichero, TextosVarios& textos) {
    std::unique_ptr<db::Database> bd = Abre(fichero, "CargaTablaVarios");
    if (!bd) return 0;
    try {
        // A file without Varios still gives 1, and textos keeps what the caller put in it.
        if (bd->hasTable("Varios")) {
            auto varios = bd->openRecordset("Varios", db::RecordsetType::Dynaset);
            textos.Subestacion = varios->field("Subestacion").toText();
            textos.Linea = varios->field("Linea").toText();
            textos.Comentarios = varios->field("Comentarios").toText();
        }
        return 1;
    } catch (const std::exception& error) {
        common::reportFailure("CargaTablaVarios", error);
        return 0;
    }
}

std::int16_t ActualizaTablaVarios(const std::string& fichero, const TextosVarios& textos) {
    std::unique_ptr<db::Database> bd = Abre(fichero, "ActualizaTablaVarios");
    if (!bd) return 0;
    try {
        // A missing table is created before editing; when that fails, CreaVarios or Abre has
        // already reported why.
        if (!bd->hasTable("Varios") && !CreaVarios(*bd)) return 0;
        auto varios = bd->openRecordset("Varios", db::RecordsetType::Dynaset);
        varios->edit();  // a Varios without rows fails here
        varios->setField("Subestacion", textos.Subestacion);
        varios->setField("Linea", textos.Linea);
        varios->setField("Comentarios", textos.Comentarios);
        varios->update();
        return 1;
    } catch (const std::exception& error) {
        common::reportFailure("ActualizaTablaVarios", error);
        return 0;
    }
}
