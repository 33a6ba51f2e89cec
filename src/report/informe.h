// The settings report's work file and its builder. The builder reads the
// working copy of the open configuration and writes the report, section by
// section, as marked-up lines into a text file in the private temporary
// folder (gFicheroInforme); the page renderer (report/paginas_informe.h)
// later draws one page of it at a time.
//
// Every line starts with a line code: "#", the code in decimal and a blank.
// Codes 0 to 5 start a line (page, group title, text line, section title,
// table row, table header); inside rows and headers every cell is followed
// by a marker of four characters: "#40 " for a plain cell end, "#50 " to
// "#54 " for a header cell that gives its column a width class. A "#" typed
// in a setting's name is written doubled ("##"), so that it never reads as a
// marker. A line break in a text never reaches the file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace db {
class Database;
}

// Line codes at the start of a line.
constexpr int kLineaPagina = 0;
constexpr int kLineaTituloGrupo = 1;
constexpr int kLineaTexto = 2;
constexpr int kLineaTituloSeccion = 3;
constexpr int kLineaFila = 4;
constexpr int kLineaCabecera = 5;
// Cell markers.
constexpr int kFinCelda = 40;
constexpr int kCorto = 50;       // 1000 twips
constexpr int kLargo = 51;       // 3000
constexpr int kExtralargo = 52;  // 4500
constexpr int kMedio = 53;       // 2000
constexpr int kMuycorto = 54;    // 500

// The work file could not be written (a full disk, a size limit): the report
// is abandoned, never shown as complete.
class FalloFicheroInforme : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The report would have more pages than it can count: it is abandoned as
// when its file cannot be written, and the user is told why.
class FalloPaginasInforme : public FalloFicheroInforme {
public:
    FalloPaginasInforme() : FalloFicheroInforme("too many report pages") {}
};

class Informe {
public:
    Informe() = default;
    ~Informe();
    Informe(const Informe&) = delete;
    Informe& operator=(const Informe&) = delete;

    // "#" code " " for the codes of the format, "" for any other value.
    static std::string CodigoLinea(int codigo);
    // A text as it goes into the work file: every "#" doubled, and a blank
    // for each line break (CR LF, CR or LF), which would end the line.
    static std::string Escapa(const std::string& texto);
    // The lines of a text at its line breaks, blank lines at its end left
    // out; at least one.
    static std::vector<std::string> Lineas(const std::string& texto);
    // One cell: its escaped text and the plain cell end.
    static std::string Celda(const std::string& texto);
    // One header cell: its escaped text and the marker of its width class.
    static std::string CeldaCabecera(const std::string& texto, int clase);

    // Builds the whole work file. False when the report was abandoned, after
    // the user was told why; the lines written so far stay in the file.
    bool CargaReport();
    // The general-data block.
    bool ReportCabecera();
    // Creates the work file anew for writing; false (errno set) when it
    // cannot be created. The builder's first step; tests write lines with it.
    bool CreaFichero();

    // To be called before each line with the line's code (1 to 5): moves the
    // estimated position down and breaks the page when the line does not
    // fit (repeating the table header before a row). Other codes do nothing.
    void AvanzaLinea(int tipo);
    // Counts one more page (NumeroPaginas); past PaginasMaximas it throws
    // FalloPaginasInforme.
    void CuentaPagina();
    // Writes one line and its line end; throws FalloFicheroInforme.
    void Escribe(const std::string& linea);
    // The page advance, then line code `codigo` and the text.
    void EscribeLinea(int codigo, const std::string& texto);
    // A table header: advance, CabeceraTabla, the line.
    void EscribeCabecera(const std::string& celdas);
    // Line code 4 and the cells, after the advance.
    void EscribeFila(const std::string& celdas);

    // The working copy, open only while the builder runs.
    db::Database& Database() { return *basedatos_; }

    int PaginaActual = 1;
    // While building, the page being written; afterwards the page count
    // (the drawn display page included).
    int NumeroPaginas = 0;
    // The most pages a report may have: as many as the page counters hold.
    // Tests lower it to reach it.
    int PaginasMaximas = std::numeric_limits<int>::max();
    std::int32_t PosicionY = 0;
    std::string CabeceraTabla;

    // Body of a page and the estimated heights of its lines, twips.
    static constexpr std::int32_t kAltoCuerpo = 13200;
    static constexpr std::int32_t kAltoTitulo = 585;
    static constexpr std::int32_t kAltoLinea = 195;

private:
    void NuevaPagina();
    void Cierra();

    std::FILE* fichero_ = nullptr;
    db::Database* basedatos_ = nullptr;
};

// A step of the builder: a section written when its table is a group of
// the model. Sections report their own failures and return false.
struct SeccionInforme {
    std::int16_t cpu;
    const char* tabla;
    bool (*escribe)(Informe&);
};
// The sections in the order the builder runs them (the display section last).
const std::vector<SeccionInforme>& SeccionesInforme();

// The section writers (report/secciones_*.cpp).
bool ReportEntradasPROT(Informe& informe);
bool ReportAparamentaCTRL(Informe& informe);
bool ReportTemporizadoresManiobrasCTRL(Informe& informe);
bool ReportEntradasDigitalesCTRL(Informe& informe);
bool ReportEntradasPulsosCTRL(Informe& informe);
bool ReportEsperaConfirmacionCTRL(Informe& informe);
bool ReportANDsPROT(Informe& informe);
bool ReportSalidasPROT(Informe& informe);
bool ReportEventosPROT(Informe& informe);
bool ReportSalidasCTRL(Informe& informe);
bool ReportEventosCTRL(Informe& informe);
bool ReportBitMandoCTRL(Informe& informe);
bool ReportEventosCOMU(Informe& informe);
bool ReportLEDsCOMU(Informe& informe);
bool ReportActuacionCTRL(Informe& informe);
bool ReportFalloCTRL(Informe& informe);
bool ReportExitoCTRL(Informe& informe);
bool ReportGraficoCOMU(Informe& informe);

// How a section reports a failure that is not its own message: the work
// file's failure goes up to the builder; any other is shown ("MODULO
// <procedimiento>()" in debug mode) and the section returns false.
bool FalloSeccion(const std::string& procedimiento);
