/*
 * Defines every shared global with its start-up value, and ResetGlobales returns each to that same
 * value. It also empties the configdb state and the display lists, so one call gives a test or a
 * start a clean slate. Database handles are released in a fixed order: the recordset first, then
 * the database it reads.
 */
#include "common/definiciones.h"

#include "common/grupos_const.h"
#include "common/listas_grafico.h"

std::string gDirPrograma;
std::string gFichero;
std::string gFicheroNuevo;
std::string gFicheroTrabajo;
std::string gFicheroRecepcion;
std::string gFicheroCompactado;
std::string gFicheroInforme;
std::string gFicheroPrograma;
std::string gFicheroIni;
std::string gFicheroModelos;
std::string gDirTrabajo;
std::string gDirModelos;
std::string gDirTemporal;
std::string gFicheroAyuda;

std::string gModelo;
std::string gModeloFichero;
std::string gBaseDatosModelo;
std::string gVersionModelo;
std::string gVersionPrograma;
std::string gCampoGrupoSenyales;

// Starts in emulation mode (255), not connected mode (0).
std::uint8_t gModoTrabajo = kModoEmulacion;
bool gGuardado = true;
bool gDepuracion = false;
bool gBDAbierta = false;
// -1 marks both the relay number and its password as unknown.
int gNumeroRele = -1;
long long gClaveRele = -1;

std::unique_ptr<db::Database> gBD;
std::unique_ptr<db::Recordset> gRS;
std::string gTablaActual;
int gRegistroActual = 0;
std::vector<EstadoSenyal> gEstados;
std::vector<std::string> gNombresAperturaCierre;
std::vector<std::string> gNombresTiempoPrevio;
std::vector<std::string> gNombresTiempoEntradas;

std::string gModeloSeleccionado;
std::int16_t gSeleccionAceptada = 0;

std::uint8_t gIdioma = 0;
std::uint8_t gIdiomaRele = 0;
std::vector<std::string> gNombresIdiomas;
std::vector<std::string> gSufijosIdiomas;

ParametrosPuerto gConfigPuerto;
std::vector<std::uint8_t> PuertosDisponibles;
int NumPuertos = 0;

void ResetGlobales() {
    // Every path and model string is emptied in one loop over their addresses; a string global
    // left out of this list keeps its value across a reset.
    for (std::string* s : {&gDirPrograma, &gFichero, &gFicheroNuevo, &gFicheroTrabajo, &gFicheroRecepcion,
                           &gFicheroCompactado, &gFicheroInforme, &gFicheroPrograma, &gFicheroIni,
                           &gFicheroModelos, &gDirTrabajo, &gDirModelos, &gDirTemporal, &gFicheroAyuda,
                           &gModelo, &gModeloFichero, &gBaseDatosModelo, &gVersionModelo, &gVersionPrograma,
                           &gCampoGrupoSenyales})
        s->clear();
    gModoTrabajo = kModoEmulacion;
    gGuardado = true;
    gDepuracion = false;
    gBDAbierta = false;
    gNumeroRele = -1;
    gClaveRele = -1;
    // The recordset goes before the database it reads.
    gRS.reset();
    gEstados.clear();
    gNombresAperturaCierre.clear();
    gNombresTiempoPrevio.clear();
    gNombresTiempoEntradas.clear();
    // gBD goes only after gRS, which was released above, so no open recordset outlives its
    // database.
    gBD.reset();
    gTablaActual.clear();
    gRegistroActual = 0;
    gModeloSeleccionado.clear();
    gSeleccionAceptada = 0;
    gIdioma = 0;
    gIdiomaRele = 0;
    gNombresIdiomas.clear();
    gSufijosIdiomas.clear();
    // Back to the struct's defaults: port 2, 9600 baud, no parity, 8 data bits, one stop bit.
    gConfigPuerto = ParametrosPuerto{};
    PuertosDisponibles.clear();
    // The port count returns to 0 together with the emptied port list, keeping the two in step.
    NumPuertos = 0;
    ResetEstadoConfigdb();  // the model's groups and the settings menu state
    VaciaListasGrafico();
}
