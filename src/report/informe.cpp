/*
 * Builds the settings report's work file. CargaReport opens the working copy of the configuration
 * and the work file, writes the general-data block, then runs each section of SeccionesInforme for
 * the parts of the relay that exist, and finally closes both. Every line passes through
 * AvanzaLinea before Escribe, so the estimated position PosicionY decides where pages break, and
 * NuevaPagina counts each page against PaginasMaximas. A failed write or too many pages is thrown
 * as FalloFicheroInforme or FalloPaginasInforme. The sections pass these up, and only CargaReport
 * catches them, tells the user and reports the build as abandoned.
 */
#include "report/informe.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/grupos_const.h"
#include "common/mensajes_estado.h"
#include "common/rutinas_ficheros.h"
#include "configdb/modelos.h"
#include "display/editor_grafico.h"
#include "platform/db.h"
#include "platform/ui.h"

namespace {

constexpr std::int16_t kTextoListo = 70;
constexpr std::int16_t kTextoCreandoInforme = 104;
constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoErrorBaseDatos = 529;
constexpr std::int16_t kTextoDatosGenerales = 1854;
constexpr std::int16_t kTextoModelo = 1855;
constexpr std::int16_t kTextoFichero = 1859;
constexpr std::int16_t kTextoGrupoCPU[3] = {1982, 1983, 1984};
constexpr std::int16_t kTextoFalloFichero = 3610;
constexpr std::int16_t kTextoDemasiadasPaginas = 3681;  // the most pages
// Divisor of the progress percentage: each section but the display one adds one step, so at step 9
// the bar shows lround(100 × 9 / 18) = 50.
constexpr int kPasosProgreso = 18;

const char* const kTablaGrafico = "Grafico COMU";

// In debug mode, a prefix naming the procedure and ending in a CR, put before a critical message's
// text; otherwise empty.
std::string Contexto(const char* procedimiento) {
    return gDepuracion ? std::string("MODULO ") + procedimiento + "()\r" : std::string();
}

// Restores the default pointer before the modal message box is shown.
void MensajeCritico(const std::string& texto) {
    ui::current().setPointer(ui::Pointer::Default);
    ui::message(texto, ui::Buttons::Ok, ui::Icon::Critical, gDiccionario.Texto(kTextoTitulo));
}

// The general-data lines: the label's text number and the Varios field
// shown after it ("" for the model and file lines, made apart).
struct DatoGeneral {
    std::int16_t texto;
    const char* campo;
};
// Printed in this order; the model and file lines carry no field and are filled from gModelo and
// gFichero by ReportCabecera.
constexpr DatoGeneral kDatosGenerales[] = {
    {kTextoModelo, nullptr}, {1856, "Subestacion"}, {1857, "Linea"},         {1858, "Comentarios"},
    {kTextoFichero, nullptr}, {1860, "FechaCreacion"}, {1861, "UltimaModificacion"},
};

// The length of the line break at byte i (CR LF, CR or LF), 0 for none.
std::size_t SaltoLinea(const std::string& texto, std::size_t i) {
    // CR LF counts as one break two bytes long, so "a\r\nb" has a single break at index 1 and the
    // caller skips straight to 'b'.
    if (texto[i] == '\n') return 1;
    if (texto[i] != '\r') return 0;
    return i + 1 < texto.size() && texto[i + 1] == '\n' ? 2 : 1;
}

}  // namespace

// Closes the file and releases the working copy if the object goes away mid-build, for instance
// while an exception leaves a caller.
Informe::~Informe() {
    Cierra();
}

std::string Informe::CodigoLinea(int codigo) {
    switch (codigo) {
        // Only these values belong to the format: 4 gives "#4 ", 40 gives the four-character cell
        // end "#40 ", while 6 gives "", so an unknown code adds no marker.
        case 0: case 1: case 2: case 3: case 4: case 5:
        case 40: case 50: case 51: case 52: case 53: case 54:
            return "#" + std::to_string(codigo) + " ";
        default:
            return "";
    }
}

