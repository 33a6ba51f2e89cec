/*
 * Checks the file helpers: taking the name out of a path, dropping an extension, testing whether
 * files or wildcard patterns exist, and whether gFichero names anything. It also drives the file
 * dialog through the scripted UI and reads a configuration's model from a copy of the program
 * database, with one critical message for each way that read can fail. Upper-casing is checked on
 * accented UTF-8 text and on malformed bytes. The last fixture opens a settings form on a chosen
 * record, then calls CierraReabreBaseDatos with 1 to close and 0 to reopen. This shows the record,
 * an empty recordset or a closed state surviving the copy.
 */
#include "common/rutinas_ficheros.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/definiciones.h"
#include "configdb_fixture.h"
#include "support/temp_folder.h"

namespace {

// One input path and the result expected for it.
struct PathCase {
    const char* ruta;
    const char* esperado;
};

class NombreFicheroTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(NombreFicheroTest, GivesTheTrimmedTextAfterTheLastSlash) {
    // The input is printed in quotes so that blanks around it show when a case fails.
    EXPECT_EQ(NombreFichero(GetParam().ruta), GetParam().esperado) << "'" << GetParam().ruta << "'";
}

// Only "/" splits the path, and blanks around the name are trimmed. For example, "/home/u/work/
// a.cnf " gives "a.cnf", and a path ending in "/" gives "".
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

// Only the last dot is cut: "a.b.c" gives "a.b". A dot in a folder name is kept when the file name
// has none, and ".cnf" leaves "".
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
    // HayFichero reads gFichero, so the globals are reset before and after to keep other tests
    // from seeing " a ".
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

// The file dialog, reading a configuration's model, and the working
// database closed and reopened around a copy.
class RutinasFicherosTest : public configdb_test::ConfigdbTest {
protected:
    // A configuration file whose table Modelo is made by sql.
    std::string configuracion(const std::string& sql) {
        const std::string path = copyOfProgram("linea.cnf");
        exec(path, sql);
        return path;
    }
};

TEST_F(RutinasFicherosTest, FileDialogOpensInTheWorkFolderFilteredOnThePattern) {
    gDirTrabajo = "/home/u/work/";
    // ui.files is consumed in order: the first dialog returns the path, and the second returns "",
    // which is a cancel.
    ui.files = {"/home/u/work/linea.cnf", ""};
    std::string fichero = "antes";
    // The dialog opens in gDirTrabajo. The filter label is built around the pattern, and the
    // pattern is also the initial name; kDialogoAbrir asks for a file that must exist.
    EXPECT_TRUE(DialogoFichero("Abrir", "*.cnf", kDialogoAbrir, fichero));
    EXPECT_EQ(fichero, "/home/u/work/linea.cnf");
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].title, "Abrir");
    EXPECT_EQ(ui.fileRequests[0].initialFolder, "/home/u/work/");
    EXPECT_EQ(ui.fileRequests[0].filterName, "Ficheros   (*.cnf)");
    EXPECT_EQ(ui.fileRequests[0].pattern, "*.cnf");
    EXPECT_EQ(ui.fileRequests[0].initialName, "*.cnf");
    EXPECT_TRUE(ui.fileRequests[0].mustExist);

    // A cancel says nothing and changes nothing.
    EXPECT_FALSE(DialogoFichero("Guardar", "*.cnf", kDialogoNombre, fichero));
    EXPECT_FALSE(ui.fileRequests[1].mustExist);
    EXPECT_EQ(fichero, "/home/u/work/linea.cnf");
    EXPECT_TRUE(ui.messages.empty());
}

// A dialog that cannot be shown.
class DialogoRoto : public testing_support::ScriptedUi {
public:
    bool chooseFile(const ui::FileDialogRequest&, std::string&) override {
        // Throws so that DialogoFichero's error path can be checked.
        throw std::runtime_error("no dialog");
    }
};

