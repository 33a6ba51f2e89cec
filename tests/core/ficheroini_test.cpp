/*
 * Checks how the settings file named by gFicheroIni is written and read. EscribeIni writes the
 * whole file on a first run, while EscribeIdiomaIni and EscribeDirectoriosIni rewrite only their
 * own lines. LeeIdiomaIni, LeeDirectoriosIni and LeeCadenaIni read values back and keep defaults
 * when a file or key is missing. Every test resets the globals and points gFicheroIni into a
 * temporary folder, and several compare the file byte for byte with kPrimeraEjecucion.
 */
#include "shell/ficheroini.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/definiciones.h"
#include "support/temp_folder.h"

namespace {

using testing_support::readText;
using testing_support::TempFolder;
using testing_support::writeText;

// The folders the first run writes, trailing slash included; reads must return them exactly.
const char* const kModelos = "/opt/qz/models/";
const char* const kTrabajo = "/opt/qz/bin/work/";

// The file as the first run writes it with port 3: 17 lines, CR LF ends.
const std::string kPrimeraEjecucion =
    "[VERSION]\r\n"
    "Version=1.0.6\r\n"
    "\r\n"
    "[IDIOMA]\r\n"
    "Idioma=0\r\n"
    "\r\n"
    "[COMMS]\r\n"
    "Puerto=3\r\n"
    "Velocidad=19200\r\n"
    "Paridad=0\r\n"
    "LongitudPalabra=8\r\n"
    "BitsStop=0\r\n"
    "\r\n"
    "[DIRS]\r\n"
    "Trabajo=/opt/qz/bin/work/\r\n"
    "Modelos=/opt/qz/models/\r\n"
    "\r\n";

class FicheroIniTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Globals are reset both before and after each test, so none carries into another test.
        ResetGlobales();
        gFicheroIni = folder.file("qz_tarvo32.ini");
    }
    void TearDown() override { ResetGlobales(); }

    // The first run with the values kPrimeraEjecucion holds: port 3, speed 19200, word length 8
    // and zeros elsewhere.
    void primeraEjecucion() { ASSERT_TRUE(EscribeIni(3, 19200, 0, 8, 0, 0, kModelos, kTrabajo)); }

    TempFolder folder;
};

TEST_F(FicheroIniTest, FirstRunWritesTheWholeFileLineByLine) {
    primeraEjecucion();
    EXPECT_EQ(readText(gFicheroIni), kPrimeraEjecucion);

    // Start values that no read would give, so the checks show that each read wrote its output.
    std::uint8_t idioma = 9;
    EXPECT_TRUE(LeeIdiomaIni(idioma));
    EXPECT_EQ(idioma, 0);
    std::string modelos = "/x/", trabajo = "/y/";
    EXPECT_TRUE(LeeDirectoriosIni(modelos, trabajo));
    EXPECT_EQ(modelos, kModelos);  // the CR LF appended at first run is no part of the value
    EXPECT_EQ(trabajo, kTrabajo);
}

TEST_F(FicheroIniTest, FolderChangeReplacesOnlyItsLinesAndKeepsTheEmptyLineAfterModelos) {
    primeraEjecucion();
    ASSERT_TRUE(EscribeDirectoriosIni("/home/u/models/", "/home/u/work/"));
    std::string expected = kPrimeraEjecucion;
    // 25 and 23 are the lengths of the old lines, "Trabajo=" or "Modelos=" plus the folder; the
    // blank line after Modelos stays.
    expected.replace(expected.find("Trabajo=/opt/qz/bin/work/"), 25, "Trabajo=/home/u/work/");
    expected.replace(expected.find("Modelos=/opt/qz/models/"), 23, "Modelos=/home/u/models/");
    EXPECT_EQ(readText(gFicheroIni), expected);
}

TEST_F(FicheroIniTest, LanguageChangeRewritesOnlyTheIdiomaLineWithNothingAppended) {
    primeraEjecucion();
    ASSERT_TRUE(EscribeIdiomaIni(1));
    std::string expected = kPrimeraEjecucion;
    expected.replace(expected.find("Idioma=0"), 8, "Idioma=1");
    EXPECT_EQ(readText(gFicheroIni), expected);
}

TEST_F(FicheroIniTest, VersionStaysTheOneOfTheProgramThatCreatedTheFile) {
    std::string older = kPrimeraEjecucion;
    // Only the Version value differs, and the writers leave [VERSION] alone, so the file ends up
    // identical.
    older.replace(older.find("1.0.6"), 5, "0.9.1");
    writeText(gFicheroIni, older);
    ASSERT_TRUE(EscribeIdiomaIni(0));
    ASSERT_TRUE(EscribeDirectoriosIni(kModelos, kTrabajo));
    EXPECT_EQ(readText(gFicheroIni), older);
}