std::string Informe::Escapa(const std::string& texto) {
    std::string escapado;
    escapado.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        // A break becomes one blank, and the index jumps past the second byte of a CR LF; "a\r\nb"
        // is written "a b".
        if (const std::size_t salto = SaltoLinea(texto, i)) {
            escapado += ' ';
            i += salto - 1;
            continue;
        }
        // Doubling keeps a typed "#4" from reading as a line code: "a#4" is written "a##4".
        if (texto[i] == '#') escapado += '#';
        escapado += texto[i];
    }
    return escapado;
}

std::vector<std::string> Informe::Lineas(const std::string& texto) {
    // Starts with one empty line, so an empty text still yields one entry.
    std::vector<std::string> lineas(1);
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (const std::size_t salto = SaltoLinea(texto, i)) {
            lineas.emplace_back();
            i += salto - 1;
        } else {
            lineas.back() += texto[i];
        }
    }
    while (lineas.size() > 1 && common::trimBlanks(lineas.back()).empty()) lineas.pop_back();
    return lineas;
}

std::string Informe::Celda(const std::string& texto) {
    return Escapa(texto) + CodigoLinea(kFinCelda);
}

std::string Informe::CeldaCabecera(const std::string& texto, int clase) {
    return Escapa(texto) + CodigoLinea(clase);
}

void Informe::Escribe(const std::string& linea) {
    // Each line ends in CR LF. Flushing after every line makes a failing disk show up at the line
    // that failed, and a missing file fails the same way.
    const std::string texto = linea + "\r\n";
    if (!fichero_ || std::fwrite(texto.data(), 1, texto.size(), fichero_) != texto.size() ||
        std::fflush(fichero_) != 0)
        throw FalloFicheroInforme(std::strerror(errno));
}

void Informe::CuentaPagina() {
    // The check comes before the count, so NumeroPaginas never passes PaginasMaximas: with a limit
    // of 3 the fourth page throws and the count stays 3.
    if (NumeroPaginas >= PaginasMaximas) throw FalloPaginasInforme();
    ++NumeroPaginas;
}

void Informe::NuevaPagina() {
    CuentaPagina();
    // The position restarts at the top of the body, and the page line carries the new page number.
    PosicionY = 0;
    Escribe(CodigoLinea(kLineaPagina) + std::to_string(NumeroPaginas));
}

void Informe::AvanzaLinea(int tipo) {
    switch (tipo) {
        case kLineaTituloGrupo:
            PosicionY += kAltoTitulo;
            break;
        case kLineaTituloSeccion:
            // A section title adds 585 twips and breaks the page unless two more 195-twip lines
            // still fit. At 12600 it reaches 13185, and 13185 + 390 > 13200 forces the break.
            PosicionY += kAltoTitulo;
            // A title never stays alone at the foot of a page.
            if (PosicionY + 2 * kAltoLinea > kAltoCuerpo) NuevaPagina();
            break;
        case kLineaTexto:
        case kLineaFila:
        case kLineaCabecera:
            // Lines of 195 twips fit 67 to a body of 13200: the 68th brings the position from
            // 13065 to 13260 and breaks the page.
            PosicionY += kAltoLinea;
            if (PosicionY > kAltoCuerpo) {
                NuevaPagina();
                // A row that falls on a new page is preceded by the header last given to
                // EscribeCabecera, so every page of a table starts with its header.
                if (tipo == kLineaFila) Escribe(CabeceraTabla);
            }
            break;
        default:
            break;
    }
}

void Informe::EscribeLinea(int codigo, const std::string& texto) {
    AvanzaLinea(codigo);
    Escribe(CodigoLinea(codigo) + Escapa(texto));
}

void Informe::EscribeCabecera(const std::string& celdas) {
    AvanzaLinea(kLineaCabecera);
    // Kept whole, line code included, so AvanzaLinea can write it again at the top of a later
    // page.
    CabeceraTabla = CodigoLinea(kLineaCabecera) + celdas;
    Escribe(CabeceraTabla);
}

void Informe::EscribeFila(const std::string& celdas) {
    AvanzaLinea(kLineaFila);
    Escribe(CodigoLinea(kLineaFila) + celdas);
}

