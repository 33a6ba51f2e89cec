// The configuration information form through its widgets: what it shows,
// what typing marks, and that neither Enter nor a failed step loses text.
#include "shell/ui/informacion.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "common/main_window.h"
#include "platform/db.h"
#include "support/dictionary.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Opens the database file read-only and returns one column of the Varios table as text. Assertions
// therefore see what reached the file, not what the form still holds.
std::string Campo(const std::string& path, const char* campo) {
    return db::Database::open(path, db::OpenMode::ReadOnly)->openRecordset("Varios")->field(campo).toText();
}

// Each test gets a new form over its own working copy. Globals are reset before and after, so no
// file name or saved flag carries over from one test to the next.
class InformacionFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobales();
        common::installMainWindow(&ventana);
        ASSERT_TRUE(testing_support::loadDictionary(0));
        // The working copy lives in the temporary folder and starts as a copy of the program
        // database. Its Varios row is then set to a known text, a Null and another text, which the
        // first test reads back.
        gFicheroTrabajo = carpeta.file("cnf00000.tmp");
        fs::copy_file(gFicheroPrograma, gFicheroTrabajo);
        db::Database::open(gFicheroTrabajo)
            ->execute("UPDATE Varios SET Subestacion = 'Norte', Linea = NULL, Comentarios = 'Nueva'");
        // gFichero differs from gFicheroNuevo here, so the form shows this path rather than the
        // new-configuration text.
        gFichero = "/home/u/work/norte.cnf";
        // The question marks are here so the first test can check that they are shown as
        // asterisks.
        gModeloFichero = "QZ-DEMO-FULL??";
        gBaseDatosModelo = "DEMOFULL.mdb";
        formulario = new Informacion;
        // Form_Load is called before show, and the boxes are expected filled once it returns; the
        // tests call it again later to reload the same form.
        formulario->Form_Load();
        formulario->show();
    }
    void TearDown() override {
        delete formulario;
        common::installMainWindow(nullptr);
        ResetGlobales();
    }

    template <typename T>
    T* control(const char* nombre) const {
        return formulario->findChild<T*>(nombre);
    }
    QLineEdit* caja(const char* nombre) const { return control<QLineEdit>(nombre); }
    QPushButton* aplicar() const { return control<QPushButton>("cmdApply"); }

    // ScriptedUi records every message the form shows and hands out the queued answers in order,
    // so no dialog blocks a test.
    testing_support::ScriptedUi ui;
    testing_support::TempFolder carpeta;
    // The memory main window records the calls it receives. "cover" is the one checked when the
    // form gives way to the cover form.
    common::MemoryMainWindow ventana;
    Informacion* formulario = nullptr;
};

