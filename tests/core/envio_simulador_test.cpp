// A whole demo configuration sent to the simulated relay: the relay's memory
// is compared, group by group and byte by byte, with images worked out here
// from the configuration's records (and, for a few hand-checked records,
// with the words they must give), and a send that fails at each stage leaves
// the relay's committed memory as a relay would keep it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "display/editor_grafico.h"
#include "envio_fixture.h"
#include "forms/envio_formulario.h"
#include "forms/formularios_eventos.h"
#include "link/comunicaciones_enviar.h"
#include "link/decodificacion_comunicaciones.h"
#include "shell/enviar_recibir.h"
#include "support/dialogos_objeto_falsos.h"

namespace {

using envio_test::EnvioTest;
using relaysim::Fault;
using relaysim::FaultPlan;
using relaysim::RequestKind;

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::uint8_t> HexBytes(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Words [from, from + count) of a byte image, lowest byte first, zeros past its end.
std::vector<std::int32_t> Words(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t count) {
    std::vector<std::int32_t> words;
    for (std::size_t w = from; w < from + count; ++w) {
        std::uint32_t word = 0;
        for (std::size_t b = 0; b < 4; ++b)
            if (4 * w + b < bytes.size()) word |= static_cast<std::uint32_t>(bytes[4 * w + b]) << (8 * b);
        words.push_back(static_cast<std::int32_t>(word));
    }
    return words;
}

// The Codificacion of every row a SELECT gives, in stored order.
std::vector<std::string> Texts(const std::string& path, const std::string& select,
                               const std::vector<db::Value>& params = {}) {
    std::vector<std::string> texts;
    auto bd = db::Database::open(path, db::OpenMode::ReadOnly);
    auto rs = bd->openRecordset(select, db::RecordsetType::Snapshot, params);
    for (; !rs->eof(); rs->moveNext()) texts.push_back(rs->field("Codificacion").toText());
    return texts;
}

// One group of the model as its database lists it, and the bytes the relay
// must hold for it.
struct ExpectedGroup {
    std::string tabla;
    std::uint8_t cpu = 0;
    std::uint8_t grupo = 0;
    std::vector<std::size_t> bloques;
    std::vector<std::uint8_t> bytes;
};

bool HasGroup(const std::vector<GrupoCONST>& grupos, const std::string& tabla) {
    return std::any_of(grupos.begin(), grupos.end(),
                       [&](const GrupoCONST& g) { return Trim(g.NombreTablaCONST) == tabla; });
}
int Entities(const std::vector<GrupoCONST>& grupos, const std::string& tabla) {
    for (const GrupoCONST& g : grupos)
        if (Trim(g.NombreTablaCONST) == tabla) return g.NumeroEntidades;
    return 0;
}

// What the relay must hold after the configuration at `path` was sent,
// worked out from the model's own table of groups and the records.
std::vector<ExpectedGroup> ExpectedImages(const std::string& modelPath, const std::string& path) {
    std::vector<GrupoCONST> grupos;
    EXPECT_GT(CargaGruposCONST(modelPath, grupos), 0);
    std::vector<ExpectedGroup> expected;
    for (const GrupoCONST& g : grupos) {
        ExpectedGroup e;
        e.tabla = Trim(g.NombreTablaCONST);
        if (e.tabla == "EntradasPulsos CTRL") continue;  // travels inside "Entradas CTRL"
        e.cpu = static_cast<std::uint8_t>(g.CPU);
        e.grupo = static_cast<std::uint8_t>(g.GRUPO);
        for (std::size_t k = 0; g.indice[k] != 0; ++k)
            e.bloques.push_back(static_cast<std::size_t>(g.indice[k]));

        if (e.tabla == "Entradas CTRL") {
            // Digital inputs, orders, switchgear contacts, pulse inputs.
            const std::pair<const char*, const char*> kinds[] = {{"ED", "TiempoEntradas CTRL"},
                                                                 {"Orden", "TiempoPrevio CTRL"},
                                                                 {"Apa", "Aparamenta CTRL"},
                                                                 {"Pulsos", "EntradasPulsos CTRL"}};
            for (const auto& [kind, owner] : kinds) {
                if (!HasGroup(grupos, owner)) continue;
                for (const std::string& t :
                     Texts(path, "SELECT Codificacion FROM [Entradas CTRL] WHERE TipoEntrada = ?", {kind}))
                    for (std::uint8_t b : HexBytes(t)) e.bytes.push_back(b);
            }
        } else if (e.tabla == "TextoEventos COMU") {
            // 96 slots of 24 bytes: communication texts at the end, control
            // texts just below them, protection texts from slot 0.
            const int comu = Entities(grupos, "Eventos COMU");
            const int cont = Entities(grupos, "Eventos CTRL");
            const std::map<std::string, int> first = {
                {"prot", 0}, {"cont", 96 - comu - cont}, {"comu", 96 - comu}};
            std::map<std::string, int> next;
            e.bytes.assign(96 * 24, 0);
            auto bd = db::Database::open(path, db::OpenMode::ReadOnly);
            auto rs = bd->openRecordset("TextoEventos COMU", db::RecordsetType::Snapshot);
            for (; !rs->eof(); rs->moveNext()) {
                const std::string kind = rs->field("TipoTexto").toText();
                const int slot = first.at(kind) + next[kind]++;
                const auto bytes = HexBytes(rs->field("Codificacion").toText());
                std::copy(bytes.begin(), bytes.end(), e.bytes.begin() + 24 * slot);
            }
        } else {
            for (const std::string& t : Texts(path, "SELECT Codificacion FROM " + db::quoteName(e.tabla)))
                for (std::uint8_t b : HexBytes(t)) e.bytes.push_back(b);
            if (e.tabla == "Grafico COMU") {
                // The objects, then zero words; blocks of 12 words for all of it.
                const std::size_t words = e.bytes.size() / 4 + 4;
                e.bloques.assign((words + 11) / 12, 12);
            }
        }
        expected.push_back(e);
    }
    return expected;
}

class EnvioSimuladorTest : public EnvioTest {
protected:
    // Compares every block of every group with its expected words: the
    // groups named in `sent` with the configuration's image, the others
    // with zeros (as the relay started).
    void expectRelayHolds(const std::vector<ExpectedGroup>& groups, const std::set<std::string>& sent) {
        for (const ExpectedGroup& g : groups) {
            const std::vector<std::uint8_t> none;
            const auto& bytes = sent.count(g.tabla) ? g.bytes : none;
            std::size_t word = 0;
            for (std::size_t b = 0; b < g.bloques.size(); ++b) {
                const auto held = relay().block(g.cpu, g.grupo, static_cast<std::uint16_t>(b + 1));
                if (!sent.count(g.tabla) && held.empty()) continue;  // a display block never written
                EXPECT_EQ(held, Words(bytes, word, g.bloques[b])) << g.tabla << ", block " << b + 1;
                word += g.bloques[b];
            }
            // Every record byte went into some block.
            if (sent.count(g.tabla)) {
                EXPECT_GE(4 * word, g.bytes.size()) << g.tabla;
            }
        }
    }

    static std::set<std::string> Names(const std::vector<ExpectedGroup>& groups, std::size_t count) {
        std::set<std::string> names;
        for (std::size_t k = 0; k < count && k < groups.size(); ++k) names.insert(groups[k].tabla);
        return names;
    }

    // Hand-checked records of the full demo model, each with its image as a
    // settings form writes it.
    void editFullDemo() {
        const std::string& p = gFicheroTrabajo;
        // AND 2: boxes 0, 2, 5, 7 on tab 1, values 0 and 1 at "1".
        exec(p, "UPDATE [ANDs PROT] SET Codificacion = 'A50001000300' WHERE Indice = 2");
        // Event 1: boxes 0, 3, 15 on tab 2.
        exec(p, "UPDATE [Eventos PROT] SET Codificacion = '09800200' WHERE Indice = 1");
        // Order 1: 300 ms.
        exec(p, "UPDATE [TiempoPrevio CTRL] SET Codificacion = '2C01' WHERE Indice = 1");
        // Actuation condition 1: command bits 0 and 5 (bit 0 at 1), external state 2 at 1.
        exec(p,
             "UPDATE [Actuacion CTRL] SET Codificacion = '2100000000000000040001000000000000000400' "
             "WHERE Indice = 1");
        // LED 1: box 0, value 15, group 1, steady, not latched.
        exec(p, "UPDATE [LEDs COMU] SET Codificacion = '010001000080' WHERE Indice = 1");
        // Protection input 3: function 9, the model's last.
        exec(p, "UPDATE [Entradas PROT] SET Codificacion = '09' WHERE Indice = 3");
        // Switchgear: item 1 selected with transition "11", item 6 selected with a single contact.
        exec(p, "UPDATE [Aparamenta CTRL] SET Codificacion = '21200100'");
        // The first text of each kind: "Trip", "A" and code 5, "Door".
        const std::string zeros(40, '0');
        for (const auto& [kind, text] :
             {std::pair{"prot", "54726970"}, std::pair{"cont", "41050000"}, std::pair{"comu", "446F6F72"}})
            exec(p,
                 "UPDATE [TextoEventos COMU] SET Codificacion = ? WHERE rowid = "
                 "(SELECT min(rowid) FROM [TextoEventos COMU] WHERE TipoTexto = ?)",
                 {std::string(text) + zeros, kind});
        // Terminal 12 on the first digital input, 3 on the first switchgear contact.
        exec(p,
             "UPDATE [Entradas CTRL] SET Codificacion = '0C' WHERE rowid = "
             "(SELECT min(rowid) FROM [Entradas CTRL] WHERE TipoEntrada = 'ED')");
        exec(p,
             "UPDATE [Entradas CTRL] SET Codificacion = '03' WHERE rowid = "
             "(SELECT min(rowid) FROM [Entradas CTRL] WHERE TipoEntrada = 'Apa')");
        // Three display objects: the text ABC at row 3, column 10; the file name REL1.CNF; one more text.
        exec(p,
             "INSERT INTO [Grafico COMU] (Identificador, apaN2, apa, cpu, x, y, pag, Codificacion) VALUES "
             "(1, 21, 11, 4, 3, 10, 0, '0B0441424300000000030A00'), "
             "(2, 25, 128, 82, 67, 78, 70, '8052454C3100000000434E46'), "
             "(3, 21, 11, 4, 4, 1, 0, '0B0458000000000000040100')");
    }

    std::string modelPath(const envio_test::DemoModel& model) const { return gDirModelos + model.baseDatos; }
};

TEST_F(EnvioSimuladorTest, TheFullDemoConfigurationReachesTheRelayByteForByte) {
    connect(envio_test::kDemoFull);
    editFullDemo();
    const auto expected = ExpectedImages(modelPath(envio_test::kDemoFull), gFicheroTrabajo);
    ASSERT_EQ(expected.size(), 22u);

    ASSERT_TRUE(EnviaTodosGrupos(gFicheroTrabajo)) << ::testing::PrintToString(messageTexts());

    expectRelayHolds(expected, Names(expected, expected.size()));
    for (std::uint8_t cpu : {0, 1, 2}) EXPECT_EQ(relay().modeWord(cpu), 1);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{text(583) + "\r\n" + text(584)}));

