/*
 * Loads, from the model database and a configuration file, the point lists used by the display,
 * and the palette of graphic objects. Each loader rebuilds its global lists from scratch and ends
 * every list or column with an entry whose Indice is -1. A point whose name is Null gets "" as its
 * name, and its record is noted in the optional sinNombre vector so the caller can show one
 * message for all of them. Any exception is reported under the loader's name, and the loader then
 * returns false, leaving its lists partly filled.
 */
#include "configdb/listas_grafico.h"

#include <memory>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/errores_bd.h"
#include "common/listas_grafico.h"
#include "common/rutinas_ficheros.h"
#include "common/rutinas_tablas.h"
#include "platform/db.h"
#include "platform/ui.h"

namespace {

using common::int16Field;

// Text numbers looked up in gDiccionario for titles and messages.
constexpr std::int16_t kTextoTitulo = 148;
constexpr std::int16_t kTextoErrorBaseDatos = 529;
constexpr std::int16_t kTextoSinObjeto = 532;
constexpr std::int16_t kTextoSinNombre = 3651;         // table, record, field

// The palette loader's messages: in debug mode its name and "()" come first.
void AvisoPaleta(const std::string& texto) {
    ui::current().setPointer(ui::Pointer::Default);
    ui::message((gDepuracion ? "CargaTodosObjetos()\r" : "") + texto, ui::Buttons::Ok, ui::Icon::Critical,
                gDiccionario.Texto(kTextoTitulo));
}

// Read-only by default; CargaTodosObjetos asks for exclusive access. An open failure throws to the
// caller's catch.
std::unique_ptr<db::Database> AbreModelo(db::OpenMode modo = db::OpenMode::ReadOnly) {
    return db::Database::open(common::modelDatabasePath(), modo);
}

std::unique_ptr<db::Recordset> AbreTabla(db::Database& bd, const std::string& tabla) {
    return bd.openRecordset(tabla, db::RecordsetType::Dynaset);
}

// Rows of a table, counted as the loaders count them (last row, count, back).
long long CuentaFilas(db::Recordset& rs) {
    if (rs.eof()) return 0;
    rs.moveLast();
    const long long n = rs.recordCount();
    rs.moveFirst();
    return n;
}

// Only Indice is set; the other fields keep their defaults.
PuntoLista Fin() {
    PuntoLista fin;
    fin.Indice = -1;
    return fin;
}

// Puts the end entry at row `fila` of a column, growing it when needed.
void TerminaColumna(std::vector<PuntoLista>& columna, std::size_t fila) {
    // For example, a column of size 2 with fila 3 grows to 4 entries, and entry 3 becomes the end
    // entry.
    if (columna.size() <= fila) columna.resize(fila + 1);
    columna[fila] = Fin();
}

// A point in a fixed-size column: more than the column holds is refused.
void PonPunto(std::vector<PuntoLista>& columna, std::size_t fila, PuntoLista punto) {
    // The last slot is kept for the end entry. With a column of 10, rows 0 to 8 are accepted and
    // row 9 throws "More than 9 points", which ends the loader in its catch.
    if (fila + 1 >= columna.size())
        throw db::Error(db::ErrorKind::Overflow, "More than " + std::to_string(columna.size() - 1) +
                                                     " points in one column of a display list.");
    columna[fila] = std::move(punto);
}

// A point's name: Null reads as "" and the record (at `posicion` from 0) is
// noted for the caller's one message.
std::string NombreDe(const db::Recordset& rs, const char* campo, const std::string& tabla, std::size_t posicion,
                     std::vector<std::string>* sinNombre) {
    const db::Value valor = rs.field(campo);
    if (!valor.isNull()) return valor.toText();
    if (sinNombre)
        sinNombre->push_back(gDiccionario.Texto(kTextoSinNombre, tabla,
                                                NombraRegistro(rs, static_cast<long long>(posicion) + 1), campo));
    return "";
}

// The suffix of the per-model table names, such as "PMed " plus this.
std::string BaseModelo() {
    return QuitaExtension(gBaseDatosModelo);
}

}  // namespace