TEST_F(InformacionFormTest, ShowsTheConfigurationAndItsTexts) {
    EXPECT_EQ(caja("Text1")->text(), "Norte");
    EXPECT_EQ(caja("Text2")->text(), "");  // Null
    EXPECT_EQ(control<QPlainTextEdit>("Text3")->toPlainText(), "Nueva");
    EXPECT_EQ(caja("txtModeloRele")->text(), "QZ-DEMO-FULL**");
    EXPECT_EQ(caja("txtBaseDatos")->text(), "DEMOFULL.mdb");
    EXPECT_EQ(caja("txtFichero")->text(), "/home/u/work/norte.cnf");
    EXPECT_TRUE(caja("txtFichero")->isReadOnly());
    // A freshly loaded form counts as unchanged: Apply is off and gGuardado is left true.
    EXPECT_FALSE(aplicar()->isEnabled());
    EXPECT_TRUE(gGuardado);
    EXPECT_EQ(formulario->windowTitle().toStdString(), gDiccionario.Texto(1030));
    EXPECT_EQ(control<QGroupBox>("Frame2")->title().toStdString(), gDiccionario.Texto(1035));
    EXPECT_EQ(control<QLabel>("Label6")->text().toStdString(), gDiccionario.Texto(1852));
    EXPECT_EQ(control<QPushButton>("cmdClose")->text().toStdString(), gDiccionario.Texto(147));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(InformacionFormTest, UnnamedConfigurationIsShownAsTheNewOne) {
    gFicheroNuevo = carpeta.file("default.cnf");
    gFichero = gFicheroNuevo;
    // The same form is reloaded after the globals change. When gFichero equals gFicheroNuevo the
    // read-only box shows dictionary text 71, not the path.
    formulario->Form_Load();
    EXPECT_EQ(caja("txtFichero")->text().toStdString(), gDiccionario.Texto(71));
}

TEST_F(InformacionFormTest, TabAloneChangesNothingAndACharacterMarksTheChange) {
    // Tab and Left reach the box without altering its text, so neither may count as a change. Only
    // an inserted character enables Apply and clears gGuardado.
    QTest::keyClick(caja("Text1"), Qt::Key_Tab);
    QTest::keyClick(caja("Text1"), Qt::Key_Left);
    EXPECT_FALSE(aplicar()->isEnabled());
    EXPECT_TRUE(gGuardado);
    QTest::keyClick(caja("Text2"), Qt::Key_A);
    EXPECT_TRUE(aplicar()->isEnabled());
    EXPECT_FALSE(gGuardado);
}

TEST_F(InformacionFormTest, ApplyWritesTheWorkingCopyOnly) {
    // Text2 starts empty (Null), so after typing it holds exactly "L-220". Subestacion is checked
    // too, to show an untouched field keeps its value.
    QTest::keyClicks(caja("Text2"), "L-220");
    aplicar()->click();
    EXPECT_FALSE(aplicar()->isEnabled());
    EXPECT_EQ(Campo(gFicheroTrabajo, "Linea"), "L-220");
    EXPECT_EQ(Campo(gFicheroTrabajo, "Subestacion"), "Norte");
}

TEST_F(InformacionFormTest, EnterKeepsTheFormAndWhatWasTyped) {
    caja("Text1")->setFocus();
    QTest::keyClicks(caja("Text1"), " Sur");
    // Return with the focus in a line edit must not act as a default button: the form stays, the
    // text stays and Apply remains pending.
    QTest::keyClick(caja("Text1"), Qt::Key_Return);
    EXPECT_TRUE(formulario->isVisible());
    EXPECT_EQ(caja("Text1")->text(), "Norte Sur");
    EXPECT_TRUE(aplicar()->isEnabled());
    EXPECT_TRUE(ventana.calls.empty());  // the cover form was not brought back
    aplicar()->click();
    EXPECT_EQ(Campo(gFicheroTrabajo, "Subestacion"), "Norte Sur");
}

TEST_F(InformacionFormTest, CommentTakesFiftyCharactersAtMost) {
    auto* comentario = control<QPlainTextEdit>("Text3");
    comentario->clear();
    // Sixty keys are typed and only the first fifty are kept; the rest are refused.
    QTest::keyClicks(comentario, QString(60, 'x'));
    EXPECT_EQ(comentario->toPlainText(), QString(50, 'x'));
}

// Closing, or another form taking this one's place, with typed text not
// applied: the user is asked, Yes applies it, No drops it.
struct CasoSinAplicar {
    // Used as the instance's test name.
    const char* nombre;
    bool cerrar;  // the close button; else the form's unload
    ui::Answer respuesta;
    // Subestacion expected afterwards: "NorteX" when Yes applies the typed X, "Norte" when No
    // drops it.
    const char* esperado;
};

class SinAplicarTest : public InformacionFormTest, public ::testing::WithParamInterface<CasoSinAplicar> {};

TEST_P(SinAplicarTest, TypedTextIsOfferedForApplying) {
    QTest::keyClicks(caja("Text1"), "X");
    ui.answers = {GetParam().respuesta};
    if (GetParam().cerrar)
        control<QPushButton>("cmdClose")->click();
    else
        formulario->Form_Unload();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(3363));
    EXPECT_EQ(ui.messages[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(Campo(gFicheroTrabajo, "Subestacion"), GetParam().esperado);
    // gGuardado stays false for both answers, since typing already cleared it and No does not
    // restore it.
    EXPECT_FALSE(gGuardado);
    if (GetParam().cerrar) {
        // Only the close-button path is checked for the cover call; the unload path is driven
        // directly by the test.
        EXPECT_EQ(ventana.calls, std::vector<std::string>{"cover"});
    }
    // After the first question the pending change counts as handled, so a second unload shows no
    // message.
    formulario->Form_Unload();  // asked once only
    EXPECT_EQ(ui.messages.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Informacion, SinAplicarTest,
                         ::testing::Values(CasoSinAplicar{"CloseYes", true, ui::Answer::Yes, "NorteX"},
                                           CasoSinAplicar{"CloseNo", true, ui::Answer::No, "Norte"},
                                           CasoSinAplicar{"OtherFormYes", false, ui::Answer::Yes, "NorteX"},
                                           CasoSinAplicar{"OtherFormNo", false, ui::Answer::No, "Norte"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(InformacionFormTest, NothingTypedCloseAsksNothing) {
    control<QPushButton>("cmdClose")->click();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(gGuardado);
}

// Applied text changes the configuration even when it was saved before.
TEST_F(InformacionFormTest, ApplyMarksTheConfigurationChanged) {
    QTest::keyClicks(caja("Text2"), "L1");
    // Stands for a save made between typing and Apply. Apply must clear the flag again, since
    // applied text is a new change.
    gGuardado = true;  // saved meanwhile (the File menu's save)
    aplicar()->click();
    EXPECT_FALSE(gGuardado);
}

TEST_F(InformacionFormTest, TextBoxesTakeNoMoreThanTheirFieldsHold) {
    for (const char* nombre : {"Text1", "Text2"}) {
        caja(nombre)->clear();
        QTest::keyClicks(caja(nombre), QString(60, 'y'));
        // Both single-line boxes hold fifty characters, like the comment box; the box name is
        // streamed to tell which one failed.
        EXPECT_EQ(caja(nombre)->text(), QString(50, 'y')) << nombre;
    }
}

TEST_F(InformacionFormTest, WorkingCopyThatCannotBeWrittenIsReportedAndApplyEndsAllTheSame) {
    // With the working copy gone, Apply's write fails.
    fs::remove(gFicheroTrabajo);
    QTest::keyClicks(caja("Text1"), "X");
    aplicar()->click();
    ASSERT_EQ(ui.messages.size(), 1u);
    // rfind(text, 0) returns 0 only when the message starts with dictionary text 529, so any
    // detail after it is allowed.
    EXPECT_EQ(ui.messages[0].text.rfind(gDiccionario.Texto(529), 0), 0u);
    // Even after the failure Apply switches itself off, and the typed "X" stays in the box.
    EXPECT_FALSE(aplicar()->isEnabled());
    EXPECT_EQ(caja("Text1")->text(), "NorteX");
}

}  // namespace