    // The hand-checked records, word by word.
    const auto word = [&](std::uint8_t cpu, std::uint8_t group, std::uint16_t block, std::size_t w) {
        const auto words = relay().block(cpu, group, block);
        return w < words.size() ? static_cast<std::uint32_t>(words[w]) : 0xDEADBEEFu;
    };
    EXPECT_EQ(word(0, 2, 1, 0), 0x00090000u);   // Entradas PROT: byte 2
    EXPECT_EQ(word(0, 3, 1, 1), 0x00A50000u);   // ANDs PROT: bytes 6-7
    EXPECT_EQ(word(0, 3, 1, 2), 0x00030001u);   //            bytes 8-11
    EXPECT_EQ(word(0, 5, 1, 0), 0x00028009u);   // Eventos PROT
    EXPECT_EQ(word(1, 2, 1, 0), 0x00012021u);   // Aparamenta CTRL
    EXPECT_EQ(word(1, 4, 1, 0), 0x00C8012Cu);   // TiempoPrevio CTRL: 300 ms, then 200 ms
    EXPECT_EQ(word(1, 10, 1, 0), 0x0000000Cu);  // Entradas CTRL: digital inputs first
    EXPECT_EQ(word(1, 10, 1, 6), 0x00000003u);  //   the contacts after 16 inputs and 8 orders
    EXPECT_EQ(word(1, 14, 1, 0), 0x00000021u);  // Actuacion CTRL
    EXPECT_EQ(word(1, 14, 1, 2), 0x00010004u);
    EXPECT_EQ(word(1, 14, 1, 4), 0x00040000u);
    EXPECT_EQ(word(2, 4, 1, 0), 0x00010001u);  // LEDs COMU
    EXPECT_EQ(word(2, 4, 1, 1), 0x00008000u);
    EXPECT_EQ(word(2, 3, 1, 0), 0x70697254u);   // "Trip" in slot 0
    EXPECT_EQ(word(2, 3, 5, 48), 0x00000541u);  // control texts from slot 48: word 288
    EXPECT_EQ(word(2, 3, 9, 0), 0x726F6F44u);   // "Door" in slot 80: word 480
    EXPECT_EQ(word(2, 5, 1, 0), 0x4241040Bu);   // Grafico COMU: 9 words and 4 zero words
    EXPECT_EQ(relay().block(2, 5, 2), std::vector<std::int32_t>(12, 0));
    EXPECT_TRUE(relay().block(2, 5, 3).empty());
}