TEST_F(RutinasFicherosTest, FileDialogThatFailsIsReported) {
    DialogoRoto roto;
    std::string fichero;
    // The exception from chooseFile does not leave DialogoFichero; it answers false and shows a
    // single critical message.
    EXPECT_FALSE(DialogoFichero("Abrir", "*.cnf", kDialogoAbrir, fichero));
    ASSERT_EQ(roto.messages.size(), 1u);
    EXPECT_EQ(roto.messages[0].text, text(565));
    EXPECT_EQ(roto.messages[0].icon, ui::Icon::Critical);
    EXPECT_EQ(roto.messages[0].title, text(148));
}

TEST_F(RutinasFicherosTest, ModelOfAConfigurationIsItsFirstRowTrimmed) {
    // Only the first row is read, and its surrounding blanks are trimmed, so 'OTRO' is never seen.
    const std::string path = configuracion("INSERT INTO Modelo VALUES ('  QZ-DEMO-MINI  '), ('OTRO')");
    std::string modelo;
    EXPECT_TRUE(LeeModeloFichero(path, modelo));
    EXPECT_EQ(modelo, "QZ-DEMO-MINI");
    EXPECT_TRUE(ui.messages.empty());
}

struct NoModelCase {
    const char* name;
    // The error code the message is expected to carry; 0 marks a refusal before any reading.
    const char* sql;  // run on a copy of the program database; empty: a text file
    int error;        // 0: refused by the file check before it is read
};

class NoModel : public RutinasFicherosTest, public ::testing::WithParamInterface<NoModelCase> {};

// The file is named as it is on disk, accents and case kept.
TEST_P(NoModel, IsReportedOnceWithTheFileName) {
    // The accented name checks that the message shows the name exactly as it was created.
    std::string path = folder.file("Línea.cnf");
    if (*GetParam().sql == '\0')
        testing_support::writeText(path, "not a database");
    else
        path = configuracion(GetParam().sql);
    std::string modelo = "antes";
    // Every failure clears modelo, even though it held "antes" before the call.
    EXPECT_FALSE(LeeModeloFichero(path, modelo));
    EXPECT_EQ(modelo, "");
    ASSERT_EQ(ui.messages.size(), 1u);
    const std::string& texto = ui.messages[0].text;
    if (GetParam().error == 0) {
        // rfind(prefix, 0) == 0 is a starts-with test. Only the first 9 + path.size() characters
        // of text 3350 filled with the path are compared, so whatever follows them may differ.
        EXPECT_EQ(texto.rfind(gDiccionario.Texto(3350, path, "").substr(0, 9 + path.size()), 0), 0u) << texto;
    } else {
        EXPECT_EQ(texto.substr(0, texto.find('\n')),
                  gDiccionario.Texto(572, GetParam().error, NombreFichero(path)));
        EXPECT_NE(texto.find('\n'), std::string::npos);  // the description follows
    }
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
    // The mouse pointer is back to the default even after a failure.
    EXPECT_EQ(ui.lastPointer(), ui::Pointer::Default);
}

// A text file and a missing Modelo table are refused by the file check (0). An empty table reports
// 105, and a NULL model reports 100.
INSTANTIATE_TEST_SUITE_P(Files, NoModel,
                         ::testing::Values(NoModelCase{"NotADatabase", "", 0},
                                           NoModelCase{"NoModelTable", "DROP TABLE Modelo", 0},
                                           NoModelCase{"EmptyModelTable", "DELETE FROM Modelo", 105},
                                           NoModelCase{"ModelWithoutValue",
                                                       "INSERT INTO Modelo VALUES (NULL)", 100}),
                         [](const ::testing::TestParamInfo<NoModelCase>& info) { return info.param.name; });

