#include "shell/modo_trabajo.h"

#include <cctype>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/diccionario.h"
#include "common/grupos_const.h"
#include "common/main_window.h"
#include "common/mensajes_estado.h"
#include "common/rutinas_ficheros.h"
#include "configdb/inicializacion.h"
#include "configdb/modelos.h"
#include "link/comunicaciones_general.h"
#include "platform/ui.h"
#include "shell/ficheros.h"

namespace {

constexpr std::int16_t kTextoPreparado = 70;
constexpr std::int16_t kTextoConectando = 80;
constexpr std::int16_t kTextoComprobandoModelo = 81;
constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoSinBaseDatos = 513;
constexpr std::int16_t kTextoOtraBaseDatos = 515;
constexpr std::int16_t kTextoOtroModelo = 517;
constexpr std::int16_t kTextoSeCierra = 519;
constexpr std::int16_t kTextoSinGrupos = 520;
constexpr std::int16_t kTextoVolverEmulacion = 588;

constexpr int kNumeroMaximo = 255;
constexpr long long kClaveMaxima = 99999;

const char* const kBoton = "btnReleOnOff";

// Upper case of the ASCII letters only: model and file names come from the
// relay and the models list, and are compared byte for byte.
std::string MayusculasAscii(std::string texto) {
    for (char& c : texto)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return texto;
}

std::string SinBlancos(const std::string& texto) {
    const auto inicio = texto.find_first_not_of(' ');
    if (inicio == std::string::npos) return {};
    return texto.substr(inicio, texto.find_last_not_of(' ') - inicio + 1);
}

// A number as the dialog accepts it: blanks around, an optional sign, digits
// with an optional decimal point, an optional exponent. Anything else ("",
// "12a", "inf") is no number.
bool LeeNumero(const std::string& texto, double& valor) {
    const std::string limpio = SinBlancos(texto);
    std::size_t i = 0;
    bool negativo = false;
    if (i < limpio.size() && (limpio[i] == '+' || limpio[i] == '-')) negativo = limpio[i++] == '-';
    const std::size_t cuerpo = i;
    std::size_t cifras = 0;
    while (i < limpio.size() && std::isdigit(static_cast<unsigned char>(limpio[i]))) ++i, ++cifras;
    if (i < limpio.size() && limpio[i] == '.') {
        ++i;
        while (i < limpio.size() && std::isdigit(static_cast<unsigned char>(limpio[i]))) ++i, ++cifras;
    }
    if (cifras == 0) return false;
    if (i < limpio.size() && (limpio[i] == 'e' || limpio[i] == 'E')) {
        ++i;
        if (i < limpio.size() && (limpio[i] == '+' || limpio[i] == '-')) ++i;
        const std::size_t exponente = i;
        while (i < limpio.size() && std::isdigit(static_cast<unsigned char>(limpio[i]))) ++i;
        if (i == exponente) return false;
    }
    if (i != limpio.size()) return false;
    // from_chars ignores the locale: the decimal point is always ".".
    const char* inicio = limpio.data() + cuerpo;
    const char* fin = limpio.data() + limpio.size();
    double absoluto = 0;
    const auto [resto, error] = std::from_chars(inicio, fin, absoluto);
    if (error != std::errc() || resto != fin) return false;
    valor = negativo ? -absoluto : absoluto;
    return true;
}

// Rounded to the nearest whole number, halves to even, and within limits.
bool EnRango(double valor, long long minimo, long long maximo, long long& redondeado) {
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double entero = std::nearbyint(valor);
    std::fesetround(modo);
    if (!std::isfinite(entero) || entero < static_cast<double>(minimo) ||
        entero > static_cast<double>(maximo))
        return false;
    redondeado = static_cast<long long>(entero);
    return true;
}

// The relay names its model database in capitals, as a file system that
// ignores letter case would take it; ours does not. The name of the file as
// it lies in the models folder when one matches without regard to case, else
// the name unchanged.
std::string NombreEnCarpetaModelos(const std::string& nombre) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(fs::path(gDirModelos + nombre), error)) return nombre;
    const std::string buscado = MayusculasAscii(nombre);
    for (fs::directory_iterator it(gDirModelos, error), fin; !error && it != fin; it.increment(error))
        if (MayusculasAscii(it->path().filename().string()) == buscado) return it->path().filename().string();
    return nombre;
}

