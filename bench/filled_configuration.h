// The largest report the full demo model gives: FillConfiguration fills the
// working copy of a new configuration so that every settings group holds
// settings, and FilledDisplay is a display of as many rows as the editor
// allows, with objects of every family the model offers (DemoConfiguration
// places it). Every signal a mask can name is set, every condition asks for
// every command bit and external state that has a name, every input has a
// terminal and every switchgear item is in use with two contacts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display_objects.h"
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
    cambios.commit();
}

// 64 rows on both pages. Page 1: a feeder bay drawn with switchgear, symbols
// and line characters, its markers, measurements, counter, analogue values,
// function marker and alarms indicator. Page 2: the manoeuvres, a state, an
// event and terminal texts on every CPU that has points, and the other
// display characters. Then the display's file name. The model offers no
// three-pole switch: its two switchgear items are too few for one.
inline std::vector<DisplayClick> FilledDisplay() {
    using K = std::int16_t;
    const auto click = [](int page, int row, int column, K kind, DialogPicks picks = {}) {
        return DisplayClick{page, row, column, kind, std::move(picks)};
    };
    const auto typed = [](std::string text1, std::string text2 = "") {
        DialogPicks p;
        p.text1 = std::move(text1);
        p.text2 = std::move(text2);
        return p;
    };
    // A switchgear item with its two orders (-1: manoeuvres not permitted).
    const auto item = [](int row, int order1 = -1, int order2 = -1) {
        DialogPicks p;
        p.rows = {row, order1, order2};
        p.manoeuvresPermitted = order1 >= 0;
        return p;
    };
    const auto point = [](int list, int row, std::string text1 = "", std::string text2 = "") {
        DialogPicks p;
        p.list = list;
        p.rows[0] = row;
        p.text1 = std::move(text1);
        p.text2 = std::move(text2);
        return p;
    };
    const auto option = [](int row, int choice) {
        DialogPicks p;
        p.rows[0] = row;
        p.option = choice;
        return p;
    };
    const auto manoeuvre = [](std::string name, std::string label) {
        DialogPicks p;
        p.entry = std::move(name);
        p.text1 = std::move(label);
        return p;
    };
    DialogPicks scaled = point(0, 0);
    scaled.scale = {"150", "-20", "1"};

    return {
        // The bay, down column 12 from its busbar.
        click(0, 0, 7, 21, typed("BUS A")),
        click(0, 0, 12, 32),                  // ┬
        click(0, 1, 12, 2, item(1, 0, 1)),    // disconnector
        click(0, 3, 12, 27),                  // │
        click(0, 4, 12, 0, item(0, 2, 3)),    // breaker
        click(0, 4, 14, 21, typed("Q1")),
        click(0, 6, 12, 35),                  // ┼
        click(0, 6, 13, 34),                  // ─
        click(0, 6, 14, 29),                  // ┐
        click(0, 7, 12, 17),                  // current transformer
        click(0, 7, 14, 13),                  // earth
        click(0, 9, 12, 33),                  // ├
        click(0, 10, 12, 11),                 // transformer
        click(0, 12, 12, 15),                 // high-voltage winding
        click(0, 13, 12, 16),                 // low-voltage winding
        click(0, 14, 12, 12),                 // fuse
        click(0, 12, 16, 14),                 // inductance
        click(0, 15, 16, 18),                 // capacitor
        click(0, 15, 14, 19),                 // breaker present
        // A second breaker, without manoeuvres.
        click(0, 1, 18, 0, item(1)),
        click(0, 3, 17, 21, typed("Q2")),
        // The markers.
        click(0, 0, 22, 3, item(1, 4)),
        click(0, 1, 22, 4, item(0, 0, 1)),
        click(0, 2, 22, 5, item(0, 5)),
        click(0, 2, 27, 8),  // the fixed markers: the model's objects
        click(0, 3, 22, 6, item(0)),
        click(0, 4, 22, 7, item(1, 2, 3)),
        click(0, 5, 22, 9),
        click(0, 5, 27, 10),
        // The values.
        click(0, 6, 17, 42, option(0, 0)),                 // active energy, MWh
        click(0, 8, 17, 22, point(0, 0, "IA")),            // phase A current, protection CPU
        click(0, 9, 17, 22, point(0, 4, "P")),             // active power, communications CPU
        click(0, 10, 17, 43, scaled),                      // oil temperature
        click(0, 11, 17, 46, option(0, 0)),                // tap position, BCD
        click(0, 13, 20, 20, typed("BUS", "21")),          // function marker
        click(0, 15, 27, 44),                              // alarms indicator
        // Page 2: the manoeuvres, one of the configurable orders and one of
        // the model's.
        click(1, 0, 0, 47, manoeuvre("Order 3", "OPEN")),
        click(1, 0, 8, 47, manoeuvre("Close breaker", "CLOSE")),
        click(1, 1, 0, 21, typed("SIGNALS")),
        // A state and an event of each CPU, the terminals of both CPUs.
        click(1, 2, 0, 23, point(0, 0, "OFF", "TRP")),
        click(1, 2, 4, 23, point(1, 0, "CLS", "OPN")),
        click(1, 2, 8, 23, point(2, 0, "NO", "RDY")),
        click(1, 3, 0, 24, point(0, 0, "OFF", "ON")),
        click(1, 3, 4, 24, point(1, 0, "OFF", "ON")),
        click(1, 3, 8, 24, point(2, 0, "OFF", "ON")),
        click(1, 4, 0, 45, point(0, 0, "0", "1")),   // protection input
        click(1, 4, 4, 45, point(1, 0, "0", "1")),   // protection output
        click(1, 4, 8, 45, point(2, 0, "0", "1")),   // control input
        click(1, 4, 12, 45, point(3, 0, "0", "1")),  // control output
        // The other display characters, side by side.
        click(1, 15, 0, 26),
        click(1, 15, 1, 28),
        click(1, 15, 2, 30),
        click(1, 15, 3, 31),
        click(1, 15, 4, 36),
        click(1, 15, 5, 37),
        click(1, 15, 6, 38),
        click(1, 15, 7, 39),
        click(1, 15, 8, 40),
        click(1, 15, 9, 41),
        click(1, 15, 10, 48),
        click(1, 15, 11, 49),
        // The file name marks no cell; the click only opens its dialog.
        click(1, 15, 39, 25, typed("FEEDER4.DSP")),
    };
}
