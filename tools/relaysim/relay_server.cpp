#include "relay_server.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <system_error>

namespace relaysim {

namespace {

[[noreturn]] void throwErrno(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

timespec toTimespec(std::chrono::steady_clock::duration d) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
    return {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

}  // namespace

Server::Server(Relay& relay, int fd, Serving serving) : relay_(relay), fd_(fd) {
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_ < 0) throwErrno("eventfd");
    if (serving == Serving::Thread) thread_ = std::thread([this] { run(); });
}

Server::~Server() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
    if (thread_.joinable()) thread_.join();
    ::close(wake_);
}

Server::Clock::duration Server::byteTime() const {
    const std::int32_t baud = baud_;
    if (baud <= 0) return Clock::duration::zero();
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(10.0 / baud));
}

bool Server::sleepUntil(Clock::time_point until) {
    while (true) {
        const auto now = Clock::now();
        if (now >= until) return true;
        pollfd entry{wake_, POLLIN, 0};
        const timespec timeout = toTimespec(until - now);
        if (ppoll(&entry, 1, &timeout, nullptr) > 0) return false;
    }
}

void Server::serve() {
    if (!thread_.joinable()) round();
}

void Server::round() {
    takeIn();
    sendDue();
}

void Server::takeIn() {
    char buffer[512];
    ssize_t n;
    while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) {
        if (frames_.empty()) firstByte_ = Clock::now();
        frames_.add(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
    while (std::optional<std::string> frame = frames_.next()) {
        schedule(*frame);
        firstByte_ = Clock::now();  // the next request, if it has begun, began about now
    }
}

void Server::schedule(const std::string& frame) {
    const std::vector<ReplyPiece> pieces = relay_.answer(frame);
    const Clock::duration perByte = byteTime();
    // The request was on the wire for its own length and the relay thinks
    // before it answers; a reply never overtakes the one before it.
    Clock::time_point at = std::max(firstByte_ + perByte * static_cast<long>(frame.size()) +
                                        std::chrono::milliseconds(turnaround_.load()),
                                    lineFree_);
    for (const ReplyPiece& piece : pieces) {
        at += piece.delayBefore;
        if (perByte == Clock::duration::zero()) {
            outgoing_.push_back({at, piece.bytes});
            continue;
        }
        // Paced: one byte at a time, each at its own moment on the wire.
        for (const char byte : piece.bytes) {
            outgoing_.push_back({at, std::string(1, byte)});
            at += perByte;
        }
    }
    lineFree_ = at;
}

void Server::sendDue() {
    const auto now = Clock::now();
    while (!outgoing_.empty() && outgoing_.front().due <= now) {
        std::string& bytes = outgoing_.front().bytes;
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        // The line takes nothing now: the rest goes in a later round.
        if (n == 0 || (n < 0 && (errno == EAGAIN || errno == EINTR))) return;
        if (n > 0 && static_cast<std::size_t>(n) < bytes.size()) {
            bytes.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        // Written, or lost because nobody listens, as on a loose cable.
        outgoing_.pop_front();
    }
}

void Server::run() {
    while (true) {
        round();
        // Sleep until a request comes in, the next reply bytes are due (or
        // the line takes bytes again), or the server is stopped.
        pollfd entries[2] = {{fd_, POLLIN, 0}, {wake_, POLLIN, 0}};
        timespec timeout{};
        const timespec* limit = nullptr;
        if (!outgoing_.empty()) {
            const auto now = Clock::now();
            if (outgoing_.front().due <= now) {
                entries[0].events |= POLLOUT;
                timeout = toTimespec(std::chrono::milliseconds(20));
            } else {
                timeout = toTimespec(outgoing_.front().due - now);
            }
            limit = &timeout;
        }
        ppoll(entries, 2, limit, nullptr);
        if (entries[1].revents & POLLIN) return;
        if ((entries[0].revents & (POLLHUP | POLLERR | POLLNVAL)) && !(entries[0].revents & POLLIN)) {
            // The other side is closed: wait for it to come back.
            if (!sleepUntil(Clock::now() + std::chrono::milliseconds(20))) return;
        }
    }
}

PtyRelay::PtyRelay(Serving serving) {
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) throwErrno("openpty");
    path_ = name;
    // Raw from the start: an echoing terminal would hand the relay its own
    // replies back as requests.
    termios attributes{};
    tcgetattr(slave_, &attributes);
    cfmakeraw(&attributes);
    tcsetattr(slave_, TCSANOW, &attributes);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    server_ = std::make_unique<Server>(relay_, master_, serving);
}

PtyRelay::~PtyRelay() {
    server_.reset();
    for (const std::string& link : links_) ::unlink(link.c_str());
    ::close(slave_);
    ::close(master_);
}

void PtyRelay::linkAsPort(const std::string& programFolder, int portNumber) {
    std::string folder = programFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    folder += "ports";
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) throwErrno("mkdir ports");
    const std::string link = folder + "/COM" + std::to_string(portNumber);
    ::unlink(link.c_str());
    if (::symlink(path_.c_str(), link.c_str()) != 0) throwErrno("symlink");
    links_.push_back(link);
}

}  // namespace relaysim
