/*
 * Tests the shared decoding pieces: Numero reads a low-byte-first field out of a hex record image,
 * EscribeBitsCampos writes a 16-bit word into sixteen boolean fields, and the frame every decoder
 * runs is driven on its failure paths through LeeANDsPROT. FrameTest builds on RecepcionTest: it
 * connects to the full demo model, prepares a configuration file and gives the relay an ANDs PROT
 * image, so each test changes one thing, then checks the one message box and that the file's bytes
 * are unchanged.
 */
#include "link/decodificacion_comun.h"

#include <gtest/gtest.h>

#include <ostream>

#include "link/decodificacion_tablas.h"
#include "recepcion_fixture.h"

namespace {

using recepcion_test::kDemoFull;
using recepcion_test::RecepcionTest;

// record is hex text with two digits per byte; offset and bytes count bytes, so "A5000100" at
// offset 1, width 2, reads 00 then 01, giving 0x0100 = 256.
struct NumberCase {
    const char* record;
    int offset;
    int bytes;
    std::int32_t value;
};

void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << c.record << " @" << c.offset << " x" << c.bytes;
}

class NumberTest : public ::testing::TestWithParam<NumberCase> {};

// One byte reads unsigned (FF is 255), while two- and four-byte fields are signed (FFFF is -1).
TEST_P(NumberTest, LowByteFirstWithTheSignOfItsWidth) {
    EXPECT_EQ(decodificacion::Numero(GetParam().record, GetParam().offset, GetParam().bytes),
              GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Fields, NumberTest,
                         ::testing::Values(NumberCase{"FF", 0, 1, 255}, NumberCase{"0100", 0, 2, 1},
                                           NumberCase{"FFFF", 0, 2, -1}, NumberCase{"0080", 0, 2, -32768},
                                           NumberCase{"FF7F", 0, 2, 32767}, NumberCase{"A5000100", 1, 2, 256},
                                           NumberCase{"E8030000", 0, 4, 1000},
                                           NumberCase{"FFFFFFFF", 0, 4, -1}));

// "01" holds a single byte, so a two-byte read runs past its digits and throws db::Error.
TEST(NumberTest, DigitsTheRecordDoesNotHoldAreAnError) {
    EXPECT_THROW(decodificacion::Numero("01", 0, 2), db::Error);
}

// A table of the sixteen mask and value fields, in memory.
class BitsTest : public ::testing::Test {
protected:
    // Masks start false and values start true, so the test can tell which fields a call wrote and
    // whether it cleared any.
    void SetUp() override {
        bd = db::Database::create(folder.file("bits.db"));
        std::string fields;
        for (int k = 1; k <= 16; ++k)
            fields += ", Mascara" + std::to_string(k) + " BOOLEAN NOT NULL DEFAULT 0, Valor" +
                      std::to_string(k) + " BOOLEAN NOT NULL DEFAULT -1";
        bd->execute("CREATE TABLE t (Indice INTEGER" + fields + ")");
        bd->execute("INSERT INTO t (Indice) VALUES (1)");
    }

    std::vector<int> setFields(const std::string& prefix) {
        auto rs = bd->openRecordset("t");
        std::vector<int> set;
        for (int k = 1; k <= 16; ++k)
            if (rs->field(prefix + std::to_string(k)).toBool()) set.push_back(k);
        return set;
    }

    testing_support::TempFolder folder;
    std::unique_ptr<db::Database> bd;
};

TEST_F(BitsTest, KindOneWritesTheMaskAnyOtherTheValues) {
    {
        auto rs = bd->openRecordset("t");
        rs->edit();
        // Bit k-1 goes to field k: 0x80A5 has bits 0, 2, 5, 7 and 15 set, giving masks 1, 3, 6, 8
        // and 16.
        EscribeBitsCampos(1, 0x80A5, *rs);
        EscribeBitsCampos(2, 0x0001, *rs);
        rs->update();
    }
    EXPECT_EQ(setFields("Mascara"), (std::vector<int>{1, 3, 6, 8, 16}));
    // Every value field is written, the clear ones too.
    EXPECT_EQ(setFields("Valor"), std::vector<int>{1});
}

// A recordset without the mask and value fields makes the write throw instead of skipping them.
TEST_F(BitsTest, MissingFieldsAreTheCallersError) {
    bd->execute("CREATE TABLE sin (Indice INTEGER)");
    bd->execute("INSERT INTO sin VALUES (1)");
    auto rs = bd->openRecordset("sin");
    rs->edit();
    EXPECT_THROW(EscribeBitsCampos(1, 1, *rs), db::Error);
}

// The frame every decoder shares, shown on the AND gates.
class FrameTest : public RecepcionTest {
protected:
    void SetUp() override {
        RecepcionTest::SetUp();
        connectTo(kDemoFull);
        path = prepared("recibida.cnf");
        setImage("ANDs PROT", "A50001000300");
    }
    std::string path;
};

// Giving the group a number the relay does not know makes the block read fail; the scripted Cancel
// answers the link's Retry/Cancel box, and the decoder then returns 0 without a box of its own.
TEST_F(FrameTest, FailedBlockReadLeavesTheFileAloneWithoutAMessageOfItsOwn) {
    for (GrupoCONST& g : GruposCONST)
        if (g.NombreTablaCONST == "ANDs PROT") g.GRUPO = 99;  // the relay has no such group
    ui.answers = {ui::Answer::Cancel};
    const std::string before = bytesOf(path);
    EXPECT_EQ(LeeANDsPROT(path), 0);
    ASSERT_EQ(ui.messages.size(), 1u);  // the link's Retry/Cancel box only
    EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::RetryCancel);
    EXPECT_EQ(bytesOf(path), before);
}

