/*
 * Drives the relay link's block calls and connection against a simulated relay, and checks return
 * codes, the relay's request log, the boxes the fake UI records and the window events. Block
 * writes stay pending on the relay until a confirm commits them or a cancel drops them. Silent or
 * data-less attempts are repeated with the same frame, and a Retry/Cancel box appears after the
 * fourth failure. Refusals come back at once and are not retried. The mode-word tests cover the
 * order in which CPUs are stopped and started, and the connection tests cover how the
 * identification is split and padded and when the port is left closed.
 */
#include "link/comunicaciones_general.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <ostream>

#include "link/conversiones.h"
#include "link/tramas.h"
#include "link_test_fixture.h"

namespace {

using link_test::LinkTest;
using relaysim::Fault;
using relaysim::FaultPlan;
using relaysim::RequestKind;

// Group 3 of CPU 0: two blocks of three words.
class BlockTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        // The relay must know the group before any block is sent; its blocks of three words match
        // the NumeroPalabras that block() sets.
        relay().addGroup(0, 3, {3, 3});
        openPort();
    }

    // Only the first words.size() entries of Palabras are set. Block number 0 is what the confirm
    // and cancel calls receive.
    static BloqueRele block(std::int16_t number, std::vector<std::int32_t> words = {}) {
        BloqueRele b;
        b.NumeroRele = link_test::kRelay;
        b.CPU = 0;
        b.GRUPO = 3;
        b.NumeroBloque = number;
        b.NumeroPalabras = 3;
        for (std::size_t k = 0; k < words.size(); ++k) b.Palabras[k] = words[k];
        return b;
    }
};

