/*
 * Tests the ini module on files written with writeText into a TempFolder. readInt and readString
 * look up a value by section and key, and they return the given default when the file, section or
 * key is absent or the value is empty. writeString changes a single line and keeps the rest of the
 * file. Reading accepts CRLF and bare LF line ends, compares names without regard to case, trims
 * values and cuts long values to kMaxValueLength without splitting a UTF-8 character. Every file
 * written ends its lines in CRLF, and a failed write leaves the old file in place with no
 * temporary beside it.
 */
#include "platform/ini.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace {

using testing_support::readText;
using testing_support::TempFolder;
using testing_support::writeText;

class IniTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = folder.file("test.ini");
};

// --- Reading -----------------------------------------------------------------

struct IntCase {
    const char* value;  // text after "Clave="
    long long expected;
};

class IniReadIntTest : public IniTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(IniReadIntTest, TakesTheLeadingDecimalNumber) {
    // Each value sits in a one-key section S. The default 77 lets an empty value be told apart
    // from a parsed 0.
    writeText(path, std::string("[S]\r\nClave=") + GetParam().value + "\r\n");
    EXPECT_EQ(ini::readInt(path, "S", "Clave", 77), GetParam().expected);
}

// Spaces and a leading sign are accepted, and parsing stops at the first non-digit, so 42abc gives
// 42, abc gives 0 and 0x10 stops after its 0. A number too large for long long saturates at
// LLONG_MAX.
INSTANTIATE_TEST_SUITE_P(Values, IniReadIntTest,
                         ::testing::Values(IntCase{"42", 42}, IntCase{"  42  ", 42}, IntCase{"42abc", 42},
                                           IntCase{"abc", 0}, IntCase{"0x10", 0}, IntCase{"-5", -5},
                                           IntCase{"+7", 7}, IntCase{"300", 300},
                                           IntCase{"", 77},  // an empty value reads as the default
                                           IntCase{"99999999999999999999999", LLONG_MAX}));

TEST_F(IniTest, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(ini::readInt(path, "S", "Clave", 9600), 9600);
    EXPECT_EQ(ini::readString(path, "S", "Clave", "def"), "def");
    writeText(path, "[S]\r\nOtra=1\r\n[T]\r\nClave=5\r\n");
    EXPECT_EQ(ini::readInt(path, "S", "Clave", 9600), 9600);  // the key of the next section does not count
    // A section that is absent gives the default.
    EXPECT_EQ(ini::readInt(path, "X", "Clave", -3), -3);
    EXPECT_EQ(ini::readString(path, "S", "Clave", "def"), "def");
}

TEST_F(IniTest, NamesCompareWithoutCaseAndValuesAreTrimmed) {
    writeText(path, "[Comms]\r\n  velocidad =  19200  \r\n");
    // Spaces around key and value are dropped, and section and key match whatever their case.
    EXPECT_EQ(ini::readInt(path, "COMMS", "Velocidad", 0), 19200);
    EXPECT_EQ(ini::readString(path, "comms", "VELOCIDAD", ""), "19200");
}

TEST_F(IniTest, ReadsFilesWithBareLineFeeds) {
    // Bare LF lines and a blank line between sections read the same as CRLF, and a value full of
    // slashes comes back whole.
    writeText(path, "[A]\nUno=1\n\n[B]\nDos=/home/u/work/\n");
    EXPECT_EQ(ini::readInt(path, "A", "Uno", 0), 1);
    EXPECT_EQ(ini::readString(path, "B", "Dos", ""), "/home/u/work/");
}

TEST_F(IniTest, EmptyValueReadsAsTheDefault) {
    writeText(path, "[DIRS]\r\nTrabajo=\r\n");
    EXPECT_EQ(ini::readString(path, "DIRS", "Trabajo", "/default/"), "/default/");
}

TEST_F(IniTest, LongValueIsCutTo259Characters) {
    // A 300-character value, a slash, 298 x and a slash, is cut to its first 259 bytes, the size
    // of kMaxValueLength.
    std::string folder = "/" + std::string(298, 'x') + "/";
    writeText(path, "[DIRS]\r\nTrabajo=" + folder + "\r\n");
    std::string read = ini::readString(path, "DIRS", "Trabajo", "");
    EXPECT_EQ(read.size(), ini::kMaxValueLength);
    EXPECT_EQ(read, folder.substr(0, 259));
}

TEST_F(IniTest, LongValueIsCutBetweenCharacters) {
    // "//" then two-byte characters: the 260th byte is the second half of one.
    std::string folder = "//";
    for (int i = 0; i < 200; ++i) folder += "\xC3\xA9";  // "é"
    writeText(path, "[DIRS]\r\nTrabajo=" + folder + "\r\n");
    std::string read = ini::readString(path, "DIRS", "Trabajo", "");
    // After the two slashes, character k fills bytes 2k+1 and 2k+2, so byte 259 is the first half
    // of character 129. Cutting there would leave half a character, so the result keeps only 258
    // bytes.
    EXPECT_EQ(read, folder.substr(0, 258));
}

