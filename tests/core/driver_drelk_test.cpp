/*
 * Tests the relay link driver against a simulated relay: the frames it sends for reads, writes,
 * confirmations, cancellations and identification, the result codes it gives back for damaged
 * replies, the serial time-outs it derives from the baud rate, and opening and closing the port
 * from the settings file. Each fixture test opens the port, may inject one fault into the
 * simulator, calls one driver method and then checks the return value, the out-argument and the
 * simulator's request log.
 */
#include "link/driver_drelk.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <ostream>

#include "link/conversiones.h"
#include "link/tramas.h"
#include "link_test_fixture.h"

namespace {

using link_test::LinkTest;
using relaysim::Fault;
using relaysim::FaultPlan;
using relaysim::RequestKind;

// Group 3 of CPU 0 holds two blocks of two words.
class DriverTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        relay().addGroup(0, 3, {2, 2});
        // Block 1 gets two known words, so a good read of it always returns 8 bytes equal to the
        // two words passed through LongACadena.
        relay().setBlock(0, 3, 1, {0x11223344, -1});
    }

    // Reads block 1 of group 3 on CPU 0; the last argument is the reply time in milliseconds,
    // which setTimeScale shrinks in the timing test.
    std::int16_t readBlock1(std::string& data) { return Driver().LeerDatosRele(data, 0, 4, 0, 3, 1, 5000); }
};

// The expected values agree with 115200 / baud times a base of 50, 1000 or 5000 ms: at 9600 the
// factor is 12, giving 600, 12000 and 60000; at 19200 it is 6, giving 6000.
TEST(PortTimeouts, FollowTheBaudRate) {
    const serial::Timeouts t = portTimeoutsFor(9600);
    EXPECT_EQ(t.readInterval, std::chrono::milliseconds(600));
    EXPECT_EQ(t.readTotalMultiplier, std::chrono::milliseconds(600));
    EXPECT_EQ(t.readTotalConstant, std::chrono::milliseconds(12000));
    EXPECT_EQ(t.writeTotalMultiplier, std::chrono::milliseconds(600));
    EXPECT_EQ(t.writeTotalConstant, std::chrono::milliseconds(60000));
    EXPECT_EQ(portTimeoutsFor(19200).readTotalConstant, std::chrono::milliseconds(6000));
    EXPECT_EQ(portTimeoutsFor(115200).readInterval, std::chrono::milliseconds(50));
}

// The fallback values are the factor-1 values, those of 115200 baud.
TEST(PortTimeouts, StayBoundedForRatesThatWouldGiveNone) {
    // 115200 / 256000 is 0 in whole numbers, and 0 baud cannot be divided by:
    // either would mean time-outs of 0, a read without limit.
    for (std::int32_t baud : {0, -5, 128000, 256000}) {
        const serial::Timeouts t = portTimeoutsFor(baud);
        EXPECT_EQ(t.readInterval, std::chrono::milliseconds(50)) << baud;
        EXPECT_EQ(t.readTotalConstant, std::chrono::milliseconds(1000)) << baud;
        EXPECT_EQ(t.writeTotalConstant, std::chrono::milliseconds(5000)) << baud;
    }
    // The second argument scales the result: 12000 ms times 0.01 gives 120 ms.
    EXPECT_EQ(portTimeoutsFor(9600, 0.01).readTotalConstant, std::chrono::milliseconds(120));
}

TEST_F(DriverTest, ReadSendsTheFrameAndHandsBackTheData) {
    openPort();
    std::string data;
    // The mode word is block 1 of group 1, four bytes long.
    ASSERT_EQ(Driver().LeerDatosRele(data, 0, 4, 0, 1, 1, 5000), 4);  // the mode word of CPU 0
    // The whole sent frame is compared byte for byte, so any change to the framing shows here.
    const std::string expected = {'\x01', '\x0D', '\x05', '\x03', '\x01', '\x4F', '\x00', '\x06',
                                  '\x42', '\x04', '\x04', '\x00', '\x01', '\x01', '\x00', '\x00'};
    ASSERT_EQ(relay().log().size(), 1u);
    EXPECT_EQ(relay().log()[0].frame, expected);

    // A second read on the same open port returns both words of block 1 in order.
    ASSERT_EQ(readBlock1(data), 8);
    EXPECT_EQ(data, LongACadena(0x11223344) + LongACadena(-1));
}

