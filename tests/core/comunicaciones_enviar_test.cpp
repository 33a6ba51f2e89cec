// Sending settings groups to the simulated relay: the mode words around
// them, the progress bars, the monitor trace, and how each failure ends.
#include "link/comunicaciones_enviar.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>

#include "common/comm_windows.h"
#include "common/errores_bd.h"
#include "common/main_window.h"
#include "configdb_fixture.h"
#include "link/conversiones.h"
#include "link_test_fixture.h"
#include "support/dictionary.h"

namespace {

using configdb_test::SetGroups;
using link_test::LinkTest;
using relaysim::Fault;
using relaysim::FaultPlan;
using relaysim::RequestKind;

class RecordingProgress : public common::MemoryProgressWindow {
public:
    void load() override {
        MemoryProgressWindow::load();
        // Only what the sender sets counts, not the zeros of loading.
        totals.clear();
        currents.clear();
        events.push_back("load");
    }
    void setCaption(const std::string& text) override {
        MemoryProgressWindow::setCaption(text);
        captions.push_back(text);
    }
    void PerCntTot(std::int16_t percent) override {
        MemoryProgressWindow::PerCntTot(percent);
        if (loaded) totals.push_back(percent);
    }
    void PerCntCur(std::int16_t percent) override {
        MemoryProgressWindow::PerCntCur(percent);
        if (loaded) currents.push_back(percent);
    }
    void unload() override {
        MemoryProgressWindow::unload();
        events.push_back("unload");
    }
    std::vector<std::string> events, captions;
    std::vector<std::int16_t> totals, currents;
};

class RecordingWindow : public common::MemoryMainWindow {
public:
    void setWindowEnabled(bool enabled) override {
        MemoryMainWindow::setWindowEnabled(enabled);
        enabledHistory.push_back(enabled);
    }
    std::vector<bool> enabledHistory;
};

// A group of the model on the simulated relay.
struct TestGroup {
    std::string tabla;
    std::uint8_t cpu;
    std::uint8_t grupo;
    std::vector<int> bloques;
};

class EnviarTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        // The program's own dictionary, with every text the send shows.
        ASSERT_TRUE(testing_support::loadDictionary());
        common::installProgressWindow(&progress);
        common::installCommMonitor(&monitor);
        common::installMainWindow(&window);
        fichero = folder.file("linea.cnf");
        db::Database::create(fichero);
        // The protection inputs' functions come from the full demo model.
        gDirModelos = testing_support::modelsDir();
        gBaseDatosModelo = configdb_test::kDemoFull.baseDatos;
        openPort();
    }
    void TearDown() override {
        relay().setObserver(nullptr);
        common::installProgressWindow(nullptr);
        common::installCommMonitor(nullptr);
        common::installMainWindow(nullptr);
        LinkTest::TearDown();
    }

    // The model's groups, on the relay and in GruposCONST.
    void model(const std::vector<TestGroup>& groups) {
        std::vector<GrupoCONST> grupos;
        for (const TestGroup& g : groups) {
            GrupoCONST grupo;
            grupo.CPU = g.cpu;
            grupo.GRUPO = g.grupo;
            grupo.NombreTablaCONST = g.tabla;
            grupo.NumeroEntidades = 255;  // any terminal is one of the model's inputs
            for (std::size_t k = 0; k < g.bloques.size(); ++k)
                grupo.indice[k] = static_cast<std::int16_t>(g.bloques[k]);
            grupos.push_back(grupo);
            if (!g.bloques.empty() && g.bloques[0] != 0) relay().addGroup(g.cpu, g.grupo, g.bloques);
        }
        SetGroups(grupos);
        countRecords();
    }

    // The model counts as many items in each group as its table holds
    // records (but for the input terminals, whose count is the model's
    // inputs).
    void countRecords() {
        auto bd = db::Database::open(fichero, db::OpenMode::ReadOnly);
        for (GrupoCONST& grupo : GruposCONST) {
            const std::string tabla = common::trimBlanks(grupo.NombreTablaCONST);
            if (tabla == "Entradas CTRL" || !bd->hasTable(tabla)) continue;
            grupo.NumeroEntidades = static_cast<std::int16_t>(
                bd->rows("SELECT count(*) FROM " + db::quoteName(tabla))[0][0].toInt());
        }
    }

    void table(const std::string& name, const std::vector<std::string>& texts,
               const std::string& kindColumn = "", const std::string& kind = "") {
        auto bd = db::Database::open(fichero);
        const std::string column = kindColumn.empty() ? "Tipo" : kindColumn;
        bd->execute("CREATE TABLE " + db::quoteName(name) + " (Indice INTEGER, NombreAjuste TEXT, " + column +
                    " TEXT, Codificacion TEXT)");
        for (std::size_t k = 0; k < texts.size(); ++k)
            bd->execute("INSERT INTO " + db::quoteName(name) + " VALUES (?, '', ?, ?)",
                        {static_cast<long long>(k + 1), kind, texts[k]});
        bd.reset();
        countRecords();
    }

    // After the n-th confirm the relay receives, the fault applies.
    void faultAfterConfirm(int n, FaultPlan plan) {
        auto confirms = std::make_shared<std::atomic<int>>(0);
        relay().setObserver([this, confirms, n, plan](const relaysim::LoggedRequest& request) {
            if (request.kind == RequestKind::Confirm && ++*confirms == n) relay().injectFault(plan);
        });
    }

    // Words written to one group of one CPU, in request order.
    std::vector<relaysim::LoggedRequest> writesTo(std::uint8_t cpu, std::uint8_t group) const {
        std::vector<relaysim::LoggedRequest> found;
        for (const auto& r : requests(RequestKind::Write))
            if (r.request.cpu == cpu && r.request.group == group) found.push_back(r);
        return found;
    }

    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : ui.messages) texts.push_back(m.text);
        return texts;
    }
    std::string text(std::int16_t n) const { return gDiccionario.Texto(n); }

    // The ending of a send that failed after mode word 0: what the relay
    // refused (code 0: nothing), the groups it holds, still in settings mode.
    std::string failedAfter(const std::string& groups, std::int16_t code = 0) const {
        const std::string refusal =
            code == 0 ? ""
                      : "\r\n" + gDiccionario.Texto(3305, code, text(static_cast<std::int16_t>(800 + code)));
        return text(585) + refusal + "\r\n" + text(3103) + "\r\n" +
               gDiccionario.Texto(3302, groups.empty() ? text(3303) : groups) + "\r\n" + text(3304);
    }

    RecordingProgress progress;
    common::MemoryCommMonitor monitor;
    RecordingWindow window;
    std::string fichero;
};

