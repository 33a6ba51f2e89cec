// The manoeuvre timers form through its widgets: three timers per
// manoeuvre in three tables, each saved with its two-byte image.
#include "controlforms/ui/cnt_temporizadores.h"

#include "control_fixture.h"

namespace {

using control_test::ControlGuiTest;

// Opens the manoeuvre timers form on the full demo model before each test and clears the messages
// raised while opening.
class TemporizadoresTest : public ControlGuiTest {
protected:
    void SetUp() override {
        ControlGuiTest::SetUp();
        connect(envio_test::kDemoFull);
        ASSERT_TRUE(abreControl("cnt_Temporizadores")) << ::testing::PrintToString(messageTexts());
        ui.messages.clear();
    }
};

TEST_F(TemporizadoresTest, ShowsEachManoeuvreAndSavesItsThreeTimesWithTheirImages) {
    // Eight manoeuvres, the first one shown.
    EXPECT_EQ(contador(), "1/8");
    EXPECT_EQ(formulario->windowTitle().toStdString(), text(2800));
    EXPECT_EQ(control<QLabel>("Label3")->text().toStdString(), text(2802));
    // The first two orders are fixed by the model: nothing can be changed.
    EXPECT_FALSE(caja("txt_TemporizadorActuacion")->isEnabled());
    EXPECT_FALSE(caja("txt_NombreAjustes")->isEnabled());
    elige(lista(), 2);
    EXPECT_TRUE(caja("txt_TemporizadorActuacion")->isEnabled());
    // List index 2 is the record in row 3 of each of the three tables.
    EXPECT_EQ(caja("txt_TemporizadorFallo")->text().toStdString(), campo("TiempoFallo CTRL", 3, "TiempoFallo"));

    teclea("txt_TemporizadorActuacion", "300");
    teclea("txt_TemporizadorFallo", "1500");
    teclea("txt_TemporizadorSalida", "60000");
    teclea("txt_NombreAjustes", "Trip coil");
    EXPECT_TRUE(visible("btn_SaveChanges"));
    // gGuardado starts true; an accepted save clears it and shows pnl_Aviso.
    gGuardado = true;
    click("btn_SaveChanges");
    EXPECT_TRUE(messageTexts().empty()) << messageTexts().front();
    EXPECT_FALSE(gGuardado);
    EXPECT_TRUE(visible("pnl_Aviso"));
    EXPECT_EQ(campo("TiempoPrevio CTRL", 3, "TiempoActuacion"), "300");
    // Each image is the value low byte first: 300 is 0x012C, giving 2C01.
    EXPECT_EQ(campo("TiempoPrevio CTRL", 3, "Codificacion"), "2C01");
    // 1500 is 0x05DC, giving DC05.
    EXPECT_EQ(campo("TiempoFallo CTRL", 3, "Codificacion"), "DC05");
    EXPECT_EQ(campo("TiempoSalida CTRL", 3, "TiempoSalida"), "60000");
    // 60000 is 0xEA60, giving 60EA, the top of the range still fitting in two bytes.
    EXPECT_EQ(campo("TiempoSalida CTRL", 3, "Codificacion"), "60EA");
    EXPECT_EQ(campo("TiempoPrevio CTRL", 3, "NombreAjuste"), "Trip coil");
    EXPECT_EQ(lista()->itemText(2).toStdString(), "Trip coil");
    // The counter follows the record chosen.
    EXPECT_EQ(contador(), "3/8");
}

// One box's pasted text and whether a save must accept it; nombre gives the timer's name expected
// in the refusal and idioma the language that name is read in.
struct Limite {
    const char* caja;
    const char* texto;
    bool aceptado;
    std::int16_t nombre;  // the dictionary text that names the timer
    std::uint8_t idioma = 0;
};

// Each case starts from TemporizadoresTest, with the form already open.
class LimitesTemporizadores : public TemporizadoresTest, public ::testing::WithParamInterface<Limite> {};

// Demo limits: actuation 0 to 60000, failure and output 100 to 60000.
TEST_P(LimitesTemporizadores, ABoxIsSavedOnlyWithinItsLimits) {
    const Limite& l = GetParam();
    // List index 3 edits row 4 of the tables.
    elige(lista(), 3);
    const QString nombre = caja("txt_NombreAjustes")->text();
    const QString guardado = caja(l.caja)->text();
    // The name change serves as a witness: it reaches the table only if the whole record is
    // accepted.
    teclea("txt_NombreAjustes", "Renamed");
    pega(l.caja, l.texto);
    gGuardado = true;
    // The language is switched before the save and the timer's name read while it is still set,
    // then put back to 0 before any check, so later cases start in the default language.
    gDiccionario.Idioma(l.idioma);
    click("btn_SaveChanges");
    const std::string nombreTimer = text(l.nombre);
    gDiccionario.Idioma(0);
    EXPECT_EQ(messageTexts().empty(), l.aceptado) << ::testing::PrintToString(messageTexts());
    EXPECT_EQ(campo("TiempoPrevio CTRL", 4, "NombreAjuste") == "Renamed", l.aceptado);
    // gGuardado is cleared only by an accepted save.
    EXPECT_EQ(gGuardado, !l.aceptado);
    if (!l.aceptado) {
        // The range message names the timer in the user's language; the
        // stored record comes back whole.
        EXPECT_NE(messageTexts()[0].find("\r\r" + nombreTimer + "\r\r"), std::string::npos) << messageTexts()[0];
        EXPECT_EQ(caja("txt_NombreAjustes")->text(), nombre);
        EXPECT_EQ(caja(l.caja)->text(), guardado);
        EXPECT_FALSE(visible("btn_SaveChanges"));
        EXPECT_FALSE(visible("btn_UndoChanges"));
    }
}

// Each bound and one past it, plus empty and non-numeric text; 65536 lies beyond both the limit
// and two bytes. The refused 99 is repeated in language 1.
INSTANTIATE_TEST_SUITE_P(
    Cajas, LimitesTemporizadores,
    ::testing::Values(Limite{"txt_TemporizadorActuacion", "0", true, 2801},
                      Limite{"txt_TemporizadorActuacion", "60000", true, 2801},
                      Limite{"txt_TemporizadorActuacion", "60001", false, 2801},
                      Limite{"txt_TemporizadorActuacion", "", false, 2801},
                      Limite{"txt_TemporizadorActuacion", "12abc", false, 2801},
                      Limite{"txt_TemporizadorFallo", "100", true, 2802},
                      Limite{"txt_TemporizadorFallo", "99", false, 2802},
                      Limite{"txt_TemporizadorFallo", "99", false, 2802, 1},
                      Limite{"txt_TemporizadorSalida", "60000", true, 2803},
                      Limite{"txt_TemporizadorSalida", "65536", false, 2803}));

TEST_F(TemporizadoresTest, OnlyDigitsCanBeTyped) {
    elige(lista(), 2);
    teclea("txt_TemporizadorActuacion", "4x2");
    // teclea types key by key: the x is dropped and a single message, text 521, is shown.
    EXPECT_EQ(caja("txt_TemporizadorActuacion")->text().toStdString(), "42");
    EXPECT_EQ(messageTexts(), std::vector<std::string>{text(521)});
}

TEST_F(TemporizadoresTest, TheRelayGivesBackWhatTheFormSent) {
    enviaTodo();
    elige(lista(), 4);
    teclea("txt_TemporizadorActuacion", "65");
    teclea("txt_TemporizadorFallo", "45000");
    teclea("txt_TemporizadorSalida", "777");
    click("btn_SaveChanges");
    ui.messages.clear();
    // Sends, then the received copy's time and image columns must match the working copy in all
    // three tables.
    click("SSCommand1");
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{text(583) + "\r\n" + text(584)}));
    const std::string vuelta = recibeEnNuevo();
    for (const auto& [tabla, tiempo] : {std::pair{"TiempoPrevio CTRL", "TiempoActuacion"},
                                        std::pair{"TiempoFallo CTRL", "TiempoFallo"},
                                        std::pair{"TiempoSalida CTRL", "TiempoSalida"}})
        EXPECT_EQ(filas(vuelta, tabla, {tiempo, "Codificacion"}), filas(gFicheroTrabajo, tabla, {tiempo, "Codificacion"}))
            << tabla;
    // 45000 is 0xAFC8, stored as C8AF in row 5, the record of list index 4.
    EXPECT_EQ(campo("TiempoFallo CTRL", 5, "Codificacion"), "C8AF");
}

}  // namespace
