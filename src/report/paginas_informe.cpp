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
#include "display/impresion_grafico.h"
#include "platform/ui.h"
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
    for (std::string linea; std::getline(fichero, linea);) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        lineas_.push_back(std::move(linea));
    }
    return !fichero.bad();
}

void PaginasInforme::PonPaginas(std::int16_t numeroPaginas, bool conGrafico) {
    NumeroPaginas = numeroPaginas;
    ConGrafico = conGrafico;
    PaginaActual = 1;
}

void PaginasInforme::MuestraPagina(SuperficiePagina& s, std::int16_t n) {
    std::size_t i = 0;
    const std::string numero = std::to_string(n);
    while (i < lineas_.size() &&
           !(EsLineaPagina(lineas_[i]) && common::trimBlanks(lineas_[i].substr(2)) == numero))
        ++i;
    DibujaCabeceraPagina(s);
    for (++i; i < lineas_.size() && !EsLineaPagina(lineas_[i]); ++i) {
        const std::string& linea = lineas_[i];
        const std::size_t blanco = linea.find(' ');
        if (linea.find_first_not_of(' ') == std::string::npos || blanco == std::string::npos) continue;
        const std::string codigo = linea.substr(0, blanco);
        const std::string texto = linea.substr(blanco + 1);
        if (codigo == "#1")
            DibujaTituloGrupo(s, SinEscape(texto));
        else if (codigo == "#2")
            DibujaLineaTexto(s, SinEscape(texto));
        else if (codigo == "#3")
            DibujaTituloSeccion(s, SinEscape(texto));
        else if (codigo == "#5")
            DibujaFilaTabla(s, SeparaCeldas(texto, true), true);
        else if (codigo == "#4")
            DibujaFilaTabla(s, SeparaCeldas(texto, false), false);
    }
    DibujaPiePagina(s);
}

void PaginasInforme::MuestraPaginaGrafico(SuperficiePagina& s) {
    DibujaCabeceraPagina(s);
    DibujaTituloGrupo(s, Mayusculas(gDiccionario.Texto(kTextoGrafico)));
    ImprimeGrafico(s);  // both display pages, from the current position down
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
    const std::int16_t mostrada = PaginaActual;
    ui::current().setPointer(ui::Pointer::Arrow);
    const int hojasTotales = copias * NumeroPaginas;
    const int paso = hojasTotales > 0 ? 100 / hojasTotales : 0;
    int progreso = 0;
    try {
        for (int copia = 1; copia <= copias; ++copia) {
            for (std::int16_t p = 1; p <= NumeroPaginas; ++p) {
                PaginaActual = p;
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

int PaginasInforme::SeparaCeldas(const std::string& texto, bool cabecera) {
    int n = 0;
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
        if (n == 10) continue;
        ++n;
        celdas_[static_cast<std::size_t>(n)].texto = celda;
        celda.clear();
        if (cabecera) {
            for (int clase : {kMuycorto, kCorto, kMedio, kLargo, kExtralargo})
                if (marca == common::trimBlanks(Informe::CodigoLinea(clase)))
                    celdas_[static_cast<std::size_t>(n)].clase = clase;
        }
    }
    return n;
}

void PaginasInforme::DibujaCabeceraPagina(SuperficiePagina& s) {
    s.Linea(100, 1000, 11000, 1000);
    s.Logo(100, 100);
    s.x = 1000;
    s.y = 300;
    s.fuente = Fuente(24, true, true);
    s.Imprime(kTituloPrograma);
    s.fuente = Fuente(8);
    const struct {
        double y;
        std::string texto;
    } lineas[] = {
        {100, gDiccionario.Texto(kTextoVersion) + " " + gVersionPrograma},
        {350, gDiccionario.Texto(kTextoFecha) + " " + Hoy()},
        {600, gDiccionario.Texto(kTextoFichero) + " " + gFichero},
    };
    for (const auto& linea : lineas) {
        s.x = 6500;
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
    s.Linea(100, y1, ancho - 1000, y1);
    s.fuente = Fuente(14, true);
    s.x = std::floor(std::nearbyint(ancho) / 2) - s.AnchoTexto(texto) + 1000;
    s.Imprime(texto);
    const double y2 = s.y;
    s.Linea(100, y2, ancho - 1000, y2);
    s.Linea(100, y1, 100, y2);
    s.Linea(ancho - 1000, y1, ancho - 1000, y2);
    s.Imprime("");
}

void PaginasInforme::DibujaTituloSeccion(SuperficiePagina& s, const std::string& texto) {
    s.fuente = Fuente(8, true);
    s.Imprime("");
    s.x = std::floor((s.AnchoEscala() - s.AnchoTexto(texto)) / 2);
    s.Imprime(texto);
    s.Imprime("");
}

void PaginasInforme::DibujaLineaTexto(SuperficiePagina& s, const std::string& texto) {
    s.fuente = Fuente(8);
    s.Imprime(texto);
}

void PaginasInforme::DibujaFilaTabla(SuperficiePagina& s, int n, bool cabecera) {
    s.fuente = Fuente(8, false, false, cabecera);
    if (n == 0) {
        s.Imprime("");
        return;
    }
    const double x0 = std::floor(s.x), y0 = std::floor(s.y);
    const double porDefecto = AnchoPorDefecto(s.AnchoEscala(), n);
    double x = x0;
    for (int i = 1; i <= n; ++i) {
        const Celda& celda = celdas_[static_cast<std::size_t>(i)];
        const double ancho = AnchoClase(celda.clase);
        s.x = x;
        s.y = y0;
        s.Imprime(celda.texto);
        x += ancho > 0 ? ancho : porDefecto;
    }
}