bool Informe::CreaFichero() {
    // A file left open by an earlier call is closed before the path is opened again; "wb" empties
    // it and keeps CR LF as written.
    if (fichero_) std::fclose(fichero_);
    fichero_ = std::fopen(gFicheroInforme.c_str(), "wb");
    return fichero_ != nullptr;
}

void Informe::Cierra() {
    if (fichero_) std::fclose(fichero_);
    fichero_ = nullptr;
    // Also drops the working copy and its global handle, so Database() must not be used after
    // this.
    basedatos_ = nullptr;
    gBD.reset();
    gBDAbierta = false;
}

bool Informe::ReportCabecera() {
    try {
        std::unique_ptr<db::Recordset> varios;
        // The Varios table may be missing; then varios stays null and only the model and file
        // lines get values.
        if (Database().hasTable("Varios")) varios = Database().openRecordset("Varios", db::RecordsetType::Dynaset);
        const bool hayRegistro = varios && !varios->eof();
        EscribeLinea(kLineaTituloGrupo, gDiccionario.Texto(kTextoDatosGenerales));
        for (const DatoGeneral& dato : kDatosGenerales) {
            std::string valor;
            if (dato.texto == kTextoModelo) {
                std::string modelo = gModelo;
                // With the Varios table open, the model is shown through ModeloVisible; otherwise
                // it is shown as stored in gModelo.
                valor = varios ? ModeloVisible(modelo) : gModelo;
            } else if (dato.texto == kTextoFichero) {
                valor = Mayusculas(NombreFichero(gFichero));
            } else if (hayRegistro) {
                valor = varios->field(dato.campo).toText();
            }
            // A text typed over several lines prints them all, one text line
            // each, and each is counted for the page.
            const std::vector<std::string> lineas = Lineas(valor);
            // Lineas returns at least one entry, so front() exists even for an empty value and the
            // label is still printed.
            EscribeLinea(kLineaTexto, gDiccionario.Texto(dato.texto) + " " + lineas.front());
            for (std::size_t i = 1; i < lineas.size(); ++i) EscribeLinea(kLineaTexto, lineas[i]);
        }
        // Two blank lines follow the block; they bypass AvanzaLinea and add nothing to the
        // estimated position.
        Escribe("");
        Escribe("");
        return true;
    } catch (const FalloFicheroInforme&) {
        throw;
    } catch (const std::exception& fallo) {
        common::reportFailure("ReportCabecera", fallo);
        return false;
    }
}

