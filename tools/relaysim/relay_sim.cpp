/*
 * Simulates a relay's side of the request protocol: frames cut out of the byte stream by
 * FrameAssembler are parsed, filtered by relay number and answered by kind. The relay keeps groups
 * of numbered blocks, each with committed words and pending words. A write only stages words into
 * pending, a confirm carrying the right password commits them, and a cancel drops them. Group 1 on
 * CPUs 0 to 2 can instead hold a single mode word that is staged and committed the same way. A
 * queue of fault plans can spoil or silence replies, and one mutex guards all state, with every
 * request logged and handed to an optional observer.
 */
#include "relay_sim.h"

#include <stdexcept>

#include "link/conversiones.h"
#include "platform/db.h"

namespace relaysim {

using namespace frames;

namespace {

// Only on CPUs 0 to 2, and only where the model has no settings group 1 of its own; see
// isModeWord.
constexpr std::uint8_t kModeGroup = 1;  // the mode word: block 1 of group 1 on each CPU
constexpr std::uint16_t kModeBlock = 1;

const char* kindName(RequestKind kind) {
    switch (kind) {
        case RequestKind::Identification:
            return "identification";
        case RequestKind::Read:
            return "read";
        case RequestKind::Write:
            return "write";
        case RequestKind::Confirm:
            return "confirm";
        case RequestKind::Cancel:
            return "cancel";
        case RequestKind::Unknown:
            break;
    }
    return "unknown";
}

// A read is an identification request only when its function is kFunctionIdentification; any
// command outside the four cases is Unknown.
RequestKind kindOf(const Request& request) {
    switch (request.command) {
        case Command::Read:
            return request.function == kFunctionIdentification ? RequestKind::Identification
                                                               : RequestKind::Read;
        case Command::Write:
            return RequestKind::Write;
        case Command::Confirm:
            return RequestKind::Confirm;
        case Command::Cancel:
            return RequestKind::Cancel;
    }
    return RequestKind::Unknown;
}

// Only spaces are stripped, e.g. "  Grafico COMU " becomes "Grafico COMU"; all spaces gives an
// empty string.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string wordsAsBytes(const std::vector<std::int32_t>& words) {
    std::string bytes;
    for (std::int32_t w : words) bytes += LongACadena(w);
    return bytes;
}

// Takes four bytes at a time and drops a shorter tail, e.g. 10 bytes give 2 words; writeBlock
// rejects lengths that are not multiples of 4 first.
std::vector<std::int32_t> bytesAsWords(const std::string& bytes) {
    std::vector<std::int32_t> words;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) words.push_back(CadenaALong(bytes.substr(i, 4)));
    return words;
}

// The refusal is "FALLO." followed by one code byte.
std::string refusal(std::uint8_t code) {
    return std::string("FALLO.") + static_cast<char>(code);
}

// Header length byte changed, header check made right again.
void setLengthByte(std::string& reply, std::uint8_t length) {
    reply[7] = static_cast<char>(length);
    reply[8] = static_cast<char>(CalcularChecksum(reply, 0, 8));
}

}  // namespace

// An Unknown entry may hold no parsed request, so only the frame size is shown; the confirm
// password is never printed.
std::string LoggedRequest::describe() const {
    std::string line = kindName(kind);
    if (kind == RequestKind::Unknown) return line + " frame of " + std::to_string(frame.size()) + " bytes";
    line += " relay=" + std::to_string(request.relay) + " cpu=" + std::to_string(request.cpu) +
            " group=" + std::to_string(request.group) + " value=" + std::to_string(request.value);
    if (kind == RequestKind::Write) {
        line += " data=";
        for (char c : request.payload) line += ByteAHex(static_cast<std::uint8_t>(c));
    }
    if (kind == RequestKind::Confirm) line += " password=****";
    line += replyBytes == 0 ? " -> no reply" : " -> " + std::to_string(replyBytes) + " bytes";
    return line;
}

Relay::Relay() : identification_(identification("QZ-DEMO", "DEMO")) {}

