#include "configdb/preparacion.h"

#include <algorithm>
#include <memory>

#include "common/definiciones.h"
#include "common/errores_bd.h"
#include "common/ficheros_temporales.h"
#include "common/pagina_437.h"
#include "common/rutinas_ficheros.h"
#include "configdb/entradas_ctrl.h"
#include "configdb/fechas_configuracion.h"
#include "configdb/tiempos_ctrl.h"
#include "platform/files.h"
#include "platform/ui.h"

namespace {

constexpr std::size_t kBytesTexto = 24;
constexpr std::size_t kCaracteresTexto = kBytesTexto - 1;

// Which handler prepares which group table.
struct Manejador {
    const char* tabla;
    PreparaGrupo prepara;
};

const Manejador kManejadores[] = {
    {"Aparamenta CTRL", PreparaAparamentaCTRL},
    {"Entradas CTRL", PreparaSinCambios},
    {"Salidas CTRL", PreparaGrupoTemporal},
    {"Eventos CTRL", PreparaEventosTemporal},
    {"BitMando CTRL", PreparaGrupoTemporal},
    {"Actuacion CTRL", PreparaGrupoTemporal},
    {"Fallo CTRL", PreparaGrupoTemporal},
    {"Exito CTRL", PreparaGrupoTemporal},
    {"EsperaConfirmacion CTRL", PreparaGrupoTemporal},
    {"TiempoPrevio CTRL", InicializaTiempoPrevioCTRL},
    {"TiempoSalida CTRL", PreparaGrupoTemporal},
    {"TiempoFallo CTRL", PreparaGrupoTemporal},
    {"TiempoEntradas CTRL", PreparaTiempoEntradasCTRL},
    {"EntradasPulsos CTRL", PreparaEntradasPulsosCTRL},
    {"TiempoAperturaCierre CTRL", InicializaTiempoAperturaCierreCTRL},
    {"ANDs PROT", PreparaGrupoTemporal},
    {"Entradas PROT", PreparaGrupoTemporal},
    {"Eventos PROT", PreparaEventosTemporal},
    {"Salidas PROT", PreparaGrupoTemporal},
    {"Eventos COMU", PreparaEventosTemporal},
    {"LEDs COMU", PreparaGrupoTemporal},
    {"TextoEventos COMU", PreparaSinCambios},
    // The display table needs nothing either; PreparaGraficoCOMU is its
    // path-taking form for the receive path.
    {"Grafico COMU", PreparaSinCambios},
};

// Tables every configuration keeps besides its groups.
bool TablaQueSeConserva(const std::string& nombre) {
    const std::string recortado = common::trimBlanks(nombre);
    // "Version" only by its exact name: with blanks around it, it is not kept.
    return recortado == "Comunicaciones" || recortado == "Modelo" || recortado == "Varios" ||
           nombre == "Version";
}

// Opens a database given by path, showing the open failure as the named
// procedure's; nullptr then.
std::unique_ptr<db::Database> Abre(const std::string& ruta, db::OpenMode modo, const char* procedimiento) {
    try {
        return db::Database::open(ruta, modo);
    } catch (const db::Error& error) {
        common::reportOpenFailure(procedimiento, error);
        return nullptr;
    }
}

}  // namespace

PreparaGrupo ManejadorDeGrupo(const std::string& tabla) {
    const std::string buscada = common::trimBlanks(tabla);
    for (const Manejador& manejador : kManejadores)
        if (buscada == manejador.tabla) return manejador.prepara;
    return nullptr;
}