TEST_F(EnvioSimuladorTest, TheSmallDemoConfigurationReachesTheRelayByteForByte) {
    connect(envio_test::kDemoMini);
    exec(gFicheroTrabajo, "UPDATE [Salidas PROT] SET Codificacion = '0180020001FF' WHERE Indice = 4");
    const auto expected = ExpectedImages(modelPath(envio_test::kDemoMini), gFicheroTrabajo);

    ASSERT_TRUE(EnviaTodosGrupos(gFicheroTrabajo)) << ::testing::PrintToString(messageTexts());

    expectRelayHolds(expected, Names(expected, expected.size()));
    EXPECT_EQ(static_cast<std::uint32_t>(relay().block(0, 3, 1).at(5)), 0xFF010002u);
}

TEST_F(EnvioSimuladorTest, AFailedModeWordLeavesTheRelayUntouched) {
    connect(envio_test::kDemoFull);
    const auto expected = ExpectedImages(modelPath(envio_test::kDemoFull), gFicheroTrabajo);
    relay().injectFault(FaultPlan(Fault::Silence, 1, RequestKind::Read));

    EXPECT_FALSE(EnviaTodosGrupos(gFicheroTrabajo));

    EXPECT_EQ(messageTexts(), (std::vector<std::string>{text(581) + "\r\n" + text(582)}));
    EXPECT_TRUE(requests(RequestKind::Write).empty());
    expectRelayHolds(expected, {});
    for (std::uint8_t cpu : {0, 1, 2}) EXPECT_EQ(relay().modeWord(cpu), 1);
}

TEST_F(EnvioSimuladorTest, AGroupRefusedMidwayLeavesTheGroupsBeforeItAndTheRelayInSettingsMode) {
    connect(envio_test::kDemoFull);
    editFullDemo();
    const auto expected = ExpectedImages(modelPath(envio_test::kDemoFull), gFicheroTrabajo);
    // Three mode words and five groups confirmed; the sixth group's first block refused.
    faultAfterConfirm(3 + 5, FaultPlan(Fault::Refuse, 1, RequestKind::Write, relaysim::kCodeWrongLength));

    EXPECT_FALSE(EnviaTodosGrupos(gFicheroTrabajo));

    EXPECT_EQ(expected[5].tabla, "TiempoAperturaCierre CTRL");
    expectRelayHolds(expected, Names(expected, 5));
    ASSERT_EQ(requests(RequestKind::Cancel).size(), 1u);
    EXPECT_EQ(requests(RequestKind::Cancel)[0].request.group, expected[5].grupo);
    // Part of a new configuration must not go into service.
    for (std::uint8_t cpu : {0, 1, 2}) EXPECT_EQ(relay().modeWord(cpu), 0);
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{
                  text(585) + "\r\n" + gDiccionario.Texto(3305, 3, text(803)) + "\r\n" + text(3103) + "\r\n" +
                  gDiccionario.Texto(
                      3302, "Protection inputs; Protection AND gates; Protection outputs; Protection events; Switchgear") +
                  "\r\n" + text(3304)}));
    EXPECT_TRUE(window.windowEnabled);
    EXPECT_FALSE(progress.loaded);
}