bool CargaMedidas(std::vector<std::string>* sinNombre) {
    // Two blank entries, so that a model without the table still has room for the end entry at 0.
    PMed.assign(2, PuntoMedida{});
    std::size_t i = 0;
    try {
        auto bd = AbreModelo();
        const std::string tabla = "PMed " + BaseModelo();
        if (ExisteTabla(tabla, bd.get())) {
            auto rs = AbreTabla(*bd, tabla);
            // One slot per row plus one for the end entry. For example, 3 rows give 4 slots,
            // points 0 to 2 and the end at 3.
            PMed.assign(static_cast<std::size_t>(CuentaFilas(*rs)) + 1, PuntoMedida{});
            for (; !rs->eof(); rs->moveNext(), ++i) {
                PuntoMedida& p = PMed[i];
                p.Indice = static_cast<std::int16_t>(i);
                p.Tipo = int16Field(rs->field("Tipo"), "Tipo");
                p.Nombre = NombreDe(*rs, "Nombre", tabla, i, sinNombre);
                p.CPU = int16Field(rs->field("CPU"), "CPU");
                p.Unidad = int16Field(rs->field("Unidad"), "Unidad");
                p.Unidades = rs->field("Unidades").toText();
                p.Donde = int16Field(rs->field("Donde"), "Donde");
            }
        }
        // i is the number of rows read, or 0 when the table is absent.
        PMed[i].Indice = -1;
        return true;
    } catch (const std::exception& e) {
        common::reportFailure("CargaMedidas", e);
        return false;
    }
}

bool CargaEstadoEventos(const std::string& fichero, std::vector<std::string>* sinNombre) {
    try {
        // Blank columns first: nothing of an earlier model stays past the new end entries.
        const std::vector<PuntoLista> columnaFija(kFilasColumnaFija);
        PEst.assign(4, columnaFija);
        PEventos.assign(4, columnaFija);
        std::size_t filas[3] = {0, 0, 0};
        {
            auto bd = AbreModelo();
            const std::string tabla = "PEst " + BaseModelo();
            auto rs = AbreTabla(*bd, tabla);
            // Each CPU's column has its own row counter in filas. Rows with no usable
            // ByteComunicaciones, or with a CPU outside 0 to 2, are skipped.
            for (std::size_t k = 0; !rs->eof(); rs->moveNext(), ++k) {
                const db::Value byte = rs->field("ByteComunicaciones");
                if (byte.isNull() || byte.toText().empty() || byte.toInt() == -1) continue;
                const std::int16_t cpu = int16Field(rs->field("CPU"), "CPU");
                if (cpu < 0 || cpu > 2) continue;
                std::size_t& r = filas[cpu];
                PonPunto(PEst[static_cast<std::size_t>(cpu)], r,
                         {static_cast<std::int16_t>(r), NombreDe(*rs, "Descripcion", tabla, k, sinNombre),
                          int16Field(byte, "ByteComunicaciones"), int16Field(rs->field("Bit"), "Bit")});
                ++r;
            }
        }
        // filas[c] is the count of points in column c, so the end entry follows the last point.
        for (int c = 0; c < 3; ++c) TerminaColumna(PEst[static_cast<std::size_t>(c)], filas[c]);

        // Events: protection from slot 0, communication ending at slot 95,
        // control just below the communication ones.
        std::size_t eventos[3] = {0, 0, 0};
        // The events come from the configuration file, not from the model.
        auto bd = db::Database::open(fichero, db::OpenMode::ReadOnly);
        // Row k goes to slot primeraRanura+k, which is split into byte s/8 and bit s%8. For
        // example, 4 COMU rows start at slot 92, which is byte 11, bit 4.
        const auto carga = [&](const char* tabla, int columna, long long primeraRanura) {
            auto rs = AbreTabla(*bd, tabla);
            for (std::size_t k = 0; !rs->eof(); rs->moveNext(), ++k) {
                const long long s = primeraRanura + static_cast<long long>(k);
                PonPunto(PEventos[static_cast<std::size_t>(columna)], k,
                         {static_cast<std::int16_t>(k), NombreDe(*rs, "NombreAjuste", tabla, k, sinNombre),
                          static_cast<std::int16_t>(s / 8), static_cast<std::int16_t>(s % 8)});
                // After the loop this holds the number of rows loaded into the column.
                eventos[columna] = k + 1;
            }
        };
        if (ExisteTabla("Eventos PROT", bd.get())) carga("Eventos PROT", 0, 0);
        long long nc = 0;
        if (ExisteTabla("Eventos COMU", bd.get())) {
            // COMU is counted first because the CTRL slots are placed below it. With 4 COMU rows
            // and 3 CTRL rows, CTRL starts at slot 89 (byte 11, bit 1). Without COMU, CTRL ends at
            // slot 95.
            nc = CuentaFilas(*AbreTabla(*bd, "Eventos COMU"));
            carga("Eventos COMU", 2, 96 - nc);
        }
        if (ExisteTabla("Eventos CTRL", bd.get())) {
            const long long nt = CuentaFilas(*AbreTabla(*bd, "Eventos CTRL"));
            carga("Eventos CTRL", 1, 96 - nc - nt);
        }
        for (int c = 0; c < 3; ++c) TerminaColumna(PEventos[static_cast<std::size_t>(c)], eventos[c]);
        return true;
    } catch (const std::exception& e) {
        common::reportFailure("CargaEstadoEventos", e);
        return false;
    }
}

