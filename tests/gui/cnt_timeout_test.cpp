// The confirmation time-out form through its widgets: whole seconds from 1
// to 60, saved with the two-byte image.
#include "controlforms/ui/cnt_timeout.h"

#include "control_fixture.h"

namespace {

using control_test::ControlGuiTest;

// Opens cnt_TimeOut on the full demo model before each test and clears the messages raised while
// opening.
class TimeOutTest : public ControlGuiTest {
protected:
    void SetUp() override {
        ControlGuiTest::SetUp();
        connect(envio_test::kDemoFull);
        ASSERT_TRUE(abreControl("cnt_TimeOut")) << ::testing::PrintToString(messageTexts());
        ui.messages.clear();
    }
};

TEST_F(TimeOutTest, SavesTheTimeAndItsImageAndTheListMovesToTheChosenRecord) {
    EXPECT_EQ(contador(), "1/8");
    EXPECT_EQ(formulario->windowTitle().toStdString(), text(2450));
    EXPECT_EQ(control<QLabel>("lbl_Timeout")->text().toStdString(), text(2451));
    // The last of eight records; the label then shows that record's list text.
    elige(lista(), 7);
    EXPECT_EQ(contador(), "8/8");
    EXPECT_EQ(control<QLabel>("lbl_Timeout")->text().toStdString(), lista()->itemText(7).toStdString());
    teclea("txt_Timeout", "45");
    click("btn_SaveChanges");
    EXPECT_EQ(campo("EsperaConfirmacion CTRL", 8, "Tiempo"), "45");
    // 45 seconds is 0x002D, stored low byte first as 2D00.
    EXPECT_EQ(campo("EsperaConfirmacion CTRL", 8, "Codificacion"), "2D00");
    EXPECT_TRUE(visible("pnl_Aviso"));

    // Sending and receiving back must return the same times and images.
    enviaTodo();
    ui.messages.clear();
    click("SSCommand1");
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{text(583) + "\r\n" + text(584)}));
    const std::string vuelta = recibeEnNuevo();
    EXPECT_EQ(filas(vuelta, "EsperaConfirmacion CTRL", {"Tiempo", "Codificacion"}),
              filas(gFicheroTrabajo, "EsperaConfirmacion CTRL", {"Tiempo", "Codificacion"}));
}

struct Segundos {
    const char* texto;
    bool aceptado;
};

class LimitesTimeOut : public TimeOutTest, public ::testing::WithParamInterface<Segundos> {};

TEST_P(LimitesTimeOut, OneToSixtySecondsAreAccepted) {
    // Row 1's image before the attempt, to show that a refused save changes nothing.
    const std::string antes = campo("EsperaConfirmacion CTRL", 1, "Codificacion");
    const QString guardado = caja("txt_Timeout")->text();
    pega("txt_Timeout", GetParam().texto);
    gGuardado = true;
    click("btn_SaveChanges");
    // gGuardado is cleared only when the save is accepted.
    EXPECT_EQ(gGuardado, !GetParam().aceptado);
    if (GetParam().aceptado) {
        // An accepted value is stored just as it was pasted.
        EXPECT_EQ(campo("EsperaConfirmacion CTRL", 1, "Tiempo"), GetParam().texto);
        return;
    }
    ASSERT_EQ(messageTexts().size(), 1u);
    // The refusal names the field by text 2451, the label's text, between two pairs of CR.
    EXPECT_NE(messageTexts()[0].find("\r\r" + text(2451) + "\r\r"), std::string::npos) << messageTexts()[0];
    EXPECT_EQ(campo("EsperaConfirmacion CTRL", 1, "Codificacion"), antes);
    // The stored value comes back; nothing is left to save or undo.
    EXPECT_EQ(caja("txt_Timeout")->text(), guardado);
    EXPECT_FALSE(visible("btn_SaveChanges"));
    EXPECT_FALSE(visible("btn_UndoChanges"));
}

// Both ends of 1 to 60, one past each, empty text and a number followed by a letter.
INSTANTIATE_TEST_SUITE_P(Segundos, LimitesTimeOut,
                         ::testing::Values(Segundos{"1", true}, Segundos{"60", true}, Segundos{"0", false},
                                           Segundos{"61", false}, Segundos{"", false}, Segundos{"45s", false}));

}  // namespace
