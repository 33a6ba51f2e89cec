// Form texts: key selection, the order of the rows, missing texts and a row
// that cannot be stored.
#include "language/textos_formularios.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "platform/db.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

using testing_support::ScriptedUi;

// One call to PonTexto as the fake form received it, kept so that tests can check the order of the
// rows, their targets and the text each row got.
struct Guardado {
    std::string control;
    int posicion;
    Propiedad propiedad;
    std::string texto;
};

// Records every text it is given; fails at one row when told to.
class DestinoGrabado : public DestinoTextos {
public:
    // The failure check runs before anything is stored, so a failing row never appears in
    // guardados. With fallaEn = 1, the first row is stored and the second call throws, because
    // size() is then 1. The ausentes check comes second, so a forced failure wins over a missing
    // control.
    void PonTexto(const FilaTexto& fila, const std::string& texto) override {
        if (static_cast<int>(guardados.size()) == fallaEn)
            throw FalloTexto(FalloTexto::PropiedadNoAdmitida,
                             "Property not supported: " + std::string(fila.control));
        if (ausentes.count(fila.control))
            throw FalloTexto(FalloTexto::ControlInexistente, "Control not found: " + std::string(fila.control));
        guardados.push_back({fila.control, fila.posicion, fila.propiedad, texto});
    }
    std::vector<Guardado> guardados;
    // -1 never equals a vector size, so by default no row fails.
    int fallaEn = -1;
    // A control in this set throws ControlInexistente. The tests below expect that kind of failure
    // to skip only its row, while PropiedadNoAdmitida ends the whole table.
    std::set<std::string> ausentes;  // controls the form does not have
};

class TextosFormulariosTest : public ::testing::Test {
protected:
    // Every test starts from reset globals and the dictionary loaded in language 0 from the
    // program's own data file.
    void SetUp() override {
        ResetGlobales();
        carga(testing_support::programDir() + "qz_tarvo32.dat");
    }
    // Reloading here undoes a test that pointed the dictionary at a temporary copy, so the next
    // test does not depend on it.
    void TearDown() override { carga(testing_support::programDir() + "qz_tarvo32.dat"); }

    // The program file global is set before the dictionary is loaded. The ASSERT inside this void
    // helper only returns from the helper, not from the test.
    void carga(const std::string& programa) {
        gFicheroPrograma = programa;
        ASSERT_TRUE(gDiccionario.CargarTextosIdiomas(gNombresIdiomas, gSufijosIdiomas));
        gDiccionario.Idioma(0);
    }

    // Captures the messages and pointer changes that the code under test shows, for the tests to
    // inspect.
    ScriptedUi ui;
    DestinoGrabado destino;
};

// 41 menu rows (0 to 40), 8 toolbar tooltips (41 to 48), 8 descriptions (49 to 56) and 5 status
// bar panels (57 to 61) add up to 62.
TEST_F(TextosFormulariosTest, MainWindowGetsItsSixtyTwoTextsInOrder) {
    EXPECT_TRUE(PonTextosIdioma("MADRE", destino));
    ASSERT_EQ(destino.guardados.size(), 62u);
    EXPECT_TRUE(ui.messages.empty());

    EXPECT_EQ(destino.guardados[0].control, "mnuArchivo");
    EXPECT_EQ(destino.guardados[0].texto, gDiccionario.Texto(0));
    EXPECT_EQ(destino.guardados[40].control, "mnuAcercaDe");
    // Then the eight toolbar tooltips, the eight descriptions, the five panels.
    EXPECT_EQ(destino.guardados[41].control, "Toolbar1");
    EXPECT_EQ(destino.guardados[41].posicion, 2);
    EXPECT_EQ(destino.guardados[41].propiedad, Propiedad::ToolTipText);
    // The eight tooltips run from button 2 to button 11, so two buttons in that range get no
    // tooltip.
    EXPECT_EQ(destino.guardados[48].posicion, 11);
    EXPECT_EQ(destino.guardados[48].texto, gDiccionario.Texto(9));
    EXPECT_EQ(destino.guardados[49].propiedad, Propiedad::Description);
    EXPECT_EQ(destino.guardados[49].posicion, 2);
    EXPECT_EQ(destino.guardados[57].control, "StatusBar1");
    EXPECT_EQ(destino.guardados[57].posicion, 1);
    EXPECT_EQ(destino.guardados[61].posicion, 5);
    EXPECT_EQ(destino.guardados[61].texto, gDiccionario.Texto(64));
    // No separator is ever addressed.
    for (const Guardado& g : destino.guardados) {
        // Positions 2, 7 and 12 of this menu array are the separators that must be skipped.
        EXPECT_NE(g.control, "mnuAjusteControl(2)");
        EXPECT_NE(g.control, "mnuAjusteControl(7)");
        EXPECT_NE(g.control, "mnuAjusteControl(12)");
    }
}

