/*
 * Starts the system information tool for the about box: two registry look-ups are tried in turn,
 * and a message with the program's title is the fallback.
 */
#include "shell/acerca_de.h"

#include "common/definiciones.h"
#include "common/rutinas_ficheros.h"
#include "platform/ui.h"

namespace shell {

bool GetKeyValue(std::uint32_t, const std::string&, const std::string&, std::string& valor) {
    valor.clear();
    return false;
}

void StartSysInfo() {
    std::string ruta;
    if (GetKeyValue(kHKeyLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", ruta) &&
        ui::current().openDocument(ruta))
        return;
    // This location names a folder, so the executable must exist there before it is opened.
    if (GetKeyValue(kHKeyLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", ruta) &&
        ExisteFichero(ruta + "/MSINFO32.EXE") && ui::current().openDocument(ruta + "/MSINFO32.EXE"))
        return;
    ui::message("La información del sistema no está disponible en este momento", ui::Buttons::Ok,
                ui::Icon::None, kTituloPrograma);
}

}  // namespace shell
