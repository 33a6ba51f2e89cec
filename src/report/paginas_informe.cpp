#include "report/paginas_informe.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/mensajes_estado.h"
#include "common/rutinas_ficheros.h"
#include "platform/ui.h"
#include "report/ajuste_texto.h"
#include "report/informe.h"

namespace {

constexpr std::int16_t kTextoListo = 70;
constexpr std::int16_t kTextoImprimiendo = 103;
constexpr std::int16_t kTextoVersion = 1850;
constexpr std::int16_t kTextoFecha = 1851;
constexpr std::int16_t kTextoFichero = 1852;
constexpr std::int16_t kTextoGrafico = 1853;
constexpr std::int16_t kTextoPagina = 1919;

FuentePagina Fuente(double puntos, bool negrita = false, bool cursiva = false, bool subrayada = false) {
    FuentePagina f;
    f.puntos = puntos;
    f.negrita = negrita;
    f.cursiva = cursiva;
    f.subrayada = subrayada;
    return f;
}

// "##" in the work file is a "#" of the text itself.
std::string SinEscape(const std::string& texto) {
    std::string limpio;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        limpio += texto[i];
        if (texto[i] == '#' && i + 1 < texto.size() && texto[i + 1] == '#') ++i;
    }
    return limpio;
}

bool EsLineaPagina(const std::string& linea) {
    return linea.size() >= 2 && linea[0] == '#' && linea[1] == '0';
}

// The line code that starts a line of the work file (0 to 5), -1 for none.
int CodigoDe(const std::string& linea) {
    if (linea.size() < 3 || linea[0] != '#' || linea[1] < '0' || linea[1] > '5' || linea[2] != ' ') return -1;
    return linea[1] - '0';
}

// The page's frame: its rules run from 100 to 11000 twips, and no text of
// the page leaves that band.
constexpr double kMargenIzquierdo = 100;
constexpr double kMargenDerecho = 11000;
constexpr double kAnchoUtil = kMargenDerecho - kMargenIzquierdo;
// The room between one column's text and the next column.
constexpr double kSeparacionColumnas = 120;
// A long text line (a comment) takes at most this many lines.
constexpr int kLineasTextoLargo = 3;
// The header's lines on the right of the title start here.
constexpr double kXDatosCabecera = 6500;

std::string Hoy() {
    const std::time_t ahora = std::time(nullptr);
    std::tm local{};
    localtime_r(&ahora, &local);
    char texto[32];
    std::strftime(texto, sizeof texto, "%d/%m/%Y", &local);
    return texto;
}

}  // namespace

double PaginasInforme::AnchoClase(int clase) {
    switch (clase) {
        case kMuycorto: return 500;
        case kCorto: return 1000;
        case kMedio: return 2000;
        case kLargo: return 3000;
        case kExtralargo: return 4500;
        default: return 0;
    }
}

double PaginasInforme::AnchoPorDefecto(double anchoInterior, int celdas) {
    return std::nearbyint(anchoInterior / celdas);
}

bool PaginasInforme::Abre(const std::string& ruta) {
    std::ifstream fichero(ruta, std::ios::binary);
    if (!fichero) return false;
    lineas_.clear();
    paginas_.clear();
    tablaDispuesta_ = static_cast<std::size_t>(-1);
    for (std::string linea; std::getline(fichero, linea);) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (EsLineaPagina(linea)) paginas_.emplace(common::trimBlanks(linea.substr(2)), lineas_.size());
        lineas_.push_back(std::move(linea));
    }
    return !fichero.bad();
}

void PaginasInforme::PonPaginas(int numeroPaginas, bool conGrafico) {
    NumeroPaginas = numeroPaginas;
    ConGrafico = conGrafico;
    PaginaActual = 1;
    grafico_.reset();
    if (!conGrafico) return;
    GraficoLeido grafico;
    if (CargaPantallasGuardadas(grafico)) grafico_ = std::move(grafico);
}

