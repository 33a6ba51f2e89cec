// The switchgear form through its widgets: both timer rows of an item, its
// flags in both rows and in the flag word, written together.
#include "controlforms/ui/cnt_aparamenta.h"

#include "control_fixture.h"

namespace {

using control_test::ControlGuiTest;

// Opens a working copy of the full demo model before each test; abreAparamenta must still be
// called to open the form itself.
class AparamentaTest : public ControlGuiTest {
protected:
    void SetUp() override {
        ControlGuiTest::SetUp();
        connect(envio_test::kDemoFull);
    }
    // Clears the messages raised while opening, so each test sees only those its own actions
    // raise.
    bool abreAparamenta() {
        const bool abierto = abreControl("cnt_Aparamenta");
        ui.messages.clear();
        return abierto;
    }
    // The flag word: the Codificacion of row 1 of Aparamenta CTRL, holding the bits of every item
    // at once.
    static std::string palabra() { return campo("Aparamenta CTRL", 1, "Codificacion"); }
    QCheckBox* casilla(const char* nombre) const { return control<QCheckBox>(nombre); }
};

TEST_F(AparamentaTest, SavesBothRowsOfTheItemAndItsBitsOfTheFlagWord) {
    ASSERT_TRUE(abreAparamenta());
    // Four items, eight rows: items 1 and 3 are fixed by the model.
    EXPECT_EQ(contador(), "1/4");
    EXPECT_EQ(lista()->count(), 4);
    EXPECT_FALSE(casilla("chk_AparamentaSeleccionada")->isEnabled());
    EXPECT_EQ(control<QLabel>("etiq_contacto")->text().toStdString(), text(1911));
    elige(lista(), 3);
    EXPECT_TRUE(casilla("chk_AparamentaSeleccionada")->isEnabled());
    // List index 3 owns rows 4 and 8; the closing timer box is filled from row 8.
    EXPECT_EQ(caja("txt_TemporizadorCierre")->text().toStdString(), campo("TiempoAperturaCierre CTRL", 8, "Temporizador"));

    casilla("chk_AparamentaSeleccionada")->click();
    click("btn_contacto");
    // After this click btn_contacto shows 11, and the save stores EstadoTransicion 1 in both of
    // the item's rows.
    EXPECT_EQ(boton("btn_contacto")->text(), "11");
    teclea("txt_TemporizadorApertura", "1000");
    teclea("txt_TemporizadorCierre", "2000");
    teclea("txt_NombreAjustes", "Disconnector");
    click("btn_SaveChanges");
    EXPECT_TRUE(messageTexts().empty()) << messageTexts().front();
    for (int fila : {4, 8}) {
        EXPECT_EQ(campo("TiempoAperturaCierre CTRL", fila, "NombreAjuste"), "Disconnector");
        EXPECT_EQ(campo("TiempoAperturaCierre CTRL", fila, "AparamentaSeleccionada"), "-1");
        EXPECT_EQ(campo("TiempoAperturaCierre CTRL", fila, "EstadoTransicion"), "1");
    }
    // Timers are stored low byte first: 1000 is 0x03E8, giving E803; 2000 is 0x07D0, giving D007.
    EXPECT_EQ(campo("TiempoAperturaCierre CTRL", 4, "Codificacion"), "E803");
    EXPECT_EQ(campo("TiempoAperturaCierre CTRL", 8, "Codificacion"), "D007");
    // Item index 3 has bit 0x08: set in the first byte by the selection and in the third by the
    // transition state.
    EXPECT_EQ(palabra(), "08000800");
    EXPECT_EQ(lista()->itemText(3).toStdString(), "Disconnector");
    EXPECT_EQ(casilla("chk_AparamentaSeleccionada")->text().toStdString(), "Disconnector");

    // A single contact resets the transition state; the other items' bits stay.
    casilla("chk_ContactoEntradas")->click();
    EXPECT_FALSE(boton("btn_contacto")->isEnabled());
    EXPECT_EQ(boton("btn_contacto")->text(), "00");
    click("btn_SaveChanges");
    // The second byte now carries the item's 0x08 and the third byte has lost it.
    EXPECT_EQ(palabra(), "08080000");
    elige(lista(), 1);
    casilla("chk_AparamentaSeleccionada")->click();
    click("btn_SaveChanges");
    // Selecting list index 1 adds 0x02 to the first byte: 0x08 | 0x02 = 0x0A; the other bytes stay
    // as they were.
    EXPECT_EQ(palabra(), "0A080000");
}

TEST_F(AparamentaTest, ARefusedTimerShowsTheStoredItemAgainAndWritesNothing) {
    ASSERT_TRUE(abreAparamenta());
    elige(lista(), 1);
    const std::string antes = palabra();
    const QString cierre = caja("txt_TemporizadorCierre")->text();
    casilla("chk_AparamentaSeleccionada")->click();
    // 19 is one below the lower limit of the closing timer.
    pega("txt_TemporizadorCierre", "19");  // demo limits 20 to 30000
    gGuardado = true;
    click("btn_SaveChanges");
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_NE(messageTexts()[0].find("\r\r" + text(2852) + "\r\r"), std::string::npos) << messageTexts()[0];
    // gGuardado, set true beforehand, stays true because nothing was written.
    EXPECT_TRUE(gGuardado);
    EXPECT_EQ(palabra(), antes);
    EXPECT_FALSE(casilla("chk_AparamentaSeleccionada")->isChecked());
    EXPECT_EQ(caja("txt_TemporizadorCierre")->text(), cierre);
    EXPECT_FALSE(visible("btn_SaveChanges"));
    EXPECT_FALSE(visible("btn_UndoChanges"));
    // Row 2 is the first row of list index 1; its stored selection is still 0.
    EXPECT_EQ(campo("TiempoAperturaCierre CTRL", 2, "AparamentaSeleccionada"), "0");
}

TEST_F(AparamentaTest, WithoutTheTransitionFieldASaveKeepsTheItemsTransitionBit) {
    // Without the EstadoTransicion column btn_contacto stays disabled, and the item's transition
    // bit can only come from the stored word.
    exec(gFicheroTrabajo, "ALTER TABLE [TiempoAperturaCierre CTRL] DROP COLUMN EstadoTransicion");
    // Presets the word so that item index 1 has its bit 0x02 only in the third byte.
    exec(gFicheroTrabajo, "UPDATE [Aparamenta CTRL] SET Codificacion = '00000200'");
    ASSERT_TRUE(abreAparamenta());
    elige(lista(), 1);
    EXPECT_FALSE(boton("btn_contacto")->isEnabled());
    casilla("chk_AparamentaSeleccionada")->click();
    click("btn_SaveChanges");
    // The selection adds 0x02 to the first byte, and the third byte's 0x02 survives the save.
    EXPECT_EQ(palabra(), "02000200");
}

TEST_F(AparamentaTest, TheRelayGivesBackWhatTheFormSent) {
    enviaTodo();
    ASSERT_TRUE(abreAparamenta());
    elige(lista(), 3);
    casilla("chk_AparamentaSeleccionada")->click();
    casilla("chk_ContactoEntradas")->click();
    teclea("txt_TemporizadorApertura", "12345");
    click("btn_SaveChanges");
    // SSCommand1 sends the configuration; success is texts 583 and 584 joined by CR LF.
    click("SSCommand1");
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{text(583) + "\r\n" + text(584)}));
    // The configuration received back, compared field by field with the working copy.
    const std::string vuelta = recibeEnNuevo();
    const std::vector<std::string> campos = {"AparamentaSeleccionada", "Contacto", "EstadoTransicion", "Temporizador",
                                             "Codificacion"};
    EXPECT_EQ(filas(vuelta, "TiempoAperturaCierre CTRL", campos), filas(gFicheroTrabajo, "TiempoAperturaCierre CTRL", campos));
    EXPECT_EQ(filas(vuelta, "Aparamenta CTRL", {"Codificacion"}), filas(gFicheroTrabajo, "Aparamenta CTRL", {"Codificacion"}));
    // Selection and single contact on item index 3 give the same word as in the first test.
    EXPECT_EQ(palabra(), "08080000");
}

}  // namespace
