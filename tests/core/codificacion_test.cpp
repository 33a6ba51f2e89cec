// The relay image text of a settings record: the two building routines, the
// signal words of a form, reading a field back, and each table's layout.
#include "link/codificacion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "configdb/preparacion.h"
#include "platform/db.h"
#include "support/temp_folder.h"

namespace {

// One row of a parameterised table: the routine's result, worked out when the suite is
// instantiated, and the text it must equal. PrintTo shows only the expected text, so a failing row
// is named by it.
struct TextCase {
    std::string got;
    std::string expected;
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << '"' << c.expected << '"'; }
};

class BuildingRoutines : public ::testing::TestWithParam<TextCase> {};

TEST_P(BuildingRoutines, GiveTheExpectedText) {
    EXPECT_EQ(GetParam().got, GetParam().expected);
}

// InvierteBytesHex swaps the two-digit pairs end to end, so "ABCDEF" gives "EFCDAB" and a single
// pair stays as it is. RellenaCeros trims blanks and pads on the left up to the width, so " 7 " at
// width 4 gives "0007". hex writes upper-case digits with no leading zeros.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildingRoutines,
    ::testing::Values(TextCase{InvierteBytesHex("1234"), "3412"}, TextCase{InvierteBytesHex("12"), "12"},
                      TextCase{InvierteBytesHex(""), ""}, TextCase{InvierteBytesHex("ABCDEF"), "EFCDAB"},
                      TextCase{InvierteBytesHex(InvierteBytesHex("0A1B2C3D")), "0A1B2C3D"},
                      // An odd text keeps every digit: it reads as "0ABC".
                      TextCase{InvierteBytesHex("ABC"), "BC0A"}, TextCase{RellenaCeros("A", 2), "0A"},
                      TextCase{RellenaCeros(" 7 ", 4), "0007"}, TextCase{RellenaCeros("1234", 4), "1234"},
                      // A text longer than the width loses nothing.
                      TextCase{RellenaCeros("12345", 4), "12345"}, TextCase{codificacion::hex(0), "0"},
                      TextCase{codificacion::hex(0xABCDEF0123456789ull), "ABCDEF0123456789"}));

// Builds a form state with only the given boxes ticked; each index must lie within chk_mascara.
CasillasSenyales Boxes(std::initializer_list<int> ticked) {
    CasillasSenyales casillas;
    for (int k : ticked) casillas.chk_mascara[static_cast<std::size_t>(k)] = true;
    return casillas;
}

TEST(SignalWords, MaskOfTheTickedBoxes) {
    // Box k sets bit k of a 16-bit word written as four hex digits. Boxes 0, 2, 5 and 7 give 1 + 4
    // + 32 + 128 = 0xA5, hence "00A5", and box 15 is the top bit.
    EXPECT_EQ(MascaraAHex(Boxes({})), "0000");
    EXPECT_EQ(MascaraAHex(Boxes({0, 2, 5, 7})), "00A5");
    EXPECT_EQ(MascaraAHex(Boxes({15})), "8000");
    EXPECT_EQ(PalabraMascara(Boxes({0, 3, 15})), 0x8009);
}

TEST(SignalWords, ValuesOfTheButtonsShowingOne) {
    CasillasSenyales casillas;
    // Only a caption of exactly "1" sets its bit, so buttons 0 and 15 give 0x8001. BorraValores
    // then sets every caption to "0".
    casillas.btn_valor[0] = "1";
    casillas.btn_valor[15] = "1";
    casillas.btn_valor[7] = "x";  // any caption but "1" clears the bit
    EXPECT_EQ(ValoresAHex(casillas), "8001");
    BorraValores(casillas);
    EXPECT_EQ(ValoresAHex(casillas), "0000");
    EXPECT_EQ(casillas.btn_valor[0], "0");
}

// The events record as GuardaEvento builds it: the group padded to four
// digits, the mask, then the pairs reversed.
TEST(SignalWords, EventsRecordBuiltStepByStep) {
    // Group 1 padded gives "0001", and the mask adds "00A5". Reversing the bytes 00 01 00 A5 gives
    // A5 00 01 00, which maskGroupRecord builds straight from the mask word and the group.
    const CasillasSenyales grupo1 = Boxes({0, 2, 5, 7});
    EXPECT_EQ(RellenaCeros(codificacion::hex(1), 4) + MascaraAHex(grupo1), "000100A5");
    EXPECT_EQ(InvierteBytesHex(RellenaCeros(codificacion::hex(1), 4) + MascaraAHex(grupo1)), "A5000100");
    EXPECT_EQ(codificacion::maskGroupRecord(PalabraMascara(grupo1), 1), "A5000100");
    EXPECT_EQ(codificacion::maskGroupRecord(PalabraMascara(Boxes({0, 3, 15})), 2), "09800200");
}