TEST_F(FrameTest, DatabaseThatDoesNotOpenIsMessageOne) {
    EXPECT_EQ(LeeANDsPROT(folder.file("missing.cnf")), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    // The text must start with text 529 followed by code 101, under title 148 with the critical
    // icon.
    EXPECT_EQ(ui.messages[0].text.rfind(text(529) + " 101.", 0), 0u) << ui.messages[0].text;
    EXPECT_EQ(ui.messages[0].title, text(148));
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
}

TEST_F(FrameTest, DebugModeNamesTheDecoder) {
    gDepuracion = true;
    // Deleting every row leaves no record with a place; in debug mode the box starts with the
    // decoder's name and also carries text 3762 for 1-8 with code 100.
    exec(path, "DELETE FROM \"ANDs PROT\"");
    EXPECT_EQ(LeeANDsPROT(path), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind("MODULO LeeANDsPROT()\r", 0), 0u) << ui.messages[0].text;
    // No record has its place.
    EXPECT_NE(ui.messages[0].text.find(gDiccionario.Texto(3762, "1-8") + " (100)"), std::string::npos)
        << ui.messages[0].text;
}

TEST_F(FrameTest, TableWithoutARecordImageToMeasureFails) {
    // An empty image in record 1 leaves no record width to measure, which gives text 3150 with
    // code 100.
    exec(path, "UPDATE \"ANDs PROT\" SET Codificacion = '' WHERE Indice = 1");
    const std::string before = bytesOf(path);
    EXPECT_EQ(LeeANDsPROT(path), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3150, "ANDs PROT") + " (100)");
    EXPECT_EQ(bytesOf(path), before);
}

TEST_F(FrameTest, ImageShorterThanTheTableFailsAndStoresNothing) {
    for (GrupoCONST& g : GruposCONST)
        if (g.NombreTablaCONST == "ANDs PROT") g.indice[0] = 6;  // 24 bytes for 8 records of 6
    const std::string before = bytesOf(path);
    EXPECT_EQ(LeeANDsPROT(path), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3151, "ANDs PROT") + " (100)");
    EXPECT_EQ(bytesOf(path), before);
}

}  // namespace