// Each row becomes one group. Its block sizes come from indice1, indice2 and so on, up to the
// first column that is missing or zero: indice1=4, indice2=12, indice3=0 gives blocks 1 and 2 of 4
// and 12 words. A later row with the same CPU and GRUPO replaces the earlier one.
void Relay::loadModel(const std::string& modelDatabasePath) {
    auto database = db::Database::open(modelDatabasePath, db::OpenMode::ReadOnly);
    auto rows = database->openRecordset("QZ_tarvo Configuracion", db::RecordsetType::Snapshot);
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        std::vector<int> sizes;
        for (int k = 1; k <= 75; ++k) {
            const std::string column = "indice" + std::to_string(k);
            // A list that ends early may lack the later columns.
            if (!rows->hasField(column)) break;
            const auto words = static_cast<int>(rows->field(column).toInt());
            if (words == 0) break;
            sizes.push_back(words);
        }
        const bool display = trimmed(rows->field("NombreTablaCONST").toText()) == "Grafico COMU";
        addGroup(static_cast<std::uint8_t>(rows->field("CPU").toInt()),
                 static_cast<std::uint8_t>(rows->field("GRUPO").toInt()), sizes, display);
    }
}

// Resets the group entirely. Blocks are numbered from 1, start committed as all zeros, and a
// negative size counts as 0.
void Relay::addGroup(std::uint8_t cpu, std::uint8_t group, const std::vector<int>& blockWords, bool display) {
    std::lock_guard lock(mutex_);
    Group& g = groups_[{cpu, group}];
    g.display = display;
    g.sizes.clear();
    g.committed.clear();
    g.pending.clear();
    for (std::size_t k = 0; k < blockWords.size(); ++k) {
        const auto words = static_cast<std::size_t>(std::max(blockWords[k], 0));
        g.sizes.push_back(words);
        g.committed[static_cast<std::uint16_t>(k + 1)] = std::vector<std::int32_t>(words, 0);
    }
}

// Always 40 bytes: fields of 20, 8, 4 and 8, each padded with spaces or cut to width.
std::string Relay::identification(const std::string& model, const std::string& database,
                                  const std::string& dato3, const std::string& dato4) {
    const auto field = [](std::string text, std::size_t width) {
        text.resize(width, ' ');
        return text;
    };
    return field(model, 20) + field(database, 8) + field(dato3, 4) + field(dato4, 8);
}

void Relay::setIdentification(std::string bytes) {
    std::lock_guard lock(mutex_);
    identification_ = std::move(bytes);
}

void Relay::setRelayNumber(std::uint8_t number) {
    std::lock_guard lock(mutex_);
    relayNumber_ = number;
}

void Relay::setPassword(std::int32_t password) {
    std::lock_guard lock(mutex_);
    password_ = password;
}

// Plans are used in the order they were added; takeFault only ever looks at the first.
void Relay::injectFault(const FaultPlan& plan) {
    std::lock_guard lock(mutex_);
    faults_.push_back(plan);
}

void Relay::clearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::vector<LoggedRequest> Relay::log() const {
    std::lock_guard lock(mutex_);
    return log_;
}

void Relay::clearLog() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

