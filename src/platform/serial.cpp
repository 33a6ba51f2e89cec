#include "platform/serial.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/ui.h"

namespace serial {

namespace detail {
bool setCustomSpeed(int fd, std::int32_t baud);  // serial_custom_speed.cpp
}

namespace {

using Clock = std::chrono::steady_clock;

// Longest stretch a wait goes without letting window events run.
constexpr Duration kEventSlice = std::chrono::milliseconds(10);

struct SpeedEntry {
    std::int32_t baud;
    speed_t constant;
};

constexpr SpeedEntry kSpeeds[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

// Waits until the descriptor is ready for `events` or `until` comes; lets
// window events run first. Gives the events that ended the wait (0 for none).
short waitFor(int fd, short events, Clock::time_point until) {
    ui::current().processEvents();
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(until - Clock::now());
    const auto wait = std::clamp(left, std::chrono::nanoseconds(0),
                                 std::chrono::duration_cast<std::chrono::nanoseconds>(kEventSlice));
    timespec timeout{static_cast<time_t>(wait.count() / 1'000'000'000),
                     static_cast<long>(wait.count() % 1'000'000'000)};
    pollfd entry{fd, events, 0};
    return ppoll(&entry, 1, &timeout, nullptr) > 0 ? entry.revents : 0;
}

// The device is gone (an adapter pulled out, the far end of a pseudo-terminal closed).
bool hungUp(short events) {
    return (events & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

bool setError(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

}  // namespace

std::optional<speed_t> speedConstant(std::int32_t baud) {
    for (const SpeedEntry& entry : kSpeeds)
        if (entry.baud == baud) return entry.constant;
    return std::nullopt;
}

std::optional<TerminalSetup> terminalSetup(const termios& current, const LineSettings& settings) {
    if (settings.baud <= 0) return std::nullopt;

    TerminalSetup setup;
    termios& t = setup.attributes;
    t = current;
    // Raw bytes both ways: no line editing, no echo, no character mapping,
    // no software flow control. Reads return at once (VMIN = VTIME = 0): the
    // time-outs are ours, kept with poll().
    cfmakeraw(&t);
    t.c_iflag &= ~(IXOFF | IXANY | INPCK);
    t.c_cflag |= CLOCAL | CREAD;
    // A relay cable has no hardware handshake; waiting for CTS would hang.
    t.c_cflag &= ~CRTSCTS;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;

    t.c_cflag &= ~CSIZE;
    switch (settings.dataBits) {
        case 5:
            t.c_cflag |= CS5;
            break;
        case 6:
            t.c_cflag |= CS6;
            break;
        case 7:
            t.c_cflag |= CS7;
            break;
        case 8:
            t.c_cflag |= CS8;
            break;
        default:
            return std::nullopt;
    }

    // Parity is generated on sending only: a received byte with a parity
    // error still comes through, and the frame checks reject the reply.
    t.c_cflag &= ~(PARENB | PARODD | CMSPAR);
    switch (settings.parity) {
        case 0:
            break;
        case 1:
            t.c_cflag |= PARENB | PARODD;
            break;
        case 2:
            t.c_cflag |= PARENB;
            break;
        case 3:
            t.c_cflag |= PARENB | CMSPAR | PARODD;
            break;  // mark: parity bit always 1
        case 4:
            t.c_cflag |= PARENB | CMSPAR;
            break;  // space: parity bit always 0
        default:
            return std::nullopt;
    }

    switch (settings.stopBits) {
        case 0:
            t.c_cflag &= ~CSTOPB;
            break;
        // termios has no one and a half stop bits. Two is the nearest: the
        // relay still reads our bytes, and its own come through either way.
        case 1:
        case 2:
            t.c_cflag |= CSTOPB;
            break;
        default:
            return std::nullopt;
    }

    const std::optional<speed_t> constant = speedConstant(settings.baud);
    // A custom rate starts from 38400 here and is replaced once the
    // attributes are set.
    const speed_t speed = constant ? *constant : B38400;
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    if (!constant) setup.customBaud = settings.baud;
    return setup;
}

std::string DescriptorTransport::read(std::size_t count) {
    std::string got;
    const auto start = Clock::now();
    const Duration total =
        timeouts_.readTotalMultiplier * static_cast<long>(count) + timeouts_.readTotalConstant;
    const bool totalLimit = total.count() > 0;
    const auto deadline = start + total;
    Clock::time_point lastByte{};

    char buffer[512];
    while (got.size() < count) {
        const ssize_t n = ::read(fd_, buffer, std::min(sizeof buffer, count - got.size()));
        if (n > 0) {
            got.append(buffer, static_cast<std::size_t>(n));
            lastByte = Clock::now();
            continue;
        }
        // A raw terminal read gives 0 when nothing is waiting; an error
        // means the device is gone.
        if (n < 0 && errno != EAGAIN && errno != EINTR) break;

        // Nothing waiting: is the read over?
        const auto now = Clock::now();
        auto until = now + kEventSlice;
        if (totalLimit) {
            if (now >= deadline) break;
            until = std::min(until, deadline);
        }
        if (!got.empty() && timeouts_.readInterval.count() > 0) {
            const auto gapEnd = lastByte + timeouts_.readInterval;
            if (now >= gapEnd) break;
            until = std::min(until, gapEnd);
        }
        const short events = waitFor(fd_, POLLIN, until);
        if (hungUp(events) && !(events & POLLIN)) break;
    }
    return got;
}

std::size_t DescriptorTransport::write(std::string_view bytes) {
    std::size_t written = 0;
    const Duration total =
        timeouts_.writeTotalMultiplier * static_cast<long>(bytes.size()) + timeouts_.writeTotalConstant;
    const bool totalLimit = total.count() > 0;
    const auto deadline = Clock::now() + total;

    while (written < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) break;

        const auto now = Clock::now();
        auto until = now + kEventSlice;
        if (totalLimit) {
            if (now >= deadline) break;
            until = std::min(until, deadline);
        }
        if (hungUp(waitFor(fd_, POLLOUT, until))) break;
    }
    return written;
}

bool DescriptorTransport::purge() {
    return tcflush(fd_, TCIOFLUSH) == 0;
}

std::unique_ptr<SerialPort> SerialPort::open(const std::string& device, const LineSettings& settings,
                                             std::string* error) {
    if (device.empty()) {
        setError(error, "no device for this port");
        return nullptr;
    }
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        setError(error, device + ": " + std::strerror(errno));
        return nullptr;
    }
    // From here on a failure closes the descriptor (and frees the port).
    auto fail = [&](const std::string& why, bool exclusive) -> std::unique_ptr<SerialPort> {
        setError(error, device + ": " + why);
        if (exclusive) ioctl(fd, TIOCNXCL);
        ::close(fd);
        return nullptr;
    };

    if (!isatty(fd)) return fail("not a serial device", false);
    // Exclusive: a second open of the device fails while we hold it.
    if (ioctl(fd, TIOCEXCL) != 0) return fail(std::strerror(errno), false);

    termios previous{};
    if (tcgetattr(fd, &previous) != 0) return fail(std::strerror(errno), true);
    const std::optional<TerminalSetup> setup = terminalSetup(previous, settings);
    if (!setup) return fail("line settings not supported", true);
    if (tcsetattr(fd, TCSANOW, &setup->attributes) != 0) return fail(std::strerror(errno), true);
    if (setup->customBaud != 0 && !detail::setCustomSpeed(fd, setup->customBaud)) {
        tcsetattr(fd, TCSANOW, &previous);
        return fail("baud rate not supported", true);
    }
    return std::unique_ptr<SerialPort>(new SerialPort(fd, previous));
}

SerialPort::~SerialPort() {
    tcflush(fd_, TCIOFLUSH);
    tcsetattr(fd_, TCSANOW, &previous_);
    ioctl(fd_, TIOCNXCL);
    ::close(fd_);
}

std::string devicePath(int portNumber, const std::string& programFolder) {
    if (portNumber < 1) return {};
    std::string folder = programFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    const std::string link = folder + "ports/COM" + std::to_string(portNumber);
    struct stat entry {};
    // lstat: a link whose target is gone still names this port; opening it
    // then fails, as it should, instead of falling back to another device.
    if (!programFolder.empty() && lstat(link.c_str(), &entry) == 0) return link;
    return "/dev/ttyS" + std::to_string(portNumber - 1);
}

void pause(Duration duration) {
    const auto until = Clock::now() + duration;
    while (true) {
        ui::current().processEvents();
        const auto now = Clock::now();
        if (now >= until) break;
        const auto step = std::min<Clock::duration>(until - now, kEventSlice);
        timespec wait{0,
                      static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(step).count())};
        nanosleep(&wait, nullptr);
    }
}

}  // namespace serial