bool CargaEntradasSalidas(std::vector<std::string>* sinNombre) {
    // Four columns are filled: CPU 0 inputs and outputs, then CPU 1 inputs and outputs.
    PIO.assign(5, std::vector<PuntoLista>(2));
    std::size_t filas[4] = {0, 0, 0, 0};
    try {
        auto bd = AbreModelo();
        const char* const tabla = "QZ_tarvo IO";
        if (ExisteTabla(tabla, bd.get())) {
            auto rs = AbreTabla(*bd, tabla);
            // Every column can hold every row plus its end entry, so the direct indexing below
            // cannot overrun.
            PIO.assign(5, std::vector<PuntoLista>(static_cast<std::size_t>(CuentaFilas(*rs)) + 1));
            for (std::size_t k = 0; !rs->eof(); rs->moveNext(), ++k) {
                const std::int16_t cpu = int16Field(rs->field("CPU"), "CPU");
                if (cpu != 0 && cpu != 1) continue;
                // Only the exact text "Entrada" counts as an input; any other Tipo goes to the
                // output column.
                const bool entrada = rs->field("Tipo").toText() == "Entrada";
                // For example, a CPU 1 output goes to column 1*2+1 = 3.
                const int columna = cpu * 2 + (entrada ? 0 : 1);
                std::size_t& r = filas[columna];
                PIO[static_cast<std::size_t>(columna)][r] = {static_cast<std::int16_t>(r),
                                                             NombreDe(*rs, "nombre", tabla, k, sinNombre),
                                                             int16Field(rs->field("donde"), "donde"),
                                                             int16Field(rs->field("Bit"), "Bit")};
                ++r;
            }
        }
        for (int c = 0; c < 4; ++c) TerminaColumna(PIO[static_cast<std::size_t>(c)], filas[c]);
        return true;
    } catch (const std::exception& e) {
        common::reportFailure("CargaEntradasSalidas", e);
        return false;
    }
}

