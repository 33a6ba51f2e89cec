#include "shell/inicio_programa.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <tuple>
#include <vector>

#include "common/diccionario.h"
#include "common/file_checks.h"
#include "common/main_window.h"
#include "common/mensajes_estado.h"
#include "common/rutinas_ficheros.h"
#include "common/utf8.h"
#include "link/comunicaciones_general.h"
#include "link/parametros_puerto.h"
#include "platform/db.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/serial.h"
#include "platform/ui.h"
#include "shell/ficheroini.h"

namespace {

// Dictionary texts.
constexpr std::int16_t kTextoSinFichero = 65;
constexpr std::int16_t kTextoPreparado = 70;
constexpr std::int16_t kTextoParidades = 116;  // 116 to 120: none, odd, even, mark, space
constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoGuardarCambios = 512;
constexpr std::int16_t kTextoSinPuertos = 600;
constexpr std::int16_t kTextoFicheroNoExiste = 601;
constexpr std::int16_t kTextoSeCrea = 603;
constexpr std::int16_t kTextoCarpetaNoExiste = 604;
constexpr std::int16_t kTextoSeCopia = 606;
constexpr std::int16_t kTextoOpcionInservible = 3359;
constexpr std::int16_t kTextoCarpetaNoCreada = 3361;

constexpr int kPuertosProbados = 16;
constexpr int kAnchoVentanaTwips = 9600;
constexpr int kAltoVentanaTwips = 7200;

const char* const kLineasEnBlanco = "\n\n";

// The run's scratch files in the private temporary folder, by base name:
// working copy, receive scratch, compaction output, report work file.
const char* const kTemporales[] = {"cnf00000", "cnf00001", "cnf00002", "cnf00003"};

// What an earlier run left in the private temporary folder when it was
// killed: scratch files, their engine journals and half-written copies. The
// lock proves no other instance owns them, and a journal left there would be
// replayed into the next working copy of that name.
void BorraRestosAnteriores(const std::string& carpeta) {
    if (carpeta.empty()) return;
    for (const char* base : kTemporales) files::removeAllWithBase(carpeta + base);
    files::removeStaleTemporaries(carpeta, true);
}

// The serial options, each with the values it may take.
struct OpcionPuerto {
    const char* clave;
    long long minimo;
    long long maximo;
    long long (*valor)(const ParametrosPuerto&);
    void (*pon)(ParametrosPuerto&, long long);
};

const OpcionPuerto kOpcionesPuerto[] = {
    {"Puerto", 1, 255, [](const ParametrosPuerto& p) -> long long { return p.Puerto; },
     [](ParametrosPuerto& p, long long v) { p.Puerto = static_cast<std::uint8_t>(v); }},
    {"Velocidad", 1, INT32_MAX, [](const ParametrosPuerto& p) -> long long { return p.Velocidad; },
     [](ParametrosPuerto& p, long long v) { p.Velocidad = static_cast<std::int32_t>(v); }},
    {"Paridad", 0, 4, [](const ParametrosPuerto& p) -> long long { return p.Paridad; },
     [](ParametrosPuerto& p, long long v) { p.Paridad = static_cast<std::uint8_t>(v); }},
    {"LongitudPalabra", 5, 8, [](const ParametrosPuerto& p) -> long long { return p.LongitudPalabra; },
     [](ParametrosPuerto& p, long long v) { p.LongitudPalabra = static_cast<std::uint8_t>(v); }},
    {"BitsStop", 0, 2, [](const ParametrosPuerto& p) -> long long { return p.BitsStop; },
     [](ParametrosPuerto& p, long long v) { p.BitsStop = static_cast<std::uint8_t>(v); }},
};

// True when the text is a whole number, as a person would write one.
bool EsNumero(const std::string& texto) {
    std::size_t i = texto.size() > 1 && (texto[0] == '-' || texto[0] == '+') ? 1 : 0;
    if (i == texto.size()) return false;
    for (; i < texto.size(); ++i)
        if (texto[i] < '0' || texto[i] > '9') return false;
    return true;
}

// The serial options of the file checked one by one. The reading of the
// file stops at the first value out of range; here every option is taken on
// its own: a valid one as written, one that cannot be used replaced by the
// usual value, with a line that says which option, which value and what is
// used instead. A missing option keeps the usual value without a word.
std::vector<std::string> CompruebaPuertoIni(ParametrosPuerto& puerto) {
    const ParametrosPuerto usual;
    std::vector<std::string> avisos;
    for (const OpcionPuerto& opcion : kOpcionesPuerto) {
        const std::string escrito = ini::readString(gFicheroIni, "COMMS", opcion.clave, "");
        if (escrito.empty()) continue;
        const long long leido = ini::readInt(gFicheroIni, "COMMS", opcion.clave, 0);
        if (EsNumero(escrito) && leido >= opcion.minimo && leido <= opcion.maximo) {
            opcion.pon(puerto, leido);
            continue;
        }
        opcion.pon(puerto, opcion.valor(usual));
        avisos.push_back(
            gDiccionario.Texto(kTextoOpcionInservible, opcion.clave, escrito, opcion.valor(usual)));
    }
    return avisos;
}

// The relay functions that need a serial port.
const char* const kFuncionesRele[] = {"mnuModoTrabajo", "pnl_PuertoCom", "btnReleOnOff", "btnEnviarAjustes",
                                      "btnRecibirAjustes"};

// The number a failure shows: ours for database errors, 0 for anything else.
int NumeroDeError(const std::exception& fallo) {
    const auto* deBaseDatos = dynamic_cast<const db::Error*>(&fallo);
    return deBaseDatos ? deBaseDatos->number() : 0;
}

// Runs one step of a shut-down, where a failing step is skipped and the next
// one runs.
template <typename Step>
void SinErrores(Step paso) {
    try {
        paso();
    } catch (const std::exception&) {
        // Shutting down goes on whatever failed.
    }
}

// The save question of both shut-down paths.
ui::Answer PreguntaGuardar(ui::Buttons botones) {
    return ui::message(gDiccionario.Texto(kTextoGuardarCambios, NombreConfiguracion()), botones,
                       ui::Icon::None, gDiccionario.Texto(kTextoTitulo));
}

}  // namespace