struct ReplyFaultCase {
    const char* name;
    Fault fault;
    std::int16_t expected;
    // Gives gtest the case name to print instead of the struct's raw bytes.
    friend void PrintTo(const ReplyFaultCase& c, std::ostream* os) { *os << c.name; }
};

class DriverReplyFaults : public DriverTest, public ::testing::WithParamInterface<ReplyFaultCase> {};

TEST_P(DriverReplyFaults, GiveTheirResultAndLeaveTheNextRequestClean) {
    openPort();
    // The fault applies to the first request only, so the second read below gets a good reply.
    relay().injectFault({GetParam().fault});
    std::string data = "untouched";
    // NoData is accepted with length 0, which is why its expected out-argument is empty, not
    // untouched.
    EXPECT_EQ(readBlock1(data), GetParam().expected);
    // The out-argument is set only by a reply that was accepted.
    EXPECT_EQ(data, GetParam().expected < 0 ? "untouched" : "");

    // Whatever the bad reply left behind is not taken for the next one.
    EXPECT_EQ(readBlock1(data), 8);
    EXPECT_EQ(data, LongACadena(0x11223344) + LongACadena(-1));
}

INSTANTIATE_TEST_SUITE_P(
    Results, DriverReplyFaults,
    ::testing::Values(ReplyFaultCase{"Silence", Fault::Silence, kNoReply},
                      ReplyFaultCase{"ShortHeader", Fault::ShortHeader, kNoReply},
                      ReplyFaultCase{"Byte3Not3", Fault::WrongByte3, kHeaderMalformed},
                      ReplyFaultCase{"LengthBelowSix", Fault::LengthBelowSix, kHeaderMalformed},
                      ReplyFaultCase{"LengthBeyondFrame", Fault::LengthTooLarge, kHeaderMalformed},
                      ReplyFaultCase{"BadHeaderCheck", Fault::BadHeaderCheck, kHeaderCheckWrong},
                      ReplyFaultCase{"ShortBody", Fault::ShortBody, kBodyTooShort},
                      ReplyFaultCase{"BadBodyCheck", Fault::BadBodyCheck, kBodyCheckWrong},
                      ReplyFaultCase{"NoData", Fault::NoData, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriverTest, HeaderInThreePiecesIsJoined) {
    openPort();
    // The header comes in pieces 5 ms apart; the driver must keep reading until it is whole rather
    // than judge the first piece.
    relay().injectFault({Fault::SplitHeader, 1, std::nullopt, 0, std::chrono::milliseconds(5)});
    std::string data;
    EXPECT_EQ(readBlock1(data), 8);
}

TEST_F(DriverTest, ReadStartedBeforeTheDeadlineCountsWhenItEndsAfterIt) {
    // Reply deadline 1000 ms; each read of the port may wait 60 ms between
    // bytes and 1200 ms plus 60 ms a byte in all. The last piece comes at
    // 1440 ms, after the deadline, while a read begun at about 780 ms still
    // runs. The margins are wide so that a loaded machine cannot shift them.
    Driver().setTimeScale(0.2);
    openPort();
    // Pieces 720 ms apart put the last one at 1440 ms, after the deadline.
    relay().injectFault({Fault::SplitHeader, 1, std::nullopt, 0, std::chrono::milliseconds(720)});
    std::string data;
    EXPECT_EQ(readBlock1(data), 8);
}

TEST_F(DriverTest, AProgramHeldUpPastTheDeadlineStillReadsTheReply) {
    // A reply time of 0: the deadline has passed before the first look, as
    // when a busy machine holds the program up right after it sends. The
    // first read is still made, with the port's own wait.
    openPort();
    std::string data;
    EXPECT_EQ(Driver().LeerDatosRele(data, 0, 4, 0, 3, 1, 0), 8);
}

TEST_F(DriverTest, WindowEventsRunWhileItWaits) {
    openPort();
    // Silence makes the driver wait until its deadline, long enough for it to pump window events
    // at least once.
    relay().injectFault({Fault::Silence});
    const int before = ui.eventPumps;
    std::string data;
    ASSERT_EQ(readBlock1(data), kNoReply);
    EXPECT_GT(ui.eventPumps, before);
}

TEST_F(DriverTest, WriteCarriesTheDataAndHandsBackTheReply) {
    openPort();
    std::string reply;
    const std::string data = LongACadena(7) + LongACadena(8) + "extra";
    // Only the declared 8 bytes travel; the 13 bytes after them are dropped, and the relay's
    // six-byte reply is the return value.
    ASSERT_EQ(Driver().EscribirDatosRele(reply, 0, 4, 0, 3, 2, data, 8), 6);
    EXPECT_EQ(reply, "PUEDO.");
    const auto writes = requests(RequestKind::Write);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].request.payload, data.substr(0, 8));
    EXPECT_EQ(writes[0].request.value, 2);
    // A write frame is the 16 bytes of a bare request plus its payload.
    EXPECT_EQ(writes[0].frame.size(), 8u + 16u);
}

