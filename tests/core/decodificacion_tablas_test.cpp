/*
 * Tests the decoders that turn the byte images of configuration tables into the row fields of a
 * received file. The fixture connects to the full demo model and prepares recibida.cnf. Each test
 * writes a hex image into one table with setImage, runs one decoder on the file, and reads rows
 * back with cell and column. A decode that succeeds returns 1. The failure tests expect 0, exactly
 * one user message, and a file unchanged byte for byte.
 */
#include "link/decodificacion_tablas.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "recepcion_fixture.h"

namespace {

using recepcion_test::kDemoFull;
using recepcion_test::RecepcionTest;

class TablasTest : public RecepcionTest {
protected:
    // The base setup runs first, then the connection to the full demo model; after that, path
    // names the prepared copy recibida.cnf that every test decodes into.
    void SetUp() override {
        RecepcionTest::SetUp();
        connectTo(kDemoFull);
        path = prepared("recibida.cnf");
    }

    // The numbers k (from 1) whose field prefix+k is True in a row.
    static std::vector<int> TrueBits(const std::string& path, const std::string& table, int row,
                                     const std::string& prefix) {
        std::vector<int> bits;
        // Only fields 1 to 16 are read. Any text other than "0" counts as set, so a True that
        // reads back as "-1" is included.
        for (int k = 1; k <= 16; ++k)
            if (cell(path, table, row, prefix + std::to_string(k)) != "0") bits.push_back(k);
        return bits;
    }

    // Rows of "Entradas CTRL" of one kind, in table order: their image and name.
    static std::vector<std::pair<std::string, std::string>> Inputs(const std::string& path,
                                                                   const std::string& kind) {
        // The three columns are read separately and paired by position, so element i of each must
        // belong to the same table row. The pairs keep table order within the chosen kind.
        const auto kinds = column(path, "Entradas CTRL", "TipoEntrada");
        const auto images = column(path, "Entradas CTRL", "Codificacion");
        const auto names = column(path, "Entradas CTRL", "NombreAjuste");
        std::vector<std::pair<std::string, std::string>> rows;
        for (std::size_t i = 0; i < kinds.size(); ++i)
            if (kinds[i] == kind) rows.emplace_back(images[i], names[i]);
        return rows;
    }
    std::string path;
};

// One decoder case: the table it fills, the hex record for its row 1, and the mask bits, group
// text and value bits that record must decode to.
struct SignalCase {
    const char* name;
    // Decodes the images stored in the file at the given path; the test expects 1 on success.
    std::int16_t (*decoder)(const std::string&);
    const char* table;
    const char* record;  // the bytes of row 1
    std::vector<int> mask;
    const char* group;
    std::optional<std::vector<int>> values;  // none: the table has no value word
};

// Makes gtest name a failing case by its name alone rather than by its raw fields.
void PrintTo(const SignalCase& c, std::ostream* out) {
    *out << c.name;
}

class SignalTablesTest : public TablasTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SignalTablesTest, RowsTakeTheirSliceInOrder) {
    const SignalCase& c = GetParam();
    // The number of hex characters per record, for example 12 for "A50001000300".
    const std::size_t width = std::string(c.record).size();
    // Row 2 gets only its first mask bit, so that a shifted slice shows.
    const std::string second = "01" + std::string(width - 2, '0');
    // The image holds only rows 1 and 2, so later rows must decode from an all-zero record. With
    // width 12, second is "010000000000".
    setImage(c.table, std::string(c.record) + second);

    EXPECT_EQ(c.decoder(path), 1);

    EXPECT_EQ(TrueBits(path, c.table, 1, "Mascara"), c.mask);
    EXPECT_EQ(cell(path, c.table, 1, "GrupoSenyales"), c.group);
    if (c.values) {
        EXPECT_EQ(TrueBits(path, c.table, 1, "Valor"), *c.values);
    }
    // The first byte of row 2 is 01, which sets only mask bit 1. A decoder that read row 2 from
    // the wrong offset would give a different set.
    EXPECT_EQ(TrueBits(path, c.table, 2, "Mascara"), std::vector<int>{1});
    const auto images = column(path, c.table, "Codificacion");
    EXPECT_EQ(images.at(0), c.record);
    EXPECT_EQ(images.at(1), second);
    // The last row was not in the image, so its stored record is zeros of the same width.
    EXPECT_EQ(images.back(), std::string(width, '0'));
    EXPECT_TRUE(ui.messages.empty());
}

