/*
 * Checks the decoders of the control manoeuvre tables against images set in a simulated relay. The
 * three condition tables each take 20-byte records: two 64-bit and two 16-bit little-endian
 * fields, stored as hex text, most significant first. The five timer tables read unsigned 16-bit
 * words. The confirmation wait stores each word only if it fits a signed 16-bit field. Each
 * decoder takes the file path and returns 1 once it stores the rows. A refused image returns 0,
 * leaves the file unchanged and puts one message in ui.
 */
#include "link/decodificacion_maniobras.h"

#include <gtest/gtest.h>

#include <ostream>

#include "recepcion_fixture.h"

namespace {

using recepcion_test::kDemoFull;
using recepcion_test::RecepcionTest;

class ManiobrasTest : public RecepcionTest {
protected:
    void SetUp() override {
        RecepcionTest::SetUp();
        connectTo(kDemoFull);
        path = prepared("recibida.cnf");
    }
    std::string path;
};

struct ConditionCase {
    const char* name;
    const char* record;  // 20 bytes
    const char* mascaraBitMando;
    const char* mascaraEstado;
    const char* valorBitMando;
    const char* valorEstado;
};

// Lets gtest print a case by its name rather than by its fields.
void PrintTo(const ConditionCase& c, std::ostream* out) {
    *out << c.name;
}

class ConditionTest : public ManiobrasTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, WordsBecomeHexTextMostSignificantFirst) {
    const ConditionCase& c = GetParam();
    // Each of the three tables is decoded alike; row 2 gets the record.
    for (const char* table : {"Actuacion CTRL", "Fallo CTRL", "Exito CTRL"})
        setImage(table, std::string(40, '0') + c.record);
    EXPECT_EQ(LeeActuacionCTRL(path), 1);
    EXPECT_EQ(LeeFalloCTRL(path), 1);
    EXPECT_EQ(LeeExitoCTRL(path), 1);
    for (const char* table : {"Actuacion CTRL", "Fallo CTRL", "Exito CTRL"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(cell(path, table, 2, "MascaraBitMando"), c.mascaraBitMando);
        EXPECT_EQ(cell(path, table, 2, "MascaraEstado"), c.mascaraEstado);
        EXPECT_EQ(cell(path, table, 2, "ValorBitMando"), c.valorBitMando);
        EXPECT_EQ(cell(path, table, 2, "ValorEstado"), c.valorEstado);
        EXPECT_EQ(cell(path, table, 2, "Codificacion"), c.record);
        EXPECT_EQ(cell(path, table, 1, "ValorEstado"), "0000");
    }
}

// Example, CommandBitFive: bytes 10 00 … 00 give MascaraBitMando 0000000000000010, and two zero
// bytes give MascaraEstado 0000. Bytes 10 32 54 76 98 1B AD CF reverse to CFAD1B9876543210, and FE
// 01 to 01FE.
INSTANTIATE_TEST_SUITE_P(
    Records, ConditionTest,
    ::testing::Values(ConditionCase{"Zeros", "0000000000000000000000000000000000000000", "0000000000000000",
                                    "0000", "0000000000000000", "0000"},
                      // Command bits 1 and 64, external states 1 and 2.
                      ConditionCase{"FirstAndLastBits", "0100000000000080030000000000000000000000",
                                    "8000000000000001", "0003", "0000000000000000", "0000"},
                      ConditionCase{"CommandBitFive", "1000000000000000000010325476981BADCFFE01",
                                    "0000000000000010", "0000", "CFAD1B9876543210", "01FE"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TimerCase {
    const char* name;
    // Each decoder reads its own table from the file at the given path.
    std::int16_t (*decoder)(const std::string&);
    const char* table;
    const char* field;
};

void PrintTo(const TimerCase& c, std::ostream* out) {
    *out << c.name;
}

class TimerTest : public ManiobrasTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTest, WordsReadUnsigned) {
    const TimerCase& c = GetParam();
    // Words E803, 0100, 409C and FFFF read little-endian and unsigned as 1000, 1, 40000 and 65535.
    // The fifth row lies past the image and reads 0 with image 0000.
    setImage(c.table, "E8030100409CFFFF");
    EXPECT_EQ(c.decoder(path), 1);
    const auto values = column(path, c.table, c.field);
    EXPECT_EQ(std::vector<std::string>(values.begin(), values.begin() + 5),
              (std::vector<std::string>{"1000", "1", "40000", "65535", "0"}));
    const auto images = column(path, c.table, "Codificacion");
    EXPECT_EQ(std::vector<std::string>(images.begin(), images.begin() + 5),
              (std::vector<std::string>{"E803", "0100", "409C", "FFFF", "0000"}));
    EXPECT_TRUE(ui.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TimerTest,
    ::testing::Values(TimerCase{"TiempoPrevio", LeeTiempoPrevioCTRL, "TiempoPrevio CTRL", "TiempoActuacion"},
                      TimerCase{"TiempoSalida", LeeTiempoSalidaCTRL, "TiempoSalida CTRL", "TiempoSalida"},
                      TimerCase{"TiempoFallo", LeeTiempoFalloCTRL, "TiempoFallo CTRL", "TiempoFallo"},
                      TimerCase{"TiempoEntradas", LeeTiempoEntradasCTRL, "TiempoEntradas CTRL",
                                "TemporizadorEntradaControl"},
                      TimerCase{"TiempoAperturaCierre", LeeTiempoAperturaCierreCTRL,
                                "TiempoAperturaCierre CTRL", "Temporizador"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManiobrasTest, ConfirmationTimeOutsOutsideTheFormsRangeAreStoredAsReceived) {
    // Words 0x0000 and 0x003D are stored as 0 and 61, exactly as received.
    setImage("EsperaConfirmacion CTRL", "00003D00");
    EXPECT_EQ(LeeEsperaConfirmacionCTRL(path), 1);
    EXPECT_EQ(cell(path, "EsperaConfirmacion CTRL", 1, "Tiempo"), "0");
    EXPECT_EQ(cell(path, "EsperaConfirmacion CTRL", 2, "Tiempo"), "61");
}

TEST_F(ManiobrasTest, TimeOutTheFieldCannotHoldIsReportedNotStored) {
    const auto before = content(path);
    setImage("EsperaConfirmacion CTRL", "0A00409C");  // 40000: the field holds up to 32767
    // Row 1's value of 10 fits but is not stored either: the whole image is refused.
    EXPECT_EQ(LeeEsperaConfirmacionCTRL(path), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("(108)"), std::string::npos) << ui.messages[0].text;
    EXPECT_EQ(content(path), before);
}

}  // namespace
