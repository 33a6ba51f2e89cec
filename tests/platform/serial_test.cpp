/*
 * Tests the serial module in two parts. terminalSetup turns LineSettings (baud rate, parity code,
 * data bits and stop-bit code, in that order) into termios attributes, and it returns an empty
 * result for settings it refuses. SerialPort is opened on a pseudo-terminal whose master side the
 * test drives as the far end. The PtyTest cases check read time-outs given as five durations,
 * writing, purging, exclusive use, and that the terminal's own settings return when the port
 * closes. ScriptedUi counts event pumps to show that waiting keeps the user interface running.
 */
#include "platform/serial.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <ostream>

#include <chrono>
#include <thread>

#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

using namespace std::chrono_literals;

// Starts with canonical input, echo, signals, CR translation, software and hardware flow control,
// input parity checks, output processing, 7 bits and parity all turned on. Each test can then see
// which of these terminalSetup clears or replaces.
termios Cooked() {
    termios t{};
    t.c_iflag = ICRNL | IXON | IXOFF | INPCK;
    t.c_oflag = OPOST | ONLCR;
    t.c_cflag = CS7 | PARENB | CRTSCTS;
    t.c_lflag = ICANON | ECHO | ISIG;
    t.c_cc[VMIN] = 1;
    return t;
}

// ---- settings to termios ----

struct ParityCase {
    std::uint8_t code;
    tcflag_t set;
    friend void PrintTo(const ParityCase& c, std::ostream* os) { *os << "parity " << int(c.code); }
};

class ParityCodes : public ::testing::TestWithParam<ParityCase> {};

TEST_P(ParityCodes, MapToTheirFlags) {
    const auto setup = serial::terminalSetup(Cooked(), {9600, GetParam().code, 8, 0});
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->attributes.c_cflag & (PARENB | PARODD | CMSPAR), GetParam().set);
}

// Codes 0 to 2 are none, odd and even. Codes 3 and 4 add CMSPAR, which fixes the parity bit: mark
// with PARODD and space without.
INSTANTIATE_TEST_SUITE_P(Serial, ParityCodes,
                         ::testing::Values(ParityCase{0, 0}, ParityCase{1, PARENB | PARODD},
                                           ParityCase{2, PARENB}, ParityCase{3, PARENB | PARODD | CMSPAR},
                                           ParityCase{4, PARENB | CMSPAR}));

struct SizeCase {
    std::uint8_t dataBits;
    tcflag_t size;
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << int(c.dataBits) << " bits"; }
};

class DataBits : public ::testing::TestWithParam<SizeCase> {};

TEST_P(DataBits, MapToTheirSize) {
    const auto setup = serial::terminalSetup(Cooked(), {9600, 0, GetParam().dataBits, 0});
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->attributes.c_cflag & CSIZE, GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Serial, DataBits,
                         ::testing::Values(SizeCase{5, CS5}, SizeCase{6, CS6}, SizeCase{7, CS7},
                                           SizeCase{8, CS8}));