void SueltaBoton() {
    common::mainWindow().setControlChecked(kBoton, false);
}

// The work-mode items carry the mode's check mark; the window may have moved
// it when the item was clicked, so each handler puts it back where the mode
// says.
void MarcaModo() {
    const bool conectado = gModoTrabajo == kModoConectado;
    common::mainWindow().setControlChecked("mnuConexionRele", conectado);
    common::mainWindow().setControlChecked("mnuEmulacionRele", !conectado);
}

// A refused connection: the relay answered, but the program cannot work with
// its model. The port the connection opened is closed again: left open, it
// would hold the device while the program says it is in emulation.
void Rechaza(const std::string& texto, bool avisaPreparado) {
    ui::current().setPointer(ui::Pointer::Default);
    if (avisaPreparado) MensajeEstado(gDiccionario.Texto(kTextoPreparado), false);
    ui::message(texto, ui::Buttons::Ok, ui::Icon::Critical, gDiccionario.Texto(kTextoTitulo));
    CierraComunicacion();
    SueltaBoton();
}

// The open configuration belongs to another model: it is offered for saving
// before it is closed. False stops the connection with the configuration
// still open: the user cancelled, or chose to save and the save did not
// happen (its own message has said why).
bool PuedeCerrarseConfiguracionDeOtroModelo(const std::string& modelo) {
    ui::current().setPointer(ui::Pointer::Default);
    const std::string pregunta =
        gDiccionario.Texto(kTextoOtroModelo, modelo) + "\r\r" + gDiccionario.Texto(kTextoSeCierra);
    const ui::Answer respuesta =
        ui::message(pregunta, ui::Buttons::YesNoCancel, ui::Icon::Critical, gDiccionario.Texto(kTextoTitulo));
    if (respuesta == ui::Answer::Cancel) return false;
    if (respuesta == ui::Answer::Yes) {
        const bool guardado = gGuardado;
        gGuardado = false;  // only a save that happens marks it saved
        common::mainWindow().save();
        if (!gGuardado) {
            gGuardado = guardado;
            return false;
        }
    }
    return true;
}

// A connection stopped before the relay's model was taken: the port closes
// and the program stays in emulation, the open configuration as it was.
void Abandona() {
    ui::current().setPointer(ui::Pointer::Default);
    MensajeEstado(gDiccionario.Texto(kTextoPreparado), false);
    CierraComunicacion();
    SueltaBoton();
}

// The steps between the identification and the connected state. An attempt
// that stops has told the user why and left the program in emulation.
void Conecta() {
    ui::current().setPointer(ui::Pointer::Arrow);
    MensajeEstado(gDiccionario.Texto(kTextoConectando), true);

    MatriculaRele matricula;
    const std::int16_t resultado = ConectaRele(matricula);
    if (resultado < 1) {
        // The link has shown its message and closed the port.
        SueltaBoton();
        ui::current().setPointer(ui::Pointer::Default);
        MuestraErrorComunicacion(resultado);
        return;
    }

    MensajeEstado(gDiccionario.Texto(kTextoComprobandoModelo), true);
    const std::string modelo = NombreModeloRele(matricula);
    const std::string baseDatos = BaseDatosModeloRele(matricula);
    const std::string fichero = NombreEnCarpetaModelos(baseDatos);

    if (!ExisteFichero(gDirModelos + fichero)) {
        Rechaza(gDiccionario.Texto(kTextoSinBaseDatos, baseDatos, modelo) + " .", true);
        return;
    }

    MuestraProgreso(80);
    std::string baseDatosLista;
    const std::string patron = BuscaModelo(modelo, baseDatosLista);
    // No entry in the list (the look-up has said so) leaves its database
    // empty, which differs from the relay's too.
    if (baseDatos != MayusculasAscii(baseDatosLista)) {
        Rechaza(gDiccionario.Texto(kTextoOtraBaseDatos, baseDatos, modelo), true);
        return;
    }

    MuestraProgreso(85);
    std::string nombre = modelo;
    std::string modeloAbierto = gModelo;
    const bool otroModelo = HayFichero() && !CoincideModelo(nombre, modeloAbierto);
    if (otroModelo && !PuedeCerrarseConfiguracionDeOtroModelo(modelo)) {
        Abandona();
        return;
    }

    // The open configuration goes only once the relay's groups are there.
    std::vector<GrupoCONST> grupos;
    const std::int16_t numeroGrupos = CargaGruposCONST(gDirModelos + fichero, grupos);
    if (numeroGrupos == 0) {
        Rechaza(gDiccionario.Texto(kTextoSinGrupos, baseDatos), false);
        return;
    }
    if (otroModelo) {
        MuestraPortada();
        CierraConfiguracion();
    }
    GruposCONST = std::move(grupos);
    NumGruposCONST = numeroGrupos;

    gModelo = patron;
    gModeloFichero = modelo;
    gBaseDatosModelo = fichero;  // the file's own name: the working copy is built from it
    gModoTrabajo = kModoConectado;

    // With no configuration open, a new one of the relay's model. The
    // connection stands whether or not it can be made.
    if (!HayFichero()) {
        if (SeleccionaFichero(kModoNuevo)) {
            if (Inicializacion(kModoNuevo))
                gGuardado = false;
            else
                CierraConfiguracion();
        }
    }

    common::MainWindow& ventana = common::mainWindow();
    ventana.setControlEnabled(kBoton, true);
    ventana.setControlChecked(kBoton, true);
    for (const char* control :
         {"mnuEnviarAjustes", "mnuRecibirAjustes", "btnEnviarAjustes", "btnRecibirAjustes"})
        ventana.setControlEnabled(control, true);
    ventana.setPanelText(common::kPanelModeloRele, ModeloVisible(gModeloFichero));
    ventana.setPanelText(common::kPanelBaseDatos, gBaseDatosModelo);
}

}  // namespace

