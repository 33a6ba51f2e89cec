#include "configdb/inicializacion.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/ficheros_temporales.h"
#include "common/grupos_const.h"
#include "common/listas_grafico.h"
#include "common/main_window.h"
#include "common/mensajes_estado.h"
#include "common/menus_ajustes.h"
#include "common/rutinas_ficheros.h"
#include "common/rutinas_tablas.h"
#include "configdb/fechas_configuracion.h"
#include "configdb/preparacion.h"
#include "language/idioma_fichero.h"
#include "language/idioma_rele.h"
#include "platform/files.h"
#include "platform/ui.h"

namespace {

constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoNoInicializada = 531;
constexpr std::int16_t kTextoNoCopiado = 2960;

std::unique_ptr<db::Database> Abre(const std::string& ruta, db::OpenMode modo, const char* procedimiento) {
    try {
        return db::Database::open(ruta, modo);
    } catch (const db::Error& error) {
        common::reportOpenFailure(procedimiento, error);
        return nullptr;
    }
}

bool Falla() {
    ui::current().setPointer(ui::Pointer::Default);
    ui::message(gDiccionario.Texto(kTextoNoInicializada), ui::Buttons::Ok, ui::Icon::Critical,
                gDiccionario.Texto(kTextoTitulo));
    return false;
}

// A whole-file copy onto the working file; the copy replaces it atomically,
// so a failure leaves the old working file whole.
bool CopiaFichero(const std::string& origen, const std::string& destino) {
    if (CopiaReemplazando(origen, destino)) return true;
    ui::current().setPointer(ui::Pointer::Default);
    ui::message(gDiccionario.Texto(kTextoNoCopiado, origen, destino), ui::Buttons::Ok, ui::Icon::Critical,
                gDiccionario.Texto(kTextoTitulo));
    return false;
}

bool CargaGrupos() {
    NumGruposCONST = CargaGruposCONST(common::modelDatabasePath(), GruposCONST);
    return NumGruposCONST != 0;
}

}  // namespace

bool Inicializacion(std::int16_t modo) {
    // Every step below opens the program database, the model's and the
    // working copy by their paths. Each file is kept open from one step to
    // the next, so that its tables are read once. (The running program
    // holds its own database from start-up on; this holds it otherwise.)
    db::KeepOpen programa(gFicheroPrograma, db::OpenMode::ReadOnly);
    db::KeepOpen modeloAbierto(common::modelDatabasePath(), db::OpenMode::ReadOnly);
    std::optional<db::KeepOpen> trabajo;

    if (DesactivaTodosAjustes() == 0) return Falla();
    MuestraProgreso(10);
    if (ActivaAlgunosAjustes() == 0) return Falla();
    MuestraProgreso(20);

    if (modo == 0) {
        if (!CopiaFichero(gFicheroPrograma, gFicheroTrabajo)) return Falla();
        // Nothing else may hold the working copy while it is prepared.
        trabajo.emplace(gFicheroTrabajo, db::OpenMode::Exclusive);
        if (!CargaGrupos()) return Falla();
        MuestraProgreso(30);
        if (CargaModeloTemporal(gModelo, gFicheroTrabajo) == 0) return Falla();
        MuestraProgreso(40);
        if (PreparaTablasTemporal(gFicheroTrabajo) == 0) return Falla();
        MuestraProgreso(60);
        if (BorraGruposTemporal(gFicheroTrabajo) == 0) return Falla();
        MuestraProgreso(75);
    } else {
        // An opened file is used as it is, neither cut down nor prepared.
        MuestraProgreso(40);
        if (!CopiaFichero(gFichero, gFicheroTrabajo)) return Falla();
        trabajo.emplace(gFicheroTrabajo, db::OpenMode::Shared);
        MuestraProgreso(80);
        if (!CargaGrupos()) return Falla();
        // An older file may lack the display table; the file stays usable
        // without it, so the outcome is not checked.
        if (ExisteGrupo("Grafico COMU")) CompatibilizaGrafico(gFicheroTrabajo);
    }

    if (ExisteGrupo("TiempoPrevio CTRL") && !CompruebaEntradasRTU()) return Falla();

    MuestraProgreso(90);
    LeeIdiomaRele();
    PonIdiomaFichero(gFicheroTrabajo);
    MuestraProgreso(100);
    setStatusPanel(common::kPanelNombreFichero, NombreFichero(gFichero));
    return true;
}

std::int16_t DesactivaTodosAjustes() {
    // Before any database access, so that they stay disabled whatever fails.
    setSettingsMenu(false);
    for (int cpu = 0; cpu < kNumCPUs; ++cpu) setSettingsSubmenu(cpu, false);

    std::unique_ptr<db::Database> programa =
        Abre(gFicheroPrograma, db::OpenMode::ReadOnly, "DesactivaTodosAjustes");
    if (!programa) return 0;
    try {
        auto menu = programa->openRecordset("CONST-Menu", db::RecordsetType::Snapshot);
        menu->moveFirst();  // an empty "CONST-Menu" fails here
        for (; !menu->eof(); menu->moveNext()) {
            const std::int16_t indice = common::int16Field(menu->field("MenuIndex"), "MenuIndex");
            if (indice < 0) continue;
            const std::int16_t cpu = common::int16Field(menu->field("CPU"), "CPU");
            if (cpu >= 0 && cpu < kNumCPUs) setSettingsItem(cpu, indice, false);
        }
        return 1;
    } catch (const std::exception& error) {
        common::reportFailure("DesactivaTodosAjustes", error);
        return 0;
    }
}