TEST_F(BlockTest, WrittenGroupIsConfirmedAndReadsBack) {
    // -2 and 0x7FFFFFFF check that negative and largest signed 32-bit words survive the round
    // trip.
    ASSERT_EQ(EscribeBloque(block(1, {1, -2, 0x7FFFFFFF})), 0);
    ASSERT_EQ(EscribeBloque(block(2, {4, 5, 6})), 0);
    EXPECT_EQ(relay().block(0, 3, 1), (std::vector<std::int32_t>{0, 0, 0}));  // not confirmed yet
    ASSERT_EQ(ConfirmaEscritura(block(0)), 0);

    BloqueRele read = block(1);
    // The read returns its byte count: three words of four bytes give 12.
    EXPECT_EQ(LeeBloque(read), 12);
    EXPECT_EQ(read.Palabras[0], 1);
    EXPECT_EQ(read.Palabras[1], -2);
    EXPECT_EQ(read.Palabras[2], 0x7FFFFFFF);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(BlockTest, CancelledWritesAreDropped) {
    ASSERT_EQ(EscribeBloque(block(1, {9, 9, 9})), 0);
    // The cancel discards the pending write, so the later confirm has nothing to commit and block
    // 1 still reads zero.
    ASSERT_EQ(CancelaEscritura(block(0)), 0);
    ASSERT_EQ(ConfirmaEscritura(block(0)), 0);
    EXPECT_EQ(relay().block(0, 3, 1), (std::vector<std::int32_t>{0, 0, 0}));
}

TEST_F(BlockTest, WrongPasswordIsTheRelaysRefusal) {
    ASSERT_EQ(EscribeBloque(block(1, {9, 9, 9})), 0);
    // The password changes only after the write, so only the confirm carries the wrong one, and
    // the relay's refusal code is returned as it is.
    gClaveRele = link_test::kPassword + 1;
    EXPECT_EQ(ConfirmaEscritura(block(0)), relaysim::kCodeWrongPassword);
    EXPECT_EQ(requests(RequestKind::Confirm).size(), 1u);  // a refusal is not retried
    EXPECT_EQ(relay().block(0, 3, 1), (std::vector<std::int32_t>{0, 0, 0}));
}

TEST_F(BlockTest, ThreeSilentAttemptsThenAnAnswerNeedNoBox) {
    // Three silent attempts and an answer on the fourth make four writes. The box is due only
    // after a fourth failure, so none appears.
    relay().injectFault({Fault::Silence, 3});
    EXPECT_EQ(EscribeBloque(block(1, {1, 2, 3})), 0);
    EXPECT_TRUE(ui.messages.empty());
    // Every repeat sends the very bytes of the first attempt.
    const auto writes = requests(RequestKind::Write);
    ASSERT_EQ(writes.size(), 4u);
    for (const auto& w : writes) EXPECT_EQ(w.frame, writes[0].frame);
    // The payload is the LongACadena encoding of each word, concatenated in word order.
    EXPECT_EQ(writes[0].request.payload, LongACadena(1) + LongACadena(2) + LongACadena(3));
}

TEST_F(BlockTest, RefusalIsReturnedAtOnce) {
    // Refusal code 7 for one request of any kind; it is the result, after a single request.
    relay().injectFault({Fault::Refuse, 1, std::nullopt, 7});
    EXPECT_EQ(EscribeBloque(block(1, {1, 2, 3})), 7);
    EXPECT_EQ(requests(RequestKind::Write).size(), 1u);
    EXPECT_TRUE(ui.messages.empty());
}

// A refused read of a one-word block yields kLecturaRechazada rather than the refusal code taken
// as the word, and Palabras keeps its earlier 55.
TEST_F(BlockTest, RefusedReadOfAOneWordBlockIsNotTakenForData) {
    relay().addGroup(0, 5, {1});
    BloqueRele b = block(1);
    b.GRUPO = 5;
    b.NumeroPalabras = 1;
    b.Palabras[0] = 55;
    relay().injectFault({Fault::Refuse, 1, RequestKind::Read, 7});
    EXPECT_EQ(LeeBloque(b), kLecturaRechazada);
    EXPECT_EQ(b.Palabras[0], 55);
    EXPECT_EQ(requests(RequestKind::Read).size(), 1u);
}

TEST_F(BlockTest, RefusalWithoutAUsableCodeIsAFailure) {
    // Code 0 would read as success; a missing code byte is no code at all.
    relay().injectFault({Fault::Refuse, 1, std::nullopt, 0});
    EXPECT_EQ(EscribeBloque(block(1, {1, 2, 3})), kBodyTooShort);
    relay().injectFault({Fault::RefuseWithoutCode});
    EXPECT_EQ(ConfirmaEscritura(block(0)), kBodyTooShort);
    // Each refusal costs exactly one request; neither one is repeated.
    EXPECT_EQ(requests(RequestKind::Write).size(), 1u);
    EXPECT_EQ(requests(RequestKind::Confirm).size(), 1u);
}

TEST_F(BlockTest, RetryInTheBoxTriesAgainWithWindowEvents) {
    // Five silent attempts: attempts 1 to 4 fail and a box is shown, Retry makes attempt 5, which
    // fails and asks again, and the second Retry makes attempt 6, which succeeds. Each Retry
    // refreshes the progress window, and events are pumped while the box waits.
    relay().injectFault({Fault::Silence, 5});
    ui.answers = {ui::Answer::Retry, ui::Answer::Retry};
    EXPECT_EQ(EscribeBloque(block(1, {1, 2, 3})), 0);
    ASSERT_EQ(ui.messages.size(), 2u);  // after attempt 4 and after attempt 5
    EXPECT_EQ(requests(RequestKind::Write).size(), 6u);
    EXPECT_EQ(windows.events, (std::vector<std::string>{"progress refreshed", "progress refreshed"}));
    EXPECT_GT(ui.eventPumps, 0);
}

TEST_F(BlockTest, ReadFillsOnlyWhenTheBlockIsWhole) {
    // The relay holds two words, but three are asked for, so each reply is too short. After four
    // attempts the box is shown, Cancel ends with kBodyTooShort, and Palabras is left as it was.
    relay().addGroup(0, 4, {2});  // the relay knows a shorter block than we ask for
    BloqueRele b = block(1);
    b.GRUPO = 4;
    b.Palabras[0] = 55;
    ui.answers = {ui::Answer::Cancel};
    EXPECT_EQ(LeeBloque(b), kBodyTooShort);
    EXPECT_EQ(b.Palabras[0], 55);
    EXPECT_EQ(requests(RequestKind::Read).size(), 4u);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Block read failed");
}

struct CancelCase {
    const char* name;
    RequestKind kind;
    std::string text;
    // PrintTo makes gtest show the case by its name.
    friend void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }
};

