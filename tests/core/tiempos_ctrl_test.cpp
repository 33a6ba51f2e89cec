// The manoeuvre timer tables of a database being prepared: the order timers
// take the model's flags and fixed names, the switchgear timers are rebuilt
// from their template row.
#include "configdb/tiempos_ctrl.h"

#include <gtest/gtest.h>

#include "configdb_fixture.h"

namespace {

using configdb_test::ConfigdbTest;
using configdb_test::Grupo;
using configdb_test::Rows;
using configdb_test::SetGroups;

// ruta is the copy of the program database being prepared. modelo is the DEMOFULL model, which the
// helpers below rewrite for each test.
class TiemposCTRLTest : public ConfigdbTest {
protected:
    void SetUp() override {
        ConfigdbTest::SetUp();
        ruta = copyOfProgram();
        gBaseDatosModelo = "DEMOFULL.mdb";
        modelo = gDirModelos + gBaseDatosModelo;
    }

    // The model's switchgear rows: (Configurable, fixed name).
    void switchgear(const std::vector<std::pair<bool, std::string>>& items) {
        // This replaces the model's switchgear rows with the given (Configurable, fixed name)
        // pairs, in that order.
        exec(modelo, "DELETE FROM \"QZ_tarvo Aparamenta Configurable CTRL\"");
        for (const auto& [configurable, nombre] : items)
            exec(modelo, "INSERT INTO \"QZ_tarvo Aparamenta Configurable CTRL\" (Configurable, NombreNoConfigurable) VALUES (?, ?)",
                 {db::Value(configurable), db::Value(nombre)});
    }
    void orders(const std::vector<std::pair<bool, std::string>>& items) {
        // This insert gives its values by position, so each pair must match the table's two
        // columns in order.
        exec(modelo, "DELETE FROM \"QZ_tarvo Orden Configurable CTRL\"");
        for (const auto& [configurable, nombre] : items)
            exec(modelo, "INSERT INTO \"QZ_tarvo Orden Configurable CTRL\" VALUES (?, ?)",
                 {db::Value(configurable), db::Value(nombre)});
    }

    // Each call opens its own connection to the copy and runs the routine with a group of 6. The
    // tests treat 1 as success and 0 as failure.
    std::int16_t aperturaCierre() {
        auto bd = db::Database::open(ruta);
        return InicializaTiempoAperturaCierreCTRL(Grupo("TiempoAperturaCierre CTRL", 6), *bd);
    }
    std::int16_t previo(std::int16_t ordenes) {
        auto bd = db::Database::open(ruta);
        return InicializaTiempoPrevioCTRL(Grupo("TiempoPrevio CTRL", ordenes), *bd);
    }