TEST_F(EnvioSimuladorTest, AFailedFinalModeWordLeavesTheWholeConfigurationInSettingsMode) {
    connect(envio_test::kDemoFull);
    const auto expected = ExpectedImages(modelPath(envio_test::kDemoFull), gFicheroTrabajo);
    faultAfterConfirm(3 + static_cast<int>(expected.size()), FaultPlan(Fault::Silence, 1, RequestKind::Read));

    EXPECT_FALSE(EnviaTodosGrupos(gFicheroTrabajo));

    expectRelayHolds(expected, Names(expected, expected.size()));
    for (std::uint8_t cpu : {0, 1, 2}) EXPECT_EQ(relay().modeWord(cpu), 0);
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{text(585) + "\r\n" + text(3104) + "\r\n" + text(3304)}));
    EXPECT_TRUE(window.windowEnabled);
}

// Alarm texts as they are typed, the bytes the relay must hold for them
// (code page 437, from the code page's chart) and what comes back from it.
struct TextoAlarma {
    const char* texto;
    const char* bytes;
    const char* devuelto;
};
const TextoAlarma kTextosAlarma[] = {
    {"Reléñ", "52656C82A4", "Reléñ"},
    {"Trip 1 ~!", "547269702031207E21", "Trip 1 ~!"},
    {"ÇüéÜ", "8081829A", "ÇüéÜ"},
    {"áíóú ñÑ", "A0A1A2A320A4A5", "áíóú ñÑ"},
    {"ªº¿¡°²", "A6A7A8ADF8FD", "ªº¿¡°²"},
    // Past the box filters (written by other means), a character the relay
    // lacks goes as "?": the rest of the text never shifts.
    {"5 €", "35203F", "5 ?"},
};

TEST_F(EnvioSimuladorTest, AlarmTextsReachTheRelayInItsCodePageAndComeBackAsTyped) {
    connect(envio_test::kDemoFull);
    gCampoGrupoSenyales = "GrupoSenyales";
    const FormularioEventos& datos = *FormularioEventosDe("prt_Eventos");
    AbreTablaAjustes(datos.tabla, CamposEventos());
    for (const TextoAlarma& t : kTextosAlarma) {
        RegistroEvento alarma;
        alarma.nombre = t.texto;
        alarma.alarma = true;
        ASSERT_TRUE(GuardaEvento(datos, alarma, true)) << t.texto;
        gRS->moveNext();
    }
    CierraTablaAjustes();

    ASSERT_TRUE(EnviaGrupos(gFicheroTrabajo, {"Eventos PROT", "TextoEventos COMU"}, "prt_Eventos"))
        << ::testing::PrintToString(messageTexts());

    // The relay's event list, byte by byte: protection event n in slot n - 1.
    const auto textos = std::find_if(GruposCONST.begin(), GruposCONST.end(), [](const GrupoCONST& g) {
        return Trim(g.NombreTablaCONST) == "TextoEventos COMU";
    });
    ASSERT_NE(textos, GruposCONST.end());
    std::vector<std::uint8_t> lista;
    for (std::uint16_t b = 1;; ++b) {
        const auto palabras = relay().block(static_cast<std::uint8_t>(textos->CPU),
                                            static_cast<std::uint8_t>(textos->GRUPO), b);
        if (palabras.empty()) break;
        for (std::int32_t p : palabras)
            for (int k = 0; k < 4; ++k) lista.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(p) >> (8 * k)));
    }
    for (std::size_t n = 0; n < std::size(kTextosAlarma); ++n) {
        std::vector<std::uint8_t> esperado = HexBytes(kTextosAlarma[n].bytes);
        esperado.resize(24, 0);
        ASSERT_GE(lista.size(), 24 * (n + 1));
        EXPECT_EQ(std::vector<std::uint8_t>(lista.begin() + 24 * n, lista.begin() + 24 * (n + 1)), esperado)
            << kTextosAlarma[n].texto;
    }

    // Received into a copy whose texts and names were blanked first.
    const std::string vuelta = folder.file("vuelta.cnf");
    std::filesystem::copy_file(gFicheroTrabajo, vuelta);
    exec(vuelta, "UPDATE [TextoEventos COMU] SET Texto = ''");
    exec(vuelta, "UPDATE [Eventos PROT] SET NombreAjuste = ''");
    ASSERT_EQ(LeeTextoEventosCOMU(vuelta), 1) << ::testing::PrintToString(messageTexts());
    auto bd = db::Database::open(vuelta, db::OpenMode::ReadOnly);
    for (std::size_t n = 0; n < std::size(kTextosAlarma); ++n) {
        const db::Value indice(static_cast<long long>(n + 1));
        EXPECT_EQ(bd->rows("SELECT Texto FROM [TextoEventos COMU] WHERE TipoTexto = 'prot' AND NumeroOrden = ?",
                           {indice})[0][0]
                      .toText(),
                  kTextosAlarma[n].devuelto);
        EXPECT_EQ(bd->rows("SELECT NombreAjuste FROM [Eventos PROT] WHERE Indice = ?", {indice})[0][0].toText(),
                  kTextosAlarma[n].devuelto);
    }
}

// The ways a person sends settings: the main window (the open
// configuration), a settings form (the events form's two tables) and the
// display editor.
enum class Entrada { Principal, Formulario, Pantalla };

struct EnvioRechazado {
    const char* nombre;
    Entrada entrada;
    std::vector<std::string> danos;  // SQL run on the working copy
    // The group as its form names it, and the loader's words on the record
    // (left unchecked for damaged display rows, whose own checks word them).
    const char* grupo;
    std::string registro;
    // The form that sends (Entrada::Formulario): its caption and its tables.
    const char* formulario = "Protection Events";
    std::vector<std::string> tablasFormulario = {"Eventos PROT", "TextoEventos COMU"};
    friend void PrintTo(const EnvioRechazado& c, std::ostream* os) { *os << c.nombre; }
};

class EnvioRechazadoTest : public EnvioSimuladorTest, public ::testing::WithParamInterface<EnvioRechazado> {
protected:
    // The display's objects know their cells, as in the program.
    testing_support::FamiliasInstaladas familias;
};

