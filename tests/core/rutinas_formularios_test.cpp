// The shared routines of the settings forms on a new configuration of each
// demo model: opening a table, the record list, moving, change marking,
// closing and reopening, and the signal names and tab counts.
#include "forms/rutinas_formularios.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "common/definiciones.h"
#include "configdb/inicializacion.h"
#include "configdb_fixture.h"

namespace {

using configdb_test::ConfigdbTest;
using configdb_test::DemoModel;
using configdb_test::kDemoFull;
using configdb_test::kDemoMini;

class RutinasFormulariosTest : public ConfigdbTest {
protected:
    void SetUp() override {
        ConfigdbTest::SetUp();
        gCampoGrupoSenyales = "GrupoSenyales";
    }
    void TearDown() override {
        CierraTablaAjustes();
        ConfigdbTest::TearDown();
    }
    void prepara(const DemoModel& model) {
        gModelo = model.modelo;
        gBaseDatosModelo = model.baseDatos;
        gFichero = folder.file("prueba.cnf");
        // Builds a new configuration from the chosen demo model. The messages it produced are
        // cleared so that each test counts only its own.
        ASSERT_TRUE(Inicializacion(0));
        ui.messages.clear();
    }
    // Opens the table as a form does, on record 1.
    void abre(const std::string& tabla) {
        AbreTablaAjustes(tabla, {"NombreAjuste", "Codificacion"});
        // The same order a form uses: open the table, mark record 1, fill the list and keep its
        // count, show the counter, set the initial button state. Inicializado is set last; until
        // then MarcaCambios leaves the buttons alone.
        gRegistroActual = 1;
        vista.NumeroAjustes = LlenaListaAjustes(vista, "NombreAjuste", 1);
        MuestraNumeroAjuste(vista);
        EstadoInicial(vista);
        vista.Inicializado = true;
    }
    std::string actual() const { return gRS->field("NombreAjuste").toText(); }