void PaginasInforme::MuestraPagina(SuperficiePagina& s, int n) {
    const auto pagina = paginas_.find(std::to_string(n));
    std::size_t i = pagina == paginas_.end() ? lineas_.size() : pagina->second;
    DibujaCabeceraPagina(s);
    for (++i; i < lineas_.size() && !EsLineaPagina(lineas_[i]); ++i) {
        const std::string& linea = lineas_[i];
        const std::size_t blanco = linea.find(' ');
        if (linea.find_first_not_of(' ') == std::string::npos || blanco == std::string::npos) continue;
        const std::string codigo = linea.substr(0, blanco);
        const std::string texto = linea.substr(blanco + 1);
        if (codigo == "#1") {
            DibujaTituloGrupo(s, SinEscape(texto));
        } else if (codigo == "#2") {
            DibujaLineaTexto(s, SinEscape(texto));
        } else if (codigo == "#3") {
            DibujaTituloSeccion(s, SinEscape(texto));
        } else if (codigo == "#5" || codigo == "#4") {
            DisponTabla(s, i);
            DibujaFilaTabla(s, SeparaCeldas(texto, codigo == "#5"), codigo == "#5");
        }
    }
    DibujaPiePagina(s);
}

void PaginasInforme::MuestraPaginaGrafico(SuperficiePagina& s) {
    DibujaCabeceraPagina(s);
    DibujaTituloGrupo(s, Mayusculas(gDiccionario.Texto(kTextoGrafico)));
    // Both display pages, from the current position down.
    if (grafico_) ImprimeGrafico(s, grafico_->pantallas, grafico_->nombreFichero);
    DibujaPiePagina(s);
}

void PaginasInforme::Dibuja(SuperficiePagina& s) {
    s.Limpia();
    if (ConGrafico && PaginaActual == NumeroPaginas)
        MuestraPaginaGrafico(s);
    else
        MuestraPagina(s, PaginaActual);
}

void PaginasInforme::Siguiente() {
    if (HaySiguiente()) ++PaginaActual;
}

void PaginasInforme::Anterior() {
    if (HayAnterior()) --PaginaActual;
}

std::string PaginasInforme::Titulo() const {
    return gDiccionario.Texto(kTextoPagina) + " " + std::to_string(PaginaActual) + "/" +
           std::to_string(NumeroPaginas);
}

void PaginasInforme::Imprime(HojasImpresion& hojas, int copias) {
    const int mostrada = PaginaActual;
    ui::current().setPointer(ui::Pointer::Arrow);
    const long long hojasTotales = static_cast<long long>(copias) * NumeroPaginas;
    const int paso = hojasTotales > 0 ? static_cast<int>(100 / hojasTotales) : 0;
    int progreso = 0;
    try {
        for (int copia = 1; copia <= copias; ++copia) {
            // Counted wider than the pages, so that the last page an int
            // holds ends the loop.
            for (long long p = 1; p <= NumeroPaginas; ++p) {
                PaginaActual = static_cast<int>(p);
                Dibuja(hojas.NuevaHoja());
                progreso += paso;
                MensajeEstado(gDiccionario.Texto(kTextoImprimiendo) + " " + std::to_string(p), true);
                MuestraProgreso(static_cast<std::uint8_t>(std::min(progreso, 100)));
            }
        }
    } catch (...) {
        PaginaActual = mostrada;
        ui::current().setPointer(ui::Pointer::Default);
        MuestraProgreso(100);
        MensajeEstado(gDiccionario.Texto(kTextoListo), false);
        throw;
    }
    PaginaActual = mostrada;
    ui::current().setPointer(ui::Pointer::Default);
    MuestraProgreso(100);
    MensajeEstado(gDiccionario.Texto(kTextoListo), false);
}

std::vector<PaginasInforme::Celda> PaginasInforme::LeeCeldas(const std::string& texto) {
    std::vector<Celda> celdas;
    std::string celda;
    for (std::size_t i = 0; i < texto.size();) {
        if (texto[i] != '#') {
            celda += texto[i++];
            continue;
        }
        if (i + 1 < texto.size() && texto[i + 1] == '#') {
            celda += '#';
            i += 2;
            continue;
        }
        // A cell marker: "#", two digits, a blank. Cells past the tenth are
        // left out.
        const std::string marca = common::trimBlanks(texto.substr(i, 4));
        i += 4;
        if (celdas.size() == 10) continue;
        Celda leida{celda, 0};
        celda.clear();
        for (int clase : {kMuycorto, kCorto, kMedio, kLargo, kExtralargo})
            if (marca == common::trimBlanks(Informe::CodigoLinea(clase))) leida.clase = clase;
        celdas.push_back(std::move(leida));
    }
    return celdas;
}

