// The sections that list the items tied to input terminals or carrying
// timers: protection inputs, switchgear, manoeuvre orders, digital inputs,
// pulse inputs and the confirmation time-out. Most read a query joining the
// control inputs (which hold each input's terminal name) with the table of
// the items that own them.
#include <cstdint>
#include <string>
#include <vector>

#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "language/nombres_generados.h"
#include "platform/db.h"
#include "report/informe.h"

namespace {

// A column of a section's table: its heading's text number and width class.
struct Columna {
    // The dictionary number of the heading's text.
    std::int16_t texto;
    int clase;
};

// Writes the section's title line, then one header row with one heading cell per column in the
// given order; the rows that follow must give their cells in the same order and number.
void Cabecera(Informe& informe, std::int16_t titulo, const std::vector<Columna>& columnas) {
    informe.EscribeLinea(kLineaTituloSeccion, gDiccionario.Texto(titulo));
    std::string cabecera;
    for (const Columna& c : columnas) cabecera += Informe::CeldaCabecera(gDiccionario.Texto(c.texto), c.clase);
    informe.EscribeCabecera(cabecera);
}

// An input that has no terminal carries the text "not assigned" as its
// terminal's name, in whatever language the names were last put in.
bool SinBorna(const db::Value& borna) {
    // Both sides are trimmed, so padding in the stored name or in the dictionary text does not
    // hide a match; the comparison uses the dictionary's current text.
    return common::trimBlanks(borna.toText()) == common::trimBlanks(gDiccionario.Texto(kTextoSinBorna));
}
std::string Borna(const db::Value& borna) {
    // An unassigned terminal prints as "-"; any other name is printed untrimmed.
    return SinBorna(borna) ? "-" : borna.toText();
}

// The digital and pulse inputs: a row for each input that has a terminal.
bool EntradasConBorna(Informe& informe, std::int16_t titulo, const std::string& consulta,
                      const std::vector<Columna>& columnas, bool conTiempo) {
    // The heading is written before the query runs, so a failing query leaves a heading with no
    // rows; its exception reaches the caller's catch.
    Cabecera(informe, titulo, columnas);
    auto rs = informe.Database().openRecordset(consulta, db::RecordsetType::Snapshot);
    for (; !rs->eof(); rs->moveNext()) {
        // Inputs without a terminal get no row at all, unlike the manoeuvre and switchgear
        // sections, which print "-".
        if (SinBorna(rs->field("Borna"))) continue;
        // The owner's name is read by position, as the second selected column, because both joined
        // tables supply a NombreAjuste column.
        std::string fila = Informe::Celda(rs->field("NumeroOrden").toText()) +
                           Informe::Celda(rs->field(1).toText()) + Informe::Celda(rs->field("Borna").toText());
        // Only the digital inputs pass true, together with a fourth heading, so the cells always
        // match the headings; a timer that is not adjustable gives a blank cell.
        if (conTiempo)
            fila += Informe::Celda(rs->field("TemporizadorAjustable").toBool()
                                       ? rs->field("TemporizadorEntradaControl").toText()
                                       : " ");
        informe.EscribeFila(fila);
    }
    informe.Escribe("");
    // Always true here; any failure arrives as an exception.
    return true;
}

}  // namespace

bool ReportEsperaConfirmacionCTRL(Informe& informe) {
    try {
        Cabecera(informe, 1890, {{1869, kCorto}, {1870, kLargo}, {1891, kCorto}});
        // Opens the table or saved query by its name, and every record gets a row with no filter.
        auto rs = informe.Database().openRecordset("EsperaConfirmacion CTRL", db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext())
            informe.EscribeFila(Informe::Celda(rs->field("Indice").toText()) +
                                Informe::Celda(rs->field("NombreAjuste").toText()) +
                                Informe::Celda(rs->field("Tiempo").toText()));
        informe.Escribe("");
        return true;
    } catch (...) {
        // Any exception makes the section's result FalloSeccion's.
        return FalloSeccion("ReportEsperaConfirmacionCTRL");
    }
}