// Records are 16-bit words with the low byte first, and the least significant bit counts as bit 1:
// mask, then group, then value where the table has one. For ANDsPROT, A500 gives mask bits 1, 3, 6
// and 8, 0100 gives group 1, and 0300 gives value bits 1 and 2. FFFF reads as group -1.
INSTANTIATE_TEST_SUITE_P(
    Decoders, SignalTablesTest,
    ::testing::Values(
        SignalCase{
            "ANDsPROT", LeeANDsPROT, "ANDs PROT", "A50001000300", {1, 3, 6, 8}, "1", std::vector<int>{1, 2}},
        SignalCase{"SalidasPROT",
                   LeeSalidasPROT,
                   "Salidas PROT",
                   "FFFFFFFF0080",
                   {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
                   "-1",
                   std::vector<int>{16}},
        SignalCase{"SalidasCTRL",
                   LeeSalidasCTRL,
                   "Salidas CTRL",
                   "01000200FFFF",
                   {1},
                   "2",
                   std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        SignalCase{"EventosPROT", LeeEventosPROT, "Eventos PROT", "00800300", {16}, "3", std::nullopt},
        SignalCase{"EventosCTRL", LeeEventosCTRL, "Eventos CTRL", "00010000", {9}, "0", std::nullopt},
        SignalCase{"BitMandoCTRL", LeeBitMandoCTRL, "BitMando CTRL", "01800200", {1, 16}, "2", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TablasTest, FunctionListIsTheModelsTableInOrder) {
    std::vector<std::string> functions;
    // The model database lists ten functions, and a function's position in the list is the number
    // the protection inputs below refer to.
    ASSERT_EQ(CargaStringEntradas(functions), 1);
    ASSERT_EQ(functions.size(), 10u);
    EXPECT_EQ(functions.front(), "Not used");
    EXPECT_EQ(functions.at(9), "Cold load start");
}

TEST_F(TablasTest, FunctionListWithoutTheModelDatabaseSaysSo) {
    // With the model database path pointing at a file that does not exist, the load returns 0,
    // shows one message that begins with text 529 and a space, and leaves the given list as it
    // was.
    gBaseDatosModelo = "MISSING.mdb";
    std::vector<std::string> functions{"kept"};
    EXPECT_EQ(CargaStringEntradas(functions), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    // rfind from position 0 returns 0 only when the message starts with that text.
    EXPECT_EQ(ui.messages[0].text.rfind(text(529) + " ", 0), 0u);
    EXPECT_EQ(functions, std::vector<std::string>{"kept"});
}

TEST_F(TablasTest, ProtectionInputsNameTheirFunction) {
    // Each byte is one input's function number: 09 gives function 9 for input 1, and 01 gives
    // function 1 for input 2. Input 3 lies beyond the image, reads 0 and gets the first entry of
    // the list.
    setImage("Entradas PROT", "0901");
    EXPECT_EQ(LeeEntradasPROT(path), 1);
    EXPECT_EQ(cell(path, "Entradas PROT", 1, "ValorEntrada"), "9");
    EXPECT_EQ(cell(path, "Entradas PROT", 1, "ValorTextoEntrada"), "Cold load start");
    EXPECT_EQ(cell(path, "Entradas PROT", 2, "ValorTextoEntrada"), "Breaker open");
    EXPECT_EQ(cell(path, "Entradas PROT", 3, "ValorTextoEntrada"), "Not used");
    EXPECT_EQ(cell(path, "Entradas PROT", 1, "Codificacion"), "09");
}

TEST_F(TablasTest, FunctionBeyondTheListIsReportedAndNothingIsStored) {
    const auto before = content(path);
    setImage("Entradas PROT", "000A");  // the list has functions 0 to 9
    EXPECT_EQ(LeeEntradasPROT(path), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    // The message is text 3152 filled with the value 10, its position 2, the table name and the
    // highest function 9, followed by " (108)".
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3152, 10, 2, "Entradas PROT", 9) + " (108)");
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
    // Nothing is written, not even the valid function of input 1.
    EXPECT_EQ(content(path), before);
}

TEST_F(TablasTest, SwitchgearFlagsGoToBothRowsOfEachItem) {
    const auto timersBefore = column(path, "TiempoAperturaCierre CTRL", "Codificacion");
    // Byte 05 selects items 1 and 3, 02 sets the contact of item 2, and 01 sets the transition of
    // item 1. Each item's flags appear in both its open row and its close row.
    setImage("Aparamenta CTRL", "05020100");
    EXPECT_EQ(LeeAparamentaCTRL(path), 1);

    EXPECT_EQ(cell(path, "Aparamenta CTRL", 1, "Codificacion"), "05020100");
    // 8 rows: items 1-4 open, then items 1-4 close.
    EXPECT_EQ(column(path, "TiempoAperturaCierre CTRL", "AparamentaSeleccionada"),
              (std::vector<std::string>{"-1", "0", "-1", "0", "-1", "0", "-1", "0"}));
    EXPECT_EQ(column(path, "TiempoAperturaCierre CTRL", "Contacto"),
              (std::vector<std::string>{"0", "-1", "0", "0", "0", "-1", "0", "0"}));
    EXPECT_EQ(column(path, "TiempoAperturaCierre CTRL", "EstadoTransicion"),
              (std::vector<std::string>{"1", "0", "0", "0", "1", "0", "0", "0"}));
    // The timer rows keep their own images; only their flag fields change.
    EXPECT_EQ(column(path, "TiempoAperturaCierre CTRL", "Codificacion"), timersBefore);
}

TEST_F(TablasTest, SwitchgearWithoutTransitionFieldStillDecodes) {
    // Without the EstadoTransicion column the decoder still returns 1 and fills Contacto exactly
    // as before.
    exec(path, "ALTER TABLE \"TiempoAperturaCierre CTRL\" DROP COLUMN EstadoTransicion");
    setImage("Aparamenta CTRL", "05020100");
    EXPECT_EQ(LeeAparamentaCTRL(path), 1);
    EXPECT_EQ(column(path, "TiempoAperturaCierre CTRL", "Contacto"),
              (std::vector<std::string>{"0", "-1", "0", "0", "0", "-1", "0", "0"}));
}

TEST_F(TablasTest, ControlInputsComeKindByKind) {
    // The table holds "Apa", "Orden", "ED", "Pulsos" rows; the image carries
    // "ED" (16), "Orden" (8), "Apa" (8), "Pulsos" (4).
    std::string image;
    // The digital inputs get 0C, which is 12, except input 3, left at 00. Then come 8 bytes of 02,
    // 8 of 18 (that is, 24) and 4 of 01.
    for (int k = 1; k <= 16; ++k) image += k == 3 ? "00" : "0C";
    for (int k = 0; k < 8; ++k) image += "02";
    for (int k = 0; k < 8; ++k) image += "18";
    for (int k = 0; k < 4; ++k) image += "01";
    setImage("Entradas CTRL", image);

    EXPECT_EQ(LeeEntradasCTRL(path), 1);
    const auto digital = Inputs(path, "ED");
    ASSERT_EQ(digital.size(), 16u);
    // A name is "EC " followed by the decimal value. Input 3 has value 0 and takes text 530
    // instead.
    EXPECT_EQ(digital[0], (std::pair<std::string, std::string>{"0C", "EC 12"}));
    EXPECT_EQ(digital[2], (std::pair<std::string, std::string>{"00", text(530)}));
    for (const auto& row : Inputs(path, "Orden")) EXPECT_EQ(row.second, "EC 2");
    for (const auto& row : Inputs(path, "Apa")) EXPECT_EQ(row.second, "EC 24");
    for (const auto& row : Inputs(path, "Pulsos"))
        EXPECT_EQ(row, (std::pair<std::string, std::string>{"01", "EC 1"}));
}

TEST_F(TablasTest, ControlInputsOfAKindTheModelLacksTakeNoBytes) {
    std::vector<GrupoCONST> groups;
    // Dropping the TiempoPrevio CTRL group leaves the model without the Orden kind. The image
    // therefore goes straight from the 16 ED bytes to the 8 Apa bytes.
    for (const GrupoCONST& g : GruposCONST)
        if (g.NombreTablaCONST != "TiempoPrevio CTRL") groups.push_back(g);
    configdb_test::SetGroups(groups);
    std::string image(32, '0');                 // "ED"
    for (int k = 0; k < 8; ++k) image += "05";  // "Apa" comes next
    setImage("Entradas CTRL", image);

    EXPECT_EQ(LeeEntradasCTRL(path), 1);
    for (const auto& row : Inputs(path, "Apa")) EXPECT_EQ(row.second, "EC 5");
    // The Orden rows took no bytes, so they keep value 00 and the placeholder name, text 530.
    for (const auto& row : Inputs(path, "Orden"))
        EXPECT_EQ(row, (std::pair<std::string, std::string>{"00", text(530)}));
}

TEST_F(TablasTest, TerminalBeyondTheModelsInputsIsReported) {
    const auto before = content(path);
    // 19 is 25, one past the model's 24.
    setImage("Entradas CTRL", "0119");  // the model has 24 control inputs
    EXPECT_EQ(LeeEntradasCTRL(path), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    // The message only has to contain text 3152 filled with 25, 18, the table name and 24. The
    // streamed text shows the whole message when the check fails.
    EXPECT_NE(ui.messages[0].text.find(gDiccionario.Texto(3152, 25, 18, "Entradas CTRL", 24)),
              std::string::npos)
        << ui.messages[0].text;
    EXPECT_EQ(content(path), before);
}

}  // namespace
