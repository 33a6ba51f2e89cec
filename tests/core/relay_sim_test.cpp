// The simulated relay's own behaviour, driven with frames directly (no port).
#include "relay_sim.h"

#include <gtest/gtest.h>

#include "link/conversiones.h"
#include "platform/db.h"
#include "support/temp_folder.h"

namespace {

using namespace frames;
using relaysim::Fault;
using relaysim::Relay;
using relaysim::RequestKind;

// Builds a request frame; the defaults are relay 1 and function 4, and the zero is a field these
// tests never vary.
std::string Frame(Command command, std::uint8_t cpu, std::uint8_t group, std::uint16_t value,
                  std::string payload = {}, std::uint8_t relay = 1, std::uint8_t function = 4) {
    return TramaPeticion(Request{relay, cpu, command, function, 0, group, value, std::move(payload)});
}

// The data of a single-piece reply.
std::string DataOf(const std::vector<relaysim::ReplyPiece>& pieces) {
    // Any reply that is not exactly one piece gives a marker, so comparisons fail and show the
    // piece count.
    if (pieces.size() != 1) return "<" + std::to_string(pieces.size()) + " pieces>";
    const std::string& reply = pieces[0].bytes;
    // Drops the 15-byte header and the final byte, leaving only the reply's data.
    return reply.substr(15, reply.size() - 16);
}

// A model database with two groups; the second lists one block and lacks
// the block columns after indice2.
std::string MakeModel(const testing_support::TempFolder& folder) {
    const std::string path = folder.file("MODEL.mdb");
    auto database = db::Database::create(path);
    database->execute(
        "CREATE TABLE \"QZ_tarvo Configuracion\" (CPU SMALLINT, GRUPO SMALLINT, NombreTablaCONST TEXT, "
        "NumeroEntidades SMALLINT, NumeroEntidadesTotal SMALLINT, indice1 SMALLINT, indice2 SMALLINT)");
    // Group 0/3 lists blocks of 2 and 3 words.
    database->execute("INSERT INTO \"QZ_tarvo Configuracion\" VALUES (0, 3, 'Eventos PROT', 4, 4, 2, 3)");
    // The spaces around the name and indice2 of 0 check that the name is trimmed and that zero
    // ends the block list.
    database->execute("INSERT INTO \"QZ_tarvo Configuracion\" VALUES (2, 5, ' Grafico COMU ', 1, 1, 12, 0)");
    return path;
}

TEST(RelaySim, GroupsAreSizedFromTheModelDatabase) {
    testing_support::TempFolder folder;
    Relay relay;
    relay.loadModel(MakeModel(folder));
    // Blocks are sized in words from the indice columns; a block past the list is empty.
    EXPECT_EQ(relay.block(0, 3, 1).size(), 2u);
    EXPECT_EQ(relay.block(0, 3, 2).size(), 3u);
    EXPECT_TRUE(relay.block(0, 3, 3).empty());

    // 12 bytes are 3 words, the size of block 2, so it is accepted; 8 bytes are refused as the
    // wrong length.
    EXPECT_EQ(DataOf(relay.answer(Frame(Command::Write, 0, 3, 2, std::string(12, 'a')))), "PUEDO.");
    EXPECT_EQ(DataOf(relay.answer(Frame(Command::Write, 0, 3, 2, std::string(8, 'a')))),
              std::string("FALLO.") + static_cast<char>(relaysim::kCodeWrongLength));
    // There is no block 3, and CPU 1 has no group 3; each gets its own code.
    EXPECT_EQ(DataOf(relay.answer(Frame(Command::Write, 0, 3, 3, std::string(8, 'a')))),
              std::string("FALLO.") + static_cast<char>(relaysim::kCodeUnknownBlock));
    EXPECT_EQ(DataOf(relay.answer(Frame(Command::Write, 1, 3, 1, std::string(8, 'a')))),
              std::string("FALLO.") + static_cast<char>(relaysim::kCodeUnknownGroup));
    // The display takes as many 12-word blocks as its image needs.
    EXPECT_EQ(DataOf(relay.answer(Frame(Command::Write, 2, 5, 40, std::string(48, 'b')))), "PUEDO.");
    // The display group listed only one 12-word block, yet blocks 40 and 41 both exist: block 41
    // was never written and reads as 48 zero bytes.
    EXPECT_EQ(DataOf(relay.answer(Frame(Command::Read, 2, 5, 41))), std::string(48, '\0'));
}

TEST(RelaySim, ConfirmNeedsThePassword) {
    Relay relay;
    relay.addGroup(0, 3, {1});
    relay.setPassword(4321);
    // A write is held until it is confirmed: the block stays 0 after a wrong password and becomes
    // 77 only after the right one.
    relay.answer(Frame(Command::Write, 0, 3, 1, LongACadena(77)));
    EXPECT_EQ(DataOf(relay.answer(Frame(Command::Confirm, 0, 3, 0, LongACadena(4320)))),
              std::string("FALLO.") + static_cast<char>(relaysim::kCodeWrongPassword));
    EXPECT_EQ(relay.block(0, 3, 1), std::vector<std::int32_t>{0});
    EXPECT_EQ(DataOf(relay.answer(Frame(Command::Confirm, 0, 3, 0, LongACadena(4321)))), "HECHO.");
    EXPECT_EQ(relay.block(0, 3, 1), std::vector<std::int32_t>{77});
}

TEST(RelaySim, LogNeverShowsThePassword) {
    Relay relay;
    relay.addGroup(0, 3, {1});
    relay.answer(Frame(Command::Confirm, 0, 3, 0, LongACadena(98765)));
    const auto log = relay.log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, RequestKind::Confirm);
    const std::string line = log[0].describe();
    EXPECT_EQ(line.find("98765"), std::string::npos);
    // The password must not show up in decimal or in hex; it is masked with asterisks.
    EXPECT_EQ(line.find(LongAHex(98765)), std::string::npos);
    EXPECT_NE(line.find("****"), std::string::npos);
}

