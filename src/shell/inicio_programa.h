// Start-up and shut-down of the program, as far as they touch no widget:
// single instance, debug mode, the program database and its dictionary, the
// serial ports, the folders and temporary names, the options file, and, at
// the end, the save question and the removal of the temporary files. What the
// main window must do on the way (hide the relay functions, show the cover
// form, ...) goes through common::mainWindow().
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/definiciones.h"
#include "platform/db.h"

namespace shell {

// The single-instance test: an exclusive lock on a file in the private
// temporary folder, held while the object lives (and released by the system
// if the program dies).
class InstanceLock {
public:
    explicit InstanceLock(const std::string& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this instance holds the lock.
    bool held() const { return fd_ >= 0; }
    // False when no lock file could be made at all (no private folder, or
    // one we cannot write): nothing then tells instances apart.
    bool available() const { return !unavailable_; }

private:
    int fd_ = -1;
    bool unavailable_ = false;
};

// Where start-up looks for things. Empty members take the real places.
struct StartupPlaces {
    std::string programFolder;    // files::programFolder()
    std::string temporaryFolder;  // files::temporaryFolder()
    // Whether port "COM" n opens; the real serial port when empty.
    std::function<bool(int)> portOpens;
};

// Madre's load: the whole start-up, in order. False when the program must
// end (there is no private temporary folder to tell instances apart and
// keep the run's files in, another instance runs, the program database or its dictionary is
// missing, or an unexpected failure, each after its message); the caller then
// runs the unload handling (DescargaPrograma).
class Startup {
public:
    explicit Startup(StartupPlaces places = {});
    bool run();

private:
    bool runSteps();
    StartupPlaces places_;
    std::unique_ptr<InstanceLock> lock_;
};

// Serial settings as status panel 5 shows them, e.g. "COM2;19200;8;N;1 ".
std::string TextoPuertoSerie(const ParametrosPuerto& puerto);

// "1.0.6".
std::string VersionPrograma();

// The main window's caption: "QZ_Tarvo32 v1.0.6", with " {DEBUG}" in debug mode.
std::string TituloVentanaPrincipal();

// Whether the serial port "COM" n opens (probed and closed at once).
bool PuertoSerieSeAbre(int numero);

// Opens the help file with the desktop's viewer when the language has one
// and it is there.
void AbreAyuda();

}  // namespace shell

// The start-up steps, in the order the start-up runs them.
void CompruebaModoDepuracion();
// Reads the dictionary from the program database, which then stays open
// (ProgramaAbierto) until the main window unloads.
bool CargaDiccionario();
std::optional<db::KeepOpen>& ProgramaAbierto();
void BuscaPuertosSerie(const std::function<bool(int)>& puertoSeAbre);
bool InicializaRutas(const std::string& dirTemporal);
void LeeConfiguracion();
bool CompruebaDirectorios();
// The private temporary folder, ending in "/"; empty when there is none.
std::string DirectorioTemporal();

// The File menu's Exit, up to the unloading of the main window: the save
// question (Yes, No, Cancel), the serial port closed, the temporary files
// deleted. False when the user cancels, or when the save asked for failed:
// the program keeps running, with its work.
bool SalirPrograma();

// Closing the main window: the save question (Yes, No) before anything is
// unloaded. False when the user asked to save and the save failed: the
// window then stays open with the work. After No the unload asks no more.
bool GuardaAlCerrar();

// The main window's unload: the save question (Yes, No), the temporary files
// deleted. Closing is never refused.
void DescargaPrograma();

// Deletes the working, receive and compaction copies with every companion
// file of the same base name.
void BorraFicherosTemporales();