    std::string ruta;
    std::string modelo;
};

TEST_F(TiemposCTRLTest, SwitchgearTimersAreRebuiltFromTheTemplateRow) {
    // Three switchgear items give six timers: openings first (Indice 1 to 3), then closings (4 to
    // 6). Item k gets order 2k-1 to open and 2k to close, so item 1 has orders 3 and 4. A
    // configurable item is named text 1914 plus its zero-based index; the others take the model's
    // fixed name. Configurable is stored as -1 or 0.
    SetGroups({Grupo("Aparamenta CTRL", 3)});
    switchgear({{true, ""}, {false, "Line disconnector"}, {true, ""}});
    ASSERT_EQ(aperturaCierre(), 1);

    const std::string t0 = text(1914) + " 0", t2 = text(1914) + " 2";
    EXPECT_EQ(column(ruta, "TiempoAperturaCierre CTRL", "Indice"),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(column(ruta, "TiempoAperturaCierre CTRL", "NombreAjuste"),
              (std::vector<std::string>{t0, "Line disconnector", t2, t0, "Line disconnector", t2}));
    EXPECT_EQ(column(ruta, "TiempoAperturaCierre CTRL", "TipoTemporizador"),
              (std::vector<std::string>{"Apertura", "Apertura", "Apertura", "Cierre", "Cierre", "Cierre"}));
    EXPECT_EQ(column(ruta, "TiempoAperturaCierre CTRL", "NumeroOrden"),
              (std::vector<std::string>{"1", "3", "5", "2", "4", "6"}));
    EXPECT_EQ(column(ruta, "TiempoAperturaCierre CTRL", "Configurable"),
              (std::vector<std::string>{"-1", "0", "-1", "-1", "0", "-1"}));
    // Every row takes the template's limits, timer and image, unselected.
    for (const char* field : {"Minimo", "Maximo", "Temporizador", "Codificacion", "AparamentaSeleccionada"}) {
        const auto values = column(ruta, "TiempoAperturaCierre CTRL", field);
        EXPECT_EQ(values.size(), 6u);
        for (const std::string& value : values) EXPECT_EQ(value, values[0]) << field;
    }
    EXPECT_EQ(column(ruta, "TiempoAperturaCierre CTRL", "Codificacion")[0], "E803");
    EXPECT_EQ(column(ruta, "TiempoAperturaCierre CTRL", "AparamentaSeleccionada")[0], "0");
}

TEST_F(TiemposCTRLTest, WithoutSwitchgearTheTableIsLeftEmpty) {
    // With no switchgear group the table ends up empty, template included, and the call still
    // succeeds.
    SetGroups({Grupo("TiempoAperturaCierre CTRL", 6)});
    ASSERT_EQ(aperturaCierre(), 1);
    EXPECT_EQ(count(ruta, "TiempoAperturaCierre CTRL"), 0);
}

TEST_F(TiemposCTRLTest, ExtraModelRowsAreIgnored) {
    // Only as many model rows as there are switchgear items are read, so one item gives two rows,
    // both named after the first model row.
    SetGroups({Grupo("Aparamenta CTRL", 1)});
    switchgear({{false, "Breaker"}, {false, "Unused"}});
    ASSERT_EQ(aperturaCierre(), 1);
    EXPECT_EQ(column(ruta, "TiempoAperturaCierre CTRL", "NombreAjuste"),
              (std::vector<std::string>{"Breaker", "Breaker"}));
}

struct BadSwitchgearCase {
    const char* name;
    // The model table has fewer rows than the three switchgear items, or is empty, or is dropped
    // when this is -1.
    int modelRows;            // -1: no model table
    const char* templateSql;  // applied to the prepared copy first, or nullptr
};

class TiemposCTRLBadSwitchgear : public TiemposCTRLTest,
                                 public ::testing::WithParamInterface<BadSwitchgearCase> {};

// Every bad case returns 0 with a single critical message whose text holds " (", the opening of
// its code.
TEST_P(TiemposCTRLBadSwitchgear, FailsWithTheErrorMessage) {
    const BadSwitchgearCase& c = GetParam();
    SetGroups({Grupo("Aparamenta CTRL", 3)});
    if (c.modelRows < 0)
        exec(modelo, "DROP TABLE \"QZ_tarvo Aparamenta Configurable CTRL\"");
    else
        switchgear(
            std::vector<std::pair<bool, std::string>>(static_cast<std::size_t>(c.modelRows), {true, ""}));
    if (c.templateSql != nullptr) exec(ruta, c.templateSql);

    EXPECT_EQ(aperturaCierre(), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
    EXPECT_NE(ui.messages[0].text.find(" ("), std::string::npos) << ui.messages[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TiemposCTRLBadSwitchgear,
    ::testing::Values(BadSwitchgearCase{"FewerModelRows", 2, nullptr},
                      BadSwitchgearCase{"EmptyModelTable", 0, nullptr},
                      BadSwitchgearCase{"NoModelTable", -1, nullptr},
                      BadSwitchgearCase{"TemplateWithoutLimit", 3,
                                        "UPDATE \"TiempoAperturaCierre CTRL\" SET Minimo = NULL"},
                      BadSwitchgearCase{"NoTemplate", 3, "DELETE FROM \"TiempoAperturaCierre CTRL\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TiemposCTRLTest, OrdersTakeTheModelsFlagsAndFixedNamesThenGetTheirInputs) {
    // A configurable order is named "Order n", counted from 1. Then one "Orden" input per order is
    // added to Entradas CTRL.
    orders({{true, ""}, {false, "Close breaker"}, {true, ""}, {true, ""}});
    ASSERT_EQ(previo(4), 1);
    EXPECT_EQ(column(ruta, "TiempoPrevio CTRL", "NombreAjuste"),
              (std::vector<std::string>{"Order 1", "Close breaker", "Order 3", "Order 4"}));
    EXPECT_EQ(column(ruta, "TiempoPrevio CTRL", "Configurable"),
              (std::vector<std::string>{"-1", "0", "-1", "-1"}));
    EXPECT_EQ(column(ruta, "Entradas CTRL", "TipoEntrada"),
              (std::vector<std::string>{"Orden", "Orden", "Orden", "Orden"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(TiemposCTRLTest, OrdersTheModelDoesNotListKeepTheirValues) {
    // Orders past the two model rows keep the name and flag they already had; order 4 keeps the 0
    // set here.
    exec(ruta, "UPDATE \"TiempoPrevio CTRL\" SET Configurable = 0 WHERE Indice = 4");
    orders({{false, "Open"}, {false, "Close"}});
    ASSERT_EQ(previo(4), 1);
    EXPECT_EQ(column(ruta, "TiempoPrevio CTRL", "NombreAjuste"),
              (std::vector<std::string>{"Open", "Close", "Order 3", "Order 4"}));
    EXPECT_EQ(column(ruta, "TiempoPrevio CTRL", "Configurable"),
              (std::vector<std::string>{"0", "0", "-1", "0"}));

    // The second call with an empty model appends four more inputs to the four from the first
    // call, giving 8: nothing is cleared.
    orders({});
    ASSERT_EQ(previo(4), 1);
    EXPECT_EQ(count(ruta, "Entradas CTRL"), 8) << "the inputs are appended even with no model rows";
}

TEST_F(TiemposCTRLTest, AModelListingMoreOrdersFailsBeforeTheInputs) {
    // Five model rows for four orders fail with code 105 before any input is written.
    orders({{true, ""}, {true, ""}, {true, ""}, {true, ""}, {true, ""}});
    EXPECT_EQ(previo(4), 0);
    EXPECT_EQ(count(ruta, "Entradas CTRL"), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("(105)"), std::string::npos) << ui.messages[0].text;
}

TEST_F(TiemposCTRLTest, AMissingOrderTableFails) {
    // With no model order table the routine fails with a single message.
    exec(modelo, "DROP TABLE \"QZ_tarvo Orden Configurable CTRL\"");
    EXPECT_EQ(previo(4), 0);
    EXPECT_EQ(ui.messages.size(), 1u);
}

}  // namespace
