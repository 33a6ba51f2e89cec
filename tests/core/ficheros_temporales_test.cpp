#include "common/ficheros_temporales.h"

#include <gtest/gtest.h>

#include "common/definiciones.h"
#include "platform/db.h"
#include "support/temp_folder.h"

namespace {

// The working copy and the receive and compaction files are worked on
// without disk syncs; a user's file next to them keeps them.
TEST(FicherosTemporales, OnlyTheScratchDatabasesSkipDiskSyncs) {
    testing_support::TempFolder folder;
    ResetGlobales();
    gFicheroTrabajo = folder.file("cnf00000.tmp");
    gFicheroRecepcion = folder.file("cnf00001.tmp");
    gFicheroCompactado = folder.file("cnf00002.tmp");
    const std::string usuario = folder.file("linea1.cnf");
    for (const std::string& ruta : {gFicheroTrabajo, gFicheroRecepcion, gFicheroCompactado, usuario}) {
        auto bd = db::Database::create(ruta);
        SinEsperasDeDisco(*bd);
        EXPECT_EQ(bd->syncsToDisk(), ruta == usuario) << ruta;
        EXPECT_EQ(EsFicheroTemporal(ruta), ruta != usuario) << ruta;
    }
    EXPECT_FALSE(EsFicheroTemporal(""));
    ResetGlobales();
}

}  // namespace