struct PercentCase {
    long long b, n;
    std::int16_t expected;
};

class Percentages : public ::testing::TestWithParam<PercentCase> {};

TEST_P(Percentages, RoundHalvesToEven) {
    EXPECT_EQ(Porcentaje(GetParam().b, GetParam().n), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Percentages,
                         ::testing::Values(PercentCase{0, 3, 0}, PercentCase{1, 3, 33}, PercentCase{2, 3, 67},
                                           PercentCase{3, 3, 100}, PercentCase{1, 8, 12},
                                           PercentCase{3, 8, 38}, PercentCase{5, 8, 62},
                                           PercentCase{1, 200, 0}, PercentCase{3, 200, 2}));

// The send names its texts through constants, which the dictionary check of
// the sources does not see.
TEST_F(EnviarTest, EveryTextTheSendShowsIsInBothLanguages) {
    const int own[] = {581,  582,  583,  584,  585,  589,  3100, 3101, 3102,
                       3103, 3104, 3105, 3106, 3107, 3109, 3114, 3115, 3311};
    std::map<int, std::string> english;
    for (int n : own) english[n] = gDiccionario.Texto(static_cast<std::int16_t>(n));
    gDiccionario.Idioma(1);
    for (int n : own) EXPECT_NE(gDiccionario.Texto(static_cast<std::int16_t>(n)), english[n]) << n;
    for (int n : {70, 82, 148, 502, 503, 506, 507, 508, 529})
        EXPECT_FALSE(gDiccionario.Texto(static_cast<std::int16_t>(n)).empty());
    gDiccionario.Idioma(0);
    EXPECT_TRUE(ui.messages.empty()) << ::testing::PrintToString(messageTexts());
}

TEST_F(EnviarTest, EveryGroupGoesBetweenTheModeWords) {
    model({{"Entradas PROT", 0, 2, {1}},
           {"Eventos PROT", 0, 3, {2, 2}},
           {"Salidas CTRL", 1, 4, {3, 3, 3}},
           {"LEDs COMU", 2, 5, {3}}});
    table("Entradas PROT", {"01", "02", "03", "04"});
    table("Eventos PROT", {"01000000", "02000000", "03000000", "04000000"});
    table("Salidas CTRL",
          {"A50001000300", "000000000000", "000000000000", "000000000000", "000000000000", "FFFF0F00FFFF"});
    table("LEDs COMU", {"010001000080", "000005C00000"});

    ASSERT_TRUE(EnviaTodosGrupos(fichero)) << ::testing::PrintToString(messageTexts());

    EXPECT_EQ(relay().block(0, 2, 1), (std::vector<std::int32_t>{0x04030201}));
    EXPECT_EQ(relay().block(0, 3, 2), (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(relay().block(1, 4, 1), (std::vector<std::int32_t>{0x000100A5, 0x00000003, 0}));
    EXPECT_EQ(relay().block(1, 4, 3), (std::vector<std::int32_t>{0, static_cast<std::int32_t>(0xFFFF0000u),
                                                                 static_cast<std::int32_t>(0xFFFF000Fu)}));
    EXPECT_EQ(relay().block(2, 5, 1), (std::vector<std::int32_t>{0x00010001, 0x00008000, 0x0000C005}));
    for (std::uint8_t cpu : {0, 1, 2}) EXPECT_EQ(relay().modeWord(cpu), 1);

    // Mode word 0 to CPUs 2, 1, 0 first, mode word 1 to CPUs 0, 1, 2 last.
    const auto writes = requests(RequestKind::Write);
    ASSERT_GE(writes.size(), 6u);
    for (std::size_t k : {0u, 1u, 2u}) {
        EXPECT_EQ(writes[k].request.cpu, 2 - k);
        EXPECT_EQ(CadenaALong(writes[k].request.payload), 0);
        EXPECT_EQ(writes[writes.size() - 3 + k].request.cpu, k);
        EXPECT_EQ(CadenaALong(writes[writes.size() - 3 + k].request.payload), 1);
    }

    EXPECT_EQ(progress.totals, (std::vector<std::int16_t>{0, 33, 67, 100}));
    EXPECT_EQ(progress.currents, (std::vector<std::int16_t>{100, 50, 100, 33, 67, 100, 100}));
    EXPECT_EQ(progress.captions, (std::vector<std::string>{gDiccionario.Texto(589, link_test::kRelay)}));
    EXPECT_EQ(progress.events, (std::vector<std::string>{"load", "unload"}));
    EXPECT_EQ(window.enabledHistory, (std::vector<bool>{false, true}));

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, text(583) + "\r\n" + text(584));
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Information);
    EXPECT_EQ(ui.messages[0].title, text(148));
    EXPECT_TRUE(monitor.sent.empty());  // no trace outside debug mode
}

TEST_F(EnviarTest, ASingleGroupLeavesTheOverallBarAlone) {
    model({{"Entradas PROT", 0, 2, {1}}});
    table("Entradas PROT", {"01", "02", "03", "04"});
    ASSERT_TRUE(EnviaTodosGrupos(fichero));
    EXPECT_TRUE(progress.totals.empty());
    EXPECT_EQ(relay().block(0, 2, 1), (std::vector<std::int32_t>{0x04030201}));
}

TEST_F(EnviarTest, AModelWithoutGroupsWritesBothModeWordsToTheCommunicationsCpu) {
    model({});
    ASSERT_TRUE(EnviaTodosGrupos(fichero));
    const auto writes = requests(RequestKind::Write);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].request.cpu, 2);
    EXPECT_EQ(CadenaALong(writes[0].request.payload), 0);
    EXPECT_EQ(writes[1].request.cpu, 2);
    EXPECT_EQ(CadenaALong(writes[1].request.payload), 1);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{text(583) + "\r\n" + text(584)}));
}