    VistaAjustes vista;
    int cargas = 0;
    // Counts the record loads, so each test can check when a move reloads the screen and when it
    // does nothing.
    CargaRegistro cargar = [this] { ++cargas; };
};

TEST_F(RutinasFormulariosTest, OpensTheTableOnItsFirstRecordWithTheListAndCounter) {
    prepara(kDemoFull);
    abre("Salidas PROT");
    EXPECT_TRUE(gBDAbierta);
    // The full demo model's table holds 12 records, so the counter reads "1/12" and the list index
    // is 0.
    EXPECT_EQ(vista.NumeroAjustes, 12);
    EXPECT_EQ(vista.cmb_ListaNombreAjustes.size(), 12u);
    EXPECT_EQ(vista.ListIndex, 0);
    EXPECT_EQ(vista.lbl_DisplayNumeroAjustes, "1/12");
    EXPECT_EQ(actual(), vista.cmb_ListaNombreAjustes[0]);
    EXPECT_TRUE(vista.btn_Next);
    // On the first record Previous is hidden, and there is nothing yet to save, undo or warn
    // about.
    EXPECT_FALSE(vista.btn_Previous || vista.btn_SaveChanges || vista.btn_UndoChanges || vista.pnl_Aviso);
}

TEST_F(RutinasFormulariosTest, NextAndPreviousHideTheirButtonAtTheEnds) {
    prepara(kDemoMini);
    abre("Salidas PROT");  // 4 records
    ASSERT_EQ(vista.NumeroAjustes, 4);
    for (int i = 2; i <= 4; ++i) {
        // Marking changes before each move shows that every move leaves the new record clean.
        MarcaCambios(vista);
        AjusteSiguiente(vista, cargar);
        EXPECT_EQ(gRegistroActual, i);
        EXPECT_EQ(actual(), vista.cmb_ListaNombreAjustes[static_cast<std::size_t>(i - 1)]);
        EXPECT_FALSE(vista.btn_SaveChanges);  // the new record is clean
        EXPECT_TRUE(vista.btn_Previous);
        EXPECT_TRUE(vista.Inicializado);
    }
    EXPECT_FALSE(vista.btn_Next);
    EXPECT_EQ(vista.lbl_DisplayNumeroAjustes, "4/4");
    // On the last record nothing moves and cargar is not called. Three moves therefore make cargas
    // 3, not 4.
    AjusteSiguiente(vista, cargar);  // on the last: nothing moves
    EXPECT_EQ(gRegistroActual, 4);
    EXPECT_EQ(cargas, 3);

    // The list index is 0-based and gRegistroActual is 1-based, so index 0 is record 1.
    SeleccionaAjusteLista(vista, 0, cargar);
    EXPECT_EQ(gRegistroActual, 1);
    EXPECT_EQ(actual(), vista.cmb_ListaNombreAjustes[0]);
    EXPECT_FALSE(vista.btn_Previous);
    EXPECT_TRUE(vista.btn_Next);
    // Previous on the first record moves nothing. cargas is 4 because only the list selection
    // loaded a record: 3 + 1.
    AjusteAnterior(vista, cargar);
    EXPECT_EQ(gRegistroActual, 1);
    EXPECT_EQ(cargas, 4);
}

TEST_F(RutinasFormulariosTest, ChangeMarkingFollowsInicializado) {
    prepara(kDemoMini);
    abre("Salidas PROT");
    vista.pnl_Aviso = true;
    // While Inicializado is false, MarcaCambios does nothing; the save button stays hidden and the
    // warning panel stays up.
    vista.Inicializado = false;
    MarcaCambios(vista);
    EXPECT_FALSE(vista.btn_SaveChanges);
    EXPECT_TRUE(vista.pnl_Aviso);
    vista.Inicializado = true;
    MarcaCambios(vista);
    EXPECT_TRUE(vista.btn_SaveChanges && vista.btn_UndoChanges);
    EXPECT_FALSE(vista.pnl_Aviso);
    // Undo reloads the record once through cargar and hides both buttons again.
    DeshaceCambios(vista, cargar);
    EXPECT_EQ(cargas, 1);
    EXPECT_FALSE(vista.btn_SaveChanges || vista.btn_UndoChanges);
}

TEST_F(RutinasFormulariosTest, UnsavedEditsAskYesNoCancel) {
    prepara(kDemoMini);
    abre("Salidas PROT");
    int guardados = 0;
    auto guardar = [&] {
        ++guardados;
        return true;
    };
    // With nothing marked, the call returns true without asking and without saving.
    EXPECT_TRUE(PreguntaGuardar(vista, guardar));  // nothing to ask
    EXPECT_TRUE(ui.messages.empty());
    MarcaCambios(vista);
    // The answers are used in order. Cancel returns false, No returns true without saving, and Yes
    // calls guardar and returns its result. That is why guardados stays 0 until the third call.
    ui.answers = {ui::Answer::Cancel, ui::Answer::No, ui::Answer::Yes};
    EXPECT_FALSE(PreguntaGuardar(vista, guardar));
    EXPECT_TRUE(PreguntaGuardar(vista, guardar));
    EXPECT_EQ(guardados, 0);
    EXPECT_TRUE(PreguntaGuardar(vista, guardar));
    EXPECT_EQ(guardados, 1);
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3400));
}

struct TablaMala {
    const char* descripcion;
    const char* sql;
    // The dictionary entry the refusal must carry.
    std::int16_t texto;
};

class TablaAjustesMala : public RutinasFormulariosTest, public ::testing::WithParamInterface<TablaMala> {};