TEST(SignalWords, LoadedFromARecordWithNullsAsZero) {
    testing_support::TempFolder folder;
    auto bd = db::Database::create(folder.file("senyales.db"));
    std::string columns;
    for (int k = 1; k <= 16; ++k)
        columns += ", Mascara" + std::to_string(k) + " BOOLEAN, Valor" + std::to_string(k) + " BOOLEAN";
    // Each of the sixteen boxes has a Mascara and a Valor column, numbered from 1 for box 0. In
    // the insert, -1 reads back as set and 0 as clear, and the columns it leaves out stay Null.
    bd->execute("CREATE TABLE Senyales (Indice INTEGER" + columns + ")");
    bd->execute(
        "INSERT INTO Senyales (Indice, Mascara1, Mascara3, Mascara16, Valor1, Valor2, Valor16) "
        "VALUES (1, -1, -1, -1, 0, -1, -1)");
    auto rs = bd->openRecordset("Senyales", db::RecordsetType::Snapshot);

    // Box 5 and value 4 are set beforehand to show that loading overwrites them: a Null field
    // clears its box or sets its caption to "0".
    CasillasSenyales casillas = Boxes({5});
    casillas.btn_valor[4] = "1";
    CargaMascara(casillas, *rs);
    CargaValores(casillas, *rs);
    EXPECT_EQ(MascaraAHex(casillas), "8005");  // box 5 cleared: its field is Null
    EXPECT_EQ(ValoresAHex(casillas), "8002");
    EXPECT_EQ(casillas.btn_valor[4], "0");  // Null value field
    BorraMascara(casillas);
    EXPECT_EQ(MascaraAHex(casillas), "0000");
}

class RecordLayouts : public ::testing::TestWithParam<TextCase> {};

TEST_P(RecordLayouts, GiveTheRelayBytes) {
    EXPECT_EQ(GetParam().got, GetParam().expected);
}

// Fields are written as little-endian hex, low byte first. signalRecord writes mask, tab and
// values as three words, so 0x00A5, 1 and 3 give "A500", "0100" and "0300". In ledRecord the first
// flag adds 0x40 and the second adds 0x80 to the byte after the group. conditionRecord reverses
// each of its four hex fields whole, so "8000" becomes "0080".
INSTANTIATE_TEST_SUITE_P(
    Tables, RecordLayouts,
    ::testing::Values(
        // ANDs, outputs: boxes 0, 2, 5, 7 on tab 1, values 0 and 1 at "1".
        TextCase{codificacion::signalRecord(0x00A5, 1, 0x0003), "A50001000300"},
        TextCase{codificacion::signalRecord(0, 0, 0), "000000000000"},
        TextCase{codificacion::signalRecord(0, 10, 0), "00000A000000"},
        // Command bits: boxes 0 and 15 on tab 2.
        TextCase{codificacion::maskGroupRecord(0x8001, 2), "01800200"},
        // LEDs: box 0, value 15, group 1, steady and not latched; then the mode byte.
        TextCase{codificacion::ledRecord(0x0001, 1, false, false, 0x8000), "010001000080"},
        TextCase{codificacion::ledRecord(0, 5, true, true, 0), "000005C00000"},
        TextCase{codificacion::ledRecord(0, 5, true, false, 0), "000005400000"},
        TextCase{codificacion::ledRecord(0, 5, false, true, 0), "000005800000"},
        // One byte: two digits even below 16.
        TextCase{codificacion::byteRecord(10), "0A"}, TextCase{codificacion::byteRecord(0), "00"},
        TextCase{codificacion::byteRecord(255), "FF"},
        // Timers, low byte first.
        TextCase{codificacion::wordRecord(300), "2C01"}, TextCase{codificacion::wordRecord(1500), "DC05"},
        TextCase{codificacion::wordRecord(45), "2D00"}, TextCase{codificacion::wordRecord(1000), "E803"},
        // Manoeuvre conditions.
        TextCase{codificacion::conditionRecord("0000000000000021", "0004", "0000000000000001", "0004"),
                 "2100000000000000040001000000000000000400"},
        TextCase{codificacion::conditionRecord("0000000000000000", "0000", "0000000000000000", "1111"),
                 "0000000000000000000000000000000000001111"},
        TextCase{codificacion::conditionRecord("8000000000010000", "8000", "8000000000000000", "0000"),
                 "0000010000000080008000000000000000800000"},
        // Switchgear: item 1 selected with transition "11", item 6 selected with a single contact.
        TextCase{codificacion::switchgearFlags(0x21, 0x20, 0x01), "21200100"},
        // Event texts: every character two digits, codes below 16 included.
        TextCase{CodificaTexto(std::string("\x01\x0F") + "A").substr(0, 8), "010F4100"}));