TEST_F(DriverTest, WriteThatCannotBeFramedIsNotSent) {
    openPort();
    std::string reply = "untouched";
    // 241 bytes cannot be framed, and "abc" is shorter than its declared length of 8; both are
    // refused before anything is written, so the log stays empty.
    EXPECT_EQ(Driver().EscribirDatosRele(reply, 0, 4, 0, 3, 1, std::string(241, 'x'), 241), kBodyTooShort);
    EXPECT_EQ(Driver().EscribirDatosRele(reply, 0, 4, 0, 3, 1, "abc", 8), kBodyTooShort);
    EXPECT_TRUE(relay().log().empty());
    EXPECT_EQ(reply, "untouched");
}

TEST_F(DriverTest, ConfirmCarriesThePasswordLowestByteFirst) {
    openPort();
    std::string reply;
    // Uses the password already in gClaveRele; the 999 is not part of it.
    ASSERT_EQ(Driver().ConfirmarEscrituraDatos(reply, 0, 4, 0, 3, 999), 6);
    EXPECT_EQ(reply, "HECHO.");

    // The driver reads the global at each call, so the next request carries the new password.
    gClaveRele = 99999;  // the largest password the connection dialog takes
    ASSERT_EQ(Driver().ConfirmarEscrituraDatos(reply, 0, 4, 0, 3, 999), 7);
    // A refusal adds the relay's reason code as a seventh byte.
    EXPECT_EQ(reply, std::string("FALLO.") + static_cast<char>(relaysim::kCodeWrongPassword));

    const auto confirms = requests(RequestKind::Confirm);
    ASSERT_EQ(confirms.size(), 2u);
    // A confirm frame is the 16 bytes of a bare request plus four password bytes.
    EXPECT_EQ(confirms[0].frame.size(), 20u);
    EXPECT_EQ(confirms[0].frame.substr(13, 6), std::string("\x00\x00\x45\x23\x01\x00", 6));
    // 99999 is 0x0001869F, so, lowest byte first, the four bytes at offset 15 are 9F 86 01 00.
    EXPECT_EQ(confirms[1].frame.substr(15, 4), std::string("\x9F\x86\x01\x00", 4));
}

TEST_F(DriverTest, CancelSendsNoValueAndNoPayload) {
    // CPU 1 needs a group of its own for the simulator to answer a request aimed at it.
    relay().addGroup(1, 3, {1});
    openPort();
    std::string reply;
    ASSERT_EQ(Driver().CancelarEscrituraDatos(reply, 1, 4, 0, 3, 999), 6);
    EXPECT_EQ(reply, "HECHO.");
    const auto cancels = requests(RequestKind::Cancel);
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0].frame.size(), 16u);
    EXPECT_EQ(cancels[0].request.value, 0);
    EXPECT_EQ(cancels[0].request.cpu, 1);
}

TEST_F(DriverTest, IdentificationIsHandedBack) {
    openPort();
    const std::string identification =
        relaysim::Relay::identification("QZ-DEMO-FULL01", "DEMOFULL", "0001", "20240101");
    relay().setIdentification(identification);
    std::string read = "old";
    // The whole 40-byte identification is handed back unchanged.
    EXPECT_EQ(Driver().LeerMatricula(read), 40);
    EXPECT_EQ(read, identification);
    const auto asked = requests(RequestKind::Identification);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].request.cpu, 2);
    EXPECT_EQ(asked[0].request.function, 9);
}

TEST_F(DriverTest, IdentificationNamingNoModelDatabaseIsEmpty) {
    openPort();
    std::string identification = relaysim::Relay::identification("QZ-DEMO-FULL01", "");
    // The eight bytes from offset 20 are zeroed; the driver then hands back an empty string even
    // though 40 bytes arrived.
    identification.replace(20, 8, std::string(8, '\0'));
    relay().setIdentification(identification);
    std::string read = "old";
    EXPECT_EQ(Driver().LeerMatricula(read), 40);
    EXPECT_EQ(read, "");
}