TEST_F(RutinasFicherosTest, UpperCaseTakesAccentedLetters) {
    EXPECT_EQ(Mayusculas("línea ñ 1.cnf"), "LÍNEA Ñ 1.CNF");
    EXPECT_EQ(Mayusculas("ÿ ÷ x"), "ÿ ÷ X");  // no upper case in Latin-1, not a letter
    // Malformed bytes stay as they are, and the characters after them are
    // read whole: a lead byte alone before "á", stray bytes, a cut sequence.
    EXPECT_EQ(Mayusculas("\xC3\xC3\xA1\x80\xBF" "b\xE2\x82"), "\xC3\xC3\x81\x80\xBF" "B\xE2\x82");
}

class CierraReabreTest : public RutinasFicherosTest {
protected:
    void SetUp() override {
        RutinasFicherosTest::SetUp();
        // The working file is a fresh copy of the program database. gTablaActual holds a full
        // query here, but a bare table name elsewhere.
        copyOfProgram();
        gTablaActual = "SELECT * FROM [Salidas PROT]";
    }
    // A settings form on its record n (1-based).
    void abreFormulario(int n) {
        gBD = db::Database::open(gFicheroTrabajo);
        gRS = gBD->openRecordset(gTablaActual);
        // move is counted from the first record and gRegistroActual from 1. For example, n = 3
        // moves by 2, so absolutePosition is 2.
        gRS->move(n - 1);
        gRegistroActual = n;
        gBDAbierta = true;
    }
};

TEST_F(CierraReabreTest, FormKeepsItsRecordAcrossTheCopy) {
    abreFormulario(3);
    const db::Value nombre = gRS->field(0);
    // 1 closes both the recordset and the database and clears gBDAbierta.
    CierraReabreBaseDatos(1);
    EXPECT_FALSE(gBDAbierta);
    EXPECT_FALSE(gBD->isOpen());
    // Meanwhile the working file can be replaced by a changed one.
    exec(gFicheroTrabajo, "UPDATE [Salidas PROT] SET Indice = Indice");
    CierraReabreBaseDatos(0);
    EXPECT_TRUE(gBDAbierta);
    ASSERT_TRUE(gBD->isOpen());
    EXPECT_EQ(gRS->absolutePosition(), 2);
    EXPECT_EQ(gRS->field(0), nombre);
}

TEST_F(CierraReabreTest, AnEmptyTableKeepsItsRecordsetAcrossTheCopy) {
    // The display editor with its last object deleted.
    gTablaActual = "Grafico COMU";
    gBD = db::Database::open(gFicheroTrabajo);
    gRS = gBD->openRecordset(gTablaActual);
    ASSERT_TRUE(gRS->eof());
    gBDAbierta = true;
    CierraReabreBaseDatos(1);
    CierraReabreBaseDatos(0);
    EXPECT_TRUE(gBDAbierta);
    // The recordset is rebuilt even though the table has no current record, so that addNew still
    // works.
    ASSERT_TRUE(gRS);
    EXPECT_TRUE(gRS->eof());
    // The form can still add to it.
    gRS->addNew();
    gRS->setField("Identificador", 1);
    gRS->update();
    EXPECT_EQ(count(gFicheroTrabajo, "Grafico COMU"), 1);
}

TEST_F(CierraReabreTest, NothingIsReopenedThatWasNotOpen) {
    // With nothing open, the reopen leaves gBD null and gBDAbierta false.
    CierraReabreBaseDatos(1);
    CierraReabreBaseDatos(0);
    EXPECT_FALSE(gBDAbierta);
    EXPECT_FALSE(gBD);
    abreFormulario(1);
    // An unknown operation neither closes nor reopens anything.
    CierraReabreBaseDatos(7);  // no such operation
    EXPECT_TRUE(gBDAbierta);
    EXPECT_TRUE(gBD->isOpen());
}

TEST_F(CierraReabreTest, DatabaseThatDoesNotReopenStaysClosed) {
    abreFormulario(2);
    CierraReabreBaseDatos(1);
    // With the working file removed, the reopen fails without a message, and gRS is left null.
    std::filesystem::remove(gFicheroTrabajo);
    CierraReabreBaseDatos(0);
    EXPECT_FALSE(gBDAbierta);
    EXPECT_FALSE(gRS);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
