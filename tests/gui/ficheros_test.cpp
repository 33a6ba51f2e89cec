// The configuration road through the real windows: a new configuration of
// each demo model, its information edited, saved, the program closed and
// started again, the file opened, saved as a copy and the copy opened; the
// ways out that must not lose work; and the display editor's edits across
// saves.
#include "shell/ficheros.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "display/ui/com_grafico.h"
#include "forms/ui/formularios_hijos.h"
#include "platform/db.h"
#include "platform/ini.h"
#include "shell/ui/comandos.h"
#include "shell/ui/informacion.h"
#include "shell/ui/madre.h"
#include "shell/ui/seleccion_modelo.h"
#include "support/dialogo_modal.h"
#include "support/dialogos_objeto_falsos.h"
#include "support/program_folder.h"
#include "support/scripted_ui.h"

namespace {

namespace fs = std::filesystem;
using testing_support::AlMostrarse;
using testing_support::ProgramFolder;
using testing_support::ScriptedUi;

// Types text into a box key by key, accented letters included.
void Escribe(QWidget* caja, const QString& texto) {
    for (const QChar letra : texto)
        QTest::sendKeyEvent(QTest::Click, caja, Qt::Key_unknown, QString(letra), Qt::NoModifier);
}

// A program folder of a later run: options file written, models folder with
// the models list and both demo model databases, work folder.
class ProgramaTest : public ::testing::Test {
protected:
    // The globals are reset before anything is built, so gFichero, gGuardado and the rest start
    // empty whatever the previous test left. The models database comes from the binary folder, and
    // the two demo databases come from the test models folder.
    void SetUp() override {
        ResetGlobales();
        fs::create_directory(programa.root() + "models");
        fs::create_directory(programa.bin() + "/work");
        fs::copy_file(programa.bin() + "/modelos.mdb", programa.root() + "models/modelos.mdb");
        for (const char* modelo : {"DEMOFULL.mdb", "DEMOMINI.mdb"})
            fs::copy_file(testing_support::modelsDir() + modelo, programa.root() + "models/" + modelo);
        // The options file already holds a port and a language before the first start, so the
        // program takes the path of a run that has been configured before.
        ini::writeString(programa.ini(), "COMMS", "Puerto", "1");
        ini::writeString(programa.ini(), "IDIOMA", "Idioma", "0");
    }
    void TearDown() override {
        // The window is destroyed before the globals are cleared, so the next test starts with
        // neither.
        madre.reset();
        ResetGlobales();
    }

    // The program started anew, as a new run would start it.
    void arranca() {
        // The previous window is destroyed before the new one is built, so two main windows never
        // exist at once and a restart starts from a fresh object.
        madre.reset();
        madre = std::make_unique<Madre>();
        InstalaComandos(*madre);
        // ASSERT_TRUE inside this void helper returns only from arranca. The calling test goes on
        // after a failed load, so its later checks fail too.
        ASSERT_TRUE(madre->MDIForm_Load(programa.places({1})));
        madre->show();
    }
    void cierra() {
        // close() runs the program's close handling and returns whether the close was accepted.
        // The window object is destroyed in either case.
        EXPECT_TRUE(madre->close());
        madre.reset();
    }

    // The trailing slash lets callers append a bare file name, as in trabajo() + "linea.cnf".
    std::string trabajo() const { return programa.bin() + "/work/"; }

    // New through the menu, choosing the model's entry in the dialog.
    void nueva(const QString& entrada) {
        // The model choice is modal, so the callback is set up before the trigger and drives the
        // dialog once it shows. If no item matches exactly, the current item is left as it was and
        // Accept is still clicked.
        AlMostrarse<SeleccionModelo> eleccion([entrada](SeleccionModelo* dialogo) {
            auto* lista = dialogo->findChild<QListWidget*>("lst_Modelos");
            const QList<QListWidgetItem*> items = lista->findItems(entrada, Qt::MatchExactly);
            if (!items.isEmpty()) lista->setCurrentItem(items.first());
            dialogo->findChild<QPushButton*>("btn_Aceptar")->click();
        });
        madre->accion("mnuNuevo")->trigger();
        EXPECT_TRUE(eleccion.visto());
    }