std::int16_t PreparaTablasTemporal(const std::string& ruta) {
    // Nothing else may hold the file while it is prepared.
    std::unique_ptr<db::Database> bd = Abre(ruta, db::OpenMode::Exclusive, "PreparaTablasTemporal");
    if (!bd) return 0;
    try {
        SinEsperasDeDisco(*bd);
        db::Database::Transaction cambios(*bd);
        if (InicializaVarios(*bd) == 0) {
            ui::current().setPointer(ui::Pointer::Default);
            return 0;
        }
        for (std::int16_t g = 0; g < NumGruposCONST && static_cast<std::size_t>(g) < GruposCONST.size();
             ++g) {
            const GrupoCONST& grupo = GruposCONST[static_cast<std::size_t>(g)];
            const PreparaGrupo prepara = ManejadorDeGrupo(grupo.NombreTablaCONST);
            if (prepara == nullptr) continue;
            // The failing step has told the user; the transaction is undone.
            if (prepara(grupo, *bd) == 0) {
                ui::current().setPointer(ui::Pointer::Default);
                return 0;
            }
        }
        cambios.commit();
        return 1;
    } catch (const std::exception& error) {
        // Only the transaction itself (begin, commit) gets here.
        common::reportFailure("PreparaTablasTemporal", error);
        return 0;
    }
}

std::int16_t PreparaGrupoTemporal(const GrupoCONST& grupo, db::Database& bd) {
    return BorraRegistrosTemporal(grupo, bd);
}

std::int16_t PreparaEventosTemporal(const GrupoCONST& grupo, db::Database& bd) {
    return CargaEventosTemporal(grupo, bd);
}

std::int16_t PreparaAparamentaCTRL(const GrupoCONST& grupo, db::Database& bd) {
    return PreparaEntradasCTRL(grupo, bd);
}

std::int16_t PreparaTiempoEntradasCTRL(const GrupoCONST& grupo, db::Database& bd) {
    if (BorraRegistrosTemporal(grupo, bd) == 0) return 0;
    if (PonEntradasDigitalCfg(bd) == 0) return 0;
    return PreparaEntradasCTRL(grupo, bd);
}

std::int16_t PreparaEntradasPulsosCTRL(const GrupoCONST& grupo, db::Database& bd) {
    if (BorraRegistrosTemporal(grupo, bd) == 0) return 0;
    return PreparaEntradasCTRL(grupo, bd);
}

std::int16_t PreparaSinCambios(const GrupoCONST&, db::Database&) {
    return 1;
}

std::int16_t PreparaGraficoCOMU(const std::string&) {
    return 1;
}

std::int16_t BorraRegistrosTemporal(const GrupoCONST& grupo, db::Database& bd) {
    try {
        bd.execute(
            "DELETE FROM " + db::quoteName(common::trimBlanks(grupo.NombreTablaCONST)) + " WHERE Indice > ?",
            {db::Value(grupo.NumeroEntidades)});
        return 1;
    } catch (const std::exception& error) {
        common::reportFailure("BorraRegistrosTemporal", error);
        return 0;
    }
}

std::int16_t CargaEventosTemporal(const GrupoCONST& grupo, db::Database& bd) {
    try {
        const std::string tabla = common::trimBlanks(grupo.NombreTablaCONST);
        bd.execute("DELETE FROM " + db::quoteName(tabla) + " WHERE Indice > ?",
                   {db::Value(grupo.NumeroEntidades)});

        // One text per event left: only the events' rows are counted here.
        const long long cuantos = bd.rows("SELECT count(*) FROM " + db::quoteName(tabla))[0][0].toInt();
        // An event group keeps at least one event: an empty table fails.
        if (cuantos == 0) common::noCurrentRecord();

        // The texts go on from the last text row there is.
        const auto ultimo = bd.rows("SELECT Indice FROM \"TextoEventos COMU\" ORDER BY rowid DESC LIMIT 1");
        const long long base = ultimo.empty() ? 0 : ultimo[0][0].toInt();

        static const char* const kTipoTexto[] = {"prot", "cont", "comu"};
        const std::string vacio = CodificaTexto("");
        // A group of no known CPU leaves the kind of text unset (the column
        // has no default).
        const db::Value tipo =
            grupo.CPU >= 0 && grupo.CPU <= 2 ? db::Value(kTipoTexto[grupo.CPU]) : db::Value();
        for (long long k = 1; k <= cuantos; ++k)
            bd.execute(
                "INSERT INTO \"TextoEventos COMU\" (Indice, TipoTexto, NumeroOrden, Codificacion) "
                "VALUES (?, ?, ?, ?)",
                {db::Value(base + k), tipo, db::Value(k), db::Value(vacio)});
        return 1;
    } catch (const std::exception& error) {
        common::reportFailure("CargaEventosTemporal", error);
        return 0;
    }
}

