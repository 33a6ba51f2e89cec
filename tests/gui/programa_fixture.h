// The program as a user starts it: the main window at its own size, with a
// new configuration of a demo model open (chosen in the model dialog).
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <memory>

#include "common/definiciones.h"
#include "display/rutinas_configuracion_grafica.h"
#include "display/ui/dialogos_objeto.h"
#include "platform/ini.h"
#include "shell/ui/comandos.h"
#include "shell/ui/madre.h"
#include "shell/ui/seleccion_modelo.h"
#include "support/dialogo_modal.h"
#include "support/program_folder.h"
#include "support/scripted_ui.h"

namespace programa_test {

// Fixture for tests that need a configuration open. It has no SetUp, so each test calls arranca
// with its language and then checks HasFatalFailure, because a failed ASSERT inside arranca only
// returns from arranca.
class ProgramaConConfiguracion : public ::testing::Test {
protected:
    // entrada: the model as the model dialog lists it.
    void arranca(int idioma, const QString& entrada = "QZ-DEMO-FULL**") {
        namespace fs = std::filesystem;
        // Globals are cleared first so that a file or language left by an earlier test cannot leak
        // into this start.
        ResetGlobales();
        fs::create_directory(programa.root() + "models");
        fs::create_directory(programa.bin() + "/work");
        // copy_file with default options throws if the target already exists, so arranca runs once
        // per fixture instance.
        fs::copy_file(programa.bin() + "/modelos.mdb", programa.root() + "models/modelos.mdb");
        for (const char* modelo : {"DEMOFULL.mdb", "DEMOMINI.mdb"})
            fs::copy_file(testing_support::modelsDir() + modelo, programa.root() + "models/" + modelo);
        ini::writeString(programa.ini(), "COMMS", "Puerto", "1");
        // Written before the window is created and loaded; the form-text tests then check that the
        // dictionary is in this language.
        ini::writeString(programa.ini(), "IDIOMA", "Idioma", std::to_string(idioma));
        madre = std::make_unique<Madre>();
        InstalaComandos(*madre);
        InstalaDialogosObjetoQt();
        ASSERT_TRUE(madre->MDIForm_Load(programa.places({1})));
        madre->show();
        // When the model dialog appears, it selects the row that matches `entrada` exactly and
        // accepts. If no row matches, the selection the dialog loaded with is kept.
        testing_support::AlMostrarse<SeleccionModelo> eleccion([entrada](SeleccionModelo* dialogo) {
            auto* lista = dialogo->findChild<QListWidget*>("lst_Modelos");
            const auto items = lista->findItems(entrada, Qt::MatchExactly);
            if (!items.isEmpty()) lista->setCurrentItem(items.first());
            dialogo->findChild<QPushButton*>("btn_Aceptar")->click();
        });
        madre->accion("mnuNuevo")->trigger();
        // visto shows the dialog was really shown; a non-empty gFichero shows that accepting it
        // created a configuration.
        ASSERT_TRUE(eleccion.visto());
        ASSERT_FALSE(gFichero.empty());
        // Start-up messages are dropped so each test sees only its own.
        ui.messages.clear();
    }
    void TearDown() override {
        // Two No answers are queued for questions asked while the window is destroyed. The window
        // goes before the object dialogs are uninstalled and the globals are reset.
        ui.answers = {ui::Answer::No, ui::Answer::No};
        madre.reset();
        InstalaDialogosObjeto({});
        ResetGlobales();
    }

    testing_support::ScriptedUi ui;
    testing_support::ProgramFolder programa;
    // Declared last, so it is destroyed before `ui` even without TearDown's explicit reset.
    std::unique_ptr<Madre> madre;
};

}  // namespace programa_test