    Informacion* abreInformacion() {
        madre->accion("mnuInformacion")->trigger();
        // qobject_cast gives nullptr when the active form is not the information form, and the
        // callers assert on that.
        return qobject_cast<Informacion*>(FormularioActivo());
    }
    static QString texto(QWidget* formulario, const char* caja) {
        // Single-line boxes and the multi-line box are read through their own accessors, so one
        // helper serves Text1, Text2 and Text3.
        if (auto* linea = formulario->findChild<QLineEdit*>(caja)) return linea->text();
        return formulario->findChild<QPlainTextEdit*>(caja)->toPlainText();
    }

    // Tests queue file names in ui.files before a save or open and replies in ui.answers before a
    // question, then read ui.messages afterwards.
    ScriptedUi ui;
    ProgramFolder programa;
    std::unique_ptr<Madre> madre;
};

struct RoadCase {
    const char* entrada;    // as the model choice shows it
    const char* baseDatos;  // the model database
};

class Camino : public ProgramaTest, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(Camino, NewEditSaveCloseReopenSaveAsAndReopenTheCopy) {
    arranca();
    nueva(GetParam().entrada);
    // The first message is printed only when the new configuration was not created, to show why.
    ASSERT_EQ(gFichero, gFicheroNuevo) << (ui.messages.empty() ? "" : ui.messages[0].text);
    EXPECT_EQ(madre->panel(2)->text(), GetParam().entrada);
    EXPECT_EQ(madre->panel(3)->text(), GetParam().baseDatos);
    // A new configuration is named default.cnf until it is saved under a name.
    EXPECT_EQ(madre->panel(4)->text(), "default.cnf");
    for (const char* control : {"mnuGuardar", "btnGuardar", "mnuGuardarComo", "mnuInformacion"})
        EXPECT_TRUE(madre->accion(control)->isEnabled()) << control;

    // The information form: typed, applied into the working copy.
    Informacion* informacion = abreInformacion();
    ASSERT_NE(informacion, nullptr);
    EXPECT_EQ(texto(informacion, "txtModeloRele"), GetParam().entrada);
    EXPECT_EQ(texto(informacion, "txtBaseDatos"), GetParam().baseDatos);
    auto* aplicar = informacion->findChild<QPushButton*>("cmdApply");
    // Apply stays disabled until a box is edited, and it is disabled again once the edit is
    // applied.
    EXPECT_FALSE(aplicar->isEnabled());
    // Escribe is used for the accented text, while keyClicks is enough for the plain ASCII text.
    Escribe(informacion->findChild<QLineEdit*>("Text1"), QString::fromUtf8("Subestación Norte"));
    QTest::keyClicks(informacion->findChild<QLineEdit*>("Text2"), "L-220");
    QTest::keyClicks(informacion->findChild<QPlainTextEdit*>("Text3"), "Revisada");
    EXPECT_TRUE(aplicar->isEnabled());
    aplicar->click();
    EXPECT_FALSE(aplicar->isEnabled());

    const std::string linea = trabajo() + "linea.cnf";
    ui.files = {linea};
    madre->accion("btnGuardar")->trigger();
    // The streamed text is evaluated only when the check fails, that is, only when there is a
    // first message to show.
    EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
    EXPECT_EQ(gFichero, linea);
    EXPECT_TRUE(gGuardado);
    EXPECT_EQ(madre->panel(4)->text(), "linea.cnf");
    cierra();
    EXPECT_TRUE(ui.messages.empty());  // nothing unsaved: no question