bool ReportEntradasPROT(Informe& informe) {
    try {
        Cabecera(informe, 1904, {{1869, kCorto}, {1870, kLargo}, {1905, kLargo}, {1896, kCorto}});
        auto rs = informe.Database().openRecordset("Entradas PROT", db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) {
            // "00": the input has no function.
            if (rs->field("Codificacion").toText() == "00") continue;
            const std::string indice = rs->field("Indice").toText();
            informe.EscribeFila(Informe::Celda(indice) + Informe::Celda(rs->field("NombreAjuste").toText()) +
                                Informe::Celda(rs->field("ValorTextoEntrada").toText()) +
                                Informe::Celda("EP " + indice));
        }
        informe.Escribe("");
        return true;
    } catch (...) {
        return FalloSeccion("ReportEntradasPROT");
    }
}

bool ReportEntradasDigitalesCTRL(Informe& informe) {
    try {
        // Only inputs of type 'ED' that have a matching index in the timer table reach the rows.
        return EntradasConBorna(
            informe, 1895,
            "SELECT [Entradas CTRL].NumeroOrden, [TiempoEntradas CTRL].NombreAjuste, [Entradas CTRL].NombreAjuste "
            "AS Borna, [TiempoEntradas CTRL].TemporizadorAjustable, [TiempoEntradas CTRL].TemporizadorEntradaControl "
            "FROM [Entradas CTRL] INNER JOIN [TiempoEntradas CTRL] ON [Entradas CTRL].NumeroOrden = "
            "[TiempoEntradas CTRL].Indice WHERE (([Entradas CTRL].TipoEntrada='ED'));",
            {{1869, kCorto}, {1870, kLargo}, {1896, kCorto}, {1891, kCorto}}, true);
    } catch (...) {
        return FalloSeccion("ReportEntradasDigitalesCTRL");
    }
}

bool ReportEntradasPulsosCTRL(Informe& informe) {
    try {
        // Only inputs of type 'Pulsos' are listed, and the section has no timer column.
        return EntradasConBorna(
            informe, 1897,
            "SELECT [Entradas CTRL].NumeroOrden, [EntradasPulsos CTRL].NombreAjuste, [Entradas CTRL].NombreAjuste "
            "AS Borna FROM [Entradas CTRL] INNER JOIN [EntradasPulsos CTRL] ON [Entradas CTRL].NumeroOrden = "
            "[EntradasPulsos CTRL].Indice WHERE (([Entradas CTRL].TipoEntrada='Pulsos'));",
            {{1869, kCorto}, {1870, kLargo}, {1896, kCorto}}, false);
    } catch (...) {
        return FalloSeccion("ReportEntradasPulsosCTRL");
    }
}

bool ReportTemporizadoresManiobrasCTRL(Informe& informe) {
    try {
        Cabecera(informe, 1898,
                 {{1869, kCorto}, {1899, kLargo}, {1896, kCorto}, {1900, kCorto}, {1901, kCorto}, {1902, kCorto}});
        // Three inner joins: an order is listed only if all three timer tables hold a record with
        // its number.
        auto rs = informe.Database().openRecordset(
            "SELECT [TiempoPrevio CTRL].Indice, [TiempoPrevio CTRL].NombreAjuste, [Entradas CTRL].NombreAjuste As "
            "Borna, [TiempoPrevio CTRL].TiempoActuacion, [TiempoFallo CTRL].TiempoFallo, [TiempoSalida "
            "CTRL].TiempoSalida FROM (([Entradas CTRL] INNER JOIN [TiempoPrevio CTRL] ON [Entradas CTRL].NumeroOrden "
            "= [TiempoPrevio CTRL].Indice) INNER JOIN [TiempoFallo CTRL] ON [Entradas CTRL].NumeroOrden = "
            "[TiempoFallo CTRL].Indice) INNER JOIN [TiempoSalida CTRL] ON [Entradas CTRL].NumeroOrden = "
            "[TiempoSalida CTRL].Indice WHERE (([Entradas CTRL].TipoEntrada='Orden')); ",
            db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext())
            informe.EscribeFila(Informe::Celda(rs->field("Indice").toText()) +
                                Informe::Celda(rs->field(1).toText()) + Informe::Celda(Borna(rs->field("Borna"))) +
                                Informe::Celda(rs->field("TiempoActuacion").toText()) +
                                Informe::Celda(rs->field("TiempoFallo").toText()) +
                                Informe::Celda(rs->field("TiempoSalida").toText()));
        informe.Escribe("");
        return true;
    } catch (...) {
        return FalloSeccion("ReportTemporizadoresManiobrasCTRL");
    }
}