TEST_F(EnviarTest, PulseInputsAndUnknownTablesSendNothing) {
    model({{"EntradasPulsos CTRL", 1, 9, {1}}, {"Desconocida", 1, 8, {1}}, {" Entradas PROT ", 0, 2, {1}}});
    table("Entradas PROT", {"01", "02", "03", "04"});
    ASSERT_TRUE(EnviaTodosGrupos(fichero)) << ::testing::PrintToString(messageTexts());
    EXPECT_TRUE(writesTo(1, 9).empty());
    EXPECT_TRUE(writesTo(1, 8).empty());
    EXPECT_EQ(writesTo(0, 2).size(), 1u);
}

TEST_F(EnviarTest, TheDebugTraceShowsEachGroupAndEveryWordSent) {
    gDepuracion = true;
    model({{"Eventos PROT", 0, 3, {2, 2}}});
    table("Eventos PROT", {"01000000", "02000000", "03000000", "0A0B0C0D"});
    ASSERT_TRUE(EnviaTodosGrupos(fichero));
    EXPECT_TRUE(monitor.shown);
    EXPECT_EQ(monitor.sent,
              "Enviar (byte a byte):\r\n"
              "Eventos PROT ,  CPU=0 , GRUPO=3 ,  : \r\n"
              "01000000 02000000 03000000 0A0B0C0D \r\n");
}