TEST_F(DriverTest, RequestsGoOutWithTheRelayNumberOfTheMoment) {
    openPort();
    // NumeroRele stores the number in gNumeroRele, and each later request is built from that
    // global.
    Driver().NumeroRele(6);  // another relay: ours keeps quiet
    EXPECT_EQ(gNumeroRele, 6);
    std::string data;
    EXPECT_EQ(readBlock1(data), kNoReply);
    ASSERT_EQ(relay().log().size(), 1u);
    EXPECT_EQ(relay().log()[0].request.relay, 6);
}

TEST_F(DriverTest, OpeningTwiceOpensOnce) {
    openPort();
    // Settings that point at a port the test does not provide; a second open must not read them.
    writeSettings("Puerto=8\r\nVelocidad=19200\r\n");  // a port that is not there
    // The port is already open, so this call changes nothing and the read below still succeeds.
    Driver().PuertoAbierto(true);
    ASSERT_TRUE(Driver().PuertoAbierto());
    std::string data;
    EXPECT_EQ(readBlock1(data), 8);  // still talking through COM7
}

TEST_F(DriverTest, ClosingClosesAndRequestsThenFail) {
    openPort();
    Driver().PuertoAbierto(false);
    EXPECT_FALSE(Driver().PuertoAbierto());
    std::string data;
    // With the port closed the request fails locally: the simulator logs nothing.
    EXPECT_EQ(readBlock1(data), kNoReply);
    EXPECT_TRUE(relay().log().empty());
}

TEST_F(DriverTest, ACustomRateOpensWithBoundedTimeouts) {
    // 256000 baud gives the bounded fallback time-outs tested above, so silence ends in kNoReply.
    writeSettings("Puerto=7\r\nVelocidad=256000\r\n");
    openPort();
    relay().injectFault({Fault::Silence});
    std::string data;
    EXPECT_EQ(readBlock1(data), kNoReply);  // gives up instead of waiting for ever
    // The bounded time-out leaves nothing behind that would spoil the next reply.
    EXPECT_EQ(readBlock1(data), 8);
}

struct BadSettingsCase {
    const char* name;
    std::string keys;
    friend void PrintTo(const BadSettingsCase& c, std::ostream* os) { *os << c.name; }
};

class DriverBadSettings : public DriverTest, public ::testing::WithParamInterface<BadSettingsCase> {};

TEST_P(DriverBadSettings, LeaveThePortClosed) {
    // COM3 becomes a link to an ordinary file and COM4 a link to a file that does not exist, so
    // each opens as something that is not a serial terminal.
    testing_support::writeText(folder.file("not-a-terminal"), "x");
    ASSERT_EQ(::symlink(folder.file("not-a-terminal").c_str(), (folder.path() + "ports/COM3").c_str()), 0);
    ASSERT_EQ(::symlink(folder.file("gone").c_str(), (folder.path() + "ports/COM4").c_str()), 0);
    writeSettings(GetParam().keys);
    // Each bad setting must make the open fail and leave the port reported closed.
    Driver().PuertoAbierto(true);
    EXPECT_FALSE(Driver().PuertoAbierto());
}

INSTANTIATE_TEST_SUITE_P(
    Open, DriverBadSettings,
    ::testing::Values(BadSettingsCase{"SpeedZero", "Puerto=7\r\nVelocidad=0\r\n"},
                      BadSettingsCase{"SpeedNegative", "Puerto=7\r\nVelocidad=-9600\r\n"},
                      // Reading stops at the bad port number; the record starts all zero.
                      BadSettingsCase{"PortNotAByte", "Puerto=300\r\nVelocidad=19200\r\n"},
                      BadSettingsCase{"ParityCode", "Puerto=7\r\nVelocidad=19200\r\nParidad=5\r\n"},
                      BadSettingsCase{"DataBits", "Puerto=7\r\nVelocidad=19200\r\nLongitudPalabra=9\r\n"},
                      BadSettingsCase{"StopBitsCode", "Puerto=7\r\nVelocidad=19200\r\nBitsStop=3\r\n"},
                      BadSettingsCase{"NotATerminal", "Puerto=3\r\n"},
                      BadSettingsCase{"LinkToNothing", "Puerto=4\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