TEST_P(TablaAjustesMala, IsRefusedNamingTableAndFieldWithEverythingClosed) {
    prepara(kDemoMini);
    exec(gFicheroTrabajo, GetParam().sql);
    try {
        AbreTablaAjustes("Salidas PROT", {"NombreAjuste", "Codificacion"});
        FAIL() << "opened";
    } catch (const FalloTablaAjustes& fallo) {
        // Entry 3401 names both the table and the missing field; the other entries name only the
        // table.
        const std::string esperado = GetParam().texto == 3401
                                         ? gDiccionario.Texto(3401, "Salidas PROT", "Codificacion")
                                         : gDiccionario.Texto(GetParam().texto, "Salidas PROT");
        EXPECT_EQ(fallo.what(), esperado);
    }
    EXPECT_FALSE(gBDAbierta);
    EXPECT_FALSE(gRS);
    // A refused table closes everything, gBD included, not just the recordset.
    EXPECT_FALSE(gBD);
    // The rest of the configuration is still there to work on.
    AbreTablaAjustes("Entradas PROT", {"NombreAjuste"});
    EXPECT_TRUE(gBDAbierta);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TablaAjustesMala,
    ::testing::Values(TablaMala{"SinCampo", "ALTER TABLE [Salidas PROT] DROP COLUMN Codificacion", 3401},
                      TablaMala{"Vacia", "DELETE FROM [Salidas PROT]", 3402},
                      TablaMala{"SinTabla", "DROP TABLE [Salidas PROT]", 3403}),
    [](const auto& info) { return std::string(info.param.descripcion); });

struct CodificacionMala {
    const char* tabla;
    const char* sql;
    // These fields are passed to AbreTablaAjustes; nombrados is what it must return.
    std::vector<std::string> campos;  // what the form reads
    std::vector<std::string> nombrados;
};

class RegistrosMalos : public RutinasFormulariosTest, public ::testing::WithParamInterface<CodificacionMala> {};

// Records are named by their name, or by their Indice in tables without
// names: the table still opens.
TEST_P(RegistrosMalos, RecordsWithACodificacionThatIsNotHexAreNamed) {
    prepara(kDemoFull);
    exec(gFicheroTrabajo, GetParam().sql);
    // The bad records are returned instead of thrown, and the recordset is left on its first
    // record.
    const auto malas = AbreTablaAjustes(GetParam().tabla, GetParam().campos);
    EXPECT_EQ(malas, GetParam().nombrados);
    EXPECT_EQ(gRS->absolutePosition(), 0);
    AvisaCodificacionMala(GetParam().tabla, malas);
    ASSERT_EQ(ui.messages.size(), 1u);
    // Entry 3410 takes the table, the field and the names. Several names are joined with ", ", so
    // the second case gives "2, 3".
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3410, GetParam().tabla, "Codificacion",
                                                      GetParam().nombrados.size() == 1 ? "Mala" : "2, 3"));
}

INSTANTIATE_TEST_SUITE_P(
    Tablas, RegistrosMalos,
    ::testing::Values(
        CodificacionMala{"Salidas PROT",
                         "UPDATE [Salidas PROT] SET Codificacion = 'XYZ1', NombreAjuste = 'Mala' WHERE Indice = 2",
                         {"NombreAjuste"},
                         {"Mala"}},
        CodificacionMala{"Actuacion CTRL", "UPDATE [Actuacion CTRL] SET Codificacion = 'G' WHERE Indice IN (2, 3)",
                         {"MascaraBitMando", "Codificacion"}, {"2", "3"}}),
    [](const auto& info) { return std::string(info.param.tabla).substr(0, std::string(info.param.tabla).find(' ')); });

// A record that cannot be shown leaves the form on the record it showed,
// so that a save never writes the screen into another record.
TEST_F(RutinasFormulariosTest, ARecordThatCannotBeShownLeavesTheFormOnTheRecordItShowed) {
    prepara(kDemoMini);
    abre("Salidas PROT");
    std::vector<std::string> mostrados;
    const CargaRegistro fallaEnElTercero = [&mostrados] {
        mostrados.push_back(gRS->field("NombreAjuste").toText());
        // The third record fails while it is being shown, just as a damaged record would.
        if (gRegistroActual == 3) throw std::runtime_error("damaged");
    };
    AjusteSiguiente(vista, fallaEnElTercero);
    ASSERT_EQ(gRegistroActual, 2);
    for (const auto& mueve : {std::function<void()>([&] { AjusteSiguiente(vista, fallaEnElTercero); }),
                              std::function<void()>([&] { SeleccionaAjusteLista(vista, 2, fallaEnElTercero); })}) {
        mostrados.clear();
        // Reset before each try, so the result does not depend on what the previous failure left
        // behind.
        vista.Inicializado = true;
        EXPECT_THROW(mueve(), std::runtime_error);
        EXPECT_EQ(gRegistroActual, 2);
        EXPECT_EQ(actual(), vista.cmb_ListaNombreAjustes[1]);
        // The record that failed, then the one the form stays on, shown again.
        EXPECT_EQ(mostrados, (std::vector<std::string>{vista.cmb_ListaNombreAjustes[2], vista.cmb_ListaNombreAjustes[1]}));
        // The counter, the list index and the save button all go back to record 2, along with the
        // recordset.
        EXPECT_EQ(vista.lbl_DisplayNumeroAjustes, "2/4");
        EXPECT_EQ(vista.ListIndex, 1);
        EXPECT_FALSE(vista.btn_SaveChanges);
    }
}

