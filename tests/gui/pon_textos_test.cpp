// Form texts stored into real widgets, found by their object names.
#include "language/ui/pon_textos.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "common/definiciones.h"
#include "common/diccionario.h"
#include "support/dictionary.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

// Dictionary 1 is loaded before each test, and the texts expected below (Spanish captions) come
// from it.
class PonTextosTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobales();
        ASSERT_TRUE(testing_support::loadDictionary(1));
    }
    testing_support::ScriptedUi ui;
};

// Both the dialog's own caption and the label named "Label1" get their texts from the "CONEXION"
// rows, with no message raised.
TEST_F(PonTextosTest, StoresEachTextIntoItsNamedControl) {
    QDialog caja;
    auto* etiqueta = new QLabel(&caja);
    etiqueta->setObjectName("Label1");
    EXPECT_TRUE(PonTextosIdioma("CONEXION", &caja));
    EXPECT_EQ(caja.windowTitle(), "Conexión");
    EXPECT_EQ(etiqueta->text(), "Realizando conexión, espere unos segundos...");
    EXPECT_TRUE(ui.messages.empty());
}

// gDepuracion is on while the texts are placed, and the one message names both the form and the
// missing control. Command2 still changing its text shows that the missing control does not stop
// the remaining rows.
TEST_F(PonTextosTest, MissingControlIsSkippedAndTheRestStillGetTheirTexts) {
    QDialog caja;  // "DEPURA" wants Command1 and Command2; only Command2 is here
    auto* boton = new QPushButton("before", &caja);
    boton->setObjectName("Command2");
    gDepuracion = true;
    EXPECT_TRUE(PonTextosIdioma("DEPURA", &caja));
    gDepuracion = false;
    EXPECT_EQ(caja.windowTitle().toStdString(), gDiccionario.Texto(2000));
    EXPECT_NE(boton->text(), "before");  // the row after the missing control still ran
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("DEPURA"), std::string::npos);
    EXPECT_NE(ui.messages[0].text.find("Command1"), std::string::npos);
}

// A label where a text box is expected makes the call return false, and the single message names
// the control and the number 902.
TEST_F(PonTextosTest, ControlThatTakesNoSuchTextIsReported) {
    QDialog caja;
    auto* etiqueta = new QLabel(&caja);
    etiqueta->setObjectName("txtDescription");  // a label where a text box is expected
    for (const char* nombre : {"cmdOK", "cmdSysInfo"}) (new QPushButton(&caja))->setObjectName(nombre);
    EXPECT_FALSE(PonTextosIdioma("ACERCA", &caja));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Property not supported: txtDescription (902)");
}

}  // namespace
