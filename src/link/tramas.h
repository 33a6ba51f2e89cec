// The frames of the relay link as pure functions over byte strings: the
// driver builds requests and checks replies with them, the relay simulator
// reads requests and builds replies with the same code.
//
// Request: 01 0D relay 03 01 4F cpu L check | command function sub-function
// group value-low value-high payload... | check. L counts the body bytes
// before its check; each check is the XOR of the bytes it follows.
// Reply: a 9-byte header (byte 3 is 3, byte 7 is L, byte 8 its check), a body
// of L bytes whose first 6 are not looked at and whose rest are the data, and
// the body's check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Results of a request: 0 or more is the number of data bytes of the reply.
constexpr std::int16_t kBodyCheckWrong = -1;    // the body's check byte does not match
constexpr std::int16_t kBodyTooShort = -2;      // the body did not come whole
constexpr std::int16_t kHeaderCheckWrong = -3;  // the header's check byte does not match
constexpr std::int16_t kHeaderMalformed = -4;   // byte 3 not 3, or a length no reply can have
constexpr std::int16_t kNoReply = -5;           // no complete header in time

// The frames themselves.
namespace frames {

constexpr std::size_t kFrameLimit = 256;
constexpr std::size_t kHeaderLength = 9;
constexpr std::size_t kFixedBodyLength = 6;  // command, function, sub-function, group, value
constexpr std::size_t kMaxBodyLength = kFrameLimit - kHeaderLength - 1;
constexpr std::size_t kMaxWriteData = 240;

enum class Command : std::uint8_t { Write = 1, Confirm = 2, Cancel = 3, Read = 4 };

constexpr std::uint8_t kFunctionBlocks = 4;
constexpr std::uint8_t kFunctionIdentification = 9;

struct Request {
    std::uint8_t relay = 0;
    std::uint8_t cpu = 0;
    Command command = Command::Read;
    std::uint8_t function = 0;
    std::uint8_t subfunction = 0;
    std::uint8_t group = 0;
    std::uint16_t value = 0;
    std::string payload;  // write data, or the password of a confirm
};

// XOR of `count` bytes of the buffer from `first` on.
std::uint8_t CalcularChecksum(std::string_view buffer, std::size_t first, std::size_t count);

// The L + 10 bytes of a request. The payload must fit the frame (at most
// kFrameLimit - 16 bytes).
std::string TramaPeticion(const Request& request);

// A whole request frame read back (relay side); nothing when it is not one:
// wrong length, a check that does not match, a body shorter than 6 bytes.
std::optional<Request> LeeTramaPeticion(std::string_view frame);

// A reply to `request` carrying `data` (relay side): the header repeats the
// request's, the body starts with its 6 fixed bytes.
std::string TramaRespuesta(const Request& request, std::string_view data);

// Checks a complete 9-byte reply header: 0 and the body length in
// bodyLength, or kHeaderMalformed / kHeaderCheckWrong. A length byte below 6
// or beyond the frame limit is refused here, before any read is sized from it.
std::int16_t CompruebaCabecera(std::string_view header, std::size_t& bodyLength);

}  // namespace frames