int PaginasInforme::SeparaCeldas(const std::string& texto, bool cabecera) {
    const std::vector<Celda> celdas = LeeCeldas(texto);
    for (std::size_t i = 0; i < celdas.size(); ++i) {
        Celda& slot = celdas_[i + 1];
        slot.texto = celdas[i].texto;
        // A header cell without a class keeps the class its column had.
        if (cabecera && celdas[i].clase != 0) slot.clase = celdas[i].clase;
    }
    return static_cast<int>(celdas.size());
}

void PaginasInforme::DisponTabla(SuperficiePagina& s, std::size_t i) {
    // A table is its header, its rows and, where it crosses pages, the page
    // lines and the header repeated after them: its columns keep one layout
    // on every page.
    const auto codigo = [&](std::size_t j) { return CodigoDe(lineas_[j]); };
    std::size_t h = i;
    while (codigo(h) != kLineaCabecera && h > 0 &&
           (codigo(h - 1) == kLineaPagina || codigo(h - 1) == kLineaFila || codigo(h - 1) == kLineaCabecera))
        --h;
    const std::string cabecera = codigo(h) == kLineaCabecera ? lineas_[h] : std::string();
    const auto enTabla = [&](std::size_t j, const std::string& cabecera) {
        return codigo(j) == kLineaPagina || codigo(j) == kLineaFila || (!cabecera.empty() && lineas_[j] == cabecera);
    };
    std::size_t desde = h;
    for (std::size_t j = h; j > 0 && enTabla(j - 1, cabecera);) {
        --j;
        if (lineas_[j] == cabecera) desde = j;
    }
    // The layout holds for surfaces that measure text alike (the preview
    // and the printer do).
    s.fuente = Fuente(8);
    const double patron = s.AnchoTexto("Wg0");
    if (desde == tablaDispuesta_ && patron == patronDispuesto_) return;
    std::size_t hasta = h + 1;
    while (hasta < lineas_.size() && enTabla(hasta, cabecera)) ++hasta;

    // The header sets the columns' classes, as when it is drawn.
    if (!cabecera.empty()) SeparaCeldas(cabecera.substr(3), true);
    std::vector<double> necesario;
    for (std::size_t j = desde; j < hasta; ++j) {
        if (CodigoDe(lineas_[j]) == kLineaPagina) continue;
        const std::vector<Celda> celdas = LeeCeldas(lineas_[j].substr(3));
        if (necesario.size() < celdas.size()) necesario.resize(celdas.size(), kSeparacionColumnas);
        for (std::size_t c = 0; c < celdas.size(); ++c)
            necesario[c] = std::max(necesario[c], s.AnchoTexto(celdas[c].texto) + kSeparacionColumnas);
    }
    std::vector<double> base(necesario.size());
    const double porDefecto = necesario.empty() ? 0 : AnchoPorDefecto(kAnchoUtil, static_cast<int>(base.size()));
    for (std::size_t c = 0; c < base.size(); ++c) {
        const double ancho = AnchoClase(celdas_[c + 1].clase);
        base[c] = ancho > 0 ? ancho : porDefecto;
    }
    anchos_ = AnchosColumnas(base, necesario, kAnchoUtil);
    tablaDispuesta_ = desde;
    patronDispuesto_ = patron;
}