TEST(RelaySim, FaultsApplyInTurnToTheRequestsTheyName) {
    Relay relay;
    relay.addGroup(0, 3, {1});
    // The first plan silences two writes; the second refuses one request of any kind with code 9.
    relay.injectFault({Fault::Silence, 2, RequestKind::Write});
    relay.injectFault({Fault::Refuse, 1, std::nullopt, 9});
    // A read is not a write: the first plan waits.
    EXPECT_EQ(DataOf(relay.answer(Frame(Command::Read, 0, 3, 1))), std::string(4, '\0'));
    EXPECT_TRUE(relay.answer(Frame(Command::Write, 0, 3, 1, LongACadena(1))).empty());
    EXPECT_TRUE(relay.answer(Frame(Command::Write, 0, 3, 1, LongACadena(1))).empty());
    // With both writes silenced the second plan is at the front, and this read gets FALLO. with
    // code 9; after that, reads are normal again.
    EXPECT_EQ(DataOf(relay.answer(Frame(Command::Read, 0, 3, 1))), std::string("FALLO.\x09"));
    EXPECT_EQ(DataOf(relay.answer(Frame(Command::Read, 0, 3, 1))), std::string(4, '\0'));
}

TEST(RelaySim, OtherRelaysAndBrokenFramesGetNoAnswer) {
    Relay relay;
    relay.setRelayNumber(3);
    // A frame for relay 4 and a frame with a broken last byte both get no answer, yet both are
    // logged, giving three entries in all.
    EXPECT_TRUE(relay.answer(Frame(Command::Read, 2, 0, 0, {}, 4, 9)).empty());
    std::string broken = Frame(Command::Read, 2, 0, 0, {}, 3, 9);
    broken.back() = static_cast<char>(broken.back() ^ 1);
    EXPECT_TRUE(relay.answer(broken).empty());
    EXPECT_EQ(DataOf(relay.answer(Frame(Command::Read, 2, 0, 0, {}, 3, 9))),
              Relay::identification("QZ-DEMO", "DEMO"));
    EXPECT_EQ(relay.log().size(), 3u);
}

TEST(RelaySim, AssemblerFindsFramesInAStream) {
    const std::string a = Frame(Command::Read, 0, 3, 1);
    const std::string b = Frame(Command::Write, 0, 3, 1, "abcd");
    relaysim::FrameAssembler frames;
    // Noise first, a false start (01 0D with a bad check), then two frames in odd pieces.
    const std::string stream = std::string("\xFF\x01\x0D\x00\x00\x00\x00\x00\x00\x33", 10) + a + b;
    // 14 bytes are the noise and only the start of a, so there is no frame yet.
    frames.add(stream.substr(0, 14));
    EXPECT_FALSE(frames.next());
    // These bytes complete a and reach partway into b: a comes out, but b does not.
    frames.add(stream.substr(14, 20));
    EXPECT_EQ(frames.next(), a);
    EXPECT_FALSE(frames.next());
    frames.add(stream.substr(34));
    EXPECT_EQ(frames.next(), b);
    EXPECT_TRUE(frames.empty());
}

}  // namespace
