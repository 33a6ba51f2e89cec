// Receiving settings from the simulated relay: the target file made ready,
// every group read block by block, the scratch copy that replaces the target
// only when all went well, and a whole configuration sent and received back.
#include "link/comunicaciones_recibir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ostream>

#include "link/codificacion.h"
#include "link/comunicaciones_enviar.h"
#include "common/grupos_const.h"
#include "recepcion_fixture.h"

namespace {

using recepcion_test::DemoModel;
using recepcion_test::kDemoFull;
using recepcion_test::RecepcionTest;

class RecibirTest : public RecepcionTest {
protected:
    // Every test here starts connected to the full demo model.
    void SetUp() override {
        RecepcionTest::SetUp();
        connectTo(kDemoFull);
    }

    // The model's groups with one of them changed.
    template <typename Change>
    static void changeGroup(const std::string& table, Change change) {
        // Applies change to every group whose table name matches exactly, then installs the edited
        // copy. A name that matches nothing installs the groups unchanged.
        std::vector<GrupoCONST> groups = GruposCONST;
        for (GrupoCONST& g : groups)
            if (g.NombreTablaCONST == table) change(g);
        configdb_test::SetGroups(groups);
    }
};

// --- CargaFicheroRecepcion ---

TEST_F(RecibirTest, NewFileIsPreparedForTheRelaysModel) {
    // The path does not exist yet, so the file is created: its Modelo table holds the relay's
    // model, its tables match a prepared reference, and the events table gets the model's 32
    // records.
    const std::string path = folder.file("nueva.cnf");
    EXPECT_EQ(CargaFicheroRecepcion(path), 1);
    EXPECT_EQ(column(path, "Modelo", "Modelo"), std::vector<std::string>{kDemoFull.modelo});
    EXPECT_EQ(tables(path), tables(prepared("referencia.cnf")));
    EXPECT_EQ(count(path, "Eventos PROT"), 32);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(RecibirTest, NewFileWhosePreparationFailsIsDeleted) {
    // With zero entities in the events table, preparation fails and the half-made file is removed.
    changeGroup("Eventos PROT", [](GrupoCONST& g) { g.NumeroEntidades = 0; });  // an empty events table fails
    const std::string path = folder.file("nueva.cnf");
    EXPECT_EQ(CargaFicheroRecepcion(path), 0);
    EXPECT_FALSE(files::exists(path));
    EXPECT_FALSE(ui.messages.empty());
}

TEST_F(RecibirTest, NewFileThatCannotBeWrittenShowsTheDatabaseErrorBox) {
    // The folder does not exist. The box text starts with text 529 followed by a space, under the
    // database error title, text 148.
    EXPECT_EQ(CargaFicheroRecepcion(folder.file("no/such/folder.cnf")), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind(text(529) + " ", 0), 0u) << ui.messages[0].text;
    EXPECT_EQ(ui.messages[0].title, text(148));
}

TEST_F(RecibirTest, ExistingFileOfAnotherModelIsRefusedAndLeftAlone) {
    const std::string path = prepared("otra.cnf");
    // The file claims another model, so it is refused. The message names the upper-cased path, and
    // the file keeps every byte.
    exec(path, "UPDATE Modelo SET Modelo = 'QZ-DEMO-MINI'");
    const std::string before = bytesOf(path);
    EXPECT_EQ(CargaFicheroRecepcion(path), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    std::string upperPath = path;
    for (char& c : upperPath) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(573, upperPath, "QZ-DEMO-FULL??"));
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
    EXPECT_EQ(bytesOf(path), before);
}

TEST_F(RecibirTest, ExistingFileOfTheModelIsReadyAsItIs) {
    // A file already prepared for the relay's model is accepted without a single byte being
    // rewritten.
    const std::string path = prepared("misma.cnf");
    const std::string before = bytesOf(path);
    EXPECT_EQ(CargaFicheroRecepcion(path), 1);
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(RecibirTest, ExistingFileThatIsNoConfigurationIsReported) {
    const std::string path = folder.file("texto.cnf");
    // A file that is not a database is reported with a message that contains its name.
    testing_support::writeText(path, "not a database");
    EXPECT_EQ(CargaFicheroRecepcion(path), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("texto.cnf"), std::string::npos) << ui.messages[0].text;
}

// --- LeeGrupo ---

TEST_F(RecibirTest, GroupIsItsBlocksWordsInOrder) {
    // One group of 8 entities at group 5. Here indice gives two blocks of two words each, which
    // the relay holds for CPU 1.
    configdb_test::SetGroups({configdb_test::Grupo("TiempoSalida CTRL", 8)});
    GruposCONST[0].GRUPO = 5;
    GruposCONST[0].indice = {2, 2, 0};
    relay().setBlock(1, 5, 1, {0x04030201, -1});
    relay().setBlock(1, 5, 2, {0x00000010, 0x7FFFFFFF});
    gDepuracion = true;

    std::string hex = "old";
    EXPECT_EQ(LeeGrupo(" TiempoSalida CTRL ", hex), 1);
    // Each word appears as its four bytes, low byte first: 0x04030201 becomes 01020304 and
    // 0x7FFFFFFF becomes FFFFFF7F. The old content of hex is replaced.
    EXPECT_EQ(hex, "01020304FFFFFFFF10000000FFFFFF7F");
    // In debug mode the group's name, CPU and number are echoed to the monitor, followed by each
    // word and a space.
    EXPECT_EQ(monitor.received,
              "TiempoSalida CTRL ,  CPU=1 , GRUPO=5 ,  : \r\n"
              "01020304 FFFFFFFF 10000000 FFFFFF7F \r\n");
    // Progress goes to 50 after block 1 of 2 and to 100 after block 2.
    EXPECT_EQ(progress.currents, (std::vector<std::int16_t>{50, 100}));
}

TEST_F(RecibirTest, GroupWithoutBlocksOrUnknownReadsNothing) {
    // A first indice of 0 means no blocks. Such a group, like an unknown table, returns 0 without
    // a request or a box.
    changeGroup("ANDs PROT", [](GrupoCONST& g) { g.indice[0] = 0; });
    std::string hex;
    EXPECT_EQ(LeeGrupo("ANDs PROT", hex), 0);
    EXPECT_EQ(LeeGrupo("Tabla Inexistente", hex), 0);
    EXPECT_TRUE(relay().log().empty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(RecibirTest, BlockTheLinkCannotCarryIsReportedBeforeAnyRead) {
    // Blocks of 70 words exceed what the link carries. Message 3154 names the table, the 2 blocks,
    // the 70 words and the limit of 65, and nothing is sent.
    changeGroup("ANDs PROT", [](GrupoCONST& g) { g.indice[1] = 70; });
    std::string hex;
    EXPECT_EQ(LeeGrupo("ANDs PROT", hex), 0);
    EXPECT_TRUE(relay().log().empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3154, "ANDs PROT", 2, 70, 65));
}

TEST_F(RecibirTest, BlockReadCancelledByTheUserFailsTheGroup) {
    // The relay does not know group 99 and answers without data. Cancel in the box fails the
    // group.
    changeGroup("ANDs PROT", [](GrupoCONST& g) { g.GRUPO = 99; });
    ui.answers = {ui::Answer::Cancel};
    std::string hex;
    EXPECT_EQ(LeeGrupo("ANDs PROT", hex), 0);
    EXPECT_EQ(ui.messages.size(), 1u);
}

// --- LeeTodosGrupos ---

TEST_F(RecibirTest, EveryGroupIsReadIntoTheTargetBehindTheProgressWindow) {
    const std::string path = prepared("destino.cnf");
    // setImage supplies the relay's data for ANDs PROT, and the first record's Codificacion must
    // receive it.
    setImage("ANDs PROT", "A50001000300");

    EXPECT_TRUE(LeeTodosGrupos(path));
    EXPECT_EQ(cell(path, "ANDs PROT", 1, "Codificacion"), "A50001000300");
    // The main window is disabled during the receive and enabled again afterwards. The overall bar
    // gets one total per group, from 0 up to 100, and the receive ends with information message
    // 587.
    EXPECT_EQ(mainWindow.enabledHistory, (std::vector<bool>{false, true}));
    EXPECT_EQ(progress.events, (std::vector<std::string>{"load", "unload"}));
    EXPECT_EQ(progress.captions, std::vector<std::string>{gDiccionario.Texto(590, 5)});
    ASSERT_EQ(progress.totals.size(), GruposCONST.size());
    EXPECT_EQ(progress.totals.front(), 0);
    EXPECT_EQ(progress.totals.back(), 100);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, text(587));
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Information);
    EXPECT_EQ(ui.messages[0].title, "QZ_TARVO32");
    EXPECT_FALSE(scratchLeft());
    EXPECT_FALSE(monitor.shown);
    // Every group but the pulse inputs is read, the display among them.
    const auto read = groupsRead();
    EXPECT_EQ(read.size(), GruposCONST.size() - 1);
    EXPECT_EQ(std::count(read.begin(), read.end(), "1/9"), 0);
    EXPECT_EQ(std::count(read.begin(), read.end(), "2/5"), 1);
}

// Where another database tool has left a group table's records before a
// receive: each damage as SQL on the target; what the message says of the
// table (empty: the receive goes, each record taking the relay's item of its
// Indice).
struct PlazaRecibida {
    const char* nombre;
    const char* tabla;
    int bytes;  // of one record
    std::vector<std::string> danos;
    const char* fallo;
    friend void PrintTo(const PlazaRecibida& c, std::ostream* os) { *os << c.nombre; }
};

class PlazasRecepcionTest : public RecibirTest, public ::testing::WithParamInterface<PlazaRecibida> {};


// A target whose records do not each have their own place is refused before
// the relay is read: one message names the table and its Indices and the
// file stays byte for byte. Records stored out of order each take the
// relay's item of their Indice.
TEST_P(PlazasRecepcionTest, EveryRecordTakesItsOwnItemOrNothingIsWritten) {
    const PlazaRecibida& c = GetParam();
    const std::string path = prepared("destino.cnf");
    for (const std::string& sql : c.danos) exec(path, sql);
    // n is the model's record count for the table, so the image carries one item per Indice.
    const int n = NumeroEntidadesGrupo(c.tabla);
    // Item i of the relay carries i in its first byte.
    const auto registro = [&c](long long i) {
        const char hex[] = "0123456789ABCDEF";
        return std::string{hex[i / 16 % 16], hex[i % 16]} + std::string(2 * static_cast<std::size_t>(c.bytes) - 2, '0');
    };
    std::string imagen;
    for (int i = 1; i <= n; ++i) imagen += registro(i);
    setImage(c.tabla, imagen);
    const std::string before = bytesOf(path);

    const bool recibido = LeeTodosGrupos(path);

    // When a failure is expected, the single message wraps the table's text between message 3760
    // and message 576. The relay is not read, the file keeps its bytes, and no scratch file
    // remains.
    if (*c.fallo) {
        EXPECT_FALSE(recibido);
        EXPECT_EQ(messageTexts(), std::vector<std::string>{gDiccionario.Texto(3760) + "\r\n" + c.fallo +
                                                           "\r\n" + text(576)});
        EXPECT_EQ(bytesOf(path), before);
        EXPECT_TRUE(groupsRead().empty());
        EXPECT_FALSE(scratchLeft());
        return;
    }
    // On success every row must hold the item of its own Indice, whatever order the rows are
    // stored in, and there must be exactly n rows.
    ASSERT_TRUE(recibido) << ::testing::PrintToString(messageTexts());
    auto bd = db::Database::open(path, db::OpenMode::ReadOnly);
    const auto filas = bd->rows("SELECT Indice, Codificacion FROM " + db::quoteName(c.tabla));
    ASSERT_EQ(filas.size(), static_cast<std::size_t>(n));
    for (const auto& fila : filas) EXPECT_EQ(fila[1].toText(), registro(fila[0].toInt())) << "Indice " << fila[0].toInt();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlazasRecepcionTest,
    ::testing::Values(
        // The full demo model: failure timers 8, failure conditions 24, protection events 32.
        PlazaRecibida{"TimerMissing", "TiempoFallo CTRL", 2, {"DELETE FROM [TiempoFallo CTRL] WHERE Indice = 5"},
                      "Table \"TiempoFallo CTRL\" (Indice 1 to 8): Indice 5 missing"},
        PlazaRecibida{"TimersStoredOutOfOrder", "TiempoFallo CTRL", 2,
                      {configdb_test::MoveToEnd("TiempoFallo CTRL", 1), configdb_test::MoveToEnd("TiempoFallo CTRL", 4)}, ""},
        PlazaRecibida{"ConditionMissing", "Fallo CTRL", 20, {"DELETE FROM [Fallo CTRL] WHERE Indice = 3"},
                      "Table \"Fallo CTRL\" (Indice 1 to 24): Indice 3 missing"},
        PlazaRecibida{"ConditionStoredLast", "Fallo CTRL", 20, {configdb_test::MoveToEnd("Fallo CTRL", 3)}, ""},
        PlazaRecibida{"ConditionRepeated", "Fallo CTRL", 20,
                      {"DROP INDEX [Fallo CTRL.PrimaryKey]", "UPDATE [Fallo CTRL] SET Indice = 7 WHERE Indice = 8"},
                      "Table \"Fallo CTRL\" (Indice 1 to 24): Indice 8 missing; Indice 7 held by more than one record"},
        PlazaRecibida{"EventWithIndiceAbc", "Eventos PROT", 4,
                      {"UPDATE [Eventos PROT] SET Indice = 'abc' WHERE Indice = 2"},
                      "Table \"Eventos PROT\" (Indice 1 to 32): Indice 2 missing; Indice 'abc' not a whole number"},
        PlazaRecibida{"EventsShuffled", "Eventos PROT", 4,
                      {configdb_test::MoveToEnd("Eventos PROT", 2), configdb_test::MoveToEnd("Eventos PROT", 1), configdb_test::MoveToEnd("Eventos PROT", 17)}, ""},
        PlazaRecibida{"EventPastTheModel", "Eventos PROT", 4, {"UPDATE [Eventos PROT] SET Indice = 40 WHERE Indice = 32"},
                      "Table \"Eventos PROT\" (Indice 1 to 32): Indice 32 missing; Indice 40 outside 1 to 32"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Debug mode shows the receive box. Its text is replaced by the receive heading and the first
// group's echo, so the earlier text is gone.
TEST_F(RecibirTest, DebugModeStartsTheReceiveBox) {
    configdb_test::SetGroups({group("TiempoSalida CTRL")});
    gDepuracion = true;
    monitor.received = "earlier";
    EXPECT_TRUE(LeeTodosGrupos(prepared("destino.cnf")));
    EXPECT_TRUE(monitor.shown);
    EXPECT_EQ(
        monitor.received.rfind("Recibir (byte a byte):\r\nTiempoSalida CTRL ,  CPU=1 , GRUPO=5 ,  : \r\n", 0),
        0u);
}

TEST_F(RecibirTest, SingleGroupLeavesTheOverallBarAlone) {
    // With a single group there is no overall bar to advance, so no totals are recorded and no
    // beep sounds.
    configdb_test::SetGroups({group("TiempoSalida CTRL")});
    EXPECT_TRUE(LeeTodosGrupos(prepared("destino.cnf")));
    EXPECT_TRUE(progress.totals.empty());
    EXPECT_EQ(ui.beeps, 0);
}

TEST_F(RecibirTest, NoGroupsCopiesTheTargetBackUnchanged) {
    // With no groups nothing is asked of the relay. The scratch copy replaces the target
    // unchanged, and the success message is still shown.
    configdb_test::SetGroups({});
    const std::string path = prepared("destino.cnf");
    const std::string before = bytesOf(path);
    EXPECT_TRUE(LeeTodosGrupos(path));
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_TRUE(relay().log().empty());
    EXPECT_EQ(ui.messages.at(0).text, text(587));
    EXPECT_FALSE(scratchLeft());
}

TEST_F(RecibirTest, MissingTargetFailsWithTheDatabaseErrorBox) {
    // A missing target gives two boxes, the database error and then message 576. The relay is not
    // contacted and the main window is enabled again.
    EXPECT_FALSE(LeeTodosGrupos(folder.file("missing.cnf")));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text.rfind(text(529) + " ", 0), 0u);
    EXPECT_EQ(ui.messages[1].text, text(576));
    EXPECT_TRUE(relay().log().empty());
    EXPECT_FALSE(scratchLeft());
    EXPECT_TRUE(mainWindow.windowEnabled);
}

TEST_F(RecibirTest, DecoderFailingAtTheThirdGroupStopsTheReceive) {
    const std::string path = prepared("destino.cnf");
    // Record 1 of Salidas PROT has an empty Codificacion, so decoding fails at the third group
    // read. Message 3150 carries a code of 100, and the target keeps every byte.
    exec(path, "UPDATE \"Salidas PROT\" SET Codificacion = '' WHERE Indice = 1");
    const std::string before = bytesOf(path);

    EXPECT_FALSE(LeeTodosGrupos(path));
    EXPECT_EQ(groupsRead(), (std::vector<std::string>{"0/2", "0/3", "0/4"}));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3150, "Salidas PROT") + " (100)");
    EXPECT_EQ(ui.messages[1].text, text(576));
    EXPECT_EQ(ui.messages[1].title, text(148));
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_FALSE(scratchLeft());
    EXPECT_EQ(mainWindow.enabledHistory, (std::vector<bool>{false, true}));
    EXPECT_EQ(progress.events, (std::vector<std::string>{"load", "unload"}));
}

// A receive that fails at any group of the full model leaves the target as
// it was, byte for byte, and no scratch file behind.
class FailingGroupTest : public RecibirTest, public ::testing::WithParamInterface<const char*> {};

// Each group of the full model in turn is moved to number 99. Cancel on its box must fail the
// whole receive, and that group must be the last one read.
TEST_P(FailingGroupTest, TargetStaysByteForByte) {
    const std::string path = prepared("destino.cnf");
    const std::string before = bytesOf(path);
    changeGroup(GetParam(), [](GrupoCONST& g) { g.GRUPO = 99; });  // the relay answers without data
    ui.answers = {ui::Answer::Cancel};

    EXPECT_FALSE(LeeTodosGrupos(path));
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_FALSE(scratchLeft());
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::RetryCancel);
    EXPECT_EQ(ui.messages[1].text, text(576));
    EXPECT_EQ(groupsRead().back(), std::to_string(group(GetParam()).CPU) + "/99");
    EXPECT_TRUE(mainWindow.windowEnabled);
}

INSTANTIATE_TEST_SUITE_P(DemoFull, FailingGroupTest,
                         ::testing::Values("Entradas PROT", "ANDs PROT", "Salidas PROT", "Eventos PROT",
                                           "Aparamenta CTRL", "TiempoAperturaCierre CTRL",
                                           "TiempoPrevio CTRL", "TiempoSalida CTRL", "TiempoFallo CTRL",
                                           "EsperaConfirmacion CTRL", "TiempoEntradas CTRL", "Entradas CTRL",
                                           "Salidas CTRL", "Eventos CTRL", "BitMando CTRL", "Actuacion CTRL",
                                           "Fallo CTRL", "Exito CTRL", "Eventos COMU", "TextoEventos COMU",
                                           "LEDs COMU", "Grafico COMU"),
                         [](const auto& info) {
                             // gtest names cannot contain blanks, so the table name is stripped of
                             // them.
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

// --- Sent and received back ---

// Gives every record of the configuration values of its own, as the settings
// forms would store them: the fields and the matching Codificacion.
class Configuracion {
public:
    // The database is opened for writing, since no read-only mode is given.
    explicit Configuracion(const std::string& path) : bd_(db::Database::open(path)) {}

    void fillAll(const std::vector<std::string>& functions, const std::string& noTerminal) {
        // All the fills share one transaction, which is committed only after the last table has
        // been filled.
        db::Database::Transaction changes(*bd_);
        for (const char* t : {"ANDs PROT", "Salidas PROT", "Salidas CTRL"}) signals(t, true);
        for (const char* t : {"Eventos PROT", "Eventos CTRL", "Eventos COMU", "BitMando CTRL"})
            signals(t, false);
        leds();
        inputs(functions);
        terminals(noTerminal);
        switchgear();
        for (const char* t : {"Actuacion CTRL", "Fallo CTRL", "Exito CTRL"}) conditions(t);
        timer("EsperaConfirmacion CTRL", "Tiempo", [](int i) { return 1 + i % 60; });
        timer("TiempoPrevio CTRL", "TiempoActuacion", [](int i) { return 100 + 37 * i; });
        timer("TiempoSalida CTRL", "TiempoSalida", [](int i) { return 40000 + i; });
        timer("TiempoFallo CTRL", "TiempoFallo", [](int i) { return 65535 - i; });
        timer("TiempoEntradas CTRL", "TemporizadorEntradaControl", [](int i) { return 5 * i + 3; });
        timer("TiempoAperturaCierre CTRL", "Temporizador", [](int i) { return 500 + 11 * i; });
        texts();
        changes.commit();
    }

private:
    // Every record of the table, when the model has it.
    template <typename Fill>
    void each(const std::string& table, Fill fill) {
        // Tables the model lacks are skipped, as with the small model's control part. i numbers
        // the records from 1 in recordset order.
        if (!ExisteGrupo(table)) return;
        auto rs = bd_->openRecordset(table);
        int i = 1;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext(), ++i) {
            rs->edit();
            fill(*rs, i);
            rs->update();
        }
    }

    static void bits(db::Recordset& rs, const std::string& prefix, std::uint16_t word) {
        // Writes sixteen boolean fields, prefix1 to prefix16, from the word's bits, low bit first:
        // 0x0005 sets prefix1 and prefix3.
        for (int k = 0; k < 16; ++k) rs.setField(prefix + std::to_string(k + 1), (word >> k & 1) != 0);
    }

    void signals(const std::string& table, bool withValues) {
        each(table, [&](db::Recordset& rs, int i) {
            // The 16-bit casts wrap the products, so each record gets its own values. For record 1
            // the mask is 0x1458.
            const auto mask = static_cast<std::uint16_t>(0x1357 * i + 0x0101);
            const auto group = static_cast<std::uint16_t>(i % 5);
            const auto values = static_cast<std::uint16_t>(0x2468 * i + 3);
            bits(rs, "Mascara", mask);
            rs.setField("GrupoSenyales", group);
            if (withValues) bits(rs, "Valor", values);
            // The encoding is built from the same values as the fields, so the form fields and
            // Codificacion agree. Event tables encode only the mask and the group.
            rs.setField("Codificacion", withValues ? codificacion::signalRecord(mask, group, values)
                                                   : codificacion::maskGroupRecord(mask, group));
        });
    }

    void leds() {
        each("LEDs COMU", [&](db::Recordset& rs, int i) {
            const auto mask = static_cast<std::uint16_t>(0x0F0F * i);
            const auto group = static_cast<std::uint8_t>(i % 7);
            const auto values = static_cast<std::uint16_t>(0xA001 + i);
            bits(rs, "Mascara", mask);
            rs.setField("GrupoSenyales", group);
            bits(rs, "Valor", values);
            rs.setField("Parpadeo", i % 2 == 0);
            rs.setField("Mantenido", i % 3 == 0);
            rs.setField("Codificacion", codificacion::ledRecord(mask, group, i % 2 == 0, i % 3 == 0, values));
        });
    }

    void inputs(const std::vector<std::string>& functions) {
        each("Entradas PROT", [&](db::Recordset& rs, int i) {
            // The function index cycles through the model's list as 3·i mod its size. The record
            // stores the index, its text and the index's byte encoding.
            const auto function = static_cast<std::uint8_t>(3 * i % functions.size());
            rs.setField("ValorEntrada", function);
            rs.setField("ValorTextoEntrada", functions[function]);
            rs.setField("Codificacion", codificacion::byteRecord(function));
        });
    }

    void terminals(const std::string& noTerminal) {
        each("Entradas CTRL", [&](db::Recordset& rs, int i) {
            // Every 25th record gets terminal 0, which is stored as the noTerminal text; the
            // others are stored as "EC n".
            const auto terminal = static_cast<std::uint8_t>(i % 25);
            rs.setField("NombreAjuste", terminal > 0 ? "EC " + std::to_string(terminal) : noTerminal);
            rs.setField("Codificacion", codificacion::byteRecord(terminal));
        });
    }

    void switchgear() {
        // All records share one flags byte. Record i takes bit (i−1) mod 4 of it: record 6 takes
        // bit 1, giving selected 1 (0x0B), contact 1 (0x06) and transition 0 (0x09).
        const std::uint8_t selected = 0x0B, contact = 0x06, transition = 0x09;
        each("Aparamenta CTRL", [&](db::Recordset& rs, int) {
            rs.setField("Codificacion", codificacion::switchgearFlags(selected, contact, transition));
        });
        each("TiempoAperturaCierre CTRL", [&](db::Recordset& rs, int i) {
            const int item = (i - 1) % 4;  // 4 items: opening rows, then closing rows
            rs.setField("AparamentaSeleccionada", (selected >> item & 1) != 0);
            rs.setField("Contacto", (contact >> item & 1) != 0);
            rs.setField("EstadoTransicion", transition >> item & 1);
        });
    }

    static std::string hexDigits(unsigned long long value, int digits) {
        char text[17];
        // The format pads with zeros to the given number of upper-case hex digits. The 17-byte
        // buffer holds 16 digits and the terminator.
        std::snprintf(text, sizeof text, "%0*llX", digits, value);
        return text;
    }

    void conditions(const std::string& table) {
        each(table, [&](db::Recordset& rs, int i) {
            // The 64-bit product wraps. For i = 1 the state mask is 1111 and the state value is
            // FFFE.
            const std::string mascaraBitMando =
                hexDigits(0x0123456789ABCDEFull * static_cast<unsigned>(i), 16);
            const std::string mascaraEstado = hexDigits(0x1111u * static_cast<unsigned>(i) & 0xFFFF, 4);
            const std::string valorBitMando = hexDigits(0xFEDCBA9876543210ull >> (i % 60), 16);
            const std::string valorEstado = hexDigits(0xFFFFu - static_cast<unsigned>(i), 4);
            rs.setField("MascaraBitMando", mascaraBitMando);
            rs.setField("MascaraEstado", mascaraEstado);
            rs.setField("ValorBitMando", valorBitMando);
            rs.setField("ValorEstado", valorEstado);
            rs.setField("Codificacion", codificacion::conditionRecord(mascaraBitMando, mascaraEstado,
                                                                      valorBitMando, valorEstado));
        });
    }

    template <typename Value>
    void timer(const std::string& table, const std::string& field, Value value) {
        each(table, [&](db::Recordset& rs, int i) {
            rs.setField(field, value(i));
            // The same value goes into the field and, cut to 16 bits, into Codificacion.
            // TiempoFallo's 65535 − i stays within range.
            rs.setField("Codificacion", codificacion::wordRecord(static_cast<std::uint16_t>(value(i))));
        });
    }

    // Two events in three are alarms named by their text; the others are
    // signallings with no text.
    void texts() {
        for (const auto& entry : {std::pair<std::string, std::string>{"prot", "Eventos PROT"},
                                  {"cont", "Eventos CTRL"},
                                  {"comu", "Eventos COMU"}}) {
            // Named variables, not a structured binding: the lambda below
            // captures the kind, which clang 14 refuses for a binding.
            const std::string& kind = entry.first;
            const std::string& table = entry.second;
            if (!ExisteGrupo(table)) continue;
            std::vector<std::string> names;
            each(table, [&](db::Recordset& rs, int i) {
                // Records with i mod 3 non-zero are alarms with a name. Every third record gets an
                // empty name, which is still collected so that positions stay aligned.
                const bool alarm = i % 3 != 0;
                const std::string name = alarm ? "Alarm " + kind + " " + std::to_string(i) + " (a/b)" : "";
                rs.setField("Alarma", alarm);
                if (alarm) rs.setField("NombreAjuste", name);
                names.push_back(name);
            });
            auto rs = bd_->openRecordset(
                "SELECT Texto, Codificacion FROM \"TextoEventos COMU\" WHERE TipoTexto = ?",
                db::RecordsetType::Dynaset, {kind});
            // The n-th text row of this kind receives the n-th event's name and its encoding.
            // names.at throws if there are more text rows than events.
            for (std::size_t n = 0; !rs->eof(); rs->moveNext(), ++n) {
                rs->edit();
                rs->setField("Texto", names.at(n));
                rs->setField("Codificacion", CodificaTexto(names.at(n)));
                rs->update();
            }
        }
    }

    // The open configuration, owned for the object's lifetime.
    std::unique_ptr<db::Database> bd_;
};

// Both demo models: the full one has every settings table, the small one no
// control part at all.
class SentAndReceivedTest : public RecepcionTest, public ::testing::WithParamInterface<DemoModel> {};

TEST_P(SentAndReceivedTest, EveryTableComesBackAsItWasSent) {
    connectTo(GetParam());
    const std::string original = prepared("original.cnf");
    std::vector<std::string> functions;
    {
        // The function names come from the model database, so that inputs() stores texts the model
        // knows.
        auto model = db::Database::open(gDirModelos + gBaseDatosModelo, db::OpenMode::ReadOnly);
        auto rs = model->openRecordset("QZ_tarvo Funciones Entradas PROT", db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) functions.push_back(rs->field("Funcion").toText());
    }
    Configuracion(original).fillAll(functions, text(530));
    ASSERT_TRUE(EnviaTodosGrupos(original));
    // The send's messages are cleared, so that only the receive's success message is checked.
    ui.messages.clear();

    const std::string received = folder.file("recibida.cnf");
    ASSERT_EQ(CargaFicheroRecepcion(received), 1);
    ASSERT_TRUE(LeeTodosGrupos(received));
    EXPECT_EQ(messageTexts(), std::vector<std::string>{text(587)});

    // Each group's rows in the received file must equal those that were sent.
    for (const GrupoCONST& g : GruposCONST) {
        SCOPED_TRACE(g.NombreTablaCONST);
        const configdb_test::Rows sent = rows(original, g.NombreTablaCONST);
        EXPECT_EQ(rows(received, g.NombreTablaCONST), sent);
    }
    // Nothing above compared defaults with defaults only.
    EXPECT_NE(rows(original, "Salidas PROT"), rows(prepared("blank.cnf"), "Salidas PROT"));
    // Record 2 is an alarm (2 mod 3 ≠ 0), so its name must come back through the text table.
    EXPECT_EQ(cell(received, "Eventos COMU", 2, "NombreAjuste"), "Alarm comu 2 (a/b)");
}

// Instances are named by the first 8 characters of the model's database name.
INSTANTIATE_TEST_SUITE_P(DemoModels, SentAndReceivedTest,
                         ::testing::Values(kDemoFull, recepcion_test::kDemoMini),
                         [](const auto& info) { return std::string(info.param.baseDatos).substr(0, 8); });

}  // namespace