// encode takes value and byte-width pairs and throws out_of_range when a value needs more bytes
// than its width, while the 64-bit maximum fits in eight bytes. conditionRecord throws
// invalid_argument for a non-hex digit or a field of the wrong length.
TEST(RecordLayouts, AValueThatDoesNotFitItsFieldIsRefused) {
    EXPECT_THROW(codificacion::encode({{256, 1}}), std::out_of_range);
    EXPECT_THROW(codificacion::encode({{1, 2}, {0x10000, 2}}), std::out_of_range);
    EXPECT_EQ(codificacion::encode({{0xFFFFFFFFFFFFFFFFull, 8}}), "FFFFFFFFFFFFFFFF");
    EXPECT_THROW(codificacion::conditionRecord("000000000000002G", "0000", "0000000000000000", "0000"),
                 std::invalid_argument);
    EXPECT_THROW(codificacion::conditionRecord("21", "0000", "0000000000000000", "0000"),
                 std::invalid_argument);
}

// CodificaTexto zero-pads every text to 24 bytes, which is 48 digits. recordBytes accepts a table
// name with surrounding blanks and gives nothing for a table it has no layout for.
TEST(RecordLayouts, EveryTextOfTheEventTextTableIsTwentyFourBytes) {
    EXPECT_EQ(CodificaTexto("").size(), 48u);
    EXPECT_EQ(CodificaTexto("\x0A").substr(0, 4), "0A00");
    EXPECT_EQ(codificacion::recordBytes("TextoEventos COMU"), 24);
    EXPECT_EQ(codificacion::recordBytes(" ANDs PROT "), 6);
    EXPECT_EQ(codificacion::recordBytes("EntradasPulsos CTRL"), std::nullopt);
}

// readField reads the given number of bytes from a byte offset, low byte first. Offset 1 of "2C01"
// would need a third byte, so it gives nothing, as does a non-hex digit.
TEST(Reading, FieldsComeBackFromTheirOffsets) {
    const std::string and2 = codificacion::signalRecord(0x00A5, 1, 0x0003);
    EXPECT_EQ(codificacion::readField(and2, 0, 2), 0x00A5u);
    EXPECT_EQ(codificacion::readField(and2, 2, 2), 1u);
    EXPECT_EQ(codificacion::readField(and2, 4, 2), 3u);
    EXPECT_EQ(codificacion::readField("2C01", 0, 2), 300u);
    EXPECT_EQ(codificacion::readField("2c01", 0, 2), 300u);          // lower case reads too
    EXPECT_EQ(codificacion::readField("2C01", 1, 2), std::nullopt);  // beyond the text
    EXPECT_EQ(codificacion::readField("2G01", 0, 2), std::nullopt);
}

// A text is valid only as whole hex bytes in either case, so the empty text passes. toBytes gives
// nothing for an odd length.
TEST(Reading, OnlyWholeHexBytesAreValid) {
    EXPECT_TRUE(codificacion::isValid(""));
    EXPECT_TRUE(codificacion::isValid("00A5ff"));
    EXPECT_FALSE(codificacion::isValid("ABC"));
    EXPECT_FALSE(codificacion::isValid("1G"));
    EXPECT_FALSE(codificacion::isValid("12 4"));
    EXPECT_EQ(codificacion::toBytes("A50001"), (std::vector<std::uint8_t>{0xA5, 0x00, 0x01}));
    EXPECT_EQ(codificacion::toBytes("A5000"), std::nullopt);
}

}  // namespace