// A refusal in the third of five groups: that group is cancelled, the later
// ones are not sent, and the CPUs stay in settings mode: a relay holding part
// of a new configuration must not go back into service.
TEST_F(EnviarTest, ARefusedGroupEndsTheSendWithTheRelayInSettingsMode) {
    model({{"Entradas PROT", 0, 2, {1}},
           {"Eventos PROT", 0, 3, {1}},
           {"Eventos CTRL", 1, 4, {1}},
           {"Eventos COMU", 2, 5, {1}},
           {"BitMando CTRL", 1, 6, {1}}});
    table("Entradas PROT", {"01", "02", "03", "04"});
    for (const char* t : {"Eventos PROT", "Eventos CTRL", "Eventos COMU", "BitMando CTRL"})
        table(t, {"05060708"});
    // Confirms: three mode words, then the first two groups.
    faultAfterConfirm(5, FaultPlan(Fault::Refuse, 1, RequestKind::Write, relaysim::kCodeUnknownBlock));

    EXPECT_FALSE(EnviaTodosGrupos(fichero));

    EXPECT_EQ(relay().block(0, 2, 1), (std::vector<std::int32_t>{0x04030201}));
    EXPECT_EQ(relay().block(0, 3, 1), (std::vector<std::int32_t>{0x08070605}));
    EXPECT_EQ(relay().block(1, 4, 1), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(writesTo(1, 4).size(), 1u);
    EXPECT_TRUE(writesTo(2, 5).empty());
    EXPECT_TRUE(writesTo(1, 6).empty());
    const auto cancels = requests(RequestKind::Cancel);
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0].request.group, 4);
    for (std::uint8_t cpu : {0, 1, 2}) EXPECT_EQ(relay().modeWord(cpu), 0);

    EXPECT_EQ(
        messageTexts(),
        (std::vector<std::string>{failedAfter("Protection inputs; Protection events", relaysim::kCodeUnknownBlock)}));
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
    EXPECT_EQ(progress.events, (std::vector<std::string>{"load", "unload"}));
    EXPECT_EQ(window.enabledHistory, (std::vector<bool>{false, true}));
    EXPECT_EQ(ui.lastPointer(), ui::Pointer::Default);
}

struct GruposNombrados {
    const char* nombre;
    std::vector<std::string> tablas;  // sent in this order; the last one is refused
    std::uint8_t idioma;
    const char* guardados;            // the stored groups as the message names them
};

class NombresDeGrupos : public EnviarTest, public ::testing::WithParamInterface<GruposNombrados> {};

// A failed send names the groups the relay kept by the captions of the forms
// that edit them, in the user's language, each whole.
TEST_P(NombresDeGrupos, AreTheFormsCaptions) {
    const GruposNombrados& g = GetParam();
    std::vector<TestGroup> grupos;
    for (std::size_t k = 0; k < g.tablas.size(); ++k) {
        // One record of the width each group's records have; every CPU has a group.
        std::string imagen = "0100";
        if (g.tablas[k] == "Exito CTRL") imagen = std::string(36, '0') + "1111";
        if (g.tablas[k] == "Entradas PROT" || g.tablas[k] == "Entradas CTRL") imagen = "01";
        const int palabras = static_cast<int>(imagen.size() / 2 + 3) / 4;
        grupos.push_back({g.tablas[k], static_cast<std::uint8_t>(k % 3), static_cast<std::uint8_t>(k + 2), {palabras}});
        if (g.tablas[k] == "Entradas CTRL")
            table(g.tablas[k], {imagen}, "TipoEntrada", "Orden");
        else
            table(g.tablas[k], {imagen});
    }
    model(grupos);
    // Each table holds the one record its model group counts.
    for (GrupoCONST& grupo : GruposCONST) grupo.NumeroEntidades = 1;
    faultAfterConfirm(3 + static_cast<int>(g.tablas.size()) - 1,
                      FaultPlan(Fault::Refuse, 1, RequestKind::Write, relaysim::kCodeUnknownBlock));
    gDiccionario.Idioma(g.idioma);
    EXPECT_FALSE(EnviaTodosGrupos(fichero));
    const std::string esperado = failedAfter(g.guardados, relaysim::kCodeUnknownBlock);
    gDiccionario.Idioma(0);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{esperado});
}