std::string CodificaTexto(const std::string& texto) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string codigo;
    codigo.reserve(2 * kBytesTexto);
    for (const char byte : TextoAPagina437(texto).substr(0, kCaracteresTexto)) {
        const auto c = static_cast<unsigned char>(byte);
        codigo += kHex[c >> 4];
        codigo += kHex[c & 0xFu];
    }
    codigo.resize(2 * kBytesTexto, '0');
    return codigo;
}

std::string DecodificaTexto(std::string_view hex) {
    const auto cifra = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string bytes;
    for (std::size_t k = 0; k + 1 < hex.size(); k += 2) {
        const int alta = cifra(hex[k]);
        const int baja = cifra(hex[k + 1]);
        if (alta < 0 || baja < 0) break;
        if (alta == 0 && baja == 0) break;
        bytes += static_cast<char>(alta * 16 + baja);
    }
    return TextoDesdePagina437(bytes);
}

bool BorraColumnasIdioma(const std::string& ruta) {
    try {
        auto bd = db::Database::open(ruta, db::OpenMode::Exclusive);
        SinEsperasDeDisco(*bd);
        try {
            db::Database::Transaction cambios(*bd);
            for (const char* tabla : kTablasConIdiomas)
                for (const std::string& sufijo : gSufijosIdiomas)
                    bd->execute("ALTER TABLE " + db::quoteName(tabla) + " DROP COLUMN " +
                                db::quoteName("NombreAjuste" + sufijo));
            cambios.commit();
            return true;
        } catch (const std::exception&) {
            // A missing column ends it quietly; the transaction is undone.
            return false;
        }
    } catch (const db::Error& error) {
        common::reportOpenFailure("BorraColumnasIdioma", error);
        return false;
    }
}

std::int16_t BorraGruposTemporal(const std::string& ruta) {
    std::unique_ptr<db::Database> bd = Abre(ruta, db::OpenMode::Shared, "BorraGruposTemporal");
    if (!bd) return 0;
    try {
        if (gFicheroCompactado.empty())
            throw db::Error(db::ErrorKind::General, "No compaction file has been named.");
        // Nothing of an earlier compaction may remain under that name, its
        // journal included, and a compaction must be able to write there:
        // that is known before anything changes.
        files::removeAllWithBase(QuitaExtension(gFicheroCompactado));
        if (!files::canCreate(gFicheroCompactado))
            throw db::Error(db::ErrorKind::General,
                            "The compaction file '" + gFicheroCompactado + "' cannot be written.");

        // The tables go in one transaction: a failure leaves them all. A file
        // made from the program database gives the dropped tables' pages back
        // as the transaction ends, and is then compact already.
        SinEsperasDeDisco(*bd);
        {
            db::Database::Transaction cambios(*bd);
            for (const std::string& tabla : bd->tableNames())
                if (!TablaQueSeConserva(tabla) && !ExisteGrupo(tabla)) bd->deleteTable(tabla);
            cambios.commit();
        }
        if (bd->freePageCount() > 0) {
            // Any other file is compacted into the compaction file, which
            // then replaces it: a scratch file only moves, a user's file is
            // replaced and synced.
            bd->compactInto(gFicheroCompactado);
            bd->close();
            const bool reemplazado = EsFicheroTemporal(ruta) ? files::moveScratch(gFicheroCompactado, ruta)
                                                             : files::copyReplacing(gFicheroCompactado, ruta);
            if (!reemplazado)
                throw db::Error(db::ErrorKind::General,
                                "The compacted database could not be copied over '" + ruta + "'.");
        }
        bd->close();
        files::removeAllWithBase(QuitaExtension(gFicheroCompactado));
        return 1;
    } catch (const std::exception& error) {
        bd->close();
        files::removeAllWithBase(QuitaExtension(gFicheroCompactado));
        common::reportFailure("BorraGruposTemporal", error);
        return 0;
    }
}
