#include "common/rutinas_ficheros.h"

#include <exception>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/file_checks.h"
#include "common/utf8.h"
#include "platform/db.h"
#include "platform/files.h"
#include "platform/ui.h"

namespace {

constexpr std::int16_t kTextoNuevaConfiguracion = 71;
constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoFalloDialogo = 565;
constexpr std::int16_t kTextoNoEsConfiguracion = 572;

// The dialog flag that asks for an existing file.
constexpr std::int32_t kDebeExistir = 0x1000;

// Whether the last CierraReabreBaseDatos(1) closed the working database.
bool reabrirBaseDatos = false;

// Blanks only, not tabs: the trimming users of these names have always had.
std::string sinBlancos(const std::string& texto) {
    std::size_t primero = texto.find_first_not_of(' ');
    if (primero == std::string::npos) return "";
    return texto.substr(primero, texto.find_last_not_of(' ') - primero + 1);
}

}  // namespace

bool ExisteFichero(const std::string& ruta) {
    return files::exists(ruta);
}

bool HayFichero() {
    return !sinBlancos(gFichero).empty();
}

bool ConfiguracionSinNombre() {
    return !gFicheroNuevo.empty() && sinBlancos(gFichero) == sinBlancos(gFicheroNuevo);
}

std::string NombreConfiguracion() {
    return ConfiguracionSinNombre() ? gDiccionario.Texto(kTextoNuevaConfiguracion) : sinBlancos(gFichero);
}

bool CarpetaValida(const std::string& carpeta) {
    const std::string texto = sinBlancos(carpeta);
    if (texto.empty() || texto.find('\\') != std::string::npos) return false;
    const bool letraUnidad = texto.size() >= 2 && texto[1] == ':' &&
                             ((texto[0] >= 'A' && texto[0] <= 'Z') || (texto[0] >= 'a' && texto[0] <= 'z'));
    return !letraUnidad;
}

std::string CarpetaAbsoluta(const std::string& carpeta, const std::string& base) {
    std::string texto = sinBlancos(carpeta);
    if (texto.empty()) return "";
    if (texto.front() != '/') texto = (base.empty() || base.back() == '/' ? base : base + "/") + texto;
    while (texto.size() > 1 && texto.back() == '/') texto.pop_back();
    return texto == "/" ? texto : texto + "/";
}

std::string ConExtension(const std::string& ruta, const std::string& extension) {
    if (NombreFichero(ruta).find('.') != std::string::npos) return ruta;
    return ruta + extension;
}

// Only "/" separates: there are no drive letters, and ":" is an ordinary
// character of a Linux file name.
std::string NombreFichero(const std::string& ruta) {
    std::size_t barra = ruta.rfind('/');
    return sinBlancos(barra == std::string::npos ? ruta : ruta.substr(barra + 1));
}

std::string QuitaExtension(const std::string& ruta) {
    std::size_t marca = ruta.find_last_of("./");
    if (marca == std::string::npos || ruta[marca] == '/') return ruta;
    return ruta.substr(0, marca);
}

std::string Mayusculas(const std::string& texto) {
    std::string resultado;
    resultado.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size();) {
        const std::size_t inicio = i;
        const char32_t c = SiguienteCaracter(texto, i);
        if (c >= U'a' && c <= U'z')
            resultado += static_cast<char>(c - U'a' + U'A');
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
            AnadeUtf8(resultado, c - 0x20);
        else
            resultado.append(texto, inicio, i - inicio);  // as it stands, a malformed byte too
    }
    return resultado;
}

bool DialogoFichero(const std::string& titulo, const std::string& patron, std::int32_t flags,
                    std::string& fichero) {
    ui::FileDialogRequest pedido;
    pedido.title = titulo;
    pedido.initialFolder = gDirTrabajo;
    pedido.filterName = "Ficheros   (" + patron + ")";
    pedido.pattern = patron;
    pedido.initialName = patron;
    pedido.mustExist = (flags & kDebeExistir) != 0;
    try {
        std::string elegido;
        if (!ui::current().chooseFile(pedido, elegido) || elegido.empty()) return false;
        fichero = elegido;
        return true;
    } catch (const std::exception&) {
        ui::current().setPointer(ui::Pointer::Default);
        ui::message(gDiccionario.Texto(kTextoFalloDialogo), ui::Buttons::Ok, ui::Icon::Critical,
                    gDiccionario.Texto(kTextoTitulo));
        return false;
    }
}

bool LeeModeloFichero(const std::string& ruta, std::string& modelo) {
    // A damaged file is refused before anything reads it; it stays as it is.
    const db::CheckResult estado = db::checkDatabase(ruta, common::configurationTables());
    if (!estado.ok()) {
        modelo.clear();
        ui::current().setPointer(ui::Pointer::Default);
        ui::message(common::unusableFileMessage(ruta, estado), ui::Buttons::Ok, ui::Icon::Critical,
                    gDiccionario.Texto(kTextoTitulo));
        return false;
    }
    try {
        auto bd = db::Database::open(ruta, db::OpenMode::ReadOnly);
        auto tabla = bd->openRecordset("Modelo", db::RecordsetType::Snapshot);
        tabla->moveFirst();  // an empty table fails here
        modelo = sinBlancos(common::textField(tabla->field("Modelo"), "Modelo"));
        return true;
    } catch (const std::exception& fallo) {
        const auto* deBaseDatos = dynamic_cast<const db::Error*>(&fallo);
        const int numero = deBaseDatos ? deBaseDatos->number() : static_cast<int>(db::ErrorKind::General);
        const std::string descripcion = deBaseDatos ? deBaseDatos->description() : fallo.what();
        modelo.clear();
        ui::current().setPointer(ui::Pointer::Default);
        ui::message(gDiccionario.Texto(kTextoNoEsConfiguracion, numero, NombreFichero(ruta)) +
                        "\n" + descripcion,
                    ui::Buttons::Ok, ui::Icon::Critical, gDiccionario.Texto(kTextoTitulo));
        return false;
    }
}

void ReabreBaseDatos() {
    // The old recordset goes before the database it was opened on.
    gRS.reset();
    gBD = db::Database::open(gFicheroTrabajo);
    gRS = gBD->openRecordset(gTablaActual, db::RecordsetType::Dynaset);
    gBDAbierta = true;
    // An empty table (a display whose last object was deleted) has no record
    // to stand on, yet the form keeps its recordset: dropping it would lose
    // every later edit of the form.
    if (!(gRS->bof() && gRS->eof())) {
        gRS->moveFirst();
        if (gRegistroActual > 1) gRS->move(gRegistroActual - 1);
    }
}

void CierraReabreBaseDatos(std::int16_t operacion) {
    if (operacion == 1) {
        reabrirBaseDatos = gBDAbierta;
        if (!gBDAbierta) return;
        // The recordset closes with its database; closing it first is tidier.
        try {
            if (gRS) gRS->close();
        } catch (const std::exception&) {
        }
        try {
            if (gBD) gBD->close();
        } catch (const std::exception&) {
        }
        gBDAbierta = false;
    } else if (operacion == 0 && reabrirBaseDatos) {
        // A database that does not reopen stays closed and says so through
        // gBDAbierta, so that nobody reads a recordset that is not there.
        try {
            ReabreBaseDatos();
        } catch (const std::exception&) {
            gRS.reset();
            gBD.reset();
            gBDAbierta = false;
        }
    }
}