    arranca();
    ui.files = {linea};
    madre->accion("mnuAbrir")->trigger();
    // The reopened file restores the name, the saved state and the model database, so these were
    // written into the file itself.
    EXPECT_EQ(gFichero, linea);
    EXPECT_TRUE(gGuardado);
    EXPECT_EQ(madre->panel(4)->text(), "linea.cnf");
    EXPECT_EQ(madre->panel(3)->text(), GetParam().baseDatos);
    informacion = abreInformacion();
    ASSERT_NE(informacion, nullptr);
    EXPECT_EQ(texto(informacion, "Text1"), QString::fromUtf8("Subestación Norte"));
    EXPECT_EQ(texto(informacion, "Text2"), "L-220");
    EXPECT_EQ(texto(informacion, "Text3"), "Revisada");
    EXPECT_EQ(texto(informacion, "txtFichero").toStdString(), linea);

    const std::string copia = trabajo() + "copia.cnf";
    ui.files = {copia};
    // Save As writes the copy but leaves the program on the original: gFichero and the file panel
    // do not change.
    madre->accion("mnuGuardarComo")->trigger();
    EXPECT_TRUE(fs::exists(copia));
    EXPECT_EQ(gFichero, linea);
    EXPECT_EQ(madre->panel(4)->text(), "linea.cnf");

    ui.files = {copia};
    // The copy is opened from the toolbar, so both the menu path and the toolbar path of Open are
    // exercised.
    madre->accion("btnAbrir")->trigger();
    EXPECT_EQ(gFichero, copia);
    EXPECT_EQ(madre->panel(4)->text(), "copia.cnf");
    informacion = abreInformacion();
    ASSERT_NE(informacion, nullptr);
    EXPECT_EQ(texto(informacion, "Text1"), QString::fromUtf8("Subestación Norte"));
    EXPECT_EQ(texto(informacion, "Text3"), "Revisada");
    informacion->findChild<QPushButton*>("cmdClose")->click();
    EXPECT_EQ(madre->activeForm(), "portada");
    EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
    cierra();
}

INSTANTIATE_TEST_SUITE_P(DemoModels, Camino,
                         ::testing::Values(RoadCase{"QZ-DEMO-FULL**", "DEMOFULL.mdb"},
                                           RoadCase{"QZ-DEMO-MINI", "DEMOMINI.mdb"}),
                         [](const ::testing::TestParamInfo<RoadCase>& info) {
                             // Parameter names come from the first eight characters of the
                             // database name, "DEMOFULL" and "DEMOMINI", because the model entries
                             // contain characters such as '*' and '-'.
                             return std::string(info.param.baseDatos).substr(0, 8);
                         });

// Unsaved work whose save fails: neither exit nor closing the window may
// throw it away.
class SalidaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        arranca();
        nueva("QZ-DEMO-MINI");
        linea = trabajo() + "linea.cnf";
        ui.files = {linea};
        // The file is made read-only only after this first save, which must succeed for the later
        // save to be the one that fails.
        madre->accion("mnuGuardar")->trigger();
        ASSERT_TRUE(gGuardado);
        // The change goes straight into the working file and bypasses the forms, so only the
        // gGuardado = false below marks it as unsaved.
        db::Database::open(gFicheroTrabajo)->execute("UPDATE Varios SET Linea = 'sin guardar'");
        gGuardado = false;
        fs::permissions(linea, fs::perms::owner_read);
        // The messages are cleared so that each test counts only what the exit or close produces.
        ui.messages.clear();
    }
    std::string linea;
};

TEST_F(SalidaTest, ExitWhoseSaveFailsKeepsTheProgramAndTheWork) {
    ui.answers = {ui::Answer::Yes};
    madre->accion("mnuSalir")->trigger();
    EXPECT_TRUE(madre->isVisible());
    // There are two messages, the save question and the failure. The failure names the bare file
    // name between dictionary texts 501 and 574.
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, gDiccionario.Texto(501) + " linea.cnf\n" + gDiccionario.Texto(574));
    // The working file survives, so the unsaved change is still there.
    EXPECT_TRUE(fs::exists(gFicheroTrabajo));
    EXPECT_FALSE(gGuardado);
}