// The heading of a display the editor does not draw whole, as the loader says it.
const std::string kSinDibujar =
    "The display table \"Grafico COMU\" has rows that the display editor does not draw, so the display is "
    "not sent; the editor marks each one with \"!\", and Delete on its mark removes the row:\r\n";

// A record that does not decode, in a group late in the send, is found
// before the relay is touched: no mode word, no block, the file as it was,
// and the message names the group as its form does, the table and the record.
TEST_P(EnvioRechazadoTest, LeavesTheRelayAndTheFileUntouched) {
    const EnvioRechazado& c = GetParam();
    connect(envio_test::kDemoFull);
    for (const std::string& sql : c.danos) exec(gFicheroTrabajo, sql);
    const std::string copia = testing_support::readText(gFicheroTrabajo);
    const std::string guardado = testing_support::readText(gFichero);
    relay().clearLog();

    std::vector<std::string> mensajes;
    switch (c.entrada) {
        case Entrada::Principal:
            ui.answers = {ui::Answer::Yes};
            EnviarAjustes();
            ASSERT_EQ(ui.messages.size(), 3u) << ::testing::PrintToString(messageTexts());
            EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::YesNoCancel);  // send the open configuration?
            EXPECT_EQ(ui.messages[2].text, text(508));
            mensajes = {ui.messages[1].text};
            break;
        case Entrada::Formulario:
            EXPECT_FALSE(EnviaTablasFormulario(c.formulario, c.tablasFormulario));
            mensajes = messageTexts();
            break;
        case Entrada::Pantalla:
            EnviaPantallaGrafico("Display");
            mensajes = messageTexts();
            break;
    }

    EXPECT_TRUE(relay().log().empty()) << relay().log().size() << " requests";
    for (std::uint8_t cpu : {0, 1, 2}) EXPECT_EQ(relay().modeWord(cpu), 1);
    EXPECT_EQ(testing_support::readText(gFicheroTrabajo), copia);
    EXPECT_EQ(testing_support::readText(gFichero), guardado);
    ASSERT_EQ(mensajes.size(), 1u) << ::testing::PrintToString(mensajes);
    const std::string primera =
        std::string("The settings of \"") + c.grupo + "\" cannot be sent to the relay:\r\n";
    const std::string ultima = "\r\nNo settings have been sent.";
    EXPECT_EQ(mensajes[0].substr(0, primera.size()), primera) << mensajes[0];
    ASSERT_GT(mensajes[0].size(), primera.size() + ultima.size()) << mensajes[0];
    EXPECT_EQ(mensajes[0].substr(mensajes[0].size() - ultima.size()), ultima) << mensajes[0];
    if (!c.registro.empty()) {
        EXPECT_EQ(mensajes[0], primera + c.registro + ultima);
    }
    EXPECT_TRUE(window.windowEnabled);
    EXPECT_FALSE(progress.loaded);
}

