#include "common/ficheros_temporales.h"

#include "common/definiciones.h"

bool EsFicheroTemporal(const std::string& ruta) {
    if (ruta.empty()) return false;
    for (const std::string* temporal : {&gFicheroTrabajo, &gFicheroRecepcion, &gFicheroCompactado})
        if (ruta == *temporal) return true;
    return false;
}

void SinEsperasDeDisco(db::Database& bd) {
    if (EsFicheroTemporal(bd.path())) bd.skipDiskSyncs();
}