void PaginasInforme::DibujaCabeceraPagina(SuperficiePagina& s) {
    s.Linea(100, 1000, 11000, 1000);
    s.Logo(100, 100);
    s.x = 1000;
    s.y = 300;
    s.fuente = Fuente(24, true, true);
    s.Imprime(kTituloPrograma);
    s.fuente = Fuente(8);
    const double ancho = kMargenDerecho - kXDatosCabecera;
    const struct {
        double y;
        std::string texto;
    } lineas[] = {
        {100, Recorta(s, gDiccionario.Texto(kTextoVersion) + " " + gVersionPrograma, ancho)},
        {350, Recorta(s, gDiccionario.Texto(kTextoFecha) + " " + Hoy(), ancho)},
        // A long path keeps its beginning and the file's name.
        {600, RecortaCentro(s, gDiccionario.Texto(kTextoFichero) + " " + gFichero, ancho)},
    };
    for (const auto& linea : lineas) {
        s.x = kXDatosCabecera;
        s.y = linea.y;
        s.Imprime(linea.texto);
    }
    s.x = 0;
    s.y = 1000;
    s.Imprime("");
}

void PaginasInforme::DibujaPiePagina(SuperficiePagina& s) {
    const std::string texto = "Pag. " + std::to_string(PaginaActual);
    s.fuente = Fuente(8, false, true);
    // The text ends at the middle of the page.
    s.x = std::floor(std::nearbyint(s.AnchoEscala()) / 2) - s.AnchoTexto(texto);
    s.y = s.AltoEscala() - s.AltoTexto(texto) - 100;
    s.Imprime(texto);
    s.Linea(100, 15500, 11000, 15500);
    s.fuente.cursiva = false;
}

void PaginasInforme::DibujaTituloGrupo(SuperficiePagina& s, const std::string& texto) {
    const double ancho = s.AnchoEscala();
    s.Imprime("");
    s.Imprime("");
    const double y1 = std::floor(s.y);
    const double izquierda = 100, derecha = ancho - 1000;
    s.Linea(izquierda, y1, derecha, y1);
    s.fuente = Fuente(14, true);
    // The title ends 1000 twips right of the middle, inside its box.
    const std::string titulo = Recorta(s, texto, derecha - izquierda - 2 * kSeparacionColumnas);
    s.x = std::max(std::floor(std::nearbyint(ancho) / 2) - s.AnchoTexto(titulo) + 1000,
                   izquierda + kSeparacionColumnas);
    s.Imprime(titulo);
    const double y2 = s.y;
    s.Linea(izquierda, y2, derecha, y2);
    s.Linea(izquierda, y1, izquierda, y2);
    s.Linea(derecha, y1, derecha, y2);
    s.Imprime("");
}

void PaginasInforme::DibujaTituloSeccion(SuperficiePagina& s, const std::string& texto) {
    s.fuente = Fuente(8, true);
    s.Imprime("");
    const std::string titulo = Recorta(s, texto, kAnchoUtil);
    const double medida = s.AnchoTexto(titulo);
    // Centred, kept inside the frame; a title as wide as the frame (or, by
    // the measure's rounding, a hair wider) starts at its left edge.
    s.x = std::max(kMargenIzquierdo,
                   std::min(std::floor((s.AnchoEscala() - medida) / 2), kMargenDerecho - medida));
    s.Imprime(titulo);
    s.Imprime("");
}

void PaginasInforme::DibujaLineaTexto(SuperficiePagina& s, const std::string& texto) {
    s.fuente = Fuente(8);
    for (const std::string& linea : Parte(s, texto, kAnchoUtil, kLineasTextoLargo)) {
        s.x = kMargenIzquierdo;
        s.Imprime(linea);
    }
}

void PaginasInforme::DibujaFilaTabla(SuperficiePagina& s, int n, bool cabecera) {
    s.fuente = Fuente(8, false, false, cabecera);
    if (n == 0) {
        s.Imprime("");
        return;
    }
    const double y0 = std::floor(s.y);
    double x = kMargenIzquierdo;
    for (int i = 1; i <= n; ++i) {
        const std::size_t columna = static_cast<std::size_t>(i - 1);
        // Every cell has its column in the layout; the guard keeps a
        // stray row from drawing past the page.
        const double ancho = columna < anchos_.size() ? anchos_[columna] : 0;
        s.x = x;
        s.y = y0;
        // A text wider than its column is cut, never drawn over the next.
        s.Imprime(Recorta(s, celdas_[static_cast<std::size_t>(i)].texto, ancho - kSeparacionColumnas));
        x += ancho;
    }
}