// Runs the operation chosen by kind. Every kind that is not Read, Write or Confirm runs the
// cancel.
std::int16_t RunOperation(RequestKind kind, BloqueRele& b) {
    switch (kind) {
        case RequestKind::Read:
            return LeeBloque(b);
        case RequestKind::Write:
            return EscribeBloque(b);
        case RequestKind::Confirm:
            return ConfirmaEscritura(b);
        default:
            return CancelaEscritura(b);
    }
}

class BlockCancel : public BlockTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(BlockCancel, FourFailuresAskAndCancelGivesTheLastLinkResult) {
    // Four silent attempts of the chosen kind lead to one critical Retry/Cancel box titled ERROR,
    // and Cancel returns kNoReply, the result of the last attempt.
    relay().injectFault({Fault::Silence, 4, GetParam().kind});
    ui.answers = {ui::Answer::Cancel};
    BloqueRele b = block(1, {1, 2, 3});
    EXPECT_EQ(RunOperation(GetParam().kind, b), kNoReply);
    EXPECT_EQ(requests(GetParam().kind).size(), 4u);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, GetParam().text);
    EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::RetryCancel);
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
    EXPECT_EQ(ui.messages[0].title, "ERROR");
}

TEST_P(BlockCancel, AReplyWithoutDataIsNoSuccessAfterCancel) {
    // Replies that carry no data are failures too: after Cancel the result is kBodyTooShort, not
    // the 0 of success.
    relay().injectFault({Fault::NoData, 4, GetParam().kind});
    ui.answers = {ui::Answer::Cancel};
    BloqueRele b = block(1, {1, 2, 3});
    EXPECT_EQ(RunOperation(GetParam().kind, b), kBodyTooShort);
    EXPECT_EQ(ui.messages.size(), 1u);
}

// The last argument names each instance after its case, such as Operations/BlockCancel.X/Read.
INSTANTIATE_TEST_SUITE_P(Operations, BlockCancel,
                         ::testing::Values(CancelCase{"Read", RequestKind::Read, "Block read failed"},
                                           CancelCase{"Write", RequestKind::Write, "Block write failed"},
                                           CancelCase{"Confirm", RequestKind::Confirm, "Confirm failed"},
                                           CancelCase{"Cancel", RequestKind::Cancel, "Cancel failed"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Blocks of 61 words for a write and 66 words for a read are refused before sending: the relay log
// stays empty and no box appears.
TEST_F(BlockTest, BlocksTooLargeForAFrameAreRefusedWithoutSending) {
    BloqueRele b = block(1);
    b.NumeroPalabras = 61;
    EXPECT_EQ(EscribeBloque(b), kBodyTooShort);
    b.NumeroPalabras = 66;
    EXPECT_EQ(LeeBloque(b), kBodyTooShort);
    EXPECT_TRUE(relay().log().empty());
    EXPECT_TRUE(ui.messages.empty());
}

// ---- CPU mode word ----

class ModeWordTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        openPort();
    }

    // Appends one group per listed CPU, numbering groups from 3 upward by the current count, and
    // keeps NumGruposCONST equal to the list size. A CPU may be listed twice.
    void useGroupsOn(std::initializer_list<std::int16_t> cpus) {
        for (std::int16_t cpu : cpus) {
            GrupoCONST g;
            g.CPU = cpu;
            g.GRUPO = static_cast<std::int16_t>(3 + GruposCONST.size());
            g.NombreTablaCONST = "Tabla " + std::to_string(cpu);
            GruposCONST.push_back(g);
        }
        NumGruposCONST = static_cast<std::int16_t>(GruposCONST.size());
    }

    // CPU and data of each mode word write, in order.
    std::vector<std::pair<int, std::string>> modeWrites() const {
        // Pairs each write's CPU with its payload, in log order.
        std::vector<std::pair<int, std::string>> writes;
        for (const auto& w : requests(RequestKind::Write))
            writes.emplace_back(w.request.cpu, w.request.payload);
        return writes;
    }
};

TEST_F(ModeWordTest, OnlyCommunicationsWhenTheModelHasNoOtherCPU) {
    // Only CPU 2 has groups, listed twice. Stopping then reads no state, writes CPU 2 once and
    // confirms once.
    useGroupsOn({2, 2});
    relay().setModeWord(2, 7);
    ASSERT_TRUE(EscribeModoCPUs(0));
    EXPECT_TRUE(requests(RequestKind::Read).empty());
    EXPECT_EQ(modeWrites(), (std::vector<std::pair<int, std::string>>{{2, LongACadena(0)}}));
    EXPECT_EQ(relay().modeWord(2), 0);
    EXPECT_EQ(requests(RequestKind::Confirm).size(), 1u);
}

TEST_F(ModeWordTest, StopsTwoOneZeroAndStartsZeroOneTwo) {
    // Stopping writes CPU 2, then 1, then 0, after reading the states of CPUs 0 and 1. The state
    // read from CPU 0, 0x05, is kept in CPUs[0].Estado.
    useGroupsOn({1, 0, 2});
    relay().setModeWord(0, 0x05);
    ASSERT_TRUE(EscribeModoCPUs(0));
    EXPECT_EQ(modeWrites(), (std::vector<std::pair<int, std::string>>{
                                {2, LongACadena(0)}, {1, LongACadena(0)}, {0, LongACadena(0)}}));
    // The states were read before, CPU 0 then CPU 1.
    const auto reads = requests(RequestKind::Read);
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].request.cpu, 0);
    EXPECT_EQ(reads[1].request.cpu, 1);
    EXPECT_EQ(CPUs[0].Estado, 0x05);
    for (std::uint8_t cpu : {0, 1, 2}) EXPECT_EQ(relay().modeWord(cpu), 0);

    relay().clearLog();
    // Starting writes in the opposite order: CPU 0, 1, 2.
    ASSERT_TRUE(EscribeModoCPUs(1));
    EXPECT_EQ(modeWrites(), (std::vector<std::pair<int, std::string>>{
                                {0, LongACadena(1)}, {1, LongACadena(1)}, {2, LongACadena(1)}}));
    for (std::uint8_t cpu : {0, 1, 2}) EXPECT_EQ(relay().modeWord(cpu), 1);
}

