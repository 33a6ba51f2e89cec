// The model choice dialog through its widgets: the list it offers, its
// texts, and what accepting, cancelling and a failed load leave behind.
#include "shell/ui/seleccion_modelo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "configdb/modelos.h"
#include "support/dialogo_modal.h"
#include "support/dictionary.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The list's row texts, top to bottom.
QStringList Entradas(const QListWidget* lista) {
    QStringList entradas;
    for (int i = 0; i < lista->count(); ++i) entradas << lista->item(i)->text();
    return entradas;
}

QString QTexto(std::int16_t n) {
    return QString::fromStdString(gDiccionario.Texto(n));
}

class SeleccionModeloTest : public ::testing::Test {
protected:
    // Points the model globals at a temporary folder holding the models list and both demo
    // databases. The path is appended to directly, so it must end with a separator.
    void SetUp() override {
        ResetGlobales();
        ASSERT_TRUE(testing_support::loadDictionary(0));
        gDirModelos = carpeta.path();
        gFicheroModelos = gDirModelos + "modelos.mdb";
        fs::copy_file(testing_support::programDir() + "modelos.mdb", gFicheroModelos);
        for (const char* modelo : {"DEMOFULL.mdb", "DEMOMINI.mdb"})
            fs::copy_file(testing_support::modelsDir() + modelo, gDirModelos + modelo);
    }
    // Reset so that later tests do not keep paths into the deleted folder.
    void TearDown() override { ResetGlobales(); }

    QListWidget* lista() const { return dialogo.findChild<QListWidget*>("lst_Modelos"); }
    QPushButton* boton(const char* nombre) const { return dialogo.findChild<QPushButton*>(nombre); }

    testing_support::ScriptedUi ui;
    testing_support::TempFolder carpeta;
    // Declared last, so the dialog is destroyed before the folder and the scripted UI.
    SeleccionModelo dialogo;
};

TEST_F(SeleccionModeloTest, OffersTheModelsInDisplayFormWithTheFirstSelected) {
    dialogo.Form_Load();
    // The list shows the models in their display form, as the test name says, and selects the
    // first row.
    EXPECT_EQ(Entradas(lista()), (QStringList{"QZ-DEMO-FULL**", "QZ-DEMO-MINI"}));
    EXPECT_EQ(lista()->currentRow(), 0);
    EXPECT_EQ(dialogo.windowTitle(), QTexto(1050));
    EXPECT_EQ(dialogo.findChild<QLabel*>("lbl_Etiqueta")->text(), QTexto(1051));
    EXPECT_EQ(boton("btn_Aceptar")->text(), QTexto(140));
    EXPECT_EQ(boton("btn_Cancelar")->text(), QTexto(141));
    EXPECT_FALSE(boton("btn_Aceptar")->isDefault());
    EXPECT_TRUE(ui.messages.empty());

    lista()->setCurrentRow(1);
    // Accepting puts the chosen row's name in gModeloSeleccionado and sets gSeleccionAceptada to
    // 1.
    boton("btn_Aceptar")->click();
    EXPECT_EQ(gModeloSeleccionado, "QZ-DEMO-MINI");
    EXPECT_EQ(gSeleccionAceptada, 1);
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
}

TEST_F(SeleccionModeloTest, DoubleClickAcceptsTheEntryInStoredForm) {
    dialogo.Form_Load();
    dialogo.show();
    // The window must be exposed before mouse events sent to the viewport land on the item's
    // rectangle.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    const QPoint punto = lista()->visualItemRect(lista()->item(0)).center();
    // A double click comes after the first click of the pair.
    QTest::mouseClick(lista()->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(lista()->viewport(), Qt::LeftButton, {}, punto);
    // A double click accepts the stored form, which differs from the "QZ-DEMO-FULL**" the list
    // shows, and closes the dialog.
    EXPECT_EQ(gModeloSeleccionado, "QZ-DEMO-FULL??");
    EXPECT_EQ(gSeleccionAceptada, 1);
    EXPECT_FALSE(dialogo.isVisible());
}

TEST_F(SeleccionModeloTest, CancelAndEscapeAcceptNothing) {
    // A previous choice is set first, so that Escape is seen to clear it to "" and 0.
    AceptaModelo("QZ-DEMO-MINI");
    dialogo.Form_Load();
    dialogo.show();
    QTest::keyClick(&dialogo, Qt::Key_Escape);
    EXPECT_EQ(gModeloSeleccionado, "");
    EXPECT_EQ(gSeleccionAceptada, 0);
    // Set again, so that Cancel's reset is observed on its own.
    AceptaModelo("QZ-DEMO-MINI");
    boton("btn_Cancelar")->click();
    EXPECT_EQ(gSeleccionAceptada, 0);
}

// With no model databases there is one message, and its text becomes the only row. Accept is
// disabled and a double click accepts nothing, while the title is still translated.
TEST_F(SeleccionModeloTest, WithoutAnyModelDatabaseOnlyCancellingCloses) {
    fs::remove(gDirModelos + "DEMOFULL.mdb");
    fs::remove(gDirModelos + "DEMOMINI.mdb");
    dialogo.Form_Load();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gDiccionario.Texto(578));
    EXPECT_EQ(Entradas(lista()), QStringList{QTexto(578)});
    EXPECT_FALSE(boton("btn_Aceptar")->isEnabled());
    dialogo.lst_Modelos_DblClick();  // does nothing
    EXPECT_EQ(gSeleccionAceptada, 0);
    EXPECT_EQ(dialogo.windowTitle(), QTexto(1050));
}

// Without the models list the load reports once, leaves the design-time title and an empty list,
// and Accept closes without a choice or a second message.
TEST_F(SeleccionModeloTest, MissingModelsListKeepsTheDesignTextsAndAcceptsNothing) {
    fs::remove(gFicheroModelos);
    dialogo.Form_Load();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(dialogo.windowTitle(), "Seleccion de Modelo");
    EXPECT_EQ(lista()->count(), 0);
    boton("btn_Aceptar")->click();  // closes without a choice or a message
    EXPECT_EQ(gSeleccionAceptada, 0);
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(SeleccionModeloTest, ShowingItGivesTheChoiceToTheCaller) {
    // Routes MuestraSeleccionModelo to the real dialog. It is uninstalled at the end; EXPECT
    // failures do not stop the test before that line.
    InstalaSeleccionModelo([] { MuestraDialogoSeleccionModelo(nullptr); });
    testing_support::AlMostrarse<SeleccionModelo> eleccion([](SeleccionModelo* mostrado) {
        mostrado->findChild<QListWidget*>("lst_Modelos")->setCurrentRow(1);
        mostrado->findChild<QPushButton*>("btn_Aceptar")->click();
    });
    std::string modelo;
    // Returns 1 for an accepted choice and fills `modelo` with the chosen row, here the second.
    EXPECT_EQ(MuestraSeleccionModelo(modelo), 1);
    EXPECT_TRUE(eleccion.visto());
    EXPECT_EQ(modelo, "QZ-DEMO-MINI");
    InstalaSeleccionModelo(nullptr);
}

}  // namespace