namespace shell {

namespace {

// The private folder as the user can look for it.
std::string PrivateFolderName(const StartupPlaces& lugares) {
    if (!lugares.temporaryFolder.empty()) return lugares.temporaryFolder;
    const char* base = std::getenv("TMPDIR");
    return std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/qz_tarvo32-<user>";
}

}  // namespace

InstanceLock::InstanceLock(const std::string& folder) {
    if (folder.empty()) {
        unavailable_ = true;
        return;
    }
    const std::string path = folder + (folder.back() == '/' ? "" : "/") + "qz_tarvo32.lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        unavailable_ = true;
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

InstanceLock::~InstanceLock() {
    // Closing the descriptor releases the lock; the file stays for the next run.
    if (fd_ >= 0) ::close(fd_);
}

Startup::Startup(StartupPlaces places) : places_(std::move(places)) {
    if (places_.programFolder.empty()) places_.programFolder = files::programFolder();
    if (places_.temporaryFolder.empty()) places_.temporaryFolder = DirectorioTemporal();
    if (!places_.portOpens) places_.portOpens = PuertoSerieSeAbre;
}

bool Startup::run() {
    gDirPrograma = places_.programFolder;

    lock_ = std::make_unique<InstanceLock>(places_.temporaryFolder);
    if (!lock_->available()) {
        // Without its private folder the program could neither tell a second
        // instance from the first nor keep its temporary files out of other
        // people's way; the dictionary is not loaded yet.
        ui::message("The program cannot use its private temporary folder " + PrivateFolderName(places_) +
                        ", so it cannot make sure it runs only once nor keep its temporary files safe." +
                        kLineasEnBlanco +
                        "Check that the folder can be created and written, or set TMPDIR "
                        "to a folder of your own.",
                    ui::Buttons::Ok, ui::Icon::Critical, kTituloFijo);
        return false;
    }
    if (!lock_->held()) {
        // The dictionary is not loaded yet; its text 148 is the program title,
        // which stands in for it here.
        ui::message("Previous instance is already running", ui::Buttons::Ok, ui::Icon::Information,
                    kTituloPrograma);
        return false;
    }
    BorraRestosAnteriores(places_.temporaryFolder);

    try {
        return runSteps();
    } catch (const std::exception& fallo) {
        // Start-up cannot go on half done: say what failed and end cleanly.
        ui::current().setPointer(ui::Pointer::Default);
        ui::message(std::string(fallo.what()) + " (" + std::to_string(NumeroDeError(fallo)) + ")",
                    ui::Buttons::Ok, ui::Icon::Critical, kTituloFijo);
        return false;
    }
}

bool Startup::runSteps() {
    CompruebaModoDepuracion();
    if (!CargaDiccionario()) return false;
    BuscaPuertosSerie(places_.portOpens);
    InicializaRutas(places_.temporaryFolder);
    LeeConfiguracion();
    CompruebaDirectorios();  // a folder it cannot make is found missing again where it is used

    common::MainWindow& ventana = common::mainWindow();
    ventana.setPanelText(common::kPanelPuertoCom, TextoPuertoSerie(gConfigPuerto));
    gVersionPrograma = VersionPrograma();
    ventana.setSizeTwips(kAnchoVentanaTwips, kAltoVentanaTwips);
    gBaseDatosModelo.clear();
    gModelo.clear();
    gVersionModelo.clear();
    gModeloFichero.clear();
    gModoTrabajo = kModoEmulacion;
    ventana.setPanelText(common::kPanelNombreFichero, gDiccionario.Texto(kTextoSinFichero));
    gNumeroRele = -1;
    gClaveRele = -1;
    gGuardado = true;
    gBDAbierta = false;
    ventana.showCover();
    ventana.centre();
    ventana.setCaption(TituloVentanaPrincipal());
    ventana.applyTexts();
    MensajeEstado(gDiccionario.Texto(kTextoPreparado), false);
    return true;
}

std::string TextoPuertoSerie(const ParametrosPuerto& puerto) {
    std::string texto = "COM" + std::to_string(puerto.Puerto) + ";" + std::to_string(puerto.Velocidad) + ";" +
                        std::to_string(puerto.LongitudPalabra) + ";";
    texto += PrimerCaracter(gDiccionario.Texto(static_cast<std::int16_t>(kTextoParidades + puerto.Paridad)));
    switch (puerto.BitsStop) {
        case 0:
            texto += ";1 ";
            break;
        case 1:
            texto += ";1,5 ";
            break;
        case 2:
            texto += ";2 ";
            break;
        default:
            break;
    }
    return texto;
}

std::string VersionPrograma() {
    return std::to_string(kVersionMayor) + "." + std::to_string(kVersionMenor) + "." +
           std::to_string(kVersionRevision);
}

std::string TituloVentanaPrincipal() {
    return std::string(kTituloPrograma) + " v" + gVersionPrograma + (gDepuracion ? " {DEBUG}" : "");
}

bool PuertoSerieSeAbre(int numero) {
    // Opened with the settings the port already has in mind; closing it puts
    // the device back as it was.
    return serial::SerialPort::open(serial::devicePath(numero, gDirPrograma), serial::LineSettings{}) !=
           nullptr;
}

void AbreAyuda() {
    if (!gFicheroAyuda.empty() && ExisteFichero(gFicheroAyuda)) ui::current().openDocument(gFicheroAyuda);
}

}  // namespace shell

void CompruebaModoDepuracion() {
    gDepuracion = ExisteFichero(gDirPrograma + "/DEBUG.RWT");
}

std::optional<db::KeepOpen>& ProgramaAbierto() {
    static std::optional<db::KeepOpen> programa;
    return programa;
}

bool CargaDiccionario() {
    gFicheroPrograma = gDirPrograma + "/qz_tarvo32.dat";
    if (!ExisteFichero(gFicheroPrograma)) {
        ui::message("The required file " + gFicheroPrograma + " doesn't exist." + kLineasEnBlanco +
                        "Please do reinstall the software.",
                    ui::Buttons::Ok, ui::Icon::Critical, kTituloFijo);
        return false;
    }
    // Every new configuration, report and language change reads the program
    // database: it stays open from here to the end of the run, so that its
    // tables are read once and what is asked of it is prepared once. It is
    // held before it is checked, so that the check reads it through the same
    // connection rather than opening it once more.
    ProgramaAbierto().emplace(gFicheroPrograma, db::OpenMode::ReadOnly);
    // A damaged program database is named with what is wrong; the
    // dictionary cannot speak yet.
    const db::CheckResult estado =
        db::checkDatabase(gFicheroPrograma, common::programDatabaseTables(), *ProgramaAbierto());
    if (!estado.ok()) {
        ProgramaAbierto().reset();
        ui::message("The required file " + gFicheroPrograma +
                        " cannot be used: " + db::describeInEnglish(estado) + "." + kLineasEnBlanco +
                        "Please do reinstall the software.",
                    ui::Buttons::Ok, ui::Icon::Critical, kTituloFijo);
        return false;
    }
    std::unique_ptr<db::Database> bd;
    try {
        // Only read: the program never writes its own database.
        bd = db::Database::open(gFicheroPrograma, db::OpenMode::ReadOnly);
        // Only the name of its second field is wanted: none of its rows is read.
        auto rs = bd->openRecordset("SELECT * FROM [BitMando CTRL] WHERE 0", db::RecordsetType::Snapshot);
        gCampoGrupoSenyales = rs->fieldName(1);
    } catch (const db::Error& fallo) {
        // A damaged program database: the dictionary cannot speak yet.
        ui::message(fallo.description() + " (" + std::to_string(fallo.number()) + ")" + kLineasEnBlanco +
                        "Please do reinstall the software.",
                    ui::Buttons::Ok, ui::Icon::Critical, kTituloFijo);
        return false;
    }
    gDiccionario.Idioma(0);
    // The texts come through the same handle.
    return gDiccionario.CargarTextosIdiomas(*bd, gNombresIdiomas, gSufijosIdiomas);
}

void BuscaPuertosSerie(const std::function<bool(int)>& puertoSeAbre) {
    PuertosDisponibles.clear();
    NumPuertos = 0;
    for (int n = 1; n <= kPuertosProbados; ++n) {
        if (!puertoSeAbre(n)) continue;
        PuertosDisponibles.push_back(static_cast<std::uint8_t>(n));
        ++NumPuertos;
    }
    if (NumPuertos > 0) return;
    ui::message(gDiccionario.Texto(kTextoSinPuertos, kLineasEnBlanco), ui::Buttons::Ok, ui::Icon::Critical,
                kTituloFijo);
    for (const char* control : kFuncionesRele) common::mainWindow().setControlVisible(control, false);
}

bool InicializaRutas(const std::string& dirTemporal) {
    gDirTrabajo = gDirPrograma + "/work/";
    // The models folder is a sibling of the program folder.
    gDirModelos = gDirPrograma.substr(0, gDirPrograma.rfind('/') + 1) + "models/";
    gDirTemporal = dirTemporal;
    gFichero.clear();
    gFicheroNuevo = gDirTemporal + "default.cnf";
    gFicheroTrabajo = gDirTemporal + kTemporales[0] + ".tmp";
    gFicheroRecepcion = gDirTemporal + kTemporales[1] + ".tmp";
    gFicheroCompactado = gDirTemporal + kTemporales[2] + ".tmp";
    gFicheroInforme = gDirTemporal + kTemporales[3] + ".tmp";
    return true;
}

void LeeConfiguracion() {
    gFicheroIni = gDirPrograma + "/qz_tarvo32.ini";
    if (!ExisteFichero(gFicheroIni)) {
        const std::uint8_t puerto = NumPuertos > 0 ? PuertosDisponibles.front() : 1;
        EscribeIni(puerto, 19200, 0, 8, 0, 0, gDirModelos, gDirTrabajo);
        LeeParametrosPuerto(gConfigPuerto);
        LeeIdiomaIni(gIdioma);
        common::mainWindow().showFirstRunOptions();
    }
    LeeParametrosPuerto(gConfigPuerto);
    LeeIdiomaIni(gIdioma);
    const std::string trabajo = gDirTrabajo;
    const std::string modelos = gDirModelos;
    LeeDirectoriosIni(gDirModelos, gDirTrabajo);

    // The help file exists in the first language only.
    const bool hayAyuda = gIdioma == 0;
    common::mainWindow().setControlEnabled("mnuContenido", hayAyuda);
    common::mainWindow().setControlEnabled("btnAyuda", hayAyuda);
    gFicheroAyuda = hayAyuda ? gDirPrograma + "/qz_tarvo32.chm" : "";
    gDiccionario.Idioma(gIdioma);

    // Hand-edited values that cannot be used are said once, in the
    // language just chosen; every valid value of the file is kept.
    std::vector<std::string> avisos = CompruebaPuertoIni(gConfigPuerto);
    for (auto [clave, carpeta, porDefecto] :
         {std::tuple{"Trabajo", &gDirTrabajo, trabajo}, std::tuple{"Modelos", &gDirModelos, modelos}}) {
        if (CarpetaValida(*carpeta)) {
            *carpeta = CarpetaAbsoluta(*carpeta, gDirPrograma);
        } else {
            avisos.push_back(gDiccionario.Texto(kTextoOpcionInservible, clave, *carpeta, porDefecto));
            *carpeta = porDefecto;
        }
    }
    if (!avisos.empty()) {
        std::string texto;
        for (const std::string& aviso : avisos) texto += (texto.empty() ? "" : "\n") + aviso;
        ui::message(texto, ui::Buttons::Ok, ui::Icon::Exclamation, kTituloFijo);
    }
}

bool CompruebaDirectorios() {
    for (const std::string* carpeta : {&gDirTrabajo, &gDirModelos}) {
        if (ExisteFichero(*carpeta + "*")) continue;
        ui::message(gDiccionario.Texto(kTextoCarpetaNoExiste, *carpeta) + kLineasEnBlanco +
                        gDiccionario.Texto(kTextoSeCrea),
                    ui::Buttons::Ok, ui::Icon::Information, kTituloFijo);
        if (!files::makeFolder(*carpeta)) {
            // Which folder and why, so that the user knows what to fix.
            const std::string motivo = std::strerror(errno);
            ui::message(gDiccionario.Texto(kTextoCarpetaNoCreada, *carpeta, motivo), ui::Buttons::Ok,
                        ui::Icon::Critical, kTituloFijo);
            return false;
        }
    }
    gFicheroModelos = gDirModelos + "modelos.mdb";
    if (!ExisteFichero(gFicheroModelos)) {
        ui::message(gDiccionario.Texto(kTextoFicheroNoExiste, gFicheroModelos) + kLineasEnBlanco +
                        gDiccionario.Texto(kTextoSeCopia),
                    ui::Buttons::Ok, ui::Icon::Information, kTituloFijo);
        if (!files::copyReplacing(gDirPrograma + "/modelos.mdb", gFicheroModelos)) return false;
    }
    // A damaged models list is named now; New and Open find it again.
    const db::CheckResult estado = db::checkDatabase(gFicheroModelos, common::modelsListTables());
    if (!estado.ok()) {
        ui::message(common::unusableFileMessage(gFicheroModelos, estado), ui::Buttons::Ok, ui::Icon::Critical,
                    kTituloFijo);
        return false;
    }
    return true;
}

std::string DirectorioTemporal() {
    return files::temporaryFolder();
}

bool SalirPrograma() {
    ui::current().setPointer(ui::Pointer::Arrow);
    if (HayFichero() && !gGuardado) {
        switch (PreguntaGuardar(ui::Buttons::YesNoCancel)) {
            case ui::Answer::Yes:
                SinErrores([] { common::mainWindow().save(); });
                // The save said why it failed; ending now would throw the
                // work away, so the program stays with it.
                if (!gGuardado) {
                    ui::current().setPointer(ui::Pointer::Default);
                    return false;
                }
                break;
            case ui::Answer::Cancel:
                ui::current().setPointer(ui::Pointer::Default);
                return false;
            default:
                // Not saved on purpose: the unload must not ask again.
                gGuardado = true;
                break;
        }
    }
    // The program keeps no files open of its own beyond its databases, which
    // their owners close.
    SinErrores([] { CierraComunicacion(); });
    BorraFicherosTemporales();
    return true;
}

bool GuardaAlCerrar() {
    if (!HayFichero() || gGuardado) return true;
    ui::current().setPointer(ui::Pointer::Arrow);
    const ui::Answer respuesta = PreguntaGuardar(ui::Buttons::YesNo);
    ui::current().setPointer(ui::Pointer::Default);
    if (respuesta != ui::Answer::Yes) {
        gGuardado = true;  // not saved on purpose: the unload must not ask again
        return true;
    }
    SinErrores([] { common::mainWindow().save(); });
    return gGuardado;
}

void DescargaPrograma() {
    ui::current().setPointer(ui::Pointer::Arrow);
    if (HayFichero() && !gGuardado) {
        if (PreguntaGuardar(ui::Buttons::YesNo) == ui::Answer::Yes)
            SinErrores([] { common::mainWindow().save(); });
    }
    BorraFicherosTemporales();
    ProgramaAbierto().reset();
    ui::current().setPointer(ui::Pointer::Default);
}

void BorraFicherosTemporales() {
    for (const std::string* fichero : {&gFicheroTrabajo, &gFicheroRecepcion, &gFicheroCompactado}) {
        // No name yet (start-up gave up before naming them): nothing to delete.
        if (fichero->empty()) continue;
        SinErrores([fichero] { files::removeAllWithBase(QuitaExtension(*fichero)); });
    }
}
