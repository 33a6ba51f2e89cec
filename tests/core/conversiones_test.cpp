/*
 * Checks the four-byte word conversions: LongACadena turns a 32-bit value into four characters
 * with the lowest byte first, and CadenaALong reads them back, taking missing characters as 0 and
 * ignoring any past the fourth. The hex helpers print a long, a byte and a 16-bit integer as
 * uppercase hex digits, the long in the same lowest-first byte order. A round trip sweeps every
 * byte value through every position, and a parameterised suite compares each printed text with its
 * expected string.
 */
#include "link/conversiones.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Builds the string from numeric codes so a case can name bytes above 0x7F, which become negative
// char values.
std::string Bytes(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes) s += static_cast<char>(c);
    return s;
}

TEST(Conversiones, WordToBytesLowestFirstAndBack) {
    EXPECT_EQ(LongACadena(0x12345678), Bytes({0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(CadenaALong(Bytes({0x78, 0x56, 0x34, 0x12})), 0x12345678);
    EXPECT_EQ(CadenaALong(Bytes({0xFF, 0xFF, 0xFF, 0xFF})), -1);
    // 0x80 is the lowest byte here, so it reads as 128; only the fourth byte carries the sign, as
    // the all-0xFF case giving -1 shows.
    EXPECT_EQ(CadenaALong(Bytes({0x80, 0x00, 0x00, 0x00})), 128);
    EXPECT_EQ(CadenaALong(Bytes({1, 0, 0, 0, 0x55})), 1);  // characters after the fourth are ignored
    EXPECT_EQ(CadenaALong(Bytes({0x34, 0x12})), 0x1234);   // missing ones read as 0
}

TEST(Conversiones, EveryByteSurvivesInEveryPosition) {
    for (int position = 0; position < 4; ++position) {
        for (int value = 0; value < 256; ++value) {
            // The base pattern is rebuilt on each pass so that only the one byte under test
            // differs from it.
            std::string bytes = Bytes({0xA5, 0x5A, 0xC3, 0x3C});
            bytes[static_cast<std::size_t>(position)] = static_cast<char>(value);
            // ASSERT stops at the first failure, so one broken position does not flood the output;
            // the streamed position and value name the failing case.
            ASSERT_EQ(LongACadena(CadenaALong(bytes)), bytes) << position << " " << value;
        }
    }
}

struct HexCase {
    std::string got;
    std::string expected;
    // Printing only the expected text makes gtest show a readable name for a failing case.
    friend void PrintTo(const HexCase& c, std::ostream* os) { *os << c.expected; }
};

class HexTexts : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexTexts, Match) {
    EXPECT_EQ(GetParam().got, GetParam().expected);
}

// Every case is computed while the value list is built; LongAHex(10) gives "0A000000" because the
// 10 is the lowest byte and is printed first, while EnteroAHex(10) puts the high byte first and
// gives "000A".
INSTANTIATE_TEST_SUITE_P(Conversiones, HexTexts,
                         ::testing::Values(HexCase{LongAHex(0x12345678), "78563412"},
                                           HexCase{LongAHex(10), "0A000000"},
                                           HexCase{LongAHex(-1), "FFFFFFFF"}, HexCase{ByteAHex(10), "0A"},
                                           HexCase{ByteAHex(255), "FF"}, HexCase{ByteAHex(0), "00"},
                                           HexCase{EnteroAHex(10), "000A"}, HexCase{EnteroAHex(4660), "1234"},
                                           HexCase{EnteroAHex(-1), "FFFF"},
                                           HexCase{EnteroAHex(-32768), "8000"}));

}  // namespace
