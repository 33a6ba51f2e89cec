// The event forms' and the LED form's records: what a save writes (the
// event and its alarm text together), their relay images, the LED tabs laid
// out from the event counts and the event names in the relay's slots.
#include "forms/formularios_eventos.h"

#include <gtest/gtest.h>

#include "common/definiciones.h"
#include "configdb/inicializacion.h"
#include "configdb/preparacion.h"
#include "configdb_fixture.h"

namespace {

using configdb_test::ConfigdbTest;
using configdb_test::DemoModel;
using configdb_test::kDemoFull;
using configdb_test::kDemoMini;

// --- The LED tabs ---

struct Cuentas {
    // The three event counts, passed in this order to CalculaGruposEventos.
    int P, C, M;
    std::vector<int> grupos;  // the group of each tab
};

class GruposEventos : public ::testing::TestWithParam<Cuentas> {};

// Tabs up to pestanas must hold their groups in order, and every later slot up to kMaxPestanasLeds
// must hold 0.
TEST_P(GruposEventos, EveryGroupWithEventsHasOneTabInOrder) {
    const Cuentas& c = GetParam();
    const TablaGruposEventos tabla = CalculaGruposEventos(c.P, c.C, c.M);
    ASSERT_EQ(tabla.pestanas, static_cast<int>(c.grupos.size()));
    for (int t = 0; t < tabla.pestanas; ++t) EXPECT_EQ(tabla.GruposEventos[static_cast<std::size_t>(t)], c.grupos[static_cast<std::size_t>(t)]) << t;
    for (int t = tabla.pestanas; t < kMaxPestanasLeds; ++t) EXPECT_EQ(tabla.GruposEventos[static_cast<std::size_t>(t)], 0);
}

// Each group holds 16 events. The first count starts at slot 0, the third ends at slot 95 (group
// 5), and the second sits just below the third. For 24, 8, 8: slots 0-23 fall in groups 0 and 1,
// and slots 80-95 in group 5, giving {0, 1, 5}. For 8, 12, 20: the third count fills slots 76-95
// (groups 4 and 5) and the second fills 64-75 (group 4), giving {0, 4, 5}.
INSTANTIATE_TEST_SUITE_P(
    Cuentas, GruposEventos,
    ::testing::Values(
        // Counts in whole groups, as the relay lays them out.
        Cuentas{32, 0, 16, {0, 1, 5}}, Cuentas{32, 48, 16, {0, 1, 2, 3, 4, 5}}, Cuentas{32, 32, 16, {0, 1, 3, 4, 5}},
        Cuentas{16, 0, 16, {0, 5}}, Cuentas{0, 0, 16, {5}}, Cuentas{96, 0, 0, {0, 1, 2, 3, 4, 5}},
        // Partial groups: the group of a last, partial run of events gets its
        // tab, and a group shared by two parts gets one tab only.
        Cuentas{20, 0, 16, {0, 1, 5}}, Cuentas{24, 8, 8, {0, 1, 5}}, Cuentas{8, 12, 20, {0, 4, 5}},
        Cuentas{40, 24, 30, {0, 1, 2, 3, 4, 5}}, Cuentas{0, 0, 0, {}}));

// The first flag adds the control table with 1000 added to its indices, and the second adds the
// protection table as it is. The communication table, with 2000 added, is always present.
TEST(ConsultaEventosLeds, JoinsThePartsTheModelHasInOrderOfEventNumber) {
    EXPECT_EQ(ConsultaEventosLeds(true, true),
              "SELECT Indice + 1000 , NombreAjuste FROM [Eventos CTRL] UNION SELECT Indice , NombreAjuste FROM "
              "[Eventos PROT] UNION SELECT Indice + 2000 , NombreAjuste FROM [Eventos COMU]");
    EXPECT_EQ(ConsultaEventosLeds(false, true),
              "SELECT Indice , NombreAjuste FROM [Eventos PROT] UNION SELECT Indice + 2000 , NombreAjuste FROM "
              "[Eventos COMU]");
    EXPECT_EQ(ConsultaEventosLeds(false, false), "SELECT Indice + 2000 , NombreAjuste FROM [Eventos COMU]");
}

// --- Relay images ---

RegistroLed Led(std::initializer_list<int> casillas, int grupo, bool parpadeo, bool mantenido,
                std::initializer_list<int> unos = {}) {
    // Builds a record for these tests: casillas sets mask boxes, and unos sets value buttons to
    // "1".
    RegistroLed r;
    for (int k : casillas) r.casillas.chk_mascara[static_cast<std::size_t>(k)] = true;
    for (int k : unos) r.casillas.btn_valor[static_cast<std::size_t>(k)] = "1";
    r.grupo = grupo;
    r.parpadeo = parpadeo;
    r.mantenido = mantenido;
    return r;
}

struct ImagenLed {
    RegistroLed registro;
    const char* codificacion;
};
class CodificacionLeds : public ::testing::TestWithParam<ImagenLed> {};

// The image is twelve hex digits: two mask bytes (low byte first), the group byte, a mode byte,
// and two value bytes (low byte first). Blinking alone gives mode 40, held alone gives 80, and
// both give C0. For example, boxes 8 and 15 make 0x8100, written "0081".
TEST_P(CodificacionLeds, IsMaskGroupModeAndValues) {
    EXPECT_EQ(CodificacionLed(GetParam().registro), GetParam().codificacion);
}

INSTANTIATE_TEST_SUITE_P(Registros, CodificacionLeds,
                         ::testing::Values(ImagenLed{Led({0}, 1, false, false, {15}), "010001000080"},
                                           ImagenLed{Led({}, 5, true, true), "000005C00000"},
                                           ImagenLed{Led({}, 0, true, false), "000000400000"},
                                           ImagenLed{Led({8, 15}, 3, false, true, {0, 8}), "008103800101"}));

// A group outside 0 to 255 throws out_of_range rather than writing a truncated byte.
TEST(CodificacionLeds, AGroupBeyondOneByteFailsInsteadOfBeingCut) {
    EXPECT_THROW(CodificacionLed(Led({}, 256, false, false)), std::out_of_range);
    EXPECT_THROW(CodificacionLed(Led({}, -1, false, false)), std::out_of_range);
}

// Boxes 0, 2, 5 and 7 make 0xA5, written "A500", and group 1 is written "0100". Box 15 alone makes
// 0x8000, written "0080".
TEST(CodificacionEventos, IsMaskThenGroupLowByteFirst) {
    RegistroEvento r;
    for (int k : {0, 2, 5, 7}) r.casillas.chk_mascara[static_cast<std::size_t>(k)] = true;
    r.grupo = 1;
    EXPECT_EQ(CodificacionEvento(r), "A5000100");
    r.casillas = {};
    r.casillas.chk_mascara[15] = true;
    r.grupo = 2;
    EXPECT_EQ(CodificacionEvento(r), "00800200");
}

// --- Saving on a configuration of a demo model ---

class FormulariosEventosTest : public ConfigdbTest {
protected:
    // The signal group field name is set after the base setup, so every test starts with it.
    void SetUp() override {
        ConfigdbTest::SetUp();
        gCampoGrupoSenyales = "GrupoSenyales";
    }
    // Points the globals at the demo model and a new file in the temporary folder, then runs
    // Inicializacion(0). It clears the messages that raised, so each test sees only its own.
    void prepara(const DemoModel& modelo) {
        gModelo = modelo.modelo;
        gBaseDatosModelo = modelo.baseDatos;
        gFichero = folder.file("prueba.cnf");
        ASSERT_TRUE(Inicializacion(0));
        ui.messages.clear();
    }
    // The settings table is closed before the base teardown runs.
    void TearDown() override {
        CierraTablaAjustes();
        ConfigdbTest::TearDown();
    }
    static std::string texto(const char* tipo, int numero, const char* campo) {
        auto bd = db::Database::open(gFicheroTrabajo, db::OpenMode::ReadOnly);
        auto rs = bd->openRecordset("SELECT * FROM [TextoEventos COMU] WHERE TipoTexto = ? AND NumeroOrden = ?",
                                    db::RecordsetType::Snapshot, {tipo, numero});
        return rs->eof() ? "<none>" : rs->field(campo).toText();
    }
};

// After move(1) the recordset is on event 2. Saving the alarm writes "08000100" (box 3 is 0x08,
// group 1), sets Alarma, fills only the "cont" row 2 text and encoding, and clears gGuardado.
// Saving again as a signalling empties that text and resets its encoding to 48 zeros.
TEST_F(FormulariosEventosTest, AnAlarmWritesItsTextAndASignallingClearsIt) {
    prepara(kDemoFull);
    const FormularioEventos& datos = *FormularioEventosDe("cnt_Eventos");
    AbreTablaAjustes(datos.tabla, CamposEventos());
    gRS->move(1);  // event 2
    RegistroEvento r;
    r.casillas.chk_mascara[3] = true;
    r.grupo = 1;
    r.nombre = "Breaker fail";
    r.alarma = true;
    ASSERT_TRUE(GuardaEvento(datos, r, true));
    EXPECT_FALSE(gGuardado);
    EXPECT_EQ(gRS->field("Codificacion").toText(), "08000100");
    EXPECT_TRUE(gRS->field("Alarma").toBool());
    EXPECT_EQ(texto("cont", 2, "Texto"), "Breaker fail");
    EXPECT_EQ(texto("cont", 2, "Codificacion"), CodificaTexto("Breaker fail"));
    EXPECT_EQ(texto("prot", 2, "Texto"), "");  // the other parts' rows stay as they were
    EXPECT_EQ(*LeeTextoEvento(datos, 2), "Breaker fail");

    r.alarma = false;
    ASSERT_TRUE(GuardaEvento(datos, r, true));
    EXPECT_FALSE(gRS->field("Alarma").toBool());
    EXPECT_EQ(texto("cont", 2, "Texto"), "");
    EXPECT_EQ(texto("cont", 2, "Codificacion"), std::string(48, '0'));
}

// The trigger aborts every update of the protection events, so the save throws. The "prot" row 1
// keeps its empty text and zero encoding, so no text is left written for the failed event.
TEST_F(FormulariosEventosTest, TheTextIsNotWrittenWhenTheEventCannotBe) {
    prepara(kDemoFull);
    exec(gFicheroTrabajo,
         "CREATE TRIGGER niega BEFORE UPDATE ON [Eventos PROT] BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const FormularioEventos& datos = *FormularioEventosDe("prt_Eventos");
    AbreTablaAjustes(datos.tabla, CamposEventos());
    RegistroEvento r;
    r.nombre = "Trip";
    r.alarma = true;
    EXPECT_THROW(GuardaEvento(datos, r, true), std::exception);
    EXPECT_EQ(texto("prot", 1, "Texto"), "");
    EXPECT_EQ(texto("prot", 1, "Codificacion"), std::string(48, '0'));
}

// The mini model loses its "comu" row 1. Saving an alarm then returns false with one message
// naming the text table, and the encoding read before the save is unchanged.
TEST_F(FormulariosEventosTest, AnAlarmWithoutItsTextRowIsRefusedAndNothingWritten) {
    prepara(kDemoMini);
    exec(gFicheroTrabajo, "DELETE FROM [TextoEventos COMU] WHERE TipoTexto = 'comu' AND NumeroOrden = 1");
    const FormularioEventos& datos = *FormularioEventosDe("com_Eventos");
    AbreTablaAjustes(datos.tabla, CamposEventos());
    const std::string antes = gRS->field("Codificacion").toText();
    RegistroEvento r;
    r.casillas.chk_mascara[0] = true;
    r.nombre = "Link lost";
    r.alarma = true;
    EXPECT_FALSE(GuardaEvento(datos, r, true));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("TextoEventos COMU"), std::string::npos) << ui.messages[0].text;
    EXPECT_EQ(gRS->field("Codificacion").toText(), antes);
    // A signalling needs no text and is saved.
    r.alarma = false;
    EXPECT_TRUE(GuardaEvento(datos, r, true));
    // Box 0 alone with group 0 encodes as "01000000".
    EXPECT_EQ(gRS->field("Codificacion").toText(), "01000000");
}

// Events 1 and 3 become alarms: event 1 gets a text, and event 3 loses its text row. With texts
// on, alarm 1 shows its text, event 2 shows its name, and alarm 3 falls back to its name and is
// reported in sinTexto. Setting gRegistroActual to 2 selects list index 1 and leaves the recordset
// on Indice 2.
TEST_F(FormulariosEventosTest, TheListShowsAlarmsByTheirTextAndNamesThoseWithout) {
    prepara(kDemoFull);
    exec(gFicheroTrabajo, "UPDATE [Eventos PROT] SET Alarma = -1 WHERE Indice IN (1, 3)");
    exec(gFicheroTrabajo, "UPDATE [TextoEventos COMU] SET Texto = 'TRIP ALARM' WHERE TipoTexto = 'prot' AND NumeroOrden = 1");
    exec(gFicheroTrabajo, "DELETE FROM [TextoEventos COMU] WHERE TipoTexto = 'prot' AND NumeroOrden = 3");
    const FormularioEventos& datos = *FormularioEventosDe("prt_Eventos");
    AbreTablaAjustes(datos.tabla, CamposEventos());
    gRegistroActual = 2;
    VistaAjustes vista;
    std::vector<std::string> sinTexto;
    EXPECT_EQ(LlenaListaEventos(vista, datos, true, sinTexto), 32);
    EXPECT_EQ(vista.cmb_ListaNombreAjustes[0], "TRIP ALARM");
    EXPECT_EQ(vista.cmb_ListaNombreAjustes[1], "Phase O/C trip");
    EXPECT_EQ(vista.cmb_ListaNombreAjustes[2], "Instant. phase trip");
    EXPECT_EQ(sinTexto, std::vector<std::string>{"Instant. phase trip"});
    EXPECT_EQ(vista.ListIndex, 1);
    EXPECT_EQ(gRS->field("Indice").toInt(), 2);

    // Without event texts every alarm is listed by its name.
    vista = VistaAjustes{};
    sinTexto.clear();
    // With texts off, alarm 1 is listed by its name, and both alarms are reported in sinTexto.
    LlenaListaEventos(vista, datos, false, sinTexto);
    EXPECT_EQ(vista.cmb_ListaNombreAjustes[0], "Phase O/C start");
    EXPECT_EQ(sinTexto.size(), 2u);
}

TEST_F(FormulariosEventosTest, RecordsAndModelEventsThatDisagreeAreSaidWithBothNumbers) {
    prepara(kDemoFull);
    // A count equal to the table's 32 records shows nothing. A count of 30 shows entry 3504 with
    // the table name, 30 and 32.
    AvisaCuentaEventos("Eventos PROT", 32);
    EXPECT_TRUE(ui.messages.empty());
    AvisaCuentaEventos("Eventos PROT", 30);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3504, "Eventos PROT", 30, 32));
}

