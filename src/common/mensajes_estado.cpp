#include "common/mensajes_estado.h"

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/main_window.h"
#include "platform/ui.h"

namespace {

constexpr std::int16_t kTextoPreparado = 70;
constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoFueraDeRango = 525;
constexpr std::int16_t kTextoRango = 526;
constexpr std::int16_t kTextoMaximo = 527;
constexpr std::int16_t kTextoMinimo = 528;

}  // namespace

void MensajeEstado(const std::string& texto, bool puntos) {
    common::mainWindow().setPanelText(common::kPanelInformacion, puntos ? texto + "..." : texto);
    ui::current().processEvents();
}

std::string TextoConProgreso(const std::string& texto, std::uint8_t porcentaje) {
    std::string mensaje = texto;
    // The character before the first "(" is the blank that separates an
    // earlier percentage; a message that starts with "(" keeps nothing.
    const std::size_t parentesis = mensaje.find('(');
    if (parentesis != std::string::npos) mensaje.resize(parentesis == 0 ? 0 : parentesis - 1);
    return mensaje + " (" + std::to_string(porcentaje) + "%)";
}

void MuestraProgreso(std::uint8_t porcentaje) {
    const std::string actual = common::mainWindow().panelText(common::kPanelInformacion);
    // A form that says it is ready should not be reporting progress: in debug
    // mode the developer is told, and the work goes on.
    if (gDepuracion && actual.find(gDiccionario.Texto(kTextoPreparado)) != std::string::npos)
        ui::message("Abnormal program behaviour\r\nRestart it please", ui::Buttons::Ok, ui::Icon::None,
                    kTituloPrograma);
    common::mainWindow().setPanelText(common::kPanelInformacion, TextoConProgreso(actual, porcentaje));
    ui::current().processEvents();
}

void MensajeError(const std::string& nombre, const std::string& minimo, const std::string& maximo) {
    // Carriage returns alone, as the box has always been laid out.
    const std::string texto = gDiccionario.Texto(kTextoFueraDeRango) + "\r\r" + nombre + "\r\r" +
                              gDiccionario.Texto(kTextoRango) + "\r" + gDiccionario.Texto(kTextoMaximo) +
                              " " + maximo + "\r" + gDiccionario.Texto(kTextoMinimo) + " " + minimo;
    ui::message(texto, ui::Buttons::Ok, ui::Icon::Critical, gDiccionario.Texto(kTextoTitulo));
}
