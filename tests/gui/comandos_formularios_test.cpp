// The signal and control settings forms from the main window's Settings menu: an item
// is enabled exactly when the model has the form's group, opens its form,
// and another form does not take the place of one holding unsaved edits
// without asking.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "forms/ui/formularios_hijos.h"
#include "platform/ini.h"
#include "shell/ui/comandos.h"
#include "shell/ui/madre.h"
#include "shell/ui/seleccion_modelo.h"
#include "support/dialogo_modal.h"
#include "support/program_folder.h"
#include "support/scripted_ui.h"

namespace {

namespace fs = std::filesystem;
using testing_support::AlMostrarse;

// One model choice for a run: the text it has in the model list and whether it is the full demo.
struct Menu {
    const char* entrada;  // the model as the model choice shows it
    bool full;            // the full demo model: every group
};

// Builds a program folder holding the model databases and an ini file, loads the main window, and
// starts a new configuration by picking the model in the selection dialog.
class ComandosFormularios : public ::testing::TestWithParam<Menu> {
protected:
    void SetUp() override {
        // Globals are reset before SetUp and again after TearDown, so no test sees state left by
        // another.
        ResetGlobales();
        // The model list database and both demo models are copied into the folder's models
        // directory; work files go under bin.
        fs::create_directory(programa.root() + "models");
        fs::create_directory(programa.bin() + "/work");
        fs::copy_file(programa.bin() + "/modelos.mdb", programa.root() + "models/modelos.mdb");
        for (const char* modelo : {"DEMOFULL.mdb", "DEMOMINI.mdb"})
            fs::copy_file(testing_support::modelsDir() + modelo, programa.root() + "models/" + modelo);
        // The ini values are written before the main window is created and loaded.
        ini::writeString(programa.ini(), "COMMS", "Puerto", "1");
        ini::writeString(programa.ini(), "IDIOMA", "Idioma", "0");
        madre = std::make_unique<Madre>();
        InstalaComandos(*madre);
        // The test stops here when the main window fails to load with these places.
        ASSERT_TRUE(madre->MDIForm_Load(programa.places({1})));
        madre->show();
        const QString entrada = GetParam().entrada;
        // Once the model dialog is shown, the hook picks the exact entry and presses Aceptar; if
        // the entry is not in the list, Aceptar is still pressed on whatever is selected.
        AlMostrarse<SeleccionModelo> eleccion([entrada](SeleccionModelo* dialogo) {
            auto* lista = dialogo->findChild<QListWidget*>("lst_Modelos");
            const auto items = lista->findItems(entrada, Qt::MatchExactly);
            if (!items.isEmpty()) lista->setCurrentItem(items.first());
            dialogo->findChild<QPushButton*>("btn_Aceptar")->click();
        });
        madre->accion("mnuNuevo")->trigger();
        // visto proves the dialog really appeared, so the new configuration went through model
        // choice.
        ASSERT_TRUE(eleccion.visto());
        // Messages from setting up are dropped, so each test checks only its own.
        ui.messages.clear();
    }
    void TearDown() override {
        // Two No answers are queued for questions asked while the window closes, such as unsaved
        // edits a test leaves on a form.
        ui.answers = {ui::Answer::No, ui::Answer::No};
        madre.reset();
        ResetGlobales();
    }