bool CargaContadoresAnalogicas(std::vector<std::string>* sinNombre) {
    PContadores.assign(3, std::vector<PuntoLista>(2));
    std::size_t filas[3] = {0, 0, 0};
    try {
        auto bd = AbreModelo();
        const char* const tabla = "QZ_tarvo MedidasContadoresAnalogicas";
        if (ExisteTabla(tabla, bd.get())) {
            auto rs = AbreTabla(*bd, tabla);
            PContadores.assign(3, std::vector<PuntoLista>(static_cast<std::size_t>(CuentaFilas(*rs)) + 1));
            for (std::size_t k = 0; !rs->eof(); rs->moveNext(), ++k) {
                const std::int16_t tipo = int16Field(rs->field("Tipo"), "Tipo");
                // Tipo 3, 4 and 5 go to columns 0, 1 and 2; for example, Tipo 4 goes to column 1.
                // Other types are skipped.
                if (tipo < 3 || tipo > 5) continue;
                const int columna = tipo - 3;
                std::size_t& r = filas[columna];
                // Unlike the other lists, the third field here is the CPU and the fourth is Donde.
                PContadores[static_cast<std::size_t>(columna)][r] = {
                    static_cast<std::int16_t>(r), NombreDe(*rs, "Nombre", tabla, k, sinNombre),
                    int16Field(rs->field("CPU"), "CPU"), int16Field(rs->field("Donde"), "Donde")};
                ++r;
            }
        }
        for (int c = 0; c < 3; ++c) TerminaColumna(PContadores[static_cast<std::size_t>(c)], filas[c]);
        return true;
    } catch (const std::exception& e) {
        common::reportFailure("CargaContadoresAnalogicas", e);
        return false;
    }
}

