/*
 * Builds and draws the printed display sheet. CargaPantallasGuardadas reads the working copy's
 * display table into a GraficoLeido while the open settings form's shared database and recordset
 * are held aside. It draws the pages through an editor that is never shown. ImprimeHojaGrafico
 * then paints that result with no database access: header, framed title, both pages cell by cell,
 * and footer, all in twips on the page surface.
 */
#include "display/impresion_grafico.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/pagina_437.h"
#include "common/rutinas_ficheros.h"
#include "configdb/fechas_configuracion.h"
#include "display/editor_grafico.h"
#include "display/registro_grafico.h"
#include "platform/db.h"

namespace {

// Dictionary texts.
constexpr std::int16_t kTextoVersion = 1850;
constexpr std::int16_t kTextoFecha = 1851;
constexpr std::int16_t kTextoFichero = 1852;
constexpr std::int16_t kTextoTituloHoja = 2150;
constexpr std::int16_t kTextoNumero = 2156;
constexpr std::int16_t kTextoPagina1 = 2157;  // 2158 the second page

const char* const kTablaGrafico = "Grafico COMU";

// Where the cells lie on the sheet, twips.
constexpr double kXPrimeraColumna = 1850;
// One cell's box: the 40 by 16 grid spans 7200 by 3840 twips from the first column.
constexpr double kAnchoCelda = 180;
constexpr double kAltoCelda = 240;

FuentePagina Fuente(const char* nombre, double puntos, bool negrita, bool cursiva, bool subrayada) {
    FuentePagina f;
    f.nombre = nombre;
    f.puntos = puntos;
    f.negrita = negrita;
    f.cursiva = cursiva;
    f.subrayada = subrayada;
    return f;
}

// The display's font, for its cells and the lines below them.
constexpr double kPuntosDisplay = 9;

// The cells' characters are drawn in the face the machine has for the
// display's font, whose line box and advance differ from face to face: the
// size comes down from 9 points, in tenths of a point, until a character's
// box fits its cell. Sizes grow about in proportion to the face's metrics,
// so the search starts from the size that scaling predicts.
void PonFuenteCeldas(SuperficiePagina& d) {
    d.fuente = Fuente("Terminal", kPuntosDisplay, true, false, false);
    const auto exceso = [&] {
        return std::max(d.AltoTexto("W") / kAltoCelda, d.AnchoTexto("W") / kAnchoCelda);
    };
    if (exceso() <= 1) return;
    // Example: a box 1.2 times its cell at 9 points gives 9 / 1.2 = 7.5. If 7.5 still overflows,
    // the loop tries 7.4, 7.3 and so on, never going below 1 point.
    d.fuente.puntos = std::floor(d.fuente.puntos / exceso() * 10) / 10;
    while (exceso() > 1 && d.fuente.puntos > 1) d.fuente.puntos = std::round(d.fuente.puntos * 10 - 1) / 10;
}

void ImprimeEn(SuperficiePagina& d, double x, double y, const std::string& texto) {
    d.x = x;
    d.y = y;
    d.Imprime(texto);
}

void LineasVacias(SuperficiePagina& d, int n) {
    for (int i = 0; i < n; ++i) d.Imprime("");
}

// Half a width, as the sheet's layout rounds it.
long long Mitad(double ancho) {
    // Rounds first, then halves by integer division: 11906.4 rounds to 11906 and gives 5953, and
    // 11907 also gives 5953.
    return std::llround(ancho) / 2;
}

// Sets the shared database and recordset of the open settings form aside,
// and puts them back, untouched, when it goes.
class TablaCompartidaAparte {
public:
    // Moving out leaves gBD and gRS empty, so the reader can open its own pair without closing the
    // form's.
    TablaCompartidaAparte()
        : bd_(std::move(gBD)), rs_(std::move(gRS)), tabla_(gTablaActual), abierta_(gBDAbierta) {}
    // The pair opened meanwhile goes first, recordset before its database; then the form's pair,
    // table name and open flag return.
    ~TablaCompartidaAparte() {
        gRS.reset();
        gBD.reset();
        gBD = std::move(bd_);
        gRS = std::move(rs_);
        gTablaActual = tabla_;
        gBDAbierta = abierta_;
    }
    TablaCompartidaAparte(const TablaCompartidaAparte&) = delete;
    TablaCompartidaAparte& operator=(const TablaCompartidaAparte&) = delete;

private:
    std::unique_ptr<db::Database> bd_;
    std::unique_ptr<db::Recordset> rs_;
    std::string tabla_;
    bool abierta_;
};

}  // namespace