    // Members are destroyed in reverse order, so madre goes before programa and ui; TearDown
    // resets madre earlier anyway.
    testing_support::ScriptedUi ui;
    testing_support::ProgramFolder programa;
    std::unique_ptr<Madre> madre;
};

TEST_P(ComandosFormularios, EachItemOpensItsFormWhenTheModelHasItsGroup) {
    const bool full = GetParam().full;
    // Protection: inputs, ANDs, outputs, events; control: events (9), outputs
    // (8) and command bits (11); communications: events and LEDs.
    const std::vector<std::pair<QAction*, const char*>> items = {
        {madre->mnuAjusteProteccion(0), "prt_Entradas"}, {madre->mnuAjusteProteccion(1), "prt_Ands"},
        {madre->mnuAjusteProteccion(2), "prt_Salidas"},  {madre->mnuAjusteControl(8), "cnt_Salidas"},
        {madre->mnuAjusteControl(11), "cnt_BitDeMando"}, {madre->mnuAjusteProteccion(3), "prt_Eventos"},
        {madre->mnuAjusteControl(9), "cnt_Eventos"},     {madre->mnuAjusteComunicacion(0), "com_Eventos"},
        {madre->mnuAjusteComunicacion(1), "com_Leds"},
        // The control forms: switchgear, timers, digital, pulse, RTU and
        // switchgear inputs, time-out, and the three condition forms.
        {madre->mnuAjusteControl(0), "cnt_Aparamenta"},          {madre->mnuAjusteControl(1), "cnt_Temporizadores"},
        {madre->mnuAjusteControl(3), "cnt_EntradasDigitales"},   {madre->mnuAjusteControl(4), "cnt_EntradasPulsos"},
        {madre->mnuAjusteControl(5), "cnt_EntradasRTU"},         {madre->mnuAjusteControl(6), "cnt_EntradasAparamenta"},
        {madre->mnuAjusteControl(10), "cnt_TimeOut"},            {madre->mnuAjusteControl(13), "cnt_CondiActuacion"},
        {madre->mnuAjusteControl(14), "cnt_CondFallo"},          {madre->mnuAjusteControl(15), "cnt_CondiExito"},
    };
    for (const auto& [item, formulario] : items) {
        const std::string nombre = formulario;
        // The mini model has only these five groups, so every other item must be disabled there;
        // the full model enables all of them.
        const bool tieneGrupo = full || nombre == "prt_Entradas" || nombre == "prt_Salidas" ||
                                nombre == "prt_Eventos" || nombre == "com_Eventos" || nombre == "com_Leds";
        EXPECT_EQ(item->isEnabled(), tieneGrupo) << formulario;
        // Disabled items are not triggered, so only forms whose group exists are opened.
        if (!tieneGrupo) continue;
        item->trigger();
        // Each trigger must make its form the active one and leave the database open, one form
        // after another.
        EXPECT_EQ(madre->activeForm(), formulario);
        EXPECT_TRUE(gBDAbierta);
    }
    // The streamed front() is only evaluated when the check fails, and that means at least one
    // message exists.
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
}

TEST_P(ComandosFormularios, AnotherFormAsksBeforeDroppingUnsavedEdits) {
    // prt_Salidas is among the groups both models have, so this test runs the same on each.
    madre->mnuAjusteProteccion(2)->trigger();
    ASSERT_EQ(madre->activeForm(), "prt_Salidas");
    // One mask click is enough to leave an unsaved edit on the form.
    FormularioActivo()->findChild<QCheckBox*>("chk_mascara(0)")->click();
    // Answering Cancel keeps the form with the edit and raises question 3400; answering No below
    // drops the edit and opens the new form.
    ui.answers = {ui::Answer::Cancel};
    madre->mnuAjusteProteccion(0)->trigger();
    EXPECT_EQ(madre->activeForm(), "prt_Salidas");
    EXPECT_EQ(ui.messages.back().text, gDiccionario.Texto(3400));
    ui.answers = {ui::Answer::No};
    madre->mnuAjusteProteccion(0)->trigger();
    EXPECT_EQ(madre->activeForm(), "prt_Entradas");
}

// The entries are matched exactly against the model list, so "**" is part of the full model's text
// there.
INSTANTIATE_TEST_SUITE_P(Modelos, ComandosFormularios,
                         ::testing::Values(Menu{"QZ-DEMO-FULL**", true}, Menu{"QZ-DEMO-MINI", false}),
                         [](const auto& info) { return std::string(info.param.full ? "Full" : "Mini"); });

}  // namespace