TEST_F(SalidaTest, ClosingTheWindowWhoseSaveFailsIsRefused) {
    ui.answers = {ui::Answer::Yes};
    EXPECT_FALSE(madre->close());
    EXPECT_TRUE(madre->isVisible());
    EXPECT_TRUE(fs::exists(gFicheroTrabajo));
    // Once the file can be written, Yes saves and the window closes.
    fs::permissions(linea, fs::perms::owner_read | fs::perms::owner_write);
    ui.answers = {ui::Answer::Yes};
    EXPECT_TRUE(madre->close());
    EXPECT_EQ(db::Database::open(linea)->openRecordset("Varios")->field("Linea").toText(), "sin guardar");
    EXPECT_FALSE(fs::exists(gFicheroTrabajo));
}

// The display editor stays open across File > Save: objects placed, saved,
// deleted, saved (the display then empty), placed again on the same cells
// and saved. Every save holds what the grid shows.
TEST_F(ProgramaTest, DisplayEditsAreKeptAcrossEverySave) {
    testing_support::FamiliasInstaladas familias;  // as the program installs them at start-up
    arranca();
    nueva("QZ-DEMO-FULL**");
    // The cast below checks that this entry opened the display editor.
    madre->mnuAjusteComunicacion(2)->trigger();
    auto* editor = qobject_cast<ComGrafico*>(FormularioActivo());
    ASSERT_NE(editor, nullptr);
    PantallaGrafico* pagina = editor->Pantalla(0);
    // Each click lands at the centre of the cell in row 3 of the given column on the first page.
    const auto clic = [&](int columna) {
        QTest::mouseClick(pagina, Qt::LeftButton, {}, pagina->RectanguloCelda(3, columna).center());
    };
    const auto suprime = [&](int columna) {
        clic(columna);
        QTest::keyClick(pagina, Qt::Key_Delete);
    };
    const std::string linea = trabajo() + "display.cnf";
    ui.files = {linea};
    // The columns of the objects the saved file holds.
    const auto guarda = [&] {
        madre->accion("mnuGuardar")->trigger();
        std::vector<long long> columnas;
        for (const auto& fila : db::Database::open(linea, db::OpenMode::ReadOnly)
                                    ->rows("SELECT y FROM [Grafico COMU] ORDER BY y"))
            columnas.push_back(fila[0].toInt());
        return columnas;
    };
    using Columnas = std::vector<long long>;
    // The object is chosen in the palette before any cell is clicked.
    QTest::mouseClick(editor->ss_objeto(18), Qt::LeftButton);
    // Three rounds of placing and deleting on the same cells check that deletion frees identifier
    // 1 each time, so a later placement can take it again.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        SCOPED_TRACE(vuelta);
        clic(12);
        clic(14);
        EXPECT_EQ(guarda(), (Columnas{12, 14}));
        suprime(12);
        EXPECT_EQ(guarda(), (Columnas{14}));
        suprime(14);
        EXPECT_EQ(guarda(), Columnas{});
        EXPECT_FALSE(editor->editor().pantallas().IdentificadorEnUso(1));
    }
    clic(12);
    // After the rounds, the new object gets identifier 1 again.
    EXPECT_EQ(editor->editor().pantallas().Mapa(0, 3, 12), 1);
    EXPECT_EQ(guarda(), (Columnas{12}));
    EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
    EXPECT_TRUE(gGuardado);
}

TEST_F(ProgramaTest, NewFromTheToolbarCancelledInTheModelChoiceChangesNothing) {
    arranca();
    AlMostrarse<SeleccionModelo> cancelacion(
        [](SeleccionModelo* dialogo) { dialogo->findChild<QPushButton*>("btn_Cancelar")->click(); });
    madre->accion("btnNuevo")->trigger();
    EXPECT_TRUE(cancelacion.visto());
    EXPECT_TRUE(gFichero.empty());
    EXPECT_FALSE(madre->accion("mnuGuardar")->isEnabled());
    EXPECT_EQ(madre->panel(1)->text().toStdString(), gDiccionario.Texto(70));
    // The window must be enabled again after the cancelled modal dialog.
    EXPECT_TRUE(madre->isEnabled());
}

}  // namespace