TEST_F(TextosFormulariosTest, KeysCompareExactly) {
    // Lowercase, mixed case, a trailing space, a table that is not a form's, an unknown suffix and
    // the empty key all match nothing. Each one still returns true and writes no text and no
    // message.
    for (const char* clave : {"madre", "Madre", "MADRE ", "portada", "SELECCIO-not-yet", ""}) {
        DestinoGrabado vacio;
        EXPECT_TRUE(PonTextosIdioma(clave, vacio)) << clave;
        EXPECT_TRUE(vacio.guardados.empty()) << clave;
    }
    EXPECT_TRUE(ui.messages.empty());
    // "portada" has a table of its own, yet PonTextosIdioma wrote nothing for it above. "madre"
    // finds no table, because the lookup is case-sensitive.
    EXPECT_NE(TablaDeClave("portada"), nullptr);
    EXPECT_EQ(TablaDeClave("madre"), nullptr);
}

// The keys are compared in a fixed order; every form's key is there once.
TEST_F(TextosFormulariosTest, EveryKeyIsComparedInItsPlace) {
    const std::vector<std::string> esperadas = {
        "MADRE", "portada", "SELECCIO", "prt_Salidas", "prt_Eventos", "prt_Entradas", "prt_Ands", "OPCIONE",
        "NUMGRA", "METETXT", "METEPERMI", "METEMEDI", "METEMANIO", "METEIOS", "METEESEV", "METECONTA",
        "METEAPARA", "METEANALO", "ACERCA", "Informacion", "IDRELE", "DEPURA", "ERRCOM", "CONEXION",
        "Com_Leds", "Com_Grafico", "com_Eventos", "cnt_CondiExito", "cnt_CondFallo", "cnt_CondiActuacion",
        "cnt_BitDeMando", "cnt_TimeOut", "cnt_Eventos", "cnt_Salidas", "cnt_EntradasAparamenta",
        "cnt_EntradasRTU", "cnt_EntradasPulsos", "cnt_EntradasDigitales", "cnt_Temporizadores",
        "cnt_Aparamenta"};
    // TablasTextos() must list the keys exactly in this order, with each key appearing once.
    std::vector<std::string> claves;
    for (const TablaTextos& tabla : TablasTextos()) claves.push_back(tabla.clave);
    EXPECT_EQ(claves, esperadas);
}

TEST_F(TextosFormulariosTest, AboutBoxTitleCarriesTheProgramTitle) {
    EXPECT_TRUE(PonTextosIdioma("ACERCA", destino));
    ASSERT_EQ(destino.guardados.size(), 4u);
    // An empty control name targets the form itself. Its caption is text 1000 with the program
    // title as its argument.
    EXPECT_EQ(destino.guardados[0].control, "");
    EXPECT_EQ(destino.guardados[0].texto, gDiccionario.Texto(1000, "QZ_Tarvo32"));
    EXPECT_EQ(destino.guardados[1].control, "txtDescription");
    EXPECT_EQ(destino.guardados[1].propiedad, Propiedad::Text);
}

TEST_F(TextosFormulariosTest, TextsFollowTheDictionaryLanguage) {
    // Switching the dictionary to language 1 changes the texts that the next call applies, with no
    // reload needed.
    gDiccionario.Idioma(1);
    EXPECT_TRUE(PonTextosIdioma("CONEXION", destino));
    ASSERT_EQ(destino.guardados.size(), 2u);
    EXPECT_EQ(destino.guardados[1].texto, "Realizando conexión, espere unos segundos...");
}