struct IdiomaCase {
    const char* contenido;  // the file; nullptr for no file
    bool resultado;
    int idioma;  // after the call, starting from 4
};

class LeeIdiomaIniTest : public FicheroIniTest, public ::testing::WithParamInterface<IdiomaCase> {};

TEST_P(LeeIdiomaIniTest, ReadsTheLanguageOrKeepsIt) {
    if (GetParam().contenido != nullptr) writeText(gFicheroIni, GetParam().contenido);
    std::uint8_t idioma = 4;
    EXPECT_EQ(LeeIdiomaIni(idioma), GetParam().resultado);
    EXPECT_EQ(idioma, GetParam().idioma);
}

// Values above 255, and negative ones, do not fit an std::uint8_t and fail, leaving 4; a file
// without [IDIOMA], or no file at all, gives true and the default 0.
INSTANTIATE_TEST_SUITE_P(Values, LeeIdiomaIniTest,
                         ::testing::Values(IdiomaCase{"[IDIOMA]\r\nIdioma=1\r\n", true, 1},
                                           IdiomaCase{"[IDIOMA]\r\nIdioma=255\r\n", true, 255},
                                           IdiomaCase{"[IDIOMA]\r\nIdioma=300\r\n", false, 4},
                                           IdiomaCase{"[IDIOMA]\r\nIdioma=-1\r\n", false, 4},
                                           IdiomaCase{"[COMMS]\r\nPuerto=1\r\n", true, 0},
                                           IdiomaCase{nullptr, true, 0}));

TEST_F(FicheroIniTest, EmptyOrMissingFolderKeysKeepTheCurrentFolders) {
    // An empty Trabajo= and an absent Modelos key both keep the caller's values.
    writeText(gFicheroIni, "[DIRS]\r\nTrabajo=\r\n");
    std::string modelos = "/def/models/", trabajo = "/def/work/";
    EXPECT_TRUE(LeeDirectoriosIni(modelos, trabajo));
    EXPECT_EQ(trabajo, "/def/work/");
    EXPECT_EQ(modelos, "/def/models/");
}

TEST_F(FicheroIniTest, LongWorkFolderReadsBackCutTo259Characters) {
    // 300 characters; both readers give the first 259 of them, which are the leading slash and 258
    // of the w's.
    std::string largo = "/" + std::string(298, 'w') + "/";
    ASSERT_EQ(largo.size(), 300u);
    primeraEjecucion();
    ASSERT_TRUE(EscribeDirectoriosIni(kModelos, largo));
    std::string modelos, trabajo;
    EXPECT_TRUE(LeeDirectoriosIni(modelos, trabajo));
    EXPECT_EQ(trabajo, largo.substr(0, 259));
    EXPECT_EQ(LeeCadenaIni("DIRS", "Trabajo", "", gFicheroIni).size(), 259u);
}

TEST_F(FicheroIniTest, LeeCadenaIniReadsAnyFile) {
    std::string otro = folder.file("otro.ini");
    // A file other than gFicheroIni, with plain LF line ends; a missing key yields the given
    // default.
    writeText(otro, "[S]\nClave=valor\n");
    EXPECT_EQ(LeeCadenaIni("S", "Clave", "def", otro), "valor");
    EXPECT_EQ(LeeCadenaIni("S", "Otra", "def", otro), "def");
}

TEST_F(FicheroIniTest, WritesThatCannotBeMadeGiveFalseAndLeaveTheFile) {
    primeraEjecucion();
    // 0444 leaves the file readable but not writable, so both writers return false and the bytes
    // stay.
    std::filesystem::permissions(gFicheroIni, std::filesystem::perms(0444));  // a read-only file
    EXPECT_FALSE(EscribeIdiomaIni(2));
    EXPECT_FALSE(EscribeDirectoriosIni("/a/", "/b/"));
    EXPECT_EQ(readText(gFicheroIni), kPrimeraEjecucion);

    writeText(folder.file("plain"), "x");
    // The folder is a regular file, so the file cannot be created; the reader finds nothing and
    // falls back to 0.
    gFicheroIni = folder.file("plain/qz_tarvo32.ini");  // its folder is a file
    EXPECT_FALSE(EscribeIni(1, 19200, 0, 8, 0, 0, kModelos, kTrabajo));
    std::uint8_t idioma = 3;
    EXPECT_TRUE(LeeIdiomaIni(idioma));  // nothing to read: the default
    EXPECT_EQ(idioma, 0);
}

}  // namespace