void Relay::setObserver(std::function<void(const LoggedRequest&)> observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

// An unknown group or block and an empty block all return an empty vector.
std::vector<std::int32_t> Relay::block(std::uint8_t cpu, std::uint8_t group, std::uint16_t number) const {
    std::lock_guard lock(mutex_);
    const auto g = groups_.find({cpu, group});
    if (g == groups_.end()) return {};
    const auto b = g->second.committed.find(number);
    if (b == g->second.committed.end()) return {};
    return b->second;
}

void Relay::setBlock(std::uint8_t cpu, std::uint8_t group, std::uint16_t number,
                     std::vector<std::int32_t> words) {
    std::lock_guard lock(mutex_);
    // Creates the group if it is missing, with no block sizes and not a display group, so writes
    // to it are later refused as unknown blocks.
    groups_[{cpu, group}].committed[number] = std::move(words);
}

std::int32_t Relay::modeWord(std::uint8_t cpu) const {
    std::lock_guard lock(mutex_);
    // at() throws std::out_of_range for a cpu beyond the mode word array.
    return modeWords_.at(cpu);
}

void Relay::setModeWord(std::uint8_t cpu, std::int32_t word) {
    std::lock_guard lock(mutex_);
    modeWords_.at(cpu) = word;
}

// Called with mutex_ already held by answer's handlers.
bool Relay::isModeWord(const Request& request) const {
    // Group 1 carries the mode word unless the model has a settings group 1 on that CPU.
    return request.group == kModeGroup && request.cpu < 3 && !groups_.contains({request.cpu, kModeGroup});
}

// If the first plan is limited to another kind, nothing fires and the plan stays, holding back the
// plans behind it. The returned plan is the copy from before the count was lowered, and a plan
// whose times is 0 or less still fires once.
std::optional<Fault> Relay::takeFault(RequestKind kind, FaultPlan& plan) {
    if (faults_.empty()) return std::nullopt;
    FaultPlan& front = faults_.front();
    if (front.only && *front.only != kind) return std::nullopt;
    plan = front;
    if (--front.times <= 0) faults_.pop_front();
    return plan.fault;
}

// Requests that do not parse, are of Unknown kind or are addressed to another relay number get no
// reply but are still logged. The observer is copied under the lock and called after it is
// released, so it runs without holding the relay's lock.
std::vector<ReplyPiece> Relay::answer(std::string_view frame) {
    LoggedRequest entry;
    entry.frame = std::string(frame);
    std::vector<ReplyPiece> pieces;
    std::function<void(const LoggedRequest&)> observer;
    {
        std::lock_guard lock(mutex_);
        observer = observer_;
        const std::optional<Request> request = LeeTramaPeticion(frame);
        if (request) {
            entry.request = *request;
            entry.kind = kindOf(*request);
        }
        if (request && entry.kind != RequestKind::Unknown && request->relay == relayNumber_) {
            FaultPlan plan;
            const std::optional<Fault> fault = takeFault(entry.kind, plan);
            // True both when no fault is planned (nullopt) and for every fault except Silence, so
            // only Silence skips carrying out the request.
            if (fault != Fault::Silence) {
                // Every other fault spoils the reply of a request the relay carried out.
                const std::string data = respond(*request, entry.kind);
                std::string reply = TramaRespuesta(*request, data);
                if (!fault) {
                    pieces.push_back({reply});
                } else {
                    switch (*fault) {
                        case Fault::Silence:
                            break;
                        case Fault::SplitHeader:
                            // The header leaves in three parts, the second and third each after
                            // plan.delay; the server adds these delays one after another.
                            pieces.push_back({reply.substr(0, 3)});
                            pieces.push_back({reply.substr(3, 3), plan.delay});
                            pieces.push_back({reply.substr(6), plan.delay});
                            break;
                        case Fault::ShortHeader:
                            // Only the first 5 bytes are sent, and the rest never follows.
                            pieces.push_back({reply.substr(0, 5)});
                            break;
                        case Fault::WrongByte3:
                            // The header check is recomputed so that byte 3 is the only thing
                            // wrong.
                            reply[3] = '\x04';
                            reply[8] = static_cast<char>(CalcularChecksum(reply, 0, 8));
                            pieces.push_back({reply});
                            break;
                        case Fault::BadHeaderCheck:
                            // XOR with 0x5A always changes the byte, so the header check no longer
                            // matches.
                            reply[8] = static_cast<char>(reply[8] ^ 0x5A);
                            pieces.push_back({reply});
                            break;
                        case Fault::ShortBody:
                            // The last three bytes of the reply are left off.
                            pieces.push_back({reply.substr(0, reply.size() - 3)});
                            break;
                        case Fault::BadBodyCheck:
                            reply.back() = static_cast<char>(reply.back() ^ 0x5A);
                            pieces.push_back({reply});
                            break;
                        case Fault::NoData:
                            pieces.push_back({TramaRespuesta(*request, "")});
                            break;
                        case Fault::Refuse:
                            pieces.push_back({TramaRespuesta(*request, refusal(plan.code))});
                            break;
                        case Fault::RefuseWithoutCode:
                            pieces.push_back({TramaRespuesta(*request, "FALLO.")});
                            break;
                        case Fault::LengthBelowSix:
                            // The header now claims 5 data bytes while the body keeps its real
                            // length.
                            setLengthByte(reply, 5);
                            pieces.push_back({reply});
                            break;
                        case Fault::LengthTooLarge:
                            setLengthByte(reply, 250);
                            pieces.push_back({reply});
                            break;
                    }
                }
            }
        }
        // Counted after the fault has shaped the reply, so a Silence entry shows zero bytes.
        for (const ReplyPiece& piece : pieces) entry.replyBytes += piece.bytes.size();
        log_.push_back(entry);
    }
    if (observer) observer(entry);
    return pieces;
}

std::string Relay::respond(const Request& request, RequestKind kind) {
    switch (kind) {
        case RequestKind::Identification:
            return identification_;
        case RequestKind::Read:
            return readBlock(request);
        case RequestKind::Write:
            return writeBlock(request);
        case RequestKind::Confirm:
            return confirm(request);
        case RequestKind::Cancel:
            return cancel(request);
        case RequestKind::Unknown:
            break;
    }
    return {};
}

std::string Relay::readBlock(const Request& request) const {
    // Any block other than 1 reads as empty; cpu is below 3 here, as isModeWord requires.
    if (isModeWord(request)) return request.value == kModeBlock ? LongACadena(modeWords_[request.cpu]) : "";
    const auto g = groups_.find({request.cpu, request.group});
    // An unknown block reads as a reply without data.
    if (g == groups_.end()) return {};
    const auto b = g->second.committed.find(request.value);
    if (b != g->second.committed.end()) return wordsAsBytes(b->second);
    // A display block numbered 1 to kDisplayBlocks that was never committed reads as
    // kDisplayBlockWords zeros.
    if (g->second.display && request.value >= 1 && request.value <= kDisplayBlocks)
        return wordsAsBytes(std::vector<std::int32_t>(kDisplayBlockWords, 0));
    return {};
}

// Checks run in order: group, then block number, then length. A display group takes any multiple
// of 4 bytes; a settings group needs exactly its size, e.g. with sizes {4, 12} block 2 needs 48
// bytes.
std::string Relay::writeBlock(const Request& request) {
    if (isModeWord(request)) {
        if (request.value != kModeBlock) return refusal(kCodeUnknownBlock);
        if (request.payload.size() != 4) return refusal(kCodeWrongLength);
        pendingModeWords_[request.cpu] = CadenaALong(request.payload);
        return "PUEDO.";
    }
    const auto g = groups_.find({request.cpu, request.group});
    if (g == groups_.end()) return refusal(kCodeUnknownGroup);
    Group& group = g->second;
    const std::size_t number = request.value;
    if (group.display) {
        if (number < 1 || number > kDisplayBlocks) return refusal(kCodeUnknownBlock);
        if (request.payload.size() % 4 != 0) return refusal(kCodeWrongLength);
    } else {
        if (number < 1 || number > group.sizes.size()) return refusal(kCodeUnknownBlock);
        if (request.payload.size() != 4 * group.sizes[number - 1]) return refusal(kCodeWrongLength);
    }
    // A second write to the same block before the confirm replaces the staged words.
    group.pending[request.value] = bytesAsWords(request.payload);
    return "PUEDO.";
}

// The password is checked before the group, so a wrong password is refused even for an unknown
// group, and the payload must be exactly 4 bytes.
std::string Relay::confirm(const Request& request) {
    if (request.payload.size() != 4 || CadenaALong(request.payload) != password_)
        return refusal(kCodeWrongPassword);
    if (isModeWord(request)) {
        // A confirm with no staged mode word still answers HECHO and leaves the mode word as it
        // was.
        if (pendingModeWords_[request.cpu]) modeWords_[request.cpu] = *pendingModeWords_[request.cpu];
        pendingModeWords_[request.cpu].reset();
        return "HECHO.";
    }
    const auto g = groups_.find({request.cpu, request.group});
    if (g == groups_.end()) return refusal(kCodeUnknownGroup);
    // Committing replaces whole blocks; display blocks appear in committed only from here on.
    for (auto& [number, words] : g->second.pending) g->second.committed[number] = std::move(words);
    g->second.pending.clear();
    return "HECHO.";
}

// No password is needed: staged words are dropped and the committed ones stay.
std::string Relay::cancel(const Request& request) {
    if (isModeWord(request)) {
        pendingModeWords_[request.cpu].reset();
        return "HECHO.";
    }
    const auto g = groups_.find({request.cpu, request.group});
    if (g == groups_.end()) return refusal(kCodeUnknownGroup);
    g->second.pending.clear();
    return "HECHO.";
}

// Returns one whole frame per call, or nothing until more bytes arrive. Bytes before 01 0D are
// discarded; a lone 01 at the very end is kept because it may begin a header. Byte 7 gives the
// body length, and one check byte follows, so a length byte of 6 makes a frame of kHeaderLength +
// 7 bytes.
std::optional<std::string> FrameAssembler::next() {
    while (true) {
        // A request starts with 01 0D.
        std::size_t start = 0;
        while (start < buffer_.size() &&
               !(buffer_[start] == '\x01' && (start + 1 == buffer_.size() || buffer_[start + 1] == '\x0D')))
            ++start;
        buffer_.erase(0, start);
        if (buffer_.size() < kHeaderLength) return std::nullopt;
        if (static_cast<std::uint8_t>(buffer_[8]) != CalcularChecksum(buffer_, 0, 8)) {
            // Dropping only the 01 lets a real header that starts inside the false one still be
            // found.
            buffer_.erase(0, 1);  // not a header after all: look further on
            continue;
        }
        const std::size_t total = kHeaderLength + static_cast<std::uint8_t>(buffer_[7]) + 1;
        if (buffer_.size() < total) return std::nullopt;
        std::string frame = buffer_.substr(0, total);
        buffer_.erase(0, total);
        return frame;
    }
}

}  // namespace relaysim
