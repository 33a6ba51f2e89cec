// Puts a simulated relay on a file descriptor: it reads the requests that
// arrive, answers them through Relay, and writes the replies back, optionally
// at the pace of a baud rate. PtyRelay adds a pseudo-terminal whose other side
// the program opens as its serial port.
//
// The relay is served either by a background thread of its own (a relay that
// answers whenever it gets the processor) or on call, by whoever calls
// serve(). Tests serve it on call from the program's own waits (the UI seam's
// "let pending events run"), so a request is answered while the program waits
// for it, however busy the machine is.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "relay_sim.h"

namespace relaysim {

enum class Serving {
    Thread,  // a background thread answers as requests come in
    OnCall,  // nothing runs by itself: each serve() answers what has come in
};

class Server {
public:
    // Starts serving at once; the descriptor must be non-blocking, stays the
    // caller's and must outlive the server.
    Server(Relay& relay, int fd, Serving serving = Serving::Thread);
    ~Server();  // stops and waits for the thread
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // With a rate, bytes leave at its pace (10 bits a byte) and a reply starts
    // no sooner than its request could have come in over the wire; 0 answers
    // at once.
    void setPacing(std::int32_t baud) { baud_ = baud; }
    // Time the relay takes to think before it answers.
    void setTurnaround(std::chrono::milliseconds turnaround) { turnaround_ = turnaround; }

    // One round that never blocks: takes in the bytes that have come, answers
    // every whole request, and writes the reply bytes whose time has come
    // (a reply in pieces, or a paced one, goes out over several rounds).
    // For Serving::OnCall; a server with a thread does this by itself, and
    // the call does nothing.
    void serve();

private:
    using Clock = std::chrono::steady_clock;
    struct Outgoing {
        Clock::time_point due;
        std::string bytes;
    };

    void run();
    void round();
    void takeIn();
    void schedule(const std::string& frame);
    void sendDue();
    bool sleepUntil(Clock::time_point until);  // false when asked to stop
    Clock::duration byteTime() const;

    Relay& relay_;
    int fd_;
    int wake_ = -1;
    std::atomic<std::int32_t> baud_{0};
    std::atomic<std::chrono::milliseconds> turnaround_{std::chrono::milliseconds(0)};
    FrameAssembler frames_;
    Clock::time_point firstByte_{};  // when the request being taken in began to arrive
    std::deque<Outgoing> outgoing_;  // reply bytes not yet written, in order
    Clock::time_point lineFree_{};   // when the last reply scheduled is through
    std::thread thread_;
};

// A pseudo-terminal pair with a relay served on its master side. The slave
// side is held open too, so the relay keeps serving while the program opens
// and closes its port.
class PtyRelay {
public:
    // Throws std::system_error when no pseudo-terminal can be had.
    explicit PtyRelay(Serving serving = Serving::Thread);
    ~PtyRelay();
    PtyRelay(const PtyRelay&) = delete;
    PtyRelay& operator=(const PtyRelay&) = delete;

    Relay& relay() { return relay_; }
    const Relay& relay() const { return relay_; }
    Server& server() { return *server_; }
    void serve() { server_->serve(); }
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