std::string NombreObjetoFichero(const RegistroGrafico& r) {
    const auto caracter = [](std::int16_t codigo) {
        return codigo == 0 ? std::string() : CaracterPagina437(static_cast<std::uint8_t>(codigo));
    };
    std::string nombre = caracter(r.cpu) + r.txt + caracter(r.donde);
    if (r.x != 0) nombre += "." + caracter(r.x);
    return nombre + caracter(r.y) + caracter(r.pag);
}

bool CargaPantallasGuardadas(GraficoLeido& grafico) {
    // Starts from an empty result, so the name stays empty on failure or when no file object row
    // is found.
    grafico = GraficoLeido{};
    try {
        // Declared first in the try block, so the editor and the second recordset are destroyed
        // before it restores the form's pair. On a throw, unwinding restores the pair before the
        // failure is reported.
        const TablaCompartidaAparte aparte;
        gBD = db::Database::open(gFicheroTrabajo, db::OpenMode::ReadOnly);
        gRS = gBD->openRecordset(kTablaGrafico, db::RecordsetType::Snapshot);
        gTablaActual = kTablaGrafico;
        gBDAbierta = true;
        EditorGrafico editor;
        // False keeps the load from naming skipped rows in a message; the editor draws from the
        // gRS set just above.
        if (!editor.CargaObjetosEnPantalla(false)) return false;
        grafico.pantallas = editor.pantallas();
        // A fresh snapshot starts at the first row, wherever the editor's load left gRS; the first
        // sound row with these codes gives the name.
        auto rs = gBD->openRecordset(kTablaGrafico, db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) {
            const FilaGrafico f = LeeFilaGrafico(*rs);
            if (!f.danada() && f.registro.apaN2 == 25 && f.registro.apa == 128) {
                grafico.nombreFichero = NombreObjetoFichero(f.registro);
                break;
            }
        }
        return true;
    } catch (const std::exception& e) {
        common::reportFailure("ImprimeGrafico", e);
        return false;
    }
}

void ImprimeGrafico(SuperficiePagina& d, const Pantallas& pantallas, const std::string& nombreFichero) {
    for (int p = 0; p < kPaginas; ++p) {
        d.fuente = Fuente("MS Sans Serif", 10, true, false, true);
        d.Imprime("");
        const std::string titulo = Mayusculas(gDiccionario.Texto(static_cast<std::int16_t>(kTextoPagina1 + p)));
        // Centres the title: a free width of 11000 - 3000 = 8000 twips puts it 4000 twips from the
        // left.
        d.x = static_cast<double>(std::llround(d.AnchoEscala() - d.AnchoTexto(titulo)) / 2);
        d.Imprime(titulo);
        d.Imprime("");

        PonFuenteCeldas(d);
        // Truncated to a whole twip, so with 240-twip rows every row starts on an integer
        // position.
        const double y0 = std::trunc(d.y);
        for (int r = 0; r < kFilas; ++r)
            for (int c = 0; c < kColumnas; ++c) {
                const double x = kXPrimeraColumna + kAnchoCelda * c;
                const double y = y0 + kAltoCelda * r;
                const CeldaPantalla& celda = pantallas.Celda(p, r, c);
                // A glyph cell shows only its glyph; any other cell gets the background glyph with
                // its character, if any, drawn over it.
                if (celda.glifo != kSinGlifo) {
                    d.Glifo(x, y, celda.glifo);
                    continue;
                }
                d.Glifo(x, y, kGlifoFondo);
                if (!celda.texto.empty()) ImprimeEn(d, x, y, celda.texto);
            }
        // What follows starts below the grid, whatever its cells held,
        // in lines of the display font's own size.
        d.fuente.puntos = kPuntosDisplay;
        d.x = 0;
        d.y = y0 + kAltoCelda * kFilas;
        LineasVacias(d, 2);
        // Only the first page carries the file name, indented by 31 spaces; both pages end with
        // eight blank lines.
        if (p == 0) d.Imprime(std::string(31, ' ') + gDiccionario.Texto(kTextoFichero) + " " + nombreFichero);
        LineasVacias(d, 8);
    }
}

