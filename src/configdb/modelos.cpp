/*
 * Reads the relay models list database and decides which model a name belongs to, converting names
 * between the stored form (with "?") and the display form (with "*"). BuscaModelo walks the list's
 * rows in stored order and keeps the first pattern that CoincideModelo accepts. LeeListaModelos
 * fills the choice dialog's list. The dialog's outcome passes through the shared globals
 * gModeloSeleccionado and gSeleccionAceptada: AceptaModelo and RechazaModelo set them, and
 * MuestraSeleccionModelo reads them once the installed dialog returns. Each failure restores the
 * default pointer and shows a critical message under title 148.
 */
#include "configdb/modelos.h"

#include <exception>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/rutinas_ficheros.h"
#include "platform/db.h"
#include "platform/ui.h"

namespace {

constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoModeloNoListado = 570;
constexpr std::int16_t kTextoErrorBuscaModelo = 571;
constexpr std::int16_t kTextoErrorListaModelos = 577;
constexpr std::int16_t kTextoSinModelos = 578;

// Set by InstalaSeleccionModelo; while it is empty, MuestraSeleccionModelo rejects instead of
// showing anything.
std::function<void()> dialogoSeleccion;

// The number and description a failure shows: ours for database errors, the
// general number for anything else.
int NumeroDeError(const std::exception& fallo) {
    // Any exception that is not a db::Error falls back to the General error kind, and its
    // description to what().
    const auto* deBaseDatos = dynamic_cast<const db::Error*>(&fallo);
    return deBaseDatos ? deBaseDatos->number() : static_cast<int>(db::ErrorKind::General);
}

std::string DescripcionDeError(const std::exception& fallo) {
    const auto* deBaseDatos = dynamic_cast<const db::Error*>(&fallo);
    return deBaseDatos ? deBaseDatos->description() : fallo.what();
}

void Mensaje(const std::string& texto) {
    ui::message(texto, ui::Buttons::Ok, ui::Icon::Critical, gDiccionario.Texto(kTextoTitulo));
}

std::string Sustituye(std::string texto, char de, char a) {
    for (char& c : texto)
        if (c == de) c = a;
    return texto;
}

}  // namespace

std::string ModeloVisible(std::string& modelo) {
    modelo = Sustituye(Mayusculas(common::trimBlanks(modelo)), '?', '*');
    return modelo;
}

std::string ModeloInterno(std::string& modelo) {
    modelo = Sustituye(Mayusculas(common::trimBlanks(modelo)), '*', '?');
    return modelo;
}

bool CoincideModelo(std::string& nombre, std::string& patron) {
    nombre = common::trimBlanks(nombre);
    patron = common::trimBlanks(patron);
    if (nombre.size() > patron.size()) return false;
    for (std::size_t i = 0; i < patron.size(); ++i) {
        if (patron[i] == '?') continue;
        // Past the end of the name only a "?" matches.
        if (i >= nombre.size() || nombre[i] != patron[i]) return false;
    }
    return true;
}

std::string BuscaModelo(const std::string& modelo, std::string& baseDatos) {
    std::string nombre = common::trimBlanks(modelo);
    try {
        auto lista = db::Database::open(gFicheroModelos, db::OpenMode::ReadOnly);
        auto filas = lista->openRecordset("Modelos", db::RecordsetType::Snapshot);
        for (; !filas->eof(); filas->moveNext()) {
            std::string patron = common::trimBlanks(filas->field("Modelo").toText());
            // A fresh copy for each row, because CoincideModelo trims its arguments in place and
            // nombre must stay as it was for the messages.
            std::string buscado = nombre;
            if (!CoincideModelo(buscado, patron)) continue;
            baseDatos = common::trimBlanks(filas->field("BaseDatos").toText());
            return patron;
        }
    } catch (const std::exception& fallo) {
        ui::current().setPointer(ui::Pointer::Default);
        Mensaje(gDiccionario.Texto(kTextoErrorBuscaModelo, NumeroDeError(fallo), baseDatos,
                                   Mayusculas(nombre)) +
                "\n" + DescripcionDeError(fallo));
        baseDatos.clear();
        return "";
    }
    // Reached when no row matches, an empty table included.
    Mensaje(gDiccionario.Texto(kTextoModeloNoListado, Mayusculas(nombre)));
    baseDatos.clear();
    return "";
}

LecturaModelos LeeListaModelos(std::vector<std::string>& modelos) {
    std::unique_ptr<db::Database> lista;
    try {
        lista = db::Database::open(gFicheroModelos, db::OpenMode::ReadOnly);
    } catch (const db::Error& fallo) {
        RechazaModelo();
        ui::current().setPointer(ui::Pointer::Default);
        Mensaje(gDiccionario.Texto(kTextoSinModelos) + "\n" +
                gDiccionario.Texto(kTextoErrorListaModelos, fallo.number()) + "\n" + fallo.description());
        return LecturaModelos::NoAbierta;
    }
    try {
        auto filas = lista->openRecordset("SELECT Indice, Modelo, BaseDatos FROM Modelos ORDER BY Indice",
                                          db::RecordsetType::Snapshot);
        filas->moveFirst();  // an empty list fails here: there is nothing to choose from
        for (; !filas->eof(); filas->moveNext()) {
            // Only models whose database is in the models folder can be used.
            if (!ExisteFichero(gDirModelos + filas->field("BaseDatos").toText())) continue;
            std::string modelo = filas->field("Modelo").toText();
            modelos.push_back(ModeloVisible(modelo));
        }
        return LecturaModelos::Leida;
    } catch (const std::exception& fallo) {
        // The list opened in the first block is still open here, so it is closed before the
        // selection is cleared.
        lista->close();
        RechazaModelo();
        ui::current().setPointer(ui::Pointer::Default);
        Mensaje(gDiccionario.Texto(kTextoErrorListaModelos, NumeroDeError(fallo)) + "\n" +
                DescripcionDeError(fallo));
        return LecturaModelos::ErrorLectura;
    }
}

void AvisaSinModelos() {
    ui::current().setPointer(ui::Pointer::Default);
    Mensaje(gDiccionario.Texto(kTextoSinModelos));
    RechazaModelo();
}

void AceptaModelo(const std::string& entrada) {
    std::string modelo = common::trimBlanks(entrada);
    // The dialog shows display names, so the entry goes back to the stored form ("*" to "?")
    // before it is published.
    gModeloSeleccionado = ModeloInterno(modelo);
    gSeleccionAceptada = 1;
}

void RechazaModelo() {
    gModeloSeleccionado.clear();
    gSeleccionAceptada = 0;
}

std::int16_t MuestraSeleccionModelo(std::string& modelo) {
    if (dialogoSeleccion)
        dialogoSeleccion();
    else
        RechazaModelo();
    // The outcome is whatever the globals hold when the dialog returns, so the dialog must call
    // AceptaModelo or RechazaModelo before it closes.
    modelo = gModeloSeleccionado;
    return gSeleccionAceptada;
}

void InstalaSeleccionModelo(std::function<void()> muestraDialogo) {
    dialogoSeleccion = std::move(muestraDialogo);
}
