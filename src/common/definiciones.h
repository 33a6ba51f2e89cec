// The program's shared state and record types, declared in one place.
// Every global keeps the name the rest of the program knows it by;
// ResetGlobales() puts them all back to their start-up values, so that each
// test (and each start) begins clean.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/db.h"

// Serial settings of the relay link (INI section COMMS).
struct ParametrosPuerto {
    std::uint8_t Puerto = 2;           // n of the port "COM" n
    std::int32_t Velocidad = 9600;     // baud
    std::uint8_t Paridad = 0;          // 0 none, 1 odd, 2 even, 3 mark, 4 space
    std::uint8_t LongitudPalabra = 8;  // data bits
    std::uint8_t BitsStop = 0;         // 0 one, 1 one and a half, 2 two
};

// Relay identification: four fixed-width fields of the 40-character answer.
struct MatriculaRele {
    std::string Modelo;     // 20 characters
    std::string BaseDatos;  // 8
    std::string Dato3;      // 4
    std::string Dato4;      // 8
};

constexpr std::uint8_t kModoEmulacion = 255;
constexpr std::uint8_t kModoConectado = 0;

// Program title, used in the main caption and the first-run options caption.
inline constexpr const char* kTituloPrograma = "QZ_Tarvo32";
// Fixed title of start-up and dictionary messages.
inline constexpr const char* kTituloFijo = "QZ_TARVO32";

// Program version: major.minor.revision.
constexpr int kVersionMayor = 1;
constexpr int kVersionMenor = 0;
constexpr int kVersionRevision = 6;

// --- Files and folders (folders end in "/") ---
extern std::string gDirPrograma;       // program folder, without trailing "/"
extern std::string gFichero;           // open configuration; empty when none
extern std::string gFicheroNuevo;      // name of a new, unsaved configuration
extern std::string gFicheroTrabajo;    // working copy
extern std::string gFicheroRecepcion;  // receive copy
extern std::string gFicheroCompactado; // compaction copy
extern std::string gFicheroInforme;    // report work file
extern std::string gFicheroPrograma;   // program database
extern std::string gFicheroIni;        // options file
extern std::string gFicheroModelos;    // models list
extern std::string gDirTrabajo;
extern std::string gDirModelos;
extern std::string gDirTemporal;
extern std::string gFicheroAyuda;      // help file; empty when the language has none

// --- Model and configuration ---
extern std::string gModelo;            // stored form of the model
extern std::string gModeloFichero;
extern std::string gBaseDatosModelo;
extern std::string gVersionModelo;
extern std::string gVersionPrograma;
extern std::string gCampoGrupoSenyales;

// --- Modes and flags ---
extern std::uint8_t gModoTrabajo;  // kModoEmulacion or kModoConectado
extern bool gGuardado;             // true: nothing unsaved
extern bool gDepuracion;           // debug mode
extern bool gBDAbierta;            // working database of a settings form open
extern int gNumeroRele;            // -1: unknown
extern long long gClaveRele;       // -1: unknown; kept in memory only

// --- Working database of the active settings form ---
extern std::unique_ptr<db::Database> gBD;
extern std::unique_ptr<db::Recordset> gRS;  // opened on gTablaActual
extern std::string gTablaActual;            // table name or SELECT text of gRS
extern int gRegistroActual;                 // 1-based position of gRS's current record

// One signal state of a part of the relay: its name and the code of the
// timer setting linked to it (0 = none).
struct EstadoSenyal {
    std::string Entrada;
    int Ligado = 0;
};
// Entry i (from 1) of the model's states table; position 0 is unused.
extern std::vector<EstadoSenyal> gEstados;
// NombreAjuste of the timer tables' records, entry i (from 1) = record i.
extern std::vector<std::string> gNombresAperturaCierre;
extern std::vector<std::string> gNombresTiempoPrevio;
extern std::vector<std::string> gNombresTiempoEntradas;

// --- Model choice dialog: the outcome of its last showing ---
extern std::string gModeloSeleccionado;  // stored form; empty when nothing was accepted
extern std::int16_t gSeleccionAceptada;  // 1 when a model was accepted

// --- Language ---
extern std::uint8_t gIdioma;
extern std::uint8_t gIdiomaRele;
extern std::vector<std::string> gNombresIdiomas;
extern std::vector<std::string> gSufijosIdiomas;

// --- Serial ports ---
extern ParametrosPuerto gConfigPuerto;
extern std::vector<std::uint8_t> PuertosDisponibles;
extern int NumPuertos;

void ResetGlobales();