// Every table of the full demo configuration that holds record images.
std::vector<std::string> TodoDanado() {
    std::vector<std::string> danos;
    for (const char* tabla : {"Entradas PROT",       "ANDs PROT",
                              "Salidas PROT",        "Eventos PROT",
                              "Aparamenta CTRL",     "TiempoAperturaCierre CTRL",
                              "TiempoPrevio CTRL",   "TiempoSalida CTRL",
                              "TiempoFallo CTRL",    "EsperaConfirmacion CTRL",
                              "TiempoEntradas CTRL", "Entradas CTRL",
                              "Salidas CTRL",        "Eventos CTRL",
                              "BitMando CTRL",       "Actuacion CTRL",
                              "Fallo CTRL",          "Exito CTRL",
                              "Eventos COMU",        "TextoEventos COMU",
                              "LEDs COMU",           "Grafico COMU"})
        danos.push_back("UPDATE " + db::quoteName(tabla) + " SET Codificacion = 'XYZ'");
    danos.push_back("INSERT INTO [Grafico COMU] (Identificador, Codificacion) VALUES (1, 'XYZ')");
    return danos;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnvioRechazadoTest,
    ::testing::Values(
        // The sixteenth group of the model: fifteen come before it.
        EnvioRechazado{"ActuationConditionFromTheMainWindow",
                       Entrada::Principal,
                       {"UPDATE [Actuacion CTRL] SET Codificacion = 'XYZ' WHERE Indice = 7"},
                       "Actuation Conditions",
                       "Table Actuacion CTRL, record with Indice 7: the relay image \"XYZ\" is not "
                       "hexadecimal. (100)"},
        // The form's second table; its first one is sound.
        EnvioRechazado{"AlarmTextFromTheEventsForm",
                       Entrada::Formulario,
                       {"UPDATE [TextoEventos COMU] SET Codificacion = '00' WHERE Indice = 40"},
                       "Alarm texts of the events",
                       "Table TextoEventos COMU, record with Indice 40: the relay image has 2 hexadecimal "
                       "digits; the relay takes 48. (100)"},
        // The display has no Indice: its rows go by position.
        EnvioRechazado{"DisplayRowFromTheDisplayEditor",
                       Entrada::Pantalla,
                       {"INSERT INTO [Grafico COMU] (Identificador, Codificacion) VALUES "
                        "(1, '0B0441424300000000030A00'), (2, '0B04XYZ00000000000040100')"},
                       "Display layout",
                       ""},
        EnvioRechazado{"DisplayRowFromTheMainWindow",
                       Entrada::Principal,
                       {"INSERT INTO [Grafico COMU] (Identificador, Codificacion) VALUES (1, 'XYZ')"},
                       "Display layout",
                       ""},
        // Sound rows the display editor leaves undrawn: the relay would show
        // both objects on one cell, or two objects under one identifier.
        EnvioRechazado{
            "DisplayRowsOnOneCellFromTheDisplayEditor",
            Entrada::Pantalla,
            {"INSERT INTO [Grafico COMU] (Identificador, apaN2, apa, cpu, x, y, pag, Codificacion) VALUES "
             "(1, 18, 42, 4, 3, 10, 0, '2A0400000000000000030A00'), "
             "(2, 18, 42, 4, 3, 10, 0, '2A0400000000000000030A00')"},
            "Display layout",
            kSinDibujar + "row 2, Identificador 2: its cells belong to another object (100)"},
        EnvioRechazado{
            "DisplayRowsOnOneCellFromTheMainWindow",
            Entrada::Principal,
            {"INSERT INTO [Grafico COMU] (Identificador, apaN2, apa, cpu, x, y, pag, Codificacion) VALUES "
             "(1, 18, 42, 4, 3, 10, 0, '2A0400000000000000030A00'), "
             "(2, 18, 42, 4, 3, 10, 0, '2A0400000000000000030A00')"},
            "Display layout",
            kSinDibujar + "row 2, Identificador 2: its cells belong to another object (100)"},
        // A capacitor on the lower right cell of a transformer (2 rows by 3 columns).
        EnvioRechazado{
            "DisplayRowPartlyUnderAnotherFromTheMainWindow",
            Entrada::Principal,
            {"INSERT INTO [Grafico COMU] (Identificador, apaN2, apa, cpu, x, y, pag, Codificacion) VALUES "
             "(1, 11, 4, 4, 5, 10, 0, '040400000000000000050A00'), "
             "(2, 18, 42, 4, 6, 12, 0, '2A0400000000000000060C00')"},
            "Display layout",
            kSinDibujar + "row 2, Identificador 2: its cells belong to another object (100)"},
        // A capacitor on the first column of page 1, which the display keeps for itself.
        EnvioRechazado{
            "DisplayRowOnReservedCellsFromTheMainWindow",
            Entrada::Principal,
            {"INSERT INTO [Grafico COMU] (Identificador, apaN2, apa, cpu, x, y, pag, Codificacion) VALUES "
             "(1, 18, 42, 4, 3, 0, 0, '2A0400000000000000030000')"},
            "Display layout",
            kSinDibujar + "row 1, Identificador 1: its cells are ones the display keeps for itself (100)"},
        EnvioRechazado{
            "DisplayIdentifierRepeatedFromTheDisplayEditor",
            Entrada::Pantalla,
            {"INSERT INTO [Grafico COMU] (Identificador, apaN2, apa, cpu, x, y, pag, Codificacion) VALUES "
             "(1, 18, 42, 4, 3, 10, 0, '2A0400000000000000030A00'), "
             "(1, 18, 42, 4, 3, 12, 0, '2A0400000000000000030C00')"},
            "Display layout",
            kSinDibujar +
                "row 2, Identificador 1: its Identificador is already used by an earlier row (100)"},
        EnvioRechazado{
            "DisplayIdentifierRepeatedFromTheMainWindow",
            Entrada::Principal,
            {"INSERT INTO [Grafico COMU] (Identificador, apaN2, apa, cpu, x, y, pag, Codificacion) VALUES "
             "(5, 18, 42, 4, 3, 10, 0, '2A0400000000000000030A00'), "
             "(6, 11, 4, 4, 5, 10, 0, '040400000000000000050A00'), "
             "(5, 11, 4, 4, 8, 20, 1, '040400000000000000081401')"},
            "Display layout",
            kSinDibujar +
                "row 3, Identificador 5: its Identificador is already used by an earlier row (100)"},
        // Every record damaged: the first group's first record is named.
        EnvioRechazado{"EveryRecordFromTheMainWindow", Entrada::Principal, TodoDanado(), "Protection inputs",
                       "Table Entradas PROT, record with Indice 1: the relay image \"XYZ\" is not "
                       "hexadecimal. (100)"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Where another database tool has left a group table's records: each
// damage as SQL on the working copy; what the message says of the table
// (empty: the send goes, each record in the place its Indice names).
struct PlazaCaso {
    const char* nombre;
    Entrada entrada;
    const char* tabla;
    std::uint8_t cpu, grupo;
    int bytes;  // of one record
    std::vector<std::string> danos;
    const char* fallo;
    friend void PrintTo(const PlazaCaso& c, std::ostream* os) { *os << c.nombre; }
};

class PlazasEnvioTest : public EnvioSimuladorTest, public ::testing::WithParamInterface<PlazaCaso> {
protected:
    // Record Indice i of the table carries i in its first byte, zeros after.
    void numbered(const PlazaCaso& c) {
        exec(gFicheroTrabajo, "UPDATE " + db::quoteName(c.tabla) + " SET Codificacion = printf('%02X', Indice) || " +
                                  "substr('" + std::string(2 * static_cast<std::size_t>(c.bytes), '0') + "', 3)");
    }
    // The table's bytes in the relay, from the first block on.
    std::vector<std::uint8_t> held(const PlazaCaso& c) {
        std::vector<std::uint8_t> bytes;
        for (std::uint16_t b = 1;; ++b) {
            const auto words = relay().block(c.cpu, c.grupo, b);
            if (words.empty()) break;
            for (std::int32_t w : words)
                for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(w) >> (8 * k)));
        }
        return bytes;
    }
};

// A table whose records do not each have their own place never reaches the
// relay: one message names the table and its Indices, no mode word or block
// is written and the file stays as it was. Records stored out of order go
// by their Indice.
TEST_P(PlazasEnvioTest, EveryRecordGoesToItsOwnPlaceOrNothingIsSent) {
    const PlazaCaso& c = GetParam();
    connect(envio_test::kDemoFull);
    const int n = NumeroEntidadesGrupo(c.tabla);
    numbered(c);
    for (const std::string& sql : c.danos) exec(gFicheroTrabajo, sql);
    const std::string copia = testing_support::readText(gFicheroTrabajo);
    relay().clearLog();

    bool enviado = false;
    if (c.entrada == Entrada::Principal) {
        ui.answers = {ui::Answer::Yes};
        EnviarAjustes();
        ASSERT_GE(ui.messages.size(), 2u) << ::testing::PrintToString(messageTexts());
        enviado = ui.messages[1].text == text(583) + "\r\n" + text(584);
        if (!enviado) {
            EXPECT_EQ(ui.messages[1].text, gDiccionario.Texto(3760) + "\r\n" + c.fallo + "\r\n" + text(582));
        }
    } else {
        enviado = EnviaTablasFormulario("Control Timers", {"TiempoPrevio CTRL", "TiempoSalida CTRL", "TiempoFallo CTRL"});
        if (!enviado) {
            EXPECT_EQ(messageTexts(),
                      std::vector<std::string>{gDiccionario.Texto(3760) + "\r\n" + c.fallo + "\r\n" + text(582)});
        }
    }
    EXPECT_EQ(testing_support::readText(gFicheroTrabajo), copia);

    if (*c.fallo) {
        EXPECT_FALSE(enviado);
        EXPECT_TRUE(relay().log().empty()) << relay().log().size() << " requests";
        for (std::uint8_t cpu : {0, 1, 2}) EXPECT_EQ(relay().modeWord(cpu), 1);
        return;
    }
    ASSERT_TRUE(enviado) << ::testing::PrintToString(messageTexts());
    const std::vector<std::uint8_t> bytes = held(c);
    ASSERT_GE(bytes.size(), static_cast<std::size_t>(n * c.bytes));
    for (int i = 1; i <= n; ++i) {
        const auto desde = static_cast<std::size_t>((i - 1) * c.bytes);
        EXPECT_EQ(bytes[desde], i) << "place " << i;
        for (int k = 1; k < c.bytes; ++k) EXPECT_EQ(bytes[desde + static_cast<std::size_t>(k)], 0) << "place " << i;
    }
    // Past the records, the block's spare words travel as zeros.
    for (std::size_t k = static_cast<std::size_t>(n * c.bytes); k < bytes.size(); ++k) EXPECT_EQ(bytes[k], 0) << k;
}


INSTANTIATE_TEST_SUITE_P(
    Cases, PlazasEnvioTest,
    ::testing::Values(
        // The full demo model: failure timers 8, failure conditions 24, protection events 32.
        PlazaCaso{"TimerMissing", Entrada::Principal, "TiempoFallo CTRL", 1, 6, 2,
                  {"DELETE FROM [TiempoFallo CTRL] WHERE Indice = 5"},
                  "Table \"TiempoFallo CTRL\" (Indice 1 to 8): Indice 5 missing"},
        PlazaCaso{"TimerMissingFromItsForm", Entrada::Formulario, "TiempoFallo CTRL", 1, 6, 2,
                  {"DELETE FROM [TiempoFallo CTRL] WHERE Indice = 5"},
                  "Table \"TiempoFallo CTRL\" (Indice 1 to 8): Indice 5 missing"},
        PlazaCaso{"TimerStoredFirstLast", Entrada::Formulario, "TiempoFallo CTRL", 1, 6, 2,
                  {configdb_test::MoveToEnd("TiempoFallo CTRL", 1), configdb_test::MoveToEnd("TiempoFallo CTRL", 4)}, ""},
        PlazaCaso{"ConditionStoredLast", Entrada::Principal, "Fallo CTRL", 1, 15, 20, {configdb_test::MoveToEnd("Fallo CTRL", 3)}, ""},
        PlazaCaso{"ConditionRepeated", Entrada::Principal, "Fallo CTRL", 1, 15, 20,
                  {"DROP INDEX [Fallo CTRL.PrimaryKey]", "UPDATE [Fallo CTRL] SET Indice = 7 WHERE Indice = 8"},
                  "Table \"Fallo CTRL\" (Indice 1 to 24): Indice 8 missing; Indice 7 held by more than one record"},
        PlazaCaso{"ConditionWithIndiceAbc", Entrada::Principal, "Fallo CTRL", 1, 15, 20,
                  {"UPDATE [Fallo CTRL] SET Indice = 'abc' WHERE Indice = 3"},
                  "Table \"Fallo CTRL\" (Indice 1 to 24): Indice 3 missing; Indice 'abc' not a whole number"},
        PlazaCaso{"EventWithAnEmptyIndice", Entrada::Principal, "Eventos PROT", 0, 5, 4,
                  {"UPDATE [Eventos PROT] SET Indice = '' WHERE Indice = 32"},
                  "Table \"Eventos PROT\" (Indice 1 to 32): Indice 32 missing; Indice '' not a whole number"},
        PlazaCaso{"EventsShuffled", Entrada::Principal, "Eventos PROT", 0, 5, 4,
                  {configdb_test::MoveToEnd("Eventos PROT", 2), configdb_test::MoveToEnd("Eventos PROT", 1), configdb_test::MoveToEnd("Eventos PROT", 17)}, ""},
        PlazaCaso{"EventPastTheModel", Entrada::Principal, "Eventos PROT", 0, 5, 4,
                  {"UPDATE [Eventos PROT] SET Indice = 33 WHERE Indice = 1"},
                  "Table \"Eventos PROT\" (Indice 1 to 32): Indice 1 missing; Indice 33 outside 1 to 32"},
        // Taken by kind: 16 digital inputs' terminals, 16 communication events' texts.
        PlazaCaso{"TerminalMissing", Entrada::Principal, "Entradas CTRL", 1, 10, 1,
                  {"DELETE FROM [Entradas CTRL] WHERE Indice = (SELECT max(Indice) FROM [Entradas CTRL] "
                   "WHERE TipoEntrada = 'ED')"},
                  "Table \"Entradas CTRL\", kind \"ED\": 15 records, where the relay model has 16"},
        PlazaCaso{"AlarmTextMissing", Entrada::Principal, "TextoEventos COMU", 2, 3, 24,
                  {"DELETE FROM [TextoEventos COMU] WHERE Indice = (SELECT max(Indice) FROM [TextoEventos COMU] "
                   "WHERE TipoTexto = 'comu')"},
                  "Table \"TextoEventos COMU\", kind \"comu\": 15 records, where the relay model has 16"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A sound display is sent whole, with the objects' cells known: objects
// side by side, one cell taken on both pages, and a manoeuvre, whose text
// row (here before it) shares its identifier.
TEST_F(EnvioSimuladorTest, ASoundDisplayReachesTheRelayWhole) {
    testing_support::FamiliasInstaladas familias;
    connect(envio_test::kDemoFull);
    exec(gFicheroTrabajo,
         "INSERT INTO [Grafico COMU] (Identificador, apaN2, apa, cpu, txt, x, y, pag, Codificacion) VALUES "
         "(1, 11, 4, 4, '', 5, 10, 0, '040400000000000000050A00'), "
         "(2, 18, 42, 4, '', 5, 13, 0, '2A0400000000000000050D00'), "
         "(3, 21, 11, 4, 'ABC', 8, 10, 0, '0B0441424300000000080A00'), "
         "(3, 47, 56, 13, '', 8, 10, 0, '380D00000000000000080A00'), "
         "(4, 18, 42, 4, '', 5, 10, 1, '2A0400000000000000050A01')");

    EnviaPantallaGrafico("Display");

    EXPECT_EQ(messageTexts(), (std::vector<std::string>{text(583) + "\r\n" + text(584)}));
    std::vector<std::uint8_t> bytes;
    for (const std::string& fila : Texts(gFicheroTrabajo, "SELECT Codificacion FROM [Grafico COMU]")) {
        const std::vector<std::uint8_t> b = HexBytes(fila);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    ASSERT_EQ(bytes.size(), 5u * 12u);
    EXPECT_EQ(relay().block(2, 5, 1), Words(bytes, 0, 12));
    EXPECT_EQ(relay().block(2, 5, 2), Words(bytes, 12, 12));
}

struct ListaEnIdioma {
    const char* nombre;
    std::uint8_t idioma;
    const char* guardados;  // the sentence naming the stored groups, worked out by hand
    friend void PrintTo(const ListaEnIdioma& c, std::ostream* os) { *os << c.nombre; }
};

class ListaDeGuardados : public EnvioSimuladorTest, public ::testing::WithParamInterface<ListaEnIdioma> {};

// A refusal at the last group: the message names every group stored before
// it, whole, in the user's language.
TEST_P(ListaDeGuardados, NamesEveryStoredGroupWhole) {
    connect(envio_test::kDemoFull);
    // Three mode words and 21 groups confirmed; the display's first block refused.
    faultAfterConfirm(3 + 21, FaultPlan(Fault::Refuse, 1, RequestKind::Write, relaysim::kCodeWrongLength));
    gDiccionario.Idioma(GetParam().idioma);

    EXPECT_FALSE(EnviaTodosGrupos(gFicheroTrabajo));

    const std::string guardados = GetParam().guardados;
    EXPECT_GT(guardados.size(), 300u);  // beyond what a message quotes of outside text
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{text(585) + "\r\n" + gDiccionario.Texto(3305, 3, text(803)) + "\r\n" +
                                        text(3103) + "\r\n" + guardados + "\r\n" + text(3304)}));
    gDiccionario.Idioma(0);
    ASSERT_EQ(requests(RequestKind::Cancel).size(), 1u);
    EXPECT_EQ(requests(RequestKind::Cancel)[0].request.group, 5);  // the display
    for (std::uint8_t cpu : {0, 1, 2}) EXPECT_EQ(relay().modeWord(cpu), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Idiomas, ListaDeGuardados,
    ::testing::Values(
        ListaEnIdioma{"English", 0,
                      "Groups stored in the relay before the failure: "
                      "Protection inputs; Protection AND gates; Protection outputs; Protection events; "
                      "Switchgear; Switchgear: Opening timer, Closing timer; "
                      "Control Timers: Actuation times (ms); Control Timers: Output times (ms); "
                      "Control Timers: Failure times (ms); Time-out; Digital Inputs: Timer; "
                      "Switchgear Inputs / RTU Inputs / Digital Inputs / Pulse Inputs; Control outputs; "
                      "Control events; Command bit assignment; Actuation Conditions; Failure Conditions; "
                      "Success Conditions; Communication events; Alarm texts of the events; LEDs."},
        ListaEnIdioma{
            "Spanish", 1,
            "Grupos guardados en el relé antes del fallo: "
            "Entradas de protección; Puertas AND de protección; Salidas de protección; "
            "Eventos de protección; Aparamenta; "
            "Aparamenta: Temporizador de apertura, Temporizador de cierre; "
            "Temporizadores de Control: Tiempos de actuación (ms); "
            "Temporizadores de Control: Tiempos de salida (ms); "
            "Temporizadores de Control: Tiempos de fallo (ms); Tiempo de espera; "
            "Entradas Digitales: Temporizador; "
            "Entradas de Aparamenta / Entradas RTU / Entradas Digitales / Entradas de Pulsos; "
            "Salidas de control; Eventos de control; Asignación de mando; Condiciones de Actuación; "
            "Condiciones de Fallo; Condiciones de Éxito; Eventos de comunicaciones; "
            "Textos de alarma de los eventos; LEDs."}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
