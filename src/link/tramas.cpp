/*
 * Builds and reads the link's frames as plain byte strings, with no I/O. Cabecera makes the 9-byte
 * header and its XOR check, CuerpoFijo the six fixed body bytes, and Trama joins header, body and
 * the body's check byte. Requests and replies therefore share one layout and differ only in what
 * follows the fixed bytes. LeeTramaPeticion undoes TramaPeticion, and CompruebaCabecera lets a
 * reader validate a reply header before it sizes the body read from it.
 */
#include "link/tramas.h"

namespace frames {

namespace {

// Byte 8 is the XOR of bytes 0 to 7 as built here, so the header check never covers the body.
std::string Cabecera(std::uint8_t relay, std::uint8_t cpu, std::size_t bodyLength) {
    std::string header{'\x01', '\x0D', static_cast<char>(relay), '\x03',
                       '\x01', '\x4F', static_cast<char>(cpu),   static_cast<char>(bodyLength)};
    header += static_cast<char>(CalcularChecksum(header, 0, 8));
    return header;
}

std::string CuerpoFijo(const Request& request) {
    // The 16-bit value goes low byte first: 0x1234 is sent as 0x34 then 0x12.
    return {static_cast<char>(request.command),      static_cast<char>(request.function),
            static_cast<char>(request.subfunction),  static_cast<char>(request.group),
            static_cast<char>(request.value & 0xFF), static_cast<char>((request.value >> 8) & 0xFF)};
}

std::string Trama(std::uint8_t relay, std::uint8_t cpu, const std::string& body) {
    std::string frame = Cabecera(relay, cpu, body.size()) + body;
    // The body check covers only the body; a six-byte body with no payload gives a 9 + 6 + 1 =
    // 16-byte frame.
    frame += static_cast<char>(CalcularChecksum(body, 0, body.size()));
    return frame;
}

}  // namespace

std::uint8_t CalcularChecksum(std::string_view buffer, std::size_t first, std::size_t count) {
    std::uint8_t x = 0;
    // Stops at the buffer's end, so a count reaching past it takes only the bytes present; an
    // empty range gives 0.
    for (std::size_t i = first; i < first + count && i < buffer.size(); ++i)
        x ^= static_cast<std::uint8_t>(buffer[i]);
    return x;
}

std::string TramaPeticion(const Request& request) {
    return Trama(request.relay, request.cpu, CuerpoFijo(request) + request.payload);
}

std::optional<Request> LeeTramaPeticion(std::string_view frame) {
    if (frame.size() < kHeaderLength + kFixedBodyLength + 1) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(frame[i]); };
    const std::size_t length = byte(7);
    // A length byte below 6 is refused here, before length - 6 sizes the payload.
    if (length < kFixedBodyLength || frame.size() != kHeaderLength + length + 1) return std::nullopt;
    if (byte(8) != CalcularChecksum(frame, 0, 8)) return std::nullopt;
    if (byte(kHeaderLength + length) != CalcularChecksum(frame, kHeaderLength, length)) return std::nullopt;

    Request request;
    request.relay = byte(2);
    request.cpu = byte(6);
    request.command = static_cast<Command>(byte(9));
    request.function = byte(10);
    request.subfunction = byte(11);
    request.group = byte(12);
    request.value = static_cast<std::uint16_t>(byte(13) | (byte(14) << 8));
    request.payload = std::string(frame.substr(kHeaderLength + kFixedBodyLength, length - kFixedBodyLength));
    return request;
}

std::string TramaRespuesta(const Request& request, std::string_view data) {
    return Trama(request.relay, request.cpu, CuerpoFijo(request) + std::string(data));
}

std::int16_t CompruebaCabecera(std::string_view header, std::size_t& bodyLength) {
    if (header.size() < kHeaderLength || header[3] != '\x03') return kHeaderMalformed;
    if (static_cast<std::uint8_t>(header[8]) != CalcularChecksum(header, 0, 8)) return kHeaderCheckWrong;
    const std::size_t length = static_cast<std::uint8_t>(header[7]);
    if (length < kFixedBodyLength || length > kMaxBodyLength) return kHeaderMalformed;
    bodyLength = length;
    return 0;
}

}  // namespace frames
