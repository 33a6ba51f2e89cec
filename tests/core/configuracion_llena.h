// A configuration with everything in use, for the tests that look at the
// whole settings report: every mask record with all sixteen signals of a
// group the model names, every input with a terminal and a function, every
// switchgear item in use with two contacts, every timer adjustable, every
// interlocking condition with command bits and states, names as long as
// their fields take, a long comment, and a display with an object of every
// kind the report lists.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/grupos_const.h"
#include "platform/db.h"

namespace informe_test {

inline void LlenaConfiguracion(const std::string& trabajo, const std::string& modelo) {
    auto bd = db::Database::open(trabajo);
    const auto sql = [&](const std::string& texto, const std::vector<db::Value>& valores = {}) {
        bd->execute(texto, valores);
    };
    const auto tieneCampo = [&](const char* tabla, const char* campo) {
        const auto def = bd->tableDef(tabla);
        if (!def) return false;
        for (const db::FieldDef& f : def->fields)
            if (f.name == campo) return true;
        return false;
    };
    const auto estados = [&](const char* tabla) {
        auto m = db::Database::open(modelo, db::OpenMode::ReadOnly);
        return m->hasTable(tabla) ? static_cast<int>(m->tableDef(tabla)->recordCount) : 0;
    };
    const int porCpu[3] = {estados("QZ_tarvo Estados Proteccion"), estados("QZ_tarvo Estados Control"),
                           estados("QZ_tarvo Estados Comunicaciones")};

    // Names as long as the field takes (50 characters).
    const std::string largo = " of the second busbar feeder bay, north side";
    for (const db::TableDef& def : bd->tableDefs()) {
        if (!ExisteGrupo(def.name) || !tieneCampo(def.name.c_str(), "NombreAjuste")) continue;
        sql("UPDATE " + db::quoteName(def.name) + " SET NombreAjuste = substr(NombreAjuste || ?, 1, 50)",
            {largo});
    }

    // Mask tables: all sixteen signals of a group that the model names
    // whole (a model with fewer than sixteen signals: all of them).
    for (const char* tabla : {"ANDs PROT", "Salidas PROT", "Eventos PROT", "Salidas CTRL", "Eventos CTRL",
                              "BitMando CTRL", "Eventos COMU", "LEDs COMU"}) {
        if (!ExisteGrupo(tabla)) continue;
        const int senyales = std::string(tabla) == "LEDs COMU" ? 96 : porCpu[CPUGrupo(tabla)];
        const int grupos = std::max(1, senyales / 16);
        const int mascara = senyales >= 16 ? 0xFFFF : (1 << senyales) - 1;
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X%02X", mascara & 0xFF, mascara >> 8);
        sql("UPDATE " + db::quoteName(tabla) + " SET GrupoSenyales = (Indice - 1) % ?1, Codificacion = ?2 || "
            "printf('%02X', (Indice - 1) % ?1) || substr(Codificacion, 7, length(Codificacion) - 10) || 'A55A' "
            "WHERE length(Codificacion) >= 12",
            {grupos, std::string(hex)});
        for (const char* bandera : {"Alarma", "Parpadeo", "Mantenido"})
            if (tieneCampo(tabla, bandera))
                sql("UPDATE " + db::quoteName(tabla) + " SET " + bandera + " = -(Indice % 2)");
    }

    if (ExisteGrupo("Entradas PROT"))
        sql("UPDATE [Entradas PROT] SET Codificacion = '01', ValorTextoEntrada = 'Blocking of the "
            "directional earth fault stage'");
    if (ExisteGrupo("Entradas CTRL"))
        sql("UPDATE [Entradas CTRL] SET NombreAjuste = 'Terminal block X' || Indice || ', contact 12-13'");
    if (ExisteGrupo("TiempoEntradas CTRL"))
        sql("UPDATE [TiempoEntradas CTRL] SET TemporizadorAjustable = -1, TemporizadorEntradaControl = 65000");
    if (ExisteGrupo("TiempoAperturaCierre CTRL")) {
        sql("UPDATE [TiempoAperturaCierre CTRL] SET AparamentaSeleccionada = -1, Contacto = 0, "
            "Temporizador = 65000");
        if (tieneCampo("TiempoAperturaCierre CTRL", "EstadoTransicion"))
            sql("UPDATE [TiempoAperturaCierre CTRL] SET EstadoTransicion = 1");
    }
    for (const auto& [tabla, campo] : {std::pair{"TiempoPrevio CTRL", "TiempoActuacion"},
                                       std::pair{"TiempoFallo CTRL", "TiempoFallo"},
                                       std::pair{"TiempoSalida CTRL", "TiempoSalida"},
                                       std::pair{"EsperaConfirmacion CTRL", "Tiempo"}})
        if (ExisteGrupo(tabla)) sql("UPDATE " + db::quoteName(tabla) + " SET " + campo + " = 65000");
    for (const char* tabla : {"Actuacion CTRL", "Fallo CTRL", "Exito CTRL"})
        if (ExisteGrupo(tabla))
            sql("UPDATE " + db::quoteName(tabla) + " SET MascaraBitMando = '000000000000000F', ValorBitMando = "
                "'0000000000000005', MascaraEstado = '0003', ValorEstado = '0001', Codificacion = "
                "'0F00000000000000' || '0300' || '0500000000000000' || '0100'");

    if (bd->hasTable("Varios")) {
        sql("DELETE FROM Varios");
        sql("INSERT INTO Varios (Subestacion, Linea, Comentarios, FechaCreacion, UltimaModificacion) VALUES "
            "(?, ?, ?, '2026-12-01 10:00:00', '2026-12-14 18:30:00')",
            {std::string("North Industrial Estate 132/33 kV Substation, bay"),
             std::string("Overhead line to the southern wind farm collector"),
             std::string("Settings agreed with the grid operator after the protection study of March; the "
                         "second stage of the distance protection is graded with the remote end, and the "
                         "breaker failure timer was raised by 20 ms.")});
    }

    if (!ExisteGrupo("Grafico COMU")) return;
    sql("DELETE FROM [Grafico COMU]");
    struct Objeto {
        int tipo, apa, cpu, operC, operD, donde;
        const char* txt;
        const char* txtM;
        int unidad;
        const char* txtb0;
        const char* txtb1;
    };
    // Each with its kind's object code and the object-present flag (4) in cpu.
    const Objeto objetos[] = {
        {0, 1, 12, 0, 0, 0, "", "", 0, "", ""},        {1, 25, 12, 0, 0, 0, "", "", 0, "", ""},
        {2, 5, 12, 0, 0, 0, "", "", 0, "", ""},        {3, 23, 12, 0, 0, 0, "", "", 0, "", ""},
        {4, 3, 12, 0, 0, 0, "", "", 0, "", ""},        {5, 8, 12, 0, 0, 0, "", "", 0, "", ""},
        {6, 34, 12, 0, 0, 0, "", "", 0, "", ""},       {7, 35, 12, 0, 0, 0, "", "", 0, "", ""},
        {8, 9, 12, 0, 0, 0, "", "", 0, "", ""},        {9, 10, 13, 0, 0, 0, "", "", 0, "", ""},
        {10, 22, 13, 0, 0, 0, "", "", 0, "", ""},      {0, 2, 13, 1, 2, 2, "", "", 0, "", ""},
        {47, 56, 4, 0, 1, 0, "", "", 0, "", ""},       {21, 11, 4, 0, 0, 0, "BREAKER Q1", "", 0, "", ""},
        {23, 13, 4, 0, 0, 0, "", "", 0, "Not tripped", "Tripped"},
        {24, 26, 4, 0, 0, 0, "", "", 0, "Inactive", "Active"},
        {45, 48, 4, 0, 0, 0, "", "", 0, "Open", "Closed"},
        {22, 12, 4, 0, 0, 0, "", "99999.9", 0, "", ""}, {43, 45, 4, 0, 0, 2, "", "6400000041", 0, "", ""},
        {42, 43, 4, 0, 0, 0, "", "", 1, "", ""},       {46, 45, 4, 0, 0, 3, "", "0000000020", 0, "", ""},
        {11, 4, 4, 0, 0, 0, "", "", 0, "", ""},        {12, 7, 4, 0, 0, 0, "", "", 0, "", ""},
        {13, 21, 4, 0, 0, 0, "", "", 0, "", ""},       {14, 38, 4, 0, 0, 0, "", "", 0, "", ""},
        {15, 39, 4, 0, 0, 0, "", "", 0, "", ""},       {16, 40, 4, 0, 0, 0, "", "", 0, "", ""},
        {17, 41, 4, 0, 0, 0, "", "", 0, "", ""},       {18, 42, 4, 0, 0, 0, "", "", 0, "", ""},
        {19, 37, 4, 0, 0, 0, "", "", 0, "", ""},       {20, 36, 4, 0, 0, 0, "", "", 0, "BUS A", "BUS B"},
        {44, 46, 4, 0, 0, 0, "", "", 0, "", ""},       {21, 11, 4, 0, 0, 0, "FEEDER 12 NORTH", "", 0, "", ""},
    };
    // Two objects a display row, on both pages; the manoeuvre's label lies
    // at its manoeuvre's place.
    int id = 1, lugar = 0;
    for (const Objeto& o : objetos) {
        if (o.tipo == 21 && id > 1 && objetos[id - 2].tipo == 47) --lugar;
        const int x = (lugar / 2) % 16, y = lugar % 2 == 0 ? 4 : 22, pag = lugar / 32;
        sql("INSERT INTO [Grafico COMU] (Identificador, apaN2, apa, cpu, oper_c, oper_d, donde, txt, txt_m, "
            "unidad_m, txtb0, txtb1, x, y, pag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {id, o.tipo, o.apa, o.cpu, o.operC, o.operD, o.donde, std::string(o.txt), std::string(o.txtM),
             o.unidad, std::string(o.txtb0), std::string(o.txtb1), x, y, pag});
        ++id;
        ++lugar;
    }
    // The configuration's file name, as the display stores it.
    sql("INSERT INTO [Grafico COMU] (Identificador, apaN2, apa, cpu, txt, donde, x, y, pag) VALUES "
        "(?, 25, 128, 76, 'INEA', 0, 67, 78, 70)",
        {id});
    // Images that agree with the fields in code, flags and place (their
    // family bytes are not read back here).
    sql("UPDATE [Grafico COMU] SET Codificacion = "
        "printf('%02X%02X00000000000000%02X%02X%02X', apa, cpu, x, y, pag)");
}

}  // namespace informe_test
