// Puts a simulated relay on a file descriptor: a background thread reads the
// requests that arrive, answers them through Relay, and writes the replies
// back, optionally at the pace of a baud rate. PtyRelay adds a
// pseudo-terminal whose other side the program opens as its serial port.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "relay_sim.h"

namespace relaysim {

class Server {
public:
    // Starts serving at once; the descriptor stays the caller's and must
    // outlive the server.
    Server(Relay& relay, int fd);
    ~Server();  // stops and waits for the thread
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // With a rate, bytes leave at its pace (10 bits a byte) and a reply starts
    // no sooner than its request could have come in over the wire; 0 answers
    // at once.
    void setPacing(std::int32_t baud) { baud_ = baud; }
    // Time the relay takes to think before it answers.
    void setTurnaround(std::chrono::milliseconds turnaround) { turnaround_ = turnaround; }

private:
    using Clock = std::chrono::steady_clock;
    void run();
    bool sleepUntil(Clock::time_point until);  // false when asked to stop
    bool send(const std::string& bytes);
    Clock::duration byteTime() const;

    Relay& relay_;
    int fd_;
    int wake_ = -1;
    std::atomic<std::int32_t> baud_{0};
    std::atomic<std::chrono::milliseconds> turnaround_{std::chrono::milliseconds(0)};
    std::thread thread_;
};

// A pseudo-terminal pair with a relay served on its master side. The slave
// side is held open too, so the relay keeps serving while the program opens
// and closes its port.
class PtyRelay {
public:
    PtyRelay();  // throws std::system_error when no pseudo-terminal can be had
    ~PtyRelay();
    PtyRelay(const PtyRelay&) = delete;
    PtyRelay& operator=(const PtyRelay&) = delete;

    Relay& relay() { return relay_; }
    const Relay& relay() const { return relay_; }
    Server& server() { return *server_; }
    // The terminal device the program opens, e.g. /dev/pts/3.
    const std::string& devicePath() const { return path_; }
    // Makes programFolder/ports/COMn a link to the terminal (replacing an old
    // link); the link goes away with this object.
    void linkAsPort(const std::string& programFolder, int portNumber);

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    std::vector<std::string> links_;
    Relay relay_;
    std::unique_ptr<Server> server_;
};

}  // namespace relaysim