bool CargaAparamentaManiobras(const std::string& fichero, std::vector<std::string>* sinNombre) {
    try {
        // Switchgear items of the model.
        PAparamenta.assign(2, AparamentaConfigurable{});
        std::size_t n = 0;
        {
            auto bd = AbreModelo();
            const char* const tabla = "QZ_tarvo Aparamenta Configurable CTRL";
            if (ExisteTabla(tabla, bd.get())) {
                auto rs = AbreTabla(*bd, tabla);
                PAparamenta.assign(static_cast<std::size_t>(CuentaFilas(*rs)) + 1, AparamentaConfigurable{});
                for (; !rs->eof(); rs->moveNext()) {
                    // Only configurable items are kept; n counts them.
                    if (!rs->field("Configurable").toBool()) continue;
                    AparamentaConfigurable& a = PAparamenta[n];
                    a.Indice = static_cast<std::int16_t>(n);
                    a.PosicionEstado = int16Field(rs->field("PosicionEstado"), "PosicionEstado");
                    a.ByteComunicacion = int16Field(rs->field("ByteComunicacion"), "ByteComunicacion");
                    // The position within its byte decides the class. For example, PosicionEstado
                    // 10 gives 2 and class 1, and 13 gives 5 and class 0.
                    a.Clase = (a.PosicionEstado % 8) < 4 ? 1 : 0;
                    ++n;
                }
            }
        }
        // PAparamenta has at least 2 entries, so n = 0 fits.
        PAparamenta[n].Indice = -1;

        auto configuracion = db::Database::open(fichero, db::OpenMode::ReadOnly);
        // Their names: the k-th configurable timer row names the k-th item.
        // A table with fewer such rows leaves the last items unnamed.
        const char* const tiempos = "TiempoAperturaCierre CTRL";
        if (ExisteTabla(tiempos, configuracion.get())) {
            auto rs = AbreTabla(*configuracion, tiempos);
            std::size_t posicion = 0;
            // k moves only on configurable rows, while posicion counts every row for the record
            // number in the message. The loop stops at the end entry or at the end of the table.
            for (std::size_t k = 0; PAparamenta[k].Indice != -1 && !rs->eof(); rs->moveNext(), ++posicion) {
                if (!rs->field("Configurable").toBool()) continue;
                PAparamenta[k++].Nombre = NombreDe(*rs, "NombreAjuste", tiempos, posicion, sinNombre);
            }
        }

        // Configurable orders.
        POrdenes.assign(2, PuntoLista{});
        // n is reused as the count of configurable orders.
        n = 0;
        const char* const previos = "TiempoPrevio CTRL";
        if (ExisteTabla(previos, configuracion.get())) {
            auto rs = AbreTabla(*configuracion, previos);
            POrdenes.assign(static_cast<std::size_t>(CuentaFilas(*rs)) + 1, PuntoLista{});
            for (std::size_t posicion = 0; !rs->eof(); rs->moveNext(), ++posicion) {
                if (!rs->field("Configurable").toBool()) continue;
                // The third field takes the row's Indice column; the fourth is always 0.
                POrdenes[n] = {static_cast<std::int16_t>(n),
                               NombreDe(*rs, "NombreAjuste", previos, posicion, sinNombre),
                               int16Field(rs->field("Indice"), "Indice"), 0};
                ++n;
            }
        }
        POrdenes[n].Indice = -1;
        // The configuration file is closed before the model is opened again below.
        configuracion.reset();

        // Manoeuvres of CPU 0, from entry 1; entry 0 is "no manoeuvre".
        PMan.assign(1, PuntoLista{});
        auto bd = AbreModelo();
        // The name takes the first 8 characters of gBaseDatosModelo, or the whole name if it is
        // shorter, and not BaseModelo(). This list has no -1 end entry.
        const std::string maniobras = "PMan " + gBaseDatosModelo.substr(0, 8);
        auto rs = AbreTabla(*bd, maniobras);
        // Their place in the manoeuvre dialog's list: after the real orders.
        const auto ordenes = static_cast<std::int16_t>(n);
        for (std::size_t posicion = 0; !rs->eof(); rs->moveNext(), ++posicion) {
            if (int16Field(rs->field("CPU"), "CPU") != 0) continue;
            // m is the size before the push, so the first manoeuvre is 1. With 3 orders it gets
            // place 3, and the next one gets 4.
            const auto m = static_cast<std::int16_t>(PMan.size());
            PMan.push_back({int16Field(rs->field("Indice"), "Indice"),
                            NombreDe(*rs, "Nombre", maniobras, posicion, sinNombre),
                            static_cast<std::int16_t>(ordenes + m - 1), 0});
        }
        return true;
    } catch (const std::exception& e) {
        common::reportFailure("CargaAparamentaManiobras", e);
        return false;
    }
}

std::vector<EntradaPaleta> EntradasDeCodigo(std::int16_t codigo) {
    struct Fila {
        std::int16_t desde, hasta, texto, boton;
    };
    // Each row maps a range of object codes to a text number and a button. For example, code 15
    // falls in 13 to 20 and gives text 544, button 23. Codes 25 and 47 share one entry.
    static constexpr Fila kCodigos[] = {
        {0, 0, 533, -1},   {1, 2, 534, 0},    {3, 3, 535, 4},    {4, 4, 536, 11},   {5, 6, 537, 2},
        {7, 7, 538, 12},   {8, 8, 539, 5},    {9, 9, 540, 8},    {10, 10, 541, 9},  {11, 11, 542, 21},
        {12, 12, 543, 22}, {13, 20, 544, 23}, {21, 21, 545, 13}, {22, 22, 546, 10}, {23, 24, 547, 3},
        {25, 25, 548, 1},  {47, 47, 548, 1},  {26, 33, 549, 24}, {34, 34, 550, 6},  {35, 35, 551, 7},
        {36, 36, 552, 20}, {37, 37, 553, 19}, {38, 38, 554, 14}, {39, 39, 555, 15}, {40, 40, 556, 16},
        {41, 41, 557, 17}, {42, 42, 558, 18}, {43, 43, 560, 42}, {45, 45, 561, 43}, {46, 46, 562, 44},
        {48, 55, 563, 45}, {56, 56, 564, 47}, {128, 128, 559, 25},
    };
    std::vector<EntradaPaleta> entradas;
    for (const Fila& f : kCodigos)
        if (codigo >= f.desde && codigo <= f.hasta) entradas.push_back({f.texto, f.boton});
    // Code 43 gets a second entry, so it adds two palette items.
    if (codigo == 43) entradas.push_back({560, 46});
    // Codes in no range, such as 44, give an empty list, and CargaTodosObjetos skips them.
    return entradas;
}