std::string NombreModeloRele(const MatriculaRele& matricula) {
    std::string campo = matricula.Modelo.substr(0, 20);
    const auto asterisco = campo.find('*', 15);
    if (asterisco != std::string::npos) campo.resize(asterisco);
    return MayusculasAscii(SinBlancos(campo));
}

std::string BaseDatosModeloRele(const MatriculaRele& matricula) {
    return MayusculasAscii(SinBlancos(matricula.BaseDatos.substr(0, 8) + ".MDB"));
}

bool CompruebaIdentificacion(const std::string& textoNumero, const std::string& textoClave, int& numero,
                             long long& clave) {
    double valorNumero = 0, valorClave = 0;
    long long nuevoNumero = 0, nuevaClave = 0;
    if (!LeeNumero(textoNumero, valorNumero) || !LeeNumero(textoClave, valorClave)) return false;
    if (!EnRango(valorNumero, 0, kNumeroMaximo, nuevoNumero) ||
        !EnRango(valorClave, 0, kClaveMaxima, nuevaClave))
        return false;
    numero = static_cast<int>(nuevoNumero);
    clave = nuevaClave;
    return true;
}

void ConexionRele(const std::function<void()>& muestraIdentRele) {
    common::MainWindow& ventana = common::mainWindow();
    ventana.setWindowEnabled(false);

    if (gModoTrabajo == kModoEmulacion) {
        if (muestraIdentRele) muestraIdentRele();
        if (gNumeroRele < 0 || gClaveRele < 0)
            SueltaBoton();
        else
            Conecta();
    }

    MarcaModo();
    MensajeEstado(gDiccionario.Texto(kTextoPreparado), false);
    ui::current().setPointer(ui::Pointer::Default);
    ui::current().processEvents();
    ventana.setWindowEnabled(true);
}

void EmulacionRele() {
    if (gModoTrabajo != kModoConectado) {
        MarcaModo();
        return;
    }
    common::MainWindow& ventana = common::mainWindow();
    if (ui::message(gDiccionario.Texto(kTextoVolverEmulacion), ui::Buttons::YesNo, ui::Icon::Question,
                    kTituloPrograma) == ui::Answer::No) {
        ventana.setControlChecked(kBoton, true);
        MarcaModo();
        return;
    }
    if (!HayFichero()) {
        gBaseDatosModelo.clear();
        gModelo.clear();
        gVersionModelo.clear();
        gModeloFichero.clear();
    }
    CierraComunicacion();
    gModoTrabajo = kModoEmulacion;
    MarcaModo();
    for (const char* control :
         {"mnuEnviarAjustes", "mnuRecibirAjustes", "btnEnviarAjustes", "btnRecibirAjustes"})
        ventana.setControlEnabled(control, false);
    SueltaBoton();
    ventana.setPanelText(common::kPanelModeloRele, "");
    ventana.setPanelText(common::kPanelBaseDatos, "");
}
