// A relay as the program sees it over the serial link: it answers the
// identification, the CPU mode word and the block read, write, confirm and
// cancel requests, keeps a block memory per settings group sized from a
// model database's block lists, checks the password on confirm, logs every
// request, and can be told to misbehave (faults) for the next requests.
//
// Relay is the protocol logic only (bytes in, reply pieces out); Server in
// relay_server.h puts it on a file descriptor or a pseudo-terminal.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "link/tramas.h"

namespace relaysim {

using frames::Command;
using frames::Request;

enum class RequestKind { Identification, Read, Write, Confirm, Cancel, Unknown };

enum class Fault {
    Silence,            // no reply at all (the request is lost: nothing changes)
    SplitHeader,        // the reply in three pieces: header bytes 0-2, 3-5, the rest; `delay` between them
    ShortHeader,        // only the first 5 header bytes
    WrongByte3,         // header byte 3 is 4, both checks right
    BadHeaderCheck,     // header check byte wrong
    ShortBody,          // the body stops 3 bytes early (its check byte missing)
    BadBodyCheck,       // body check byte wrong
    NoData,             // a well-formed reply carrying no data
    Refuse,             // "FALLO." followed by `code`
    RefuseWithoutCode,  // "FALLO." and nothing after it
    LengthBelowSix,     // header length byte 5, checks right
    LengthTooLarge,     // header length byte 250, checks right
};

struct FaultPlan {
    FaultPlan(Fault fault = Fault::Silence, int times = 1, std::optional<RequestKind> only = std::nullopt,
              std::uint8_t code = 0, std::chrono::milliseconds delay = std::chrono::milliseconds(0))
        : fault(fault), times(times), only(only), code(code), delay(delay) {}

    Fault fault;
    int times;                        // how many matching requests it spoils
    std::optional<RequestKind> only;  // which requests it spoils; any when empty
    std::uint8_t code;                // Refuse: the byte after "FALLO."
    std::chrono::milliseconds delay;  // SplitHeader: the pause before each later piece
};

// One piece of a reply, written after `delayBefore`.
struct ReplyPiece {
    std::string bytes;
    std::chrono::milliseconds delayBefore{0};
};

struct LoggedRequest {
    RequestKind kind = RequestKind::Unknown;
    Request request;             // as read from the frame (a confirm's payload is the password)
    std::string frame;           // the bytes as received
    std::size_t replyBytes = 0;  // bytes sent back; 0 for silence
    // One line for people: the password is never written out.
    std::string describe() const;
};

// Refusal codes of the simulated relay (the byte after "FALLO.").
constexpr std::uint8_t kCodeUnknownGroup = 1;
constexpr std::uint8_t kCodeUnknownBlock = 2;
constexpr std::uint8_t kCodeWrongLength = 3;
constexpr std::uint8_t kCodeWrongPassword = 4;

// Words of a display block, the only group whose blocks are not fixed by the model.
constexpr std::size_t kDisplayBlockWords = 12;
constexpr std::uint16_t kDisplayBlocks = 2000;

class Relay {
public:
    Relay();

    // Adds every group of the model database's table "QZ_tarvo Configuracion"
    // (throws db::Error when it cannot be read). The display group "Grafico
    // COMU" takes any block number up to 2000, 12 words each.
    void loadModel(const std::string& modelDatabasePath);
    void addGroup(std::uint8_t cpu, std::uint8_t group, const std::vector<int>& blockWords,
                  bool display = false);

    // The 40 identification bytes: model (20), model database (8), two more fields (4, 8), blank-padded.
    static std::string identification(const std::string& model, const std::string& database,
                                      const std::string& dato3 = "", const std::string& dato4 = "");
    void setIdentification(std::string bytes);
    void setRelayNumber(std::uint8_t number);
    void setPassword(std::int32_t password);

    void injectFault(const FaultPlan& plan);  // queued: plans apply one after another
    void clearFaults();

    // Answers one whole request frame: the pieces to write back, none for
    // silence. A frame that fails its checks or is meant for another relay
    // gets no answer.
    std::vector<ReplyPiece> answer(std::string_view frame);

    std::vector<LoggedRequest> log() const;
    void clearLog();
    // Called (from the serving thread) after each request is answered.
    void setObserver(std::function<void(const LoggedRequest&)> observer);

    // Committed words of a block (blocks are counted from 1); empty when there is no such block.
    std::vector<std::int32_t> block(std::uint8_t cpu, std::uint8_t group, std::uint16_t number) const;
    void setBlock(std::uint8_t cpu, std::uint8_t group, std::uint16_t number,
                  std::vector<std::int32_t> words);
    std::int32_t modeWord(std::uint8_t cpu) const;
    void setModeWord(std::uint8_t cpu, std::int32_t word);

private:
    struct Group {
        std::vector<std::size_t> sizes;  // words of block k+1
        bool display = false;
        std::map<std::uint16_t, std::vector<std::int32_t>> committed;
        std::map<std::uint16_t, std::vector<std::int32_t>> pending;  // written, not yet confirmed
    };
    using GroupKey = std::pair<std::uint8_t, std::uint8_t>;  // CPU, group

    std::string respond(const Request& request, RequestKind kind);
    std::string readBlock(const Request& request) const;
    std::string writeBlock(const Request& request);
    std::string confirm(const Request& request);
    std::string cancel(const Request& request);
    bool isModeWord(const Request& request) const;
    std::optional<Fault> takeFault(RequestKind kind, FaultPlan& plan);

    mutable std::mutex mutex_;
    std::uint8_t relayNumber_ = 1;
    std::int32_t password_ = 0;
    std::string identification_;
    std::map<GroupKey, Group> groups_;
    std::array<std::int32_t, 3> modeWords_{1, 1, 1};
    std::array<std::optional<std::int32_t>, 3> pendingModeWords_{};
    std::deque<FaultPlan> faults_;
    std::vector<LoggedRequest> log_;
    std::function<void(const LoggedRequest&)> observer_;
};

// Splits a byte stream into request frames, skipping bytes that cannot start one.
class FrameAssembler {
public:
    void add(std::string_view bytes) { buffer_.append(bytes); }
    std::optional<std::string> next();
    bool empty() const { return buffer_.empty(); }

private:
    std::string buffer_;
};

}  // namespace relaysim