INSTANTIATE_TEST_SUITE_P(
    Grupos, NombresDeGrupos,
    ::testing::Values(
        GruposNombrados{"Timers", {"TiempoPrevio CTRL", "TiempoFallo CTRL", "Entradas PROT"}, 0,
                        "Control Timers: Actuation times (ms); Control Timers: Failure times (ms)"},
        GruposNombrados{"TimersInSpanish", {"TiempoPrevio CTRL", "TiempoFallo CTRL", "Entradas PROT"}, 1,
                        "Temporizadores de Control: Tiempos de actuación (ms); "
                        "Temporizadores de Control: Tiempos de fallo (ms)"},
        GruposNombrados{"SwitchgearConditionsInputs",
                        {"TiempoAperturaCierre CTRL", "Exito CTRL", "TiempoEntradas CTRL", "Entradas PROT"}, 0,
                        "Switchgear: Opening timer, Closing timer; Success Conditions; Digital Inputs: Timer"},
        GruposNombrados{"ControlInputs", {"Entradas CTRL", "TiempoPrevio CTRL", "Entradas PROT"}, 0,
                        "Switchgear Inputs / RTU Inputs / Digital Inputs / Pulse Inputs; "
                        "Control Timers: Actuation times (ms)"},
        GruposNombrados{"ControlInputsInSpanish", {"Entradas CTRL", "TiempoPrevio CTRL", "Entradas PROT"}, 1,
                        "Entradas de Aparamenta / Entradas RTU / Entradas Digitales / Entradas de Pulsos; "
                        "Temporizadores de Control: Tiempos de actuación (ms)"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(EnviarTest, AGroupWithoutBlocksFailsWithoutWriting) {
    model({{"Entradas PROT", 0, 2, {0}}});
    table("Entradas PROT", {"01", "02", "03", "04"});
    EXPECT_FALSE(EnviaTodosGrupos(fichero));
    EXPECT_TRUE(writesTo(0, 2).empty());
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{failedAfter("")}));
}

// Blocks that hold more words than the records fill carry zeros after them.
TEST_F(EnviarTest, BlocksLongerThanTheRecordsAreFilledWithZeros) {
    model({{"Salidas PROT", 0, 4, {2, 3}}});
    relay().setBlock(0, 4, 2, {7, 7, 7});
    table("Salidas PROT", {"010203040506"});
    ASSERT_TRUE(EnviaTodosGrupos(fichero)) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(relay().block(0, 4, 1), (std::vector<std::int32_t>{0x04030201, 0x0605}));
    EXPECT_EQ(relay().block(0, 4, 2), (std::vector<std::int32_t>{0, 0, 0}));
}

// A block that no write frame can carry is refused before the relay is
// touched, naming the group and the block, in debug mode or not.
TEST_F(EnviarTest, ABlockLongerThanAFrameIsReportedBeforeAnythingIsSent) {
    model({{"Eventos PROT", 0, 3, {2}}, {"Salidas PROT", 0, 4, {3, 61}}});
    table("Eventos PROT", {"01000000"});
    table("Salidas PROT", {"010203040506"});
    EXPECT_FALSE(EnviaTodosGrupos(fichero));
    EXPECT_TRUE(relay().log().empty());
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{gDiccionario.Texto(3309, "Salidas PROT", 2, 61, 60)}));
    // The one-group send says the same.
    ui.messages.clear();
    EXPECT_FALSE(EnviaSalidasPROT(fichero));
    EXPECT_TRUE(relay().log().empty());
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{gDiccionario.Texto(3309, "Salidas PROT", 2, 61, 60)}));
}

