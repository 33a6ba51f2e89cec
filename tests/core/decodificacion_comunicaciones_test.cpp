/*
 * Feeds images of the communication LED, event and event-text tables into a prepared configuration
 * file through a simulated relay, then checks the rows each decoder writes. Each test sets an
 * image with setImage, calls one Lee…COMU decoder on path and reads cells back. The decoder
 * returns 1 when it stores the rows. When it refuses them it returns 0, puts one message in ui and
 * leaves the file byte-for-byte as before. The text tests also check the names copied into the
 * protection, control and communication event tables. They also check that received text goes back
 * through CodificaTexto unchanged.
 */
#include "link/decodificacion_comunicaciones.h"

#include <gtest/gtest.h>

#include "configdb/preparacion.h"

#include <map>

#include "recepcion_fixture.h"

namespace {

using recepcion_test::kDemoFull;
using recepcion_test::RecepcionTest;

class ComunicacionesTest : public RecepcionTest {
protected:
    void SetUp() override {
        RecepcionTest::SetUp();
        connectTo(kDemoFull);
        // Every test works on this fresh copy, so it starts from the prepared rows: 16
        // communication events and 16 communication texts, as the last two tests rely on.
        path = prepared("recibida.cnf");
    }

    // The event list of the relay: 96 slots of 24 bytes, these ones filled
    // with the bytes given.
    static std::string EventList(const std::map<int, std::string>& slots) {
        static const char* const kHex = "0123456789ABCDEF";
        std::string image;
        for (int s = 0; s < 96; ++s) {
            std::string slot;
            if (const auto found = slots.find(s); found != slots.end())
                for (unsigned char c : found->second) {
                    slot += kHex[c >> 4];
                    slot += kHex[c & 0xF];
                }
            // Pads the slot with zeros to 48 digits, that is 24 bytes. A longer string is cut to
            // 24 bytes, and a slot missing from the map is all zeros.
            slot.resize(48, '0');
            image += slot;
        }
        // 96 slots × 48 digits make 4608 digits in all.
        return image;
    }

    // The text rows of one kind, in table order.
    std::vector<std::string> texts(const std::string& kind, const std::string& field) const {
        // Both columns come from the same table read in the same order, so index i pairs a row's
        // kind with its field. Only rows whose TipoTexto equals kind are kept.
        const auto kinds = column(path, "TextoEventos COMU", "TipoTexto");
        const auto values = column(path, "TextoEventos COMU", field);
        std::vector<std::string> found;
        for (std::size_t i = 0; i < kinds.size(); ++i)
            if (kinds[i] == kind) found.push_back(values[i]);
        return found;
    }