// Code 0 is one stop bit. Code 1, one and a half, has no termios setting and becomes two stop
// bits, the same as code 2.
TEST(Serial, StopBitsOneAndAHalfBecomeTwo) {
    EXPECT_EQ(serial::terminalSetup(Cooked(), {9600, 0, 8, 0})->attributes.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(serial::terminalSetup(Cooked(), {9600, 0, 8, 1})->attributes.c_cflag & CSTOPB,
              tcflag_t(CSTOPB));
    EXPECT_EQ(serial::terminalSetup(Cooked(), {9600, 0, 8, 2})->attributes.c_cflag & CSTOPB,
              tcflag_t(CSTOPB));
}

// The setup must be raw, with no canonical input, echo, signals, input translation, flow control
// or output processing, while CLOCAL and CREAD are on. VMIN and VTIME are zero, so a read returns
// at once with whatever is there, and both directions get the requested speed.
TEST(Serial, SetupIsRawWithoutHandshake) {
    const termios t = serial::terminalSetup(Cooked(), {19200, 0, 8, 0})->attributes;
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_iflag & (ICRNL | IXON | IXOFF | INPCK), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(t.c_cc[VTIME], 0);
    EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
    EXPECT_EQ(cfgetispeed(&t), speed_t(B19200));
}

// 115200 has a termios constant, so customBaud stays 0. 14400, 56000, 128000 and 256000 have none,
// so they are carried in customBaud instead.
TEST(Serial, RatesWithoutAConstantAreSetApart) {
    const auto standard = serial::terminalSetup(Cooked(), {115200, 0, 8, 0});
    EXPECT_EQ(standard->customBaud, 0);
    for (std::int32_t baud : {14400, 56000, 128000, 256000}) {
        const auto custom = serial::terminalSetup(Cooked(), {baud, 0, 8, 0});
        ASSERT_TRUE(custom) << baud;
        EXPECT_EQ(custom->customBaud, baud);
    }
}

struct RefusedCase {
    const char* name;
    serial::LineSettings settings;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class RefusedSettings : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedSettings, GiveNoSetup) {
    EXPECT_FALSE(serial::terminalSetup(Cooked(), GetParam().settings));
}

// Refused settings are a baud rate of zero or below, a parity code above 4, data bits outside 5 to
// 8 and a stop-bit code above 2. The last argument uses each case's name as its test name.
INSTANTIATE_TEST_SUITE_P(
    Serial, RefusedSettings,
    ::testing::Values(RefusedCase{"BaudZero", {0, 0, 8, 0}}, RefusedCase{"BaudNegative", {-9600, 0, 8, 0}},
                      RefusedCase{"Parity5", {9600, 5, 8, 0}}, RefusedCase{"DataBits4", {9600, 0, 4, 0}},
                      RefusedCase{"DataBits9", {9600, 0, 9, 0}}, RefusedCase{"StopBits3", {9600, 0, 8, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- device names ----

TEST(Serial, PortNamesFollowTheLinksOfTheProgramFolder) {
    testing_support::TempFolder folder;
    ASSERT_EQ(::mkdir((folder.path() + "ports").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("/nowhere", (folder.path() + "ports/COM3").c_str()), 0);
    // A link named COM3 in the folder's ports subfolder is returned even though it points nowhere,
    // so only the link's presence counts, and the folder may be given with or without a trailing
    // slash.
    EXPECT_EQ(serial::devicePath(3, folder.path()), folder.path() + "ports/COM3");
    const std::string withoutSlash = folder.path().substr(0, folder.path().size() - 1);
    EXPECT_EQ(serial::devicePath(3, withoutSlash), folder.path() + "ports/COM3");
    // Without such a link, port n maps to /dev/ttyS(n-1), and port 0 gives an empty name.
    EXPECT_EQ(serial::devicePath(1, folder.path()), "/dev/ttyS0");
    EXPECT_EQ(serial::devicePath(12, folder.path()), "/dev/ttyS11");
    EXPECT_EQ(serial::devicePath(0, folder.path()), "");
}

// ---- time-out rules and the port on a pseudo-terminal ----

// A pseudo-terminal: the test plays the far end on the master side.
class PtyTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[256] = {};
        // openpty gives both ends and the slave's name, which the port later opens by path. The
        // slave is made raw first so the far end's bytes pass through unchanged.
        ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
        path = name;
        termios raw{};
        tcgetattr(slave, &raw);
        cfmakeraw(&raw);
        tcsetattr(slave, TCSANOW, &raw);
    }
    void TearDown() override {
        ::close(slave);
        ::close(master);
    }
    // Bytes written on the master arrive at the port as input, and a short write fails the test.
    void farEndWrites(const std::string& bytes) {
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    // Makes one read of at most 256 bytes of what the port wrote, blocking until there is
    // something, and gives an empty string on error.
    std::string farEndReads() {
        char buffer[256];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    }

    int master = -1, slave = -1;
    std::string path;
    testing_support::ScriptedUi ui;
};

TEST_F(PtyTest, ReadStopsAtTheTotalTimeoutWithWhatCame) {
    auto port = serial::SerialPort::open(path, {19200, 0, 8, 0});
    ASSERT_TRUE(port);
    port->setTimeouts({0ms, 1ms, 20ms, 0ms, 0ms});
    farEndWrites("abc");
    // Under the 20 ms total, the first read returns the three bytes present although 10 were asked
    // for. The second finds nothing and returns empty once the limit passes.
    EXPECT_EQ(port->read(10), "abc");
    EXPECT_EQ(port->read(10), "");
    EXPECT_GT(ui.eventPumps, 0);  // the window lived on while the read waited
}

TEST_F(PtyTest, ReadWaitsForBytesStillOnTheirWay) {
    auto port = serial::SerialPort::open(path, {19200, 0, 8, 0});
    ASSERT_TRUE(port);
    // The 5000 ms total covers bytes that another thread sends 30 ms later, so the read gets all
    // four.
    port->setTimeouts({0ms, 0ms, 5000ms, 0ms, 0ms});
    std::thread farEnd([this] {
        std::this_thread::sleep_for(30ms);
        farEndWrites("late");
    });
    EXPECT_EQ(port->read(4), "late");
    farEnd.join();
}

TEST_F(PtyTest, ReadEndsWhenTheCountIsIn) {
    auto port = serial::SerialPort::open(path, {19200, 0, 8, 0});
    ASSERT_TRUE(port);
    port->setTimeouts({0ms, 0ms, 0ms, 0ms, 0ms});  // no limit: only the count ends it
    farEndWrites("0123456789");
    // The ten bytes are split across the two reads by count alone.
    EXPECT_EQ(port->read(4), "0123");
    EXPECT_EQ(port->read(6), "456789");
}

TEST_F(PtyTest, IntervalEndsAReadOnceBytesStop) {
    auto port = serial::SerialPort::open(path, {19200, 0, 8, 0});
    ASSERT_TRUE(port);
    // Without the interval this read would wait ten minutes.
    port->setTimeouts({20ms, 0ms, 600000ms, 0ms, 0ms});
    farEndWrites("xy");
    EXPECT_EQ(port->read(10), "xy");
}

TEST_F(PtyTest, WritePurgeAndSettingsComeBackOnClose) {
    termios before{};
    // Before opening, the slave's own settings are made distinct, with canonical mode on and the
    // odd, stick and two-stop flags off. They are read back so that the restore on close can be
    // compared exactly.
    tcgetattr(slave, &before);
    before.c_lflag |= ICANON;
    before.c_cflag &= ~(PARODD | CMSPAR | CSTOPB);
    tcsetattr(slave, TCSANOW, &before);
    tcgetattr(slave, &before);
    {
        // Parity code 3 (odd with CMSPAR), 7 data bits and stop-bit code 2, so all three flags
        // should show while the port is open.
        auto port = serial::SerialPort::open(path, {9600, 3, 7, 2});
        ASSERT_TRUE(port);
        termios during{};
        tcgetattr(slave, &during);
        // A pseudo-terminal always reports 8 bits without parity; the flags it keeps are ours.
        EXPECT_EQ(during.c_cflag & (PARODD | CMSPAR | CSTOPB), tcflag_t(PARODD | CMSPAR | CSTOPB));
        EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u);

        EXPECT_EQ(port->write("hello"), 5u);
        EXPECT_EQ(farEndReads(), "hello");

        farEndWrites("stale");
        usleep(20000);  // let the terminal take the bytes in before they are purged
        EXPECT_TRUE(port->purge());
        port->setTimeouts({0ms, 0ms, 10ms, 0ms, 0ms});
        // The purge has dropped the stale bytes, so a 10 ms read returns empty.
        EXPECT_EQ(port->read(5), "");
    }
    termios after{};
    tcgetattr(slave, &after);
    // Closing the port brings back exactly the control and local flags it found.
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
}

TEST_F(PtyTest, PortIsExclusiveWhileOpen) {
    int exclusive = -1;
    {
        auto port = serial::SerialPort::open(path, {19200, 0, 8, 0});
        ASSERT_TRUE(port);
        // TIOCGEXCL reports the terminal in exclusive mode while the port is open, and no longer
        // once it has been destroyed.
        ASSERT_EQ(ioctl(slave, TIOCGEXCL, &exclusive), 0);
        EXPECT_EQ(exclusive, 1);
    }
    ASSERT_EQ(ioctl(slave, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
}

TEST_F(PtyTest, CustomRateOpens) {
    // 128000 has no termios constant, yet the port still opens with it on a pseudo-terminal.
    EXPECT_TRUE(serial::SerialPort::open(path, {128000, 0, 8, 0}));
}

TEST(Serial, OnlyTerminalsOpen) {
    testing_support::TempFolder folder;
    testing_support::writeText(folder.file("file"), "x");
    std::string error;
    EXPECT_FALSE(serial::SerialPort::open(folder.file("file"), {9600, 0, 8, 0}, &error));
    // A regular file is refused with an error containing "not a serial device"; a missing path and
    // an empty path fail as well.
    EXPECT_NE(error.find("not a serial device"), std::string::npos);
    EXPECT_FALSE(serial::SerialPort::open(folder.file("missing"), {9600, 0, 8, 0}, &error));
    EXPECT_FALSE(serial::SerialPort::open("", {9600, 0, 8, 0}, &error));
}

TEST(Serial, PauseLetsEventsRun) {
    testing_support::ScriptedUi ui;
    // A 25 ms pause pumps events at least twice instead of sleeping in a single stretch.
    serial::pause(25ms);
    EXPECT_GE(ui.eventPumps, 2);
}

}  // namespace
