/*
 * Tests the reading and saving of the five serial-port settings kept in the [COMMS] section of the
 * ini file that gFicheroIni names. Each test starts from the sentinel record kAntes and compares
 * all five fields at once through campos, so a test sees both what a call wrote and what it left
 * alone. Reading gives the read defaults when the file or the section is missing, and reads the
 * keys in their fixed order, stopping with false at the first value out of range. Saving rewrites
 * only the values of the COMMS lines and must read back equal.
 */
#include "link/parametros_puerto.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "support/temp_folder.h"

namespace {

using testing_support::readText;
using testing_support::TempFolder;
using testing_support::writeText;

// Each field goes through int{} so the five values compare against a tuple of plain ints, and
// gtest prints them as numbers when a test fails.
auto campos(const ParametrosPuerto& p) {
    return std::make_tuple(int{p.Puerto}, p.Velocidad, int{p.Paridad}, int{p.LongitudPalabra},
                           int{p.BitsStop});
}

// A record with no default value in any field, to see which fields a call touches.
const ParametrosPuerto kAntes{7, 1200, 2, 7, 2};

class ParametrosPuertoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset runs before gFicheroIni is set, so it cannot wipe the temporary path. The
        // reset in TearDown keeps that path from reaching later tests after the folder is gone.
        ResetGlobales();
        gFicheroIni = folder.file("qz_tarvo32.ini");
    }
    void TearDown() override { ResetGlobales(); }
    TempFolder folder;
};

TEST_F(ParametrosPuertoTest, FileWithoutCommsGivesTheReadDefaults) {
    // The file exists but has no [COMMS] section. Every field of kAntes is still replaced by a
    // default.
    writeText(gFicheroIni, "[IDIOMA]\r\nIdioma=0\r\n");
    ParametrosPuerto p = kAntes;
    EXPECT_TRUE(LeeParametrosPuerto(p));
    EXPECT_EQ(campos(p), std::make_tuple(2, 9600, 0, 8, 0));
}

// Nothing is written, so the ini file does not exist at all.
TEST_F(ParametrosPuertoTest, MissingFileGivesTheReadDefaults) {
    ParametrosPuerto p = kAntes;
    EXPECT_TRUE(LeeParametrosPuerto(p));
    EXPECT_EQ(campos(p), std::make_tuple(2, 9600, 0, 8, 0));
}

TEST_F(ParametrosPuertoTest, ReadsEveryKey) {
    writeText(gFicheroIni, "[COMMS]\nPuerto=5\nVelocidad=115200\nParidad=4\nLongitudPalabra=7\nBitsStop=1\n");
    ParametrosPuerto p = kAntes;
    EXPECT_TRUE(LeeParametrosPuerto(p));
    EXPECT_EQ(campos(p), std::make_tuple(5, 115200, 4, 7, 1));
}

// One key out of its field's range: the keys before it are read, it and the
// keys after it keep what the record held.
struct FueraDeRango {
    const char* clave;
    const char* valor;
    std::tuple<int, int, int, int, int> despues;
};

class LeeParametrosFueraDeRangoTest : public ParametrosPuertoTest,
                                      public ::testing::WithParamInterface<FueraDeRango> {};

TEST_P(LeeParametrosFueraDeRangoTest, StopsAtThatKeyWithFalse) {
    std::string texto = "[COMMS]\r\n";
    // All five keys are written in reading order. The key under test gets the bad value, Velocidad
    // gets 19200, and every other key gets 1.
    for (const char* clave : {"Puerto", "Velocidad", "Paridad", "LongitudPalabra", "BitsStop"}) {
        std::string valor = std::string(clave) == GetParam().clave ? GetParam().valor
                            : std::string(clave) == "Velocidad"    ? "19200"
                                                                   : "1";
        texto += std::string(clave) + "=" + valor + "\r\n";
    }
    writeText(gFicheroIni, texto);
    ParametrosPuerto p = kAntes;
    EXPECT_FALSE(LeeParametrosPuerto(p));
    EXPECT_EQ(campos(p), GetParam().despues);
}

// Take the Paridad case: Puerto=1 and Velocidad=19200 are read, 256 is rejected, and Paridad,
// LongitudPalabra and BitsStop keep 2, 7 and 2 from kAntes.
INSTANTIATE_TEST_SUITE_P(Keys, LeeParametrosFueraDeRangoTest,
                         ::testing::Values(FueraDeRango{"Puerto", "300", {7, 1200, 2, 7, 2}},
                                           FueraDeRango{"Puerto", "-1", {7, 1200, 2, 7, 2}},
                                           FueraDeRango{"Velocidad", "99999999999", {1, 1200, 2, 7, 2}},
                                           FueraDeRango{"Paridad", "256", {1, 19200, 2, 7, 2}},
                                           FueraDeRango{"LongitudPalabra", "300", {1, 19200, 1, 7, 2}},
                                           FueraDeRango{"BitsStop", "1000", {1, 19200, 1, 1, 2}}));

// A speed of 0 lies in range for reading, so it is stored and the call still returns true.
TEST_F(ParametrosPuertoTest, UnusableSpeedIsKeptAsRead) {
    writeText(gFicheroIni, "[COMMS]\r\nVelocidad=0\r\n");
    ParametrosPuerto p = kAntes;
    EXPECT_TRUE(LeeParametrosPuerto(p));
    EXPECT_EQ(p.Velocidad, 0);
}

TEST_F(ParametrosPuertoTest, SavedSettingsReadBackAndOnlyTheirLinesChange) {
    const std::string antes =
        "[VERSION]\r\nVersion=1.0.6\r\n\r\n"
        "[COMMS]\r\nPuerto=1\r\nVelocidad=19200\r\nParidad=0\r\nLongitudPalabra=8\r\nBitsStop=0\r\n\r\n"
        "[DIRS]\r\nTrabajo=/w/\r\n";
    writeText(gFicheroIni, antes);
    const ParametrosPuerto guardados{4, 38400, 2, 7, 1};
    ASSERT_TRUE(GuardaParametrosPuerto(guardados));
    // The other sections, the blank lines and the CRLF endings come back byte for byte. Only the
    // five values change.
    EXPECT_EQ(readText(gFicheroIni),
              "[VERSION]\r\nVersion=1.0.6\r\n\r\n"
              "[COMMS]\r\nPuerto=4\r\nVelocidad=38400\r\nParidad=2\r\nLongitudPalabra=7\r\nBitsStop=1\r\n\r\n"
              "[DIRS]\r\nTrabajo=/w/\r\n");
    ParametrosPuerto leidos;
    EXPECT_TRUE(LeeParametrosPuerto(leidos));
    EXPECT_EQ(campos(leidos), campos(guardados));
}

TEST_F(ParametrosPuertoTest, FailedSaveGivesFalseAndLeavesTheFile) {
    const std::string antes = "[COMMS]\r\nPuerto=1\r\n";
    writeText(gFicheroIni, antes);
    // With the file read-only, the save cannot write, so the call must report false.
    std::filesystem::permissions(gFicheroIni, std::filesystem::perms(0444));
    EXPECT_FALSE(GuardaParametrosPuerto(ParametrosPuerto{}));
    EXPECT_EQ(readText(gFicheroIni), antes);
}

}  // namespace
