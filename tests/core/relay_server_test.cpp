// The simulated relay served on a pseudo-terminal, seen from the far end of
// the terminal as the program sees it.
#include "relay_server.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

using namespace frames;
using relaysim::PtyRelay;
using relaysim::Relay;
using relaysim::Serving;

constexpr std::uint8_t kRelayNumber = 4;

// The terminal side the program opens, non-blocking.
class FarEnd {
public:
    explicit FarEnd(const PtyRelay& pty) : fd_(::open(pty.devicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {}
    ~FarEnd() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool isOpen() const { return fd_ >= 0; }

    void sendIdentificationRequest() {
        const std::string frame =
            TramaPeticion(Request{kRelayNumber, 2, Command::Read, kFunctionIdentification, 0, 0, 0, {}});
        ASSERT_EQ(::write(fd_, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
    }

    // What is waiting now, without waiting.
    std::string takeWaiting() {
        std::string got;
        char buffer[512];
        ssize_t n;
        while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) got.append(buffer, static_cast<std::size_t>(n));
        return got;
    }

    // Waits for `count` bytes, running `eachRound` before each look; the
    // limit only keeps a broken server from hanging the test.
    template <typename Round>
    std::string waitFor(std::size_t count, Round eachRound,
                        std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        std::string got;
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        while (got.size() < count && std::chrono::steady_clock::now() < giveUp) {
            eachRound();
            pollfd entry{fd_, POLLIN, 0};
            ::poll(&entry, 1, 10);
            got += takeWaiting();
        }
        return got;
    }
    std::string waitFor(std::size_t count) {
        return waitFor(count, [] {});
    }

private:
    int fd_;
};

// The identification reply the relay gives.
std::string ExpectedReply() {
    return TramaRespuesta(Request{kRelayNumber, 2, Command::Read, kFunctionIdentification, 0, 0, 0, {}},
                          Relay::identification("QZ-DEMO", "DEMO"));
}

void SetUpRelay(PtyRelay& pty) {
    pty.relay().setRelayNumber(kRelayNumber);
    pty.relay().setIdentification(Relay::identification("QZ-DEMO", "DEMO"));
}

TEST(RelayServer, OnCallTheRelayAnswersWhenServedAndNotBefore) {
    PtyRelay pty(Serving::OnCall);
    SetUpRelay(pty);
    FarEnd program(pty);
    ASSERT_TRUE(program.isOpen());

    program.sendIdentificationRequest();
    // Nothing runs by itself, however long the program waits.
    EXPECT_EQ(program.waitFor(1, [] {}, std::chrono::milliseconds(300)), "");
    EXPECT_TRUE(pty.relay().log().empty());

    // Served, the relay answers the request (the terminal passes bytes on in
    // its own time, so the program keeps serving while it waits, as the
    // driver's waits do).
    EXPECT_EQ(program.waitFor(ExpectedReply().size(), [&] { pty.serve(); }), ExpectedReply());
    ASSERT_EQ(pty.relay().log().size(), 1u);
    EXPECT_EQ(pty.relay().log()[0].kind, relaysim::RequestKind::Identification);

    // Rounds with nothing come in write nothing.
    EXPECT_EQ(program.waitFor(1, [&] { pty.serve(); }, std::chrono::milliseconds(300)), "");
    EXPECT_EQ(pty.relay().log().size(), 1u);
}

TEST(RelayServer, WithAThreadTheRelayAnswersByItselfAlsoAtTheLinePace) {
    PtyRelay pty;
    SetUpRelay(pty);
    FarEnd program(pty);
    ASSERT_TRUE(program.isOpen());

    program.sendIdentificationRequest();
    EXPECT_EQ(program.waitFor(ExpectedReply().size()), ExpectedReply());

    // Paced, the reply leaves a byte at a time and still comes whole.
    pty.server().setPacing(115200);
    program.sendIdentificationRequest();
    EXPECT_EQ(program.waitFor(ExpectedReply().size()), ExpectedReply());
    EXPECT_EQ(pty.relay().log().size(), 2u);
}

}  // namespace