// A value the program would refuse to read back is not sent: the relay is
// not touched and the message names the table and the record.
struct ValueCase {
    const char* name;
    const char* table;
    const char* kind;  // TipoEntrada, or "" for none
    std::vector<std::string> texts;
    long long record, value, maximum;
    friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }
};

class ValueBeyondTheModel : public EnviarTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueBeyondTheModel, StopsTheSendBeforeTheModeWord) {
    model({{"Entradas PROT", 0, 2, {1}}, {"Entradas CTRL", 1, 10, {1}}, {"TiempoPrevio CTRL", 1, 4, {2}}});
    std::vector<GrupoCONST> groups = GruposCONST;
    groups[1].NumeroEntidades = 24;  // the model's inputs
    SetGroups(groups);
    const ValueCase& c = GetParam();
    const bool prot = std::string(c.table) == "Entradas PROT";
    table("Entradas PROT", prot ? c.texts : std::vector<std::string>{"01", "02", "03", "04"});
    table("Entradas CTRL", prot ? std::vector<std::string>{"01", "02", "03", "04"} : c.texts, "TipoEntrada",
          "Orden");
    table("TiempoPrevio CTRL", {"C800", "C800", "C800", "C800"});

    EXPECT_FALSE(EnviaTodosGrupos(fichero));

    EXPECT_TRUE(relay().log().empty());
    EXPECT_EQ(messageTexts(),
              std::vector<std::string>{gDiccionario.Texto(3308, c.table, c.record, c.value, c.maximum)});
    for (std::uint8_t cpu : {0, 1, 2}) EXPECT_EQ(relay().modeWord(cpu), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueBeyondTheModel,
    ::testing::Values(
        // The full demo model lists 10 functions: codes 0 to 9.
        ValueCase{"FunctionBeyondTheList", "Entradas PROT", "", {"01", "0A", "03", "04"}, 2, 10, 9},
        ValueCase{"TerminalBeyondTheInputs", "Entradas CTRL", "Orden", {"01", "02", "19", "04"}, 3, 25, 24}),
    [](const auto& info) { return std::string(info.param.name); });

// Found when the images are built, before the relay is touched.
TEST_F(EnviarTest, AnImageLongerThanTheBlocksIsNotCutOff) {
    model({{"Eventos PROT", 0, 3, {1}}, {"Entradas PROT", 0, 2, {1}}});
    table("Eventos PROT", {"01000000"});
    table("Entradas PROT", {"01", "02", "03", "04", "05"});
    EXPECT_FALSE(EnviaTodosGrupos(fichero));
    EXPECT_TRUE(relay().log().empty());
    EXPECT_EQ(messageTexts(),
              std::vector<std::string>{gDiccionario.Texto(3311, "Protection inputs") + "\r\n" +
                                       gDiccionario.Texto(3102, "Entradas PROT", 2, 1) + "\r\n" + text(582)});
    // The one-group send says why alone.
    ui.messages.clear();
    EXPECT_FALSE(EnviaEntradasPROT(fichero));
    EXPECT_TRUE(relay().log().empty());
    EXPECT_EQ(messageTexts(), std::vector<std::string>{gDiccionario.Texto(3102, "Entradas PROT", 2, 1)});
}

TEST_F(EnviarTest, AnInputTerminalWriteCancelledByTheUserCancelsTheGroup) {
    // The order group comes after the inputs: it only makes the orders' terminals part of the image.
    model({{"Entradas CTRL", 1, 10, {1}}, {"TiempoPrevio CTRL", 1, 4, {2}}});
    table("Entradas CTRL", {"01", "02", "03", "04"}, "TipoEntrada", "Orden");
    table("TiempoPrevio CTRL", {"C800", "C800", "C800", "C800"});
    // Confirms: the mode words of CPUs 2 and 1.
    faultAfterConfirm(2, FaultPlan(Fault::Silence, 4, RequestKind::Write));
    ui.answers = {ui::Answer::Cancel};

    EXPECT_FALSE(EnviaTodosGrupos(fichero));

    EXPECT_EQ(writesTo(1, 10).size(), 4u);
    EXPECT_EQ(requests(RequestKind::Cancel).size(), 1u);
    EXPECT_TRUE(writesTo(1, 4).empty());
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{text(594), failedAfter("")}));
    EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::RetryCancel);
    EXPECT_TRUE(progress.currents.empty());  // the inputs set no group bar
}

