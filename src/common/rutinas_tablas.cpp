#include "common/rutinas_tablas.h"

#include "common/diccionario.h"
#include "common/errores_bd.h"

namespace {

// Makes the copy all-or-nothing on a database that belongs to the caller and
// may or may not be inside a transaction already: an SQL savepoint nests in
// both cases, where a transaction would not.
class Savepoint {
public:
    explicit Savepoint(db::Database& bd) : bd_(bd) { bd_.execute("SAVEPOINT copia_tabla"); }
    ~Savepoint() {
        if (released_ || !bd_.isOpen()) return;
        try {
            bd_.execute("ROLLBACK TO copia_tabla");
            bd_.execute("RELEASE copia_tabla");
        } catch (const db::Error&) {
            // The connection is gone or broken; nothing more can be undone here.
        }
    }
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    void release() {
        bd_.execute("RELEASE copia_tabla");
        released_ = true;
    }

private:
    db::Database& bd_;
    bool released_ = false;
};

void CreaEstructura(const std::string& tablaOrigen, db::Database& origen, const std::string& tablaDestino,
                    db::Database& destino) {
    const std::optional<db::TableDef> fuente = origen.tableDef(tablaOrigen);
    if (!fuente)
        throw db::Error(db::ErrorKind::NoSuchTable, "The table '" + tablaOrigen + "' does not exist.");
    db::TableDef copia;
    copia.name = tablaDestino;
    for (const db::FieldDef& campo : fuente->fields) copia.fields.push_back(campo);
    for (const db::IndexDef& indice : fuente->indexes) {
        // Only the primary key stays unique: other unique indexes arrive plain.
        db::IndexDef nuevo{indice.name, indice.primary, indice.primary, indice.fields};
        copia.indexes.push_back(nuevo);
    }
    destino.createTable(copia);
}

}  // namespace

bool ExisteTabla(const std::string& tabla, db::Database* bd) {
    try {
        if (bd == nullptr)
            throw db::Error(db::ErrorKind::General, "Object variable not set: no database is open.");
        return bd->hasTable(tabla);
    } catch (const std::exception& error) {
        common::reportFailure("ExisteTabla", error);
        return false;
    }
}

bool ExisteCampo(const std::string& campo, const db::Recordset& rs) {
    return rs.hasField(campo);
}

std::string NombraRegistro(const db::Recordset& rs, long long posicion) {
    constexpr std::int16_t kTextoRegistroIndice = 3114;    // Indice
    constexpr std::int16_t kTextoRegistroPosicion = 3115;  // position
    if (rs.hasField("Indice") && !rs.field("Indice").isNull())
        return gDiccionario.Texto(kTextoRegistroIndice, rs.field("Indice").toText());
    return gDiccionario.Texto(kTextoRegistroPosicion, posicion);
}

std::int16_t CopiaEstructuraTabla(const std::string& tablaOrigen, db::Database& origen,
                                  const std::string& tablaDestino, db::Database& destino) {
    try {
        // createTable makes the table and its indexes together or not at all.
        CreaEstructura(tablaOrigen, origen, tablaDestino, destino);
        return 1;
    } catch (const std::exception& error) {
        common::reportFailure("CopiaEstructuraTabla", error);
        return 0;
    }
}

std::int16_t CopiaTabla(const std::string& tablaOrigen, db::Database& origen, const std::string& tablaDestino,
                        db::Database& destino, std::optional<std::int16_t> registros) {
    std::optional<Savepoint> cambios;
    try {
        cambios.emplace(destino);
    } catch (const std::exception& error) {
        common::reportFailure("CopiaTabla", error);
        return 0;
    }
    // Rows go only into the table made here: an existing table is never
    // appended to.
    if (CopiaEstructuraTabla(tablaOrigen, origen, tablaDestino, destino) == 0) return 0;
    try {
        auto fuente = origen.openRecordset(tablaOrigen, db::RecordsetType::Snapshot);
        auto copia = destino.openRecordset(tablaDestino, db::RecordsetType::Table);
        const int campos = fuente->fieldCount();
        auto copiaFila = [&]() {
            copia->addNew();
            // Both definitions are the same, so fields pair by position.
            for (int j = 0; j < campos; ++j) copia->setField(j, fuente->field(j));
            copia->update();
        };
        if (!registros) {
            if (fuente->recordCount() > 0)
                for (fuente->moveFirst(); !fuente->eof(); fuente->moveNext()) copiaFila();
        } else if (*registros > 0) {
            // Asking for more rows than there are fails at the first missing one.
            fuente->moveFirst();
            for (std::int16_t n = 0; n < *registros; ++n) {
                copiaFila();
                fuente->moveNext();
            }
        }
        copia->close();
        fuente->close();
        cambios->release();
        return 1;
    } catch (const std::exception& error) {
        common::reportFailure("CopiaTabla", error);
        return 0;
    }
}