TEST_F(TextosFormulariosTest, FailingRowStopsTheTableWithItsMessage) {
    destino.fallaEn = 1;
    // The failing row stops the table: false is returned and no later row is tried. A critical
    // message shows the error text followed by its code, under title 148, and the pointer is left
    // at Default.
    EXPECT_FALSE(PonTextosIdioma("DEPURA", destino));
    EXPECT_EQ(destino.guardados.size(), 1u);  // the row before the failure keeps its text
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Property not supported: Command1 (902)");
    EXPECT_EQ(ui.messages[0].icon, ui::Icon::Critical);
    EXPECT_EQ(ui.messages[0].title, gDiccionario.Texto(148));
    EXPECT_EQ(ui.lastPointer(), ui::Pointer::Default);
}

TEST_F(TextosFormulariosTest, DebugModeNamesTheRoutineInTheFailureMessage) {
    // In debug mode the routine's name and a carriage return come before the message. The control
    // name is empty because the failing row is the form itself.
    gDepuracion = true;
    destino.fallaEn = 0;
    EXPECT_FALSE(PonTextosIdioma("ERRCOM", destino));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "PonTextosIdioma()\rProperty not supported:  (902)");
}

TEST_F(TextosFormulariosTest, MissingControlIsNamedOnceInDebugModeAndTheTableGoesOn) {
    // Outside debug mode a missing control only loses its own row, so two missing controls leave
    // two fewer rows applied.
    destino.ausentes = {"Label1", "Label3"};
    EXPECT_TRUE(PonTextosIdioma("Informacion", destino));  // outside debug mode: silently skipped
    EXPECT_TRUE(ui.messages.empty());
    const std::size_t aplicados = destino.guardados.size();
    EXPECT_EQ(aplicados, TablaDeClave("Informacion")->filas.size() - 2);

    gDepuracion = true;
    destino.ausentes = {"Label2", "Label4"};
    destino.guardados.clear();
    EXPECT_TRUE(PonTextosIdioma("Informacion", destino));
    EXPECT_EQ(destino.guardados.size(), aplicados);
    ASSERT_EQ(ui.messages.size(), 1u);
    // In debug mode, text 3490 names the form and lists the missing controls joined by ", ". It
    // appears as one message per table, not one per row.
    EXPECT_EQ(ui.messages[0].text, "PonTextosIdioma()\r" + gDiccionario.Texto(3490, "Informacion", "Label2, Label4"));

    // The next load of the same form names them no more.
    EXPECT_TRUE(PonTextosIdioma("Informacion", destino));
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(TextosFormulariosTest, MissingTextIsReportedPerRowAndTheTableGoesOn) {
    testing_support::TempFolder carpeta;
    const std::string copia = carpeta.file("qz_tarvo32.dat");
    std::filesystem::copy_file(testing_support::programDir() + "qz_tarvo32.dat", copia);
    // Text 22 is removed only from a copy, so the real program file keeps it for the other tests.
    db::Database::open(copia)->execute("DELETE FROM Idioma WHERE Indice = 22");
    carga(copia);

    // Three rows use text 22. Each one gets the placeholder text and its own message, and all 62
    // rows are still applied.
    EXPECT_TRUE(PonTextosIdioma("MADRE", destino));
    EXPECT_EQ(destino.guardados.size(), 62u);
    EXPECT_EQ(ui.messages.size(), 3u);
    std::set<std::string> sinTexto;
    for (const Guardado& g : destino.guardados)
        if (g.texto == "You Should NEVER see this!") sinTexto.insert(g.control);
    EXPECT_EQ(sinTexto, (std::set<std::string>{"mnuAjusteControl(9)", "mnuAjusteProteccion(3)",
                                               "mnuAjusteComunicacion(0)"}));
}

TEST_F(TextosFormulariosTest, EveryTextOfEveryTableExistsInBothLanguages) {
    // Every table is loaded in both languages, and none may produce an empty text or a message.
    for (std::uint8_t idioma : {0, 1}) {
        gDiccionario.Idioma(idioma);
        for (const TablaTextos& tabla : TablasTextos()) {
            DestinoGrabado todos;
            EXPECT_TRUE(PonTextosIdioma(tabla.clave, todos));
            for (const Guardado& g : todos.guardados)
                EXPECT_FALSE(g.texto.empty()) << tabla.clave << " " << g.control;
        }
    }
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