TEST_F(EnviarTest, ModeWordZeroFailingSendsNothing) {
    model({{"Entradas PROT", 0, 2, {1}}});
    table("Entradas PROT", {"01", "02", "03", "04"});
    relay().injectFault(FaultPlan(Fault::Silence, 1, RequestKind::Read));

    EXPECT_FALSE(EnviaTodosGrupos(fichero));

    EXPECT_TRUE(requests(RequestKind::Write).empty());
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{text(581) + "\r\n" + text(582)}));
    EXPECT_TRUE(progress.events.empty());
    EXPECT_TRUE(window.enabledHistory.empty());
    EXPECT_EQ(ui.lastPointer(), ui::Pointer::Default);
}

TEST_F(EnviarTest, AFinalModeWordThatFailsSaysTheCpusStayInSettingsMode) {
    model({{"Entradas PROT", 0, 2, {1}}});
    table("Entradas PROT", {"01", "02", "03", "04"});
    // Confirms: two mode words, then the group.
    faultAfterConfirm(3, FaultPlan(Fault::Silence, 1, RequestKind::Read));

    EXPECT_FALSE(EnviaTodosGrupos(fichero));

    EXPECT_EQ(relay().block(0, 2, 1), (std::vector<std::int32_t>{0x04030201}));
    EXPECT_EQ(relay().modeWord(0), 0);
    EXPECT_EQ(relay().modeWord(2), 0);
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{text(585) + "\r\n" + text(3104) + "\r\n" + text(3304)}));
    EXPECT_EQ(window.enabledHistory.back(), true);
}

// A wrong password: the relay refuses the first mode word's confirm, so no
// CPU left service and nothing is sent; the message gives the relay's code
// and its meaning, in debug mode or not.
TEST_F(EnviarTest, AWrongPasswordIsTheRelaysRefusalWithItsCode) {
    model({{"Entradas PROT", 0, 2, {1}}});
    table("Entradas PROT", {"01", "02", "03", "04"});
    relay().setPassword(link_test::kPassword + 1);

    EXPECT_FALSE(EnviaTodosGrupos(fichero));

    EXPECT_TRUE(writesTo(0, 2).empty());
    for (std::uint8_t cpu : {0, 1, 2}) EXPECT_EQ(relay().modeWord(cpu), 1);
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{text(581) + "\r\n" + gDiccionario.Texto(3305, 4, text(804)) + "\r\n" +
                                        text(582)}));
}

// Mode word 0 failing part way: the CPUs it already stopped are given back,
// the others are not written at all.
TEST_F(EnviarTest, AModeWordZeroFailingPartWayGivesBackOnlyTheStoppedCpus) {
    model({{"Entradas PROT", 0, 2, {1}}, {"Eventos CTRL", 1, 4, {1}}});
    table("Entradas PROT", {"01", "02", "03", "04"});
    table("Eventos CTRL", {"05060708"});
    // Confirms: CPU 2's mode word; then CPU 1's write goes unanswered and its cancel too.
    faultAfterConfirm(1, FaultPlan(Fault::Silence, 2));

    EXPECT_FALSE(EnviaTodosGrupos(fichero));

    EXPECT_EQ(relay().modeWord(2), 1);
    EXPECT_EQ(relay().modeWord(1), 1);
    EXPECT_EQ(relay().modeWord(0), 1);
    EXPECT_TRUE(writesTo(0, 1).empty());  // CPU 0 was never stopped
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{text(581) + "\r\n" + text(582)}));
}

TEST_F(EnviarTest, OneGroupAloneIsSentWithoutModeWords) {
    model({{"Eventos PROT", 0, 3, {2, 2}}});
    table("Eventos PROT", {"01000000", "02000000", "03000000", "04000000"});
    ASSERT_TRUE(EnviaEventosPROT(fichero));
    EXPECT_EQ(relay().block(0, 3, 1), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(relay().block(0, 3, 2), (std::vector<std::int32_t>{3, 4}));
    EXPECT_TRUE(writesTo(0, 1).empty());
    EXPECT_EQ(progress.currents, (std::vector<std::int16_t>{}));  // the window was never loaded
    EXPECT_EQ(progress.current, 100);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