TEST_F(RutinasFormulariosTest, ClosingAndReopeningKeepTheRecord) {
    prepara(kDemoFull);
    abre("ANDs PROT");
    SeleccionaAjusteLista(vista, 4, cargar);
    const std::string nombre = actual();
    // Dropping both handles behaves like a lost connection. ReabreBaseDatos must come back on list
    // index 4, which is record 5, and show the same name.
    gRS.reset();
    gBD.reset();
    ReabreBaseDatos();
    EXPECT_TRUE(gBDAbierta);
    EXPECT_EQ(actual(), nombre);

    CierraTablaAjustes();
    EXPECT_FALSE(gBDAbierta);
    EXPECT_FALSE(gRS);
    // Closing returns the window to the "portada" form.
    EXPECT_EQ(window.activeForm(), "portada");
    CierraTablaAjustes();  // twice is harmless
    EXPECT_FALSE(gBDAbierta);
}

TEST_F(RutinasFormulariosTest, SignalNamesComeFromTheModelsStatesTable) {
    prepara(kDemoFull);
    gBD = db::Database::open(gFicheroTrabajo);
    exec(gDirModelos + gBaseDatosModelo,
         "UPDATE [QZ_tarvo Estados Control] SET Ligado = -1 WHERE rowid = 3");
    exec(gDirModelos + gBaseDatosModelo,
         "UPDATE [QZ_tarvo Estados Control] SET Ligado = 7 WHERE rowid = 4");
    CargaNombresSenyales("QZ_tarvo Estados Control");
    ASSERT_EQ(gEstados.size(), 33u);  // 32 states from position 1
    EXPECT_EQ(gEstados[1].Entrada, "Breaker open");
    EXPECT_EQ(gEstados[3].Ligado, 0);
    EXPECT_EQ(gEstados[4].Ligado, 7);
    ASSERT_EQ(gNombresAperturaCierre.size(), 9u);  // 8 timers from position 1
    // Bit 3 is state 4. Its Ligado of 7 picks gNombresAperturaCierre[7], which is appended to the
    // state's name; bit 0 is state 1, which has no link.
    EXPECT_EQ(NombreMascara(0, 3), gEstados[4].Entrada + gNombresAperturaCierre[7]);
    EXPECT_EQ(NombreMascara(0, 0), "Breaker open");

    // The protection states table has no Ligado field: no links.
    CargaNombresSenyales("QZ_tarvo Estados Proteccion");
    // 48 states plus the unused position 0.
    EXPECT_EQ(gEstados.size(), 49u);
    for (const EstadoSenyal& estado : gEstados) EXPECT_EQ(estado.Ligado, 0);

    BorraNombresSenyales();
    EXPECT_EQ(gNombresTiempoPrevio, (std::vector<std::string>{"", ""}));
}

struct Ligado {
    int codigo;
    std::string nombre;  // expected linked name
};

class NombreMascaraLigado : public ::testing::TestWithParam<Ligado> {
protected:
    void SetUp() override {
        ResetGlobales();
        gEstados = {{}, {"Estado", 0}};
        // Timer names at indices 1 to 7, previous-time names with only index 50 filled, and input
        // names at indices 1 to 5. Position 0 of each stays empty.
        gNombresAperturaCierre = {"", "A1", "A2", "A3", "A4", "A5", "A6", "A7"};
        gNombresTiempoPrevio.assign(51, "");
        gNombresTiempoPrevio[50] = "P50";
        gNombresTiempoEntradas = {"", "E1", "E2", "E3", "E4", "E5"};
    }
    void TearDown() override { ResetGlobales(); }
};