bool Informe::CargaReport() {
    const std::string contexto = Contexto("CargaReport");
    try {
        // gBD owns the working copy; basedatos_ only points to it for Database(), and Cierra
        // clears both.
        gBD = db::Database::open(gFicheroTrabajo);
        gBDAbierta = true;
        basedatos_ = gBD.get();
    } catch (const db::Error& fallo) {
        Cierra();
        MensajeCritico(contexto + gDiccionario.Texto(kTextoErrorBaseDatos) + " " + std::to_string(fallo.number()) +
                       "." + fallo.description());
        return false;
    }
    if (!CreaFichero()) {
        // errno is saved before Cierra and the message are built, since either may change it.
        const int numero = errno;
        Cierra();
        MensajeCritico(contexto + gDiccionario.Texto(kTextoErrorBaseDatos) + " " + std::to_string(numero) + "." +
                       std::strerror(numero));
        return false;
    }

    ui::current().setPointer(ui::Pointer::Arrow);
    // The counters start afresh for each build; NuevaPagina then counts page 1.
    PaginaActual = 1;
    NumeroPaginas = 0;
    PosicionY = 0;
    bool completo = false;
    try {
        NuevaPagina();
        completo = ReportCabecera();
        // The display section names objects through the display editor's
        // choice lists: they are loaded before any section.
        if (completo && ExisteGrupo(kTablaGrafico)) CargaDatosObjeto(gFicheroTrabajo);
        if (completo) MensajeEstado(gDiccionario.Texto(kTextoCreandoInforme), true);
        int paso = 0;
        bool cpuAnterior = false;
        // The loop condition also stops the remaining parts once a section fails.
        for (std::int16_t cpu = 0; completo && cpu < 3; ++cpu) {
            // A part that does not exist writes no title and none of its sections, yet its
            // sections still advance the progress, so the percentage follows the fixed list.
            const bool existe = ExisteCPU(cpu);
            if (existe) {
                // Each part of the relay after the first starts a page.
                if (cpuAnterior) NuevaPagina();
                cpuAnterior = true;
                EscribeLinea(kLineaTituloGrupo, gDiccionario.Texto(kTextoGrupoCPU[cpu]));
            }
            for (const SeccionInforme& seccion : SeccionesInforme()) {
                if (seccion.cpu != cpu) continue;
                // A section is written only when its part exists and its table is a group of the
                // model; a false return abandons the build.
                if (existe && ExisteGrupo(seccion.tabla) && !seccion.escribe(*this)) {
                    completo = false;
                    break;
                }
                // The display section adds no progress step.
                if (std::string(seccion.tabla) == kTablaGrafico) continue;
                ++paso;
                MuestraProgreso(static_cast<std::uint8_t>(std::lround(100.0 * paso / kPasosProgreso)));
            }
        }
        // The bar is set to 100 only for a complete build.
        if (completo) MuestraProgreso(100);
        if (completo && std::fclose(fichero_) != 0) {
            // fichero_ is cleared before throwing, so Cierra does not close the stream a second
            // time after a failed fclose.
            fichero_ = nullptr;
            throw FalloFicheroInforme(std::strerror(errno));
        }
        fichero_ = nullptr;
    } catch (const FalloPaginasInforme&) {
        MensajeCritico(contexto + gDiccionario.Texto(kTextoDemasiadasPaginas, PaginasMaximas));
        completo = false;
    } catch (const FalloFicheroInforme& fallo) {
        MensajeCritico(contexto + gDiccionario.Texto(kTextoFalloFichero, gFicheroInforme) + "\r" + fallo.what());
        completo = false;
    }
    // Cierra runs on every path, so the working copy is released whether or not the report was
    // finished.
    Cierra();
    if (!completo) {
        // Only an abandoned build resets the status line and the pointer here.
        MensajeEstado(gDiccionario.Texto(kTextoListo), false);
        ui::current().setPointer(ui::Pointer::Default);
    }
    return completo;
}

// Must be called from inside a catch handler. The bare throw rethrows the exception being handled,
// and the handlers below sort it; with no exception active, it calls std::terminate.
bool FalloSeccion(const std::string& procedimiento) {
    try {
        throw;
    } catch (const FalloFicheroInforme&) {
        throw;
    } catch (const std::exception& fallo) {
        common::reportFailure(procedimiento, fallo);
    }
    return false;
}

const std::vector<SeccionInforme>& SeccionesInforme() {
    // The builder runs sections in this order, grouped by part (0, 1, 2). The cpu value picks the
    // part under whose title each section is written, and the display section comes last.
    static const std::vector<SeccionInforme> secciones = {
        {0, "Entradas PROT", ReportEntradasPROT},
        {0, "ANDs PROT", ReportANDsPROT},
        {0, "Salidas PROT", ReportSalidasPROT},
        {0, "Eventos PROT", ReportEventosPROT},
        {1, "Aparamenta CTRL", ReportAparamentaCTRL},
        {1, "TiempoPrevio CTRL", ReportTemporizadoresManiobrasCTRL},
        {1, "TiempoEntradas CTRL", ReportEntradasDigitalesCTRL},
        {1, "EntradasPulsos CTRL", ReportEntradasPulsosCTRL},
        {1, "Salidas CTRL", ReportSalidasCTRL},
        {1, "Eventos CTRL", ReportEventosCTRL},
        {1, "EsperaConfirmacion CTRL", ReportEsperaConfirmacionCTRL},
        {1, "BitMando CTRL", ReportBitMandoCTRL},
        {1, "Actuacion CTRL", ReportActuacionCTRL},
        {1, "Fallo CTRL", ReportFalloCTRL},
        {1, "Exito CTRL", ReportExitoCTRL},
        {2, "Eventos COMU", ReportEventosCOMU},
        {2, "LEDs COMU", ReportLEDsCOMU},
        {2, kTablaGrafico, ReportGraficoCOMU},
    };
    return secciones;
}
