/*
 * Checks the link frames: a read request against a fixed reference frame, the largest write
 * filling the frame limit, requests read back by LeeTramaPeticion and refused after any single
 * byte change or when cut short, replies carrying their data after six body bytes, and
 * CompruebaCabecera's verdicts on headers. A frame is a nine-byte header whose byte 8 is the check
 * of bytes 0 to 7, then a body whose length byte 7 gives, then a checksum over that body.
 */
#include "link/tramas.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace frames;

// Each code keeps only its low eight bits as a char, so frames can be written as lists of byte
// values.
std::string Bytes(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes) s += static_cast<char>(c);
    return s;
}

TEST(Tramas, ReadRequestOfTheReference) {
    const Request read{5, 0, Command::Read, 4, 0, 1, 1, {}};
    // Compared byte for byte with a fixed reference frame, so any change in field order or
    // encoding shows up here.
    EXPECT_EQ(TramaPeticion(read), Bytes({0x01, 0x0D, 0x05, 0x03, 0x01, 0x4F, 0x00, 0x06, 0x42, 0x04, 0x04,
                                          0x00, 0x01, 0x01, 0x00, 0x00}));
}

TEST(Tramas, LargestWriteFillsTheFrame) {
    std::string data;
    // i * 7 wraps modulo 256 in the char, so the 240 payload bytes take many different values.
    for (int i = 0; i < 240; ++i) data += static_cast<char>(i * 7);
    const Request write{1, 2, Command::Write, 4, 0, 9, 0x0102, data};
    const std::string frame = TramaPeticion(write);
    // Nine header bytes, a body of 246 and one checksum byte: 256 in all, the frame limit.
    ASSERT_EQ(frame.size(), kFrameLimit);
    // The length byte counts the six fixed body bytes plus the data: 6 + 240 = 246.
    EXPECT_EQ(static_cast<std::uint8_t>(frame[7]), 246);
    // The two-byte value 0x0102 goes low byte first, in bytes 13 and 14, just before the data at
    // 15.
    EXPECT_EQ(frame[13], '\x02');
    EXPECT_EQ(frame[14], '\x01');
    EXPECT_EQ(frame.substr(15, 240), data);
    // The checksum covers the 246 body bytes from offset 9 and fills the last byte.
    EXPECT_EQ(static_cast<std::uint8_t>(frame[255]), CalcularChecksum(frame, 9, 246));
}

TEST(Tramas, RequestsReadBackAndCorruptionIsRefused) {
    const Request confirm{7, 1, Command::Confirm, 4, 0, 3, 0, Bytes({0x45, 0x23, 0x01, 0x00})};
    const std::string frame = TramaPeticion(confirm);
    const std::optional<Request> back = LeeTramaPeticion(frame);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->relay, 7);
    EXPECT_EQ(back->cpu, 1);
    EXPECT_EQ(back->command, Command::Confirm);
    EXPECT_EQ(back->group, 3);
    EXPECT_EQ(back->payload, confirm.payload);

    for (std::size_t i = 0; i < frame.size(); ++i) {
        std::string bad = frame;
        // XOR with 0x10 flips one bit of each byte in turn, header and body alike.
        bad[i] = static_cast<char>(bad[i] ^ 0x10);
        // Bytes 0 to 6 only weigh in the header check; the checks catch every single change.
        EXPECT_FALSE(LeeTramaPeticion(bad)) << i;
    }
    // A frame one byte short is refused too.
    EXPECT_FALSE(LeeTramaPeticion(frame.substr(0, frame.size() - 1)));
}

TEST(Tramas, ReplyCarriesTheDataAfterSixBodyBytes) {
    const Request read{5, 0, Command::Read, 4, 0, 3, 2, {}};
    const std::string reply = TramaRespuesta(read, "abc");
    // The header, the six body bytes plus three of data, and the checksum.
    ASSERT_EQ(reply.size(), 9u + 9u + 1u);
    std::size_t length = 0;
    // 0 means accepted; the length reported is the body's, 6 + 3 = 9.
    EXPECT_EQ(CompruebaCabecera(reply.substr(0, 9), length), 0);
    EXPECT_EQ(length, 9u);
    EXPECT_EQ(reply.substr(15, 3), "abc");
    EXPECT_EQ(static_cast<std::uint8_t>(reply.back()), CalcularChecksum(reply, 9, 9));
}

struct HeaderCase {
    const char* name;
    int position;  // byte changed, -1 for none
    int value;
    bool fixCheck;
    std::int16_t expected;
    friend void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }
};

class Headers : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(Headers, AreJudged) {
    // The header of an empty reply to a default request, so only the six fixed body bytes are
    // counted.
    std::string header = TramaRespuesta(Request{}, "").substr(0, 9);
    if (GetParam().position >= 0)
        header[static_cast<std::size_t>(GetParam().position)] = static_cast<char>(GetParam().value);
    // Recomputes the check over bytes 0 to 7 after the change, so only the change itself is
    // judged.
    if (GetParam().fixCheck) header[8] = static_cast<char>(CalcularChecksum(header, 0, 8));
    // 99 is a sentinel: a refused header must leave it untouched.
    std::size_t length = 99;
    EXPECT_EQ(CompruebaCabecera(header, length), GetParam().expected);
    if (GetParam().expected != 0) {
        EXPECT_EQ(length, 99u);  // nothing sized from a refused header
    }
}

// Accepted lengths run from 6 to 246; byte 3 set to 4 is malformed, and that verdict wins over a
// wrong check, while any other change left unchecked is a check error.
INSTANTIATE_TEST_SUITE_P(
    Tramas, Headers,
    ::testing::Values(HeaderCase{"Good", -1, 0, false, 0}, HeaderCase{"LengthSix", 7, 6, true, 0},
                      HeaderCase{"LengthAtTheLimit", 7, 246, true, 0},
                      HeaderCase{"Byte3Is4", 3, 4, true, kHeaderMalformed},
                      HeaderCase{"Byte3WinsOverTheCheck", 3, 4, false, kHeaderMalformed},
                      HeaderCase{"CheckWrong", 8, 0xEE, false, kHeaderCheckWrong},
                      HeaderCase{"OtherByteChanged", 0, 0x7F, false, kHeaderCheckWrong},
                      HeaderCase{"LengthBelowSix", 7, 5, true, kHeaderMalformed},
                      HeaderCase{"LengthZero", 7, 0, true, kHeaderMalformed},
                      HeaderCase{"LengthBeyondTheFrame", 7, 247, true, kHeaderMalformed}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