bool ReportAparamentaCTRL(Informe& informe) {
    try {
        // Some configurations keep a transition state per switchgear item.
        bool conTransicion = false;
        // If the table has no definition, conTransicion stays false.
        if (const auto tabla = informe.Database().tableDef("TiempoAperturaCierre CTRL"))
            for (const db::FieldDef& campo : tabla->fields) conTransicion |= campo.name == "EstadoTransicion";
        std::vector<Columna> columnas = {{1869, kCorto}, {1870, kLargo}, {1896, kCorto}, {1909, kCorto},
                                         {1910, kCorto}};
        // The sixth heading, the optional column in the SELECT and the optional cell below all
        // depend on the same flag.
        if (conTransicion) columnas.push_back({1911, kCorto});
        Cabecera(informe, 1908, columnas);
        // Unlike the other sections, this query joins on the input's Indice. The ORDER BY on
        // NumeroOrden is what puts each item's two rows next to each other.
        auto rs = informe.Database().openRecordset(
            std::string("SELECT [TiempoAperturaCierre CTRL].NumeroOrden, [TiempoAperturaCierre "
                        "CTRL].AparamentaSeleccionada, [TiempoAperturaCierre CTRL].Contacto, [TiempoAperturaCierre "
                        "CTRL].Configurable, [TiempoAperturaCierre CTRL].NombreAjuste, [Entradas CTRL].NombreAjuste "
                        "As Borna, ") +
                (conTransicion ? "[TiempoAperturaCierre CTRL].EstadoTransicion, " : "") +
                "[TiempoAperturaCierre CTRL].TipoTemporizador, [TiempoAperturaCierre CTRL].Temporizador FROM "
                "[Entradas CTRL] INNER JOIN [TiempoAperturaCierre CTRL] ON [Entradas CTRL].Indice = "
                "[TiempoAperturaCierre CTRL].NumeroOrden WHERE (([Entradas CTRL].TipoEntrada = 'Apa')) ORDER BY "
                "[TiempoAperturaCierre CTRL].NumeroOrden;",
            db::RecordsetType::Snapshot);
        // Rows come in pairs per item: its opening row, then its closing row.
        while (!rs->eof()) {
            // Only the current row is skipped. The next row goes through the same test, so a pair
            // whose two rows both carry these flags is skipped whole.
            if (!rs->field("AparamentaSeleccionada").toBool() && rs->field("Configurable").toBool()) {
                rs->moveNext();  // a configurable item not in use
                continue;
            }
            // Integer division maps rows 1 and 2 to item 1, and rows 3 and 4 to item 2.
            const long long item = (rs->field("NumeroOrden").toInt() + 1) / 2;
            // The fifth selected column, the item's own name, is read by position because the
            // terminal's NombreAjuste is also selected.
            const std::string nombre = rs->field(4).toText();
            const std::string borna = Borna(rs->field("Borna"));
            const std::string apertura = rs->field("Temporizador").toText();
            // From here on, every field read comes from the closing row.
            rs->moveNext();
            // A last item without its closing row is printed as far as it goes.
            const bool cierre = !rs->eof();
            std::string fila = Informe::Celda(std::to_string(item)) + Informe::Celda(nombre + "-A") +
                               Informe::Celda(borna) + Informe::Celda(apertura) +
                               Informe::Celda(cierre ? rs->field("Temporizador").toText() : "");
            if (conTransicion)
                fila += Informe::Celda(cierre ? common::trimBlanks(rs->field("EstadoTransicion").toText()) : "");
            informe.EscribeFila(fila);
            // Stops before any field is read at the end of the recordset.
            if (!cierre) break;
            // When the closing row has no contact, a "-B" row gives that row's name and terminal.
            // With the transition column, two empty cells fill the timer columns, so the state
            // lands under its own heading.
            if (!rs->field("Contacto").toBool()) {
                std::string filaB = Informe::Celda(" ") + Informe::Celda(rs->field(4).toText() + "-B") +
                                    Informe::Celda(Borna(rs->field("Borna")));
                if (conTransicion)
                    filaB += Informe::Celda("") + Informe::Celda("") +
                             Informe::Celda(common::trimBlanks(rs->field("EstadoTransicion").toText()));
                informe.EscribeFila(filaB);
            }
            // Steps past the closing row to the next item's opening row.
            rs->moveNext();
        }
        informe.Escribe("");
        return true;
    } catch (...) {
        return FalloSeccion("ReportAparamentaCTRL");
    }
}