TEST_F(IniTest, CommentsGarbageAndKeysOutsideSectionsAreNotValues) {
    // The key before any section, the commented line and the line without an equals sign are all
    // skipped.
    writeText(path,
              "Clave=fuera\r\n"
              "[S]\r\n"
              ";Clave=comentario\r\n"
              "Clave sin igual\r\n"
              "Clave=dentro\r\n"
              "[S]\r\n"
              "Clave=segunda\r\n");
    // The first section of a name wins, and only its real key line counts.
    EXPECT_EQ(ini::readString(path, "S", "Clave", ""), "dentro");
}

// --- Writing -----------------------------------------------------------------

TEST_F(IniTest, WritingCreatesFileSectionAndKey) {
    ASSERT_TRUE(ini::writeString(path, "COMMS", "Puerto", "3"));
    // A new file gets the section header and then the key line, each ending in CRLF, and a second
    // section is appended at the end.
    EXPECT_EQ(readText(path), "[COMMS]\r\nPuerto=3\r\n");
    ASSERT_TRUE(ini::writeString(path, "DIRS", "Trabajo", "/w/"));
    EXPECT_EQ(readText(path), "[COMMS]\r\nPuerto=3\r\n[DIRS]\r\nTrabajo=/w/\r\n");
}

TEST_F(IniTest, WritingReplacesOnlyThatKeyLineAndKeepsEveryOtherLine) {
    const std::string before =
        "; options\r\n"
        "[VERSION]\r\n"
        "Version=0.9.1\r\n"
        "\r\n"
        "something that is no key\r\n"
        "[DIRS]\r\n"
        "Trabajo=/old/work/\r\n"
        "Modelos=/old/models/\r\n"
        "\r\n"
        "[Extra]\r\n"
        "x = 1\r\n";
    writeText(path, before);
    // Section and key are matched in any case, and only that one line changes. Comments, blank
    // lines, text that is no key and the other sections stay byte for byte.
    ASSERT_TRUE(ini::writeString(path, "dirs", "modelos", "/new/models/"));
    std::string expected = before;
    // The key keeps the spelling the file gives it.
    expected.replace(expected.find("Modelos=/old/models/"), 20, "Modelos=/new/models/");
    EXPECT_EQ(readText(path), expected);
}

TEST_F(IniTest, NewKeyGoesAfterTheLastKeyOfItsSectionBeforeTheBlankLine) {
    writeText(path, "[A]\r\nUno=1\r\n\r\n[B]\r\nDos=2\r\n");
    // Tres is inserted right after Uno=1, ahead of the blank line that separates A from B.
    ASSERT_TRUE(ini::writeString(path, "A", "Tres", "3"));
    EXPECT_EQ(readText(path), "[A]\r\nUno=1\r\nTres=3\r\n\r\n[B]\r\nDos=2\r\n");
}

TEST_F(IniTest, BareLineFeedFileIsWrittenBackWithCrLf) {
    // The last line has no ending at all; after the write every line, that one included, ends in
    // CRLF.
    writeText(path, "[A]\nUno=1\n\n[B]\nDos=2");
    ASSERT_TRUE(ini::writeString(path, "B", "Dos", "22"));
    EXPECT_EQ(readText(path), "[A]\r\nUno=1\r\n\r\n[B]\r\nDos=22\r\n");
}

TEST_F(IniTest, ValueEndingInCrLfLeavesAnEmptyLineThatLaterWritesKeep) {
    // The value's own CRLF is written as given, so each key line is followed by an empty line.
    // Reading Uno still gives 1 because a value stops at its line end, and the later write to Uno
    // keeps the empty line.
    ASSERT_TRUE(ini::writeString(path, "A", "Uno", "1\r\n"));
    ASSERT_TRUE(ini::writeString(path, "B", "Dos", "2\r\n"));
    EXPECT_EQ(readText(path), "[A]\r\nUno=1\r\n\r\n[B]\r\nDos=2\r\n\r\n");
    EXPECT_EQ(ini::readInt(path, "A", "Uno", 0), 1);
    ASSERT_TRUE(ini::writeString(path, "A", "Uno", "5"));
    EXPECT_EQ(readText(path), "[A]\r\nUno=5\r\n\r\n[B]\r\nDos=2\r\n\r\n");
}

TEST_F(IniTest, WriteUnderARegularFileFailsAndCreatesNothing) {
    writeText(folder.file("plain"), "x");
    // plain is a regular file, so plain/test.ini cannot be made, and plain keeps its contents.
    EXPECT_FALSE(ini::writeString(folder.file("plain/test.ini"), "A", "Uno", "1"));
    EXPECT_EQ(readText(folder.file("plain")), "x");
}

TEST_F(IniTest, FailedWriteLeavesTheOldFileIntact) {
    const std::string before = "[A]\r\nUno=1\r\n";
    writeText(path, before);
    {
        testing_support::FileSizeLimit limit(8);  // the new file cannot be written out
        EXPECT_FALSE(ini::writeString(path, "A", "Uno", "a value longer than the limit"));
    }
    EXPECT_EQ(readText(path), before);
    // No half-written temporary file is left beside it.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++entries;
    // Only test.ini remains in the folder.
    EXPECT_EQ(entries, 1);
}

TEST_F(IniTest, UnreadableFileIsNotReplaced) {
    std::filesystem::create_directory(path);  // a folder where the file should be
    // Writing fails when the path names a folder, and the folder stays as it was.
    EXPECT_FALSE(ini::writeString(path, "A", "Uno", "1"));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
