#include "common/grupos_const.h"

#include "common/errores_bd.h"
#include "common/menus_ajustes.h"
#include "platform/db.h"

std::vector<GrupoCONST> GruposCONST;
std::int16_t NumGruposCONST = 0;

namespace {

constexpr int kMaxBloques = 75;

// The loaded groups, entries 0 to NumGruposCONST - 1 (the array may be
// longer after a failed load; nothing past the count is read).
template <typename Test>
const GrupoCONST* PrimerGrupo(Test test) {
    for (std::int16_t g = 0; g < NumGruposCONST && static_cast<std::size_t>(g) < GruposCONST.size(); ++g)
        if (test(GruposCONST[static_cast<std::size_t>(g)])) return &GruposCONST[static_cast<std::size_t>(g)];
    return nullptr;
}

}  // namespace

const GrupoCONST* GrupoDeTabla(const std::string& tabla) {
    const std::string buscada = common::trimBlanks(tabla);
    return PrimerGrupo(
        [&](const GrupoCONST& grupo) { return common::trimBlanks(grupo.NombreTablaCONST) == buscada; });
}

std::vector<std::string> TablasDeGrupos() {
    std::vector<std::string> tablas;
    PrimerGrupo([&](const GrupoCONST& grupo) {
        tablas.push_back(common::trimBlanks(grupo.NombreTablaCONST));
        return false;
    });
    return tablas;
}

std::int16_t CargaGruposCONST(const std::string& ruta, std::vector<GrupoCONST>& grupos) {
    std::unique_ptr<db::Database> bd;
    try {
        // The model database is never written.
        bd = db::Database::open(ruta, db::OpenMode::ReadOnly);
    } catch (const db::Error& error) {
        common::reportOpenFailure("CargaGruposCONST", error);
        return 0;
    }
    try {
        auto rs = bd->openRecordset("QZ_tarvo Configuracion", db::RecordsetType::Snapshot);
        // Moving to the last row fails on an empty table: a model has at
        // least one group.
        rs->moveLast();
        // Filled aside and handed over whole, so a failed load leaves the
        // caller's groups as they were.
        std::vector<GrupoCONST> leidos;
        leidos.reserve(static_cast<std::size_t>(rs->recordCount()));
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            GrupoCONST grupo;
            grupo.CPU = common::int16Field(rs->field("CPU"), "CPU");
            grupo.GRUPO = common::int16Field(rs->field("GRUPO"), "GRUPO");
            grupo.NombreTablaCONST = common::textField(rs->field("NombreTablaCONST"), "NombreTablaCONST");
            grupo.NumeroEntidades = common::int16Field(rs->field("NumeroEntidades"), "NumeroEntidades");
            grupo.NumeroEntidadesTotal =
                common::int16Field(rs->field("NumeroEntidadesTotal"), "NumeroEntidadesTotal");
            // Block sizes up to the first 0; the columns after it may be missing.
            for (int k = 1; k <= kMaxBloques; ++k) {
                const std::string columna = "indice" + std::to_string(k);
                const std::int16_t palabras = common::int16Field(rs->field(columna), columna);
                grupo.indice[static_cast<std::size_t>(k - 1)] = palabras;
                if (palabras == 0) break;
            }
            leidos.push_back(std::move(grupo));
        }
        grupos = std::move(leidos);
        return static_cast<std::int16_t>(grupos.size());
    } catch (const std::exception& error) {
        common::reportFailure("CargaGruposCONST", error);
        return 0;
    }
}

bool ExisteGrupo(const std::string& tabla) {
    return GrupoDeTabla(tabla) != nullptr;
}

std::int16_t CPUGrupo(const std::string& tabla) {
    const GrupoCONST* grupo = GrupoDeTabla(tabla);
    return grupo != nullptr ? grupo->CPU : std::int16_t{-1};
}

bool ExisteCPU(std::int16_t cpu) {
    return PrimerGrupo([&](const GrupoCONST& grupo) { return grupo.CPU == cpu; }) != nullptr;
}

std::int16_t NumeroEntidadesGrupo(const std::string& tabla) {
    const GrupoCONST* grupo = GrupoDeTabla(tabla);
    return grupo != nullptr ? grupo->NumeroEntidades : std::int16_t{0};
}

void ResetEstadoConfigdb() {
    GruposCONST.clear();
    NumGruposCONST = 0;
    gMenusAjustes = MenusAjustes{};
}