std::int16_t BotonDeCaracter(std::int16_t codigo) {
    static constexpr std::int16_t kCaracteres[][2] = {
        {128, 26}, {179, 27}, {180, 28}, {191, 29}, {192, 30}, {193, 31}, {194, 32}, {195, 33}, {196, 34},
        {197, 35}, {217, 36}, {218, 37}, {244, 38}, {252, 39}, {254, 40}, {255, 41}, {178, 48}, {221, 49},
    };
    // A linear lookup; for example, 196 gives button 34, and an unlisted code gives -1.
    for (const auto& c : kCaracteres)
        if (c[0] == codigo) return c[1];
    return -1;
}

bool CargaTodosObjetos() {
    std::unique_ptr<db::Database> bd;
    try {
        bd = AbreModelo(db::OpenMode::Exclusive);
    } catch (const db::Error& e) {
        AvisoPaleta(gDiccionario.Texto(kTextoErrorBaseDatos) + " " + std::to_string(e.number()) + "." +
                    e.description());
        return false;
    }
    try {
        // Entry 0 is the "no object" choice, with code and button -1.
        ObjetosGraficos.assign(1, ObjetoDisponible{gDiccionario.Texto(kTextoSinObjeto), 0, -1, -1, 0});
        bool conCaracteres = false;
        auto rs = AbreTabla(*bd, "QZ_tarvo Objetos Graficos COMU");
        for (; !rs->eof(); rs->moveNext()) {
            const std::int16_t codigo = int16Field(rs->field("ObjetoGrafico"), "ObjetoGrafico");
            const std::vector<EntradaPaleta> entradas = EntradasDeCodigo(codigo);
            if (entradas.empty()) continue;
            const std::int16_t version = int16Field(rs->field("Version"), "Version");
            for (const EntradaPaleta& e : entradas)
                ObjetosGraficos.push_back({gDiccionario.Texto(e.texto), 0, codigo, e.boton, version});
            // Only object code 11 brings the text characters. If it appears twice, the later read
            // replaces the earlier one.
            if (codigo != 11) continue;
            conCaracteres = true;
            std::vector<ObjetoDisponible> caracteres;
            auto textos = AbreTabla(*bd, "QZ_tarvo ObjetosTexto COMU");
            for (; !textos->eof(); textos->moveNext()) {
                ObjetoDisponible c;
                c.Codigo = int16Field(textos->field("Codigo"), "Codigo");
                c.Boton = BotonDeCaracter(c.Codigo);
                // The character's button, or 0 when it has none.
                c.CodigoObjeto = c.Boton == -1 ? 0 : c.Boton;
                caracteres.push_back(c);
            }
            // Replaced only after every row is read, so a failure keeps the previous list.
            ObjetosTexto = std::move(caracteres);
        }
        // A model without texts has no display characters either.
        if (!conCaracteres) ObjetosTexto.clear();
        return true;
    } catch (const std::exception& e) {
        // The database is closed before the message is shown.
        bd.reset();
        // A database error shows its own description and number. Any other exception shows its
        // what() text with the General kind's number.
        const auto* error = dynamic_cast<const db::Error*>(&e);
        AvisoPaleta(std::string(error ? error->description() : e.what()) + " (" +
                    std::to_string(error ? error->number() : static_cast<int>(db::ErrorKind::General)) + ")");
        return false;
    }
}
