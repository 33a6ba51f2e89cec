// The serial port on Linux: a terminal device opened raw and exclusively,
// read and written under the time-out rules the relay link was designed
// around. Waiting never freezes the window: pending window events run
// (through the UI seam) while a read, a write or a pause waits.
#pragma once

#include <termios.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace serial {

using Duration = std::chrono::microseconds;

// Line settings as the link keeps them (the codes of the options file).
struct LineSettings {
    std::int32_t baud = 9600;
    std::uint8_t parity = 0;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
    std::uint8_t dataBits = 8;  // 5 to 8
    std::uint8_t stopBits = 0;  // 0 one, 1 one and a half, 2 two
};

// A terminal set-up worked out from line settings. A rate without a termios
// constant (128000, 256000, ...) goes in customBaud and is set apart, through
// the kernel's arbitrary-rate interface; 0 means the constant in attributes
// says it all.
struct TerminalSetup {
    termios attributes{};
    std::int32_t customBaud = 0;
};

// The termios constant of a baud rate; nothing when termios has none.
std::optional<speed_t> speedConstant(std::int32_t baud);

// Pure: `current` made raw and given the line settings. Nothing when a
// setting cannot be expressed (a rate of 0 or below, data bits outside 5 to
// 8, a parity or stop-bits code out of range).
std::optional<TerminalSetup> terminalSetup(const termios& current, const LineSettings& settings);

// Read and write time-outs, with the meaning the link relies on:
//  - a read of n bytes ends when the n bytes are in; or when
//    readTotalMultiplier * n + readTotalConstant has passed since it started
//    (no total limit when both are 0); or when, after the first byte, more
//    than readInterval passes without a byte (no interval limit when 0);
//  - a write of n bytes gives up after writeTotalMultiplier * n +
//    writeTotalConstant (no limit when both are 0).
struct Timeouts {
    Duration readInterval{0};
    Duration readTotalMultiplier{0};
    Duration readTotalConstant{0};
    Duration writeTotalMultiplier{0};
    Duration writeTotalConstant{0};
};

// A byte channel with those rules: the serial port, or any other descriptor
// (tests use pseudo-terminals and pipes).
class Transport {
public:
    virtual ~Transport() = default;
    // Up to `count` bytes; fewer when a time-out ends the read.
    virtual std::string read(std::size_t count) = 0;
    // The number of bytes handed over before the write time-out.
    virtual std::size_t write(std::string_view bytes) = 0;
    // Drops whatever waits in both directions; false when the device refuses.
    virtual bool purge() = 0;
    virtual void setTimeouts(const Timeouts& timeouts) = 0;
};

// The time-out rules on a non-blocking file descriptor that someone else owns.
class DescriptorTransport : public Transport {
public:
    explicit DescriptorTransport(int fd) : fd_(fd) {}
    std::string read(std::size_t count) override;
    std::size_t write(std::string_view bytes) override;
    bool purge() override;
    void setTimeouts(const Timeouts& timeouts) override { timeouts_ = timeouts; }
    int descriptor() const { return fd_; }

protected:
    int fd_;
    Timeouts timeouts_;
};

// A terminal device opened raw and exclusive; the settings it had are put
// back when it closes (in the destructor).
class SerialPort : public DescriptorTransport {
public:
    // Nothing when the device cannot be opened, is taken, is no terminal or
    // refuses the settings; `error` (when given) then says why.
    static std::unique_ptr<SerialPort> open(const std::string& device, const LineSettings& settings,
                                            std::string* error = nullptr);
    ~SerialPort() override;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

private:
    SerialPort(int fd, const termios& previous) : DescriptorTransport(fd), previous_(previous) {}
    termios previous_;
};

// The device of port "COM" n: the entry ports/COMn of the program folder when
// there is one (a link to a USB adapter or a pseudo-terminal), else
// /dev/ttyS(n-1). Empty for a port number below 1.
std::string devicePath(int portNumber, const std::string& programFolder);

// Waits for the duration, letting window events run meanwhile.
void pause(Duration duration);

}  // namespace serial
