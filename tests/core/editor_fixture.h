// A new configuration of the full demo model and a display editor on it, with
// the display object families installed as the program installs them, shared
// by the display editor tests.
#pragma once

#include <gtest/gtest.h>

#include "common/definiciones.h"
#include "configdb_fixture.h"
#include "display/editor_grafico.h"
#include "support/dialogos_objeto_falsos.h"

namespace editor_test {

class EditorFixture : public configdb_test::ConfigdbTest {
protected:
    void SetUp() override {
        ConfigdbTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(nuevaConfiguracion());
    }
    void TearDown() override {
        editor.Descarga();
        ConfigdbTest::TearDown();
    }
    void carga() { ASSERT_TRUE(editor.Carga()) << ::testing::PrintToString(messageTexts()); }
    // A click on a cell of a page with a palette kind pressed.
    void pulsa(int pagina, int fila, int columna, int tipo) {
        editor.pantallas().PaginaActual(pagina);
        editor.pantallas().PonActual(fila, columna);
        editor.PulsaCelda(tipo);
    }
    configdb_test::Rows filas() { return rows(gFicheroTrabajo, "Grafico COMU"); }

    testing_support::FamiliasInstaladas familias;
    EditorGrafico editor;
};

}  // namespace editor_test