void ImprimeCabeceraDisplay(SuperficiePagina& d, const std::string& numero) {
    d.Linea(100, 1200, 11000, 1200);
    d.Logo(100, 100);
    d.fuente = Fuente("MS Sans Serif", 24, true, true, false);
    ImprimeEn(d, 1000, 300, "QZ_Tarvo32");
    d.fuente = Fuente("MS Sans Serif", 8, false, false, false);
    ImprimeEn(d, 6500, 100, gDiccionario.Texto(kTextoVersion) + " " + gVersionPrograma);
    ImprimeEn(d, 6500, 350, gDiccionario.Texto(kTextoFecha) + " " + FechaHoy());
    ImprimeEn(d, 6500, 600, gDiccionario.Texto(kTextoFichero) + " " + gFichero);
    ImprimeEn(d, 6500, 850, gDiccionario.Texto(kTextoNumero) + " " + numero);
    d.x = 0;
    d.y = 1000;
    LineasVacias(d, 2);
}

void ImprimeTextoEncuadrado(SuperficiePagina& d, const std::string& texto) {
    const double sw = d.AnchoEscala();
    // The frame's top edge is the cursor and its bottom is where printing the text left it, so its
    // height follows the 14-point line.
    const double y1 = std::trunc(d.y);
    d.Linea(100, y1, sw - 1000, y1);
    // Only these font fields change; italic stays as the previous font set it.
    d.fuente.nombre = "MS Sans Serif";
    d.fuente.puntos = 14;
    d.fuente.negrita = true;
    d.fuente.subrayada = false;
    ImprimeEn(d, static_cast<double>(Mitad(sw)) - d.AnchoTexto(texto) + 1000, y1, texto);
    const double y2 = std::trunc(d.y);
    d.Linea(100, y2, sw - 1000, y2);
    d.Linea(100, y1, 100, y2);
    d.Linea(sw - 1000, y1, sw - 1000, y2);
    LineasVacias(d, 3);
}

void ImprimePieDisplay(SuperficiePagina& d, std::int16_t pagina) {
    const std::string t = "Pag. " + std::to_string(pagina);
    d.fuente = Fuente("MS Sans Serif", 8, false, true, false);
    ImprimeEn(d, static_cast<double>(Mitad(d.AnchoEscala())) - d.AnchoTexto(t), d.AltoEscala() - d.AltoTexto(t) - 100,
              t);
    d.Linea(100, 15500, 11000, 15500);
    // Leaves the font upright for whatever is drawn next.
    d.fuente.cursiva = false;
}

void ImprimeHojaGrafico(SuperficiePagina& d, const std::string& numero, const GraficoLeido& grafico) {
    // The surface is cleared first; each part then draws below the cursor that the previous part
    // leaves.
    d.Limpia();
    ImprimeCabeceraDisplay(d, numero);
    ImprimeTextoEncuadrado(d, Mayusculas(gDiccionario.Texto(kTextoTituloHoja)));
    ImprimeGrafico(d, grafico.pantallas, grafico.nombreFichero);
    ImprimePieDisplay(d, 1);
}