TEST_P(NombreMascaraLigado, AddsTheLinkedTimersName) {
    gEstados[1].Ligado = GetParam().codigo;
    EXPECT_EQ(NombreMascara(0, 0), "Estado" + GetParam().nombre);
}

// Codes 1 to 7 pick opening/closing timers, and 8 lies past that table. From 100 the code minus
// 100 picks a previous time (150 gives P50, while 100 gives index 0 and 151 is out of range). From
// 1000 the code minus 1000 picks an input (1005 gives E5). 10000 and negative codes give nothing.
INSTANTIATE_TEST_SUITE_P(Codigos, NombreMascaraLigado,
                         ::testing::Values(Ligado{0, ""}, Ligado{7, "A7"}, Ligado{8, ""}, Ligado{100, ""},
                                           Ligado{150, "P50"}, Ligado{151, ""}, Ligado{1000, ""},
                                           Ligado{1005, "E5"}, Ligado{10000, ""}, Ligado{-3, ""}));

TEST(NombreMascaraFuera, StatesBeyondTheTableHaveNoCaption) {
    ResetGlobales();
    // Positions 1 to 15 hold states. Bit 14 is position 15 and has a caption, while bit 15 would
    // be position 16 and has none.
    gEstados.assign(16, EstadoSenyal{"S", 0});  // 15 states
    EXPECT_EQ(NombreMascara(0, 14), "S");
    EXPECT_EQ(NombreMascara(0, 15), "");
    EXPECT_EQ(NombreMascara(3, 0), "");
    ResetGlobales();
}

struct Cuenta {
    int estados;
    int pestanas;
};

class NumeroGrupos : public RutinasFormulariosTest, public ::testing::WithParamInterface<Cuenta> {};

TEST_P(NumeroGrupos, EverySignalGetsATab) {
    gBaseDatosModelo = kDemoFull.baseDatos;
    const std::string modelo = gDirModelos + gBaseDatosModelo;
    exec(modelo, "DELETE FROM [QZ_tarvo Estados Proteccion]");
    for (int i = 0; i < GetParam().estados; ++i)
        exec(modelo, "INSERT INTO [QZ_tarvo Estados Proteccion] (Entrada) VALUES (?)", {"S" + std::to_string(i)});
    // With true the states are counted in tabs of 16, rounded up: 17 states give 2 tabs, 16 give
    // 1, and 80 give 5. With false the count is the states plus position 0.
    EXPECT_EQ(NumeroGruposSenyales("QZ_tarvo Estados Proteccion", true), GetParam().pestanas);
    EXPECT_EQ(NumeroGruposSenyales("QZ_tarvo Estados Proteccion", false), GetParam().estados + 1);
}

INSTANTIATE_TEST_SUITE_P(Estados, NumeroGrupos,
                         ::testing::Values(Cuenta{96, 6}, Cuenta{95, 6}, Cuenta{94, 6}, Cuenta{80, 5},
                                           Cuenta{17, 2}, Cuenta{16, 1}, Cuenta{1, 1}));

TEST_F(RutinasFormulariosTest, AnEmptyStatesTableIsRefused) {
    gBaseDatosModelo = kDemoFull.baseDatos;
    exec(gDirModelos + gBaseDatosModelo, "DELETE FROM [QZ_tarvo Estados Proteccion]");
    // A states table with no rows is refused rather than answered with 0 tabs.
    EXPECT_THROW(NumeroGruposSenyales("QZ_tarvo Estados Proteccion", true), FalloTablaAjustes);
}

TEST_F(RutinasFormulariosTest, NumeroEntradasControlIsTheControlInputsGroupsSize) {
    useModel(kDemoFull);
    EXPECT_EQ(NumeroEntradasControl(), 24);
    useModel(kDemoMini);
    // The mini model has no control inputs, so the count is 0.
    EXPECT_EQ(NumeroEntradasControl(), 0);
}

}  // namespace