TEST_F(ModeWordTest, UnansweredWriteIsCancelledAndTheOthersGoOn) {
    // The model lists only CPU 0, yet CPU 2 is written first. Its single silent write is not
    // repeated but cancelled, and CPU 0 is still written without a box.
    useGroupsOn({0});
    relay().injectFault({Fault::Silence, 1, RequestKind::Write});
    ASSERT_TRUE(EscribeModoCPUs(0));
    EXPECT_EQ(requests(RequestKind::Write).size(), 2u);
    ASSERT_EQ(requests(RequestKind::Cancel).size(), 1u);
    EXPECT_EQ(requests(RequestKind::Cancel)[0].request.cpu, 2);
    EXPECT_EQ(relay().modeWord(2), 1);  // left as it was
    EXPECT_EQ(relay().modeWord(0), 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ModeWordTest, LinkFaultOfTheConfirmStopsAtThatCPU) {
    useGroupsOn({0, 1});
    // A body-check fault on the confirm of CPU 2 makes the call return false before CPU 1 or CPU 0
    // is written, and without a box.
    relay().injectFault({Fault::BadBodyCheck, 1, RequestKind::Confirm});
    EXPECT_FALSE(EscribeModoCPUs(0));
    EXPECT_EQ(modeWrites(), (std::vector<std::pair<int, std::string>>{{2, LongACadena(0)}}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ModeWordTest, StateReadFaultEndsBeforeAnyWrite) {
    useGroupsOn({1});
    // Starting reads the states as well, and a silent read returns false before any write.
    relay().injectFault({Fault::Silence, 1, RequestKind::Read});
    EXPECT_FALSE(EscribeModoCPUs(1));
    EXPECT_TRUE(requests(RequestKind::Write).empty());
}

// ---- Communication-error box ----

TEST_F(LinkTest, CommErrorShowsOnlyInDebugMode) {
    // Without gDepuracion nothing is shown. With it, each code shows its own text, both beginning
    // with CRLF.
    MuestraErrorComunicacion(3);
    EXPECT_TRUE(windows.commErrors.empty());

    gDepuracion = true;
    MuestraErrorComunicacion(3);
    MuestraErrorComunicacion(kNoReply);
    EXPECT_EQ(windows.commErrors,
              (std::vector<std::string>{"\r\nLONGITUD ERRÓNEA DEL AÑO", "\r\nLINK FAILURE"}));
}

// ---- Relay connection ----

class ConnectTest : public LinkTest {
protected:
    // Four fields whose widths are 20, 8, 4 and 8 characters, as the assertions below show, for 40
    // bytes in all.
    std::string identification =
        relaysim::Relay::identification("QZ-DEMO-FULL01", "DEMOFULL", "0001", "20240101");
};

TEST_F(ConnectTest, ConnectsAndFillsTheIdentification) {
    relay().setIdentification(identification);
    MatriculaRele matricula;
    // The result is the identification's length, 40. Modelo is padded with blanks to 20
    // characters, and the wait window is shown and then closed.
    EXPECT_EQ(ConectaRele(matricula), 40);
    EXPECT_EQ(matricula.Modelo, "QZ-DEMO-FULL01      ");
    EXPECT_EQ(matricula.BaseDatos, "DEMOFULL");
    EXPECT_EQ(matricula.Dato3, "0001");
    EXPECT_EQ(matricula.Dato4, "20240101");
    EXPECT_TRUE(Driver().PuertoAbierto());
    EXPECT_EQ(windows.events, (std::vector<std::string>{"wait shown", "wait closed"}));
    EXPECT_TRUE(ui.messages.empty());

    // Closing the communication closes the port that the connection opened.
    CierraComunicacion();
    EXPECT_FALSE(Driver().PuertoAbierto());
}

TEST_F(ConnectTest, ShortIdentificationIsPaddedWithBlanks) {
    relay().setIdentification("QZ-MINI");
    MatriculaRele matricula;
    // Seven bytes fill only part of Modelo. The missing fields come back as blanks of their own
    // widths.
    EXPECT_EQ(ConectaRele(matricula), 7);
    EXPECT_EQ(matricula.Modelo, "QZ-MINI             ");
    EXPECT_EQ(matricula.BaseDatos, "        ");
    EXPECT_EQ(matricula.Dato4, "        ");
}

struct RefusedCase {
    const char* name;
    int relayNumber;
    bool silent;
    bool noDatabase;
    std::int16_t expected;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class ConnectRefused : public ConnectTest, public ::testing::WithParamInterface<RefusedCase> {};

// A silent relay gives kNoReply. A database field of NULs, or a relay number of 256 that does not
// fit a byte, gives 0. In every case the port is closed, matricula is untouched and one critical
// box is shown.
TEST_P(ConnectRefused, ClosesThePortAndSays591) {
    if (GetParam().silent) relay().injectFault({Fault::Silence});
    // The 8 bytes at offset 20 are the database field.
    if (GetParam().noDatabase) identification.replace(20, 8, std::string(8, '\0'));
    relay().setIdentification(identification);
    gNumeroRele = GetParam().relayNumber;

    MatriculaRele matricula;
    matricula.Modelo = "before";
    EXPECT_EQ(ConectaRele(matricula), GetParam().expected);
    EXPECT_FALSE(Driver().PuertoAbierto());
    EXPECT_EQ(matricula.Modelo, "before");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The relay does not answer");
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
    EXPECT_EQ(ui.messages[0].title, "QZ_TARVO32");
    EXPECT_EQ(windows.events, (std::vector<std::string>{"wait shown", "wait closed"}));
}

INSTANTIATE_TEST_SUITE_P(Connection, ConnectRefused,
                         ::testing::Values(RefusedCase{"Silent", link_test::kRelay, true, false, kNoReply},
                                           RefusedCase{"NoModelDatabase", link_test::kRelay, false, true, 0},
                                           RefusedCase{"RelayNumberNotAByte", 256, false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectTest, MissingPortSendsNothing) {
    // Port 9 resolves through a symlink to a file that does not exist. The connection returns 0
    // with one box, and no byte reaches the relay.
    writeSettings("Puerto=9\r\nVelocidad=19200\r\n");
    ASSERT_EQ(::symlink(folder.file("gone").c_str(), (folder.path() + "ports/COM9").c_str()), 0);
    MatriculaRele matricula;
    EXPECT_EQ(ConectaRele(matricula), 0);
    EXPECT_FALSE(Driver().PuertoAbierto());
    EXPECT_TRUE(relay().log().empty());
    EXPECT_EQ(ui.messages.size(), 1u);
}

}  // namespace