TEST_F(FormulariosEventosTest, EventNamesComeInEventOrderAndSitInTheRelaysSlots) {
    prepara(kDemoFull);  // 32 protection, 32 control, 16 communication events
    // LeeEventosRele reads through gBD, so the working file is opened there first.
    gBD = db::Database::open(gFicheroTrabajo);
    // Event numbers rise strictly: protection 1 to 32, control 1001 to 1032, communication 2001 to
    // 2016. NombreEvento maps a group and position to slot 16 × group + position. So group 1,
    // position 15 is slot 31 (event 32). Control fills slots 48-79, leaving group 2 empty and
    // starting at group 3. Group 6 lies past slot 95.
    const EventosRele eventos = LeeEventosRele();
    ASSERT_EQ(eventos.lista.size(), 80u);
    EXPECT_EQ(eventos.lista[0].first, 1);
    EXPECT_EQ(eventos.lista[31].first, 32);
    EXPECT_EQ(eventos.lista[32].first, 1001);
    EXPECT_EQ(eventos.lista[64].first, 2001);
    for (std::size_t i = 1; i < eventos.lista.size(); ++i) EXPECT_LT(eventos.lista[i - 1].first, eventos.lista[i].first);
    // Protection from slot 0, control just below communication, which ends at 95.
    EXPECT_EQ(NombreEvento(eventos, 0, 0), eventos.lista[0].second);
    EXPECT_EQ(NombreEvento(eventos, 1, 15), eventos.lista[31].second);
    EXPECT_EQ(NombreEvento(eventos, 2, 0), "");
    EXPECT_EQ(NombreEvento(eventos, 3, 0), eventos.lista[32].second);
    EXPECT_EQ(NombreEvento(eventos, 5, 0), eventos.lista[64].second);
    EXPECT_EQ(NombreEvento(eventos, 5, 15), eventos.lista[79].second);
    EXPECT_EQ(NombreEvento(eventos, 6, 0), "");

    // The demo uses groups 0, 1, 3, 4 and 5, which makes five tabs. Group 3 sits on tab 2, and
    // group 2, having no tab, gives -1.
    const TablaGruposEventos tabla = CalculaGruposEventos();
    EXPECT_EQ(tabla.pestanas, 5);
    EXPECT_EQ(PestanaDeGrupo(tabla, 3), 2);
    EXPECT_EQ(PestanaDeGrupo(tabla, 2), -1);
}

}  // namespace