    std::string path;
};

TEST_F(ComunicacionesTest, LedWordsGiveGroupAndBothFlags) {
    // Row 4 starts with both flags set so that its all-zero image shows the decoder clears them
    // rather than keeping the old values.
    exec(path, "UPDATE \"LEDs COMU\" SET Parpadeo = -1, Mantenido = -1 WHERE Indice = 4");
    // Four rows of three little-endian 16-bit words. Row 1's middle word is 0xC005: the low bits
    // give group 5 and the two top bits set Parpadeo and Mantenido. Row 2's 0x4007 sets only
    // Parpadeo, with group 7. Row 3's 0x3FFF gives group 16383 and no flag.
    setImage("LEDs COMU",
             "010005C00100"
             "000007400000"
             "0000FF3F0000"
             "000000000000");
    EXPECT_EQ(LeeLEDsCOMU(path), 1);
    const std::string t = "LEDs COMU";
    // Row 1's first and third words are 0x0001, so only the first of the sixteen mask and value
    // flags is set.
    EXPECT_EQ(cell(path, t, 1, "Mascara1"), "-1");
    EXPECT_EQ(cell(path, t, 1, "Mascara2"), "0");
    EXPECT_EQ(cell(path, t, 1, "GrupoSenyales"), "5");
    EXPECT_EQ(cell(path, t, 1, "Valor1"), "-1");
    EXPECT_EQ(cell(path, t, 1, "Valor16"), "0");
    EXPECT_EQ(cell(path, t, 1, "Parpadeo"), "-1");
    EXPECT_EQ(cell(path, t, 1, "Mantenido"), "-1");
    EXPECT_EQ(cell(path, t, 2, "GrupoSenyales"), "7");
    EXPECT_EQ(cell(path, t, 2, "Parpadeo"), "-1");
    EXPECT_EQ(cell(path, t, 2, "Mantenido"), "0");
    EXPECT_EQ(cell(path, t, 3, "GrupoSenyales"), "16383");
    EXPECT_EQ(cell(path, t, 3, "Parpadeo"), "0");
    EXPECT_EQ(cell(path, t, 3, "Mantenido"), "0");
    EXPECT_EQ(cell(path, t, 4, "Parpadeo"), "0");
    EXPECT_EQ(cell(path, t, 4, "Mantenido"), "0");
    // The row keeps its 12 received digits unchanged.
    EXPECT_EQ(cell(path, t, 1, "Codificacion"), "010005C00100");
}

TEST_F(ComunicacionesTest, CommunicationEventsAreMaskAndGroup) {
    // Two words, 0x8000 and 0x0002: bit 15 of the first sets Mascara16 alone, and the second is
    // the group number.
    setImage("Eventos COMU", "00800200");
    EXPECT_EQ(LeeEventosCOMU(path), 1);
    EXPECT_EQ(cell(path, "Eventos COMU", 1, "Mascara16"), "-1");
    EXPECT_EQ(cell(path, "Eventos COMU", 1, "Mascara15"), "0");
    EXPECT_EQ(cell(path, "Eventos COMU", 1, "GrupoSenyales"), "2");
    EXPECT_EQ(cell(path, "Eventos COMU", 1, "Codificacion"), "00800200");
}

TEST_F(ComunicacionesTest, TextsComeFromTheirKindsSlotsAndNameTheAlarms) {
    // Row 2 starts as a named alarm while its text slot below stays empty.
    exec(path, "UPDATE \"Eventos PROT\" SET Alarma = -1, NombreAjuste = 'Keep me' WHERE Indice = 2");
    // 32 protection, 32 control and 16 communication events: protection
    // texts from slot 0, control from 48, communication from 80.
    setImage("TextoEventos COMU", EventList({{0, "Trip"},
                                             {48, "Breaker fail"},
                                             {80, "Comms lost"},
                                             {81, "ABCDEFGHIJKLMNOPQRSTUVWX"},
                                             {82, std::string("A\x01"
                                                              "B\xE9"
                                                              "C\xA4",
                                                              6)}}));
    // The slot bases count back from slot 96. The 16 communication texts start at 96 − 16 = 80,
    // the 32 control texts at 80 − 32 = 48, and the protection texts at 0.
    EXPECT_EQ(LeeTextoEventosCOMU(path), 1);
    EXPECT_TRUE(ui.messages.empty());

    EXPECT_EQ(texts("prot", "Texto").at(0), "Trip");
    // An all-zero slot gives an empty text.
    EXPECT_EQ(texts("prot", "Texto").at(1), "");
    EXPECT_EQ(texts("cont", "Texto").at(0), "Breaker fail");
    EXPECT_EQ(texts("comu", "Texto").at(0), "Comms lost");
    // A name is kept whole, all 24 characters when no byte is 0, each byte
    // the character of its code in the relay's code page 437, the table
    // CodificaTexto sends with: E9 is a theta, A4 an n with a tilde.
    EXPECT_EQ(texts("comu", "Texto").at(1), "ABCDEFGHIJKLMNOPQRSTUVWX");
    EXPECT_EQ(texts("comu", "Texto").at(2), "A\u0001B\u0398C\u00F1");
    // Codificacion keeps all 48 digits of the slot, trailing zeros included.
    EXPECT_EQ(texts("prot", "Codificacion").at(0), "54726970" + std::string(40, '0'));
    EXPECT_EQ(texts("comu", "Codificacion").at(1), "4142434445464748494A4B4C4D4E4F505152535455565758");

    // A non-empty text marks its event as an alarm and names it. An empty one clears Alarma but
    // keeps the old NombreAjuste, as row 2 shows.
    EXPECT_EQ(cell(path, "Eventos PROT", 1, "Alarma"), "-1");
    EXPECT_EQ(cell(path, "Eventos PROT", 1, "NombreAjuste"), "Trip");
    EXPECT_EQ(cell(path, "Eventos PROT", 2, "Alarma"), "0");
    EXPECT_EQ(cell(path, "Eventos PROT", 2, "NombreAjuste"), "Keep me");
    EXPECT_EQ(cell(path, "Eventos CTRL", 1, "NombreAjuste"), "Breaker fail");
    EXPECT_EQ(cell(path, "Eventos CTRL", 2, "Alarma"), "0");
    EXPECT_EQ(cell(path, "Eventos COMU", 1, "NombreAjuste"), "Comms lost");
    EXPECT_EQ(cell(path, "Eventos COMU", 2, "NombreAjuste"), "ABCDEFGHIJKLMNOPQRSTUVWX");
}

// Every byte the relay can send in a name comes back from the name as the
// same byte: receiving and sending share one character table.
TEST(TextoRecibidoTest, ANameSentBackGivesTheRelayTheSameBytes) {
    static const char* const kHex = "0123456789ABCDEF";
    // Runs start at 1, 23, …, 243: twelve slots of 23 consecutive byte values, which together pass
    // over every value from 1 to 255.
    for (unsigned primero = 1; primero <= 0xFF; primero += 22) {
        std::string slot;
        for (unsigned k = 0; k < 23; ++k) {
            // Example: primero 243 with k 12 gives 254 % 255 + 1 = 255, and k 13 wraps to 1.
            const unsigned b = (primero + k - 1) % 0xFF + 1;  // 1 to 255, never 0
            slot += kHex[b >> 4];
            slot += kHex[b & 0xF];
        }
        // A 0 byte closes the 24-byte slot, so the name is the 23 bytes before it.
        slot += "00";
        // The slot is printed on failure to name the run that broke.
        EXPECT_EQ(CodificaTexto(TextoRecibido(slot)), slot) << slot;
    }
}

TEST_F(ComunicacionesTest, ControlTextsWithoutControlEventsAreLeftAlone) {
    std::vector<GrupoCONST> groups;
    // Every group but Eventos CTRL, as for a relay without control events.
    for (const GrupoCONST& g : GruposCONST)
        if (g.NombreTablaCONST != "Eventos CTRL") groups.push_back(g);
    configdb_test::SetGroups(groups);
    const auto controlEvents = rows(path, "Eventos CTRL");
    const auto controlTexts = texts("cont", "Codificacion");
    // With no control group, communication texts still start at slot 80, and slot 1 is still the
    // second protection text.
    setImage("TextoEventos COMU", EventList({{0, "Trip"}, {1, "Second"}, {80, "Comms lost"}}));

    EXPECT_EQ(LeeTextoEventosCOMU(path), 1);
    EXPECT_EQ(texts("prot", "Texto").at(1), "Second");
    EXPECT_EQ(texts("comu", "Texto").at(0), "Comms lost");
    // Control text rows and control event rows must equal their state before the read.
    EXPECT_EQ(texts("cont", "Codificacion"), controlTexts);
    EXPECT_EQ(rows(path, "Eventos CTRL"), controlEvents);
}

TEST_F(ComunicacionesTest, EventsBeyondTheRelaysSlotsAreReported) {
    std::vector<GrupoCONST> groups = GruposCONST;
    for (GrupoCONST& g : groups)
        if (g.NombreTablaCONST == "Eventos COMU") g.NumeroEntidades = 70;  // the control texts from slot -6
    configdb_test::SetGroups(groups);
    // A text for each of the 70 events.
    for (int k = 0; k < 54; ++k)
        exec(path, "INSERT INTO \"TextoEventos COMU\" (Indice, TipoTexto, Codificacion) VALUES (" +
                       std::to_string(1000 + k) + ", 'comu', '" + std::string(48, '0') + "')");
    // Snapshot of the whole file, to show the refused read writes nothing.
    const auto before = content(path);
    setImage("TextoEventos COMU", EventList({}));

    // 32 + 32 + 70 = 134 texts cannot fit in 96 slots, so the read is refused with a single
    // message.
    EXPECT_EQ(LeeTextoEventosCOMU(path), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3153, "TextoEventos COMU", "prot") + " (100)");
    EXPECT_EQ(content(path), before);
}

TEST_F(ComunicacionesTest, MoreTextsThanEventsFails) {
    // 15 communication events now face the 16 communication texts, so the counts no longer match
    // and the read must fail.
    exec(path, "DELETE FROM \"Eventos COMU\" WHERE Indice = 16");
    const auto before = content(path);
    setImage("TextoEventos COMU", EventList({}));
    EXPECT_EQ(LeeTextoEventosCOMU(path), 0);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(content(path), before);
}

}  // namespace