std::int16_t ActivaAlgunosAjustes() {
    std::unique_ptr<db::Database> modelo =
        Abre(common::modelDatabasePath(), db::OpenMode::ReadOnly, "ActivaAlgunosAjustes");
    if (!modelo) return 0;
    std::unique_ptr<db::Database> programa;
    try {
        programa = db::Database::open(gFicheroPrograma, db::OpenMode::ReadOnly);
    } catch (const db::Error& error) {
        modelo->close();
        common::reportOpenFailure("ActivaAlgunosAjustes", error);
        return 0;
    }
    try {
        // Only the columns compared and taken are read.
        auto grupos = modelo->openRecordset("SELECT NombreTablaCONST FROM \"QZ_tarvo Configuracion\"",
                                            db::RecordsetType::Snapshot);
        auto menu = programa->openRecordset("SELECT TablaCONST, MenuIndex, CPU FROM \"CONST-Menu\"",
                                            db::RecordsetType::Snapshot);
        // The menu rows are read once; their numbers are only taken where a
        // row names a table of the model.
        struct FilaMenu {
            std::string tabla;
            db::Value indice;
            db::Value cpu;
        };
        std::vector<FilaMenu> filas;
        for (; !menu->eof(); menu->moveNext())
            filas.push_back({common::trimBlanks(menu->field("TablaCONST").toText()), menu->field("MenuIndex"),
                             menu->field("CPU")});
        std::array<bool, kNumCPUs> conItems{};
        for (; !grupos->eof(); grupos->moveNext()) {
            const std::string tabla = common::trimBlanks(grupos->field("NombreTablaCONST").toText());
            // Every row naming the table enables its item.
            for (const FilaMenu& fila : filas) {
                if (fila.tabla != tabla) continue;
                const std::int16_t indice = common::int16Field(fila.indice, "MenuIndex");
                if (indice < 0) continue;
                const std::int16_t cpu = common::int16Field(fila.cpu, "CPU");
                if (cpu < 0 || cpu >= kNumCPUs) continue;
                setSettingsItem(cpu, indice, true);
                conItems[static_cast<std::size_t>(cpu)] = true;
            }
        }
        modelo->close();
        programa->close();
        if (conItems[0] || conItems[1] || conItems[2]) setSettingsMenu(true);
        for (int cpu = 0; cpu < kNumCPUs; ++cpu)
            if (conItems[static_cast<std::size_t>(cpu)]) setSettingsSubmenu(cpu, true);
        return 1;
    } catch (const std::exception& error) {
        common::reportFailure("ActivaAlgunosAjustes", error);
        return 0;
    }
}

bool CompruebaEntradasRTU() {
    std::unique_ptr<db::Database> modelo =
        Abre(common::modelDatabasePath(), db::OpenMode::ReadOnly, "CompruebaEntradasRTU");
    if (!modelo) return false;
    try {
        if (ExisteTabla("QZ_tarvo RTU Configurable CTRL", modelo.get())) {
            auto rtu = modelo->openRecordset("QZ_tarvo RTU Configurable CTRL", db::RecordsetType::Snapshot);
            rtu->moveFirst();
            // An empty value says nothing either way.
            const db::Value configurable = rtu->field("Configurable");
            if (!configurable.isNull() && !configurable.toBool()) setSettingsItem(1, kMenuEntradasRTU, false);
        }
        return true;
    } catch (const std::exception& error) {
        common::reportFailure("CompruebaEntradasRTU", error);
        return false;
    }
}

void CierraConfiguracion() {
    gFichero.clear();
    if (gModoTrabajo == kModoEmulacion) {
        gModelo.clear();
        gModeloFichero.clear();
        gBaseDatosModelo.clear();
        // The groups describe the model just forgotten; left loaded, they
        // would answer for a model that is no longer chosen.
        GruposCONST.clear();
        NumGruposCONST = 0;
    }
    // The settings form's handle points at the working copy, which the next
    // configuration replaces: it must not outlive this one.
    gRS.reset();
    gBD.reset();
    gBDAbierta = false;
    gGuardado = true;
    // The display lists belong to the configuration just closed.
    VaciaListasGrafico();
    for (const char* control :
         {"btnGuardar", "mnuGuardar", "mnuGuardarComo", "mnuInformacion", "mnuCrearInforme"})
        setWindowControl(control, false);
    for (int cpu = 0; cpu < kNumCPUs; ++cpu) setSettingsSubmenu(cpu, false);
    setStatusPanel(common::kPanelModeloRele, "");
    setStatusPanel(common::kPanelBaseDatos, "");
}

std::int16_t CargaModeloTemporal(const std::string& modelo, const std::string& ruta, const std::string&) {
    std::unique_ptr<db::Database> bd = Abre(ruta, db::OpenMode::Exclusive, "CargaModeloTemporal");
    if (!bd) return 0;
    try {
        SinEsperasDeDisco(*bd);
        db::Database::Transaction cambios(*bd);
        // One model per configuration: the row replaces any there was.
        bd->execute("DELETE FROM Modelo");
        auto tabla = bd->openRecordset("Modelo", db::RecordsetType::Dynaset);
        tabla->addNew();
        tabla->setField("Modelo", modelo);
        tabla->update();
        tabla->close();
        cambios.commit();
        return 1;
    } catch (const std::exception& error) {
        common::reportFailure("CargaModeloTemporal", error);
        return 0;
    }
}
