// Fills the working copy of a new full demo configuration so that every
// settings group holds settings and the display holds as many objects as the
// editor allows: the largest report that model gives. Every signal a mask can
// name is set, every condition asks for every command bit and external state
// that has a name, every input has a terminal and every switchgear item is in
// use with two contacts.
#pragma once

#include <string>
#include <vector>

#include "display/editor_grafico.h"
#include "platform/db.h"

inline void FillConfiguration(const std::string& workingCopy) {
    auto bd = db::Database::open(workingCopy);
    db::Database::Transaction cambios(*bd);
    const auto sql = [&bd](const std::string& orden, const std::vector<db::Value>& valores = {}) {
        bd->execute(orden, valores);
    };

    sql("UPDATE Varios SET Subestacion = 'North substation', Linea = 'Feeder 220 kV #4', Comentarios = ?",
        {db::Value(std::string("Settings agreed with the operator after the 2026 review: the breaker failure "
                               "and the synchronism "
                               "check follow the new busbar layout; the old reclosing scheme stays off until "
                               "the line is rebuilt."))});

    sql("UPDATE [Entradas PROT] SET Codificacion = '01', ValorTextoEntrada = 'Function ' || Indice");
    // Every bit of every mask: 16 rows per record.
    for (const char* tabla : {"ANDs PROT", "Salidas PROT", "Eventos PROT", "Salidas CTRL", "Eventos CTRL",
                              "BitMando CTRL", "Eventos COMU", "LEDs COMU"}) {
        const std::string nombre = db::quoteName(tabla);
        sql("UPDATE " + nombre + " SET Codificacion = 'FFFF' || substr(Codificacion, 5)");
        const auto definicion = bd->tableDef(tabla);
        for (const db::FieldDef& campo : definicion->fields) {
            if (campo.name.rfind("Mascara", 0) == 0) sql("UPDATE " + nombre + " SET " + campo.name + " = -1");
            if (campo.name == "Alarma" || campo.name == "Parpadeo")
                sql("UPDATE " + nombre + " SET " + campo.name + " = -(Indice % 2)");
        }
    }
    // The 32 named command bits and the 16 external states.
    for (const char* tabla : {"Actuacion CTRL", "Fallo CTRL", "Exito CTRL"})
        sql("UPDATE " + db::quoteName(tabla) +
            " SET MascaraBitMando = '00000000FFFFFFFF', ValorBitMando = "
            "'000000005555AAAA', MascaraEstado = 'FFFF', ValorEstado = '00FF', Codificacion = "
            "'FFFFFFFF00000000' || 'FFFF' || 'AAAA555500000000' || 'FF00'");

    sql("UPDATE [Entradas CTRL] SET NombreAjuste = 'X' || Indice");
    sql("UPDATE [TiempoEntradas CTRL] SET TemporizadorAjustable = -1, TemporizadorEntradaControl = 10 + "
        "Indice");
    sql("UPDATE [TiempoAperturaCierre CTRL] SET AparamentaSeleccionada = -1, Contacto = 0, Temporizador = "
        "50 + NumeroOrden, EstadoTransicion = 1");
    sql("UPDATE [TiempoPrevio CTRL] SET TiempoActuacion = 100 + Indice");
    sql("UPDATE [TiempoFallo CTRL] SET TiempoFallo = 2000 + Indice");
    sql("UPDATE [TiempoSalida CTRL] SET TiempoSalida = 300 + Indice");
    sql("UPDATE [EsperaConfirmacion CTRL] SET Tiempo = 10 + Indice");

    // The display: objects of every family the report lists, each in a cell
    // of its own (two glyph rows apart, ten columns apart, on both pages).
    struct Objeto {
        int tipo, apa, cpu, operD, donde;
        const char* txt;
        const char* txtM;
        int unidad;
        const char* txtb0;
        const char* txtb1;
    };
    std::vector<Objeto> objetos = {
        {0, 0, 8, 0, 0, "", "", 0, "", ""},           {1, 0, 8, 0, 0, "", "", 0, "", ""},
        {2, 0, 8, 0, 0, "", "", 0, "", ""},           {3, 24, 8, 0, 0, "", "", 0, "", ""},
        {4, 3, 8, 0, 0, "", "", 0, "", ""},           {5, 8, 8, 0, 0, "", "", 0, "", ""},
        {6, 34, 8, 0, 0, "", "", 0, "", ""},          {7, 35, 8, 0, 0, "", "", 0, "", ""},
        {22, 0, 0, 0, 0, "IA", "", 0, "", ""},        {22, 0, 0, 0, 1, "IB", "", 0, "", ""},
        {22, 0, 0, 0, 2, "IC", "", 0, "", ""},        {42, 0, 0, 0, 0, "", "", 0, "", ""},
        {42, 0, 0, 0, 1, "", "", 1, "", ""},          {43, 0, 0, 0, 2, "", "64000000 1", 0, "", ""},
        {46, 0, 0, 0, 2, "", "000000002", 0, "", ""}, {44, 0, 0, 0, 0, "", "", 0, "", ""},
        {20, 0, 0, 0, 0, "", "", 0, "Z", "1"},
    };
    for (int bit = 0; bit < 8; ++bit) {
        objetos.push_back({23, 13 + bit, 0, 0, 0, "", "", 0, "OFF", "ON"});
        objetos.push_back({24, 26 + bit, 0, 0, 0, "", "", 0, "NO", "YES"});
    }
    for (int bit = 0; bit < 4; ++bit) objetos.push_back({45, 48 + bit, 0, 0, 0, "", "", 0, "0", "1"});
    for (int tipo = 11; tipo <= 19; ++tipo) objetos.push_back({tipo, 0, 0, 0, 0, "", "", 0, "", ""});

    const std::string inserta =
        "INSERT INTO [Grafico COMU] (Identificador, apaN2, apa, cpu, oper_d, donde, txt, txt_m, unidad_m, "
        "txtb0, "
        "txtb1, x, y, pag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    sql("DELETE FROM [Grafico COMU]");
    int id = 0, celda = 0;
    const auto pon = [&](const Objeto& o) {
        const int pagina = celda / 32, fila = 2 * (celda % 32 / 4), columna = 10 * (celda % 4);
        ++id;
        sql(inserta, {id, o.tipo, o.apa, o.cpu, o.operD, o.donde, std::string(o.txt), std::string(o.txtM),
                      o.unidad, std::string(o.txtb0), std::string(o.txtb1), fila, columna, pagina});
    };
    for (const Objeto& o : objetos) {
        pon(o);
        ++celda;
    }
    // Two manoeuvres, each with its label in the same cell (two rows each),
    // and the display's file name (its place holds characters of the name).
    for (int maniobra = 1; maniobra <= 2; ++maniobra) {
        pon({47, 0, 0, maniobra, 0, "", "", 0, "", ""});
        pon({21, 0, 0, 0, 0, maniobra == 1 ? "OPEN" : "CLOSE", "", 0, "", ""});
        ++celda;
    }
    ++id;
    sql(inserta, {id, 25, 0, int{'L'}, 0, 0, std::string("INEA"), std::string(""), 0, std::string(""),
                  std::string(""), int{'C'}, int{'N'}, int{'F'}});
    // Free texts up to the most rows the table may hold.
    for (int texto = 1; id < kMaximoObjetos; ++texto, ++celda)
        pon({21, 0, 0, 0, 0, ("Text " + std::to_string(texto)).c_str(), "", 0, "", ""});
    cambios.commit();
}
