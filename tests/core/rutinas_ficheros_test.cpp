#include "shell/rutinas_ficheros.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/definiciones.h"
#include "support/temp_folder.h"

namespace {

struct PathCase {
    const char* ruta;
    const char* esperado;
};

class NombreFicheroTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(NombreFicheroTest, GivesTheTrimmedTextAfterTheLastSlash) {
    EXPECT_EQ(NombreFichero(GetParam().ruta), GetParam().esperado) << "'" << GetParam().ruta << "'";
}

INSTANTIATE_TEST_SUITE_P(Paths, NombreFicheroTest,
                         ::testing::Values(PathCase{"/home/u/work/linea1.cnf", "linea1.cnf"},
                                           PathCase{"linea1.cnf", "linea1.cnf"},
                                           PathCase{"/home/u/work/", ""}, PathCase{"", ""},
                                           PathCase{"/home/u/work/ a.cnf ", "a.cnf"},
                                           PathCase{"  b.cnf", "b.cnf"},
                                           PathCase{"C:linea1.cnf", "C:linea1.cnf"},  // ":" is no separator
                                           PathCase{"/", ""}));

class QuitaExtensionTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(QuitaExtensionTest, DropsTheExtensionOfTheFileName) {
    EXPECT_EQ(QuitaExtension(GetParam().ruta), GetParam().esperado) << "'" << GetParam().ruta << "'";
}

INSTANTIATE_TEST_SUITE_P(Paths, QuitaExtensionTest,
                         ::testing::Values(PathCase{"/home/u/work/linea1.cnf", "/home/u/work/linea1"},
                                           PathCase{"/tmp/cnf00000.tmp", "/tmp/cnf00000"},
                                           PathCase{"MODELO1.MDB", "MODELO1"}, PathCase{"a.b.c", "a.b"},
                                           PathCase{"/dir.x/fichero", "/dir.x/fichero"}, PathCase{".cnf", ""},
                                           PathCase{"fichero", "fichero"}, PathCase{"", ""},
                                           PathCase{" a.cnf ", " a"}));  // nothing is trimmed

TEST(ExisteFichero, FilesFoldersAndWildcards) {
    testing_support::TempFolder folder;
    std::filesystem::create_directory(folder.file("vacia"));
    testing_support::writeText(folder.file("linea1.cnf"), "x");
    EXPECT_TRUE(ExisteFichero(folder.file("vacia/*")));  // an empty folder exists
    EXPECT_TRUE(ExisteFichero(folder.file("linea1.cnf")));
    EXPECT_TRUE(ExisteFichero(folder.file("*.cnf")));
    EXPECT_FALSE(ExisteFichero(folder.file("linea2.cnf")));
    EXPECT_FALSE(ExisteFichero(folder.file("nada/*")));
    EXPECT_FALSE(ExisteFichero(folder.file("vacia/")));
    EXPECT_FALSE(ExisteFichero(""));
}

TEST(HayFichero, TrueOnlyWhenTheNameHoldsMoreThanBlanks) {
    ResetGlobales();
    EXPECT_FALSE(HayFichero());
    gFichero = "   ";
    EXPECT_FALSE(HayFichero());
    gFichero = " a ";
    EXPECT_TRUE(HayFichero());
    gFichero = "/home/u/work/linea1.cnf";
    EXPECT_TRUE(HayFichero());
    ResetGlobales();
}

}  // namespace
