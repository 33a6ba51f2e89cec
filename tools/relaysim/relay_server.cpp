#include "relay_server.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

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

Server::Server(Relay& relay, int fd) : relay_(relay), fd_(fd) {
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_ < 0) throwErrno("eventfd");
    thread_ = std::thread([this] { run(); });
}

Server::~Server() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
    thread_.join();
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

bool Server::send(const std::string& bytes) {
    const auto perByte = byteTime();
    const auto start = Clock::now();
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // Paced: one byte at a time, each at its own moment on the wire.
        if (perByte != Clock::duration::zero() && !sleepUntil(start + perByte * static_cast<long>(sent)))
            return false;
        const std::size_t chunk = perByte == Clock::duration::zero() ? bytes.size() - sent : 1;
        const ssize_t n = ::write(fd_, bytes.data() + sent, chunk);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return true;  // nobody listening: the reply is lost, as on a loose cable
        } else {
            pollfd entries[2] = {{fd_, POLLOUT, 0}, {wake_, POLLIN, 0}};
            const timespec timeout = toTimespec(std::chrono::milliseconds(20));
            ppoll(entries, 2, &timeout, nullptr);
            if (entries[1].revents & POLLIN) return false;
        }
    }
    // Paced bytes are on the wire until the last one is through.
    return perByte == Clock::duration::zero() ||
           sleepUntil(start + perByte * static_cast<long>(bytes.size()));
}

void Server::run() {
    FrameAssembler frames;
    Clock::time_point firstByte = Clock::now();
    char buffer[512];
    while (true) {
        pollfd entries[2] = {{fd_, POLLIN, 0}, {wake_, POLLIN, 0}};
        ppoll(entries, 2, nullptr, nullptr);
        if (entries[1].revents & POLLIN) return;

        if (entries[0].revents & POLLIN) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n > 0) {
                if (frames.empty()) firstByte = Clock::now();
                frames.add(std::string_view(buffer, static_cast<std::size_t>(n)));
            }
        } else if (entries[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            // The other side is closed: wait for it to come back.
            if (!sleepUntil(Clock::now() + std::chrono::milliseconds(20))) return;
            continue;
        }

        while (std::optional<std::string> frame = frames.next()) {
            const std::vector<ReplyPiece> pieces = relay_.answer(*frame);
            // The request was on the wire for its own length.
            const auto ready = firstByte + byteTime() * static_cast<long>(frame->size()) +
                               std::chrono::milliseconds(turnaround_.load());
            if (!sleepUntil(ready)) return;
            for (const ReplyPiece& piece : pieces) {
                if (!sleepUntil(Clock::now() + piece.delayBefore)) return;
                if (!send(piece.bytes)) return;
            }
            firstByte = Clock::now();
        }
    }
}

PtyRelay::PtyRelay() {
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
    server_ = std::make_unique<Server>(relay_, master_);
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
