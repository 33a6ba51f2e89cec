/*
 * Recognises the program's scratch databases by exact path, and picks the faster sync and copy
 * modes only for them.
 */
#include "common/ficheros_temporales.h"

#include "common/definiciones.h"
#include "platform/files.h"

bool EsFicheroTemporal(const std::string& ruta) {
    // An empty path never matches, even when one of the scratch paths is itself empty.
    if (ruta.empty()) return false;
    for (const std::string* temporal : {&gFicheroTrabajo, &gFicheroRecepcion, &gFicheroCompactado})
        if (ruta == *temporal) return true;
    return false;
}

void SinEsperasDeDisco(db::Database& bd) {
    if (EsFicheroTemporal(bd.path())) bd.skipDiskSyncs();
}

bool CopiaReemplazando(const std::string& origen, const std::string& destino) {
    return EsFicheroTemporal(destino) ? files::copyScratch(origen, destino) : files::copyReplacing(origen, destino);
}
